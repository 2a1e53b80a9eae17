// The phrases window bound to its rules: a set saved and read back through
// the window, the last set loaded at the next opening, the route boxes taken
// from the main window, and a Send button keying its phrase.
#include "sending/Phrases.h"

#include "sending/SendingSupport.h"
#include "TestSupport.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "interchange/Directory.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/Speech.h"
#include "sending/VoiceKey.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QMouseEvent>

#include <QSignalBlocker>
#include <gtest/gtest.h>

namespace {

class PhrasesWindowTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetSendingState();
        ShuttingDown = -1;
        main = ui::form<Kestrion>();
        ShuttingDown = 0;
    }
    void TearDown() override
    {
        ui::unload<Phrases>();
        ui::unload<VoiceKey>();
        ui::unload<Directory>();
        platform::AudioDevice::setInstance(nullptr);
        Kestrion::KeyingLibrarySendChar = nullptr;
        qvktest::resetSendingState();
        ProgramFolderTest::TearDown();
    }
    Kestrion* main = nullptr;
};

TEST_F(PhrasesWindowTest, SavedSetComesBackAtTheNextOpening)
{
    Phrases* p = ui::form<Phrases>();
    p->show();
    p->FileName1->setText(QStringLiteral("run.xtx"));
    EXPECT_EQ(p->FileName1->text(), QStringLiteral("run"));
    p->Text1[0]->setText(QStringLiteral("TU, 73 'ES' \"GL\" ^~|"));
    p->Text1[20]->setText(QString(25, u','));
    p->Command22[3]->setText(QStringLiteral("QRZ?"));
    p->Command24_Click();
    ASSERT_TRUE(exists(QStringLiteral("run.XTX")));
    ui::unload<Phrases>();
    EXPECT_EQ(readFile(QStringLiteral("PHRASENAME.TXT")), QByteArray("run\r\n"));

    p = ui::form<Phrases>();
    QString empty;
    p->RetIt(empty);
    EXPECT_EQ(p->FileName1->text(), QStringLiteral("run"));
    EXPECT_EQ(p->Text1[0]->text(), QStringLiteral("TU, 73 'ES' \"GL\" ^~|"));
    EXPECT_EQ(p->Text1[20]->text(), QString(25, u','));
    EXPECT_EQ(p->Command22[3]->text(), QStringLiteral("QRZ?"));
}

