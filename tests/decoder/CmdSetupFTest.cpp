// The decoder's rig command editor "Command Setup".
#include "KeyboardWalk.h"
#include "RigDbSupport.h"

#include "decoder/CmdSetupF.h"
#include "decoder/MtrForm.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QFocusEvent>
#include <QSet>

namespace {

using namespace quenodel;
using dectest::Columns;

class CmdSetupFTest : public dectest::RigDbTest
{
protected:
    // Tests add their rigs before this call when they check the chooser or the first row, as both
    // are filled when the window opens.
    CmdSetupF* open() { return ui::form<CmdSetupF>(); }
    // Names come back in the order of the list, so comparing the result checks the sorting as well
    // as the contents.
    static QStringList chooserList(CmdSetupF* w)
    {
        QStringList names;
        for (int i = 0; i < w->ContestCombo->ListCount(); ++i)
            names << w->ContestCombo->List(i);
        return names;
    }
    // Picks a rig from the chooser's list, as the operator does.
    static void pick(CmdSetupF* w, const QString& name)
    {
        // Setting the text alone shows no rig; the click handler looks up whatever the text holds.
        // That lets tests pick names that are not in the list.
        w->ContestCombo->setText(name);
        w->ContestCombo_Click();
    }
};

TEST_F(CmdSetupFTest, SeventyThreeFieldsEachBoundToItsOwnColumn)
{
    CmdSetupF* w = open();
    EXPECT_EQ(w->boundCount(), 73);
    // A sample of pairs, mostly controls whose names give no hint of their column, so a swapped
    // binding would otherwise go unnoticed.
    const struct
    {
        const char* control;
        const char* column;
    } spots[] = {
        {"RigN", "RigName"},       {"Text53", "Band"},     {"Text52", "GENOFF"},    {"Text19", "RigType"},
        {"Text7", "SSScan"},       {"Text41", "GetFreq"},  {"Text12", "ReadFreq"},  {"Text11", "Add1"},
        {"Text51", "Add7"},        {"Text25", "Function1"}, {"Text18", "Function8"}, {"Text17", "Function9"},
        {"Text1", "F1Desc"},       {"Text39", "F9Desc"},   {"Text57", "Cap1"},      {"Text65", "Cap9"},
        {"Text44", "ADesc"},       {"Text45", "BDesc"},    {"XITDOWN", "XITDOWN"},  {"Text56", "XITUP"},
        {"SendAsHEX", "SendAsHEX"}, {"ReverseData", "RevData"},
    };
    for (const auto& s : spots)
        EXPECT_EQ(w->columnOf(QLatin1String(s.control)), QLatin1String(s.column)) << s.control;
    // No column twice, each one of the table's.
    QSet<QString> columns;
    // The walk covers all child widgets, also labels and buttons; those without a column answer
    // with an empty name and are skipped.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const QString column = w->columnOf(c->objectName());
        if (column.isEmpty())
            continue;
        EXPECT_FALSE(columns.contains(column)) << column.toStdString();
        // A position below zero would mean that the rig table has no such column.
        EXPECT_GE(platform::rigdb::rigSetupPosition(column), 0) << column.toStdString();
        columns << column;
    }
    // Together with the duplicate check this shows 73 different columns on controls that really
    // exist in the window, which the count from boundCount alone would not.
    EXPECT_EQ(columns.size(), 73);
    EXPECT_EQ(w->Caption(), QLatin1String("Command Setup"));
}

