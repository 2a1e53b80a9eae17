// The SSTV picture protocol every sender shares, against a recording host:
// its order with and without the rig switching, the key-off delay and the
// relay compensation; a picture that could not be composed; the wait's bound
// by the mode's length.
#include "core/startup/StationSettings.h"
#include "modes/ModesState.h"
#include "modes/SstvSending.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class RecordingHost : public sstvsend::SstvSendHost
{
public:
    QStringList log;
    double day = 40000; // time of day, seconds
    double mono = 0;
    bool composes = true;
    double modeSeconds = 110;
    double picturesEndAt = 5; // monotonic seconds at which the engine stops sending
    double secondsOfDay() override { return day; }
    double monotonicSeconds() override { return mono; }
    void doEvents() override
    {
        day += 0.25;
        mono += 0.25;
        if (SSTVSending && mono >= picturesEndAt)
            SSTVSending = 0;
    }
    void rigCommand(const QString& n) override { log << n; }
    void toggleKeyTransmitter() override { log << QStringLiteral("toggle@%1").arg(day); }
    void sstvOverlay(const QString& t) override { log << QStringLiteral("overlay ") + t; }
    bool sstvPutPic() override
    {
        log << QStringLiteral("putpic");
        return composes;
    }
    void sstvTransmit() override
    {
        log << QStringLiteral("transmit");
        SSTVSending = 1;
    }
    void sstvFakeRx() override { log << QStringLiteral("fakerx"); }
    double sstvModeSeconds() override { return modeSeconds; }
    void sstvStop() override
    {
        log << QStringLiteral("stop@%1").arg(mono);
        SSTVSending = 0;
    }
};

class SstvSendingTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        PttOnOff = DelayKeyOff = RfRelayCompensate = 0;
        DelayKeySeconds = 0;
        SSTVSending = 0;
    }
};

} // namespace

TEST_F(SstvSendingTest, StepsInOrderWithTheStationsSwitching)
{
    const struct
    {
        int16_t ptt, delay, relay;
        QStringList expected;
    } cases[] = {
        {0, 0, 0, {"overlay CQ", "putpic", "transmit"}},
        {0, 1, 1, {"overlay CQ", "putpic", "transmit"}},
        {1, 0, 0, {"XSETALPHA", "overlay CQ", "putpic", "transmit", "XBR", "XSETBRAVO"}},
        // the relay compensation toggles the key twice, half a second apart
        {1, 0, 1, {"XSETALPHA", "overlay CQ", "putpic", "transmit", "XBR", "XSETBRAVO", "toggle@40005", "toggle@40005.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.join(',').toStdString());
        PttOnOff = c.ptt;
        DelayKeyOff = c.delay;
        DelayKeySeconds = 2;
        RfRelayCompensate = c.relay;
        RecordingHost host;
        EXPECT_TRUE(sstvsend::sendWithPicture(QStringLiteral("CQ"), host));
        EXPECT_EQ(host.log, c.expected);
        EXPECT_FALSE(SSTVSending);
    }
}

TEST_F(SstvSendingTest, KeyOffDelayWaitsAfterThePictureAndObeysItsMidnightGuard)
{
    PttOnOff = 1;
    DelayKeyOff = 1;
    DelayKeySeconds = 3;
    const struct
    {
        double day;
        sstvsend::KeyOffDelay guard;
        bool waits;
    } cases[] = {
        {40000, sstvsend::KeyOffDelay::InDay, true},
        {10, sstvsend::KeyOffDelay::InDay, false},
        {85500, sstvsend::KeyOffDelay::InDay, false},
        {10, sstvsend::KeyOffDelay::AfterMidnight, true},
        {10, sstvsend::KeyOffDelay::ToMidnight, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        RecordingHost host;
        host.day = c.day;
        sstvsend::SstvSendOptions o;
        o.delay = c.guard;
        sstvsend::sendWithPicture(QStringLiteral("CQ"), host, o);
        ASSERT_EQ(host.log.last(), QStringLiteral("XSETBRAVO"));
        // the picture ends 5 s after the start; the delay adds 3 s more
        const double waited = host.day - c.day;
        EXPECT_EQ(waited >= 8, c.waits) << waited;
    }
}

TEST_F(SstvSendingTest, PictureNotComposedIsNotSentAndTheTransmitterIsReleased)
{
    PttOnOff = 1;
    RecordingHost host;
    host.composes = false;
    EXPECT_FALSE(sstvsend::sendWithPicture(QStringLiteral("CQ"), host));
    EXPECT_EQ(host.log, (QStringList{"XSETALPHA", "overlay CQ", "putpic", "XBR", "XSETBRAVO"}));
    EXPECT_FALSE(SSTVSending);
}

TEST_F(SstvSendingTest, WaitLastsThePicturesLengthAndStopsItAtTheBound)
{
    PttOnOff = 1;
    {
        // PD290 ends after 289 s: longer than any fixed two minutes, and the
        // transmitter stays keyed to its end
        RecordingHost host;
        host.modeSeconds = 288.7;
        host.picturesEndAt = 289;
        sstvsend::sendWithPicture(QStringLiteral("CQ"), host);
        EXPECT_EQ(host.log, (QStringList{"XSETALPHA", "overlay CQ", "putpic", "transmit", "XBR", "XSETBRAVO"}));
        EXPECT_GE(host.mono, 289);
    }
    {
        // an engine that never reports the end: stopped at length + 10 s,
        // before the transmitter is released
        RecordingHost host;
        host.modeSeconds = 110;
        host.picturesEndAt = 1e9;
        sstvsend::sendWithPicture(QStringLiteral("CQ"), host);
        EXPECT_EQ(host.log, (QStringList{"XSETALPHA", "overlay CQ", "putpic", "transmit", "stop@120", "XBR", "XSETBRAVO"}));
    }
}

TEST_F(SstvSendingTest, PracticeEchoComesBetweenSendingAndTheWait)
{
    RecordingHost host;
    sstvsend::SstvSendOptions o;
    o.practiceEcho = true;
    o.beforeCompose = [&] { host.log << QStringLiteral("sendbox"); };
    sstvsend::sendWithPicture(QStringLiteral("NQ0XZK DE W1AW"), host, o);
    EXPECT_EQ(host.log, (QStringList{"overlay NQ0XZK DE W1AW", "sendbox", "putpic", "transmit", "fakerx"}));
}

TEST(SstvPracticeReply, OwnCallFollowedByDeInExactCase)
{
    const struct
    {
        const char* text;
        bool reply;
    } cases[] = {
        {"NQ0XZK DE W1AW 599", true},
        {"TU NQ0XZK DE W1AW", true},
        {"W1AW DE NQ0XZK", false},
        {"nq0xzk DE W1AW", false},
        {"NQ0XZK de W1AW", false},
        {"NQ0XZKDE", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sstvsend::isPracticeReply(QLatin1String(c.text), QStringLiteral("NQ0XZK")), c.reply) << c.text;
    EXPECT_FALSE(sstvsend::isPracticeReply(QStringLiteral(" DE W1AW"), QString()));
}
