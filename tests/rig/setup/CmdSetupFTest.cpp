// The rig definition editor against a RIGSETUP.MDB of the test's own: which
// rig its two views show, Update, the two placeholder buttons, Delete and
// Close, the field checks and tool-tip boxes, prompts and spoken echoes, and
// its Export and Import buttons.
#include "rig/RigTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/HelpForm.h"
#include "rig/setup/CmdSetupF.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QTest>

namespace {

namespace rigdb = platform::rigdb;

// The apostrophe and the double quotes check that a rig name survives its way through the database
// and the list. By name it sorts between Alpha and Charlie.
const QString Quoted = QStringLiteral("Bravo O'Neil \"B\"");
// The questions carry the program's own title (the dialog layer's, for an empty one).
const QString Msg;

// Each test starts with the same three rigs in a database of its own. The editor keeps a rig in
// two tables, rigsetup and rigsetup1, joined by the rig name, and most checks here ask whether
// both rows were treated as one rig.
class CmdSetupFTest : public rigtest::RigFolderTest
{
protected:
    void SetUp() override
    {
        RigFolderTest::SetUp();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0)), 0.25);
        // setClock() gets a bare pointer while the fixture keeps the ownership, so TearDown has to
        // take the clock out again before `clock_` is destroyed.
        ui::setClock(clock_.get());
        // The first row of rigsetup is Charlie's and the first of rigsetup1
        // Bravo's, neither of them the first rig in name order.
        addRig(QStringLiteral("Charlie"), {{"RigType", "Icom"}, {"SetFreq", "FEFE<ADDR>E005<FREQ10>FD"}}, std::nullopt);
        // The second map goes into rigsetup1; std::nullopt, as for Charlie, leaves the rig without
        // a row there. True is stored as -1, which the editor's check boxes show as 1.
        addRig(Quoted, {{"RigType", "Kenwood"}, {"SetFreq", "FA<FREQ11>;"}, {"SendAsHEX", 0}, {"RevData", -1}},
               QVariantMap{{"SLIDER1", "bravo slider"}, {"FF2C", "Br"}});
        // Added last but first by name. An editor that paired the tables by row position instead
        // of name would show Alpha with another rig's sliders.
        addRig(QStringLiteral("Alpha"), {{"RigType", "Yaesu"}, {"SetFreq", "<FREQ8>01"}, {"SendAsHEX", -1}, {"Caption8", "PR"}},
               QVariantMap{{"SLIDER1", "alpha slider"}, {"Function9", "F9"}});
    }
    void TearDown() override
    {
        // The windows go first, while the clock and the program folder they may use are still in
        // place.
        ui::resetForms();
        ui::setClock(nullptr);
        RigFolderTest::TearDown();
    }
    CmdSetupF* open() { return ui::form<CmdSetupF>(); }
    static QString boxText(CmdSetupF* w, const char* name) { return w->box(QLatin1String(name))->text(); }
    static void choose(CmdSetupF* w, const QString& rig)
    {
        // Setting the text alone loads nothing. It is the click handler that shows the rig's rows,
        // so both steps are needed to imitate a choice from the list.
        w->ContestCombo->setText(rig);
        w->ContestCombo_Click();
    }
    // Turns to the page that holds the control, so that it can be clicked.
    static void reveal(CmdSetupF* w, QWidget* control)
    {
        // isAncestorOf() finds the control however deep it lies in a page. For a control outside
        // the pages the current page stays as it is.
        for (int i = 0; i < w->Pages->count(); ++i)
            if (w->Pages->widget(i)->isAncestorOf(control))
                w->Pages->setCurrentIndex(i);
    }
    static QStringList listOf(CmdSetupF* w)
    {
        QStringList l;
        for (int i = 0; i < w->ContestCombo->ListCount(); ++i)
            l << w->ContestCombo->List(i);
        return l;
    }
    std::unique_ptr<ui::FakeClock> clock_;
};

