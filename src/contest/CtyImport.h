#pragma once
// Builds table Country of PREFIX.MDB from the country file cty.dat (Debian's
// hamradio-files ships it in /usr/share/hamradio-files/; the program's
// download of the country file fetches the same format). The build tool and
// the program's own import of a country file both read it with parseCtyDat.
//
// The file is a list of entities, each ended by ";":
//
//   Name: CQ zone: ITU zone: continent: latitude: longitude: UTC offset: primary prefix:
//       prefix,prefix,=CALL,...;
//
// Latitude is north positive, longitude west positive. Each prefix or call
// of the list may carry overrides: "(n)" CQ zone, "[n]" ITU zone, "{cc}"
// continent, "<lat/long>" position, "~n~" UTC offset. A leading "=" marks a
// call listed exactly. A primary prefix with a leading "*" is an entity of
// the WAE list only; it is kept as an entity of its own, without the "*".
//
// Rows: one per prefix and one per call listed exactly, each with its own
// overrides. Entity is the entity's stored code (prefix::storedEntityCode of
// its primary prefix: "K", "VE", "OH_"), Name its name, MulAbrev and CONT
// the continent. A call listed exactly becomes a row whose Prefix and Call
// are that call; the look-up takes such a row only for the whole call
// (callentity::lookUp). Where two lines give the same key, the first one is
// kept: prefixes of all entities first, then exact calls.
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

// Parses the text of cty.dat; a part that is no entity record is skipped.
ImportResult parseCtyDat(const QString& text);

// Writes the rows into table Country of a new database file (an existing
// file is replaced), with its index "prefix".
void writePrefixDb(const QString& path, const QList<prefix::CountryRecord>& rows);

} // namespace cty
