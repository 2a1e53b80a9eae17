// The entry screen driven as the operator drives it: keys typed into its
// fields, its buttons clicked, its layouts switched, its position file read
// and written.
#include "TestSupport.h"
#include "platform/sound/AudioWav.h"
#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryGeometry.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryRules.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "core/Module.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QProxyStyle>
#include <QPushButton>
#include <QSet>
#include <QStyleFactory>
#include <QTest>
#include <array>
#include <memory>
#include <vector>

namespace inpscreentest {

// The entry screen with the sequencer and the key dispatcher watched: they
// arrive with other work, so here they only record what reached them.
class WatchedScreen : public InpScreen
{
public:
    std::vector<int> steps;
    std::vector<int> keys;
    int modeSwitches = 0;
    void TDBChange(int step) override { steps.push_back(step); }
    void formkeydown(int& keyCode, int shift) override
    {
        (void)shift;
        keys.push_back(keyCode);
    }
    void SearchandP() override { ++modeSwitches; }
};

// The main window with the commands the entry screen presses watched.
class WatchedMain : public Kestrion
{
public:
    QStringList pressed;
    void Command2_Click() override { pressed << QStringLiteral("F3"); }
    void Command4_Click() override { pressed << QStringLiteral("F5"); }
    void Command8_Click() override { pressed << QStringLiteral("F9"); }
    void Command27_Click() override { pressed << QStringLiteral("F10"); }
    void Command10_Click() override { pressed << QStringLiteral("Functions"); }
    void DDit() override { pressed << QStringLiteral("Delete"); }
};

class InpScreenTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        // The one-time work of the first focus is not what these tests are about.
        SPModeInitDone = -1;
        CallFieldFocused = -1;
        CurBand = QStringLiteral("20");
        // The local side tone that the window loads when "Audio /PTT" is ticked.
        platform::makeToneWav(path(QStringLiteral("cw.WAV")), 563, 100, 39690, 0.5);
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        ProgramFolderTest::TearDown();
    }
    WatchedScreen* open()
    {
        s = new WatchedScreen;
        ui::detail::add(typeid(InpScreen), s);
        s->Form_Load();
        s->show();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        QApplication::processEvents();
        // The call field took the focus as the window came up; each test
        // starts with the focus on the window itself.
        s->setFocus();
        QApplication::processEvents();
        s->steps.clear();
        s->keys.clear();
        CallFieldLeft = 0;
        FieldInFocus = 0;
        return s;
    }
    WatchedMain* openMain()
    {
        m = new WatchedMain;
        ui::detail::add(typeid(Kestrion), m);
        // The RUN set loaded, and enough contacts that the grid is not refreshed.
        m->ChangeCF2(entry::EmptyRed);
        m->CCount->setText(QStringLiteral("10"));
        return m;
    }
    void run() { s->EntryDot->show(), s->EntryDot1->hide(); }
    void searchAndPounce() { s->EntryDot->hide(), s->EntryDot1->show(); }
    void focus(QWidget* w)
    {
        w->setFocus();
        QApplication::processEvents();
    }
    void type(QWidget* w, const char* text) { QTest::keyClicks(w, QString::fromLatin1(text)); }
    void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w, k, mods); }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    WatchedScreen* s = nullptr;
    WatchedMain* m = nullptr;
};

// ---- The call field ----------------------------------------------------------------

TEST_F(InpScreenTest, TypedCallArrivesInCapitalsWithoutDashBracketOrTrailingApostrophe)
{
    open();
    run();
    focus(s->ECall);
    type(s->ECall, "dl1-ab]c'");
    EXPECT_EQ(s->ECall->text(), QLatin1String("DL1ABC"));
    EXPECT_EQ(QsoCols[4], QLatin1String("DL1ABC"));
    EXPECT_EQ(CurrentCall, QLatin1String("DL1ABC"));
    // Emptying the field keeps the last call for the message tags.
    s->ECall->clear();
    EXPECT_EQ(CurrentCall, QLatin1String("DL1ABC"));
    EXPECT_EQ(FieldInFocus, 1);
    EXPECT_EQ(s->Label3->text(), QLatin1String("Send(Ctrl K)"));
    // Another window writing a call with a bracket in it.
    s->ECall->setText(QStringLiteral("K1[XY"));
    EXPECT_EQ(s->ECall->text(), QLatin1String("K1"));
}

