// The spot store over real files: DXSPOT.MDB, a PREFIX.MDB made from the
// country-file fixture and MASTER.MDB; and the one deletion of spots.
#include "SpotFolderTest.h"
#include "cluster/SpotStore.h"
#include "core/Module.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace {

struct Row
{
    QString call, freq, time, comment, entity, cq;
    bool skimmer;
    bool operator==(const Row&) const = default;
};

class SpotStoreTest : public SpotFolderTest
{
protected:
    void store(const QString& call, const QString& freq, const QString& time, bool skimmer = false,
               const QString& callbook = QString())
    {
        spotstore::StoreRequest r;
        r.spotDb = path(QStringLiteral("DXSPOT.MDB"));
        r.prefixDb = path(QStringLiteral("PREFIX.MDB"));
        r.masterDb = path(QStringLiteral("MASTER.MDB"));
        r.spot = {freq, call, QStringLiteral("CQ ") + time};
        r.utcDate = QStringLiteral("01/05/2024");
        r.utcTime = time;
        r.skimmer = skimmer;
        r.callbookEntity = [callbook](const QString&) { return callbook; };
        r.afterSave = [this](double kHz) { saved.push_back(kHz); };
        spotstore::storeSpot(r);
    }
    std::vector<Row> rows()
    {
        platform::Database db(path(QStringLiteral("DXSPOT.MDB")));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM DXspot ORDER BY Call, Freq"));
        std::vector<Row> out;
        while (rs.RecordCount() > 0 && !rs.eof()) {
            out.push_back({rs.field("Call").toString(), rs.field("Freq").toString(), rs.field("STime").toString(),
                           rs.field("User1").toString(), rs.field("Entity").toString(), rs.field("CQZone").toString(),
                           rs.field("CWSkimmer").toBool()});
            rs.MoveNext();
        }
        return out;
    }
    QStringList masterCalls()
    {
        platform::Database db(path(QStringLiteral("MASTER.MDB")));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Call FROM Call ORDER BY Call"));
        QStringList out;
        while (rs.RecordCount() > 0 && !rs.eof()) {
            out << rs.field(0).toString();
            rs.MoveNext();
        }
        return out;
    }
    std::vector<double> saved;
};

TEST_F(SpotStoreTest, OneRowPerCallAndFrequencyText)
{
    store(QStringLiteral("JA1ZZZ"), QStringLiteral("14025.0"), QStringLiteral("12:00:00"));
    store(QStringLiteral("JA1ZZZ"), QStringLiteral("14025.0"), QStringLiteral("12:05:00"));
    store(QStringLiteral("JA1ZZZ"), QStringLiteral("14025.00"), QStringLiteral("12:06:00"));
    const std::vector<Row> expected{
        {"JA1ZZZ", "14025.0", "12:05:00", "CQ 12:05:00", "JA", "25", false},
        {"JA1ZZZ", "14025.00", "12:06:00", "CQ 12:06:00", "JA", "25", false},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(saved, (std::vector<double>{14025, 14025, 14025}));
    EXPECT_EQ(masterCalls(), QStringList{QStringLiteral("JA1ZZZ")});
}

TEST_F(SpotStoreTest, SkimmerMarkStaysAndUnknownPrefixTakesTheCallbook)
{
    store(QStringLiteral("K1ABC/M"), QStringLiteral("7023.5"), QStringLiteral("10:00:00"), true);
    store(QStringLiteral("K1ABC/M"), QStringLiteral("7023.5"), QStringLiteral("10:01:00"), false);
    store(QStringLiteral("Q9Q"), QStringLiteral("7030.0"), QStringLiteral("10:02:00"));
    store(QStringLiteral("Q8Q"), QStringLiteral("7031.0"), QStringLiteral("10:03:00"), false, QStringLiteral("Somewhere"));
    const std::vector<Row> got = rows();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].call, QStringLiteral("K1ABC/M"));
    EXPECT_TRUE(got[0].skimmer);
    EXPECT_EQ(got[0].entity, QStringLiteral("K"));
    EXPECT_EQ(got[1].entity, QStringLiteral("Somewhere"));
    EXPECT_EQ(got[2].entity, QString());
    EXPECT_EQ(got[2].cq, QString());
    EXPECT_EQ(masterCalls(), (QStringList{"K1ABC/M", "Q8Q", "Q9Q"}));
}

// The files stay open from one spot to the next: a compaction of the spot
// file (an exclusive open, then a rename over it) is not kept out by them,
// and the next spot goes into the compacted file.
TEST_F(SpotStoreTest, CompactionBetweenSpots)
{
    store(QStringLiteral("JA1ZZZ"), QStringLiteral("14025.0"), QStringLiteral("12:00:00"));
    Module::CompactDB(path(QStringLiteral("DXSPOT.MDB")), QString());
    store(QStringLiteral("K1ABC"), QStringLiteral("7026.0"), QStringLiteral("12:02:00"));
    const std::vector<Row> got = rows();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].call, QStringLiteral("JA1ZZZ"));
    EXPECT_EQ(got[1].call, QStringLiteral("K1ABC"));
}

TEST_F(SpotStoreTest, MissingDatabasesFail)
{
    QFile::remove(path(QStringLiteral("DXSPOT.MDB")));
    EXPECT_ANY_THROW(store(QStringLiteral("JA1ZZZ"), QStringLiteral("14025.0"), QStringLiteral("12:00:00")));
    EXPECT_ANY_THROW(spotstore::deleteSpots(path(QStringLiteral("DXSPOT.MDB"))));
}

TEST_F(SpotStoreTest, DeletionWalksTheWholeTable)
{
    store(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("10:00:00"));
    store(QStringLiteral("ZZ9ZZ"), QStringLiteral("7025.0"), QStringLiteral("10:00:00"));
    store(QStringLiteral("ZZ9ZZ"), QStringLiteral("21025.0"), QStringLiteral("10:00:00"));
    {
        platform::Database db(path(QStringLiteral("DXSPOT.MDB")));
        db.execute(QStringLiteral("UPDATE DXspot SET Manual = ? WHERE Call = ?"), {true, QStringLiteral("DL1ABC")});
    }
    // The last call of the index has two rows: both go; the hand-made spot stays.
    EXPECT_EQ(spotstore::deleteSpots(path(QStringLiteral("DXSPOT.MDB")), {}, true), 2);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].call, QStringLiteral("DL1ABC"));

    store(QStringLiteral("ZZ9ZZ"), QStringLiteral("7025.0"), QStringLiteral("10:00:00"));
    store(QStringLiteral("ZZ9ZZ"), QStringLiteral("21025.0"), QStringLiteral("10:00:00"));
    EXPECT_EQ(spotstore::deleteSpots(path(QStringLiteral("DXSPOT.MDB")), {{7000, 7300}}), 1);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(spotstore::deleteSpots(path(QStringLiteral("DXSPOT.MDB"))), 2);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(spotstore::deleteSpots(path(QStringLiteral("DXSPOT.MDB"))), 0);
}

} // namespace
