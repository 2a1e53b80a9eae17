#pragma once
// Builds table Country of PREFIX.MDB from the country file cty.csv (the
// comma-separated form of cty.dat that Debian's hamradio-files ships in
// /usr/share/hamradio-files/).
//
// One line per entity: primary prefix, name, entity number, continent, CQ
// zone, ITU zone, latitude (north positive), longitude (west positive), UTC
// offset, then the entity's prefixes separated by blanks and ended by ";".
// A prefix may carry overrides: "(n)" CQ zone, "[n]" ITU zone, "{cc}"
// continent, "<lat/long>" position, "~n~" UTC offset. A leading "=" marks a
// call listed exactly. A primary prefix with a leading "*" is an entity of
// the WAE list only; it is kept as an entity of its own, without the "*".
//
// Rows: one per prefix and one per call listed exactly, each with its own
// overrides. Entity is the entity's primary prefix ("K", "VE", "XE"), Name
// its name, MulAbrev and CONT the continent. A call listed exactly becomes a
// row whose Prefix and Call are that call, so the longest-prefix search finds
// it when the typed call begins with it. Where two lines give the same key,
// the first one is kept: prefixes of all entities first, then exact calls, so
// an exact call never hides a prefix.
#include "contest/PrefixTable.h"

#include <QList>
#include <QString>

namespace cty {

struct ImportResult
{
    QList<prefix::CountryRecord> rows;
    int entities = 0;
    int exactCalls = 0;
    int duplicates = 0; // keys given twice; the first was kept
};

// Parses the text of cty.csv; lines that are not entity lines are skipped.
ImportResult parseCsv(const QString& text);

// Writes the rows into table Country of a new database file (an existing
// file is replaced), with its index "prefix".
void writePrefixDb(const QString& path, const QList<prefix::CountryRecord>& rows);

} // namespace cty
