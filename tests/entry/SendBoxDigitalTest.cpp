// The digital side of the entry screen's send box: what a typed character
// and leaving the box ask of the rig, the modem and the SSTV window, with the
// pauses measured on a clock that moves at every reading.
#include "core/startup/StationSettings.h"
#include "entry/SendBoxDigital.h"
#include "modes/ModemControl.h"
#include "modes/ModesState.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"

#include <gtest/gtest.h>

namespace sendboxdigitaltest {

class FakeSendBox : public entry::SendBoxHost
{
public:
    double clock = 3600;
    double step = 0.01;
    QString box;
    QStringList log;
    std::vector<double> toggledAt;
    bool connected = false;
    int sstvBusyReadings = 0; // doEvents calls before the picture is out
    double secondsOfDay() override
    {
        clock += step;
        if (clock >= 86400)
            clock -= 86400;
        return clock;
    }
    double monotonicSeconds() override { return mono += 1; }
    void doEvents() override
    {
        if (SSTVSending && --sstvBusyReadings <= 0)
            SSTVSending = 0;
    }
    QString boxText() override { return box; }
    void setBoxText(const QString& t) override { box = t; }
    void rigCommand(const QString& n) override { log << n; }
    void toggleKeyTransmitter() override
    {
        log << QStringLiteral("toggle");
        toggledAt.push_back(clock);
    }
    void modemProperty(int id, const QVariant& v) override { log << QStringLiteral("modem %1=%2").arg(id).arg(v.toString()); }
    void modemQueue(const QString& t) override { log << QStringLiteral("queue ") + t; }
    bool remoteConnected() override { return connected; }
    void remoteSendDigital(const QString& t) override { log << QStringLiteral("remote ") + t; }
    void sstvOverlay(const QString& t) override { log << QStringLiteral("overlay ") + t; }
    bool sstvPutPic() override
    {
        log << QStringLiteral("putpic");
        return true;
    }
    void sstvTransmit() override { log << QStringLiteral("transmit"); }
    void sstvFakeRx() override { log << QStringLiteral("fakerx"); }
    double sstvModeSeconds() override { return 110; }
    void sstvStop() override { log << QStringLiteral("stop"); }

private:
    double mono = 0;
};

struct Flags
{
    int16_t ptt = 0, sstv = 0, vari = 0, relay = 0, client = 0;
};

void apply(const Flags& f)
{
    PttOnOff = f.ptt;
    SSTVWindowActive = f.sstv;
    VariWindowShown = f.vari;
    RfRelayCompensate = f.relay;
    ClientMode = f.client;
}

TEST(SendBoxDigital, TypedCharacterKeysTheModemAndTheRemoteLink)
{
    const struct
    {
        Flags flags;
        bool connected;
        QStringList expected;
    } cases[] = {
        // The digital-mode window closed: at most the transmitter is keyed.
        {{0, 0, 0, 0, 0}, false, {}},
        {{1, 0, 0, 0, 0}, false, {"XSETALPHA"}},
        {{1, 0, 1, 0, 0}, false, {"XSETALPHA", "modem 14=true", "queue E"}},
        {{0, 0, 1, 0, 1}, true, {"modem 14=true", "queue E", "remote E"}},
        // A client whose link is down sends nothing over it.
        {{0, 0, 1, 0, 1}, false, {"modem 14=true", "queue E"}},
    };
    for (const auto& c : cases) {
        apply(c.flags);
        FakeSendBox host;
        host.connected = c.connected;
        entry::typeDigital(QLatin1Char('E'), host);
        EXPECT_EQ(host.log, c.expected) << c.flags.ptt << c.flags.vari << c.flags.client;
    }
    apply({});
}

TEST(SendBoxDigital, LeavingEndsTheTransmissionByTheOpenWindows)
{
    const struct
    {
        Flags flags;
        QStringList expected;
    } cases[] = {
        {{0, 0, 0, 0, 0}, {}},
        {{1, 0, 0, 0, 0}, {"XBR", "XSETBRAVO"}},
        {{1, 0, 0, 1, 0}, {"XBR", "XSETBRAVO", "toggle", "toggle"}},
        {{0, 0, 1, 0, 0}, {"modem 20=true", "XBR", "XSETBRAVO"}},
        {{0, 0, 1, 1, 0}, {"modem 20=true", "XBR", "XSETBRAVO", "toggle", "toggle"}},
        // Both the modem's and the keying switch-off run.
        {{1, 0, 1, 0, 0}, {"modem 20=true", "XBR", "XSETBRAVO", "XBR", "XSETBRAVO"}},
    };
    for (const auto& c : cases) {
        apply(c.flags);
        FakeSendBox host;
        host.box = QStringLiteral("TNX");
        entry::leaveDigital(host);
        EXPECT_EQ(host.log, c.expected) << c.flags.ptt << c.flags.vari << c.flags.relay;
        EXPECT_EQ(host.box, QStringLiteral("TNX"));
    }
    apply({});
}

TEST(SendBoxDigital, WithTheSstvWindowOpenTheLineBecomesThePictureText)
{
    OwnCall = QStringLiteral("K1ABC");
    for (int16_t ptt : {0, 1}) {
        apply({ptt, 1, 0, 0, 0});
        SSTVSending = 1;
        FakeSendBox host;
        host.sstvBusyReadings = 3;
        host.box = QStringLiteral("TNX");
        entry::leaveDigital(host);
        QStringList expected{"overlay DE K1ABC TNX", "putpic", "transmit"};
        if (ptt == 1)
            expected = QStringList{"XSETALPHA"} + expected + QStringList{"XBR", "XSETBRAVO"};
        EXPECT_EQ(host.log, expected) << ptt;
        EXPECT_EQ(host.box, QStringLiteral("DE K1ABC TNX"));
        EXPECT_FALSE(SSTVSending);
    }
    OwnCall.clear();
    apply({});
}

TEST(SendBoxDigital, APictureThatNeverEndsDoesNotHoldTheBox)
{
    apply({1, 1, 0, 0, 0});
    SSTVSending = 1;
    FakeSendBox host;
    host.sstvBusyReadings = 1 << 30;
    entry::leaveDigital(host);
    EXPECT_TRUE(host.log.endsWith(QStringLiteral("XSETBRAVO")));
    SSTVSending = 0;
    apply({});
}

TEST(SendBoxDigital, KeyOffDelayAndRelayPulsePauseOnTheClock)
{
    const struct
    {
        double start;
        double delay;
        double earliestOff; // the clock reading before which XBR must not come
        double pulseGap;    // the least gap between the two relay pulses
    } cases[] = {
        {3600, 2, 3602, 0.5},
        // Near midnight the delay ends when the clock wraps, and the pulse
        // pause is skipped.
        {86399, 5, 0, 0},
        {10, 1, 11, 0},
    };
    for (const auto& c : cases) {
        apply({1, 0, 0, 1, 0});
        DelayKeyOff = 1;
        DelayKeySeconds = c.delay;
        FakeSendBox host;
        host.clock = c.start;
        entry::leaveDigital(host);
        ASSERT_EQ(host.log, (QStringList{"XBR", "XSETBRAVO", "toggle", "toggle"})) << c.start;
        ASSERT_EQ(host.toggledAt.size(), 2u);
        EXPECT_GE(host.toggledAt[0], c.earliestOff) << c.start;
        EXPECT_GE(host.toggledAt[1] - host.toggledAt[0], c.pulseGap) << c.start;
        if (c.pulseGap == 0) {
            EXPECT_LT(host.toggledAt[1] - host.toggledAt[0], 0.1) << c.start;
        }
        if (c.start > 86000) {
            EXPECT_LT(host.toggledAt[0], 10) << "the delay ended at midnight";
        }
    }
    DelayKeyOff = 0;
    DelayKeySeconds = 0;
    apply({});
}

}  // namespace sendboxdigitaltest
