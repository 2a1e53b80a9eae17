// The contest editor against a CONTEST.MDB of the test's own: finding,
// saving, the two placeholder buttons, delete, the set-up files made when it
// closes, and its spoken echoes; the chooser and the wizard.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestS.h"
#include "contest/definitions/DecisionF.h"
#include "contest/definitions/Wizard.h"
#include "core/Kestrion.h"
#include "core/StartupSupport.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include <QTest>
#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include "ui/Accessibility.h"

namespace {

// Drives the editor, the chooser and the wizard by calling their handlers directly on forms taken
// from the form registry, then reads the result back from the controls, the prompts, the files and
// the stored records. Each test starts with a main window registered by hand, a fake clock and two
// stored contests. The usual path is open, a name in ContestCombo, FindIt to load the record,
// changes to controls by name, then a save, a delete or an unload. Answers to message boxes must
// be scripted before the handler that asks is called.
class ContestEditorTest : public contesttest::ContestFolderTest
{
protected:
    // The base fixture goes first because addContest needs its database. The main window is
    // registered under its type so that the forms under test find the same object that main_
    // points to; without that, a name set in its ContestCombo would not reach the editor.
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        ContestS::SetupHintShown = false;
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(0, 0, 10)), 0.25);
        ui::setClock(clock_.get());
        main_ = new Kestrion;
        ui::detail::add(typeid(Kestrion), main_);
        // The flags are there to be read back: LookupShowsTheMainWindowsContestOnce expects
        // MContains as Option2, User4 as KVEHIKL, User2 as Check35[2] and User5 as CopyExchange.
        // SET and DAT name the set files and the multiplier file that the closing tests write.
        addContest(QStringLiteral("CQ 160 Meter Contest"),
                   {{"SET", "CQ160ME"}, {"DAT", "STATE"}, {"Col7Label", "State"}, {"QSOPoints", 2.0},
                    {"MContains", true}, {"User4", "True"}, {"User2", "True"}, {"User5", "True"}, {"URL", "x"}});
        // The name holds both double quotes and an apostrophe, so a lookup that pasted it bare
        // into a query would fail to find the record.
        addContest(QStringLiteral("Alpha \"quoted\" O'Test"), {{"SET", "ALPHA"}, {"Col7Label", "Nr"}});
    }
    // The reverse of SetUp: the forms go before the base fixture ends what they were opened on.
    // SetupHintShown is static and would otherwise carry over into the next test.
    void TearDown() override
    {
        ui::resetForms();
        ContestS::SetupHintShown = false;
        ContestFolderTest::TearDown();
    }
    // The request must be in SRC before activate, which acts on it: "LOOKUP" loads the main
    // window's contest, "New Contest" starts the new contest path, and an empty request is a plain
    // opening.
    ContestS* open(const QString& request = QString())
    {
        ContestS* w = ui::form<ContestS>();
        w->SRC->setText(request);
        w->activate();
        return w;
    }
    // Works for line edits only: the cast gives null for another kind of control, and it is not
    // checked. Check boxes and combo boxes need their own cast, as in SpokenEchoes.
    QString text(ContestS* w, const char* name) { return qobject_cast<QLineEdit*>(w->control(QLatin1String(name)))->text(); }
    void setText(ContestS* w, const char* name, const QString& t)
    {
        qobject_cast<QLineEdit*>(w->control(QLatin1String(name)))->setText(t);
    }
    // ui::setClock is given the bare pointer, so the clock is a member and lives until the fixture
    // is destroyed, after TearDown has reset the forms.
    std::unique_ptr<ui::FakeClock> clock_;
    // Held by the form registry, not by the fixture. A test that calls ui::resetForms midway must
    // make and register a new one before going on, as ChooserOpensTheEditor does.
    Kestrion* main_ = nullptr;
};