TEST_F(CmdSetupFTest, OpensWithTheChooserInNameOrderAndTheTablesFirstRow)
{
    // A ticked flag is stored as -1, while the check box shows it as 1; the form converts in both
    // directions.
    addRig(QStringLiteral("TS-850S"), {{"VFOA", QStringLiteral("FR0;")}, {"SendAsHEX", -1}});
    addRig(QStringLiteral("FT-1000"));
    // Five rows are added but four are listed: a Null name is left out, while an empty name is
    // kept and sorts first.
    addRig(QVariant());           // no name: no rig to choose
    addRig(QStringLiteral(""));   // the blank row is listed
    addRig(QStringLiteral("K3 \"Elecraft\" O'Brien"));
    CmdSetupF* w = open();
    EXPECT_EQ(chooserList(w), (QStringList{"", "FT-1000", "K3 \"Elecraft\" O'Brien", "TS-850S"}));
    // The first row in name order has no name; the boxes show the table's first row.
    EXPECT_EQ(w->ContestCombo->Text(), QString());
    ASSERT_NE(w->Data1(), nullptr);
    EXPECT_EQ(w->Data1()->AbsolutePosition(), 0);
    // The expected name is read from the record itself, because the table's own first row need not
    // be the first by name.
    EXPECT_EQ(w->RigN->text(), conv::Nz(w->Data1()->field(0)));

    pick(w, QStringLiteral("TS-850S"));
    EXPECT_EQ(w->box(QStringLiteral("Text8"))->text(), QLatin1String("FR0;"));
    EXPECT_EQ(w->SendAsHEX->Value(), 1);

    // The lookup ignores case and has to cope with both kinds of quote in one name; the box then
    // shows the stored spelling, not the typed one.
    pick(w, QStringLiteral("k3 \"elecraft\" o'brien"));
    EXPECT_EQ(w->RigN->text(), QLatin1String("K3 \"Elecraft\" O'Brien"));
    // This rig has no SendAsHEX value, so the tick left by the previous rig must go.
    EXPECT_EQ(w->SendAsHEX->Value(), 0);
    // A typed name shows nothing until it is picked.
    w->ContestCombo->setText(QStringLiteral("FT-1000"));
    EXPECT_EQ(w->RigN->text(), QLatin1String("K3 \"Elecraft\" O'Brien"));
    pick(w, QStringLiteral("no such rig"));
    // A name without a match empties the boxes instead of leaving the last rig in them.
    EXPECT_EQ(w->RigN->text(), QString());
}

TEST_F(CmdSetupFTest, CopyToNewRecordCopiesByPositionIntoOneWorkRow)
{
    addRig(QStringLiteral("TS-850S"),
           {{"VFOA", QStringLiteral("FR0;")}, {"Function3", QStringLiteral("FN3")}, {"RevData", -1}, {"Cap9", QStringLiteral("NB")}});
    addRig(QStringLiteral("IC-706"), {{"VFOA", QStringLiteral("07 00")}, {"Add1", QStringLiteral("58")}});
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    // One answer for each of the four presses of Command2 below.
    dialogs.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    pick(w, QStringLiteral("TS-850S"));
    w->Command2_Click();
    // value(0) gives an empty string when no prompt came, so the check fails cleanly instead of
    // indexing past the end.
    EXPECT_EQ(dialogs.prompts().value(0), QLatin1String("Ready for entry. Change 'New Record' to actual name of rig. Click "
                                                        "on update after you have entered the new information. "));
    // Two rigs and the new work row.
    EXPECT_EQ(rigCount(), 3);
    const QString work = QStringLiteral("New Record");
    EXPECT_EQ(stored(work, "VFOA").toString(), QLatin1String("FR0;"));
    EXPECT_EQ(stored(work, "Function3").toString(), QLatin1String("FN3"));
    EXPECT_EQ(stored(work, "RevData").toInt(), -1);
    EXPECT_EQ(stored(work, "Cap9").toString(), QLatin1String("NB"));
    EXPECT_EQ(w->RigN->text(), work);
    EXPECT_EQ(w->ContestCombo->Text(), work);
    // Function1 stays empty while Function3 is filled, so a copy shifted by a column or two would
    // be caught here.
    EXPECT_EQ(w->box(QStringLiteral("Text25"))->text(), QString());
    EXPECT_EQ(w->box(QStringLiteral("Text27"))->text(), QLatin1String("FN3"));

    // Another rig overwrites the work row; the table never holds two.
    pick(w, QStringLiteral("IC-706"));
    w->Command2_Click();
    EXPECT_EQ(rigCount(), 3);
    EXPECT_EQ(stored(work, "VFOA").toString(), QLatin1String("07 00"));
    EXPECT_EQ(stored(work, "Add1").toString(), QLatin1String("58"));
    // The second rig has neither of these values, so the copy must also carry over empty columns;
    // otherwise the work row would mix two rigs.
    EXPECT_EQ(stored(work, "Function3").toString(), QString());
    EXPECT_EQ(stored(work, "RevData").toInt(), 0);

    // A name that matches no row copies nothing: the work row keeps its values.
    w->ContestCombo->setText(QStringLiteral("typed, not listed"));
    w->Command2_Click();
    EXPECT_EQ(stored(work, "VFOA").toString(), QLatin1String("07 00"));
    // The work row copied onto itself changes nothing.
    w->ContestCombo->setText(work);
    // Source and target are the same row, so emptying the target before reading the source would
    // lose the values checked next.
    w->Command2_Click();
    EXPECT_EQ(stored(work, "Add1").toString(), QLatin1String("58"));
    EXPECT_EQ(rigCount(), 3);
    // The rig that was copied from keeps its own row unchanged.
    EXPECT_EQ(stored(QStringLiteral("TS-850S"), "VFOA").toString(), QLatin1String("FR0;"));
}