TEST_F(InpScreenTest, EnterOnAnEmptyCallCallsCqInRunAndSendsOwnCallInSearchAndPounce)
{
    const struct
    {
        bool run;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int reachesDispatcher;
    } cases[] = {
        {true, Qt::Key_Return, Qt::NoModifier, 113},
        {false, Qt::Key_Return, Qt::NoModifier, 115},
        {true, Qt::Key_F1, Qt::NoModifier, 113},
        {true, Qt::Key_Return, Qt::ShiftModifier, 213},
    };
    for (const auto& c : cases) {
        open();
        c.run ? run() : searchAndPounce();
        focus(s->ECall);
        key(s->ECall, c.key, c.mods);
        ASSERT_FALSE(s->keys.empty());
        EXPECT_EQ(s->keys.back(), c.reachesDispatcher) << c.run << " " << c.key;
        ui::resetForms();
    }
}

TEST_F(InpScreenTest, EnterOnACallMovesOnAsTheReportSettingSays)
{
    open();
    searchAndPounce();
    focus(s->ECall);
    type(s->ECall, "w1aw");
    s->steps.clear();
    key(s->ECall, Qt::Key_Return);
    EXPECT_EQ(s->steps, (std::vector<int>{5, 7}));
    EXPECT_TRUE(s->HisRST->hasFocus());

    // With the automatic report both reports are filled and the exchange follows.
    AutoRSTOn = -1;
    DefaultMyRst = QStringLiteral("599");
    focus(s->ECall);
    key(s->ECall, Qt::Key_Return);
    EXPECT_EQ(s->HisRST->text(), QLatin1String("599"));
    EXPECT_EQ(s->myRST->text(), QLatin1String("599"));
    EXPECT_TRUE(s->Col7->hasFocus());
}

TEST_F(InpScreenTest, EnterOnAFrequencyTunesInsteadOfLogging)
{
    open();
    run();
    focus(s->ECall);
    type(s->ECall, "14025");
    key(s->ECall, Qt::Key_Return);
    EXPECT_TRUE(s->ECall->text().isEmpty());
    EXPECT_TRUE(s->steps.empty() || s->steps.back() != 5);
}

TEST_F(InpScreenTest, EnterOnADupeGoesOnAsForAnyCall)
{
    open();
    openMain();
    run();
    focus(s->ECall);
    type(s->ECall, "w1aw");
    s->Label3->setCaption(QStringLiteral("DUPE W/ 20"));
    key(s->ECall, Qt::Key_Return);
    // Nothing is thrown away and no message is sent for it: the report
    // takes the cursor, as for any call.
    EXPECT_EQ(s->ECall->text(), QLatin1String("W1AW"));
    EXPECT_TRUE(m->pressed.isEmpty());
    EXPECT_TRUE(s->HisRST->hasFocus());
}