TEST_F(CmdSetupFTest, OpensOnTheRigInItsRigBoxInBothViews)
{
    CmdSetupF* w = open();
    // The rigs were added as Charlie, Bravo, Alpha, so this order shows that the list is sorted by
    // name.
    EXPECT_EQ(listOf(w), QStringList({"Alpha", Quoted, "Charlie"}));
    EXPECT_EQ(w->ContestCombo->Text(), QLatin1String("Alpha"));
    EXPECT_EQ(w->RigN->text(), QLatin1String("Alpha"));
    EXPECT_EQ(boxText(w, "Text92"), QLatin1String("alpha slider"));
    EXPECT_EQ(w->SendAsHEX->Value(), 1);
    // So Update keeps each rig's slider row under its own name.
    w->box(QStringLiteral("Text92"))->setText(QStringLiteral("changed"));
    w->Command4_Click();
    EXPECT_EQ(text(rigdb::RigSetup1, QStringLiteral("Alpha"), QStringLiteral("SLIDER1")), QLatin1String("changed"));
    // Bravo's is the first row of rigsetup1 and would be the one hit if Update wrote to the first
    // row instead of the one with the rig's name.
    EXPECT_EQ(text(rigdb::RigSetup1, Quoted, QStringLiteral("SLIDER1")), QLatin1String("bravo slider"));
}

TEST_F(CmdSetupFTest, ChoosingARigShowsItsRowsAndDefaultCaptions)
{
    CmdSetupF* w = open();
    // Opened by hand beforehand, so that the check further down proves that choosing a rig closes
    // a tool-tip box.
    w->box(QStringLiteral("Text109"))->show();
    choose(w, Quoted);
    EXPECT_EQ(w->RigN->text(), Quoted);
    EXPECT_EQ(boxText(w, "Text10"), QLatin1String("FA<FREQ11>;"));
    EXPECT_EQ(w->ReverseData->Value(), 1);
    EXPECT_EQ(boxText(w, "Text92"), QLatin1String("bravo slider"));
    // Bravo stores no captions, so the boxes fall back to default texts. Nothing of Alpha, shown
    // just before with a Caption8 of "PR", may remain.
    EXPECT_EQ(boxText(w, "Text100"), QLatin1String("IPO"));
    EXPECT_EQ(boxText(w, "Text107"), QLatin1String("Proces"));
    EXPECT_EQ(boxText(w, "FF1C_0"), QLatin1String("FF1"));
    // The box index is one less than the key number: box 1 shows column FF2C, where this rig has
    // "Br", and box 0 falls back to "FF1".
    EXPECT_EQ(boxText(w, "FF1C_1"), QLatin1String("Br"));
    EXPECT_TRUE(w->box(QStringLiteral("Text109"))->isHidden());
    // A rig without a rigsetup1 row: its rigsetup1 boxes are empty.
    choose(w, QStringLiteral("Charlie"));
    EXPECT_EQ(boxText(w, "Text19"), QLatin1String("Icom"));
    // Bravo's slider text was here a moment ago, so an empty box shows that a missing rigsetup1
    // row clears the view and does not leave the last rig's values.
    EXPECT_EQ(boxText(w, "Text92"), QString());
    EXPECT_EQ(boxText(w, "FF1C_1"), QLatin1String("FF2"));
}

TEST_F(CmdSetupFTest, UpdateNamesBothRowsAfterTheRigNameBox)
{
    CmdSetupF* w = open();
    // Only the name box changes; the list still says Alpha. Update finds the rows by the rig that
    // was selected and stores them under the name in the box, which makes this a rename.
    w->RigN->setText(QStringLiteral("Delta"));
    w->box(QStringLiteral("Text17"))->setText(QStringLiteral("new F9"));
    w->ReverseData->setValue(1);
    w->Command4_Click();
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("Delta"), QStringLiteral("RigType")), QLatin1String("Yaesu"));
    // The checked box's 1 goes back into the database as -1.
    EXPECT_EQ(value(rigdb::RigSetup, QStringLiteral("Delta"), QStringLiteral("RevData"))->toInt(), -1);
    EXPECT_EQ(text(rigdb::RigSetup1, QStringLiteral("Delta"), QStringLiteral("Function9")), QLatin1String("new F9"));
    // value() yields nothing when no row has that name, so these two checks show that the old name
    // is gone from both tables and that no copy was left.
    EXPECT_FALSE(value(rigdb::RigSetup, QStringLiteral("Alpha"), QStringLiteral("RigName")));
    EXPECT_FALSE(value(rigdb::RigSetup1, QStringLiteral("Alpha"), QStringLiteral("RigName")));
    EXPECT_EQ(w->ContestCombo->Text(), QLatin1String("Delta"));
    EXPECT_EQ(listOf(w), QStringList({Quoted, "Charlie", "Delta"}));
    EXPECT_EQ(w->RigN->text(), QLatin1String("Delta"));
    // A rig without a rigsetup1 row gets one.
    choose(w, QStringLiteral("Charlie"));
    w->box(QStringLiteral("Text92"))->setText(QStringLiteral("tone"));
    w->Command4_Click();
    EXPECT_EQ(text(rigdb::RigSetup1, QStringLiteral("Charlie"), QStringLiteral("SLIDER1")), QLatin1String("tone"));
}

