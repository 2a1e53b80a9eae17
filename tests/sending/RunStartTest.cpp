// The run start of the digital-mode window's CW button and the spot of the
// contact selected in the log grid, driven through a recording host.
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "sending/MessageSenders.h"
#include "sending/RunStart.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <set>

namespace runstarttest {

using sending::Route;

class FakeRun : public sending::RunHost
{
public:
    std::set<Route> routes;
    QString call = QStringLiteral("K1ABC");
    QString name = QStringLiteral("Ann");
    QString street = QStringLiteral("1 Main St");
    QString town = QStringLiteral("Boston");
    int page = 2;
    bool cw = true;
    QString f1 = QStringLiteral("CQ TEST");
    // The spot's inputs.
    QString frequency = QStringLiteral("14085.00");
    QString spotCall = QStringLiteral("DL1XYZ");
    QString digi;
    bool rig = false;
    QString rigCaption;
    bool cluster = false;
    QStringList log;

    static int raised() { return CqSending != 0 ? 1 : 0; }
    bool ticked(Route route) override { return routes.count(route) != 0; }
    QString callSign() override { return call; }
    QString handle() override { return name; }
    QString address() override { return street; }
    QString qth() override { return town; }
    int tab() override { return page; }
    void showMessage(const QString& text) override { log << QStringLiteral("message ") + text; }
    void writeContact() override { log << QStringLiteral("write"); }
    void focusEntryOrGrid() override { log << QStringLiteral("focus"); }
    void gridToCallColumn() override { log << QStringLiteral("column"); }
    void talkSwitchOff() override { log << QStringLiteral("talk off"); }
    QString f1Message() override { return f1; }
    void sendFkey(const QString& m) override { log << QStringLiteral("fkey %1 cq=%2").arg(m).arg(raised()); }
    void sendBoth(const QString& m) override { log << QStringLiteral("both %1 cq=%2").arg(m).arg(raised()); }
    void sendVoice(const QString& p, const QString& m) override
    {
        log << QStringLiteral("voice [%1] %2 cq=%3").arg(p, m).arg(raised());
    }
    bool cwMode() override { return cw; }
    void keyWordSpace() override { log << QStringLiteral("space"); }
    void practiceMode(const QString& t) override { log << QStringLiteral("practice [%1]").arg(t); }
    QString gridColumn(int column) override
    {
        if (column == 2)
            return frequency;
        if (column == 4)
            return spotCall;
        return QStringLiteral("column %1").arg(column);
    }
    QString digiMode() override { return digi; }
    bool rigLoaded() override { return rig; }
    QString rigModeCaption() override { return rigCaption; }
    bool clusterLoaded() override { return cluster; }
    void clusterSend(const QString& text) override { log << QStringLiteral("cluster ") + text; }
    void telnetSend(qint64 task, const QString& text) override
    {
        log << QStringLiteral("telnet %1 ").arg(task) + text;
    }
};

class RunStartTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        StopSend = CqSending = EntryActive = RunOn = SpeechOn = RecalcRunning = 0;
        TelnetTask = 0;
        RigModeCaption.clear();
    }
    FakeRun host;
};

// The start of the sending part, common to every run start on page 2.
const QStringList kLead = {QStringLiteral("focus"), QStringLiteral("column")};

QStringList withLead(const QStringList& rest)
{
    return kLead + rest;
}

// ---- The field checks -------------------------------------------------------

struct FieldCase
{
    const char* label;
    int call, name, address, qth; // lengths of the four fields
    const char* message;          // nullptr: the run starts
};

class RunStartFields : public RunStartTest, public ::testing::WithParamInterface<FieldCase>
{
};