TEST_F(InpScreenTest, SpaceLeavesTheCallWithoutABlankAndTabMarksItLeft)
{
    open();
    run();
    focus(s->ECall);
    type(s->ECall, "k1abc ");
    EXPECT_EQ(s->ECall->text(), QLatin1String("K1ABC"));
    EXPECT_TRUE(s->HisRST->hasFocus());
    EXPECT_EQ(CallFieldLeft, 0);
    focus(s->ECall);
    key(s->ECall, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(CallFieldLeft, 0);
    EXPECT_EQ(CallOnLeave, QLatin1String("K1ABC"));
}

TEST_F(InpScreenTest, FocusOnTheCallLightsWhatEnterSends)
{
    open();
    searchAndPounce();
    focus(s->ECall);
    EXPECT_EQ(s->F4b->BackColor(), entry::EmptyRed);
    EXPECT_EQ(s->F8b->BackColor(), entry::NextGreen);
    EXPECT_TRUE(s->Caption().startsWith(QLatin1String("On Enter send F8-")));
    EXPECT_EQ(s->steps, std::vector<int>{4});
    focus(s->Col7);
    run();
    focus(s->ECall);
    EXPECT_EQ(s->F2b->BackColor(), entry::EmptyRed);
    EXPECT_EQ(s->F9b->BackColor(), entry::NextGreen);
    EXPECT_EQ(s->F8b->BackColor(), entry::NormalFace);
    EXPECT_TRUE(s->Caption().startsWith(QLatin1String("On Enter send F9-")));
}

// ---- The exchange fields -------------------------------------------------------------

TEST_F(InpScreenTest, ExchangeFieldsKeepQsoColumnsAndMoveOnBySpaceAndEnter)
{
    open();
    run();
    s->myRST->hide();
    s->Col12->hide();
    s->Col10Caption->setText(QStringLiteral("Name"));
    s->Col11Caption->setText(QStringLiteral("Q TH"));
    focus(s->Col10);
    // An apostrophe is kept as typed, at the end too ("O'H", "BOB'").
    type(s->Col10, "bob'");
    EXPECT_EQ(s->Col10->text(), QLatin1String("BOB'"));
    EXPECT_EQ(QsoCols[10], QLatin1String("BOB'"));
    type(s->Col10, " ");
    EXPECT_TRUE(s->Col11->hasFocus());
    // A blank in the caption keeps the space as typed.
    type(s->Col11, "new york");
    EXPECT_EQ(s->Col11->text(), QLatin1String("NEW YORK"));
    // Col11 is the last visible field: Enter hands the contact to the sequencer.
    key(s->Col11, Qt::Key_Return);
    EXPECT_EQ(s->steps.back(), 12);
}

TEST_F(InpScreenTest, EnterInAnEmptyExchangeFieldSendsF4AndTypesNothing)
{
    open();
    run();
    focus(s->Col10);
    key(s->Col10, Qt::Key_Return);
    EXPECT_EQ(s->keys.back(), 115);
    EXPECT_TRUE(s->Col10->text().isEmpty());
    // A grave accent opens the pick list and never reaches the field.
    key(s->Col10, Qt::Key_QuoteLeft);
    EXPECT_TRUE(s->Col10->text().isEmpty());
    EXPECT_TRUE(ui::isLoaded<SelectListF>());
}

TEST_F(InpScreenTest, Col7WithoutAModeSendsTheOperatorBack)
{
    open();
    s->HisRST->setText(QStringLiteral("59"));
    s->EntryDot->hide();
    s->EntryDot1->hide();
    dialogs_->answer(ui::vbOK);
    focus(s->Col7);
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Select RUN or SandP")});
    EXPECT_TRUE(s->ECall->hasFocus());
    EXPECT_TRUE(s->HisRST->text().isEmpty());
}

TEST_F(InpScreenTest, Col7ReachedFromTheCallWithAutoReportStartsTheExchangeOnce)
{
    open();
    searchAndPounce();
    AutoRSTOn = -1;
    focus(s->ECall);
    type(s->ECall, "w1aw");
    key(s->ECall, Qt::Key_Tab);
    QApplication::processEvents();
    focus(s->Col7);
    EXPECT_EQ(s->steps.back(), 7);
    EXPECT_EQ(FieldInFocus, 7);
    const size_t steps = s->steps.size();
    focus(s->Col10);
    focus(s->Col7);
    EXPECT_EQ(s->steps.size(), steps);
}

TEST_F(InpScreenTest, Col7WithoutABandWarns)
{
    open();
    run();
    CurBand.clear();
    dialogs_->answer(ui::vbOK);
    focus(s->Col7);
    ASSERT_EQ(dialogs_->prompts().size(), 1);
    EXPECT_TRUE(dialogs_->prompts()[0].startsWith(QLatin1String("The band is not set.")));
    EXPECT_TRUE(s->Col7->hasFocus());
}

// ---- The report fields ----------------------------------------------------------------

TEST_F(InpScreenTest, ReportFieldsKeepTheReportAndMoveOn)
{
    open();
    run();
    focus(s->HisRST);
    type(s->HisRST, "59'");
    EXPECT_EQ(s->HisRST->text(), QLatin1String("59"));
    EXPECT_EQ(HisRstText, QLatin1String("59"));
    s->steps.clear();
    key(s->HisRST, Qt::Key_Return);
    // The report step of my report follows as the cursor arrives there.
    EXPECT_EQ(s->steps, (std::vector<int>{5, 7}));
    EXPECT_TRUE(s->myRST->hasFocus());
    type(s->myRST, "5]7 ");
    EXPECT_EQ(s->myRST->text(), QLatin1String("57"));
    EXPECT_TRUE(s->Col7->hasFocus());
}

TEST_F(InpScreenTest, MyReportRunsTheReportStepOnlyWhenReachedByKeyboardInRun)
{
    open();
    run();
    FieldInFocus = 2;
    focus(s->myRST);
    EXPECT_EQ(s->steps, std::vector<int>{7});
    EXPECT_EQ(FieldInFocus, 3);
    focus(s->ECall);
    s->steps.clear();
    FieldInFocus = 2;
    QTest::mouseClick(s->myRST, Qt::LeftButton);
    EXPECT_TRUE(s->steps.empty() || s->steps.back() != 7);
}

TEST_F(InpScreenTest, HisReportWithoutAModeSendsTheOperatorBack)
{
    open();
    s->EntryDot->hide();
    s->EntryDot1->hide();
    dialogs_->answer(ui::vbOK);
    focus(s->HisRST);
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Select RUN or SandP")});
    EXPECT_TRUE(s->ECall->hasFocus());
}

// ---- Layouts -------------------------------------------------------------------------

TEST_F(InpScreenTest, ControlsStandWhereTheWindowIsDesigned)
{
    open();
    for (const auto& p : entry::entryRowPlaces()) {
        auto* w = s->findChild<QWidget*>(QLatin1String(p.name));
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(entry::twipsLeft(w), p.left) << p.name;
        EXPECT_EQ(entry::twipsHeight(w), p.height) << p.name;
    }
    for (const auto& p : entry::barPlaces())
        EXPECT_NE(s->findChild<QWidget*>(QLatin1String(p.name)), nullptr) << p.name;
    // The designed width, widened where a caption needs more room in the
    // window's font: every caption is whole.
    EXPECT_GE(s->Width(), 8355);
    for (auto* b : s->findChildren<QAbstractButton*>()) {
        if (!b->isHidden()) {
            EXPECT_GE(entry::twipsWidth(b), entry::captionTwips(b)) << b->objectName().toStdString();
        }
    }
    EXPECT_EQ(s->Height(), 1500);
    EXPECT_EQ(s->ECall->geometry(), QRect(ui::toPixels(30), ui::toPixels(210), ui::toPixels(1245), ui::toPixels(285)));
}

// A caption changed while the screen is up is fitted as the screen lays
// itself out again: the button takes the room its caption needs and the
// button to its right moves along. A fitting of what the last one left
// changes nothing, in both layouts, which lets the screen pass over the
// layout requests of every key where no caption changed.
TEST_F(InpScreenTest, AChangedCaptionIsFittedAndAFittingAgainChangesNothing)
{
    open();
    auto places = [this] {
        std::vector<std::array<int, 4>> out;
        for (QWidget* w : s->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->property("LeftTwips").isValid())
                out.push_back({entry::twipsLeft(w), entry::twipsTop(w), entry::twipsWidth(w), entry::twipsHeight(w)});
        return out;
    };
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "large layout" : "normal layout");
        if (large)
            s->zoomscreen();
        QApplication::processEvents();
        const auto fitted = places();
        const int width = s->Width();
        EXPECT_LE(entry::widenToFit(s) + 60, width);
        EXPECT_EQ(places(), fitted);
    }
    s->unzoomscreen();
    QApplication::processEvents();
    const int f6Left = entry::twipsLeft(s->F6b);
    s->F5b->setText(QStringLiteral("F5-A much longer caption"));
    QApplication::processEvents();
    EXPECT_GE(entry::twipsWidth(s->F5b), entry::captionTwips(s->F5b));
    EXPECT_GE(entry::twipsLeft(s->F6b), entry::twipsLeft(s->F5b) + entry::captionTwips(s->F5b));
    EXPECT_GT(entry::twipsLeft(s->F6b), f6Left);
    EXPECT_GE(s->Width(), entry::twipsLeft(s->F6b));
}

