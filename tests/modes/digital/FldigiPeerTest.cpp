// The modem layer against the real modem program: fldigi on its own X
// display and sound server (a PulseAudio null sink), with a seeded
// configuration folder and its own XML-RPC port. minimodem decodes what the
// window's modem sends, recorded from the sink. Without fldigi, Xvfb,
// PulseAudio or minimodem the tests skip and say why.
#include "core/Kestrion.h"
#include "dialogs/DialogsState.h"
#include "modes/FldigiModem.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/digital/FldigiSession.h"
#include "platform/comms/XmlRpc.h"
#include "ui/Form.h"

#include <QElapsedTimer>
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
namespace {

// The program's digital-mode window on fldigi, as the operator works it.
class FldigiWindowPeerTest : public FldigiPeerTest
{
protected:
    void SetUp() override
    {
        FldigiPeerTest::SetUp();
        if (IsSkipped())
            return;
        // The window's own modem speaks to fldigi; the fixture's stands aside
        // (two would share what fldigi reports sent).
        control_.setBackend(nullptr);
        const quint16 port = port_;
        ModemControl::setBackendFactory(
            [port] { return std::make_unique<FldigiModem>(QStringLiteral("127.0.0.1"), port); });
        main_ = new Kestrion;
        ui::detail::add(typeid(Kestrion), main_);
    }
    void TearDown() override
    {
        ui::resetForms();
        ModemControl::setBackendFactory(nullptr);
        FldigiPeerTest::TearDown();
    }
    // A second fldigi on the same sound server: the far station, which hears
    // what the first one sends.
    std::unique_ptr<platform::xmlrpc::Client> farStation(const QString& mode, int carrier)
    {
        const quint16 far = session_.startFldigi(QStringLiteral("far"));
        auto rpc = std::make_unique<platform::xmlrpc::Client>(QStringLiteral("127.0.0.1"), far, 3000);
        if (!QTest::qWaitFor([&] { return rpc->call(QStringLiteral("fldigi.version")).ok; }, 30000))
            return nullptr;
        rpc->call(QStringLiteral("modem.set_by_name"), {mode});
        rpc->call(QStringLiteral("modem.set_carrier"), {carrier});
        rpc->call(QStringLiteral("text.clear_rx"));
        return rpc;
    }
    static QString received(platform::xmlrpc::Client& rpc)
    {
        const int n = rpc.call(QStringLiteral("text.get_rx_length")).value.toInt();
        const QVariant v = rpc.call(QStringLiteral("text.get_rx"), {0, n}).value;
        return QString::fromLatin1(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1());
    }
    Kestrion* main_ = nullptr;
};

TEST_F(FldigiWindowPeerTest, AFunctionKeyInRttyThenTwiceInBpsk31IsDecodedByTheFarStationEachTimeAndReturnsToReceive)
{
    std::unique_ptr<platform::xmlrpc::Client> far = farStation(QStringLiteral("RTTY"), 1500);
    if (!far)
        GTEST_SKIP() << "the far station's fldigi did not answer";
    main_->RttyKeyer->setValue(1); // "Digi/RY"
    QVKVARIF* w = ui::form<QVKVARIF>();
    w->Show();
    w->activate();
    ASSERT_NE(VariWindowShown, 0);
    QList<int16_t> switches;
    QList<qint64> at;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&w->MMVARI, &ModemControl::txRxChanged, [&](int16_t on) {
        switches << on;
        at << clock.elapsed();
    });
    const struct
    {
        const char* mode;
        const char* key; // its first three characters are its title
        const char* heard;
    } sends[] = {{"RTTY", "CQ CQ TEST DE N0CALL K", "TEST DE N0CALL K"},
                 {"BPSK31", "CQ CQ DE N0CALL N0CALL K", "DE N0CALL N0CALL K"},
                 {"BPSK31", "QRZQRZ DE N0CALL K", "QRZ DE N0CALL K"}};
    for (const auto& send : sends) {
        SCOPED_TRACE(send.mode);
        far->call(QStringLiteral("modem.set_by_name"), {QString::fromLatin1(send.mode)});
        far->call(QStringLiteral("modem.set_carrier"), {1500});
        far->call(QStringLiteral("text.clear_rx"));
        w->MMVARI.SetProperty(ModemControl::kChannelMode, 0, QString::fromLatin1(send.mode));
        w->MMVARI.SetProperty(ModemControl::kRxCarrier, 0, 1500);
        KeyerTexts[0] = QString::fromLatin1(send.key);
        switches.clear();
        at.clear();
        QTest::mouseClick(w->Command7[0], Qt::LeftButton);
        // The text reaches the far station whole, and fldigi goes back to
        // receive after it, not before.
        EXPECT_TRUE(QTest::qWaitFor([&] { return received(*far).contains(QString::fromLatin1(send.heard)); }, 30000))
            << received(*far).toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return switches.size() >= 2; }, 15000)) << switches.size();
        EXPECT_EQ(switches.mid(0, 2), (QList<int16_t>{1, 0}));
        EXPECT_GT(at[1] - at[0], 3000) << "transmitted for " << at[1] - at[0] << " ms";
    }
}

