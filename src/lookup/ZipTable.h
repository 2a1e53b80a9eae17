#pragma once
// The zip-code table: table zipcode of ZIPCODE.MDB, one record per US zip
// code (zip, city, state, latitude, longitude, area, county, Abbrev,
// timezone, daylightsave), found by zip code through its index "zipcode".
// The build makes the shipped database from a BSD-licensed zip list (the
// npm package zipcodes: zip, city, state and position, no counties); the
// program itself never creates it, and an operator's own file replaces it.
// The one reader of a zip code's place serves the call-book fill, the address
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

// One zip code of the shipped list.
struct ListedZip
{
    QString zip;   // five digits
    QString city;
    QString state; // two letters
    double latitude = 0;
    double longitude = 0;
};
// The zip codes of the list's data file (a JavaScript file whose one object
// maps each zip code to its zip, city, state and position); entries that are
// not a five-digit zip code of a US state with its city are left out, and a
// zip code comes once. Nothing when the text holds no such object.
QList<ListedZip> readZipList(QByteArrayView text);
// Writes a new ZIPCODE.MDB at the path with the listed zip codes (the other
// columns stay empty). Raises platform::RuntimeError when it cannot.
void createDatabase(const QString& path, const QList<ListedZip>& zips);

} // namespace ziptable
