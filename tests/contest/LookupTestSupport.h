#pragma once
// A scripted host for the prefix look-up's rules, the program-wide state the
// look-up touches saved and put back around each test, and a PREFIX.MDB made
// from the small country-file fixture.
#include "TestSupport.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/CtyImport.h"
#include "contest/lookup/LookupHost.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <set>
#include <vector>

namespace lookuptest {

// Calls f on each of its values, in turn.
template <class F, class... T> void eachValue(F&& f, T&... values)
{
    (f(values), ...);
}

// Every program-wide value the look-up reads or writes, each handed to f:
// saved before a test and put back after it. (A call per value rather than
// one tuple of them all: a tuple of this many types costs seconds of
// compile time in every file that makes one.)
template <class F> void forEachState(F&& f)
{
    eachValue(f, QsoCols, PutCell, DAT, Member, AdvanceCol, ContestType, ALLPrefixCB, ALLPrefixCopy, UseEntity,
              NoMult, CountyCB, MYCounty, GridCB, GridHF, TMode, UseCQTable, SPisMult, MemberIsCountry,
              MemberIsEntity, MemberIsCall, Each_Band, PerMode, CQZoneCB, ITUZoneCB, SumMult, OnlyContinent,
              DXPrefixCB, DCisMult, SCSCisMult, SCDCisMult, ARRLRAC, VEProv, USAPrefixCB, WCall, JACall, VECall,
              VKCall, ZLCall, FirstW, PowerM, RAArea, UseMember, QSOPoints, QSOPoints8, QSOPoints4, QSOPoints2,
              QSOPoints5, QSOPoints0, NAPoints, NAPoints8, NAPoints4, NAPoints2, NAPoints5, NAPoints0, VEPoints,
              VEPoints8, VEPoints4, VEPoints2, VEPoints5, VEPoints0, QSOPointsSC, QSOPointsSC8, QSOPointsSC4,
              QSOPointsSC2, QSOPointsSC5, QSOPointsSC0, InfoCol, ExchCol, HasCountyColumn, CountyColumn, LookCall,
              LookKey, MultKey, LastMultKey, WpxKey, WorkedEntity, MyEntity, MyPrefix, StationContinent, LookupFound,
              MultDone, ZoneColumn, NewPrefixSeen, WorkingDupe, NotDupe, DupeMessage, PowerBonusGiven, PowerBonus,
              PointsHome, PointsNear, PointsDX, NameWord, SavedCallSign, GridColumn, EntryBand, WorkedMults,
              WpxPrefix, WorkedEntities, WorkedPrefixes, WorkedContinents, WorkedCQZones, FirstLetters, PrefixOnly,
              EntryColumn, EntryActive, OwnCall, MyContinent, CurBand, RecalcRunning, RecalcNR, RedoErrorList,
              RedoErrorCount, SpeechOn, UseK, UseVe, MultListNames);
}

// Saves the look-up's program-wide state, clears it, and puts it back.
class StateGuard
{
public:
    StateGuard()
    {
        forEachState([this](auto& v) {
            using Value = std::decay_t<decltype(v)>;
            restore_.push_back([&v, saved = Value(v)] { v = saved; });
            v = Value{};
        });
        InfoCol = 11;
        ScoreBefore = {};
    }
    ~StateGuard()
    {
        // The last saved first: a value named twice gets its first copy back.
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
            (*it)();
        ScoreBefore = {};
    }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    std::vector<std::function<void()>> restore_;
};

// A PREFIX.MDB made from tests/fixtures/cty/cty.dat in the current folder.
inline void makeFixturePrefixDb(const QString& path = QStringLiteral("PREFIX.MDB"))
{
    QFile f(qvktest::fixture(QStringLiteral("cty/cty.dat")));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture cty.dat missing");
    cty::writePrefixDb(path, cty::parseCtyDat(QString::fromUtf8(f.readAll())).rows);
}

// The host of a test: boxes as texts, country tests by call prefix, and a
// log of the rule procedures called.
class FakeHost : public lookup::LookupHost
{
public:
    QMap<lookup::Box, QString> boxes;
    std::set<lookup::Window> visible;
    bool workDupes = false;
    bool useQrz = false;
    QStringList calls; // "AdjMult 20", "Set8", ...
    // Country tests: a call is of the country when it starts with one of these.
    QStringList usa{QStringLiteral("W"), QStringLiteral("K"), QStringLiteral("N"), QStringLiteral("AA")};
    QStringList canada{QStringLiteral("VE"), QStringLiteral("VA")};
    QStringList japan{QStringLiteral("JA")};
    QStringList mexico{QStringLiteral("XE"), QStringLiteral("XF")};
    QStringList australia{QStringLiteral("VK")};
    QStringList russia{QStringLiteral("UA"), QStringLiteral("RA")};
    QString memberAnswer = QStringLiteral("No");
    QString memberInfo, memberCall;
    QString memberInfoOnCheck; // MemberInfo the member test leaves
    QString passAnswer = QStringLiteral("No");
    QString ffaaAnswer = QStringLiteral("No");
    QString yonderAnswer = QStringLiteral("No");
    QString qrzState;
    // What GetQrz puts into the main window's boxes.
    QMap<lookup::Box, QString> qrzAnswer;
    // What FindDupe does.
    std::function<void(const QString&, const QString&, const QString&)> onFindDupe;
    QString prefixDbPath = QStringLiteral("PREFIX.MDB");
    double clock = 40000;
    int waits = 0;

