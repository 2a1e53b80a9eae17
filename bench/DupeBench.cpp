// Speed of the dupe test that runs on every keystroke of a contest: the
// dupe rule on a log of 100,000 contacts, for a call worked before on the
// band (a dupe), a call never worked, and the main window's test as the
// entry screen runs it: for one call asked again and again, and for a new
// call at every key (BM_MainWindowDupeTestTypedCalls), which no answer kept
// from an earlier key serves. The rule reads through the entry screen's kept
// connection to the log. Goal: the look-up and the dupe answer of one
// keystroke under 0.1 ms together (BM_MainWindowDupeTest here plus
// BM_FindPrePass of LookupBench.cpp, run in one go). The log's Call index
// answers the rule's queries: the counter uses_index of BM_DupeQueryPlan is
// 1 when the log's plan for them goes through an index, not a scan.
#include "contest/scoring/DupeRule.h"
#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kContacts = 100000;
// A small log beside the large one: equal times on both show that the
// answer does not grow with the log.
constexpr int kSmallLog = 1000;
const char* const kBands[] = {"160", "80", "40", "20", "15", "10"};

// A contest log of kContacts contacts in a temporary folder, made once.
class DupeLog
{
public:
    static DupeLog& instance(int contacts = kContacts)
    {
        static std::map<int, std::unique_ptr<DupeLog>> logs;
        // The logs and the connection they hold go with the application
        // object, while the database driver is still there: left to the
        // statics' end after main, the held connection would be closed
        // after the driver's own list of connections was gone.
        static const bool releasedAtTheEnd = [] {
            qAddPostRoutine([] { logs.clear(); });
            return true;
        }();
        (void)releasedAtTheEnd;
        auto& log = logs[contacts];
        if (!log)
            log.reset(new DupeLog(contacts));
        return *log;
    }
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    // The running program holds the log open in its log view while the
    // entry screen asks: a test's own connection is then never the last
    // one, whose closing would fold the write-ahead log back each time.
    void holdOpen()
    {
        if (!held_) {
            held_ = std::make_unique<platform::Database>(path_);
            view_ = std::make_unique<platform::Recordset>(held_->openDynaset(
                QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {1}, platform::LockMode::ReadOnly));
        }
    }
    static QString callOf(int i)
    {
        return QStringLiteral("K%1%2%3%4")
            .arg(i % 10)
            .arg(QChar(u'A' + i % 26))
            .arg(QChar(u'A' + (i / 26) % 26))
            .arg(QChar(u'A' + (i / 676) % 26));
    }

private:
    explicit DupeLog(int contacts)
    {
        path_ = dir_.filePath(QStringLiteral("DUPE.LG"));
        logdb::createLog(path_);
        platform::Database db(path_);
        db.BeginTrans();
        for (int i = 1; i <= contacts; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Time, Freq) VALUES (?,?,?,?,?,?)"),
                       {i, callOf(i), QLatin1String(kBands[i % 6]), QStringLiteral("CW"), QStringLiteral("1200"),
                        QStringLiteral("14025")});
        db.CommitTrans();
        db.close();
    }
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<platform::Database> held_;
    std::unique_ptr<platform::Recordset> view_;
};

dupe::DupeQuery queryFor(const QString& call, const QString& band, int contacts = kContacts)
{
    DupeLog& log = DupeLog::instance(contacts);
    log.holdOpen();
    dupe::DupeQuery q;
    q.call = call;
    q.band = band;
    q.contest = QStringLiteral("CQ World Wide DX Contest");
    q.notDupeArmed = true;
    q.logPath = log.path();
    q.utcClock = QStringLiteral("12:00:00");
    q.today = QDate::currentDate();
    q.countText = QString::number(contacts);
    return q;
}

void BM_DupeRuleWorkedCall(benchmark::State& state)
{
    // The contact in the middle of the log was made on its band: the same
    // call there is a dupe.
    const int contacts = static_cast<int>(state.range(0));
    const int middle = contacts / 2;
    const dupe::DupeQuery q = queryFor(DupeLog::callOf(middle), QLatin1String(kBands[middle % 6]), contacts);
    int dupes = 0;
    for (auto _ : state)
        dupes += dupe::findDupe(q).call == QLatin1String("DUPE");
    state.counters["dupes"] = dupes;
}
BENCHMARK(BM_DupeRuleWorkedCall)->Arg(kSmallLog)->Arg(kContacts)->Unit(benchmark::kMicrosecond);

void BM_DupeRuleNewCall(benchmark::State& state)
{
    const dupe::DupeQuery q =
        queryFor(QStringLiteral("ZZ9ZZZ"), QStringLiteral("20"), static_cast<int>(state.range(0)));
    int dupes = 0;
    for (auto _ : state)
        dupes += !dupe::findDupe(q).call.isEmpty();
    state.counters["dupes"] = dupes;
}
BENCHMARK(BM_DupeRuleNewCall)->Arg(kSmallLog)->Arg(kContacts)->Unit(benchmark::kMicrosecond);

