// The shipped ZIPCODE.MDB and the zip list it is made from: the list's
// entries that are US zip codes, and the table the zip readers find them in.
#include "TestSupport.h"

#include "lookup/ZipTable.h"
#include "platform/db/Database.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using ZipListTest = qvktest::ProgramFolderTest;

TEST_F(ZipListTest, TheListKeepsUsZipCodesWithTheirPlaceAndLeavesTheRestOut)
{
    const QByteArray js = R"(exports.codes = {"06111":{"zip":"06111","latitude":41.6868,"longitude":-72.7305,)"
                          R"("city":"Newington","state":"CT","country":"US"},)"
                          R"("K1A0B1":{"zip":"K1A0B1","latitude":45.4,"longitude":-75.7,"city":"Ottawa","state":"ON","country":"CA"},)"
                          R"("123":{"zip":"123","latitude":1,"longitude":1,"city":"X","state":"CT"},)"
                          R"("99501":{"zip":"99501","latitude":61.2167,"longitude":-149.8779,"city":"Anchorage","state":"AK"},)"
                          R"("99999":{"zip":"99999","latitude":"north","longitude":1,"city":"Y","state":"AK"}};)";
    const QList<ziptable::ListedZip> zips = ziptable::readZipList(js);
    ASSERT_EQ(zips.size(), 2);
    EXPECT_EQ(zips[0].zip, QStringLiteral("06111"));
    EXPECT_EQ(zips[0].city, QStringLiteral("Newington"));
    EXPECT_EQ(zips[0].state, QStringLiteral("CT"));
    EXPECT_DOUBLE_EQ(zips[0].latitude, 41.6868);
    EXPECT_EQ(zips[1].zip, QStringLiteral("99501"));
    EXPECT_TRUE(ziptable::readZipList("exports.codes = ;").isEmpty());

    // Written as ZIPCODE.MDB, the zip readers find the place by its code.
    ziptable::createDatabase(QStringLiteral("ZIPCODE.MDB"), zips);
    const std::optional<ziptable::Place> place = ziptable::placeOf(QStringLiteral("06111"));
    ASSERT_TRUE(place.has_value());
    EXPECT_DOUBLE_EQ(place->latitude.toDouble(), 41.6868);
    EXPECT_DOUBLE_EQ(place->longitude.toDouble(), -72.7305);
    EXPECT_TRUE(place->county.isEmpty());
    EXPECT_FALSE(ziptable::placeOf(QStringLiteral("12345")).has_value());
}

// The build ships ZIPCODE.MDB made from the whole list, with its licence.
TEST_F(ZipListTest, TheShippedTableHoldsTheUsZipCodes)
{
    const QString shipped = QStringLiteral(QVK_DATA_DIR "/ZIPCODE.MDB");
    if (!QFile::exists(shipped))
        GTEST_SKIP() << "no zip list was found at build time (scripts/install-deps.sh)";
    EXPECT_TRUE(QFile::exists(QStringLiteral(QVK_DATA_DIR "/ZIPCODE.LICENSE.txt")));
    ASSERT_TRUE(QFile::copy(shipped, QStringLiteral("ZIPCODE.MDB")));
    platform::Database db(QStringLiteral("ZIPCODE.MDB"));
    int rows = 0;
    db.forEachRow(QStringLiteral("SELECT COUNT(*) FROM zipcode"), {}, [&](const QVariantList& r) { rows = r[0].toInt(); });
    EXPECT_GT(rows, 30000);
    QString city, state;
    db.forEachRow(QStringLiteral("SELECT city, state FROM zipcode WHERE zip = ?"), {QStringLiteral("10001")},
                  [&](const QVariantList& r) {
                      city = r[0].toString();
                      state = r[1].toString();
                  });
    EXPECT_EQ(city, QStringLiteral("New York"));
    EXPECT_EQ(state, QStringLiteral("NY"));
    EXPECT_TRUE(ziptable::placeOf(QStringLiteral("99501")).has_value());
}

} // namespace
