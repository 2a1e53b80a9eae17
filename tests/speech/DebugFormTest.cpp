#include "TestSupport.h"
#include "core/startup/StartupState.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/SpeechEspeak.h"
#include "speech/DebugForm.h"
#include "speech/VoiceCommand.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kLoadFailed =
    QStringLiteral("Error loading SAPI objects! Please make sure SAPI5.1 is correctly installed.");
const QString kStartFailed = QStringLiteral(
    "Failed to activate the grammar. It is possible that your audio device is used by other application.");

// The tree as text: one line per node, indented two blanks per level.
void dump(const QTreeWidgetItem* node, int level, QStringList& out)
{
    out << QString(2 * level, QLatin1Char(' ')) + node->text(0);
    for (int i = 0; i < node->childCount(); ++i)
        dump(node->child(i), level + 1, out);
}
QStringList treeText(const QTreeWidget* tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        dump(tree->topLevelItem(i), 0, out);
    return out;
}

platform::RecoPhrase phrase(const QString& text, const std::vector<platform::RecoElement>& elements)
{
    return {text, QStringLiteral("command"), elements};
}

// The recognition window on the installed model with a grammar of a few
// commands, and a sound input that hears what the test gives it.
class DebugFormTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        DebugForm::setPhraseSource([] {
            return QStringList{QStringLiteral("mode c w"), QStringLiteral("stop sending"),
                               QStringLiteral("band forty meters")};
        });
        // The voice-command window reads its phrase table when it loads.
        voicecmd::createPhraseDatabase(path(QStringLiteral("SELEC.MDB")), {});
        auto device = std::make_unique<platform::NullAudioDevice>();
        input = device.get();
        platform::AudioDevice::setInstance(std::move(device));
    }
    void TearDown() override
    {
        ui::resetForms();
        DebugForm::setPhraseSource({});
        DebugForm::setRecogniserFactory({});
        platform::AudioDevice::setInstance({});
        SpeechFormShown = kFalse;
        VoiceRecOn = kFalse;
        DebugFormShown = kFalse;
        RecoText.clear();
        ProgramFolderTest::TearDown();
    }
    DebugForm* loaded()
    {
        DebugForm* d = ui::form<DebugForm>();
        EXPECT_NE(d->rc(), nullptr) << "the speech recognition model is not installed (pocketsphinx-en-us)";
        return d;
    }
    // The window shown once, so that it writes its event list.
    DebugForm* shown()
    {
        DebugForm* d = loaded();
        d->activate();
        return d;
    }

    platform::NullAudioDevice* input = nullptr;
};

TEST_F(DebugFormTest, LoadBuildsTheRecogniserAndGrammar)
{
    DebugForm* d = loaded();
    ASSERT_NE(d->rc(), nullptr);
    EXPECT_TRUE(d->CmdGrammarLoaded);
    EXPECT_TRUE(d->Inproc->isChecked());
    EXPECT_EQ(d->SREngines->ListIndex(), 0);
    EXPECT_FALSE(d->SREngines->isEnabled());
    EXPECT_EQ(d->ActivateMic->Value(), 1);
    EXPECT_FALSE(d->ActivateMic->isEnabled());
    EXPECT_EQ(d->ShowStreamInfo->Value(), 1);
    EXPECT_EQ(d->Recognition->text(), QStringLiteral("Start Recognition"));
    EXPECT_FALSE(d->Listening);
    // The interest boxes mirror the events the recogniser reports.
    EXPECT_EQ(d->Reco->Value(), 1);
    EXPECT_EQ(d->SoundStart->Value(), 1);
    EXPECT_EQ(d->AudioLevel->Value(), 0);
    d->Reco->setValue(0);
    EXPECT_EQ(d->rc()->interests() & platform::recoevent::Recognition, 0u);
    d->Reco->setValue(1);
    EXPECT_NE(d->rc()->interests() & platform::recoevent::Recognition, 0u);
}

