// Keys text into the recording devices on the real clock, as SendChar does
// one character per call, and compares every recorded mark and space with
// its ideal length. Counters (milliseconds unless said):
//   worst_mark_err, worst_space_err  largest |recorded - ideal| of any mark / space
//   mean_err_us                      mean |recorded - ideal| in microseconds
//   paris_mean                       "PARIS " at 20 wpm, first key-down to the next word's
//   paris_worst_err                  worst |"PARIS " - 3000| of the words keyed
//   load_before, load_after          the machine's 1-minute load average
//   realtime                         1 when the calls ran under the real-time policy
//   over_0.5ms, elements             marks and spaces beyond 0.5 ms, of all compared
// The figures depend on the machine being otherwise quiet: compare the load.
// The context printed first says whether this process may run in real time
// at all: its real-time priority limit (RLIMIT_RTPRIO), whether it holds
// CAP_SYS_NICE, and whether a trial switch to SCHED_FIFO succeeded. Without
// it the 0.5 ms goal holds only on a quiet machine (README: Real-time
// CW keying).
#include "keyerlib/Keyer.h"
#include "keyerlib/MorseTable.h"
#include "keyerlib/Recording.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace keyer;

constexpr int kCom3 = 5;

// The ideal on/off stretches of text, from the first mark to the last.
std::vector<Stretch> idealStretches(const std::string& text, const ElementLengths& len)
{
    std::vector<Stretch> out;
    Nanos pendingSpace{};
    bool started = false;
    for (char c : text) {
        if (c == ' ') {
            pendingSpace += len.wordExtra;
            continue;
        }
        const std::string_view p = morsePattern(static_cast<unsigned char>(c));
        for (size_t i = 0; i < p.size(); ++i) {
            if (started)
                out.push_back({false, pendingSpace});
            out.push_back({true, p[i] == '-' ? len.dah : len.dit});
            started = true;
            pendingSpace = i + 1 == p.size() ? len.letterSpace : len.gap;
        }
    }
    return out;
}

struct Errors
{
    double worstMarkMs = 0;
    double worstSpaceMs = 0;
    double sumUs = 0;
    size_t count = 0;
    size_t over = 0; // beyond 0.5 ms
};

void compare(const std::vector<Stretch>& got, const std::vector<Stretch>& ideal, Errors& e, benchmark::State& state)
{
    if (got.size() != ideal.size()) {
        state.SkipWithError("recorded a different number of elements");
        return;
    }
    for (size_t i = 0; i < got.size(); ++i) {
        const double errMs = std::abs(static_cast<double>((got[i].length - ideal[i].length).count())) / 1e6;
        double& worst = got[i].on ? e.worstMarkMs : e.worstSpaceMs;
        worst = std::max(worst, errMs);
        e.sumUs += errMs * 1000.0;
        ++e.count;
        e.over += errMs > 0.5;
    }
}

// Sends text one call per character and returns the real time it took.
Nanos key(Keyer& k, const std::string& text, int wpm)
{
    SteadyClock wall;
    const Nanos start = wall.now();
    for (char c : text) {
        CallArgs a;
        a.tone = 700;
        a.speed = wpm;
        a.code = static_cast<unsigned char>(c);
        a.portType = kCom3;
        a.calibration = 7143;
        k.sendChar(a);
    }
    return wall.now() - start;
}

double loadAverage()
{
    double l[1] = {0};
    return getloadavg(l, 1) == 1 ? l[0] : -1.0;
}

void report(benchmark::State& state, const Errors& e)
{
    state.counters["worst_mark_err"] = e.worstMarkMs;
    state.counters["worst_space_err"] = e.worstSpaceMs;
    state.counters["mean_err_us"] = e.count ? e.sumUs / static_cast<double>(e.count) : 0.0;
    state.counters["elements"] = static_cast<double>(e.count);
    state.counters["over_0.5ms"] = static_cast<double>(e.over);
}