TEST_F(CmdSetupFTest, AnUpdateToAnotherRigsNameIsReportedAndStoresNothing)
{
    CmdSetupF* w = open();
    // The small first letter is deliberate: rig names are unique without regard to case, so this
    // collides with Charlie.
    w->RigN->setText(QStringLiteral("charlie"));
    w->box(QStringLiteral("Text19"))->setText(QStringLiteral("changed"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command4_Click();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    // The message opens with the number of the database error and ends with the file concerned.
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("%1 ").arg(platform::dberr::DuplicateKey)));
    EXPECT_TRUE(dialogs.prompts()[0].endsWith(QLatin1String("  RIGSETUP.MDB")));
    // The rig type was edited in the same Update. It must not be stored either when the name is
    // refused.
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("Alpha"), QStringLiteral("RigType")), QLatin1String("Yaesu"));
    EXPECT_EQ(text(rigdb::RigSetup, QStringLiteral("Charlie"), QStringLiteral("RigType")), QLatin1String("Icom"));
    EXPECT_EQ(w->ContestCombo->Text(), QLatin1String("Alpha"));
}

TEST_F(CmdSetupFTest, CopyToNewRecordOverwritesTheOneNewRecordRow)
{
    // A left-over from an earlier copy, with values in columns that the source rig does not fill.
    addRig(QStringLiteral("New Record"), {{"RigType", "stale"}, {"USB", "stale"}}, QVariantMap{{"SLIDER2", "stale"}});
    CmdSetupF* w = open();
    w->ContestCombo->setText(Quoted); // typed, not chosen: the source all the same
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList("Ready for entry. Change 'New Record' to actual name of rig. Click on "
                                             "update after you have entered the new information. "));
    // Three rigs and the one "New Record" make 4 rows; in rigsetup1, Alpha, Bravo and the copy
    // make 3. A second "New Record" would raise both counts.
    EXPECT_EQ(rowCount(rigdb::RigSetup), 4);
    EXPECT_EQ(rowCount(rigdb::RigSetup1), 3);
    const QString n = QStringLiteral("New Record");
    EXPECT_EQ(text(rigdb::RigSetup, n, QStringLiteral("RigType")), QLatin1String("Kenwood"));
    EXPECT_EQ(text(rigdb::RigSetup, n, QStringLiteral("SetFreq")), QLatin1String("FA<FREQ11>;"));
    // Bravo has no USB value, and the stale one must vanish: the row is replaced as a whole, not
    // merged with what it held.
    EXPECT_EQ(text(rigdb::RigSetup, n, QStringLiteral("USB")), QString());
    EXPECT_EQ(value(rigdb::RigSetup, n, QStringLiteral("RevData"))->toInt(), -1);
    EXPECT_EQ(text(rigdb::RigSetup1, n, QStringLiteral("SLIDER1")), QLatin1String("bravo slider"));
    EXPECT_EQ(text(rigdb::RigSetup1, n, QStringLiteral("SLIDER2")), QString());
    EXPECT_EQ(text(rigdb::RigSetup, Quoted, QStringLiteral("RigType")), QLatin1String("Kenwood"));
    EXPECT_EQ(w->ContestCombo->Text(), n);
    EXPECT_EQ(w->RigN->text(), n);
    EXPECT_EQ(boxText(w, "Text92"), QLatin1String("bravo slider"));
    // Renamed and stored, the copy is a rig of its own.
    w->RigN->setText(QStringLiteral("Echo"));
    w->Command4_Click();
    EXPECT_EQ(text(rigdb::RigSetup1, QStringLiteral("Echo"), QStringLiteral("SLIDER1")), QLatin1String("bravo slider"));
    // "New Record" is missing from the list because Update renamed that very row to Echo.
    EXPECT_EQ(listOf(w), QStringList({"Alpha", Quoted, "Charlie", "Echo"}));
}

