#pragma once
// The zip-code table: table zipcode of ZIPCODE.MDB, one record per US zip
// code (zip, city, state, latitude, longitude, area, county, Abbrev,
// timezone, daylightsave), found by zip code through its index "zipcode".
// The operator supplies the database; the program never creates it. The
// one reader of a zip code's place serves the call-book fill, the address
// window and the ADIF export.
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace ziptable {

// The table as the readers and the zip-code window expect it (the texts of
// latitude and longitude are read as numbers).
platform::TableDef zipTable();

struct Place
{
    QString county;
    QString abbrev;     // the county's abbreviation
    QVariant latitude;  // as the table holds them
    QVariant longitude;
};
// The record of a five-character zip code; nothing when ZIPCODE.MDB, its
// table or the code is missing.
std::optional<Place> placeOf(const QString& zip);

} // namespace ziptable