TEST_F(InpScreenTest, LargeLayoutAndBackGiveTheNormalLayoutAgain)
{
    open();
    struct Snapshot
    {
        int left, top, width, height, font;
    };
    auto snap = [this](const char* name) {
        auto* w = s->findChild<QWidget*>(QLatin1String(name));
        return Snapshot{entry::twipsLeft(w), entry::twipsTop(w), entry::twipsWidth(w), entry::twipsHeight(w),
                        w->font().pointSize()};
    };
    const Snapshot call = snap("ECall");
    const Snapshot col12 = snap("Col12");
    const Snapshot f5 = snap("F5b");
    const int normalWidth = s->Width();
    s->zoomscreen();
    s->zoomscreen();
    EXPECT_NE(LargeEntryLayout, 0);
    EXPECT_EQ(entry::twipsHeight(s->ECall), 585);
    EXPECT_EQ(s->ECall->font().pointSize(), 16);
    EXPECT_EQ(entry::twipsLeft(s->Col12), 7470);
    EXPECT_EQ(entry::twipsLeft(s->Label3), 11150);
    EXPECT_EQ(entry::twipsTop(s->Label3), 1380);
    EXPECT_EQ(entry::twipsTop(s->F5b), 1500);
    EXPECT_EQ(entry::twipsTop(s->TalkOnOff), 850);
    EXPECT_EQ(entry::twipsTop(s->LocalCW), 900);
    // Col10 covers the right-hand 285 twips of Col7.
    EXPECT_EQ(entry::twipsLeft(s->Col7) + entry::twipsWidth(s->Col7) - entry::twipsLeft(s->Col10), 285);
    EXPECT_EQ(s->Width(), normalWidth + 900);
    s->unzoomscreen();
    s->unzoomscreen();
    EXPECT_EQ(LargeEntryLayout, 0);
    for (const auto& [before, after] : {std::pair{call, snap("ECall")}, std::pair{col12, snap("Col12")},
                                        std::pair{f5, snap("F5b")}}) {
        EXPECT_EQ(before.left, after.left);
        EXPECT_EQ(before.top, after.top);
        EXPECT_EQ(before.width, after.width);
        EXPECT_EQ(before.height, after.height);
        EXPECT_EQ(before.font, after.font);
    }
    EXPECT_EQ(entry::twipsTop(s->Label3), 240);
    EXPECT_EQ(entry::twipsTop(s->LocalCW), 600);
    EXPECT_EQ(s->Width(), normalWidth);
}

