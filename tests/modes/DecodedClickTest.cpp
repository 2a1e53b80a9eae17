// A click on a decoded word: which word the caret takes, the QTC row a QTC
// line fills, the field the word goes into with where the focus goes next,
// and the click in the window with the entry screen and the QTC window.
#include "modes/DecodedClick.h"

#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "modes/SpectrumFixture.h"
#include "rig/cat/RigState.h"
#include "station/StationWindows.h"

#include <QTextCursor>

namespace {

using decodedclick::Field;

TEST(DecodedClickRules, TheCaretTakesTheWordAfterTheNearestSeparatorLeftOfIt)
{
    // A1 B2 _3 C4 D5 _6 E7 F8 G9 H10 I11 _12 J13 K14
    const QString text = QStringLiteral("AB CD EFGHI JK");
    struct Case
    {
        int caret;
        const char* word;
    } cases[] = {
        {9, "EFGHI"},  // inside the third word: the space at 6 and the one at 12
        {11, "EFGHI"}, // at its end
        {7, "EFGHI"},  // after its first letter
        {6, "CD"},     // just after a space: the character left of the caret is not tested
        {12, "EFGHI"}, // after the word, before its space
        {14, "JK"},    // at the end of the text
        {13, "JK"},    // after the last word's first letter
        {5, "CD"},     // at the second word's end
        {2, ""},       // in the first word
        {3, ""},       // just after the first space
        {1, ""},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodedclick::wordAt([&] { return text; }, c.caret, [] {}), QString::fromLatin1(c.word))
            << "caret " << c.caret;
    // A line feed separates as a space does, and neither stays with the word.
    const QString lines = QStringLiteral("CQ\nDL1ABC\nK");
    EXPECT_EQ(decodedclick::wordAt([&] { return lines; }, 5, [] {}), QStringLiteral("DL1ABC"));
}

TEST(DecodedClickRules, TheTextIsReadAfreshWhileTheDecoderAddsToIt)
{
    // The word runs to the end of the text as it stands when the scan gets there.
    QString text = QStringLiteral("CQ DL");
    int turns = 0;
    const QString word = decodedclick::wordAt([&] { return text; }, 5,
                                              [&] {
                                                  if (++turns == 3)
                                                      text += QStringLiteral("1ABC K");
                                              });
    EXPECT_EQ(word, QStringLiteral("DL1ABC"));
}

TEST(DecodedClickRules, QtcLinesAndTheirRow)
{
    EXPECT_TRUE(decodedclick::isQtcLine(QStringLiteral("1234-DL1ABC-56")));
    EXPECT_FALSE(decodedclick::isQtcLine(QStringLiteral("1234-DL1ABC")));
    EXPECT_FALSE(decodedclick::isQtcLine(QStringLiteral("1-2-3-4")));
    struct Case
    {
        int digiTarget;
        int filled; // rows 0 to filled - 1 have a time
        int row;
    } cases[] = {
        {1, 3, 3},   // after the last filled row
        {9, 3, 3},   // the focused time row 2 is filled: after the last filled row
        {12, 3, 5},  // the focused time row 5 is empty: that row
        {7, 0, 0},   // the focused row 0, every row empty
        {1, 0, -1},  // every row empty, no empty row focused: nothing
        {27, 0, -1}, // a number field focused
        {1, 10, 9},  // all ten filled: row 9 again
        {16, 9, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodedclick::qtcRow(c.digiTarget, [&](int r) { return r < c.filled; }), c.row)
            << "target " << c.digiTarget << ", " << c.filled << " filled";
}

TEST(DecodedClickRules, EachTargetHasItsFieldAndTheFieldAfterIt)
{
    struct Case
    {
        int digiTarget;
        bool columnsShown;
        decodedclick::Place write;
        decodedclick::Place focus;
    } cases[] = {
        {1, true, {Field::Call, 0}, {Field::Call, 0}},
        {2, true, {Field::Col7, 0}, {Field::Col10, 0}},
        {2, false, {Field::Col7, 0}, {Field::Col7, 0}},
        {3, true, {Field::Col10, 0}, {Field::Col11, 0}},
        {3, false, {Field::Col10, 0}, {Field::Col10, 0}},
        {4, true, {Field::Col11, 0}, {Field::Col12, 0}},
        {4, false, {Field::Col11, 0}, {Field::Col11, 0}},
        {5, true, {Field::Col12, 0}, {Field::Col12, 0}},
        {6, true, {Field::QtcHeader, 0}, {Field::QtcTime, 0}},
        {7, true, {Field::QtcTime, 0}, {Field::QtcCall, 0}},
        {16, true, {Field::QtcTime, 9}, {Field::QtcCall, 9}},
        {17, true, {Field::QtcCall, 0}, {Field::QtcNumber, 0}},
        {26, true, {Field::QtcCall, 9}, {Field::QtcNumber, 9}},
        {27, true, {Field::QtcNumber, 0}, {Field::QtcTime, 1}},
        {35, true, {Field::QtcNumber, 8}, {Field::QtcTime, 9}},
        {36, true, {Field::QtcNumber, 9}, {Field::None, 0}},
        {0, true, {Field::None, 0}, {Field::None, 0}},
        {37, true, {Field::None, 0}, {Field::None, 0}},
        {-1, true, {Field::None, 0}, {Field::None, 0}},
    };
    for (const Case& c : cases) {
        const decodedclick::Route r = decodedclick::routeFor(c.digiTarget, [&](Field) { return c.columnsShown; });
        EXPECT_EQ(r.write.field, c.write.field) << c.digiTarget;
        EXPECT_EQ(r.write.row, c.write.row) << c.digiTarget;
        EXPECT_EQ(r.focus.field, c.focus.field) << c.digiTarget;
        if (c.focus.field != Field::None) {
            EXPECT_EQ(r.focus.row, c.focus.row) << c.digiTarget;
        }
    }
}

// The click in the window, with the main window, the entry screen and the QTC window.
class DecodedClickWindowTest : public spectest::SpectrumTest
{
protected:
    void SetUp() override
    {
        SpectrumTest::SetUp();
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        ShuttingDown = kTrue;
        entry = ui::form<InpScreen>();
        ShuttingDown = kFalse;
        entry->show();
        // The entry screen in the middle of a contact: band set, running.
        CurBand = QStringLiteral("20");
        entry->EntryDot->show();
        // Moving the focus into the entry screen activates it, and its
        // activation has its own messages (no contest chosen here).
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        spectrum = open(false);
        box = spectrum->RichTextBox1;
    }
    // Puts `text` into the box and clicks with the caret at `caret`.
    void clickAt(const QString& text, int caret)
    {
        box->setPlainText(text);
        QTextCursor c = box->textCursor();
        c.setPosition(caret);
        box->setTextCursor(c);
        entry->SendBox->clear();
        spectrum->RichTextBox1_Click();
    }
    Kestrion* main = nullptr;
    InpScreen* entry = nullptr;
    SpecDisplay* spectrum = nullptr;
    QTextEdit* box = nullptr;
};

TEST_F(DecodedClickWindowTest, EveryClickStopsTheSendingAndAWordGoesUpperCasedIntoTheField)
{
    // No word under the caret: "ESC" all the same.
    clickAt(QString(), 0);
    EXPECT_EQ(entry->SendBox->text(), QStringLiteral("ESC"));
    clickAt(QStringLiteral("dl1abc ur"), 3);
    EXPECT_EQ(entry->SendBox->text(), QStringLiteral("ESC"));

    // Col10 hidden: Col7 takes the word and keeps the focus.
    entry->Col10->hide();
    DigiTarget = 2;
    clickAt(QStringLiteral("cq de sm5abc k"), 8);
    EXPECT_EQ(entry->Col7->text(), QStringLiteral("SM5ABC"));
    EXPECT_EQ(entry->SendBox->text(), QStringLiteral("ESC"));

    // "XXX" is kept.
    entry->ECall->setText(QStringLiteral("XXX"));
    DigiTarget = 1;
    clickAt(QStringLiteral("cq de sm5abc k"), 8);
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("XXX"));
    entry->ECall->setText(QString());
    DigiTarget = 1;
    clickAt(QStringLiteral("cq de sm5abc k"), 8);
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("SM5ABC"));
}

