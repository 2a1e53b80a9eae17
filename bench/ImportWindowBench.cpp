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
// as fast as BM_AdifImport100kScored, measured in the same run: each run of
// the window is paired with a run of that import, in a process of its own
// too (`engine_s`, its CPU time `engine_cpu_s`), and `gap_s` is the median
// of the pairs' done_s less engine_s (its least and greatest in gap_min_s
// and gap_max_s). `main_cpu_s` is the main thread's CPU time from the click
// to the closing message, `engine_main_cpu_s` the scored engine's thread's
// in its time, and `main_cpu_gap_s` the median of their differences (least
// and greatest in main_cpu_gap_min_s and main_cpu_gap_max_s): steadier than
// the wall times on a busy machine, where the import's writer thread meets
// other work. `paints`, `layouts` and `timer_events` count the Paint,
// LayoutRequest and Timer events the program handled from the click to the
// closing message: what the window's own share is made of, as counts that
// a busy machine does not change much. The figures are the medians of the
// pairs.
#include "AdifBenchData.h"
#include "CqWwBenchLog.h"
#include "ProgramStart.h"

#include "interchange/adif/ImpADIF.h"
#include "ui/Dialogs.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

struct ImportWindowResult
{
    double seconds = -1;
    double doneSeconds = -1;
    double cpuSeconds = 0;
    int stored = -1;
    int dialogs = 0; // besides the question and the closing message
    double doneMainCpuSeconds = -1; // the main thread's CPU time until the closing message
    int paints = 0, layouts = 0, timerEvents = 0; // handled until the closing message
};

// Counts the events of the kinds that make up the window's own share, from
// the click until the closing message.
struct ImportWindowEventCount : QObject
{
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!counting)
            return false;
        switch (e->type()) {
        case QEvent::Paint:
            ++paints;
            break;
        case QEvent::LayoutRequest:
            ++layouts;
            break;
        case QEvent::Timer:
            ++timerEvents;
            break;
        default:
            break;
        }
        return false;
    }
    bool counting = false;
    int paints = 0, layouts = 0, timerEvents = 0;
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
            if (events)
                events->counting = false;
            if (timer) {
                doneSeconds = timer->nsecsElapsed() / 1e9;
                doneMainCpuSeconds = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainCpuAtClick;
            }
            a.button = ui::vbOK;
            return a;
        }
        ++others;
        a.button = yesNo ? ui::vbNo : ui::vbOK;
        return a;
    }
    static double cpuSeconds(clockid_t clock)
    {
        timespec t{};
        ::clock_gettime(clock, &t);
        return t.tv_sec + t.tv_nsec / 1e9;
    }
    const QElapsedTimer* timer = nullptr;
    ImportWindowEventCount* events = nullptr;
    double mainCpuAtClick = 0;
    double doneSeconds = -1;
    double doneMainCpuSeconds = -1;
    int others = 0;
};

double processCpuSeconds() { return ImportWindowAnswers::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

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
            // An operator clicks Import a moment after typing the name, at
            // the soonest: by then the program has painted what its start
            // left to paint (the whole main window, about thirty widgets),
            // which is not the import's work.
            QTest::qWait(300);
            QElapsedTimer timer;
            answers.timer = &timer;
            ImportWindowEventCount events;
            answers.events = &events;
            qApp->installEventFilter(&events);
            events.counting = true;
            answers.mainCpuAtClick = ImportWindowAnswers::cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const double cpu = processCpuSeconds();
            timer.start();
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            result.seconds = timer.nsecsElapsed() / 1e9;
            result.cpuSeconds = processCpuSeconds() - cpu;
            result.doneSeconds = answers.doneSeconds;
            result.doneMainCpuSeconds = answers.doneMainCpuSeconds;
            qApp->removeEventFilter(&events);
            answers.events = nullptr;
            result.paints = events.paints;
            result.layouts = events.layouts;
            result.timerEvents = events.timerEvents;
            // The copying back of the import's last groups, beside what
            // followed it, is over before the log is read and copied.
            platform::Database::closeConnectionsTo(folder + QStringLiteral("/CQWW.LG"));
            try {
                platform::Database log(folder + QStringLiteral("/CQWW.LG"));
                result.stored = log.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
                log.close();
            } catch (const std::exception&) {
            }
            // The log the import filled, for a comparison of two builds'
            // outputs.
            adifbench::keepOutput(folder + QStringLiteral("/CQWW.LG"), QStringLiteral("window.LG"));
        }
    }
    result.dialogs = answers.others;
    [[maybe_unused]] ssize_t n = ::write(out, &result, sizeof result);
    platform::Database::closeAllConnections();
    ::_exit(0);
}

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? -1 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The pairs of runs, window and scored engine, of one figure: three, or
// QVK_BENCH_IMPORT_PAIRS.
int pairsToRun()
{
    const int asked = qEnvironmentVariableIntValue("QVK_BENCH_IMPORT_PAIRS");
    return asked > 0 ? asked : 3;
}

