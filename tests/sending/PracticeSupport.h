#pragma once
// A practice host that records what the rules do and draws its random
// numbers from a script (then from a fixed-seed generator), so every draw of
// a test is known.
#include "sending/SendingSupport.h"
#include "contest/scoring/ScoringState.h"
#include "sending/practice/Practice.h"

#include <QStringList>
#include <deque>
#include <map>
#include <random>
#include <set>

namespace qvktest {

inline void resetPracticeState()
{
    resetSendingState();
    ReplyParts = {};
    QtcOffered = 0;
    Practice1.clear();
    Practice2.clear();
    Practice3.clear();
    Practice4.clear();
    EntryHoldFlags = {};
    CQLoopOn = 0;
    MultListNames.clear();
    DXRnd = 0;
    RAArea = TMode = UseEntity = 0;
    OwnCall.clear();
    SetDefMyCall.clear();
    FKeyMessages.fill(QString());
    CwCalibration = 0;
}

// The random number that makes a draw of n give k.
inline double drawOf(int k, double n) { return (k - 0.5) / n; }

class ScriptHost : public practice::PracticeHost
{
public:
    std::set<practice::Box> boxes;
    QString receiveMax = QStringLiteral("30");
    QString tone = QStringLiteral("700");
    QString contest = QStringLiteral("CQ WW");
    QString clock = QStringLiteral("09:05:30");
    QString call, report;
    bool visible = false;
    std::map<int, QString> columns;
    double now = 43200;
    std::deque<double> script;
    std::mt19937 engine{7};
    // Sources.
    QStringList master; // sorted; empty = no master list
    QStringList prefixes;
    std::map<QString, std::pair<QString, QString>> lookups; // call -> (look-up text, abbreviation)
    std::set<QString> usa, canada;
    // What happened.
    QStringList events;
    QString keyed;     // characters through the keyer
    QString sounded;   // characters through the sound route
    QStringList synth, rtty;
    int saves = 0;
    int pauses = 0;
    bool xmt = false;
    // A stop request after this many keyed characters (-1: none).
    int stopAfter = -1;

    bool ticked(practice::Box b) override { return boxes.count(b) != 0; }
    QString receiveMaxText() override { return receiveMax; }
    QString sendToneText() override { return tone; }
    QString contestName() override { return contest; }
    QString clockLabel() override { return clock; }
    QString entryCall() override { return call; }
    QString entryReport() override { return report; }
    bool entryVisible() override { return visible; }
    QString entryColumn(int c) override { return columns.count(c) ? columns[c] : QString(); }
    void saveContact() override { ++saves; }
    void makeSound() override { events << QStringLiteral("makeSound"); }
    void sendChar(int16_t speed, int16_t code, int16_t t, int16_t, int16_t, int16_t) override
    {
        keyed += QChar(code);
        events << QStringLiteral("key %1 %2 %3").arg(speed).arg(code).arg(t);
        if (stopAfter >= 0 && keyed.size() > stopAfter)
            StopSend = -1;
    }
    void sendWave(int16_t code, double speed, int buffer, double& volume) override
    {
        sounded += QChar(code);
        events << QStringLiteral("wave %1 %2 %3 %4").arg(code).arg(speed).arg(buffer).arg(volume);
    }
    void sendWavex(const QString& m) override { events << QStringLiteral("wavex ") + m; }
    void sendSynth(QString& m) override { synth << m; }
    void sendRtty(const QString& m) override { rtty << m; }
    void focusBack() override { events << QStringLiteral("focusBack"); }
    void setTransmitIndicator(bool on) override { xmt = on; }
    void yieldToInput() override {}
    double secondsOfDay() override { return now; }
    void pauseWithEvents(double) override { ++pauses; }
    double random() override
    {
        if (!script.empty()) {
            const double r = script.front();
            script.pop_front();
            return r;
        }
        return std::uniform_real_distribution<double>(0, 1)(engine);
    }
    void randomize() override {}
    void soundLoad(const QString& f, int slot, double) override { events << QStringLiteral("load %1 %2").arg(slot).arg(f); }
    void soundStop(int slot) override { events << QStringLiteral("stop %1").arg(slot); }
    void soundPlay(int slot, bool looped) override { events << QStringLiteral("play %1 %2").arg(slot).arg(looped); }
    void soundSetVolume(int slot, double v) override { events << QStringLiteral("volume %1 %2").arg(slot).arg(v); }
    double soundFrequency(int) override { return 8000; }
    void soundSetFrequency(int slot, double hz) override { events << QStringLiteral("rate %1 %2").arg(slot).arg(hz); }
    QString pronounce(const QString& t) override { return QStringLiteral("<") + t + QStringLiteral(">"); }
    bool isUsaCall(const QString& c) override { return usa.count(c) != 0; }
    bool isCanadianCall(const QString& c) override { return canada.count(c) != 0; }
    bool masterListExists() override { return !master.isEmpty(); }
    int masterQuery(QChar from) override
    {
        from_.clear();
        for (const QString& c : master)
            if (c >= QString(from))
                from_ << c;
        return static_cast<int>(from_.size());
    }
    QString masterCall(int i) override { return from_.at(i); }
    bool callbookInUse() override { return false; }
    QString callbookState(QString&) override { return QString(); }
    void getPre(const QString& c, QString& text, QString& abbrev) override
    {
        abbrev.clear();
        if (auto it = lookups.find(c); it != lookups.end()) {
            text = it->second.first;
            abbrev = it->second.second;
        }
    }
    int prefixCount() override { return static_cast<int>(prefixes.size()); }
    QString prefixAt(int i) override { return prefixes.at(i); }
    void closeSources() override { events << QStringLiteral("close"); }

private:
    QStringList from_;
};

} // namespace qvktest
