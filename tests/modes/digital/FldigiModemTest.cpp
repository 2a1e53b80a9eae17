// The fldigi back-end of the modem control against a stand-in of fldigi's
// XML-RPC interface: the end of a transmission lets fldigi send its queue,
// the operator's stop ends it at once, and what fldigi reported sent before
// a transmission is not counted for it.
#include "modes/digital/FakeFldigi.h"
#include "modes/FldigiModem.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FldigiModemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control_.setBackend(std::make_unique<FldigiModem>(QStringLiteral("127.0.0.1"), fldigi_.port()));
        QObject::connect(&control_, &ModemControl::txRxChanged, [this](int16_t on) { switches_ << on; });
    }
    void TearDown() override { control_.setBackend(nullptr); }
    // 40 ms a character: "CQ TEST DE N0CALL K" takes 0.8 s.
    digitaltest::FakeFldigi fldigi_{40};
    ModemControl control_;
    QList<int16_t> switches_;
};

TEST_F(FldigiModemTest, AnEndRequestAndTransmitOffLetFldigiSendItsQueueAndReturn)
{
    // As the senders end a message: transmit, the text, the end request and
    // transmit off at once.
    const QString text = QStringLiteral("CQ TEST DE N0CALL K ");
    control_.SetProperty(ModemControl::kTransmit, true);
    control_.Invoke(ModemControl::kQueueText, text);
    EXPECT_EQ(control_.Property(ModemControl::kQueueCount).toInt(), text.size());
    control_.SetProperty(ModemControl::kStopped, true);
    QElapsedTimer took;
    took.start();
    control_.SetProperty(ModemControl::kTransmit, false);
    // Transmit off came back once fldigi had sent it all and returned.
    EXPECT_GE(took.elapsed(), 600);
    EXPECT_EQ(fldigi_.sent(), text);
    EXPECT_FALSE(fldigi_.transmitting());
    EXPECT_FALSE(fldigi_.calls().contains(QStringLiteral("main.abort"))) << fldigi_.calls().join(u',').toStdString();
    EXPECT_FALSE(fldigi_.calls().contains(QStringLiteral("text.clear_tx")));
    EXPECT_EQ(fldigi_.calls().count(QStringLiteral("text.add_tx ^r")), 1);
    EXPECT_EQ(control_.Property(ModemControl::kQueueCount).toInt(), 0);
}

TEST_F(FldigiModemTest, TransmitOffWithoutAnEndRequestStopsAtOnce)
{
    // The operator's TXOFF: the queue goes, fldigi stops now.
    control_.SetProperty(ModemControl::kTransmit, true);
    control_.Invoke(ModemControl::kQueueText, QStringLiteral("CQ CQ CQ CQ CQ CQ CQ CQ CQ CQ "));
    QTest::qWait(100);
    control_.SetProperty(ModemControl::kTransmit, false);
    EXPECT_FALSE(fldigi_.transmitting());
    EXPECT_TRUE(fldigi_.calls().contains(QStringLiteral("main.abort")));
    EXPECT_TRUE(fldigi_.calls().contains(QStringLiteral("text.clear_tx")));
    EXPECT_LT(fldigi_.sent().size(), 10);
    EXPECT_EQ(control_.Property(ModemControl::kQueueCount).toInt(), 0);
}

TEST_F(FldigiModemTest, WhatFldigiSentBeforeIsNotCountedForTheNextText)
{
    // A transmission before this one left its last characters unfetched.
    fldigi_.leaveUnfetched(QStringLiteral("73 TU SK "));
    control_.SetProperty(ModemControl::kTransmit, true);
    control_.Invoke(ModemControl::kQueueText, QStringLiteral("QRZ?"));
    EXPECT_EQ(control_.Property(ModemControl::kQueueCount).toInt(), 4);
    // And the count falls as fldigi sends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control_.Property(ModemControl::kQueueCount).toInt() == 0; }, 2000));
    EXPECT_EQ(fldigi_.sent(), QStringLiteral("QRZ?"));
}

TEST_F(FldigiModemTest, TheTuningDisplayIsDrawnFromTheProgramsOwnCaptureOfTheInput)
{
    // A 1500 Hz tone on the sound input: the spectrum the view draws peaks
    // there (levels over 0 to 3000 Hz in 10 Hz steps).
    control_.setBackend(nullptr);
    auto audio = std::make_unique<platform::NullAudioDevice>();
    audio->setDeviceLists({}, {{QStringLiteral("Line In"), "in-1"}});
    audio->setCaptureInput(platform::toneSamples(1500, 11025 * 2, 11025, 0.3));
    platform::AudioDevice::setInstance(std::move(audio));
    control_.setBackend(std::make_unique<FldigiModem>(QStringLiteral("127.0.0.1"), fldigi_.port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return control_.spectrum().size() == ModemSpectrum::kPoints; }, 3000));
    const QList<float>& levels = control_.spectrum();
    const auto peak = std::max_element(levels.begin(), levels.end()) - levels.begin();
    EXPECT_NEAR(peak, 150, 1);
    EXPECT_GT(levels[peak], 0.8f);
    EXPECT_LT(levels[100], 0.2f);
    // The window's choice of the receive device moves the capture there.
    control_.SetProperty(ModemControl::kSoundDevices, QStringLiteral("0,0"));
    EXPECT_EQ(control_.Property(ModemControl::kSoundDevices).toString(), QStringLiteral("0,0"));
    control_.setBackend(nullptr);
    platform::AudioDevice::setInstance(nullptr);
}

TEST_F(FldigiModemTest, NotchesGoToFldigisOneNotch)
{
    for (const auto& [method, argument] : {std::pair{ModemControl::kAddNotch, 1200},
                                           std::pair{ModemControl::kAddNotch, 1800},
                                           std::pair{ModemControl::kDeleteNotch, -1}}) {
        control_.Call(method, {argument});
        QCoreApplication::processEvents();
    }
    const QStringList calls = fldigi_.calls();
    EXPECT_EQ(calls.filter(QStringLiteral("rig.set_notch")),
              (QStringList{"rig.set_notch 1200", "rig.set_notch 1800", "rig.set_notch 0"}))
        << calls.join(u',').toStdString();
    // (Compared by size: Qt compares two empty lists of numbers through a
    // null data pointer, which the undefined-behaviour checker reports.)
    EXPECT_TRUE(control_.notches().isEmpty());
}

} // namespace
