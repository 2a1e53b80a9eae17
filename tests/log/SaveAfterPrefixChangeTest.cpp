// The prefix table another station (or another program) changes between two
// contacts is the one the next contact is looked up and scored by: a save
// asks the table's file once, and not again until the next key or save.
#include "log/EntryStation.h"
#include "log/RecordStore.h"

namespace {

class SaveAfterPrefixChangeTest : public qvktest::EntryStationTest
{
protected:
    void SetUp() override
    {
        EntryStationTest::SetUp();
        address_ = QStringLiteral("PREFIXCHANGE.LG");
        logdb::createLog(address_);
    }
    void TearDown() override
    {
        logstore::releaseKeptLogWriter();
        EntryStationTest::TearDown();
    }
    QString stored(int nr, const char* field) const
    {
        platform::Database db(address_);
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        return rs.eof() ? QStringLiteral("<no record>") : conv::Nz(rs.field(QLatin1String(field))).trimmed();
    }
};

TEST_F(SaveAfterPrefixChangeTest, TheNextContactIsScoredByTheChangedTable)
{
    openStation();
    contact("DL1ABC", "14025", "14");
    platform::Database other(QStringLiteral("PREFIX.MDB"));
    other.execute(QStringLiteral("UPDATE Country SET CONT = 'NA', CQZone = '5' WHERE Prefix = 'DL'"));
    contact("DL2XYZ", "14026", "14");
    other.close();
    struct Row
    {
        int nr;
        const char* call;
        const char* cont;
        const char* points;
    } const rows[] = {{1, "DL1ABC", "EU", "3"}, {2, "DL2XYZ", "NA", "2"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.call);
        EXPECT_EQ(stored(r.nr, "Call"), QLatin1String(r.call));
        EXPECT_EQ(stored(r.nr, "Cont"), QLatin1String(r.cont));
        EXPECT_EQ(stored(r.nr, "pts"), QLatin1String(r.points));
        EXPECT_EQ(stored(r.nr, "Band"), QStringLiteral("20"));
        EXPECT_EQ(stored(r.nr, "mode"), QStringLiteral("CW"));
    }
    EXPECT_EQ(s->ECall->text(), QString());
}

} // namespace
