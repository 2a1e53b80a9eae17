// Speed of the ADIF import engine: a 100,000-record file into an empty log,
// and the new-records import of 100,000 records into a log of 100,000
// contacts (every record tested against the log, every one new), each
// with the prefix look-up of every call, the fix-ups, the dupe decision
// and the grouped store; and the full import with every record scored into
// the main window by a contest's switches (also run in a process of its
// own, beside the import window's figure). floor_bulk_insert_s is the
// imported records stored again, straight through SQLite, into a new log of
// the same schema holding the contacts the import found (none, or the 100,000
// of the new-records figure), in one transaction.
#include "AdifBenchData.h"
#include "BenchPrefixDb.h"
#include "ProgramStart.h"
#include "SqliteFloors.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/MultRegistry.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "ui/Dialogs.h"
#include "contest/lookup/CtyImport.h"
#include "contest/lookup/PrefixTable.h"
#include "interchange/adif/AdifImport.h"
#include "interchange/adif/ImportScoring.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>

namespace {

using namespace adifbench;

// PREFIX.MDB of the build, or one made from the country file.
QString prefixDb(QTemporaryDir& dir)
{
    const QString built = QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB");
    if (QFile::exists(built))
        return built;
    QFile f(QStringLiteral("/usr/share/hamradio-files/cty.dat"));
    f.open(QIODevice::ReadOnly);
    const QString p = dir.filePath(QStringLiteral("PREFIX.MDB"));
    cty::writePrefixDb(p, cty::parseCtyDat(QString::fromUtf8(f.readAll())).rows);
    return p;
}

// The export's file without its states, so that every call is looked up.
QByteArray importFile()
{
    QByteArray file = exportedFile();
    file.replace("<STATE:2>CT", "");
    return file;
}

class NoWindow : public adifimport::Host
{
public:
    explicit NoWindow(bool onlyNew) : onlyNew_(onlyNew) {}
    void processEvents() override {}
    bool stopRequested() override { return false; }
    bool escapeRequested() override { return false; }
    void showCount(int) override {}
    const adif::ImportPairs& pairs() override { return adif::noImportPairs(); }
    bool onlyNewRecords() override { return onlyNew_; }
    QString contactCount() override { return count_; }
    void setContactCount(const QString& text) override { count_ = text; }
    void recentCall(const QString&) override {}

private:
    bool onlyNew_;
    QString count_;
};

// The engine figures' set-up of a run: table Country and the file, both
// read before any import is timed, and the station's call.
struct EngineSetup
{
    QTemporaryDir dir;
    prefix::PrefixTable countries;
    QByteArray file;
    adifimport::Settings settings;
    EngineSetup()
    {
        countries.open(prefixDb(dir));
        file = importFile();
        settings.ownCall = QStringLiteral("W1XYZ");
    }
    ~EngineSetup() { countries.close(); }
};

// What a figure does to the log and the settings before the import is timed.
using BeforeImport = std::function<void(const QString& path, adifimport::Settings& settings)>;

// One import as the figures time it, into a new log holding `logged`
// contacts: what `timing` counts is the run, the log's close and `after`;
// the log's making, its opening, `before` and the kept copy are paused.
// The records stored.
template <class Timing>
int importOnce(EngineSetup& setup, Timing& timing, const QString& name, int logged, const adifimport::Config& config,
               const BeforeImport& before, const std::function<void()>& after)
{
    timing.PauseTiming();
    const QString path = setup.dir.filePath(QStringLiteral("BENCH.LG"));
    QFile::remove(path);
    logdb::createLog(path);
    {
        // The same calls a day later: none of the file's records is in the log.
        platform::Database db(path);
        db.BeginTrans();
        for (int i = 0; i < logged; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, mode, Band) VALUES (?,?,?,?,?,?)"),
                       {i + 1, callOf(i), dateOf(i).addDays(1), QStringLiteral("12:05"),
                        QString::fromLatin1(modeOf(i)), QStringLiteral("20")});
        db.CommitTrans();
    }
    platform::Database log(path);
    NoWindow host(config.kind == adifimport::Kind::NewRecords);
    if (before)
        before(path, setup.settings);
    timing.ResumeTiming();
    const adifimport::Result r = adifimport::run(setup.file, log, setup.countries, config, setup.settings, host);
    log.close();
    if (after)
        after();
    // The copying back of the last groups, which goes on beside whatever
    // follows the import, is over before the log is copied or read again.
    timing.PauseTiming();
    platform::Database::closeConnectionsTo(path);
    keepOutput(path, name + QStringLiteral(".LG"));
    timing.ResumeTiming();
    return r.stored;
}