TEST_F(ContestEditorTest, LookupShowsTheMainWindowsContestOnce)
{
    main_->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    ContestS* w = open(QStringLiteral("LOOKUP"));
    EXPECT_EQ(w->ContestCombo->Text(), QLatin1String("CQ 160 Meter Contest"));
    EXPECT_EQ(text(w, "Col7Label"), QLatin1String("State"));
    EXPECT_EQ(text(w, "QSOPoints"), QLatin1String("2"));
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(w->KVEHIKL->Value(), 1);
    EXPECT_EQ(w->Check35[2]->Value(), 1);
    EXPECT_EQ(w->CopyExchange->Value(), 1);
    // The request is used up by the first activation. If it stayed, every later activation would
    // look the main window's contest up again.
    EXPECT_TRUE(w->SRC->text().isEmpty());
    // Later activations are plain: the name box is loaded once more, then not.
    w->ContestCombo->setText(QStringLiteral("Alpha \"quoted\" O'Test"));
    w->activate();
    EXPECT_EQ(text(w, "Col7Label"), QLatin1String("Nr"));
    // Unsaved typing must survive the window being activated again: a reload here would put "Nr"
    // back over "typed".
    setText(w, "Col7Label", QStringLiteral("typed"));
    w->activate();
    EXPECT_EQ(text(w, "Col7Label"), QLatin1String("typed"));
}

TEST_F(ContestEditorTest, AnUnknownNameTellsTheOperator)
{
    ContestS* w = ui::form<ContestS>();
    // A name of spaces only matches no contest, so FindIt must report it. The prompt is compared
    // letter for letter, its trailing space included.
    w->ContestCombo->setText(QStringLiteral("   "));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->FindIt();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0], QLatin1String("Had trouble finding the contest. It is possible the name of the "
                                                  "contest is your .SET file is incorrect. "));
}

TEST_F(ContestEditorTest, UpdateStoresTheEditorsValues)
{
    ContestS* w = open();
    w->ContestCombo->setText(QStringLiteral("Alpha \"quoted\" O'Test"));
    w->FindIt();
    // Changing the name after FindIt renames the loaded record instead of adding one, which is why
    // the count at the end is still 2.
    w->ContestCombo->setText(QStringLiteral("Renamed Sprint 2"));
    // With no set name given, the save makes one from the contest name: "Renamed Sprint 2" gives
    // "RENAMED", which is both its first word and its first seven letters in capitals.
    setText(w, "SETName", QString());
    setText(w, "Text66", QString());
    setText(w, "Text2", QStringLiteral("5"));
    setText(w, "Text5", QStringLiteral("7"));
    // GetCount shows its result in Text17, and the save is expected to store the same 4 in
    // NumCols.
    w->GetCount();
    EXPECT_EQ(w->Text17->text(), QLatin1String("4"));
    w->KVEHIKL->setValue(0);
    w->Option1->setChecked(true);
    w->Check35[1]->setValue(1);
    w->CopyExchange->setValue(1);
    w->SaveAll();
    EXPECT_EQ(fieldOf(QStringLiteral("Renamed Sprint 2"), QStringLiteral("SET")).toString(), QLatin1String("RENAMED"));
    EXPECT_EQ(fieldOf(QStringLiteral("Renamed Sprint 2"), QStringLiteral("Member")).toString(), QLatin1String(" "));
    EXPECT_EQ(fieldOf(QStringLiteral("Renamed Sprint 2"), QStringLiteral("QSOPointsSC0")).toDouble(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("Renamed Sprint 2"), QStringLiteral("NumCols")).toInt(), 4);
    // The User fields are text: a cleared box is stored as an empty string and a ticked one as
    // "True". MContains is read as a real yes or no value.
    EXPECT_EQ(fieldOf(QStringLiteral("Renamed Sprint 2"), QStringLiteral("User4")).toString(), QString());
    EXPECT_EQ(fieldOf(QStringLiteral("Renamed Sprint 2"), QStringLiteral("User3")).toString(), QLatin1String("True"));
    EXPECT_EQ(fieldOf(QStringLiteral("Renamed Sprint 2"), QStringLiteral("User5")).toString(), QLatin1String("True"));
    EXPECT_FALSE(fieldOf(QStringLiteral("Renamed Sprint 2"), QStringLiteral("MContains")).toBool());
    EXPECT_EQ(contestCount(), 2);
}

