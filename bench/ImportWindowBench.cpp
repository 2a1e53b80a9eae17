// The ADIF import as the operator starts it: the program started as its
// main starts it on an empty CQ WW log, File > Import ADIF File opened, the
// file's name typed into the window, its Import button clicked and the
// questions answered (every record imported; the closing message taken),
// with the window's progress, the scoring into the main window and the
// look-ups of every record. `done_s` is the time from the click to the
// closing message, the figure the time until the program has taken the log
// back in and the click is over; `cpu_s` the CPU time of the click. Each
// import runs in a process of its own that begins with the start. The
// file is the engine figures' 100,000 records (AdifImportBench.cpp); goal:
// as fast as BM_AdifImport100kScored, measured in the same run.
#include "AdifBenchData.h"
#include "CqWwBenchLog.h"
#include "ProgramStart.h"

#include "interchange/adif/ImpADIF.h"
#include "ui/Dialogs.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

struct ImportWindowResult
{
    double seconds = -1;
    double doneSeconds = -1;
    double cpuSeconds = 0;
    int stored = -1;
    int dialogs = 0; // besides the question and the closing message
};

// The question is answered Yes and the closing message taken, its time
// noted; any other dialog is counted and answered No (or OK).
struct ImportWindowAnswers : ui::DialogProvider
{
    ui::DialogAnswer show(const ui::DialogRequest& r) override
    {
        ui::DialogAnswer a;
        const bool yesNo = (r.style & 0x7) == ui::vbYesNo;
        if (yesNo && r.prompt.startsWith(QLatin1String("Do you want to import ALL RECORDS"))) {
            a.button = ui::vbYes;
            return a;
        }
        if (!yesNo && r.prompt.startsWith(QLatin1String("Done."))) {
            if (timer)
                doneSeconds = timer->nsecsElapsed() / 1e9;
            a.button = ui::vbOK;
            return a;
        }
        ++others;
        a.button = yesNo ? ui::vbNo : ui::vbOK;
        return a;
    }
    const QElapsedTimer* timer = nullptr;
    double doneSeconds = -1;
    int others = 0;
};

double processCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

} // namespace

[[noreturn]] void benchstart::importWindowInChild(const QString& folder, int out)
{
    const QString file = folder + QStringLiteral("/IMPORT.ADI");
    static ImportWindowAnswers answers;
    ui::setDialogProvider(&answers);
    ImportWindowResult result;
    if (benchstart::startProgram(folder)) {
        Kestrion* main = ui::form<Kestrion>();
        main->ImpAdifF->trigger();
        QApplication::processEvents();
        ImpADIF* w = ui::ifLoaded<ImpADIF>();
        if (w && w->isVisible()) {
            w->FlName->setFocus();
            QTest::keyClicks(w->FlName, file);
            QApplication::processEvents();
            QElapsedTimer timer;
            answers.timer = &timer;
            const double cpu = processCpuSeconds();
            timer.start();
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            result.seconds = timer.nsecsElapsed() / 1e9;
            result.cpuSeconds = processCpuSeconds() - cpu;
            result.doneSeconds = answers.doneSeconds;
            // The copying back of the import's last groups, beside what
            // followed it, is over before the log is read and copied.
            platform::Database::closeConnectionsTo(folder + QStringLiteral("/CQWW.LG"));
            try {
                platform::Database log(folder + QStringLiteral("/CQWW.LG"));
                result.stored = log.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
                log.close();
            } catch (const std::exception&) {
            }
            // The log the import filled and the working copy it wrote, for
            // a comparison of two builds' outputs.
            adifbench::keepOutput(folder + QStringLiteral("/CQWW.LG"), QStringLiteral("window.LG"));
            adifbench::keepOutput(folder + QStringLiteral("/ADIFXXX.ADI"), QStringLiteral("window.ADI"));
        }
    }
    result.dialogs = answers.others;
    [[maybe_unused]] ssize_t n = ::write(out, &result, sizeof result);
    platform::Database::closeAllConnections();
    ::_exit(0);
}

namespace {

void BM_ImportWindow100k(benchmark::State& state)
{
    QTemporaryDir station;
    benchstart::prepareFolder(station.path(), benchlog::CqWwLog::of(0).path());
    // The engine figures' file: the export's without its states, so that
    // every call is looked up.
    const QString file = station.filePath(QStringLiteral("IMPORT.ADI"));
    {
        QByteArray text = adifbench::exportedFile();
        text.replace("<STATE:2>CT", "");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    ImportWindowResult last;
    double cpu = 0, done = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        benchstart::copyFolder(station.path(), folder.path());
        last = benchstart::inFreshProcess<ImportWindowResult>(folder.path(), "import");
        if (last.seconds < 0 || last.doneSeconds < 0 || last.stored != adifbench::kRecords) {
            state.SkipWithError(last.seconds < 0 ? "the import window was not reached"
                                                 : "the import did not store every record");
            return;
        }
        state.SetIterationTime(last.seconds);
        cpu += last.cpuSeconds;
        done += last.doneSeconds;
    }
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["done_s"] = done / double(state.iterations());
    state.counters["dialogs"] = last.dialogs;
    state.SetItemsProcessed(state.iterations() * adifbench::kRecords);
}
BENCHMARK(BM_ImportWindow100k)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