TEST_F(InpScreenTest, ZoomButtonSwitchesByTheCallFieldHeight)
{
    open();
    ButtonOnColor = 0xFF00;
    s->Command2_Click();
    EXPECT_EQ(entry::twipsHeight(s->ECall), 585);
    EXPECT_EQ(s->Command2->ColorButtonUp(), 0xFF00u);
    s->Command2_Click();
    EXPECT_EQ(entry::twipsHeight(s->ECall), 285);
    EXPECT_EQ(s->Command2->ColorButtonUp(), entry::SwitchOff);
    // With the rig window open the zoom switches its large display too.
    RIGform* rig = ui::form<RIGform>();
    s->Command2_Click();
    EXPECT_TRUE(Module::IsFormVisible<LDisplay>());
    EXPECT_TRUE(rig->Command8->isHidden());
    s->Command2_Click();
    EXPECT_FALSE(Module::IsFormVisible<LDisplay>());
    EXPECT_FALSE(rig->Command8->isHidden());
    EXPECT_EQ(LargeDisplayOn, 0);
}

// ---- Buttons -------------------------------------------------------------------------

TEST_F(InpScreenTest, FunctionKeyAndBarButtonsPressTheMainWindowsCommands)
{
    open();
    openMain();
    QTest::mouseClick(s->F3b, Qt::LeftButton);
    QTest::mouseClick(s->F5b, Qt::LeftButton);
    QTest::mouseClick(s->F10b, Qt::LeftButton);
    QTest::mouseClick(s->Dual, Qt::LeftButton);
    QTest::mouseClick(s->Command12, Qt::LeftButton);
    EXPECT_EQ(m->pressed, (QStringList{QStringLiteral("F3"), QStringLiteral("F5"), QStringLiteral("F10"),
                                       QStringLiteral("Functions"), QStringLiteral("Delete")}));
    // A right click on F10 brings the contest tab to the front.
    m->SSTab1->setCurrentIndex(2);
    QTest::mouseClick(s->F10b, Qt::RightButton);
    EXPECT_EQ(m->SSTab1->currentIndex(), 3);
    // A right click on F5 from the contest log selects the F5 definition.
    m->SSTab1->setCurrentIndex(2);
    m->CF2[3]->setText(QStringLiteral("SRI,SRI <CALL>"));
    QTest::mouseClick(s->F5b, Qt::RightButton);
    EXPECT_EQ(m->SSTab1->currentIndex(), 3);
    EXPECT_EQ(m->CF2[3]->selectedText(), QLatin1String("SRI,SRI <CALL>"));
    // From any other tab it changes nothing.
    m->SSTab1->setCurrentIndex(0);
    QTest::mouseClick(s->F5b, Qt::RightButton);
    EXPECT_EQ(m->SSTab1->currentIndex(), 0);
}

