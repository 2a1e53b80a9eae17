// Speed of the record store on a large log: saving one contact into a log of
// 100,000 contacts (commit included), and opening the log view of such a log;
// each for a log file and for a shared log on a PostgreSQL server (a
// throw-away server of the test support, reached through its Unix socket),
// so that both figures stand side by side in one run.
#include "BenchSaveHost.h"
#include "log/LogDatabase.h"
#include "log/LogOperations.h"
#include "log/LogView.h"
#include "log/RecordStore.h"
#include "platform/CurrentFolder.h"
#include "platform/PgTestServer.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kContacts = 100000;

// A log of kContacts contacts in a temporary folder, made once.
class BigLog
{
public:
    static BigLog& instance()
    {
        static BigLog log;
        return log;
    }
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }

private:
    BigLog()
    {
        path_ = dir_.filePath(QStringLiteral("BENCH.LG"));
        logdb::createLog(path_);
        platform::Database db(path_);
        db.BeginTrans();
        for (int i = 1; i <= kContacts; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name, Date, Time, hisRST, myRST, mode, Operator, "
                                      "Freq, Band, pts, contestname) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {i, QStringLiteral("K%1AB").arg(i % 10) + QChar(u'A' + i % 26), QStringLiteral("OP"),
                        QDate(2024, 1, 1).addDays(i / 2000), QStringLiteral("12:%1:00").arg(i % 60, 2, 10, QChar(u'0')),
                        QStringLiteral("599"), QStringLiteral("599"), QStringLiteral("CW"), QStringLiteral("W1XYZ"),
                        QStringLiteral("14025.00"), QStringLiteral("20"), 3, QStringLiteral("CQ WW")});
        db.CommitTrans();
        db.close();
    }
    QTemporaryDir dir_;
    QString path_;
};

// A log of kContacts contacts on the throw-away server, made once; nullptr
// (with the reason) when no server can run here.
class ServerBigLog
{
public:
    static ServerBigLog* instance(QString* whyNot)
    {
        static ServerBigLog* log = nullptr;
        static bool tried = false;
        static QString reason;
        if (!tried) {
            tried = true;
            if (qvktest::PgTestServer* server = qvktest::PgTestServer::instance(&reason))
                log = new ServerBigLog(server->freshAddress());
        }
        if (!log && whyNot)
            *whyNot = reason;
        return log;
    }
    QString address() const { return address_; }
    QString folder() const { return dir_.path(); }

private:
    explicit ServerBigLog(QString address) : address_(std::move(address))
    {
        // The server makes the contacts in one statement, which on a loaded
        // machine takes longer than the program waits for an answer.
        const int answerTimeout = platform::Database::serverAnswerTimeout();
        platform::Database::setServerAnswerTimeout(600000);
        const auto restore = qScopeGuard([answerTimeout] { platform::Database::setServerAnswerTimeout(answerTimeout); });
        logdb::createLog(address_);
        platform::Database db(address_);
        // The same contacts as the file's, made by the server in one statement.
        db.execute(QStringLiteral(
                       "INSERT INTO LOG (NR, Call, name, Date, Time, hisRST, myRST, mode, Operator, Freq, Band, pts, "
                       "contestname) SELECT g, 'K' || (g % 10) || 'AB' || chr(65 + g % 26), 'OP', "
                       "make_date(2024, 1, 1) + g / 2000, '12:' || lpad((g % 60)::text, 2, '0') || ':00', '599', '599', "
                       "'CW', 'W1XYZ', '14025.00', '20', 3, 'CQ WW' FROM generate_series(1, ?) AS g"),
                   {kContacts});
        db.execute(QStringLiteral("ANALYZE"));
        db.close();
    }
    QTemporaryDir dir_;
    QString address_;
};