void runImport(benchmark::State& state, const QString& name, int logged, const adifimport::Config& config,
               const BeforeImport& before = {},
               const std::function<void()>& after = {})
{
    EngineSetup setup;
    for (auto _ : state) {
        if (importOnce(setup, state, name, logged, config, before, after) != kRecords)
            state.SkipWithError("records not stored");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["floor_bulk_insert_s"] = benchfloor::bulkInsertFloorSeconds(
        setup.dir.filePath(QStringLiteral("BENCH.LG")), setup.dir.filePath(QStringLiteral("FLOOR.LG")), logged);
}

void BM_AdifImport100kIntoEmptyLog(benchmark::State& state) { runImport(state, QStringLiteral("empty"), 0, adifimport::fullImport(false)); }
BENCHMARK(BM_AdifImport100kIntoEmptyLog)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AdifImportNew100kInto100k(benchmark::State& state)
{
    runImport(state, QStringLiteral("new"), kRecords, adifimport::newRecordsImport());
}
BENCHMARK(BM_AdifImportNew100kInto100k)->Unit(benchmark::kMillisecond)->Iterations(1);

// The full import scored record by record into a loaded main window whose
// country tests read the program folder's country data base, with the CQ
// WW contest chosen as the operator chooses it (its set-up loaded: the
// zone column, the multiplier switches) by a station in Europe, so that
// every contact of the file (all of them in the USA) counts its points, its
// zone and its country on each band.
class ScoredMainWindow
{
public:
    ScoredMainWindow()
    {
        benchdata::placePrefixDb(folder_.filePath(QStringLiteral("PREFIX.MDB")));
        QFile::copy(QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB"), folder_.filePath(QStringLiteral("CONTEST.MDB")));
        platform::setCurrentFolder(folder_.path());
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        main_ = new Kestrion;
        ui::detail::add(typeid(Kestrion), main_);
        registry::clearWorked();
        OwnCall = QStringLiteral("DL1XYZ");
        MyContinent = QStringLiteral("EU");
        main_->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        main_->PWM->setText(QStringLiteral("1"));
        NewContestPending = -1;
    }
    ~ScoredMainWindow()
    {
        OwnCall.clear();
        MyContinent.clear();
        NewContestPending = 0;
        CQZoneCB = Each_Band = DCisMult = SCDCisMult = SCSCisMult = 0;
        registry::clearWorked();
        ui::resetForms();
        platform::setCurrentFolder(previous_);
    }
    // The log the import fills, and its contest's set-up, loaded; the
    // import's settings are then the program's, as the import window's
    // are (the station's call, the contest, its exchange columns), so that
    // the two figures do the same work for every record.
    void before(const QString& path, adifimport::Settings& settings)
    {
        main_->UsingDataBase->setText(path);
        main_->ContestCombo_LostFocus();
        main_->ContestInit(QString());
        settings = adifimport::programSettings(main_->ContestCombo->Text());
    }
    void after() { adifimport::showRuleBookScore(*main_); }
    Kestrion& main() { return *main_; }

private:
    QTemporaryDir folder_;
    const QString previous_ = QDir::currentPath();
    ui::ScriptedDialogs dialogs_;
    Kestrion* main_ = nullptr;
};

void BM_AdifImport100kScored(benchmark::State& state)
{
    ScoredMainWindow scored;
    runImport(
        state, QStringLiteral("scored"), 0, adifimport::fullImport(false),
        [&scored](const QString& path, adifimport::Settings& settings) { scored.before(path, settings); },
        [&scored] { scored.after(); });
    state.counters["mults"] = scored.main().TotalMult->text().toDouble();
    state.counters["score"] = scored.main().TotalScore->Caption().toDouble();
}
BENCHMARK(BM_AdifImport100kScored)->Unit(benchmark::kMillisecond)->Iterations(1);

// The timing of an import in a process of its own: the wall time and the
// process's CPU time outside the pauses, counted from the first
// ResumeTiming.
class ChildTiming
{
public:
    void PauseTiming()
    {
        if (running_.isValid()) {
            counted_ += running_.nsecsElapsed();
            cpu_ += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuAtResume_;
            mainCpu_ += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainCpuAtResume_;
        }
        running_.invalidate();
    }
    void ResumeTiming()
    {
        cpuAtResume_ = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        mainCpuAtResume_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        running_.start();
    }
    double seconds() const { return counted_ / 1e9; }
    double cpu() const { return cpu_; }
    // The CPU time of the thread that times (the import's own).
    double mainCpu() const { return mainCpu_; }

private:
    static double cpuSeconds(clockid_t clock)
    {
        timespec t{};
        ::clock_gettime(clock, &t);
        return t.tv_sec + t.tv_nsec / 1e9;
    }
    QElapsedTimer running_;
    qint64 counted_ = 0;
    double cpu_ = 0;
    double cpuAtResume_ = 0;
    double mainCpu_ = 0;
    double mainCpuAtResume_ = 0;
};

} // namespace

// BM_AdifImport100kScored's import once, in a process of its own begun for
// it (ProgramStart.h), for the import window's figure to set beside its own.
[[noreturn]] void benchstart::scoredImportInChild(const QString& folder, int out)
{
    (void)folder;
    // As the benchmarks' own process has it: the receiver of logged
    // contacts on a free port.
    Ft8Port = QStringLiteral("0");
    benchstart::ScoredImportResult result;
    {
        ScoredMainWindow scored;
        EngineSetup setup;
        ChildTiming timing;
        timing.ResumeTiming();
        result.stored = importOnce(
            setup, timing, QStringLiteral("scored"), 0, adifimport::fullImport(false),
            [&scored](const QString& path, adifimport::Settings& settings) { scored.before(path, settings); },
            [&scored] { scored.after(); });
        timing.PauseTiming();
        result.seconds = timing.seconds();
        result.cpuSeconds = timing.cpu();
        result.mainCpuSeconds = timing.mainCpu();
    }
    [[maybe_unused]] ssize_t n = ::write(out, &result, sizeof result);
    platform::Database::closeAllConnections();
    ::_exit(0);
}
