// The off-time grid after a contact is saved shows what a fresh listing of
// the off-time table shows: the same periods, no current cell and nothing
// selected, whether one of its cells was picked before the contact was
// typed or not.
#include "log/EntryStation.h"

#include "log/LogView.h"
#include "log/RecordStore.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace offtimegridaftersave {

class OffTimeGridAfterSaveTest : public qvktest::EntryStationTest
{
protected:
    void TearDown() override
    {
        logstore::releaseKeptLogWriter();
        EntryStationTest::TearDown();
    }
};

TEST_F(OffTimeGridAfterSaveTest, ASaveLeavesTheOffTimeGridAsAFreshListing)
{
    address_ = QStringLiteral("OFFTIME.LG");
    logdb::createLog(address_);
    {
        platform::Database db(address_);
        db.execute(QStringLiteral("INSERT INTO Offtime (Operator, StartDate, StartTime, EndDate, EndTime) "
                                  "VALUES ('W1AW', '2024-03-07', '0100', '2024-03-07', '0230')"));
        db.execute(QStringLiteral("INSERT INTO Offtime (Operator, StartDate, StartTime, EndDate, EndTime) "
                                  "VALUES ('W1AW', '2024-03-07', '0500', '2024-03-07', '0610')"));
    }
    openStation();
    QTableView* grid = k->TDBgrids2;
    const char* calls[] = {"DL1ABC", "DL2XYZ", "F5AAA"};
    int nr = 0;
    for (const bool picked : {true, false, true}) {
        SCOPED_TRACE(picked ? "a cell picked" : "nothing picked");
        if (picked) {
            grid->selectionModel()->setCurrentIndex(grid->model()->index(1, 2), QItemSelectionModel::ClearAndSelect);
            ASSERT_EQ(grid->currentIndex().row(), 1);
            ASSERT_TRUE(grid->selectionModel()->hasSelection());
        }
        contact(calls[nr++], "14025", "14");
        EXPECT_EQ(records("Call").size(), nr);
        EXPECT_FALSE(grid->currentIndex().isValid());
        EXPECT_FALSE(grid->selectionModel()->hasSelection());
        ASSERT_GE(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("0100"));
        EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("0500"));
        EXPECT_EQ(k->Data3->recordset().AbsolutePosition(), 0);
    }
}

} // namespace offtimegridaftersave
