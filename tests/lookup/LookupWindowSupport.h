#pragma once
// Databases for the look-up windows' tests: a PREFIX.MDB made from the
// country file excerpt (with its DXCC numbers), one made from given rows,
// a MASTER.MDB and a small ZIPCODE.MDB.
#include "TestSupport.h"

#include "contest/lookup/CtyImport.h"
#include "lookup/MasterList.h"
#include "lookup/ZipTable.h"
#include "platform/db/Database.h"

#include <QFile>

namespace lookuptest {

inline QString fixtureText(const QString& name)
{
    QFile f(qvktest::fixture(name));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The numbers of the excerpt's entities, as the build takes them from cty.csv.
inline cty::DxccTable excerptNumbers()
{
    cty::DxccTable t;
    for (auto [prefix, number] : {std::pair{"1A", "246"}, {"3B6", "4"}, {"JX", "118"}, {"JY", "342"},
                                  {"FT/J", "124"}, {"K", "291"}, {"KH6", "110"}, {"3D2", "176"}, {"OH", "224"}})
        t.insert(QLatin1String(prefix), {QLatin1String(number), false});
    t.insert(QStringLiteral("IT9"), {QStringLiteral("248"), true});
    return t;
}

// PREFIX.MDB in the current folder from tests/fixtures/cty/excerpt.dat.
inline void makeExcerptPrefixDb()
{
    cty::CtyFile file = cty::readCtyDat(fixtureText(QStringLiteral("cty/excerpt.dat")));
    cty::applyDxcc(file.entities, excerptNumbers());
    cty::writePrefixDb(QStringLiteral("PREFIX.MDB"), cty::rowsOf(file.entities).rows, excerptNumbers());
}

// A country record for tests that need particular positions.
inline prefix::CountryRecord country(const char* prefix, const char* name, double lat, double lng)
{
    prefix::CountryRecord r;
    r.Prefix = QLatin1String(prefix);
    r.Entity = QLatin1String(prefix);
    r.Name = QLatin1String(name);
    r.MulAbrev = r.CONT = QStringLiteral("EU");
    r.CQZone = QStringLiteral("14");
    r.ITUzone = QStringLiteral("27");
    r.Lat = lat;
    r.Lng = lng;
    return r;
}

// MASTER.MDB in the current folder (made when missing) with the calls added.
inline void addMasterCalls(const QStringList& calls)
{
    platform::Database db = masterlist::openForWriting(QStringLiteral("MASTER.MDB"));
    for (const QString& c : calls)
        db.execute(QStringLiteral("INSERT INTO Call (Call) VALUES (?)"), {c});
}

// ZIPCODE.MDB in the current folder with the records (zip, city, state,
// latitude, longitude, area, county, abbrev, timezone, daylightsave).
inline void makeZipDb(const QList<QStringList>& records)
{
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(QStringLiteral("ZIPCODE.MDB"), options);
    db.createTable(ziptable::zipTable());
    for (const QStringList& r : records) {
        QVariantList values;
        for (const QString& v : r)
            values << v;
        db.execute(QStringLiteral("INSERT INTO zipcode (zip, city, state, latitude, longitude, area, county, Abbrev, "
                                  "timezone, daylightsave) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                   values);
    }
}

} // namespace lookuptest