TEST_F(DebugFormTest, WithoutTheModelLoadAndStartFail)
{
    QTemporaryDir empty;
    const QString folder = empty.path();
    DebugForm::setRecogniserFactory([folder] { return std::make_unique<platform::Recogniser>(folder); });
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    DebugForm* d = ui::form<DebugForm>();
    d->Show();
    EXPECT_EQ(d->rc(), nullptr);
    EXPECT_FALSE(d->CmdGrammarLoaded);
    d->ClickIt();
    EXPECT_EQ(dialogs.prompts(), (QStringList{kLoadFailed, kStartFailed}));
    EXPECT_EQ(dialogs.shown().front().style, ui::vbCritical);
    EXPECT_EQ(dialogs.shown().back().style, ui::vbOKOnly);
    EXPECT_FALSE(d->Listening);
    EXPECT_EQ(d->Recognition->text(), QStringLiteral("Start Recognition"));
}

// A window whose recogniser failed still shows the spoken phrases of the
// settings file, so that saving them later does not put the defaults back.
TEST_F(DebugFormTest, WithoutTheModelTheSpokenSettingsStillLoad)
{
    writeFile("VIC.INI", "SAYAGAIN=ONCE MORE PLEASE\r\nCHKCONFIRM= 1\r\n");
    QTemporaryDir empty;
    const QString folder = empty.path();
    DebugForm::setRecogniserFactory([folder] { return std::make_unique<platform::Recogniser>(folder); });
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    DebugForm* d = ui::form<DebugForm>();
    EXPECT_EQ(dialogs.prompts(), QStringList{kLoadFailed});
    EXPECT_EQ(d->SayAgain->text(), QStringLiteral("ONCE MORE PLEASE"));
    EXPECT_EQ(d->ConfirmationCB->Value(), 1);
}

// The voice-command window opened on a computer with no sound input: the
// operator is told the real reason once, however often listening is asked
// for; the buttons say listening is off; an input plugged in later is found
// when Start Recognition is pressed again.
TEST_F(DebugFormTest, StartingWithoutASoundInputSaysWhyOnceAndFindsADeviceThatComesLater)
{
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true, false));
    DebugForm* d = loaded();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    SpeechForm* f = ui::form<SpeechForm>();
    f->Show();
    const QStringList once{QStringLiteral("No sound input device.")};
    EXPECT_EQ(dialogs.prompts(), once);
    EXPECT_FALSE(d->Listening);
    EXPECT_FALSE(d->rc()->active());
    EXPECT_EQ(d->Recognition->text(), QStringLiteral("Start Recognition"));
    EXPECT_TRUE(d->SharedRC->isEnabled());
    EXPECT_TRUE(f->BtnStart->isEnabled());
    EXPECT_FALSE(f->BtnStop->isEnabled());
    // Asked again (the button, the window's own switch): no second box.
    QTest::mouseClick(f->BtnStart, Qt::LeftButton);
    QTest::mouseClick(d->Recognition, Qt::LeftButton);
    EXPECT_EQ(dialogs.prompts(), once);
    EXPECT_TRUE(f->BtnStart->isEnabled());
    EXPECT_FALSE(f->BtnStop->isEnabled());
    // A sound input arrives: the next press listens.
    platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>(true, true));
    QTest::mouseClick(f->BtnStart, Qt::LeftButton);
    EXPECT_EQ(dialogs.prompts(), once);
    EXPECT_TRUE(d->Listening);
    EXPECT_FALSE(f->BtnStart->isEnabled());
    EXPECT_TRUE(f->BtnStop->isEnabled());
    QTest::mouseClick(f->BtnStop, Qt::LeftButton);
    EXPECT_FALSE(d->Listening);
    EXPECT_TRUE(f->BtnStart->isEnabled());
    EXPECT_FALSE(f->BtnStop->isEnabled());
}

