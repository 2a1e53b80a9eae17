// The voice-command window: a recognised text is normalised, looked up in
// the phrase table and carried out, with spoken replies; station commands
// reach the main window, the entry screen and the rig window; "Exit" and
// {QUIT} end the program through the main window's closing sequence.
#include "core/MainWindowSupport.h"
#include "core/StartupSupport.h"
#include "speech/VoiceTestSupport.h"

#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "platform/Files.h"
#include "platform/sound/Speech.h"
#include "ui/Dialogs.h"
#include "core/Module.h"
#include "modes/ModeWindows.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/DebugForm.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "speech/VoiceCommand.h"
#include "ui/Pause.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlTableModel>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A voice that finishes each sentence as soon as events run.
class FinishingVoice : public platform::RecordingVoice
{
public:
    int speak(const QString& text, int flags) override
    {
        const int stream = RecordingVoice::speak(text, flags);
        QTimer::singleShot(0, this, [this, stream] { emit EndStream(stream); });
        return stream;
    }
};

const char* const Phrases = "WIPE\tFUNCTION\t\tQVK\n"
                            "WHITE\tFUNCTION\t\tQVK\n"
                            "VOICE KEYER\tFUNCTION\t\tQVK\n"
                            "SET SPEED\tFUNCTION\t\tQVK\n"
                            "SEND\tFUNCTION\t\tQVK\n"
                            "SET FREQUENCY\tFUNCTION\t\tQVK\n"
                            "FORTY\tFUNCTION\t\tQVK\n"
                            "CW\tFUNCTION\t\tQVK\n"
                            "DISPLAY RADIO\tFUNCTION\t\tQVK\n"
                            "LARGE DISPLAY\tFUNCTION\t\tQVK\n"
                            "DISPLAY RTTY\tFUNCTION\t\tQVK\n"
                            "FUNCTION ONE\tFUNCTION\t{F1}\tQVK\n"
                            "STOP\tFUNCTION\t{ESC}\t\n"
                            "LEFT CLICK\tFUNCTION\t{LEFT CLICK}\t\n"
                            "SELECT\tFUNCTION\t\t\n"
                            "CONFIRMATION\tFUNCTION\t\t\n"
                            "DICTATE\tTEXT\t\t\n"
                            "SAVE FILE\tFUNCTION\t^S\tEDITOR\n"
                            "QUIT\tFUNCTION\t\t\n";

class SpeechFormTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::SpeechVoice::setFactory([] { return std::make_unique<FinishingVoice>(); });
        voicecmd::createPhraseDatabase(path(QStringLiteral("SELEC.MDB")),
                                       voicecmd::parsePhraseRows(QString::fromLatin1(Phrases)));
        form = ui::form<SpeechForm>();
        form->Desktop = &desktop;
        debug = ui::form<DebugForm>();
        tts = ui::form<TTSSetup>();
        tts->MainTxtBox->clear();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        platform::SpeechVoice::setFactory({});
    }
    void hear(const char* text)
    {
        RecoText = QString::fromLatin1(text);
        form->RecoIt();
    }
    QString reply() const { return tts->MainTxtBox->toPlainText(); }

    qvktest::RecordingDesktop desktop;
    SpeechForm* form = nullptr;
    DebugForm* debug = nullptr;
    TTSSetup* tts = nullptr;
};

struct HeardCase
{
    const char* heard;
    const char* recoText;
    const char* lastResp;
    const char* comParam;
    bool stationCommand;
};

class HeardTextTest : public SpeechFormTest, public ::testing::WithParamInterface<HeardCase>
{
};