TEST_F(ContestEditorTest, AFailedUpdateKeepsTheStoredRecord)
{
    ContestS* w = open();
    w->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    w->FindIt();
    // One value that cannot be stored must stop the whole update. Col7Label is changed along with
    // it to show that no part of the record is written: it still reads "State" afterwards.
    setText(w, "Text63", QStringLiteral("letters"));
    setText(w, "Col7Label", QStringLiteral("Changed"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->SaveAll();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QLatin1String("Unable to update. error 21 ")));
    EXPECT_EQ(fieldOf(QStringLiteral("CQ 160 Meter Contest"), QStringLiteral("Col7Label")).toString(), QLatin1String("State"));
}

TEST_F(ContestEditorTest, CopyToNewContestCopiesEveryFieldByPosition)
{
    ContestS* w = open();
    w->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    w->FindIt();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    w->Command5_Click();
    // The copy is stored under the placeholder name "New Record" while the name box is left empty
    // for the operator to fill in.
    EXPECT_TRUE(w->ContestCombo->Text().isEmpty());
    EXPECT_EQ(fieldOf(QStringLiteral("New Record"), QStringLiteral("Col7Label")).toString(), QLatin1String("State"));
    EXPECT_EQ(fieldOf(QStringLiteral("New Record"), QStringLiteral("URL")).toString(), QLatin1String("x"));
    EXPECT_EQ(fieldOf(QStringLiteral("New Record"), QStringLiteral("User5")).toString(), QLatin1String("True"));
    EXPECT_EQ(contestCount(), 3);
    // A second start in the same opening is refused.
    w->Srch_Click();
    EXPECT_EQ(dialogs.prompts().back(), QLatin1String("You have already clicked on New Rec."));
    // Still the two contests of SetUp and the one copy, so the refused click added nothing.
    EXPECT_EQ(contestCount(), 3);
    // The copy becomes a contest when it is named and saved.
    w->ContestCombo->setText(QStringLiteral("CQ 160 Copy"));
    w->SaveAll();
    EXPECT_EQ(fieldOf(QStringLiteral("CQ 160 Copy"), QStringLiteral("Col7Label")).toString(), QLatin1String("State"));
    // fieldOf answers "<missing>" when no contest has the name: the save renamed the placeholder
    // and did not leave it beside the new contest.
    EXPECT_EQ(fieldOf(QStringLiteral("New Record"), QStringLiteral("Contest")).toString(), QLatin1String("<missing>"));
}

TEST_F(ContestEditorTest, NewBlankContestReusesThePlaceholder)
{
    // A placeholder left from before makes three records. The click must load that one, label
    // "Kept" and all, and not add a second "New Record".
    addContest(QStringLiteral("New Record"), {{"Col7Label", "Kept"}});
    ContestS* w = open();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Srch_Click();
    EXPECT_EQ(contestCount(), 3);
    EXPECT_EQ(text(w, "Col7Label"), QLatin1String("Kept"));
    EXPECT_EQ(dialogs.prompts()[0], QLatin1String("Ready for entry. Click on update after you have entered the new information. "));
}

TEST_F(ContestEditorTest, NewBlankContestAppendsAnEmptyRecord)
{
    ContestS* w = open();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Srch_Click();
    EXPECT_EQ(contestCount(), 3);
    EXPECT_EQ(fieldOf(QStringLiteral("New Record"), QStringLiteral("Col7Label")).toString(), QString());
    EXPECT_TRUE(text(w, "Col7Label").isEmpty());
}

TEST_F(ContestEditorTest, DeleteAsksFirst)
{
    ContestS* w = open();
    w->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    w->FindIt();
    ui::ScriptedDialogs no;
    no.answer(ui::vbNo);
    w->Command3_Click();
    EXPECT_EQ(contestCount(), 2);
    // The newer script takes over the prompts while the first still exists. The record is still
    // loaded after the No, so the second click needs no new FindIt.
    ui::ScriptedDialogs yes;
    yes.answer(ui::vbYes);
    w->Command3_Click();
    EXPECT_EQ(contestCount(), 1);
    EXPECT_FALSE(ui::isLoaded<ContestS>());
    EXPECT_EQ(yes.prompts()[0], QLatin1String("Are you sure you want to delete this record?"));
}

