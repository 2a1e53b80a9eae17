// Speed of the rig window's once-a-second and 100 ms work on the one UI
// thread: decoding one poll's replies of each rig family (target: at most
// 50 µs) and the idle upkeep tick of a loaded rig window (at most 200 µs).
#include "platform/CurrentFolder.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigReplies.h"
#include "rig/cat/RigState.h"
#include "ui/Form.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

RigReplies::ReplyPanel panel()
{
    RigReplies::ReplyPanel p;
    p.lamps = {{"Shape2", true}, {"Shape29", true}, {"Shape30", false}, {"XmitDot1", false}};
    for (const char* bar : {"AFGain", "RFGain", "PGain", "Filter", "KNotch", "VOX", "VScroll4", "VScroll1(1)", "VScroll1(2)"})
        p.bars[QLatin1String(bar)] = {255, 0, 0, false};
    return p;
}

void decodeLoop(benchmark::State& state, const QByteArray& reply, const char* expected)
{
    for (auto _ : state) {
        RcvBuffer.clear();
        ExpectedReply = QLatin1String(expected);
        RigReplies::ReplyPanel p = panel();
        RigReplies::readReply(reply, p);
        benchmark::DoNotOptimize(p.dial);
    }
    RigDef = RigDefinition();
}

void BM_DecodeKenwoodPoll(benchmark::State& state)
{
    RigDef.RigType = QStringLiteral("Kenwood");
    RigDef.RigName = QStringLiteral("TS-2000");
    RigDef.SetFreq = QStringLiteral("FA<FREQ11>;");
    decodeLoop(state, "SM00009;IF00014025670     +00000000000200000000;", "");
}
BENCHMARK(BM_DecodeKenwoodPoll);

void BM_DecodeIcomPoll(benchmark::State& state)
{
    RigDef.RigType = QStringLiteral("ICOM");
    RigDef.SendAsHex = true;
    RigDef.GetFreq = QStringLiteral("FEFE58E003FD");
    RigDef.ReadMode = QStringLiteral("FEFE58E004FD");
    RigDef.GetSMeter = QStringLiteral("FEFE58E01502FD");
    RigDef.USB = QStringLiteral("FEFE58E0060101FD");
    decodeLoop(state,
               QByteArray::fromHex("FEFE58E01502FD" "FEFEE0581502 0120FD" "FEFE58E004FD" "FEFEE058040101FD"
                                   "FEFE58E003FD" "FEFEE058030000251400FD"),
               "");
}
BENCHMARK(BM_DecodeIcomPoll);

void BM_DecodeYaesuBinaryRecord(benchmark::State& state)
{
    RigDef.RigType = QStringLiteral("Yaesu");
    RigDef.RigName = QStringLiteral("FT-817");
    RigDef.SendAsHex = true;
    RigDef.GetFreq = QStringLiteral("0000000003[1-8]10");
    decodeLoop(state, QByteArray::fromHex("0142500001"), "F");
}
BENCHMARK(BM_DecodeYaesuBinaryRecord);

void BM_DecodeTenTecReply(benchmark::State& state)
{
    RigDef.RigType = QStringLiteral("Ten-Tec");
    RigDef.SendAsHex = true;
    RigDef.GetFreq = QStringLiteral("3F410D");
    RigDef.ReadMode = QStringLiteral("3F4D0D");
    RigDef.GetSMeter = QStringLiteral("3F530D");
    decodeLoop(state, QByteArray::fromHex("4100D970100D"), "");
}
BENCHMARK(BM_DecodeTenTecReply);

void BM_IdleUpkeepTick(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    RIGform* rig = ui::form<RIGform>();
    rig->Timer1->setEnabled(false);
    for (auto _ : state)
        rig->Timer1_Timer();
    ui::unload<RIGform>();
    platform::setCurrentFolder(before);
}
BENCHMARK(BM_IdleUpkeepTick);

} // namespace