TEST_F(CmdSetupFTest, NewBlankRecordReusesItsRows)
{
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    w->Command5_Click();
    // One row is added to each table: 3 rigs become 4, and the 2 rows of rigsetup1 become 3. The
    // new rows have an empty name, as the next checks show.
    EXPECT_EQ(rowCount(rigdb::RigSetup), 4);
    EXPECT_EQ(rowCount(rigdb::RigSetup1), 3);
    EXPECT_EQ(w->ContestCombo->Text(), QString());
    EXPECT_EQ(w->RigN->text(), QString());
    EXPECT_EQ(boxText(w, "Text92"), QString());
    // The row without a name is used again.
    w->Command5_Click();
    EXPECT_EQ(rowCount(rigdb::RigSetup), 4);
    EXPECT_EQ(rowCount(rigdb::RigSetup1), 3);
    // A "New Record" row comes first, with its values.
    addRig(QStringLiteral("New Record"), {{"RigType", "kept"}}, QVariantMap{{"SLIDER1", "kept too"}});
    w->Command5_Click();
    // An existing "New Record" is preferred to the row without a name and is shown as it is; its
    // values are not blanked.
    EXPECT_EQ(w->RigN->text(), QLatin1String("New Record"));
    EXPECT_EQ(boxText(w, "Text19"), QLatin1String("kept"));
    EXPECT_EQ(boxText(w, "Text92"), QLatin1String("kept too"));
    EXPECT_EQ(dialogs.prompts().size(), 3);
    EXPECT_EQ(dialogs.prompts()[0], QLatin1String("Ready for entry. Change 'New Record' to the actual rig name. Click on "
                                                  "update after you have entered the new information. "));
}

TEST_F(CmdSetupFTest, DeleteAsksFirst)
{
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    // Answers are used in the order given: the first click on Delete is declined, the second
    // accepted.
    dialogs.answer(ui::vbNo).answer(ui::vbYes);
    w->Command3_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QLatin1String("Are you sure you want to delete this record?"));
    EXPECT_EQ(dialogs.shown()[0].title, Msg);
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    EXPECT_EQ(dialogs.shown()[0].style, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);
    EXPECT_EQ(rowCount(rigdb::RigSetup), 3);
    EXPECT_EQ(w->RigN->text(), QLatin1String("Alpha"));
    w->Command3_Click();
    EXPECT_FALSE(value(rigdb::RigSetup, QStringLiteral("Alpha"), QStringLiteral("RigName")));
    EXPECT_FALSE(value(rigdb::RigSetup1, QStringLiteral("Alpha"), QStringLiteral("RigName")));
    // Of the two rows in rigsetup1 only Bravo's is left, so Delete took Alpha out of both tables.
    EXPECT_EQ(rowCount(rigdb::RigSetup1), 1);
    // After the deletion the editor moves on to the first remaining rig in name order and shows
    // it.
    EXPECT_EQ(w->ContestCombo->Text(), Quoted);
    EXPECT_EQ(w->RigN->text(), Quoted);
    // A rig without a rigsetup1 row is deleted all the same.
    dialogs.answer(ui::vbYes);
    choose(w, QStringLiteral("Charlie"));
    w->Command3_Click();
    // Charlie had no row in rigsetup1, so only the count of rigsetup falls, from 2 to 1.
    EXPECT_EQ(rowCount(rigdb::RigSetup), 1);
    EXPECT_EQ(rowCount(rigdb::RigSetup1), 1);
}

TEST_F(CmdSetupFTest, CloseAsksForNoRestartSinceChangesAreInEffect)
{
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    w->Command1_Click();
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_FALSE(ui::isLoaded<CmdSetupF>());
}

TEST_F(CmdSetupFTest, HelpExplainsTheTemplates)
{
    open()->Command6_Click();
    ASSERT_TRUE(ui::isLoaded<HelpForm>());
    const QStringList parts = ui::form<HelpForm>()->HelpText->toPlainText().split(u'\n');
    // An assertion, not an expectation, since the checks below index up to parts[6].
    ASSERT_EQ(parts.size(), 7);
    EXPECT_TRUE(parts[0].contains(QLatin1String("NA NA NA SH SL")));
    EXPECT_TRUE(parts[1].endsWith(QLatin1String("007C0000BB[1-2]{3/2}32")));
    EXPECT_TRUE(parts[6].startsWith(QLatin1String("Export and Import use two tab-delimited files")));
}