TEST_F(FldigiWindowPeerTest, ALineTypedInTheTransmitWindowGoesOutWholeWhenTheOperatorEndsIt)
{
    // The operator ticks Digi/RY, types a line into the transmit window and
    // at once presses TX again (the end of the transmission): in RTTY and in
    // BPSK31 the far station reads the whole line, and fldigi goes back to
    // receive after it.
    std::unique_ptr<platform::xmlrpc::Client> far = farStation(QStringLiteral("RTTY"), 1500);
    if (!far)
        GTEST_SKIP() << "the far station's fldigi did not answer";
    main_->RttyKeyer->setValue(1); // "Digi/RY"
    QVKVARIF* w = ui::form<QVKVARIF>();
    w->Show();
    w->activate();
    QList<int16_t> switches;
    QObject::connect(&w->MMVARI, &ModemControl::txRxChanged, [&](int16_t on) { switches << on; });
    const struct
    {
        const char* mode;
        const char* line;
    } sends[] = {{"RTTY", "QRZ DE N0CALL K"}, {"BPSK31", "QRZ DE N0CALL K"}};
    for (const auto& send : sends) {
        SCOPED_TRACE(send.mode);
        far->call(QStringLiteral("modem.set_by_name"), {QString::fromLatin1(send.mode)});
        far->call(QStringLiteral("modem.set_carrier"), {1500});
        far->call(QStringLiteral("text.clear_rx"));
        w->MMVARI.SetProperty(ModemControl::kChannelMode, 0, QString::fromLatin1(send.mode));
        w->MMVARI.SetProperty(ModemControl::kRxCarrier, 0, 1500);
        switches.clear();
        QTest::mouseClick(w->TxWindow->viewport(), Qt::LeftButton);
        QTest::keyClicks(w->TxWindow, QString::fromLatin1(send.line));
        // The window shows the transmission (its TX button down), and the
        // operator ends it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->BtnTX->isChecked(); }, 5000));
        QTest::mouseClick(w->BtnTX, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return received(*far).contains(QString::fromLatin1(send.line)); }, 40000))
            << received(*far).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return switches.size() >= 2; }, 15000)) << switches.size();
        EXPECT_EQ(switches.mid(0, 2), (QList<int16_t>{1, 0}));
    }
}

TEST_F(FldigiWindowPeerTest, TheWindowsFunctionKeysUseTheModemWithDigiRyUnticked)
{
    // Digi/RY unticked: the digital window's own function key still sends
    // its text through fldigi (and ticks Digi/RY, as its TX button does).
    std::unique_ptr<platform::xmlrpc::Client> far = farStation(QStringLiteral("RTTY"), 1500);
    if (!far)
        GTEST_SKIP() << "the far station's fldigi did not answer";
    main_->RttyKeyer->setValue(0);
    QVKVARIF* w = ui::form<QVKVARIF>();
    w->Show();
    w->activate();
    w->MMVARI.SetProperty(ModemControl::kChannelMode, 0, QStringLiteral("RTTY"));
    w->MMVARI.SetProperty(ModemControl::kRxCarrier, 0, 1500);
    KeyerTexts[0] = QStringLiteral("CQ CQ TEST DE N0CALL K");
    QTest::mouseClick(w->Command7[0], Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received(*far).contains(QStringLiteral("TEST DE N0CALL K")); }, 30000))
        << received(*far).toStdString();
    EXPECT_EQ(main_->RttyKeyer->Value(), 1);
}

} // namespace
