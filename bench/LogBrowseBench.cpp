// The log browser's refresh after a save (LCALL.SearchStuff): each search on
// a 100,000-contact log, up to the first rows the grid shows.
#include "log/LogBrowse.h"
#include "log/LogDatabase.h"
#include "log/LogView.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kContacts = 100000;

class BrowseLog
{
public:
    static BrowseLog& instance()
    {
        static BrowseLog log;
        return log;
    }
    QString path() const { return path_; }

private:
    BrowseLog()
    {
        path_ = dir_.filePath(QStringLiteral("BROWSE.LG"));
        logdb::createLog(path_);
        platform::Database db(path_);
        db.BeginTrans();
        static const char* const names[] = {"Hans", "Maria", "John", "Yuki", "Pierre", "Olga", "Ahmed", "Ana"};
        for (int i = 1; i <= kContacts; ++i) {
            // One contact in 20 marked for a card, one in 3 sent, one in 5 received.
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name, QTH, Date, Time, Operator, mode, Band, qsl, "
                                      "QSLSent, Contest) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {i, QStringLiteral("K%1A%2").arg(i % 10).arg(QChar(u'A' + i % 26)) + QChar(u'A' + (i / 26) % 26),
                        QString::fromLatin1(names[i % 8]) + QString::number(i % 97), QStringLiteral("Town"),
                        QDate(2024, 1, 1).addDays(i / 2000),
                        QStringLiteral("%1:%2:00").arg(i / 60 % 24, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0')),
                        i % 4 == 0 ? QStringLiteral("N2CD") : QStringLiteral("W1XYZ"), QStringLiteral("CW"),
                        QStringLiteral("20"), i % 20 == 0 ? -1 : 0, i % 3 == 0 ? -1 : 0, i % 5 == 0 ? -1 : 0});
        }
        db.CommitTrans();
        db.close();
    }
    QTemporaryDir dir_;
    QString path_;
};

// One refresh as the browser runs it: the search's query on the open view,
// then the rows the grid shows first.
void refresh(benchmark::State& state, const logbrowse::SearchInputs& in)
{
    LogView view;
    view.setDatabaseName(BrowseLog::instance().path());
    const logbrowse::SearchPlan plan = logbrowse::plan(in);
    for (auto _ : state) {
        view.setRecordSource(plan.query);
        view.Refresh();
        for (int row = 0; row < std::min(30, view.rowCount()); ++row)
            benchmark::DoNotOptimize(view.data(view.index(row, 1)));
    }
    state.counters["rows"] = view.rowCount();
}

using logbrowse::QslBox;

void BM_BrowseListingByDate(benchmark::State& s) { refresh(s, {}); }
void BM_BrowseListingByCall(benchmark::State& s) { refresh(s, {{}, {}, {}, QslBox::None, true, false}); }
void BM_BrowseListingOneOperator(benchmark::State& s) { refresh(s, {{}, {}, "N2CD", QslBox::None, false, false}); }
void BM_BrowseListingOneOperatorByNumber(benchmark::State& s) { refresh(s, {{}, {}, "N2CD", QslBox::None, false, true}); }
void BM_BrowseCall(benchmark::State& s) { refresh(s, {"K5", {}, {}, QslBox::None, false, false}); }
void BM_BrowseName(benchmark::State& s) { refresh(s, {{}, "Olga", {}, QslBox::None, false, false}); }
void BM_BrowseMarkedForQsl(benchmark::State& s) { refresh(s, {{}, {}, {}, QslBox::Marked, false, false}); }
void BM_BrowseSentNotReceived(benchmark::State& s) { refresh(s, {{}, {}, {}, QslBox::SentNotReceived, false, false}); }
void BM_BrowseNotSent(benchmark::State& s) { refresh(s, {{}, {}, {}, QslBox::NotSent, false, false}); }
void BM_BrowseReceivedByCall(benchmark::State& s) { refresh(s, {{}, {}, "W1XYZ", QslBox::Received, true, false}); }

BENCHMARK(BM_BrowseListingByDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseListingByCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseListingOneOperator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseListingOneOperatorByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseMarkedForQsl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseSentNotReceived)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseNotSent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseReceivedByCall)->Unit(benchmark::kMillisecond);

} // namespace