TEST_F(CmdSetupFTest, NewBlankRecordReusesTheWorkRowThenTheBlankRow)
{
    addRig(QStringLiteral("TS-850S"));
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    for (int i = 0; i < 4; ++i)
        dialogs.answer(ui::vbOK);
    // Neither row: one is added, named with the empty text.
    w->Command5_Click();
    EXPECT_EQ(rigCount(), 2);
    // The whole value is compared, because toString would make a missing row look the same as one
    // with an empty name.
    EXPECT_EQ(stored(QString(), "RigName"), QVariant(QStringLiteral("")));
    EXPECT_EQ(w->RigN->text(), QString());
    EXPECT_EQ(w->ContestCombo->Text(), QString());
    // An empty name box also appears when no row is current, so the position is needed to prove
    // that the blank row is really shown.
    EXPECT_TRUE(w->Data1() && w->Data1()->AbsolutePosition() >= 0);
    EXPECT_TRUE(dialogs.prompts().value(0).startsWith(QLatin1String("Ready for entry. Change 'New Record' to the actual")));
    // The blank row is shown again, nothing added.
    pick(w, QStringLiteral("TS-850S"));
    w->Command5_Click();
    EXPECT_EQ(rigCount(), 2);
    EXPECT_EQ(w->RigN->text(), QString());
    EXPECT_TRUE(w->Data1()->AbsolutePosition() >= 0);
    // With a work row, that one is shown with its values.
    addRig(QStringLiteral("New Record"), {{"VFOA", QStringLiteral("copied")}});
    w->Command5_Click();
    EXPECT_EQ(rigCount(), 3);
    EXPECT_EQ(w->RigN->text(), QLatin1String("New Record"));
    EXPECT_EQ(w->box(QStringLiteral("Text8"))->text(), QLatin1String("copied"));
}

TEST_F(CmdSetupFTest, UpdateSavesTheBoxesOrRefusesADuplicateName)
{
    addRig(QStringLiteral("TS-850S"), {{"VFOA", QStringLiteral("FR0;")}});
    addRig(QStringLiteral("IC-706"), {{"VFOA", QStringLiteral("07 00")}});
    CmdSetupF* w = open();
    pick(w, QStringLiteral("TS-850S"));
    // The duplicate check ignores case: "ic-706" collides with the stored IC-706.
    w->RigN->setText(QStringLiteral("ic-706"));
    w->box(QStringLiteral("Text8"))->setText(QStringLiteral("changed"));
    {
        ui::ScriptedDialogs dialogs;
        // The scripted answer lives only in this block, so the successful update further down runs
        // without one and is expected to ask nothing.
        dialogs.answer(ui::vbOK);
        w->Command4_Click();
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Unable to update. Duplicate Rig Name")});
    }
    EXPECT_EQ(stored(QStringLiteral("TS-850S"), "VFOA").toString(), QLatin1String("FR0;"));
    EXPECT_EQ(stored(QStringLiteral("IC-706"), "VFOA").toString(), QLatin1String("07 00"));
    EXPECT_EQ(w->RigN->text(), QLatin1String("ic-706")); // the edits stay in the boxes
    EXPECT_EQ(w->ContestCombo->Text(), QLatin1String("TS-850S"));

    // The refused edit in Text8 is still in its box and is saved by this second attempt, along
    // with the changes made here.
    w->RigN->setText(QStringLiteral("TS-870S"));
    w->box(QStringLiteral("Text53"))->setText(QStringLiteral("GN1;"));
    w->SendAsHEX->setValue(1);
    w->Command4_Click();
    // The update renames the row in place: nothing is found under the old name any more, and the
    // earlier values now belong to TS-870S.
    EXPECT_FALSE(stored(QStringLiteral("TS-850S"), "RigName").isValid());
    EXPECT_EQ(stored(QStringLiteral("TS-870S"), "VFOA").toString(), QLatin1String("changed"));
    EXPECT_EQ(stored(QStringLiteral("TS-870S"), "Band").toString(), QLatin1String("GN1;"));
    EXPECT_EQ(stored(QStringLiteral("TS-870S"), "SendAsHEX").toInt(), -1);
    // A Null that nobody typed over stays Null.
    EXPECT_TRUE(conv::IsNull(stored(QStringLiteral("TS-870S"), "AFGain")));
    // The first rig in name order is shown, not the one saved.
    EXPECT_EQ(chooserList(w), (QStringList{"IC-706", "TS-870S"}));
    EXPECT_EQ(w->RigN->text(), QLatin1String("IC-706"));

    // No current row: the same message.
    pick(w, QStringLiteral("no such rig"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command4_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Unable to update. Duplicate Rig Name")});
    // The refused update with no current row must not add a row either.
    EXPECT_EQ(rigCount(), 2);
}

TEST_F(CmdSetupFTest, DeleteAsksAndThenShowsTheFirstRig)
{
    addRig(QStringLiteral("TS-850S"));
    addRig(QStringLiteral("IC-706"));
    addRig(QStringLiteral("FT-1000"));
    CmdSetupF* w = open();
    pick(w, QStringLiteral("TS-850S"));
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        w->Command3_Click();
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Are you sure you want to delete this record?")});
        // The style is checked because the question needs a way to say no, and No leaves all three
        // rows in place.
        EXPECT_EQ(dialogs.shown()[0].style, ui::vbYesNo);
    }
    EXPECT_EQ(rigCount(), 3);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes);
        w->Command3_Click();
    }
    EXPECT_EQ(rigCount(), 2);
    EXPECT_FALSE(stored(QStringLiteral("TS-850S"), "RigName").isValid());
    // After the deletion the chooser is rebuilt and its first name is also loaded into the boxes,
    // so a second press would ask about FT-1000.
    EXPECT_EQ(chooserList(w), (QStringList{"FT-1000", "IC-706"}));
    EXPECT_EQ(w->RigN->text(), QLatin1String("FT-1000"));
    // Nothing shown: nothing asked, nothing deleted (an unexpected question fails the test).
    pick(w, QStringLiteral("no such rig"));
    w->Command3_Click();
    EXPECT_EQ(rigCount(), 2);
}

