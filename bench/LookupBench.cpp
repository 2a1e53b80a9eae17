// Speed of the entry screen's prefix look-up with the full country file:
// the prefix search of one typed call (goal: under 20 us), and one whole
// look-up pass with the registries of a 5,000-contact contest (goal: under
// 200 us). The look-up runs on every keystroke of a contest.
#include "contest/lookup/CallEntity.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/CtyImport.h"
#include "contest/lookup/LookupHost.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "rig/cat/RigState.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// PREFIX.MDB of the build (made from /usr/share/hamradio-files/cty.dat), or
// one made here from the country file when the build's is missing.
QString prefixDb()
{
    static QTemporaryDir dir;
    static QString path = [] {
        const QString built = QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB");
        if (QFile::exists(built))
            return built;
        QFile f(QStringLiteral("/usr/share/hamradio-files/cty.dat"));
        f.open(QIODevice::ReadOnly);
        const QString p = dir.filePath(QStringLiteral("PREFIX.MDB"));
        cty::writePrefixDb(p, cty::parseCtyDat(QString::fromUtf8(f.readAll())).rows);
        return p;
    }();
    return path;
}

const QStringList& typicalCalls()
{
    static const QStringList calls = {
        QStringLiteral("DL1ABC    "), QStringLiteral("W1AW      "), QStringLiteral("JA1XYZ    "),
        QStringLiteral("VK2ABC/P  "), QStringLiteral("G4XYZ     "), QStringLiteral("PY2AA     "),
        QStringLiteral("UA9XYZ    "), QStringLiteral("W1AW/VP2E "), QStringLiteral("9A1A      "),
        QStringLiteral("ZS6ABC    ")};
    return calls;
}

void BM_PrefixSearch(benchmark::State& state)
{
    prefix::PrefixTable table;
    table.open(prefixDb());
    const QStringList& calls = typicalCalls();
    int i = 0;
    for (auto _ : state) {
        const callentity::Match m = callentity::lookUp(table, calls[i]);
        benchmark::DoNotOptimize(m.rec);
        i = (i + 1) % calls.size();
    }
    state.counters["rows"] = table.size();
}
BENCHMARK(BM_PrefixSearch);

// A host whose window boxes are plain texts and whose rule procedures of
// other areas do nothing, so that the look-up's own work is measured.
class QuietHost final : public lookup::LookupHost
{
public:
    QMap<lookup::Box, QString> boxes;
    QString member;
    QString text(lookup::Box box) override { return boxes.value(box); }
    QString Yonder() override { return QStringLiteral("No"); }
    void setText(lookup::Box box, const QString& value) override { boxes[box] = value; }
    bool isVisible(lookup::Window) override { return false; }
    bool workDupesTicked() override { return false; }
    bool useQrzTicked() override { return false; }
    QString CheckK(const QString& call) override { return yes(call.startsWith(u'W') || call.startsWith(u'K')); }
    QString CheckVe(const QString& call) override { return yes(call.startsWith(QLatin1String("VE"))); }
    QString CheckJA(const QString& call) override { return yes(call.startsWith(QLatin1String("JA"))); }
    QString CheckXE(const QString& call) override { return yes(call.startsWith(QLatin1String("XE"))); }
    QString CheckVK(const QString& call) override { return yes(call.startsWith(QLatin1String("VK"))); }
    QString CheckRA(const QString&) override { return no(); }
    QString checkSA(const QString&) override { return no(); }
    QString IsFRACAP(const QString&) override { return no(); }
    void GetEntity(const QString&, int) override {}
    void GetQrz(const QString&) override {}
    void ClearScreen() override {}
    QString QrzState() override { return QString(); }
    void USECQtable(const QString&) override {}
    void chkKVEx(const QString&, const QString&, const QString&, const QString&) override {}
    QString KestrionCheckMember(int16_t) override { return no(); }
    void FindDupe(const QString&, const QString&, const QString&) override {}
    void SetStuff() override {}
    void SetCounty() override {}
    void FirstCountryX(int16_t) override {}
    QString CheckMember(int16_t) override { return no(); }
    QString& MemberInfo() override { return member; }
    QString& MemberCall() override { return member; }
    QString CheckPass(const QString&) override { return no(); }
    QString FFAA(const QString&) override { return no(); }
    void Set8() override {}
    void AdjMult(const QString&) override {}
    void SetMult(const QString&) override {}
    void DOZ(const QString&, const QString&, const QString&) override {}
    void GetGrid(const QString&, double&) override {}
    void FirstFF(const QString&) override {}
    void OnlyContinent() override {}
    void CalcIt(const QString&) override {}
    void DoMorePRE(const QString&) override {}
    void SetCZEBRISPoints() override {}
    void BeamTo(const QString&) override {}
    void ShowMessage(const QString&) override {}
    void SelectCall(int) override {}
    void FocusEntryScreen() override {}
    QString Today() override { return QStringLiteral("01-01-2024"); }
    double SecondsSinceMidnight() override { return 40000; }
    void WaitOneSecond() override {}
    QString PrefixDbPath() override { return prefixDb(); }

private:
    static QString yes(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }
    static QString no() { return QStringLiteral("No"); }
};

void BM_FindPrePass(benchmark::State& state)
{
    // A prefix-key contest counting per band with CQ zones, and worked
    // registries as 5,000 contacts over six bands leave them.
    OwnCall = QStringLiteral("DL1ABC");
    MyContinent = QStringLiteral("NA");
    CurBand = QStringLiteral("20");
    PutCell = 10;
    Each_Band = DXPrefixCB = DCisMult = CQZoneCB = 1;
    const char* bands[] = {"160", "80", "40", "20", "15", "10"};
    WorkedMults.clear();
    WorkedPrefixes.clear();
    WorkedEntities.clear();
    WorkedCQZones.clear();
    for (int i = 0; i < 5000; ++i) {
        const QString band = QLatin1String(bands[i % 6]);
        const QString pfx = QStringLiteral("%1%2%3").arg(QChar(u'A' + i % 26)).arg(QChar(u'A' + (i / 26) % 26)).arg(i % 10);
        if (i % 4 == 0)
            WorkedMults += QLatin1Char('@') + band + pfx.left(2) + QLatin1Char('^');
        WorkedPrefixes += QLatin1Char('@') + band + pfx + QLatin1Char('^');
        if (i % 10 == 0)
            WorkedCQZones += QLatin1Char('@') + band + QString::number(i % 40 + 1) + QLatin1Char('^');
    }
    WorkedEntities = WorkedMults;
    WorkedContinents = QStringLiteral("@EU^@NA^@AS^@SA^@AF^@OC^");
    QuietHost host;
    host.boxes[lookup::Box::ContestName] = QStringLiteral("CQ WW DX CONTEST");
    host.boxes[lookup::Box::Col11Caption] = QStringLiteral("Zone");
    host.boxes[lookup::Box::MCont] = QStringLiteral(" 6");
    const QStringList& calls = typicalCalls();
    int i = 0;
    for (auto _ : state) {
        const QString call = calls[i].trimmed();
        host.boxes[lookup::Box::ECall] = call;
        QsoCols[4] = call;
        QsoCols[10].clear();
        QsoCols[11] = QStringLiteral("14");
        lookup::FindPre(host, QStringLiteral(" "));
        benchmark::DoNotOptimize(QsoCols[25]);
        i = (i + 1) % calls.size();
    }
    state.counters["registry_chars"] = static_cast<double>(WorkedPrefixes.size() + WorkedMults.size());
}
BENCHMARK(BM_FindPrePass);

} // namespace