void BM_Paris20Wpm(benchmark::State& state)
{
    // "PARIS " five times in a row: each word's length is measured from its
    // first key-down to the next word's first key-down, so the word space
    // counts as heard.
    constexpr int kWords = 5;
    constexpr size_t kMarksPerWord = 14; // P 4, A 2, R 3, I 2, S 3
    std::string text;
    for (int i = 0; i < kWords; ++i)
        text += "PARIS ";
    SteadyClock clock(Nanos{state.range(1) * 1000}, state.range(0) != 0);
    RecordingDevices devices(clock);
    Keyer k(devices, clock);
    const auto ideal = idealStretches(text, k.options().timing.lengths(20));
    Errors e;
    const double loadBefore = loadAverage();
    double worstWordErr = 0;
    double sumWord = 0;
    int words = 0;
    for (auto _ : state) {
        devices.recorder().clear();
        key(k, text, 20);
        compare(devices.recorder().stretches("COM3.DTR"), ideal, e, state);
        std::vector<Nanos> downs;
        for (const Transition& t : devices.recorder().changes("COM3.DTR"))
            if (t.on)
                downs.push_back(t.time);
        for (size_t w = kMarksPerWord; w < downs.size(); w += kMarksPerWord) {
            const double ms = static_cast<double>((downs[w] - downs[w - kMarksPerWord]).count()) / 1e6;
            worstWordErr = std::max(worstWordErr, std::abs(ms - 3000.0));
            sumWord += ms;
            ++words;
        }
    }
    report(state, e);
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = loadAverage();
    state.counters["realtime"] = clock.ranRealtime();
    state.counters["paris_mean"] = words ? sumWord / words : 0.0;
    state.counters["paris_worst_err"] = worstWordErr;
}
// Arguments: 1 asks for the real-time policy during calls, as the library
// does, 0 runs as an ordinary thread; then the clock's final spin in
// microseconds (the library spins 1500).
BENCHMARK(BM_Paris20Wpm)->Args({1, 1500})->Args({0, 1500})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Characters40Wpm(benchmark::State& state)
{
    // Every character the keyer sends, and word spaces.
    const std::string text = "ABCDEFGHIJKLM NOPQRSTUVWXYZ 0123456789 ',-./?[";
    SteadyClock clock(Nanos{state.range(1) * 1000}, state.range(0) != 0);
    RecordingDevices devices(clock);
    Keyer k(devices, clock);
    const auto ideal = idealStretches(text, k.options().timing.lengths(40));
    Errors e;
    const double loadBefore = loadAverage();
    for (auto _ : state) {
        devices.recorder().clear();
        key(k, text, 40);
        compare(devices.recorder().stretches("COM3.DTR"), ideal, e, state);
    }
    report(state, e);
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = loadAverage();
    state.counters["realtime"] = clock.ranRealtime();
}
BENCHMARK(BM_Characters40Wpm)->Args({1, 1500})->Args({0, 1500})->Iterations(2)->Unit(benchmark::kMillisecond);

// ---- may this process run in real time? ---------------------------------------

std::string limitText(rlim_t v)
{
    return v == RLIM_INFINITY ? std::string("unlimited") : std::to_string(v);
}

std::string rtprioLimit()
{
    rlimit r{};
    if (getrlimit(RLIMIT_RTPRIO, &r) != 0)
        return std::string("unknown: ") + std::strerror(errno);
    return limitText(r.rlim_cur) + " (hard " + limitText(r.rlim_max) + ")";
}

// CAP_SYS_NICE in the effective set, from /proc/self/status.
std::string sysNiceCapability()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("CapEff:", 0) != 0)
            continue;
        unsigned long long caps = 0;
        std::istringstream(line.substr(7)) >> std::hex >> caps;
        constexpr int kCapSysNice = 23;
        return (caps >> kCapSysNice) & 1 ? "yes" : "no";
    }
    return "unknown";
}

// Tries the switch the library makes at each call, and switches back.
std::string fifoTrial()
{
    int policy = 0;
    sched_param old{};
    if (pthread_getschedparam(pthread_self(), &policy, &old) != 0)
        return "unknown";
    if (policy == SCHED_FIFO || policy == SCHED_RR)
        return "already real-time (priority " + std::to_string(old.sched_priority) + ")";
    sched_param rt{};
    rt.sched_priority = sched_get_priority_min(SCHED_FIFO) + 9;
    if (const int err = pthread_setschedparam(pthread_self(), SCHED_FIFO, &rt); err != 0)
        return std::string("refused (") + std::strerror(err) + "): ordinary scheduling";
    pthread_setschedparam(pthread_self(), policy, &old);
    return "obtained (priority " + std::to_string(rt.sched_priority) + ")";
}

} // namespace

int main(int argc, char** argv)
{
    // Printed with the machine's context, before the figures.
    benchmark::AddCustomContext("sched_fifo", fifoTrial());
    benchmark::AddCustomContext("rlimit_rtprio", rtprioLimit());
    benchmark::AddCustomContext("cap_sys_nice", sysNiceCapability());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