// A contact of the entry screen with the fields a save writes.
class BenchHost : public benchsave::ContactHost
{
public:
    BenchHost() : ContactHost(kContacts) {}
    logstore::FieldWrites entryFields() override
    {
        using logstore::MessageForm;
        logstore::FieldWrites w{
            {QStringLiteral("Call"), QStringLiteral("DL1ABC"), false, logstore::CallPlace},
            {QStringLiteral("name"), QStringLiteral("HANS")},
            {QStringLiteral("Info5"), QString(), false, 1},
            {QStringLiteral("Address"), QString()},
            {QStringLiteral("Prefix"), QStringLiteral("DL")},
            {QStringLiteral("Entity"), QStringLiteral("DL"), false, 2},
            {QStringLiteral("QTH"), QString()},
            {QStringLiteral("memo"), QStringLiteral(" ")},
            {QStringLiteral("Date"), QDate(2024, 3, 7), false, 4, MessageForm::Date},
            {QStringLiteral("Time"), QStringLiteral("12:34:56"), false, 5},
            {QStringLiteral("hisRST"), QStringLiteral("599"), false, 6},
            {QStringLiteral("myRST"), QStringLiteral("599"), false, 7},
            {QStringLiteral("info"), QStringLiteral("14"), false, 8, MessageForm::Trimmed},
            {QStringLiteral("power"), QStringLiteral("100")},
            {QStringLiteral("mode"), QStringLiteral("CW"), false, 9, MessageForm::Trimmed},
            {QStringLiteral("Operator"), QStringLiteral("W1XYZ"), false, 10},
            {QStringLiteral("Cont"), QStringLiteral("EU"), false, 11},
            {QStringLiteral("invalid"), false},
            {QStringLiteral("user3"), QStringLiteral("W1XYZ"), true},
            {QStringLiteral("user2"), QStringLiteral("W1XYZ"), true},
            {QStringLiteral("Multiplier"), 1},
            {QStringLiteral("contestname"), QStringLiteral("CQ WW"), false, 17},
            {QStringLiteral("dupe"), false},
            {QStringLiteral("Freq"), QStringLiteral("14025.00"), false, 23, MessageForm::Number},
            {QStringLiteral("Band"), QStringLiteral("20"), false, 24, MessageForm::Number},
            {QStringLiteral("pts"), 3, false, logstore::PointsPlace, MessageForm::Number},
        };
        return w;
    }
};

// A log that stops answering (a server on a loaded machine, a server
// another program stopped) ends the figure, not the benchmark program.
void skipWithError(benchmark::State& state, const platform::RuntimeError& e)
{
    static std::string reason;
    reason = e.description().toStdString();
    state.SkipWithError(reason.c_str());
}

// The figure's saves, each of the request's contact.
void saveRepeatedly(benchmark::State& state, const logstore::SaveRequest& request)
{
    BenchHost host;
    try {
        for (auto _ : state) {
            const auto result = logstore::saveContact(request, host);
            if (result.end != logstore::SaveResult::End::Stored)
                state.SkipWithError("save failed");
            host.count = result.nr;
        }
    } catch (const platform::RuntimeError& e) {
        skipWithError(state, e);
    }
}

void BM_SaveContactInto100kLog(benchmark::State& state)
{
    BigLog& log = BigLog::instance();
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(log.folder()); // the journal is written in the program's folder
    logstore::SaveRequest request;
    request.logPath = log.path();
    request.sharedLog = state.range(0) != 0;
    saveRepeatedly(state, request);
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_SaveContactInto100kLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ArgName("shared");

void BM_SaveContactIntoServer100kLog(benchmark::State& state)
{
    QString whyNot;
    ServerBigLog* log = ServerBigLog::instance(&whyNot);
    if (!log) {
        static const std::string reason = "no PostgreSQL server: " + whyNot.toStdString();
        state.SkipWithError(reason.c_str());
        return;
    }
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(log->folder());
    logstore::SaveRequest request;
    request.logPath = log->address();
    request.sharedLog = true;
    saveRepeatedly(state, request);
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_SaveContactIntoServer100kLog)->Unit(benchmark::kMillisecond);

void BM_OpenLogViewOfServer100kLog(benchmark::State& state)
{
    QString whyNot;
    ServerBigLog* log = ServerBigLog::instance(&whyNot);
    if (!log) {
        static const std::string reason = "no PostgreSQL server: " + whyNot.toStdString();
        state.SkipWithError(reason.c_str());
        return;
    }
    try {
        for (auto _ : state) {
            LogView view;
            view.setDatabaseName(log->address());
            view.setRecordSource(logops::logView(false, QString()));
            view.Refresh();
            view.recordset().MoveLast();
            benchmark::DoNotOptimize(view.data(view.index(view.rowCount() - 1, 1)));
        }
    } catch (const platform::RuntimeError& e) {
        skipWithError(state, e);
    }
}
BENCHMARK(BM_OpenLogViewOfServer100kLog)->Unit(benchmark::kMillisecond);

void BM_OpenLogViewOf100kLog(benchmark::State& state)
{
    BigLog& log = BigLog::instance();
    for (auto _ : state) {
        LogView view;
        view.setDatabaseName(log.path());
        view.setRecordSource(logops::logView(false, QString()));
        view.Refresh();
        view.recordset().MoveLast();
        benchmark::DoNotOptimize(view.data(view.index(view.rowCount() - 1, 1)));
    }
}
BENCHMARK(BM_OpenLogViewOf100kLog)->Unit(benchmark::kMillisecond);

} // namespace
