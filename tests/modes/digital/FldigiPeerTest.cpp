// The modem layer against the real modem program: fldigi on its own X
// display and sound server (a PulseAudio null sink), with a seeded
// configuration folder and its own XML-RPC port. minimodem decodes what the
// window's modem sends, recorded from the sink. Without fldigi, Xvfb,
// PulseAudio or minimodem the tests skip and say why.
#include "modes/FldigiModem.h"
#include "modes/digital/FldigiSession.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FldigiPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!session_.error().isEmpty())
            GTEST_SKIP() << session_.error().toStdString();
        env_ = session_.environment();
        port_ = session_.startFldigi(QStringLiteral("fldigi"));
        modem_ = std::make_unique<FldigiModem>(QStringLiteral("127.0.0.1"), port_);
        if (!QTest::qWaitFor([&] { return modem_->answers(); }, 30000))
            GTEST_SKIP() << "fldigi did not answer on its XML-RPC port";
        control_.setBackend(std::move(modem_));
    }
    void TearDown() override { control_.setBackend(nullptr); }

    qvktest::FldigiSession session_;
    QProcessEnvironment env_;
    quint16 port_ = 0;
    std::unique_ptr<FldigiModem> modem_;
    ModemControl control_;
};

TEST_F(FldigiPeerTest, ModeAndCarrierRoundTrip)
{
    const int modes = control_.Property(ModemControl::kModeCount).toInt();
    ASSERT_GT(modes, 10);
    QStringList names;
    for (int k = 0; k < modes; ++k)
        names << control_.Property(ModemControl::kModeName, k).toString();
    ASSERT_TRUE(names.contains(QStringLiteral("RTTY")));
    ASSERT_TRUE(names.contains(QStringLiteral("BPSK31")));

    for (const QString& mode : {QStringLiteral("RTTY"), QStringLiteral("BPSK31")}) {
        control_.SetProperty(ModemControl::kChannelMode, 0, mode);
        EXPECT_EQ(control_.Property(ModemControl::kChannelMode, 0).toString(), mode);
    }
    for (int hz : {1200, 1750}) {
        control_.SetProperty(ModemControl::kRxCarrier, 0, hz);
        EXPECT_EQ(control_.Property(ModemControl::kRxCarrier, 0).toInt(), hz);
    }
    // What fldigi has no counterpart for stays the control's own.
    control_.SetProperty(ModemControl::kRxCarrier, 1, 900);
    EXPECT_EQ(control_.Property(ModemControl::kRxCarrier, 1).toInt(), 900);
}

TEST_F(FldigiPeerTest, QueuedTextGoesOutAndTheModemReturnsToReceive)
{
    for (const char* program : {"minimodem", "parec"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            GTEST_SKIP() << program << " is not installed";
    control_.SetProperty(ModemControl::kChannelMode, 0, QStringLiteral("RTTY"));
    control_.SetProperty(ModemControl::kRxCarrier, 0, 1500);
    // What fldigi sends is recorded from the sink and decoded afterwards by
    // minimodem (a recording is not upset by a busy machine as live decoding is).
    const QString recording = session_.folder() + QStringLiteral("/sent.wav");
    QProcess recorder;
    recorder.setProcessEnvironment(env_);
    recorder.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("qvk.monitor"), QStringLiteral("--rate=48000"),
                                             QStringLiteral("--channels=1"), QStringLiteral("--format=s16le"),
                                             QStringLiteral("--file-format=wav"), recording});
    ASSERT_TRUE(recorder.waitForStarted(5000));
    QList<int16_t> switches;
    QString received;
    QObject::connect(&control_, &ModemControl::txRxChanged, [&](int16_t on) { switches << on; });
    QObject::connect(&control_, &ModemControl::rxText, [&](int16_t, const QString& t) { received += t; });
    const QString text = QStringLiteral("RYRYRY CQ TEST DE N0CALL N0CALL K ");
    control_.Invoke(ModemControl::kQueueText, text);
    EXPECT_EQ(control_.Property(ModemControl::kQueueCount).toInt(), text.size());
    control_.SetProperty(ModemControl::kStopped, true);
    control_.SetProperty(ModemControl::kTransmit, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return switches.size() >= 2; }, 30000)) << switches.size();
    EXPECT_EQ(switches.mid(0, 2), (QList<int16_t>{1, 0}));
    EXPECT_EQ(control_.Property(ModemControl::kQueueCount).toInt(), 0);
    // fldigi's echo of what it sent is not taken for received text.
    EXPECT_FALSE(received.contains(QStringLiteral("CQ TEST"))) << received.toStdString();

    recorder.terminate();
    ASSERT_TRUE(recorder.waitForFinished(5000));
    QProcess decoder;
    decoder.start(QStringLiteral("minimodem"), {QStringLiteral("--rx"), QStringLiteral("rtty"), QStringLiteral("-q"),
                                                QStringLiteral("-f"), recording});
    ASSERT_TRUE(decoder.waitForFinished(30000));
    const QString decoded = QString::fromLatin1(decoder.readAllStandardOutput());
    // A machine busy enough to starve the sound server garbles a few
    // characters of the recording: what went out is RTTY the other decoder
    // reads when one of its words comes through whole.
    const bool heard = decoded.contains(QStringLiteral("CQ TEST")) || decoded.contains(QStringLiteral("N0CALL"));
    EXPECT_TRUE(heard) << decoded.toStdString();
}

TEST_F(FldigiPeerTest, RttyFromAnotherModemReachesTheReceivedText)
{
    for (const char* program : {"minimodem", "paplay"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            GTEST_SKIP() << program << " is not installed";
    control_.SetProperty(ModemControl::kChannelMode, 0, QStringLiteral("RTTY"));
    control_.SetProperty(ModemControl::kRxCarrier, 0, 1500);
    // minimodem writes the signal into a file, which is played into the
    // sink fldigi listens to (a file played is not upset by a busy machine
    // as a live sender is).
    const QString signal = session_.folder() + QStringLiteral("/heard.wav");
    QProcess sender;
    sender.start(QStringLiteral("minimodem"), {QStringLiteral("--tx"), QStringLiteral("rtty"), QStringLiteral("-f"), signal});
    ASSERT_TRUE(sender.waitForStarted(5000));
    sender.write("RYRYRY CQ TEST DE N0CALL N0CALL K\n");
    sender.closeWriteChannel();
    ASSERT_TRUE(sender.waitForFinished(30000));
    QString received;
    QObject::connect(&control_, &ModemControl::rxText, [&](int16_t channel, const QString& t) {
        if (channel == 0)
            received += t;
    });
    QProcess player;
    player.setProcessEnvironment(env_);
    player.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("qvk"), signal});
    ASSERT_TRUE(player.waitForStarted(5000));
    const bool heard = QTest::qWaitFor(
        [&] { return received.contains(QStringLiteral("CQ TEST")) || received.contains(QStringLiteral("N0CALL")); }, 30000);
    player.waitForFinished(10000);
    EXPECT_TRUE(heard) << received.toStdString();
}

} // namespace