TEST_F(PhrasesWindowTest, SaveRefusesANameWithAnExtensionAndRetrieveReportsAMissingSet)
{
    Phrases* p = ui::form<Phrases>();
    p->FileName1->setText(QStringLiteral("RUN.TXT"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    p->Command24_Click();
    EXPECT_EQ(dialogs.prompts(),
              QStringList{QStringLiteral("Please do not enter the file extension. It is automatically set to XTX")});
    EXPECT_FALSE(exists(QStringLiteral("RUN.TXT.XTX")));

    p->FileName1->clear();
    p->Text1[1]->setText(QStringLiteral("kept"));
    p->Command23_Click();
    EXPECT_EQ(p->FileName1->text(), QStringLiteral("CONTEST"));
    EXPECT_EQ(p->Text1[1]->text(), QStringLiteral("kept"));
}

TEST_F(PhrasesWindowTest, OpeningTakesTheLastMainRouteAndTickingOneUnticksTheOthers)
{
    {
        const QSignalBlocker a(main->VSynth), b(main->CWKEY);
        main->VSynth->setValue(1);
        main->CWKEY->setValue(1);
    }
    Phrases* p = ui::form<Phrases>();
    EXPECT_EQ(p->route(), phrases::Route::Cw);
    EXPECT_EQ(p->Synth->Value(), 0);
    EXPECT_EQ(p->Modex->text(), QStringLiteral("Mode: CW"));
    p->Voice->setValue(1);
    EXPECT_EQ(p->CW->Value(), 0);
    EXPECT_EQ(p->Modex->text(), QStringLiteral("Mode: Phone"));
    p->Voice->setValue(0);
    EXPECT_EQ(p->route(), phrases::Route::None);
    EXPECT_EQ(p->Modex->text(), QStringLiteral("Mode: Phone"));
}

TEST_F(PhrasesWindowTest, SendButtonKeysThePhraseWithTheCallAndStopEndsIt)
{
    QString keyed;
    Kestrion::KeyingLibrarySendChar = [&](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
        keyed += QChar(c);
    };
    Phrases* p = ui::form<Phrases>();
    p->CW->setValue(1);
    main->CWspeed->setText(QStringLiteral("28"));
    CurrentCall = QStringLiteral("DL1ABC");
    p->Text1[2]->setText(QStringLiteral("tu @ 73"));
    p->Command22_MouseDown(2, 1);
    EXPECT_EQ(keyed, QStringLiteral("TU DL1ABC 73 "));
    EXPECT_EQ(StopSend, 0);

    keyed.clear();
    ui::ScriptedDialogs dialogs;
    dialogs.answerText(QStringLiteral("CQ"));
    p->Command22_MouseDown(2, 2);
    EXPECT_EQ(p->Command22[2]->text(), QStringLiteral("CQ"));
    EXPECT_TRUE(keyed.isEmpty());
}

TEST_F(PhrasesWindowTest, VoicePhrasePlaysItsFileAndStopStopsTheVoiceKeyer)
{
    auto device = std::make_unique<platform::NullAudioDevice>();
    platform::NullAudioDevice* audio = device.get();
    platform::AudioDevice::setInstance(std::move(device));
    platform::makeToneWav(path(QStringLiteral("CQ.WAV")), 600, 50, 8000, 0.3);
    Phrases* p = ui::form<Phrases>();
    p->Voice->setValue(1);
    p->Text1[4]->setText(QStringLiteral("cq.wav"));
    p->Command22_MouseDown(4, 1);
    ASSERT_EQ(audio->played().size(), 1u);
    EXPECT_EQ(audio->played()[0].samples, platform::readWav(path(QStringLiteral("CQ.WAV"))).samples);

    // A playback that goes on is stopped by the window's Stop.
    VoiceKey* v = ui::form<VoiceKey>();
    v->MMControl1.Wait = false;
    v->MMControl1.FileName = QStringLiteral("CQ.WAV");
    v->MMControl1.Command(QStringLiteral("open"));
    v->MMControl1.Command(QStringLiteral("Play"));
    ASSERT_TRUE(v->MMControl1.playing());
    p->Command25_Click();
    EXPECT_FALSE(v->MMControl1.playing());
    EXPECT_EQ(StopSend, 0);
}

TEST_F(PhrasesWindowTest, StopLoadsTheVoiceKeyerUnseenAndTheChooserLooksForSets)
{
    Phrases* p = ui::form<Phrases>();
    p->Voice->setValue(1);
    p->Command25_Click();
    EXPECT_TRUE(ui::isLoaded<VoiceKey>());
    EXPECT_FALSE(Module::IsFormVisible<VoiceKey>());
    p->CW->setValue(1);
    p->Command25_Click();
    EXPECT_NE(StopSend, 0);
    p->Command26_Click();
    EXPECT_EQ(ui::form<Directory>()->FSource->text(), QStringLiteral("xtx"));
}

TEST_F(PhrasesWindowTest, RightPressSpeaksTheButtonsAndTheLines)
{
    ui::FakeClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0))};
    ui::setClock(&clock);
    platform::SpeechVoice::setFactory([] { return std::make_unique<platform::RecordingVoice>(); });
    SpeechOn = -1;
    Phrases* p = ui::form<Phrases>();
    p->Text1[5]->setText(QStringLiteral("QRZ?"));
    p->FileName1->setText(QStringLiteral("RUN"));
    const std::pair<QWidget*, const char*> cases[] = {
        {p->Command1, "Close"},     {p->Command23, "Retrieve"},    {p->Command24, "Save"},
        {p->Command25, "Stop"},     {p->Command26, "File Search"}, {p->Text1[5], "QRZ?"},
        {p->FileName1, "RUN"},
    };
    for (const auto& [control, spoken] : cases) {
        ui::form<TTSSetup>()->SPKBX->clear();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(control, &press);
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QString::fromLatin1(spoken)) << spoken;
    }
    SpeechOn = 0;
    ui::unload<TTSSetup>();
    platform::SpeechVoice::setFactory({});
    ui::setClock(nullptr);
}

TEST_F(PhrasesWindowTest, ClosingClearsTheMenuTickOfTheWindow)
{
    QAction* phrasesItem = main->Phrases_Menu;
    QAction* voiceItem = main->VoiceK;
    phrasesItem->setChecked(true);
    voiceItem->setChecked(true);
    ui::form<Phrases>();
    ui::unload<Phrases>();
    EXPECT_FALSE(phrasesItem->isChecked());
    EXPECT_TRUE(voiceItem->isChecked());
    ui::form<VoiceKey>();
    ui::unload<VoiceKey>();
    EXPECT_FALSE(voiceItem->isChecked());
}

} // namespace