TEST_F(InpScreenTest, ColorBackPaintsEveryFunctionButtonNormal)
{
    open();
    for (int k = 2; k <= 11; ++k)
        static_cast<EntryButton*>(s->FKeyButton(k))->setBackColor(entry::NextGreen);
    s->ColorBack();
    for (int k = 2; k <= 11; ++k)
        EXPECT_EQ(static_cast<EntryButton*>(s->FKeyButton(k))->BackColor(), entry::NormalFace) << k;
}

// A function key's face, marked or not, pressed or not, enabled or not,
// shows the pixels a button of the same caption styled with that background
// colour shows, and the normal face those of a plain button: the operator
// sees the same keys however the face is given.
TEST_F(InpScreenTest, AFunctionKeysFacePaintsAsItsBackgroundColourWould)
{
    open();
    auto* key = static_cast<EntryButton*>(s->F4b);
    QPushButton styled(key->text(), key->parentWidget());
    styled.setGeometry(key->geometry());
    styled.setFocusPolicy(Qt::NoFocus);
    styled.show();
    using ColorMath::OleColor;
    // Back to the normal face and marked again, as every contact does.
    const OleColor faces[] = {entry::EmptyRed, entry::NormalFace, entry::NextGreen, ColorMath::RGB(0, 0, 128),
                              ColorMath::White, entry::NormalFace, entry::EmptyRed};
    for (const OleColor face : faces) {
        key->setBackColor(face);
        styled.setStyleSheet(ColorMath::IsSystemColor(face) ? QString()
                                                            : QStringLiteral("background-color: rgb(%1,%2,%3)")
                                                                  .arg(ColorMath::Red(face))
                                                                  .arg(ColorMath::Green(face))
                                                                  .arg(ColorMath::Blue(face)));
        for (const bool down : {false, true})
            for (const bool enabled : {true, false}) {
                key->setDown(down);
                styled.setDown(down);
                key->setEnabled(enabled);
                styled.setEnabled(enabled);
                EXPECT_EQ(key->grab().toImage(), styled.grab().toImage())
                    << std::hex << face << std::dec << " down " << down << " enabled " << enabled;
            }
        EXPECT_EQ(key->BackColor(), face);
        EXPECT_EQ(key->font(), styled.font()) << std::hex << face;
    }
}