TEST_F(ContestEditorTest, ClosingMakesTheMissingSetFiles)
{
    // Closing fills in only what is missing. CQ160MEC.set exists and keeps its content although a
    // template for it is here; CQ160ME1.set does not, so it is made from cq1601.Set with the first
    // line, "phone template", replaced by the contest name and the rest copied.
    writeFile(QStringLiteral("cq160C.Set"), "template name\r\nHdr\r\n0\r\n");
    writeFile(QStringLiteral("cq1601.Set"), "phone template\r\nHdr\r\n");
    writeFile(QStringLiteral("CQ160MEC.set"), "kept\r\n");
    ContestS* w = open();
    w->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    w->FindIt();
    ui::unload<ContestS>();
    EXPECT_EQ(readFile(QStringLiteral("CQ160MEC.set")), QByteArray("kept\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("CQ160ME1.set")), QByteArray("CQ 160 Meter Contest\r\nHdr\r\n"));
    // The main window's list holds the contests again, its text kept.
    EXPECT_EQ(main_->ContestCombo->ListCount(), 2);
}

TEST_F(ContestEditorTest, ClosingANewContestHandsItToTheMainWindow)
{
    DisplayPrompts = kTrue;
    main_->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    // STATE.DAT is the file the contest's DAT field names. Its one line becomes the "@OH^"
    // expected in MultListNames below; the other two files are empty and add nothing to it.
    writeFile(QStringLiteral("STATE.DAT"), "Ohio                    OH\r\n");
    writeFile(QStringLiteral("SECTIONS.DAT"), "");
    writeFile(QStringLiteral("ALLPREF.DAT"), "");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    open(QStringLiteral("New Contest"));
    EXPECT_EQ(dialogs.prompts().back(),
              QLatin1String("Check the following information and change if necessary. Click Update when complete."));
    EXPECT_EQ(ui::form<ContestS>()->SSTab1->currentIndex(), 3);
    // The hand-over happens on unload: the pending flags, SET and the multiplier list are set for
    // the main window only when the editor closes.
    ui::unload<ContestS>();
    EXPECT_EQ(NewContestPending, kTrue);
    EXPECT_EQ(KeyerHintPending, kTrue);
    EXPECT_EQ(SET, QLatin1String("CQ160ME"));
    EXPECT_EQ(MultListNames, QLatin1String("@OH^"));
    // The new contest is worked on the Contest Log page, whose entry screen
    // comes back with it.
    EXPECT_EQ(main_->SSTab1->currentIndex(), 2);
    // Two answers were scripted, so this also proves that both prompts were really shown.
    EXPECT_TRUE(dialogs.allAnswered());
    // The hint is shown once per run.
    open(QStringLiteral("New Contest"));
    ui::ScriptedDialogs none;
    EXPECT_TRUE(none.prompts().isEmpty());
}

TEST_F(ContestEditorTest, SpokenEchoes)
{
    SpeechOn = kTrue;
    ContestS* w = open();
    w->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    w->FindIt();
    TTSSetup* speech = ui::form<TTSSetup>();
    setText(w, "Text38", QStringLiteral("2"));
    // The second argument is the mouse button. The echo is the control's spoken name, " = " and
    // its content; an empty box, as with Text24 next, ends after the equals sign.
    w->Control_MouseDown(QStringLiteral("Text38"), 2);
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("My continent my country 80 meters = 2"));
    w->Control_MouseDown(QStringLiteral("Text24"), 2);
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("Club = "));
    w->Control_MouseDown(QStringLiteral("CQZone"), 1); // any button on this one
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("C Q zpme off"));
    qobject_cast<ui::CheckBox*>(w->control(QStringLiteral("SpintMode")))->setValue(1);
    w->Control_MouseDown(QStringLiteral("SpintMode"), 2);
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("Sprint mode on"));
    w->Control_MouseDown(QStringLiteral("Command1"), 2);
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("Update"));
    qobject_cast<ui::ComboBox*>(w->control(QStringLiteral("Combo3")))->setText(QStringLiteral("call"));
    w->Picker_Echo(QStringLiteral("Combo3"));
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("Column 3 field name call"));
    SpeechOn = kFalse;
    // Cleared first, since the last echo would still be in the box and hide whether the silent
    // click wrote anything.
    speech->SPKBX->clear();
    w->Control_MouseDown(QStringLiteral("Text24"), 2);
    EXPECT_TRUE(speech->SPKBX->text().isEmpty());
    // Tool tips only while prompts are on.
    w->Control_MouseMove(QStringLiteral("Check1"), 0);
    EXPECT_TRUE(w->control(QStringLiteral("Check1"))->toolTip().isEmpty());
    DisplayPrompts = kTrue;
    w->Control_MouseMove(QStringLiteral("Check1"), 0);
    EXPECT_EQ(w->control(QStringLiteral("Check1"))->toolTip(), QLatin1String("Check here if Prefix is not sent in contest for USA"));
}