    static bool startsWithAny(const QString& call, const QStringList& list)
    {
        for (const QString& p : list)
            if (call.startsWith(p))
                return true;
        return false;
    }
    static QString answer(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }

    QString text(lookup::Box box) override { return boxes.value(box); }
    void setText(lookup::Box box, const QString& value) override { boxes[box] = value; }
    bool isVisible(lookup::Window window) override { return visible.count(window) != 0; }
    bool workDupesTicked() override { return workDupes; }
    bool useQrzTicked() override { return useQrz; }
    QString CheckK(const QString& call) override { return answer(startsWithAny(call, usa)); }
    QString CheckVe(const QString& call) override { return answer(startsWithAny(call, canada)); }
    QString CheckJA(const QString& call) override { return answer(startsWithAny(call, japan)); }
    QString CheckXE(const QString& call) override { return answer(startsWithAny(call, mexico)); }
    QString CheckVK(const QString& call) override { return answer(startsWithAny(call, australia)); }
    QString CheckRA(const QString& text) override { return answer(startsWithAny(text, russia)); }
    QString checkSA(const QString& call) override { return answer(call.startsWith(QLatin1String("PY"))); }
    QString IsFRACAP(const QString& entity) override
    {
        return entity == QLatin1String("HR") ? QStringLiteral("Yes") : QStringLiteral("NO");
    }
    void GetEntity(const QString& call, int) override { calls << QStringLiteral("GetEntity ") + call; }
    void GetQrz(const QString& mode) override
    {
        calls << QStringLiteral("GetQrz ") + mode + QLatin1Char(' ') + boxes.value(lookup::Box::CallSign);
        for (auto it = qrzAnswer.cbegin(); it != qrzAnswer.cend(); ++it)
            boxes[it.key()] = it.value();
    }
    void ClearScreen() override { calls << QStringLiteral("ClearScreen"); }
    QString QrzState() override { return qrzState; }
    void USECQtable(const QString& stage) override { calls << QStringLiteral("USECQtable[") + stage + ']'; }
    void chkKVEx(const QString&, const QString&, const QString&, const QString&) override { calls << "chkKVEx"; }
    QString KestrionCheckMember(int16_t) override { return memberAnswer; }
    void FindDupe(const QString& call, const QString& band, const QString& mode) override
    {
        calls << QStringLiteral("FindDupe %1|%2|%3").arg(call, band, mode);
        if (onFindDupe)
            onFindDupe(call, band, mode);
    }
    void SetStuff() override { calls << "SetStuff"; }
    void SetCounty() override { calls << "SetCounty"; }
    void FirstCountryX(int16_t) override { calls << "FirstCountryX"; }
    QString CheckMember(int16_t) override
    {
        memberInfo = memberInfoOnCheck;
        return memberAnswer;
    }
    QString& MemberInfo() override { return memberInfo; }
    QString& MemberCall() override { return memberCall; }
    QString CheckPass(const QString&) override { return passAnswer; }
    QString FFAA(const QString&) override { return ffaaAnswer; }
    void Set8() override { calls << "Set8"; }
    void AdjMult(const QString& band) override { calls << QStringLiteral("AdjMult ") + band; }
    void SetMult(const QString&) override { calls << "SetMult"; }
    void DOZ(const QString& mult, const QString&, const QString&) override { calls << QStringLiteral("DOZ ") + mult; }
    void GetGrid(const QString&, double&) override { calls << "GetGrid"; }
    void FirstFF(const QString& arg) override { calls << QStringLiteral("FirstFF[") + arg + ']'; }
    void OnlyContinent() override { calls << "OnlyContinent"; }
    void CalcIt(const QString& key) override { calls << QStringLiteral("CalcIt ") + key; }
    void DoMorePRE(const QString&) override { calls << "DoMorePRE"; }
    void SetCZEBRISPoints() override { calls << "SetCZEBRISPoints"; }
    QString Yonder() override { return yonderAnswer; }
    void BeamTo(const QString& call) override { calls << QStringLiteral("BeamTo ") + call; }
    void ShowMessage(const QString& text) override { calls << QStringLiteral("Message ") + text; }
    void SelectCall(int length) override { calls << QStringLiteral("Select %1").arg(length); }
    void FocusEntryScreen() override { calls << "Focus"; }
    QString Today() override { return QStringLiteral("05-02-2023"); }
    double SecondsSinceMidnight() override { return clock; }
    void WaitOneSecond() override { ++waits; }
    QString PrefixDbPath() override { return prefixDbPath; }

    int count(const QString& entry) const { return static_cast<int>(calls.count(entry)); }
};

// A shipped multiplier list (data/files), loaded as the contest loader
// keeps its lines: "@" + each line from column 25 + "^".
inline QString shippedList(const char* file)
{
    QFile f(QStringLiteral(QVK_FIXTURES_DIR "/../../data/files/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString list;
    for (const QString& line : QString::fromLatin1(f.readAll()).split(u'\n'))
        if (!line.trimmed().isEmpty())
            list += QLatin1Char('@') + line.mid(24).trimmed() + QLatin1Char('^');
    return list;
}

} // namespace lookuptest
