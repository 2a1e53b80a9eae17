// Speed of the ADIF import engine: a 100,000-record file into an empty log,
// and the new-records import of 100,000 records into a log of 100,000
// contacts (every record tested against the log, every one new), each
// with the prefix look-up of every call, the fix-ups, the dupe decision
// and the grouped store; and the full import with every record scored into
// the main window by a contest's switches. floor_bulk_insert_s is the
// imported records stored again, straight through SQLite, into a new log of
// the same schema in one transaction.
#include "AdifBenchData.h"
#include "BenchPrefixDb.h"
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
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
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
    adif::ImportPairs pairs() override { return {}; }
    bool onlyNewRecords() override { return onlyNew_; }
    QString contactCount() override { return count_; }
    void setContactCount(const QString& text) override { count_ = text; }
    void recentCall(const QString&) override {}

private:
    bool onlyNew_;
    QString count_;
};

void runImport(benchmark::State& state, const QString& name, int logged, const adifimport::Config& config,
               const std::function<void(const QString&)>& before = {},
               const std::function<void()>& after = {})
{
    QTemporaryDir dir;
    prefix::PrefixTable countries;
    countries.open(prefixDb(dir));
    const QByteArray file = importFile();
    adifimport::Settings settings;
    settings.ownCall = QStringLiteral("W1XYZ");
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = dir.filePath(QStringLiteral("BENCH.LG"));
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
            before(path);
        state.ResumeTiming();
        const adifimport::Result r = adifimport::run(file, log, countries, config, settings, host);
        if (r.stored != kRecords)
            state.SkipWithError("records not stored");
        log.close();
        if (after)
            after();
        // The copying back of the last groups, which goes on beside whatever
        // follows the import, is over before the log is copied or read again.
        state.PauseTiming();
        platform::Database::closeConnectionsTo(path);
        keepOutput(path, name + QStringLiteral(".LG"));
        state.ResumeTiming();
    }
    countries.close();
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["floor_bulk_insert_s"] = benchfloor::bulkInsertFloorSeconds(
        dir.filePath(QStringLiteral("BENCH.LG")), dir.filePath(QStringLiteral("FLOOR.LG")), logged);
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
void BM_AdifImport100kScored(benchmark::State& state)
{
    QTemporaryDir folder;
    benchdata::placePrefixDb(folder.filePath(QStringLiteral("PREFIX.MDB")));
    QFile::copy(QStringLiteral(QVK_DATA_DIR "/CONTEST.MDB"), folder.filePath(QStringLiteral("CONTEST.MDB")));
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(folder.path());
    ui::ScriptedDialogs dialogs;
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    auto* main = new Kestrion;
    ui::detail::add(typeid(Kestrion), main);
    registry::clearWorked();
    OwnCall = QStringLiteral("DL1XYZ");
    MyContinent = QStringLiteral("EU");
    main->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
    main->PWM->setText(QStringLiteral("1"));
    NewContestPending = -1;
    runImport(
        state, QStringLiteral("scored"), 0, adifimport::fullImport(false),
        [main](const QString& path) {
            main->UsingDataBase->setText(path);
            main->ContestCombo_LostFocus();
            main->ContestInit(QString());
        },
        [main] { adifimport::showRuleBookScore(*main); });
    state.counters["mults"] = main->TotalMult->text().toDouble();
    state.counters["score"] = main->TotalScore->Caption().toDouble();
    OwnCall.clear();
    MyContinent.clear();
    NewContestPending = 0;
    CQZoneCB = Each_Band = DCisMult = SCDCisMult = SCSCisMult = 0;
    registry::clearWorked();
    ui::resetForms();
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_AdifImport100kScored)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