TEST_F(CmdSetupFTest, SteppingData1DropsWhatWasTyped)
{
    addRig(QStringLiteral("A"), {{"VFOA", QStringLiteral("a")}});
    addRig(QStringLiteral("B"), {{"VFOA", QStringLiteral("b")}});
    CmdSetupF* w = open();
    EXPECT_EQ(w->RigN->text(), QLatin1String("A"));
    // The typed text is never saved: each step reloads the boxes from the row it lands on.
    w->box(QStringLiteral("Text8"))->setText(QStringLiteral("typed"));
    w->StepData(1, CmdSetupF::Step::Next);
    EXPECT_EQ(w->RigN->text(), QLatin1String("B"));
    w->StepData(1, CmdSetupF::Step::Next); // stays on the last row
    EXPECT_EQ(w->RigN->text(), QLatin1String("B"));
    w->StepData(1, CmdSetupF::Step::First);
    EXPECT_EQ(w->box(QStringLiteral("Text8"))->text(), QLatin1String("a"));
    // At the first row Previous stays put, just as Next does at the last, so the boxes never end
    // up without a row.
    w->StepData(1, CmdSetupF::Step::Previous);
    EXPECT_EQ(w->RigN->text(), QLatin1String("A"));
    w->StepData(1, CmdSetupF::Step::Last);
    EXPECT_EQ(w->RigN->text(), QLatin1String("B"));
    // Checked in the table itself, since the boxes alone could not show that the edit was written
    // on the way out.
    EXPECT_EQ(stored(QStringLiteral("A"), "VFOA").toString(), QLatin1String("a"));
    // Closing by the close box saves nothing either, and asks nothing.
    w->box(QStringLiteral("Text8"))->setText(QStringLiteral("typed"));
    w->UnloadMe();
    EXPECT_EQ(stored(QStringLiteral("B"), "VFOA").toString(), QLatin1String("b"));
}