TEST_F(DebugFormTest, StartAndStopSwitchTheControlsAndTheVoiceCommandWindow)
{
    struct Case
    {
        int16_t formShown;
        int16_t recOn;
        bool touchesCommands;
    };
    for (const Case c : {Case{kFalse, kFalse, false}, Case{kTrue, kFalse, true}, Case{kFalse, kTrue, true}}) {
        SCOPED_TRACE(testing::Message() << "SpeechFormShown " << c.formShown << " VoiceRecOn " << c.recOn);
        SpeechFormShown = c.formShown;
        VoiceRecOn = c.recOn;
        // The voice-command window's table and its lock button follow listening.
        std::unique_ptr<QPushButton> ownLock;
        std::unique_ptr<QWidget> ownGrid;
        QPushButton* lock = nullptr;
        QWidget* grid = nullptr;
        if (c.touchesCommands) {
            // Its load starts listening; the test starts from a stopped recogniser.
            SpeechForm* f = ui::form<SpeechForm>();
            if (loaded()->Listening)
                loaded()->ClickIt();
            lock = f->findChild<QPushButton*>(QStringLiteral("LockTbl"));
            grid = f->findChild<QWidget*>(QStringLiteral("DBGrid1"));
            ASSERT_NE(lock, nullptr);
            ASSERT_NE(grid, nullptr);
            lock->setText(QStringLiteral("Lock Table"));
            grid->setEnabled(true);
        } else {
            ownLock = std::make_unique<QPushButton>(QStringLiteral("Lock Table"));
            ownLock->setObjectName(QStringLiteral("LockTbl"));
            ownGrid = std::make_unique<QWidget>();
            ownGrid->setObjectName(QStringLiteral("DBGrid1"));
            lock = ownLock.get();
            grid = ownGrid.get();
        }
        DebugForm* d = loaded();
        d->ClickIt();
        EXPECT_TRUE(d->Listening);
        EXPECT_EQ(lock->text(), c.touchesCommands ? QStringLiteral("Unlock Table") : QStringLiteral("Lock Table"));
        EXPECT_EQ(grid->isEnabled(), !c.touchesCommands);
        EXPECT_TRUE(d->rc()->active());
        EXPECT_EQ(d->Recognition->text(), QStringLiteral("Stop Recognition"));
        EXPECT_TRUE(d->ActivateMic->isEnabled());
        EXPECT_FALSE(d->SREngines->isEnabled());
        EXPECT_FALSE(d->SharedRC->isEnabled());
        EXPECT_FALSE(d->Inproc->isEnabled());
        EXPECT_EQ(ui::isLoaded<SpeechForm>(), c.touchesCommands);
        if (c.touchesCommands) {
            EXPECT_TRUE(ui::form<SpeechForm>()->BtnStop->isEnabled());
            EXPECT_FALSE(ui::form<SpeechForm>()->BtnStart->isEnabled());
        }
        d->ClickIt();
        EXPECT_FALSE(d->Listening);
        EXPECT_FALSE(d->rc()->active());
        EXPECT_EQ(d->Recognition->text(), QStringLiteral("Start Recognition"));
        EXPECT_FALSE(d->ActivateMic->isEnabled());
        EXPECT_TRUE(d->SREngines->isEnabled()); // the in-process option is selected
        EXPECT_TRUE(d->SharedRC->isEnabled());
        EXPECT_TRUE(d->Inproc->isEnabled());
        if (c.touchesCommands) {
            EXPECT_FALSE(ui::form<SpeechForm>()->BtnStop->isEnabled());
            EXPECT_TRUE(ui::form<SpeechForm>()->BtnStart->isEnabled());
        }
        // Another engine choice rebuilds the recogniser, with its own interests.
        d->SetInterest(platform::recoevent::Recognition, false);
        d->SREngines_Click();
        ASSERT_NE(d->rc(), nullptr);
        EXPECT_NE(d->rc()->interests() & platform::recoevent::Recognition, 0u);
        EXPECT_TRUE(d->CmdGrammarLoaded);
        ui::resetForms();
    }
}