void BM_ImportWindow100k(benchmark::State& state)
{
    QTemporaryDir station;
    // The scored engine's station (in Europe, so that every contact of the
    // file counts its points, zone and country), for the same scoring work.
    benchstart::prepareFolder(station.path(), benchlog::CqWwLog::of(0).path(), "DL1XYZ");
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
    // The station's folder, for running one import child by hand (under
    // callgrind, say): QVK_BENCH_CHILD=<a copy> QVK_BENCH_CHILD_RUN=import.
    if (const QString keep = qEnvironmentVariable("QVK_IMPORT_BENCH_FOLDER"); !keep.isEmpty())
        benchstart::copyFolder(station.path(), keep);
    // Each pair runs the window and the scored engine (as
    // BM_AdifImport100kScored times it) each in a fresh process, on the same
    // cores, the one after the other, the first of them in turn, so that the
    // two meet the same machine; the figures are the medians of the pairs.
    ImportWindowResult last;
    std::vector<double> seconds, cpu, done, engine, engineCpu, gap, mainCpu, engineMainCpu, mainCpuGap;
    std::vector<double> paints, layouts, timerEvents;
    for (auto _ : state) {
        for (int pair = 0; pair < pairsToRun(); ++pair) {
            benchstart::ScoredImportResult scored;
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn + pair) % 2 == 0) {
                    QTemporaryDir folder;
                    benchstart::copyFolder(station.path(), folder.path());
                    last = benchstart::inFreshProcess<ImportWindowResult>(folder.path(), "import");
                } else {
                    QTemporaryDir folder;
                    scored = benchstart::inFreshProcess<benchstart::ScoredImportResult>(folder.path(), "scored");
                }
            }
            if (last.seconds < 0 || last.doneSeconds < 0 || last.stored != adifbench::kRecords) {
                state.SkipWithError(last.seconds < 0 ? "the import window was not reached"
                                                     : "the import did not store every record");
                return;
            }
            if (scored.seconds < 0 || scored.stored != adifbench::kRecords) {
                state.SkipWithError("the scored engine did not store every record");
                return;
            }
            seconds.push_back(last.seconds);
            cpu.push_back(last.cpuSeconds);
            done.push_back(last.doneSeconds);
            engine.push_back(scored.seconds);
            engineCpu.push_back(scored.cpuSeconds);
            gap.push_back(last.doneSeconds - scored.seconds);
            mainCpu.push_back(last.doneMainCpuSeconds);
            engineMainCpu.push_back(scored.mainCpuSeconds);
            mainCpuGap.push_back(last.doneMainCpuSeconds - scored.mainCpuSeconds);
            paints.push_back(last.paints);
            layouts.push_back(last.layouts);
            timerEvents.push_back(last.timerEvents);
        }
        state.SetIterationTime(median(seconds));
    }
    state.counters["cpu_s"] = median(cpu);
    state.counters["done_s"] = median(done);
    state.counters["engine_s"] = median(engine);
    state.counters["engine_cpu_s"] = median(engineCpu);
    state.counters["gap_s"] = median(gap);
    state.counters["gap_min_s"] = *std::min_element(gap.begin(), gap.end());
    state.counters["gap_max_s"] = *std::max_element(gap.begin(), gap.end());
    state.counters["pairs"] = double(gap.size());
    state.counters["main_cpu_s"] = median(mainCpu);
    state.counters["engine_main_cpu_s"] = median(engineMainCpu);
    state.counters["main_cpu_gap_s"] = median(mainCpuGap);
    state.counters["main_cpu_gap_min_s"] = *std::min_element(mainCpuGap.begin(), mainCpuGap.end());
    state.counters["main_cpu_gap_max_s"] = *std::max_element(mainCpuGap.begin(), mainCpuGap.end());
    state.counters["paints"] = median(paints);
    state.counters["layouts"] = median(layouts);
    state.counters["timer_events"] = median(timerEvents);
    state.counters["dialogs"] = last.dialogs;
    state.SetItemsProcessed(state.iterations() * adifbench::kRecords);
}
BENCHMARK(BM_ImportWindow100k)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