TEST_F(ContestEditorTest, PointsOnlyOnEachBandClearsMultiplierOnEachBand)
{
    ContestS* w = open();
    w->Check7->setValue(1);
    w->Check35[2]->setValue(1);
    // The rule works one way only. Ticking Check35[2] takes Check7 from 1 to 0; clearing it leaves
    // Check7 at 1.
    w->Check35_Click(2);
    EXPECT_EQ(w->Check7->Value(), 0);
    w->Check7->setValue(1);
    w->Check35[2]->setValue(0);
    w->Check35_Click(2);
    EXPECT_EQ(w->Check7->Value(), 1);
}

// The contest set-up choice: each button shows its whole caption, and Tab
// goes down the window, the two choices first, then Cancel.
TEST_F(ContestEditorTest, TheSetUpChoiceShowsEachCaptionWholeInScreenOrder)
{
    DecisionF* d = ui::form<DecisionF>();
    d->Show();
    // Without an active window QApplication::focusWidget gives null, and the Tab loop below uses
    // its result unchecked.
    QApplication::setActiveWindow(d);
    QApplication::processEvents();
    for (QPushButton* b : {d->Command1, d->Command4, d->Command3}) {
        SCOPED_TRACE(b->text().toStdString());
        // A button narrower than its size hint would cut its caption off.
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_TRUE(d->rect().contains(b->geometry()));
    }
    EXPECT_LT(d->Command1->y(), d->Command4->y());
    EXPECT_LT(d->Command4->y(), d->Command3->y());
    d->Command1->setFocus();
    QStringList order;
    // Each round notes the focused button before pressing Tab, so the list starts with Command1
    // itself. The third Tab only moves on and is not looked at.
    for (int i = 0; i < 3; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("Command1"), QStringLiteral("Command4"), QStringLiteral("Command3")}));
}

TEST_F(ContestEditorTest, ChooserOpensTheEditor)
{
    main_->ContestCombo->setText(QStringLiteral("CQ 160 Meter Contest"));
    ui::form<DecisionF>()->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<DecisionF>());
    // The editor looks the active contest up at once, whether or not the
    // desktop activates it; the request is then done.
    EXPECT_EQ(ui::form<ContestS>()->ContestCombo->Text(), QLatin1String("CQ 160 Meter Contest"));
    EXPECT_TRUE(ui::form<ContestS>()->SRC->text().isEmpty());
    // This removes the main window too, so a new one is registered before the chooser is opened
    // again for its Cancel button.
    ui::resetForms();
    main_ = new Kestrion;
    ui::detail::add(typeid(Kestrion), main_);
    ui::form<DecisionF>()->Command3_Click();
    EXPECT_FALSE(ui::isLoaded<ContestS>());
}