TEST_P(RunStartFields, StopAtTheFirstTooLongFieldBeforeAnythingElse)
{
    const FieldCase& c = GetParam();
    host.call = QString(c.call, u'K');
    host.name = QString(c.name, u'n');
    host.street = QString(c.address, u'a');
    host.town = QString(c.qth, u'q');
    StopSend = 1;
    sending::startRun(host);
    EXPECT_EQ(StopSend, 0) << "the stop flag is cleared before the checks";
    if (c.message) {
        EXPECT_EQ(host.log, QStringList{QStringLiteral("message ") + QString::fromLatin1(c.message)});
        EXPECT_EQ(EntryActive, 0);
    } else {
        EXPECT_EQ(host.log, withLead({QStringLiteral("fkey CQ TEST cq=1")}));
        EXPECT_EQ(EntryActive, kTrue);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, RunStartFields,
    ::testing::Values(FieldCase{"AllAtTheLimit", 10, 40, 40, 40, nullptr},
                      FieldCase{"AllEmpty", 0, 0, 0, 0, nullptr},
                      FieldCase{"CallOf11", 11, 0, 0, 0, "Call sign longer than 10 chars"},
                      FieldCase{"NameOf41", 10, 41, 40, 40, "Name longer than 40 chars"},
                      FieldCase{"AddressOf41", 10, 40, 41, 40, "Address longer than 40 chars"},
                      FieldCase{"QthOf41", 10, 40, 40, 41, "QTH longer than 40 chars"},
                      FieldCase{"CallWinsOverTheRest", 11, 41, 41, 41, "Call sign longer than 10 chars"},
                      FieldCase{"NameWinsOverAddressAndQth", 0, 41, 41, 41, "Name longer than 40 chars"},
                      FieldCase{"AddressWinsOverQth", 0, 0, 41, 41, "Address longer than 40 chars"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The main window's page ------------------------------------------------

struct TabCase
{
    int tab;
    QStringList log;
    int entryActive;
};

class RunStartTabs : public RunStartTest, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(RunStartTabs, WriteOnTheFirstTwoPagesAndSendOnlyFromTheThird)
{
    host.page = GetParam().tab;
    sending::startRun(host);
    EXPECT_EQ(host.log, GetParam().log);
    EXPECT_EQ(EntryActive, GetParam().entryActive);
    EXPECT_EQ(CqSending, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RunStartTabs,
    ::testing::Values(TabCase{0, {QStringLiteral("write")}, 0}, TabCase{1, {QStringLiteral("write")}, 0},
                      TabCase{2, withLead({QStringLiteral("fkey CQ TEST cq=1")}), kTrue}, TabCase{3, {}, 0}));

// ---- The route of the F1 message and the steps after it ---------------------

struct RouteCase
{
    const char* label;
    std::set<Route> routes;
    bool cwMode;
    QStringList rest; // what follows focus and column
};

class RunStartRoutes : public RunStartTest, public ::testing::WithParamInterface<RouteCase>
{
};

TEST_P(RunStartRoutes, SendTheFirstMessageByTheTickedRoute)
{
    const RouteCase& c = GetParam();
    host.routes = c.routes;
    host.cw = c.cwMode;
    sending::startRun(host);
    EXPECT_EQ(host.log, withLead(c.rest));
    EXPECT_EQ(CqSending, 0) << "raised only while the message goes out";
    EXPECT_EQ(EntryActive, kTrue);
}

const QString kFkey = QStringLiteral("fkey CQ TEST cq=1");
const QString kBoth = QStringLiteral("both CQ TEST cq=0");
const QString kVoice = QStringLiteral("voice [ ] CQ TEST cq=0");
const QString kSpace = QStringLiteral("space");
const QString kPractice = QStringLiteral("practice []");

INSTANTIATE_TEST_SUITE_P(
    Routes, RunStartRoutes,
    ::testing::Values(
        RouteCase{"NoRouteSendsTheFkeyOnly", {}, true, {kFkey}},
        RouteCase{"CwKeyerKeysAWordSpace", {Route::CwKeyer}, true, {kFkey, kSpace}},
        RouteCase{"CwKeyerOutsideCwModeKeysNothing", {Route::CwKeyer}, false, {kFkey}},
        RouteCase{"CwKeyerUnderNoiseKeysNothing", {Route::CwKeyer, Route::Qrn}, true, {kFkey}},
        RouteCase{"NoiseAloneDoesNothing", {Route::Qrn}, true, {kFkey}},
        RouteCase{"PracticeKeysASpaceAndRunsTheStep", {Route::Practice}, true, {kFkey, kSpace, kPractice}},
        RouteCase{"PracticeUnderNoiseRunsTheStepOnly", {Route::Practice, Route::Qrn}, true, {kFkey, kPractice}},
        RouteCase{"PracticeOutsideCwModeDoesNothingMore", {Route::Practice}, false, {kFkey}},
        RouteCase{"SynthAloneSendsNothingButRunsTheStep", {Route::Synth}, true, {kSpace, kPractice}},
        RouteCase{"SynthOutsideCwModeStillRunsTheStep", {Route::Synth}, false, {kPractice}},
        RouteCase{"SynthUnderNoise", {Route::Synth, Route::Qrn}, true, {kPractice}},
        RouteCase{"VoiceAloneSendsTheVoiceFile", {Route::VoiceKeyer}, true, {kVoice}},
        RouteCase{"VoiceWithCwKeyer", {Route::VoiceKeyer, Route::CwKeyer}, true, {kVoice, kSpace}},
        RouteCase{"VoiceAndSynthSendBoth", {Route::VoiceKeyer, Route::Synth}, true, {kBoth, kSpace, kPractice}},
        RouteCase{"VoiceAndSynthOutsideCwMode", {Route::VoiceKeyer, Route::Synth}, false, {kBoth, kPractice}},
        RouteCase{"PracticeAndSynthRunTheStepTwice",
                  {Route::Practice, Route::Synth},
                  true,
                  {kSpace, kPractice, kPractice}},
        RouteCase{"PracticeAndSynthOutsideCwModeOnce", {Route::Practice, Route::Synth}, false, {kPractice}},
        RouteCase{"RttyIsNoRouteHere", {Route::Rtty}, true, {kFkey}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RunStartTest, CqFlagIsLoweredEvenWhenItWasUpBefore)
{
    CqSending = kTrue;
    sending::startRun(host);
    EXPECT_EQ(host.log, withLead({kFkey}));
    EXPECT_EQ(CqSending, 0);
}

TEST_F(RunStartTest, RunSideSwitchesSpeechOffAndKeepsTheSide)
{
    RunOn = 1;
    SpeechOn = 1;
    sending::startRun(host);
    EXPECT_EQ(host.log, QStringList({QStringLiteral("focus"), QStringLiteral("column"), QStringLiteral("talk off"), kFkey}));
    EXPECT_EQ(SpeechOn, 0);
    EXPECT_EQ(RunOn, 1);
    EXPECT_EQ(EntryActive, kTrue);
}

TEST_F(RunStartTest, SearchSideLeavesSpeechAlone)
{
    SpeechOn = 1;
    sending::startRun(host);
    EXPECT_EQ(host.log, withLead({kFkey}));
    EXPECT_EQ(SpeechOn, 1);
    EXPECT_EQ(RunOn, 0);
}

TEST_F(RunStartTest, EntryModeStaysOnWhenAlreadyOn)
{
    EntryActive = kTrue;
    host.page = 0;
    sending::startRun(host);
    EXPECT_EQ(EntryActive, kTrue) << "only the mode switch turns it off";
}

TEST_F(RunStartTest, EmptyF1MessageStillGoesToTheSender)
{
    host.f1.clear();
    sending::startRun(host);
    EXPECT_EQ(host.log, withLead({QStringLiteral("fkey  cq=1")}));
}

// ---- The spot's frequency -------------------------------------------------

struct FrequencyCase
{
    const char* grid;
    int offset;
    const char* text;
};

class SpotFrequency : public ::testing::TestWithParam<FrequencyCase>
{
};

TEST_P(SpotFrequency, KilohertzWithoutBlankOrTrailingZeros)
{
    EXPECT_EQ(sending::spotFrequency(QString::fromLatin1(GetParam().grid), GetParam().offset),
              QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Texts, SpotFrequency,
                         ::testing::Values(FrequencyCase{"14085.00", -1, "14084"},
                                           FrequencyCase{"14085.00", 1, "14086"},
                                           FrequencyCase{"14084.5", 0, "14084.5"},
                                           FrequencyCase{"14084.50", 0, "14084.5"},
                                           FrequencyCase{"21025.10", 0, "21025.1"},
                                           FrequencyCase{"7012.3", 1, "7013.3"},
                                           FrequencyCase{"3500.01", -1, "3499.01"},
                                           FrequencyCase{"14070.15", 1, "14071.15"},
                                           FrequencyCase{" 1830.0", 0, "1830"},
                                           FrequencyCase{"144174", 0, "144174"},
                                           FrequencyCase{"10368100.5", -1, "10368099.5"},
                                           FrequencyCase{"", 0, "0"},
                                           FrequencyCase{"1", -1, "0"}));

// ---- The spot ----------------------------------------------------------------

struct SpotCase
{
    const char* label;
    bool rtty;
    const char* digi;
    bool rigLoaded;
    const char* rigCaption;  // what the rig window shows
    const char* lastCaption; // the caption read while it was last open
    const char* spot;
    const char* captionAfter;
};

class SpotOffsets : public RunStartTest, public ::testing::WithParamInterface<SpotCase>
{
};

TEST_P(SpotOffsets, OffsetFollowsTheRigModeOnTheRttyRouteOnly)
{
    const SpotCase& c = GetParam();
    if (c.rtty)
        host.routes = {Route::Rtty};
    host.digi = QString::fromLatin1(c.digi);
    host.rig = c.rigLoaded;
    host.rigCaption = QString::fromLatin1(c.rigCaption);
    RigModeCaption = QString::fromLatin1(c.lastCaption);
    host.cluster = true;
    sending::sendSpot(host);
    EXPECT_EQ(host.log, QStringList{QStringLiteral("cluster ") + QString::fromLatin1(c.spot)});
    EXPECT_EQ(RigModeCaption, QString::fromLatin1(c.captionAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, SpotOffsets,
    ::testing::Values(SpotCase{"LsbLowersByOne", true, "RY", true, "LSB", "", "DX DL1XYZ 14084", "LSB"},
                      SpotCase{"RttyLowersByOne", true, "RY", true, "RTTY", "", "DX DL1XYZ 14084", "RTTY"},
                      SpotCase{"UsbRaisesByOne", true, "RY", true, "USB", "", "DX DL1XYZ 14086", "USB"},
                      SpotCase{"CaptionIsTrimmed", true, "RY", true, "  USB ", "", "DX DL1XYZ 14086", "USB"},
                      SpotCase{"OtherModeKeepsTheFrequency", true, "RY", true, "FM", "LSB", "DX DL1XYZ 14085", "FM"},
                      SpotCase{"ClosedRigUsesTheLastCaption", true, "RY", false, "USB", "LSB", "DX DL1XYZ 14084",
                               "LSB"},
                      SpotCase{"ClosedRigWithNoCaption", true, "RY", false, "USB", "", "DX DL1XYZ 14085", ""},
                      SpotCase{"RttyOffLeavesTheCaption", false, "RY", true, "USB", "LSB", "DX DL1XYZ 14085", "LSB"},
                      SpotCase{"OtherDigitalModeLeavesTheCaption", true, "PS", true, "USB", "LSB",
                               "DX DL1XYZ 14085", "LSB"},
                      SpotCase{"DigitalModeIsExact", true, "ry", true, "USB", "", "DX DL1XYZ 14085", ""}),
    [](const auto& info) { return std::string(info.param.label); });

struct SpotRouteCase
{
    const char* label;
    bool cluster;
    qint64 telnet;
    QStringList log;
};

class SpotRoutes : public RunStartTest, public ::testing::WithParamInterface<SpotRouteCase>
{
};

TEST_P(SpotRoutes, SpotGoesToTheTelnetProgramOrElseTheClusterWindow)
{
    host.cluster = GetParam().cluster;
    TelnetTask = GetParam().telnet;
    sending::sendSpot(host);
    EXPECT_EQ(host.log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SpotRoutes,
    ::testing::Values(SpotRouteCase{"ClusterWindow", true, 0, {QStringLiteral("cluster DX DL1XYZ 14085")}},
                      SpotRouteCase{"TelnetWinsOverTheClusterWindow",
                                    true,
                                    4711,
                                    {QStringLiteral("telnet 4711 DX DL1XYZ 14085")}},
                      SpotRouteCase{"TelnetAlone", false, 4711, {QStringLiteral("telnet 4711 DX DL1XYZ 14085")}},
                      SpotRouteCase{"NeitherSendsNothing", false, 0, {}},
                      SpotRouteCase{"NoTaskNumberBelowOneIsATelnetProgram", true, -1, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RunStartTest, SpotWithoutACallIsNotSent)
{
    host.cluster = true;
    host.spotCall.clear();
    sending::sendSpot(host);
    TelnetTask = 4711;
    sending::sendSpot(host);
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(RunStartTest, SpotWaitsWhileTheLogIsRecalculated)
{
    RecalcRunning = 1;
    host.cluster = true;
    host.routes = {Route::Rtty};
    host.digi = QStringLiteral("RY");
    host.rig = true;
    host.rigCaption = QStringLiteral("USB");
    sending::sendSpot(host);
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_TRUE(RigModeCaption.isEmpty()) << "nothing is read from the rig window either";
}

} // namespace runstarttest