TEST_P(HeardTextTest, IsNormalisedLookedUpAndDispatched)
{
    const HeardCase& c = GetParam();
    hear(c.heard);
    EXPECT_EQ(RecoText, QString::fromLatin1(c.recoText));
    EXPECT_EQ(form->LastResp, QString::fromLatin1(c.lastResp));
    EXPECT_EQ(form->ComParam, QString::fromLatin1(c.comParam));
    EXPECT_EQ(form->FoundQVK, c.stationCommand);
    EXPECT_EQ(form->LblStatus->text(), QStringLiteral("Finished Dictating"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeardTextTest,
    ::testing::Values(HeardCase{"wipe", "WIPE", "WIPE", "", true},
                      // Only the exact text WHITE is rewritten.
                      HeardCase{"WHITE", "WIPE", "WHITE", "", true},
                      HeardCase{"14.025", "SET FREQUENCY", "SET FREQUENCY", "14025", true},
                      HeardCase{"set speed 25", "SET SPEED", "SET SPEED", "25", true},
                      HeardCase{"40 meters", "FORTY", "FORTY", "", true},
                      // The RTTY display is the digital-mode window.
                      HeardCase{"display ready", "DISPLAY RTTY", "DISPLAY RTTY", "", true},
                      // A QVK entry that is no station command.
                      HeardCase{"FUNCTION ONE", "FUNCTION ONE", "FUNCTION ONE", "", false},
                      HeardCase{"A SPACE B", "A B", "A B", "", false},
                      // Any phrase holding SEND sends the rest of it.
                      HeardCase{"stop sending", "SEND", "SEND", "NG", true}));

TEST_F(SpeechFormTest, StationCommandsReachTheirWindows)
{
    debug->ExecutingCB->setValue(1);
    ASSERT_EQ(main_->VoiceKeyer->Value(), 0);
    hear("voice keyer");
    EXPECT_EQ(main_->VoiceKeyer->Value(), 1);
    hear("VOICE KEYER");
    EXPECT_EQ(main_->VoiceKeyer->Value(), 0);

    hear("SET SPEED 30");
    EXPECT_EQ(main_->HScroll1->Value(), 30);
    EXPECT_EQ(reply(), QStringLiteral("CW Speed set to 30"));
    hear("SET SPEED 51");
    EXPECT_EQ(main_->HScroll1->Value(), 30);
    EXPECT_TRUE(form->FoundQVK);

    // Rig commands need the rig window open: closed, nothing is said.
    tts->MainTxtBox->clear();
    hear("40");
    EXPECT_TRUE(form->FoundQVK);
    EXPECT_EQ(reply(), QString());
    RIGform* rig = ui::form<RIGform>();
    rig->Show();
    hear("40 meters");
    EXPECT_EQ(reply(), QStringLiteral("Band set to 40 Meters"));
    hear("cw");
    EXPECT_EQ(reply(), QStringLiteral("Mode Set TO CW"));
    hear("14.025");
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.00"));
    EXPECT_EQ(reply(), QStringLiteral("Frequency set to 14025"));
    // The large display switches on, and a second command leaves it on.
    for (int n = 0; n < 2; ++n) {
        hear("large display");
        EXPECT_TRUE(Module::IsFormVisible<LDisplay>());
        EXPECT_NE(LargeDisplayOn, 0);
        EXPECT_TRUE(rig->Command11->isHidden());
        EXPECT_FALSE(rig->Red20->isHidden());
    }
    EXPECT_TRUE(desktop.steps.isEmpty());
}

TEST_F(SpeechFormTest, AnnouncementsFollowTheSwitch)
{
    ui::form<RIGform>()->Show();
    debug->ExecutingCB->setValue(0);
    hear("FORTY");
    EXPECT_EQ(reply(), QString());
    // Opening the rig window silently leaves the menu tick as it was.
    ui::unload<RIGform>();
    main_->RIG1->setChecked(false);
    hear("DISPLAY RADIO");
    EXPECT_TRUE(ui::isLoaded<RIGform>());
    EXPECT_FALSE(main_->RIG1->isChecked());
    EXPECT_EQ(reply(), QString());
}

TEST_F(SpeechFormTest, WipeClearsTheEntry)
{
    SpeechOn = -1;
    hear("white");
    EXPECT_EQ(tts->SPKBX->text(), QStringLiteral("Wipe done. Ready for re-entry"));
}

TEST_F(SpeechFormTest, EntriesWithoutParentTypeTheirKeysAndMouseSteps)
{
    hear("stop");
    hear("LEFT CLICK");
    hear("SELECT 2");
    EXPECT_EQ(desktop.steps, (QStringList{QStringLiteral("keys {ESC}"), QStringLiteral("click L"),
                                          QStringLiteral("keys-nowait +{RIGHT}"), QStringLiteral("keys-nowait +{RIGHT}")}));
}

TEST_F(SpeechFormTest, KeysForAProgramThatIsNotRunningAreNotSent)
{
    hear("SAVE FILE");
    EXPECT_TRUE(desktop.steps.isEmpty());
    // Once a program was started under that phrase, its keys go out.
    form->StartupPhrase[3] = QStringLiteral("editor ");
    hear("SAVE FILE");
    EXPECT_EQ(desktop.steps, QStringList{QStringLiteral("keys ^S")});
}

TEST_F(SpeechFormTest, MissSpeaksOnlyWhenSwitchedOn)
{
    hear("BOGUS WORDS");
    EXPECT_FALSE(form->WordFound);
    EXPECT_EQ(reply(), QString());
    EXPECT_TRUE(form->SelWordPhrase.isEmpty());

    debug->NotFoundCB->setValue(1);
    hear("BOGUS WORDS");
    EXPECT_EQ(reply(), QStringLiteral("BOGUS WORDS not found"));

    // With the clipboard monitor the reply goes through the speak box.
    tts->ChkClipboard->setValue(1);
    ClipboardReread = 0;
    hear("other");
    EXPECT_EQ(tts->SPKBX->text(), QStringLiteral("OTHER not found"));
    EXPECT_NE(ClipboardReread, 0);
}

TEST_F(SpeechFormTest, ConfirmationDialogue)
{
    debug->ConfirmationCB->setValue(1);
    hear("DISPLAY RADIO");
    EXPECT_EQ(reply(), QStringLiteral("Did You Say DISPLAY RADIO"));
    EXPECT_FALSE(ui::isLoaded<RIGform>());
    hear("KNOW");
    EXPECT_EQ(reply(), QStringLiteral("Please say again"));
    EXPECT_EQ(form->LastResp, QStringLiteral("DISPLAY RADIO"));
    hear("U.S.");
    EXPECT_TRUE(ui::isLoaded<RIGform>());

    // A fresh phrase is not normalised before it is confirmed.
    hear("40 meters");
    EXPECT_EQ(reply(), QStringLiteral("Did You Say 40 meters"));
    EXPECT_EQ(form->LastResp, QStringLiteral("40 meters"));
}

TEST_F(SpeechFormTest, ConfirmationPhraseSwitchesTheOption)
{
    hear("confirmation");
    EXPECT_EQ(debug->ConfirmationCB->Value(), 1);
    hear("confirmation");
    EXPECT_EQ(reply(), QStringLiteral("Did You Say confirmation"));
    hear("yes");
    EXPECT_EQ(debug->ConfirmationCB->Value(), 0);
}

TEST_F(SpeechFormTest, DictationTypesTheNextPhrase)
{
    hear("DICTATE");
    EXPECT_TRUE(form->DictationArmed);
    hear("spell it abc");
    EXPECT_FALSE(form->DictationArmed);
    EXPECT_EQ(desktop.steps, QStringList{QStringLiteral("keys ABC")});
    desktop.steps.clear();
    hear("DICTATE");
    hear("20 METERS");
    EXPECT_EQ(desktop.steps, QStringList{QStringLiteral("keys TWENTY")});
}

TEST_F(SpeechFormTest, TableEditsAreLockedAndTypesChecked)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    form->Command1_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Table is locked")});

    form->LockTbl_Click();
    EXPECT_EQ(form->LockTbl->text(), QStringLiteral("Lock Table"));
    EXPECT_TRUE(form->DBGrid1->isEnabled());
    ASSERT_NE(form->GridModel, nullptr);
    const int row = 0;
    const QString phrase = form->GridModel->data(form->GridModel->index(row, 0)).toString();
    const QString type = form->GridModel->data(form->GridModel->index(row, 1)).toString();

    // A type outside the four is refused and the kept text comes back;
    // lower case is accepted as typed, and so is an empty cell.
    dialogs.answer(ui::vbOK);
    form->DBGrid1_BeforeColEdit(row);
    form->GridModel->setData(form->GridModel->index(row, 1), QStringLiteral("RUN"));
    form->DBGrid1_AfterColUpdate(row);
    EXPECT_EQ(form->GridModel->data(form->GridModel->index(row, 1)).toString(), type);
    for (const QString& accepted : {QStringLiteral("open"), QString()}) {
        form->DBGrid1_BeforeColEdit(row);
        form->GridModel->setData(form->GridModel->index(row, 1), accepted);
        form->DBGrid1_AfterColUpdate(row);
        EXPECT_EQ(form->GridModel->data(form->GridModel->index(row, 1)).toString(), accepted);
    }

    form->DBGrid1->setCurrentIndex(form->GridModel->index(row, 0));
    dialogs.answer(ui::vbNo).answer(ui::vbYes);
    form->Command1_Click();
    EXPECT_TRUE(voicecmd::findPhrase(path(QStringLiteral("SELEC.MDB")), phrase));
    form->Command1_Click();
    EXPECT_FALSE(voicecmd::findPhrase(path(QStringLiteral("SELEC.MDB")), phrase));
    EXPECT_EQ(dialogs.prompts(),
              (QStringList{QStringLiteral("Table is locked"),
                           QStringLiteral("Valid Entries for the type column are: OPEN, CLOSE, FUNCTION, or TEXT"),
                           QStringLiteral("Are you sure you want to delete this record"),
                           QStringLiteral("Are you sure you want to delete this record")}));

    form->LockTbl_Click();
    EXPECT_EQ(form->LockTbl->text(), QStringLiteral("Unlock Table"));
    EXPECT_FALSE(form->DBGrid1->isEnabled());
}

TEST_F(SpeechFormTest, CloseHidesWhileVoiceRecognitionIsOn)
{
    form->Show();
    VoiceRecOn = -1;
    form->BtnExit_Click();
    ASSERT_TRUE(ui::isLoaded<SpeechForm>());
    EXPECT_FALSE(form->isVisible());

    VoiceRecOn = 0;
    main_->VCMD->setChecked(true);
    form->BtnExit_Click();
    EXPECT_FALSE(ui::isLoaded<SpeechForm>());
    EXPECT_FALSE(main_->VCMD->isChecked());
    EXPECT_TRUE(exists(QStringLiteral("SpeechForm.POS")));
}

TEST_F(SpeechFormTest, PositionFileHoldsLeftThenTop)
{
    const int designLeft = form->Left();
    ui::unload<SpeechForm>();
    // The unload wrote its own file; the test's stands in its place.
    QFile::remove(path(QStringLiteral("SpeechForm.POS")));
    writeFile(QStringLiteral("SpeechForm.pos"), qvktest::crlf({"-15", "300"}));
    SpeechForm* again = ui::form<SpeechForm>();
    EXPECT_EQ(again->Left(), designLeft);
    EXPECT_EQ(again->Top(), 300);
    again->setLeft(1500);
    ui::unload<SpeechForm>();
    QStringList lines;
    ASSERT_TRUE(platform::readLines(path(QStringLiteral("SpeechForm.pos")), lines));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("1500"));
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("300"));
}

