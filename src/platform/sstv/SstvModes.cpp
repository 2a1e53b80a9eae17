#include "platform/sstv/SstvModes.h"

namespace platform::sstv {

const std::vector<Mode>& modes()
{
    // name, VIS, width, height, family, channel scan ms, scan ms
    static const std::vector<Mode> table = {
        {"Robot 36", 8, 320, 240, Family::Robot36, 88.0, 150.0},
        {"Robot 72", 12, 320, 240, Family::Robot72, 138.0, 300.0},
        {"Martin 1", 44, 320, 256, Family::Martin, 146.432, 446.446},
        {"Martin 2", 40, 320, 256, Family::Martin, 73.216, 226.798},
        {"Scottie 1", 60, 320, 256, Family::Scottie, 138.24, 428.22},
        {"Scottie 2", 56, 320, 256, Family::Scottie, 88.064, 277.692},
        {"Scottie DX", 76, 320, 256, Family::Scottie, 345.6, 1050.3},
        {"PD50", 93, 320, 256, Family::Pd, 91.52, 388.16},
        {"PD90", 99, 320, 256, Family::Pd, 170.24, 703.04},
        {"PD120", 95, 640, 496, Family::Pd, 121.6, 508.48},
        {"PD160", 98, 512, 400, Family::Pd, 195.584, 804.416},
        {"PD180", 96, 640, 496, Family::Pd, 183.04, 754.24},
        {"PD240", 97, 640, 496, Family::Pd, 244.48, 1000.0},
        {"PD290", 94, 800, 616, Family::Pd, 228.8, 937.28},
    };
    return table;
}

int modeByVis(int vis)
{
    const auto& t = modes();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].vis == vis)
            return int(i);
    return -1;
}

int modeByName(const QString& name)
{
    const auto& t = modes();
    for (size_t i = 0; i < t.size(); ++i)
        if (name == QLatin1String(t[i].name))
            return int(i);
    return -1;
}

int linesPerScan(const Mode& m) { return m.family == Family::Pd ? 2 : 1; }
int scanCount(const Mode& m) { return m.height / linesPerScan(m); }

std::vector<Segment> scanLayout(const Mode& m, int scan)
{
    const double s = m.scanMs;
    switch (m.family) {
    case Family::Robot36: {
        const bool even = scan % 2 == 0;
        return {{9.0, Channel::Tone, kSyncHz, true},
                {3.0, Channel::Tone, kBlackHz},
                {s, Channel::Y0},
                {4.5, Channel::Tone, even ? kBlackHz : kWhiteHz},
                {1.5, Channel::Tone, kLeaderHz},
                {s / 2, even ? Channel::Cr : Channel::Cb}};
    }
    case Family::Robot72:
        return {{9.0, Channel::Tone, kSyncHz, true}, {3.0, Channel::Tone, kBlackHz},
                {s, Channel::Y0},                     {4.5, Channel::Tone, kBlackHz},
                {1.5, Channel::Tone, kLeaderHz},      {s / 2, Channel::Cr},
                {4.5, Channel::Tone, kWhiteHz},       {1.5, Channel::Tone, kLeaderHz},
                {s / 2, Channel::Cb}};
    case Family::Martin:
        return {{4.862, Channel::Tone, kSyncHz, true}, {0.572, Channel::Tone, kBlackHz},
                {s, Channel::Green},                    {0.572, Channel::Tone, kBlackHz},
                {s, Channel::Blue},                     {0.572, Channel::Tone, kBlackHz},
                {s, Channel::Red},                      {0.572, Channel::Tone, kBlackHz}};
    case Family::Scottie:
        return {{1.5, Channel::Tone, kBlackHz}, {s, Channel::Green},
                {1.5, Channel::Tone, kBlackHz}, {s, Channel::Blue},
                {9.0, Channel::Tone, kSyncHz, true}, {1.5, Channel::Tone, kBlackHz},
                {s, Channel::Red}};
    case Family::Pd:
        return {{20.0, Channel::Tone, kSyncHz, true}, {2.08, Channel::Tone, kBlackHz},
                {s, Channel::Y0}, {s, Channel::Cr}, {s, Channel::Cb}, {s, Channel::Y1}};
    }
    return {};
}

std::vector<Segment> preamble(const Mode& m)
{
    if (m.family == Family::Scottie)
        return {{9.0, Channel::Tone, kSyncHz, true}};
    return {};
}

double syncOffsetMs(const Mode& m)
{
    double t = 0;
    for (const Segment& s : scanLayout(m, 0)) {
        if (s.sync)
            return t;
        t += s.ms;
    }
    return 0;
}

double syncMs(const Mode& m)
{
    for (const Segment& s : scanLayout(m, 0))
        if (s.sync)
            return s.ms;
    return 0;
}

double pictureMs(const Mode& m)
{
    double pre = 0;
    for (const Segment& s : preamble(m))
        pre += s.ms;
    return pre + m.lineMs * scanCount(m);
}

std::vector<Segment> visTones(int vis)
{
    std::vector<Segment> v = {{300, Channel::Tone, kLeaderHz},
                              {10, Channel::Tone, kSyncHz},
                              {300, Channel::Tone, kLeaderHz},
                              {30, Channel::Tone, kSyncHz}};
    int ones = 0;
    for (int b = 0; b < 7; ++b) {
        const bool one = (vis >> b) & 1;
        ones += one;
        v.push_back({30, Channel::Tone, one ? 1100.0 : 1300.0});
    }
    v.push_back({30, Channel::Tone, (ones & 1) ? 1100.0 : 1300.0});
    v.push_back({30, Channel::Tone, kSyncHz});
    return v;
}

} // namespace platform::sstv