TEST_F(DebugFormTest, ClearingActivateMicMutesWithoutStopping)
{
    DebugForm* d = loaded();
    d->ClickIt();
    d->ActivateMic->setValue(0);
    EXPECT_FALSE(d->rc()->active());
    EXPECT_TRUE(d->Listening);
    EXPECT_EQ(d->Recognition->text(), QStringLiteral("Stop Recognition"));
    d->ClickIt(); // ticks the box again, then stops
    EXPECT_EQ(d->ActivateMic->Value(), 1);
    EXPECT_FALSE(d->Listening);
    EXPECT_FALSE(d->rc()->active());
}

TEST_F(DebugFormTest, ASpokenCommandReachesRecoText)
{
    platform::EspeakVoice voice;
    ASSERT_TRUE(voice.available()) << voice.errorText().toStdString();
    ASSERT_TRUE(voice.setFormatType(18)); // 16 kHz 16-bit mono
    platform::PcmClip clip = platform::parseWav(voice.speakToWav(QStringLiteral("stop sending"), 0));
    clip.samples.resize(clip.samples.size() + platform::Recogniser::kSampleRate, 0);
    input->setCaptureInput(clip.samples);
    DebugForm* d = shown();
    d->ClickIt();
    ASSERT_TRUE(d->Listening);
    d->rc()->poll();
    EXPECT_EQ(RecoText, QStringLiteral("stop sending"));
    EXPECT_EQ(d->RecoCount, 1);
    ASSERT_GE(d->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(d->TreeView1->topLevelItem(0)->text(0), QStringLiteral("Recognition (stop sending)"));
    EXPECT_TRUE(d->EventText().contains(QStringLiteral("Recognition (StreamNum=1 StreamPos=")));
    EXPECT_TRUE(d->EventText().contains(QStringLiteral(" [Text=stop sending, RecoType=0]\r\n")));
}

TEST_F(DebugFormTest, EventLinesCarryIndentStreamInfoAndExtras)
{
    DebugForm* d = shown();
    d->RC_StartStream(1, 0);
    d->RC_SoundStart(1, 3200);
    d->RC_PhraseStart(1, 3200);
    d->RC_Hypothesis(1, 6400, QStringLiteral("stop"));
    d->RC_SoundEnd(1, 9600);
    d->RC_FalseRecognition(1, 9600, QStringLiteral("stop"));
    d->RC_EndStream(1, 12800, true);
    d->ShowStreamInfo->setValue(0);
    d->RC_SoundStart(2, 0);
    d->RC_EndStream(2, 0, false);
    EXPECT_EQ(d->EventText(), QStringLiteral("StartStream (StreamNum=1 StreamPos=0)\r\n"
                                             "    SoundStart (StreamNum=1 StreamPos=3200)\r\n"
                                             "        PhraseStart (StreamNum=1 StreamPos=3200)\r\n"
                                             "        Hypothesis (StreamNum=1 StreamPos=6400) [Text=stop]\r\n"
                                             "    SoundEnd (StreamNum=1 StreamPos=9600)\r\n"
                                             "    FalseRecognition (StreamNum=1 StreamPos=9600) [Text=stop]\r\n"
                                             "EndStream (StreamNum=1 StreamPos=12800) [Stream Released=True]\r\n"
                                             "    SoundStart\r\n"
                                             "EndStream [Stream Released=False]\r\n"));
    d->ClearEvents_Click();
    EXPECT_TRUE(d->EventText().isEmpty());
    EXPECT_TRUE(d->EventTextField->toPlainText().isEmpty());
}

TEST_F(DebugFormTest, ARecognitionBuildsItsPhraseTree)
{
    DebugForm* d = shown();
    platform::RecoResult r;
    r.phrase = phrase(QStringLiteral("mode c w"), {{QStringLiteral("mode"), {"M", "OW", "D"}},
                                                   {QStringLiteral("c"), {"S", "IY"}},
                                                   {QStringLiteral("w"), {}}});
    r.alternates = std::vector<platform::RecoPhrase>{phrase(QStringLiteral("mode"), {{QStringLiteral("mode"), {}}}),
                                                     phrase(QString(), {})};
    d->RC_Recognition(1, 28800, 0, r);
    EXPECT_EQ(treeText(d->TreeView1), (QStringList{
                                          "Recognition (mode c w)",
                                          "  Phrase Info",
                                          "    Properties - No Properties",
                                          "    Rule (command)",
                                          "    Elements",
                                          "      Element (mode)",
                                          "        Pronunciations",
                                          "          Pronunciation (M)",
                                          "          Pronunciation (OW)",
                                          "          Pronunciation (D)",
                                          "      Element (c)",
                                          "        Pronunciations",
                                          "          Pronunciation (S)",
                                          "          Pronunciation (IY)",
                                          "      Element (w)",
                                          "  Alternates",
                                          "    Alternate1",
                                          "      Phrase Info",
                                          "        Properties - No Properties",
                                          "        Rule (command)",
                                          "        Elements",
                                          "          Element (mode)",
                                          "    Alternate2",
                                          "      Phrase Info",
                                          "        Properties - No Properties",
                                          "        Rule (command)",
                                          "        Elements - No Elements",
                                      }));
    EXPECT_EQ(d->RecoCount, 1);
    EXPECT_EQ(RecoText, QStringLiteral("mode c w"));
    // Keys stay unique across recognitions.
    d->RC_Recognition(1, 30000, 0, r);
    QSet<QString> keys;
    int nodes = 0;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        keys.insert(n->data(0, Qt::UserRole).toString());
        ++nodes;
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    for (int i = 0; i < d->TreeView1->topLevelItemCount(); ++i)
        walk(d->TreeView1->topLevelItem(i));
    EXPECT_EQ(keys.size(), nodes);
    d->ClearTree_Click();
    EXPECT_EQ(d->TreeView1->topLevelItemCount(), 0);
    EXPECT_FALSE(d->EventText().isEmpty()); // only its own view is cleared
}

TEST_F(DebugFormTest, BeforeTheWindowIsShownRecognitionsAreHandedOverButNotListed)
{
    DebugForm* d = loaded();
    platform::RecoResult withAlternates;
    withAlternates.phrase = phrase(QStringLiteral("stop sending"), {});
    withAlternates.alternates = std::vector<platform::RecoPhrase>{};
    platform::RecoResult emulated;
    emulated.phrase = phrase(QStringLiteral("mode c w"), {});
    d->RC_Recognition(1, 0, 0, withAlternates);
    EXPECT_EQ(RecoText, QStringLiteral("stop sending"));
    EXPECT_EQ(d->TreeView1->topLevelItemCount(), 0);
    d->RC_Recognition(1, 0, 0, emulated);
    EXPECT_EQ(RecoText, QStringLiteral("mode c w"));
    EXPECT_EQ(d->TreeView1->topLevelItemCount(), 1);
    EXPECT_TRUE(d->EventText().isEmpty());
    // With neither the voice-command window nor voice recognition on, it is not loaded.
    EXPECT_FALSE(ui::isLoaded<SpeechForm>());
    // With voice recognition on, the voice-command window gets the text.
    VoiceRecOn = kTrue;
    d->RC_Recognition(1, 0, 0, emulated);
    EXPECT_TRUE(ui::isLoaded<SpeechForm>());
}

TEST_F(DebugFormTest, TestButtonsSpeakTheirPhraseAtOnce)
{
    const std::vector<platform::RecordingVoice::Request>* spoken = nullptr;
    platform::SpeechVoice::setFactory([&spoken] {
        auto v = std::make_unique<platform::RecordingVoice>();
        spoken = &v->requests();
        return v;
    });
    DebugForm* d = loaded();
    d->SayAgain->setText(QStringLiteral("SAY IT AGAIN"));
    const std::pair<QPushButton*, QString> cases[] = {{d->Command1, QStringLiteral("Executing")},
                                                      {d->Command2, QStringLiteral("Say Text")},
                                                      {d->Command3, QStringLiteral("SAY IT AGAIN")},
                                                      {d->Command4, QStringLiteral("Did You Say")}};
    for (const auto& [button, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        ui::form<TTSSetup>()->StopBtn->click();
        button->click();
        ASSERT_NE(spoken, nullptr);
        ASSERT_FALSE(spoken->empty());
        EXPECT_EQ(spoken->back().text, text);
    }
    ui::resetForms();
    platform::SpeechVoice::setFactory({});
}

TEST_F(DebugFormTest, EmulationTakesTheRoadOfASpokenPhrase)
{
    DebugForm* d = shown();
    d->EmulateRecoTxt->setText(QStringLiteral("band forty meters"));
    EXPECT_TRUE(d->Emulate->isDefault());
    d->Emulate_Click();
    EXPECT_EQ(RecoText, QStringLiteral("band forty meters"));
    EXPECT_EQ(d->RecoCount, 1);
    EXPECT_FALSE(d->Listening);
    EXPECT_FALSE(d->rc()->active()); // typed text needs no sound input
    EXPECT_EQ(treeText(d->TreeView1).mid(0, 2),
              (QStringList{"Recognition (band forty meters)", "  Phrase Info"}));
    // Without a grammar nothing is emulated.
    RecoText.clear();
    DebugForm::setPhraseSource([] { return QStringList{QStringLiteral("{ESC}")}; });
    d->Inproc_Click();
    EXPECT_FALSE(d->CmdGrammarLoaded);
    d->Emulate_Click();
    EXPECT_TRUE(RecoText.isEmpty());
    EXPECT_EQ(d->RecoCount, 1);
}

// A voice command may close the windows from inside the recognition that
// carries it; the recogniser is then stopped and nothing more is reported.
TEST_F(DebugFormTest, UnloadingInsideARecognitionStopsListening)
{
    platform::EspeakVoice voice;
    ASSERT_TRUE(voice.available()) << voice.errorText().toStdString();
    ASSERT_TRUE(voice.setFormatType(18)); // 16 kHz 16-bit mono
    platform::PcmClip first = platform::parseWav(voice.speakToWav(QStringLiteral("mode c w"), 0));
    platform::PcmClip second = platform::parseWav(voice.speakToWav(QStringLiteral("stop sending"), 0));
    std::vector<int16_t> heard = first.samples;
    heard.resize(heard.size() + platform::Recogniser::kSampleRate, 0);
    heard.insert(heard.end(), second.samples.begin(), second.samples.end());
    heard.resize(heard.size() + platform::Recogniser::kSampleRate, 0);
    input->setCaptureInput(heard);
    DebugForm* d = shown();
    d->ClickIt();
    platform::Recogniser* rc = d->rc();
    QObject::connect(d->TreeView1->model(), &QAbstractItemModel::rowsInserted, d, [d] {
        if (RecoText.isEmpty() && d->TreeView1->topLevelItemCount() == 1 && ui::isLoaded<DebugForm>())
            d->UnloadMe();
    });
    rc->poll();
    EXPECT_FALSE(ui::isLoaded<DebugForm>());
    EXPECT_FALSE(rc->active());
    EXPECT_EQ(d->RecoCount, 1); // the second phrase was never decoded
    EXPECT_EQ(RecoText, QStringLiteral("mode c w"));
}

TEST_F(DebugFormTest, CloseHidesAndTheCloseBoxIsRefused)
{
    DebugForm* d = shown();
    d->Show();
    QCloseEvent close;
    QCoreApplication::sendEvent(d, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(ui::isLoaded<DebugForm>());
    d->ClickIt();
    d->ExitBtn->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->Listening);
    EXPECT_EQ(DebugFormShown, kTrue);
    d->UnloadMe();
    EXPECT_FALSE(ui::isLoaded<DebugForm>());
    EXPECT_EQ(DebugFormShown, kFalse);
}

} // namespace