TEST_F(SpeechFormTest, ClearStartupsFreesTheSearchedSlots)
{
    ui::ScriptedDialogs dialogs;
    form->StartupPhrase[1] = QStringLiteral("EDITOR");
    form->StartupAppId[1] = 42;
    form->StartupPhrase[401] = QStringLiteral("KEPT");
    dialogs.answer(ui::vbOK);
    form->Command2_Click();
    EXPECT_EQ(form->StartupPhrase[1], QStringLiteral("NULL"));
    EXPECT_EQ(form->StartupAppId[1], 0);
    EXPECT_EQ(form->StartupPhrase[401], QStringLiteral("KEPT"));
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Startups Cleared")});
}

// The text of a PDF file, one entry a page, as pdftotext (poppler-utils)
// reads it with the columns kept.
QStringList pdfPages(const QString& pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdf.toStdString() << " (install poppler-utils)";
        return {};
    }
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    while (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST_F(SpeechFormTest, PrintTableListsEveryPhraseAndEachCopyOnAPageOfItsOwn)
{
    ASSERT_TRUE(form->BtnStop->isEnabled()) << "the window listens after its load";
    ui::ScriptedDialogs dialogs;
    dialogs.answerPrint(path(QStringLiteral("table.pdf")), 2);
    form->BtnPrnt_Click();
    ASSERT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().kind, ui::DialogKind::Print);
    EXPECT_EQ(dialogs.shown().front().copies, 1);
    const QStringList pages = pdfPages(path(QStringLiteral("table.pdf")));
    ASSERT_EQ(pages.size(), 2);
    const QStringList phrases = voicecmd::allPhrases(path(QStringLiteral("SELEC.MDB")));
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("^\\s*Word Or Phrase\\s+Function\\s+Action\\s+Parent"))))
            << page.toStdString();
        for (const QString& phrase : phrases)
            EXPECT_TRUE(page.contains(phrase)) << phrase.toStdString();
        // A row's cells side by side, in their columns' order.
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("SAVE FILE\\s+FUNCTION\\s+\\^S\\s+EDITOR"))));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("LEFT CLICK\\s+FUNCTION\\s+\\{LEFT CLICK\\}"))));
    }
    // Listening goes on once the print is done.
    EXPECT_TRUE(form->BtnStop->isEnabled());
    EXPECT_TRUE(debug->Listening);
}

