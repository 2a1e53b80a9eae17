// A click on a received word in the digital-mode window: the word the caret
// takes (a dash separates too), and where it goes by the field last worked
// in, with the entry screen and the QTC window; the mouse held keeps the
// received text still; keys act as in the entry screen.
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "modes/DecodedClick.h"
#include "modes/ModesState.h"
#include "modes/digital/ScriptedModemTest.h"
#include "rig/cat/RigState.h"
#include "station/QTCForm.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

namespace {

TEST(ReceivedWordRules, DashesSeparateAndLineEndsAndBlanksDrop)
{
    const struct
    {
        const char* text;
        int caret;
        const char* word;
    } cases[] = {
        {"CQ DE W1AW W1AW K", 8, "W1AW"},       // inside the call
        {"CQ DE W1AW W1AW K", 10, "W1AW"},      // at its end
        {"UR RST 599 W1AW K", 11, "599"},       // just before the call's first letter: the word before
        {"TU 599-012 K", 9, "012"},             // the serial after a report
        {"TU 599-012 K", 5, "599"},             // the report before the serial
        {"TU 599--012 K", 10, "012"},           // a second dash dropped
        {"CQ\nW1AW\nK", 6, "W1AW"},             // a word alone on its line
        {"CQ\nW1AW", 8, "W1AW"},                // the last word of the text
        {"CQ\nW1AW\n", 8, "W1AW"},              // after the final line break: the last word
        {"W1AW DE K", 3, ""},                   // the first word of the text
        {"W1AW DE K", 0, ""},
        {"AB   CD", 4, ""},                     // three blanks, the caret after the second
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodedclick::receivedWordAt([&] { return QString::fromLatin1(c.text); }, c.caret, [] {}),
                  QString::fromLatin1(c.word))
            << c.text << " caret " << c.caret;
}

class DigitalWordClickTest : public ScriptedModemTest
{
protected:
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        ShuttingDown = kTrue;
        entry = ui::form<InpScreen>();
        ShuttingDown = kFalse;
        entry->show();
        CurBand = QStringLiteral("20");
        entry->EntryDot->show();
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        w = ui::form<QVKVARIF>();
    }
    void TearDown() override
    {
        ui::resetForms();
        ScriptedModemTest::TearDown();
    }
    void clickAt(const QString& text, int caret, int channel = 0)
    {
        QPlainTextEdit* box = w->RxWindow[static_cast<size_t>(channel)];
        box->setPlainText(text);
        QTextCursor c = box->textCursor();
        c.setPosition(caret);
        box->setTextCursor(c);
        entry->SendBox->clear();
        w->RxWindow_Click(channel);
    }
    Kestrion* main = nullptr;
    InpScreen* entry = nullptr;
    QVKVARIF* w = nullptr;
};

TEST_F(DigitalWordClickTest, ACallClickedStartsANewEntryAndLeavesTheList)
{
    w->List1->AddItem(QStringLiteral("W1AW"));
    w->List1->AddItem(QStringLiteral("K1ABC"));
    entry->ECall->setText(QStringLiteral("DL1XX"));
    entry->Col7->setText(QStringLiteral("123"));
    DigiTarget = 1;
    CQLoopOn = kTrue;
    CQLoopCount = 7;
    clickAt(QStringLiteral("CQ DE W1AW W1AW K"), 8);
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("W1AW"));
    EXPECT_TRUE(entry->Col7->text().isEmpty());
    EXPECT_EQ(entry->SendBox->text(), QStringLiteral("ESC"));
    EXPECT_FALSE(CQLoopOn);
    EXPECT_EQ(CQLoopCount, 0);
    ASSERT_EQ(w->List1->ListCount(), 1);
    EXPECT_EQ(w->List1->List(0), QStringLiteral("K1ABC"));

    // Lower case: the field gets it upper-cased, the list keeps its entry.
    clickAt(QStringLiteral("cq de k1abc k"), 8);
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(w->List1->ListCount(), 1);

    // Two radios: the CQ repetition goes on, its wait starts again.
    So2rMode = kTrue;
    CQLoopOn = kTrue;
    CQLoopCount = 5;
    clickAt(QStringLiteral("W1AW"), 0);
    EXPECT_TRUE(CQLoopOn);
    EXPECT_EQ(CQLoopCount, 0);
    EXPECT_EQ(entry->SendBox->text(), QStringLiteral("ESC"));
}