// The style keeps each button face it paints under a palette it has not
// seen (a pixmap for each), so a key marked and cleared contact after contact
// must reach the style under the same palette for the same face each time:
// a palette new at every mark leaves two faces behind a contact, up to the
// toolkit's cache limit.
TEST_F(InpScreenTest, AKeyMarkedAndClearedOverAndOverPaintsUnderOnePalettePerFace)
{
    open();
    auto* key = static_cast<EntryButton*>(s->F4b);
    // The first mark is a style sheet until it is cleared; the faces after
    // that are the ones every later contact paints.
    key->setBackColor(entry::NextGreen);
    key->setBackColor(entry::NormalFace);
    class Watching : public QProxyStyle
    {
    public:
        using QProxyStyle::QProxyStyle;
        QHash<QRgb, QSet<qint64>> palettes; // by face colour
        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const override
        {
            if (element == PE_PanelButtonCommand)
                const_cast<Watching*>(this)->palettes[option->palette.button().color().rgb()].insert(
                    option->palette.cacheKey());
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    };
    auto* watching = new Watching(QStyleFactory::create(QApplication::style()->name()));
    watching->setParent(key);
    key->setStyle(watching);
    for (int contact = 0; contact < 20; ++contact)
        for (const ColorMath::OleColor face : {entry::NextGreen, entry::NormalFace, entry::EmptyRed, entry::NormalFace}) {
            key->setBackColor(face);
            (void)key->grab();
        }
    ASSERT_EQ(watching->palettes.size(), 3);
    for (auto it = watching->palettes.cbegin(); it != watching->palettes.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << std::hex << it.key();
}

TEST_F(InpScreenTest, BarButtonsRefuseWhatTheyCannotDo)
{
    const struct
    {
        const char* button;
        const char* message;
    } cases[] = {
        {"Command25", "Please enter a callsign in the call box"},
        {"Command3", "Make sure your cursor is in the field to be populated before you click this button."},
        {"Command38", "Enter the call sign first then click memo. The memo will be stored with the record"},
        {"F11b", nullptr},
    };
    for (const auto& c : cases) {
        open();
        FieldInFocus = 1;
        ui::ScriptedDialogs answers;
        answers.answer(ui::vbOK);
        QTest::mouseClick(s->findChild<QPushButton*>(QLatin1String(c.button)), Qt::LeftButton);
        ASSERT_EQ(answers.prompts().size(), 1);
        EXPECT_EQ(answers.prompts()[0], c.message ? QString::fromLatin1(c.message) : entry::quickHelpText());
        ui::resetForms();
    }
}

TEST_F(InpScreenTest, ListMemoAndAddOpenTheirWindowsWithACall)
{
    open();
    FieldInFocus = 10;
    s->Command3_Click();
    EXPECT_TRUE(ui::isLoaded<SelectListF>());
    s->ECall->setText(QStringLiteral("W1AW"));
    s->Command38_Click();
    EXPECT_NE(MemoForEntry, 0);
    EXPECT_TRUE(ui::isLoaded<MemoF>());
    s->Command4_Click();
    ASSERT_TRUE(ui::isLoaded<CallForm>());
    EXPECT_EQ(ui::form<CallForm>()->Text1->text(), QLatin1String("W1AW"));
}

TEST_F(InpScreenTest, FindTakesTheClipboardOnlyWhenTheCallIsEmpty)
{
    open();
    openMain(); // the call-book look-up runs through the main window
    QApplication::clipboard()->setText(QStringLiteral("K1ABC"));
    s->Command34_Click();
    EXPECT_EQ(s->ECall->text(), QLatin1String("K1ABC"));
    s->ECall->setText(QStringLiteral("W1AW"));
    s->Command34_Click();
    EXPECT_EQ(s->ECall->text(), QLatin1String("W1AW"));
}

TEST_F(InpScreenTest, SpeechSwitchTogglesSpeech)
{
    open();
    ButtonOnColor = 0xFF00;
    s->TalkOnOff_Click();
    EXPECT_NE(SpeechOn, 0);
    EXPECT_EQ(s->TalkOnOff->ColorButtonUp(), 0xFF00u);
    s->TalkOnOff_Click();
    EXPECT_EQ(SpeechOn, 0);
    EXPECT_EQ(s->TalkOnOff->ColorButtonUp(), entry::SwitchOff);
}

// ---- Life cycle ------------------------------------------------------------------------

TEST_F(InpScreenTest, PositionFileLines)
{
    const struct
    {
        const char* file;
        int top;
        bool zoom;
        bool localCw;
        int volume;
    } cases[] = {
        {"1200\r\n3000\r\n", 1200, false, false, -1},
        {"1200\r\n3000\r\n1\r\n", 1200, true, false, -1},
        {"1200\r\n3000\r\n2\r\n", 1200, false, false, -1},
        {"1200\r\n3000\r\n1.5\r\n", 1200, false, false, -1},
        {"-50\r\n3000\r\n0\r\n1\r\n40\r\n", -50, false, true, 40},
    };
    for (const auto& c : cases) {
        writeFile(QStringLiteral("InpScreen.pos"), QByteArray(c.file));
        ZoomAtStart = 0;
        LargeEntryLayout = 0;
        open();
        EXPECT_EQ(EntryScreenTop, c.top) << c.file;
        // Asked for, and applied at once by the call field's first focus.
        EXPECT_EQ(ZoomAtStart != 0 || LargeEntryLayout != 0, c.zoom) << c.file;
        EXPECT_EQ(s->LocalCW->Value() == 1, c.localCw) << c.file;
        EXPECT_EQ(!s->Text1->isHidden(), c.localCw) << c.file;
        if (c.volume >= 0) {
            EXPECT_EQ(s->HScroll4->Value(), c.volume) << c.file;
        }
        ui::resetForms();
    }
}

TEST_F(InpScreenTest, LargeLayoutComesBackAtTheFirstFocusAndIsWrittenAtUnload)
{
    writeFile(QStringLiteral("InpScreen.pos"), "1200\r\n3000\r\n1\r\n");
    ZoomAtStart = 0;
    open();
    // The call field's first focus, as the window came up, applied it.
    EXPECT_NE(LargeEntryLayout, 0);
    EXPECT_EQ(ZoomAtStart, 0);
    s->LocalCW->setValue(1);
    s->UnloadMe();
    EXPECT_FALSE(ui::isLoaded<InpScreen>());
    const QStringList lines = QString::fromLatin1(readFile(QStringLiteral("InpScreen.pos"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[2], QLatin1String("1"));
    EXPECT_EQ(lines[3], QLatin1String("1"));
    EXPECT_EQ(CallFieldFocused, 0);
}

TEST_F(InpScreenTest, HiddenWindowKeepsItsOldPositionFile)
{
    writeFile(QStringLiteral("InpScreen.pos"), "1200\r\n3000\r\n");
    open();
    s->hide();
    s->UnloadMe();
    EXPECT_EQ(readFile(QStringLiteral("InpScreen.pos")), QByteArray("1200\r\n3000\r\n"));
}

TEST_F(InpScreenTest, SetBandWritesTheEntrysBandAndLeavesAnUnknownFrequencyAlone)
{
    open();
    CurBand = QStringLiteral("40");
    CurrentFreq = QStringLiteral("7010");
    QsoCols[1] = QStringLiteral("40");
    QsoCols[2] = QStringLiteral("14100");
    s->SetBand(QString());
    EXPECT_EQ(QsoCols[1], QLatin1String("20"));
    EXPECT_EQ(CurBand, QLatin1String("20"));
    EXPECT_EQ(CurrentFreq, QLatin1String("7010"));
    QsoCols[2].clear();
    s->SetBand(QString());
    EXPECT_EQ(QsoCols[1], QLatin1String("20"));
    QsoCols[2] = QStringLiteral("144300");
    s->SetBand(QString());
    EXPECT_EQ(CurBand, QLatin1String("2"));
    EXPECT_EQ(CurrentFreq, QLatin1String("144300"));
}

}  // namespace inpscreentest
