// A log view refreshed again shows the log as a freshly opened view shows it:
// the rows in their order, the current record the first, whatever wrote the
// file since the view's listing was taken (another station adding, deleting
// or renumbering a contact, the view's own recordset renumbering one, a log
// put in the file's place) and when nothing did. On the main window, the
// contest log page taken again after the Daily Log page shows the log as it
// is, its last contact selected.
#include "EntryStation.h"
#include "ModelRows.h"

#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "log/LogOperations.h"
#include "log/LogView.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace {

constexpr int kViewListingRecords = 40; // more than a page of the view

void addListingRecords(const QString& log, int first, int count)
{
    platform::Database db(log);
    db.BeginTrans();
    for (int nr = first; nr < first + count; ++nr)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode) VALUES (?, ?, '20', 'CW')"),
                   {nr, QStringLiteral("K%1AA").arg(nr)});
    db.CommitTrans();
}

// What changes the file between the listing and the refresh.
struct ListingWriter
{
    const char* name;
    std::function<void(LogView& view, const QString& log)> write;
};

void PrintTo(const ListingWriter& w, std::ostream* out) { *out << w.name; }

class LogViewListingTest : public qvktest::ProgramFolderTest, public ::testing::WithParamInterface<ListingWriter>
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createLog(log_);
        addListingRecords(log_, 1, kViewListingRecords);
    }
    // The log view listed, its rows read and its current record moved, as
    // the grid and the program do.
    void listLog(LogView& view) const
    {
        view.setDatabaseName(log_);
        view.setRecordSource(logops::logView(false, QString()));
        view.Refresh();
        ASSERT_EQ(qvktest::modelRows(view), qvktest::freshLogRows(log_));
        view.recordset().MoveLast();
    }
    // The view refreshed shows what a fresh view of the log shows, its
    // current record the first, the grids on it told of new rows once.
    void refreshedAsFresh(LogView& view) const
    {
        QSignalSpy reset(&view, &QAbstractItemModel::modelReset);
        view.Refresh();
        EXPECT_EQ(reset.count(), 1);
        EXPECT_EQ(qvktest::modelRows(view), qvktest::freshLogRows(log_));
        ASSERT_FALSE(view.recordset().eof());
        EXPECT_EQ(view.recordset().AbsolutePosition(), 0);
        EXPECT_EQ(view.recordset().field(QStringLiteral("NR")).toInt(),
                  view.data(view.index(0, view.fieldPosition(QLatin1StringView("NR")))).toInt());
    }
    const QString log_ = QStringLiteral("LISTING.LG");
};

TEST_P(LogViewListingTest, TheRefreshedViewShowsTheLogAsAFreshViewDoes)
{
    LogView view;
    ASSERT_NO_FATAL_FAILURE(listLog(view));

    GetParam().write(view, log_);
    refreshedAsFresh(view);
}

TEST_P(LogViewListingTest, TheLogViewListedAgainAfterOtherSourcesShowsTheLogAsAFreshViewDoes)
{
    LogView view;
    ASSERT_NO_FATAL_FAILURE(listLog(view));
    // The Daily Log's look-up: every record, the call sought, then no record.
    view.setRecordSource(logops::allRecords());
    view.Refresh();
    const logops::Query call = logops::callCriterion(QStringLiteral("K7AA"), QString());
    view.recordset().FindLast(call.sql, call.params);
    view.setRecordSource(logops::emptyView(QStringLiteral("XXXXXZZZZZ")));
    view.Refresh();
    ASSERT_EQ(view.rowCount(), 0);

    GetParam().write(view, log_);
    view.setRecordSource(logops::logView(false, QString()));
    refreshedAsFresh(view);
    // And every record again, in the file's own order.
    view.setRecordSource(logops::allRecords());
    view.Refresh();
    LogView fresh;
    fresh.setDatabaseName(log_);
    fresh.setRecordSource(logops::allRecords());
    fresh.Refresh();
    EXPECT_EQ(qvktest::modelRows(view), qvktest::modelRows(fresh));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, LogViewListingTest,
    ::testing::Values(
        ListingWriter{"nothing", [](LogView&, const QString&) {}},
        ListingWriter{"another station adds a contact",
                      [](LogView&, const QString& log) { addListingRecords(log, kViewListingRecords + 1, 1); }},
        ListingWriter{"another station deletes a contact",
                      [](LogView&, const QString& log) {
                          platform::Database(log).execute(QStringLiteral("DELETE FROM LOG WHERE NR = 7"));
                      }},
        ListingWriter{"another station renumbers a contact to the front",
                      [](LogView&, const QString& log) {
                          platform::Database(log).execute(QStringLiteral("UPDATE LOG SET NR = 0 WHERE NR = 30"));
                      }},
        ListingWriter{"the view's own recordset renumbers a contact to the end",
                      [](LogView& view, const QString&) {
                          // A view that shows no record edits through every record.
                          const logops::Query shown = view.recordSource();
                          const bool none = view.rowCount() == 0;
                          if (none) {
                              view.setRecordSource(logops::allRecords());
                              view.Refresh();
                          }
                          platform::Recordset& rs = view.recordset();
                          rs.MoveFirst();
                          rs.Edit();
                          rs.setField(QStringLiteral("NR"), 1000);
                          rs.Update();
                          if (none) {
                              view.setRecordSource(shown);
                              view.Refresh();
                          }
                      }},
        ListingWriter{"another log put in the file's place",
                      [](LogView&, const QString& log) {
                          const QString other = QStringLiteral("OTHER.LG");
                          logdb::createLog(other);
                          addListingRecords(other, 500, 3);
                          platform::Database::closeConnectionsTo(other);
                          platform::Database::closeConnectionsTo(log);
                          ASSERT_TRUE(QFile::remove(log));
                          QFile::remove(log + QStringLiteral("-wal"));
                          QFile::remove(log + QStringLiteral("-shm"));
                          ASSERT_TRUE(QFile::rename(other, log));
                      }}),
    [](const ::testing::TestParamInfo<ListingWriter>& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.remove(u' ').remove(u'\'');
        return name.toStdString();
    });

class ContestPageAgainTest : public qvktest::EntryStationTest
{
protected:
    void SetUp() override
    {
        EntryStationTest::SetUp();
        address_ = QStringLiteral("PAGES.LG");
        logdb::createLog(address_);
        addListingRecords(address_, 1, kViewListingRecords);
    }
    void clickTab(int page)
    {
        QTabBar* bar = k->SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QApplication::processEvents();
    }
    QStringList gridRows() const { return qvktest::modelRows(*k->TDBgrids1->model()); }
};

TEST_F(ContestPageAgainTest, TheContestLogPageShowsTheLogAsItIsWithItsLastContactSelected)
{
    openStation();
    for (const bool otherStationAdds : {false, true, false}) {
        SCOPED_TRACE(otherStationAdds ? "another station added a contact meanwhile" : "nothing written meanwhile");
        clickTab(0);
        if (otherStationAdds)
            addListingRecords(address_, k->Data1->rowCount() + 1, 1);
        clickTab(2);
        ASSERT_EQ(k->SSTab1->currentIndex(), 2);
        EXPECT_EQ(gridRows(), qvktest::freshLogRows(address_));
        const QModelIndexList selected = k->TDBgrids1->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().row(), k->Data1->rowCount() - 1);
        EXPECT_EQ(k->TDBgrids1->currentIndex().row(), k->Data1->rowCount() - 1);
    }
}

} // namespace