TEST_F(CmdSetupFTest, RigTypeOutsideTheKnownFamiliesIsReportedEachTimeAndKept)
{
    CmdSetupF* w = open();
    // Names match exactly: "ICOM" differs by case and "Icom " by a trailing blank, so both are
    // reported, while an empty type is accepted silently.
    const struct
    {
        const char* type;
        bool warned;
    } cases[] = {
        {"", false},      {"Icom", false},   {"Kenwood", false}, {"Yaesu", false}, {"Ten-Tec", false},
        {"ICOM", true},   {"icom", true},    {"KENWOOD", true},  {"CI-V", true},   {"Yeasu", true},
        {"Icom ", true},
    };
    for (const auto& c : cases) {
        w->Text19->setText(QLatin1String(c.type));
        ui::ScriptedDialogs dialogs;
        // An answer is queued only where a message is expected, so the prompt count below can tell
        // both kinds of row apart.
        if (c.warned)
            dialogs.answer(ui::vbOK);
        // The event is sent straight to the box and handled before sendEvent returns, so the test
        // needs no real focus change and can look at the prompts at once.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w->Text19, &out);
        EXPECT_EQ(dialogs.prompts().size(), c.warned ? 1 : 0) << c.type;
        if (c.warned) {
            EXPECT_EQ(dialogs.prompts()[0], QLatin1String("You can enter anything in Rig Type but the valid names for "
                                                          "receiving packets are Icom, Kenwood, Ten-Tec, and Yeasu."));
            EXPECT_EQ(dialogs.shown()[0].style, ui::vbOKOnly);
        }
        // The message only informs; the text is neither corrected nor cleared.
        EXPECT_EQ(w->Text19->text(), QLatin1String(c.type));
    }
    // Leaving again warns again; the window losing the focus to another does not.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    // Text19 still holds the last row's "Icom ", which would be reported, so the silence here
    // comes from the focus reason alone.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(w->Text19, &away);
    EXPECT_EQ(dialogs.prompts().size(), 0);
    QFocusEvent out(QEvent::FocusOut, Qt::BacktabFocusReason);
    QCoreApplication::sendEvent(w->Text19, &out);
    // The count goes from 0 to 1 with the same text in the box: the warning is tied to leaving the
    // box, not to a change of its contents.
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

TEST_F(CmdSetupFTest, CloseAndHelpSayTheirTexts)
{
    CmdSetupF* w = open();
    ui::ScriptedDialogs dialogs;
    // The answers serve the help text first and the closing notice second; prompts accumulate,
    // which is why the notice is read at index 1.
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    w->Command6_Click();
    EXPECT_TRUE(dialogs.prompts().value(0).startsWith(QLatin1String("If the checkboxes 'Send as Hex' and 'Reverse DATA'")));
    EXPECT_TRUE(dialogs.prompts().value(0).endsWith(QLatin1String("you can change the caption on the function buttons.")));
    // Help leaves the window loaded, so the same pointer can still be used for the next button.
    EXPECT_TRUE(ui::isLoaded<CmdSetupF>());
    w->Command1_Click();
    EXPECT_EQ(dialogs.prompts().value(1),
              QLatin1String("In order for your changes to take effect\r\nyou will need to stop and start the Rig."));
    // From here on the window is gone, so its state is asked for by type and not through w.
    EXPECT_FALSE(ui::isLoaded<CmdSetupF>());
}

TEST_F(CmdSetupFTest, EveryControlIsReachedByTabAndNamed)
{
    addRig(QStringLiteral("TS-850S"));
    CmdSetupF* w = open();
    // Tab moves the focus only within an active window, so it has to be in front before the walk.
    qvktest::bringToFront(w);
    const qvktest::TabStops stops = qvktest::tabStops(w);
    const qvktest::TabWalk walk = qvktest::walkTab(w);
    // Comparing with empty lists makes a failure print the names of the controls that were missed
    // or have no name.
    EXPECT_EQ(qvktest::missedStops(stops, walk), QStringList());
    EXPECT_EQ(qvktest::unnamedControls(stops.controls), QStringList());
}

// The menu test needs the decoder's main window, which this base opens, rather than the editor on
// its own.
class CmdSetupMenuTest : public dectest::WindowTest
{
};

TEST_F(CmdSetupMenuTest, TheMainWindowsMenuOpensTheWindowOnTop)
{
    // The database is opened and closed before any window exists, so the test holds no connection
    // while the windows use it.
    platform::rigdb::openRigDatabase(platform::rigdb::databaseName(), true).close();
    MtrForm* m = openWindow();
    ASSERT_NE(m->CMS, nullptr);
    // The ampersand marks the menu's access key and is removed from a copy of the text; the action
    // itself is not changed.
    EXPECT_EQ(m->CMS->text().remove(u'&'), QLatin1String("Command Setup"));
    m->CMS->trigger();
    // ifLoaded only reports a window that already exists, so a menu entry that opened nothing
    // fails here; ui::form would have created the window itself.
    CmdSetupF* w = ui::ifLoaded<CmdSetupF>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Sizes are in twips while the window is laid out in whole pixels, so a difference of one
    // pixel is allowed.
    EXPECT_NEAR(w->Width(), 11451, ui::TwipsPerPixel);
    EXPECT_NEAR(w->Height(), 9825, ui::TwipsPerPixel);
}

} // namespace