TEST_F(SpeechFormTest, CancelledPrintPrintsNothingAndListensOn)
{
    ui::ScriptedDialogs dialogs;
    dialogs.cancel();
    form->BtnPrnt_Click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    EXPECT_TRUE(form->BtnStop->isEnabled());
    // A window that was not listening is not made to listen by a print.
    form->StopListening();
    dialogs.answerPrint(path(QStringLiteral("one.pdf")), 1);
    form->BtnPrnt_Click();
    EXPECT_EQ(pdfPages(path(QStringLiteral("one.pdf"))).size(), 1);
    EXPECT_FALSE(form->BtnStop->isEnabled());
    EXPECT_FALSE(debug->Listening);
}

// Start and Stop Recognition pressed by keyboard: the focus goes from the
// button pressed to the one that can be pressed now, never on through the
// window (to Print Table).
TEST_F(SpeechFormTest, TheFocusStaysOnTheRecognitionButtons)
{
    ASSERT_TRUE(form->BtnStop->isEnabled()) << "the window listens after its load";
    form->show();
    QApplication::setActiveWindow(form);
    form->BtnStop->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(form->BtnStop->hasFocus());
    QTest::keyClick(form->BtnStop, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_FALSE(debug->Listening);
    EXPECT_TRUE(form->BtnStart->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    QTest::keyClick(form->BtnStart, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(debug->Listening);
    EXPECT_TRUE(form->BtnStop->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
}

TEST_F(SpeechFormTest, MenusOpenTheHelpPagesAndTellTheVersion)
{
    QStringList menus;
    for (const QAction* a : form->MenuBar->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Text To Speech", "&Setup", "Speech", "About", "&Help"}));

    // The pages are shipped, and opened by their place with the desktop's
    // viewer as an argument, never through a shell.
    for (const char* page : {"SPEECHREC.html", "SPEECH.html"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(QVK_DATA_DIR "/") + QLatin1String(page))) << page;
    writeFile(QStringLiteral("SPEECHREC.html"), "<html></html>");
    writeFile(QStringLiteral("speech.html"), "<html></html>");
    form->Help->trigger();
    form->SPH->trigger();
    EXPECT_EQ(desktop.steps, (QStringList{QStringLiteral("start xdg-open ") + path(QStringLiteral("SPEECHREC.html")),
                                          QStringLiteral("start xdg-open ") + path(QStringLiteral("speech.html"))}));

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    QFile::remove(path(QStringLiteral("SPEECHREC.html")));
    form->Help->trigger();
    form->ABT->trigger();
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("Could not open SPEECHREC.html"),
                                              QStringLiteral("QVK Voice Interface for Computers\nVersion " QVK_VERSION)}));
    EXPECT_EQ(desktop.steps.size(), 2);
}

// A voice window of another copy of the program already up: this one is
// unloaded and the program ends at once. Without one, the window loads and
// takes the title the check looks for.
TEST_F(SpeechFormTest, ASecondCopyOfTheWindowEndsTheProgram)
{
    ui::unload<SpeechForm>();
    for (const bool otherCopy : {false, true}) {
        SCOPED_TRACE(otherCopy);
        Kestrion::ProgramEnded = false;
        qvktest::RecordingDesktop other;
        other.windowExists = otherCopy;
        auto* copy = new SpeechForm;
        copy->Desktop = &other;
        ui::detail::add(typeid(SpeechForm), copy);
        ui::detail::runLoad(copy);
        EXPECT_EQ(other.steps, QStringList{QStringLiteral("activate QVK Voice Interface for Computers")});
        EXPECT_EQ(ui::isLoaded<SpeechForm>(), !otherCopy);
        EXPECT_EQ(Kestrion::ProgramEnded, otherCopy);
        if (otherCopy) {
            EXPECT_EQ(Kestrion::ExitCode, ExitSecondInstance);
        } else {
            EXPECT_EQ(copy->windowTitle(), QStringLiteral("QVK Voice Interface for Computers"));
            ui::unload<SpeechForm>();
        }
    }
}

// A phrase the operator changes in the grid is heard from the next start
// of listening on, as the table now holds it.
TEST_F(SpeechFormTest, EditedPhrasesAreHeardOnceListeningStartsAgain)
{
    ASSERT_NE(debug->rc(), nullptr) << "the speech recognition model is not installed (pocketsphinx-en-us)";
    EXPECT_FALSE(debug->Phrases().alternatives().contains(QStringLiteral("clear two")));
    form->LockTbl_Click();
    EXPECT_FALSE(debug->Listening);
    int row = 0;
    while (row < form->GridModel->rowCount() &&
           form->GridModel->data(form->GridModel->index(row, 0)).toString() != QLatin1String("DICTATE"))
        ++row;
    ASSERT_LT(row, form->GridModel->rowCount());
    ASSERT_TRUE(form->GridModel->setData(form->GridModel->index(row, 0), QStringLiteral("CLEAR 2")));
    form->LockTbl_Click();
    form->BtnStart_Click();
    EXPECT_TRUE(debug->Listening);
    EXPECT_TRUE(debug->Phrases().alternatives().contains(QStringLiteral("clear two")));
    debug->EmulateRecoTxt->setText(QStringLiteral("clear two"));
    debug->Emulate_Click();
    EXPECT_EQ(RecoText, QStringLiteral("CLEAR 2"));
}

// "Exit" and {QUIT} run the main window's closing sequence.
class VoiceExitTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(12, 0)), 0.25);
        ui::setClock(clock_.get());
        single::setGuard(std::make_unique<qvktest::FakeGuard>(false));
        platform::SpeechVoice::setFactory([] { return std::make_unique<FinishingVoice>(); });
        voicecmd::createPhraseDatabase(path(QStringLiteral("SELEC.MDB")),
                                       voicecmd::parsePhraseRows(QString::fromLatin1(Phrases)));
        k = qvktest::mainWindowWithoutStartup();
        writeFile(QStringLiteral("KESTRION.INI"), qvktest::crlf({"MYCALL=K1ABC"}));
        form = ui::form<SpeechForm>();
        form->Desktop = &desktop;
    }
    void TearDown() override
    {
        ui::resetForms();
        platform::SpeechVoice::setFactory({});
        ui::setClock(nullptr);
        qvktest::resetProgramState();
        ProgramFolderTest::TearDown();
    }
    void expectClosedThroughShutdown()
    {
        EXPECT_EQ(ShuttingDown, kTrue);
        EXPECT_EQ(ProgramClosing, kTrue);
        EXPECT_TRUE(Kestrion::ProgramEnded);
        EXPECT_TRUE(ui::loadedForms().empty());
        EXPECT_TRUE(exists(QStringLiteral("Kestrion.Pos")));
    }

    std::unique_ptr<ui::FakeClock> clock_;
    qvktest::RecordingDesktop desktop;
    Kestrion* k = nullptr;
    SpeechForm* form = nullptr;
};