TEST_F(CmdSetupFTest, AnEditorWithoutADatabaseStaysUsable)
{
    // The file must go before the window opens, because the window fills its list from it when it
    // loads.
    QFile::remove(path(QStringLiteral("RIGSETUP.MDB")));
    CmdSetupF* w = open();
    EXPECT_EQ(w->ContestCombo->ListCount(), 0);
    ui::ScriptedDialogs dialogs;
    // The answers follow the clicks: Update's message, Delete's question, then the message of the
    // copy button. The Yes shows that even a confirmed deletion leaves the window open.
    dialogs.answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK);
    w->Command4_Click();
    w->Command3_Click();
    w->Command2_Click();
    EXPECT_EQ(dialogs.prompts().size(), 3);
    EXPECT_TRUE(ui::isLoaded<CmdSetupF>());
}

TEST_F(CmdSetupFTest, DescriptionsRebuildTheSliderLists)
{
    CmdSetupF* w = open();
    w->Text148[6]->setText(QStringLiteral("Audio Gain"));
    w->Text148[10]->setText(QStringLiteral("Notch"));
    w->Text148[7]->setText(QStringLiteral(" RF Gain "));
    // Leaving one description rebuilds the four lists from the whole set, so the texts put into 6
    // and 10 appear as well although their handler was not called.
    w->Text148_LostFocus(7);
    // Entry n belongs to description box n: Audio Gain is 6th, RF Gain 7th and Notch 10th of 15.
    // Empty descriptions keep their comma, otherwise later sliders would move up. The spaces
    // around RF Gain are kept.
    EXPECT_EQ(boxText(w, "Text95"), QLatin1String("CW Tone,,,,,Audio Gain, RF Gain ,,,Notch,,,,,"));
    EXPECT_EQ(boxText(w, "Text93"), QLatin1String("CW Speed,CW Tone,,,,,Audio Gain, RF Gain ,,,Notch,,,,,"));
    // The short codes run parallel to the descriptions: "ag" and "rg" are initials, "no" is the
    // start of Notch, and an empty entry becomes "na" so that positions still agree. The spaces
    // round RF Gain do not affect its code.
    EXPECT_EQ(boxText(w, "Text94"), QLatin1String("tn na na na na ag rg na na no na na na na na"));
    // This list and the long one in Text93 have CW Speed in front, so they hold 16 entries and
    // each slider stands one place later than in the other two.
    EXPECT_EQ(boxText(w, "Text7"), QLatin1String("cs tn na na na na ag rg na na no na na na na na"));
    // Leaving the description list puts it into effect at once, slider 1 first.
    w->Text95_LostFocus();
    ASSERT_EQ(SliderDesc.size(), 15);
    EXPECT_EQ(SliderDesc[0], QLatin1String("CW Tone"));
    // SliderDesc counts from 0, so slider 6 is at index 5.
    EXPECT_EQ(SliderDesc[5], QLatin1String("Audio Gain"));
    // A comma inside a description makes a sixteenth entry.
    w->Text148[2]->setText(QStringLiteral("Low, High"));
    w->Text148_LostFocus(2);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Text95_LostFocus();
    EXPECT_EQ(dialogs.prompts(), QStringList("You need 14 commas in the title Desc Field which means you need 15 titles"));
    // The warning does not stop the list from taking effect. "Low, High" is split at its comma, so
    // slider 2 becomes "Low" and the entries after it move one place on.
    EXPECT_EQ(SliderDesc.size(), 16);
    EXPECT_EQ(SliderDesc[1], QLatin1String("Low"));
}

TEST_F(CmdSetupFTest, TheRigTypeCheckComparesLetterCase)
{
    CmdSetupF* w = open();
    const struct
    {
        const char* type;
        bool warned;
    } cases[] = {{"ICOM", true}, {"Icom", false}, {"Ten-Tec", false}, {"Yeasu", true}, {"", false}};
    for (const auto& c : cases) {
        w->box(QStringLiteral("Text19"))->setText(QLatin1String(c.type));
        // A new script for each case, so that the prompt count is that of this case alone.
        ui::ScriptedDialogs dialogs;
        if (c.warned)
            dialogs.answer(ui::vbOK);
        w->Text19_LostFocus();
        EXPECT_EQ(dialogs.prompts().size(), c.warned ? 1 : 0) << c.type;
        // The check only warns; the typed text stays, whether it was accepted or not.
        EXPECT_EQ(boxText(w, "Text19"), QLatin1String(c.type));
    }
}