TEST_F(DigitalWordClickTest, ALineFeedAloneFromTheModemBreaksTheLineAndAClickTakesTheCallAfterIt)
{
    // fldigi ends its lines with a line feed alone.
    w->Show();
    w->activate();
    ASSERT_NE(modem, nullptr);
    modem->receive(0, QStringLiteral("PSE K\nW1AW DE K1ABC\r\nK"));
    QPlainTextEdit* box = w->RxWindow[0];
    EXPECT_EQ(box->toPlainText(), QStringLiteral("PSE K\nW1AW DE K1ABC\nK"));
    // A click with the mouse inside W1AW, as the operator clicks.
    DigiTarget = 1;
    QTextCursor at(box->document());
    at.setPosition(8);
    const QPoint inside = box->cursorRect(at).center();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("W1AW"));
}

TEST_F(DigitalWordClickTest, TheExchangeColumnsByTheFieldLastWorkedIn)
{
    const struct
    {
        int target;
        bool col10Shown;
        const char* before; // the field's text before the click
        QLineEdit* InpScreen::*field;
        const char* after;
    } cases[] = {
        {2, true, "old", &InpScreen::Col7, "012"},     // always overwritten
        {2, false, "old", &InpScreen::Col7, "012"},
        {3, true, "old", &InpScreen::Col10, "012"},
        {4, true, "old", &InpScreen::Col11, "012"},
        {5, true, "old", &InpScreen::Col12, "old"},    // only an empty field
        {5, true, "", &InpScreen::Col12, "012"},
        {0, true, "old", &InpScreen::Col7, "old"},     // no field worked in yet
    };
    // The exchange comes after the call.
    entry->ECall->setText(QStringLiteral("W1AW"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        entry->Col10->setVisible(c.col10Shown);
        (entry->*c.field)->setText(QLatin1String(c.before));
        DigiTarget = static_cast<int16_t>(c.target);
        clickAt(QStringLiteral("TU 599-012 K"), 9);
        EXPECT_EQ((entry->*c.field)->text(), QLatin1String(c.after));
    }
}

TEST_F(DigitalWordClickTest, QtcFieldsTakeAWordOnlyWhenEmpty)
{
    QTCForm* qtc = ui::form<QTCForm>();
    qtc->show();
    // The window's first field takes the focus (and names itself) first.
    QCoreApplication::processEvents();
    qtc->Text3[9]->clear();
    qtc->Text2[4]->setText(QStringLiteral("G4XYZ"));
    DigiTarget = 36;
    clickAt(QStringLiteral("QTC 056 K"), 6);
    EXPECT_EQ(qtc->Text3[9]->text(), QStringLiteral("056"));
    DigiTarget = 21;
    clickAt(QStringLiteral("QTC dl1abc K"), 8);
    EXPECT_EQ(qtc->Text2[4]->text(), QStringLiteral("G4XYZ"));
}

TEST_F(DigitalWordClickTest, NoEntryScreenOnlyTheListLosesTheWord)
{
    entry->hide();
    w->List1->AddItem(QStringLiteral("W1AW"));
    DigiTarget = 1;
    clickAt(QStringLiteral("CQ DE W1AW K"), 8, 1);
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_TRUE(entry->ECall->text().isEmpty());
}

TEST_F(DigitalWordClickTest, TheMouseHeldAndAClickByTheMouse)
{
    w->Show();
    QPlainTextEdit* box = w->RxWindow[0];
    box->setPlainText(QStringLiteral("CQ DE W1AW K"));
    DigiTarget = 1;
    QWidget* view = box->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, view->rect().center());
    EXPECT_TRUE(RxMouseHeld);
    QTest::mouseRelease(view, Qt::LeftButton, {}, view->rect().center());
    EXPECT_FALSE(RxMouseHeld);
    // The click is handled once the caret stands where the button went down.
    QTextCursor c = box->textCursor();
    c.setPosition(8);
    box->setTextCursor(c);
    QCoreApplication::processEvents();
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("W1AW"));
}

} // namespace
