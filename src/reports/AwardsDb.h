#pragma once
// AWARDS.MDB: the reference lists of the award reports. Table County
// (County, state) holds the US counties, table States (State, Name) the 50
// states, table DXCC (Entity, Prefix, Name, ARRL, CONT) the DXCC entities
// with their entity codes as the log stores them, and table IOTA (IOTA,
// Name, Entity) the islands; the IOTA list has no public source that may be
// shipped, so that table ships empty. The build makes the file (tools/).
#include "contest/lookup/CtyImport.h"

#include <QList>
#include <QString>
#include <utility>

namespace awards {

// Makes the file with its four tables, empty; error 3204 when it exists.
void create(const QString& path);

// The 50 states: abbreviation and name.
const QList<std::pair<QString, QString>>& states();

// The counties of a county list in CSV with a heading line naming the
// columns "state" and "countyname" (the US census FIPS county list): the
// state's abbreviation and the county's name without the word "County"
// (or "Parish", "Borough", "Census Area"), for the 50 states only.
QList<std::pair<QString, QString>> readCountyCsv(const QString& text);

// Fills the tables: the counties, the states and the DXCC entities of the
// country file (entities of the WAE list only are left out).
void fill(const QString& path, const QList<std::pair<QString, QString>>& counties, const QList<cty::Entity>& entities);

} // namespace awards