TEST_F(DecodedClickWindowTest, AQtcLineFillsTheRowAfterTheLastFilledOne)
{
    QTCForm* qtc = ui::form<QTCForm>();
    qtc->show();
    for (size_t r = 0; r < 3; ++r)
        qtc->Text1[r]->setText(QStringLiteral("120%1").arg(r));
    DigiTarget = 1;
    entry->ECall->setText(QStringLiteral("K1ABC"));
    clickAt(QStringLiteral("qtc 1234-dl1abc-056 k"), 8);
    EXPECT_EQ(qtc->Text1[3]->text(), QStringLiteral("1234"));
    EXPECT_EQ(qtc->Text2[3]->text(), QStringLiteral("dl1abc")); // as it stands
    EXPECT_EQ(qtc->Text3[3]->text(), QStringLiteral("056"));
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(entry->SendBox->text(), QStringLiteral("ESC"));

    // Every row empty and no empty time row focused: nothing is written.
    for (size_t r = 0; r < 10; ++r)
        qtc->Text1[r]->clear();
    clickAt(QStringLiteral("qtc 1300-g4xyz-7 k"), 8);
    for (size_t r = 0; r < 10; ++r)
        EXPECT_EQ(qtc->Text2[r]->text(), r == 3 ? QStringLiteral("dl1abc") : QString()) << r;

    // The QTC window's own fields: a word into the call of row 4.
    DigiTarget = 21;
    clickAt(QStringLiteral("qtc g4xyz k"), 8);
    EXPECT_EQ(qtc->Text2[4]->text(), QStringLiteral("G4XYZ"));
}

} // namespace
