#pragma once
// TMP.MDB: the scratch database of the statistics window and the summary
// sheets. Its one table TMP has the 26 text fields a to z; field a holds a
// row's label and the others its cells, all as text. The program ships the
// file (made at build time from the schema here, tools/) and never makes it
// at run time.
#include "platform/db/Database.h"

namespace tmpdb {

// Table TMP: the text fields a to z, in that order.
platform::TableDef table();

// Makes the file with its empty table; error 3204 when it exists.
void create(const QString& path);

// Empties table TMP of TMP.MDB in the program's folder; a missing file or
// table leaves nothing to empty.
void clear();

} // namespace tmpdb