TEST_F(CmdSetupFTest, ToolTipBoxesOpenOnARightClickAndCloseOnEnterOrEsc)
{
    CmdSetupF* w = open();
    w->show();
    QLineEdit* caption = w->box(QStringLiteral("Text100"));
    QLineEdit* tip = w->box(QStringLiteral("Text109"));
    w->Opener_MouseDown(caption, 1);
    // Button 1 is the left one and must not open the box; button 2, the right one, does.
    EXPECT_TRUE(tip->isHidden());
    w->Opener_MouseDown(caption, 2);
    EXPECT_FALSE(tip->isHidden());
    // The caption stays disabled while its tool-tip box is open and is enabled again when the box
    // closes.
    EXPECT_FALSE(caption->isEnabled());
    int key = 13;
    w->ToolTipBox_KeyPress(tip, key);
    // The handler takes the key by reference and sets it to 0, which marks Enter as used up.
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(tip->isHidden());
    EXPECT_TRUE(caption->isEnabled());
    // A real right click and Esc; typed text goes into the box.
    reveal(w, w->box(QStringLiteral("Text101")));
    QTest::mousePress(w->box(QStringLiteral("Text101")), Qt::RightButton);
    QLineEdit* tip2 = w->box(QStringLiteral("Text110"));
    ASSERT_FALSE(tip2->isHidden());
    QTest::keyClicks(tip2, QStringLiteral("Attenuator"));
    QTest::keyClick(tip2, Qt::Key_Escape);
    EXPECT_TRUE(tip2->isHidden());
    // Esc closes the box just as Enter does and does not undo what was typed.
    EXPECT_EQ(tip2->text(), QLatin1String("Attenuator"));
    // The user field's box opens without taking the focus or disabling it.
    QLineEdit* user = w->box(QStringLiteral("Text121"));
    w->Opener_MouseDown(user, 2);
    EXPECT_FALSE(w->box(QStringLiteral("Text131"))->isHidden());
    EXPECT_TRUE(user->isEnabled());
    // The FF keys' boxes open from the caption or the command, speech on or off.
    for (int16_t speech : {kFalse, kTrue}) {
        SpeechOn = speech;
        // The previous pass ends with this box open, so it is hidden first; otherwise the check
        // after the click would prove nothing.
        w->Text147[2]->hide();
        w->Opener_MouseDown(w->FF1C[2], 2);
        EXPECT_FALSE(w->Text147[2]->isHidden());
        key = 27;
        w->ToolTipBox_KeyPress(w->Text147[2], key);
        EXPECT_TRUE(w->Text147[2]->isHidden());
        // The key's caption and its command share one tool-tip box, so either of them has to open
        // Text147[2].
        w->Opener_MouseDown(w->Text146[2], 2);
        EXPECT_FALSE(w->Text147[2]->isHidden());
    }
}

TEST_F(CmdSetupFTest, PromptsOnlyWhileDisplayPromptsIsSet)
{
    CmdSetupF* w = open();
    const char* const prompted[] = {"Text11", "Text19", "Text25", "Text42", "Text43", "Command2", "Command5", "ExportIt",
                                    "ImportIt"};
    // DisplayPrompts is read when the mouse moves over a control. That is why the same window can
    // be tried with the setting off and then on, without opening it again.
    DisplayPrompts = kFalse;
    for (const char* name : prompted)
        w->Control_MouseMove(w->control(QLatin1String(name)));
    for (const char* name : prompted)
        EXPECT_TRUE(w->control(QLatin1String(name))->toolTip().isEmpty()) << name;
    // The caption boxes tell of their tool-tip box whatever the setting.
    w->Control_MouseMove(w->control(QStringLiteral("Text105")));
    EXPECT_EQ(w->control(QStringLiteral("Text105"))->toolTip(),
              QLatin1String("Right Click to change Tool Tip for this field"));
    // Releasing the button over a caption box sets the same hint as moving over it, here too with
    // prompts off.
    w->Text100_MouseUp();
    EXPECT_EQ(w->control(QStringLiteral("Text100"))->toolTip(),
              QLatin1String("Right Click to change Tool Tip for this field"));
    DisplayPrompts = kTrue;
    for (const char* name : prompted)
        w->Control_MouseMove(w->control(QLatin1String(name)));
    EXPECT_EQ(w->control(QStringLiteral("Text19"))->toolTip(),
              QLatin1String("Should be one of three KENWOOD, YAESU, or ICOM only"));
    EXPECT_EQ(w->control(QStringLiteral("Text43"))->toolTip(), QLatin1String("User defined but by default is XMT off"));
    EXPECT_EQ(w->control(QStringLiteral("ImportIt"))->toolTip(), QLatin1String("Import from RIGNAME.CSV.TXT"));
}