// Dialogs are counted, never shown.
class CountingDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest&) override
    {
        ++shown;
        return {};
    }
    int shown = 0;
};

// The main window on the large log, as the entry screen's test finds it.
class MainWindowOnLog
{
public:
    MainWindowOnLog() : previousDir_(QDir::currentPath())
    {
        DupeLog& log = DupeLog::instance();
        log.holdOpen();
        platform::setCurrentFolder(log.folder());
        previous_ = ui::setDialogProvider(&dialogs);
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        k->UsingDataBase->setText(QStringLiteral("DUPE.LG"));
        k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        k->CCount->setText(QString::number(kContacts));
    }
    ~MainWindowOnLog()
    {
        ui::resetForms();
        ui::setDialogProvider(previous_);
        platform::setCurrentFolder(previousDir_);
    }
    CountingDialogs dialogs;
    Kestrion* k = nullptr;

private:
    QString previousDir_;
    ui::DialogProvider* previous_ = nullptr;
};

void BM_MainWindowDupeTest(benchmark::State& state)
{
    MainWindowOnLog window;
    const QString band = QLatin1String(kBands[777 % 6]);
    for (auto _ : state) {
        QString call = DupeLog::callOf(777);
        QString mode;
        window.k->FindDupe(call, band, mode);
        benchmark::DoNotOptimize(call);
    }
    state.counters["dialogs"] = window.dialogs.shown;
}
BENCHMARK(BM_MainWindowDupeTest)->Unit(benchmark::kMicrosecond);

// The same test as the operator types: every key a call not asked just
// before (a thousand calls in turn, half of them worked on the band), so
// that no answer read for an earlier key serves it.
void BM_MainWindowDupeTestTypedCalls(benchmark::State& state)
{
    MainWindowOnLog window;
    // Contacts 6, 12, ... were made on 160 m; 3, 9, ... on 20 m.
    const QString band = QLatin1String(kBands[0]);
    QStringList calls;
    for (int i = 1; i <= 1000; ++i)
        calls << DupeLog::callOf(3 * i);
    int at = 0;
    int worked = 0;
    for (auto _ : state) {
        QString call = calls[at];
        QString mode;
        window.k->FindDupe(call, band, mode);
        worked += !call.isEmpty();
        at = (at + 1) % calls.size();
    }
    state.counters["worked"] = worked;
    state.counters["dialogs"] = window.dialogs.shown;
}
BENCHMARK(BM_MainWindowDupeTestTypedCalls)->Unit(benchmark::kMicrosecond);

// The first two keys after another connection changed the log (a contact
// saved by the program's own save, or by another station): nothing read
// before the change stands, and the count box is read afresh. The write
// itself is not timed. A shortcut that reads much of the log again after a
// change shows here.
void BM_MainWindowDupeTestAfterAWrite(benchmark::State& state)
{
    MainWindowOnLog window;
    platform::Database writer(DupeLog::instance().path());
    const QString band = QLatin1String(kBands[0]);
    int at = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writer.execute(QStringLiteral("UPDATE LOG SET Time = ? WHERE NR = 1"),
                       {at % 2 ? QStringLiteral("1200") : QStringLiteral("1201")});
        state.ResumeTiming();
        for (int key = 0; key < 2; ++key) {
            QString call = DupeLog::callOf(3 * (++at % 1000 + 1));
            QString mode;
            window.k->FindDupe(call, band, mode);
            benchmark::DoNotOptimize(call);
        }
    }
    state.counters["dialogs"] = window.dialogs.shown;
}
BENCHMARK(BM_MainWindowDupeTestAfterAWrite)->Unit(benchmark::kMillisecond);

// How the log answers the rule's query by call and band: through the Call
// index (the plan names it) rather than a scan of every contact.
void BM_DupeQueryPlan(benchmark::State& state)
{
    platform::Database db(DupeLog::instance().path());
    bool indexed = false;
    for (auto _ : state) {
        QSqlQuery plan(db.connection());
        plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM LOG WHERE Call = ? AND Band = ?"));
        plan.addBindValue(DupeLog::callOf(50000));
        plan.addBindValue(QStringLiteral("20"));
        QString detail;
        if (plan.exec())
            while (plan.next())
                detail += plan.value(plan.record().count() - 1).toString() + QLatin1Char(' ');
        indexed = detail.contains(QLatin1String("USING INDEX")) && !detail.contains(QLatin1String("SCAN"));
    }
    state.counters["uses_index"] = indexed ? 1 : 0;
}
BENCHMARK(BM_DupeQueryPlan)->Iterations(1);

}  // namespace