TEST_F(VoiceExitTest, ExitMenuRunsTheClosingSequence)
{
    form->exi_Click();
    expectClosedThroughShutdown();
}

TEST_F(VoiceExitTest, QuitTokenRunsTheClosingSequenceAndTypesNothing)
{
    voicecmd::playActionMacro(QStringLiteral("ABC{QUIT}"), voicecmd::systemDesktop());
    expectClosedThroughShutdown();
}

TEST_F(VoiceExitTest, QuitPhraseRunsTheClosingSequence)
{
    RecoText = QStringLiteral("quit");
    form->RecoIt();
    expectClosedThroughShutdown();
    EXPECT_TRUE(desktop.steps.isEmpty());
}

} // namespace

namespace {

// "Display RTTY" (heard also as "display ready") opens the digital-mode
// window, as "display digital" does, and says so.
TEST_F(SpeechFormTest, DisplayRttyOpensTheDigitalModeWindow)
{
    debug->ExecutingCB->setValue(1);
    ASSERT_FALSE(Module::IsFormVisible<QVKVARIF>());
    hear("display ready");
    EXPECT_TRUE(form->FoundQVK);
    EXPECT_TRUE(Module::IsFormVisible<QVKVARIF>());
    EXPECT_TRUE(main_->RTTYP->isChecked());
    EXPECT_TRUE(reply().startsWith(QLatin1String("Digital Display is now visible"))) << reply().toStdString();
}

}  // namespace