TEST_F(CmdSetupFTest, RightClicksSpeakWhileSpeechIsOn)
{
    CmdSetupF* w = open();
    w->show();
    TTSSetup* speech = ui::form<TTSSetup>();
    // SPKBX receives the text to be spoken, so the test can read it there. It is emptied first to
    // show that a right click with speech off adds nothing.
    speech->SPKBX->clear();
    QTest::mousePress(w->RigN, Qt::RightButton);
    EXPECT_TRUE(speech->SPKBX->text().isEmpty());
    SpeechOn = kTrue;
    const struct
    {
        QWidget* control;
        const char* spoken;
    } cases[] = {
        {w->RigN, "Rig name = Alpha"},
        {w->box(QStringLiteral("Text10")), "Set frequency = <FREQ8>01"},
        {w->box(QStringLiteral("Text17")), "Function 9 = F9"},
        {w->box(QStringLiteral("Text39")), "Function 9 description = "},
        {w->box(QStringLiteral("Text51")), "Rig address 7 = "},
        {w->SendAsHEX, "Send as hex on"},
        {w->ReverseData, "Reverse data off"},
        {w->Command2, "Copy to new record"},
        {w->ImportIt, "Import"},
    };
    for (const auto& c : cases) {
        // The mouse press needs a visible control, so its page is brought to the front first.
        reveal(w, c.control);
        QTest::mousePress(c.control, Qt::RightButton);
        EXPECT_EQ(speech->SPKBX->text(), QLatin1String(c.spoken));
    }
    w->ContestCombo_Click();
    EXPECT_EQ(speech->SPKBX->text(), QLatin1String("Select Rig = Alpha"));
    speech->SPKBX->clear();
}

// ---- Export and Import through the window --------------------------------------------------

TEST_F(CmdSetupFTest, ExportWritesBothFilesAndLeavesTheRescanFlagAlone)
{
    // Both settings are tried, since an export that always set or always cleared the flag would
    // pass with one of them.
    for (int16_t rescan : {kFalse, kTrue}) {
        RescanDone = rescan;
        CmdSetupF* w = open();
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbOK);
        w->ExportIt_Click();
        EXPECT_EQ(dialogs.prompts(), QStringList({"Do you want to Export RIGNAME.CSV.TXT ?",
                                                  "Do you want to Export RIGNAME1.CSV.TXT ?", "Done"}));
        EXPECT_EQ(dialogs.shown()[0].title, Msg);
        EXPECT_EQ(RescanDone, rescan);
        EXPECT_FALSE(ui::isLoaded<CmdSetupF>());
        // The second pass needs a newly opened window. It also exports over the files of the first
        // pass, so replacing existing files is covered too.
        ui::resetForms();
    }
    EXPECT_TRUE(readFile(QStringLiteral("RIGNAME.CSV.TXT")).startsWith("RigName\tSpare1\t"));
    EXPECT_TRUE(readFile(QStringLiteral("RIGNAME1.CSV.TXT")).contains("\r\nAlpha\talpha slider\t"));
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("RIGNAME*")}, QDir::Files).size(), 2);
}