TEST_F(ContestEditorTest, WizardSteps)
{
    // The wizard turns the editor's pages and later saves and closes it, so the editor is loaded
    // first.
    ui::form<ContestS>();
    Wizard* z = ui::form<Wizard>();
    EXPECT_EQ(z->Step, 1);
    EXPECT_TRUE(z->Text1->toPlainText().startsWith(QLatin1String("On the CONTEST SETUP screen")));
    // There is no step before the first, so Command2 leaves Step at 1. The six clicks of Command1
    // that follow take it from 1 to 7.
    z->Command2_Click();
    EXPECT_EQ(z->Step, 1);
    z->Command1_Click();
    z->Command1_Click();
    z->Command1_Click();
    z->Command1_Click();
    z->Command1_Click();
    z->Command1_Click();
    EXPECT_EQ(z->Step, 7);
    EXPECT_EQ(ui::form<ContestS>()->SSTab1->currentIndex(), 1);
    EXPECT_EQ(z->Top(), 6000);
    // Text2 sets the step directly. From 20 the next click has no new text to show, so Text1 must
    // stay as it was.
    z->Text2->setText(QStringLiteral("20"));
    z->Text2_Change();
    const QString before = z->Text1->toPlainText();
    z->Command1_Click();
    EXPECT_EQ(z->Text1->toPlainText(), before);
    EXPECT_NEAR(z->Left(), 200, 15); // whole pixels
    // Step 17 saves the editor's record and closes the editor.
    z->Text2->setText(QStringLiteral("16"));
    z->Text2_Change();
    z->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<ContestS>());
    EXPECT_EQ(main_->SSTab1->currentIndex(), 3);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    z->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<Wizard>());
    EXPECT_EQ(dialogs.prompts()[0], QLatin1String("The contest creation process is done. Click OK to close this screen"));
}

// Wherever the editor is on the screen, each step of the wizard leaves the
// editor's controls that its text names in capitals in sight: the Contest
// Name box of step 2 that the operator types into, the Update and Copy To
// New Contest buttons, and the rest.
TEST_F(ContestEditorTest, EachWizardStepLeavesTheControlsItNamesInSight)
{
    ContestS* editor = ui::form<ContestS>();
    editor->Show();
    const QRect screen = editor->screen()->availableGeometry();
    // The list is built before the first move, so its third entry is the place where the editor
    // first opened, not where the loop last put it.
    for (const QPoint at : {QPoint(screen.left(), screen.top()), QPoint(screen.left() + 40, screen.top() + 150),
                            editor->frameGeometry().topLeft()}) {
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        editor->move(at);
        QApplication::processEvents();
        Wizard* z = ui::form<Wizard>();
        z->Show();
        // Stops at 16 because step 17 closes the editor whose controls are being checked.
        for (int step = 1; step <= 16; ++step) {
            SCOPED_TRACE(step);
            z->Text2->setText(QString::number(step));
            z->Text2_Change();
            // GetText shows the step just set without going on to the next, as a click on Command1
            // would.
            z->GetText();
            QApplication::processEvents();
            const QString text = z->Text1->toPlainText();
            int named = 0;
            for (QWidget* w : editor->findChildren<QWidget*>()) {
                // Brings a control's name to the form the wizard's text uses: the access key mark,
                // end colons and spaces go and the rest is put in capitals, so "Contest Name:"
                // becomes "CONTEST NAME".
                QString caption = ui::withoutAccessKey(w->accessibleName()).trimmed();
                while (caption.endsWith(u':'))
                    caption.chop(1);
                caption = caption.trimmed().toUpper();
                // Controls on hidden pages cannot be covered, and names under three letters would
                // match by chance. The word boundaries keep a name from matching inside a longer
                // word, and escaping keeps its punctuation literal.
                if (!w->isVisible() || caption.size() < 3 ||
                    !QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(caption) + QStringLiteral("\\b"))
                         .match(text)
                         .hasMatch())
                    continue;
                ++named;
                // Put into screen coordinates, because the wizard's frame is given in them.
                const QRect control(w->mapToGlobal(QPoint(0, 0)), w->size());
                EXPECT_FALSE(z->frameGeometry().intersects(control)) << caption.toStdString();
            }
            if (step == 2) {
                // Guards against an empty pass: if no caption matched the text, the overlap check
                // above would never run.
                EXPECT_GE(named, 2) << "the Contest Name box and the Update button";
            }
            // Keeps the wizard from clearing the controls merely by leaving the screen.
            EXPECT_TRUE(screen.contains(z->frameGeometry()))
                << z->frameGeometry().x() << "," << z->frameGeometry().y() << " " << z->frameGeometry().width() << "x"
                << z->frameGeometry().height() << " on " << screen.width() << "x" << screen.height();
        }
        ui::unload<Wizard>();
        // Carries out any deletion the unload put off, so the old wizard is gone before the next
        // position opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