TEST_F(CmdSetupFTest, ExportOfOneFileAloneAndItsWarnings)
{
    // A TAB is the column separator of the export file, so this value would be split in two when
    // read back. The export still writes it, but names the rig and the column.
    db().execute(QStringLiteral("UPDATE rigsetup SET USB = ? WHERE RigName = 'Charlie'"), {QStringLiteral("a\tb")});
    writeFile(QStringLiteral("rigname.csv.txt"), "old");
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    // Yes to the first file, OK to the warning about the TAB, No to the second file.
    dialogs.answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbNo);
    w->ExportIt_Click();
    ASSERT_EQ(dialogs.prompts().size(), 3);
    EXPECT_EQ(dialogs.prompts()[1], QLatin1String("RIGNAME.CSV.TXT holds values with a TAB or a line break, which will "
                                                  "not read back:\r\nrig Charlie, column USB"));
    // The file of that name is replaced, whatever the case of its name.
    EXPECT_TRUE(readFile(QStringLiteral("rigname.csv.txt")).contains("\r\nCharlie\t"));
    // Where file names differ by case, a second file in capitals would show that the old one had
    // not been the one replaced.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("RIGNAME.CSV.TXT"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("RIGNAME1.CSV.TXT"))));
    // With one file declined there is neither the "Done" message nor the closing of the window
    // that follow an export of both.
    EXPECT_TRUE(ui::isLoaded<CmdSetupF>());
}

TEST_F(CmdSetupFTest, AFileThatCannotBeWrittenIsReported)
{
    // A directory of that name cannot be opened as a file, which makes the write fail whatever
    // rights the test runs with.
    QDir(dir_.path()).mkdir(QStringLiteral("RIGNAME.CSV.TXT"));
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    // Calls the part for the first file alone, so no question about RIGNAME1.CSV.TXT needs an
    // answer.
    w->ExportRigNames();
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_TRUE(dialogs.prompts()[1].startsWith(QLatin1String("Error 44 ")));
    EXPECT_TRUE(dialogs.prompts()[1].endsWith(QLatin1String(" is RIGNAME.CSV.TXT open already?")));
}

TEST_F(CmdSetupFTest, ImportReadsBothFilesAndCloses)
{
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbOK);
    w->ExportIt_Click();
    // With both tables emptied, whatever is found at the end can only have come from the files.
    db().execute(QStringLiteral("DELETE FROM rigsetup"));
    db().execute(QStringLiteral("DELETE FROM rigsetup1"));
    // The export closed the window, so the old pointer must not be used any more.
    w = open();
    dialogs.answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbOK);
    // The two halves of the import are called one by one, so that the button's "WAIT" between them
    // can be seen.
    w->ImportRigNames();
    EXPECT_EQ(w->ImportIt->text(), QLatin1String("WAIT"));
    w->ImportRigNames1();
    // The first three prompts belong to the export above.
    EXPECT_EQ(dialogs.prompts().mid(3), QStringList({"Do you want to Import RIGNAME.CSV.TXT ?",
                                                     "Do you want to Import RIGNAME1.CSV.TXT ?", "DONE"}));
    EXPECT_EQ(rowCount(rigdb::RigSetup), 3);
    EXPECT_EQ(text(rigdb::RigSetup1, QStringLiteral("Alpha"), QStringLiteral("SLIDER1")), QLatin1String("alpha slider"));
    EXPECT_FALSE(ui::isLoaded<CmdSetupF>());
}

TEST_F(CmdSetupFTest, AFailedImportStoresNothingAndKeepsTheWindow)
{
    // The header names a column that rigsetup does not have. The file's name differs in case from
    // the one asked for and is found all the same.
    writeFile(QStringLiteral("RigName.csv.txt"), QByteArray("RigName\tbroken\r\n"));
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    // The answers go in pairs, a question and then its error message. A failure of the first file
    // does not keep the second from being offered.
    dialogs.answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK);
    w->ImportIt_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList({"Do you want to Import RIGNAME.CSV.TXT ?",
                                              "Error Loading File\r\nNothing from RIGNAME.CSV.TXT was stored.",
                                              "Do you want to Import RIGNAME1.CSV.TXT ?", "RIGNAME1.CSV.TXT not found"}));
    // The caption is back from "WAIT", so the import can be tried again in the window that stayed
    // open.
    EXPECT_EQ(w->ImportIt->text(), QLatin1String("Import"));
    EXPECT_TRUE(ui::isLoaded<CmdSetupF>());
    EXPECT_EQ(rowCount(rigdb::RigSetup), 3);
    // Declined questions change nothing.
    dialogs.answer(ui::vbNo).answer(ui::vbNo);
    w->ImportIt_Click();
    // Both No answers were used, so each file was asked about and no further prompt took one of
    // them.
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
