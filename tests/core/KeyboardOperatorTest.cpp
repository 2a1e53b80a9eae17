// A station worked by keyboard alone, with a screen reader's ears: after a
// contact the score displays read as caption and value and a key speaks
// the score; the exchange boxes read by their contest captions; the main
// window turns its pages and leaves its log grid by keys; the log browser
// opens from the menu and by a key; every menu item has an access letter of
// its own; the log grid's columns read as words; opening the rig window
// opens no other window; phrases said one after another are each spoken
// whole; and windows without a position open wholly on the screen.
#include "KeyboardWalk.h"
#include "core/StartupSupport.h"

#include "cluster/CommForm.h"
#include "cluster/ShowSpotsF.h"
#include "contest/LookupTestSupport.h"
#include "controls/SLD60MDL.h"
#include "contest/definitions/ContestState.h"
#include "dialogs/CreateCSV.h"
#include "dialogs/HelpForm.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "interchange/Directory.h"
#include "interchange/LCALL.h"
#include "interchange/adif/ImpADIF.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/sound/Speech.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "speech/SpeechState.h"
#include "station/AntContF.h"
#include "station/AntSpeedF.h"
#include "station/ClockWindows.h"
#include "station/QTCForm.h"
#include "speech/TTSSetup.h"
#include "ui/Accessibility.h"

#include <QAccessibleValueInterface>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <functional>

namespace keyboardoperatortest {

using namespace entrytest;

class KeyboardOperatorTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
    }
    // A log of the CQ World Wide DX contest with contacts worth 3 points
    // each, chosen with the "Log:" button as the operator does.
    static void openWorldWideLog(Kestrion* k)
    {
        logdb::createLog(QStringLiteral("CQWW.LG"));
        {
            platform::Database db(QStringLiteral("CQWW.LG"));
            for (int nr = 1; nr <= 3; ++nr)
                db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, pts, contestname) VALUES (?, ?, ?, ?, ?, ?)"),
                           {nr, QStringLiteral("G%1ABC").arg(nr), QStringLiteral("20"), QStringLiteral("CW"), 3,
                            nr == 1 ? QStringLiteral("CQ World Wide DX Contest@C") : QString()});
        }
        k->Command11_Click(9);
        Directory* d = ui::form<Directory>();
        const auto found = d->File1->findItems(QStringLiteral("CQWW.LG"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        d->File1->setCurrentItem(found.first());
        d->Command2_Click();
        QApplication::processEvents();
    }
    static QString speakBox() { return ui::isLoaded<TTSSetup>() ? ui::form<TTSSetup>()->SPKBX->text() : QString(); }
};

TEST_F(KeyboardOperatorTest, TheScoreIsHeardAfterAContact)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    // The entry screen is read by its title, which tells what Enter sends,
    // and each exchange box by the caption the contest gives it.
    EXPECT_EQ(qvktest::accessibleName(e), e->windowTitle());
    for (auto [box, caption] : {std::pair{e->Col7, e->Col7Caption}, std::pair{e->Col10, e->Col10Caption}}) {
        if (caption->text().isEmpty())
            continue;
        EXPECT_EQ(qvktest::accessibleName(box), caption->text());
        EXPECT_EQ(qvktest::accessibleName(caption), caption->text());
    }
    openWorldWideLog(k);
    ASSERT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("9"));
    e = entryInFront();
    contact(e, "dl1abc", "14");
    contact(e, "g4xyz", "14");
    ASSERT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("15"));
    ASSERT_NE(k->TotalScore->text().trimmed(), QStringLiteral("0"));
    struct Display
    {
        QLabel* label;
        const char* caption;
    };
    for (const Display& d : {Display{k->TotalScore, "Total Score"}, Display{k->TotalPoints, "Total Points"},
                             Display{k->MCont, "Continents"}, Display{k->GMT, "UTC time"}}) {
        SCOPED_TRACE(d.caption);
        EXPECT_EQ(qvktest::accessibleName(d.label), QLatin1String(d.caption));
        EXPECT_EQ(qvktest::accessibleText(d.label, QAccessible::Description), d.label->text().trimmed());
        // The caption shown beside the value is not read a second time as
        // a text of its own.
        for (QLabel* caption : k->findChildren<QLabel*>()) {
            if (caption->buddy() != d.label)
                continue;
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(caption);
            ASSERT_NE(reader, nullptr);
            EXPECT_TRUE(reader->state().invisible) << caption->text().toStdString();
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(d.label)->state().invisible);
        }
    }
    // The name of the window follows its title as the sequencer changes it.
    EXPECT_EQ(qvktest::accessibleName(e), e->windowTitle());

    // With speech on, Ctrl+S speaks what the right button on the score speaks.
    SpeechOn = kTrue;
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), k->TotalScore->mapToGlobal(QPointF(2, 2)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(k->TotalScore, &right);
    const QString spoken = speakBox();
    ASSERT_TRUE(spoken.startsWith(QStringLiteral("Total score = "))) << spoken.toStdString();
    EXPECT_TRUE(spoken.contains(k->TotalScore->text().trimmed()));
    ui::form<TTSSetup>()->SPKBX->clear();
    e = entryInFront();
    ASSERT_TRUE(e->isActiveWindow());
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(speakBox(), spoken);
    // Nothing is typed into the call field.
    EXPECT_TRUE(e->ECall->text().isEmpty());
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// Ctrl+Tab from the entry screen's empty Call box turns the main window's
// page, and Ctrl+Shift+Tab brings the entry screen back as it was left: the
// focus in the Call box, the title of a call not yet entered.
TEST_F(KeyboardOperatorTest, TheEntryScreenComesBackAsItWasLeftAfterThePagesAreTurned)
{
    logdb::createLog(QStringLiteral("K1ABC.LG"));
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    ASSERT_EQ(k->SSTab1->currentIndex(), 2);
    e->ECall->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([e] { return e->ECall->hasFocus(); }));
    const QString title = e->windowTitle();
    QTest::keyClick(e->ECall, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(k->SSTab1->currentIndex(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_EQ(k->SSTab1->currentIndex(), 2);
    ASSERT_TRUE(QTest::qWaitFor([e] { return e->isVisible() && e->isActiveWindow(); }));
    EXPECT_EQ(QApplication::focusWidget(), e->ECall) << entrytest::focused();
    EXPECT_EQ(e->windowTitle(), title);
}

TEST_F(KeyboardOperatorTest, TheMainWindowTurnsItsPagesAndLeavesItsGridByKeys)
{
    {
        logdb::createLog(QStringLiteral("K1ABC.LG"));
        platform::Database db(QStringLiteral("K1ABC.LG"));
        for (int nr = 1; nr <= 3; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode) VALUES (?, ?, ?, ?)"),
                       {nr, QStringLiteral("W%1AW").arg(nr), QStringLiteral("20"), QStringLiteral("CW")});
    }
    Kestrion* k = startStation();
    k->SSTab1->setCurrentIndex(2);
    qvktest::bringToFront(k);
    QTableView* grid = k->TDBgrids1;
    ASSERT_GE(grid->model()->rowCount(), 3);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 4));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), grid);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), grid);

    // The page keys, from the grid and from a field outside the pages; the
    // speed the page keys change without Ctrl stays.
    const int speed = k->HScroll1->Value();
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    const Step steps[] = {{Qt::Key_PageDown, Qt::ControlModifier, 3},
                          {Qt::Key_PageUp, Qt::ControlModifier, 2},
                          {Qt::Key_Tab, Qt::ControlModifier, 3},
                          {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
                          {Qt::Key_PageUp, Qt::ControlModifier, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        // Back in the main window (the Contest Log page hands the focus to
        // the entry screen).
        k->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(k));
        grid->isVisible() ? grid->setFocus() : k->UsingDataBase->setFocus();
        QTest::keyClick(QApplication::focusWidget(), s.key, s.modifiers);
        EXPECT_EQ(k->SSTab1->currentIndex(), s.page);
        // The Contest Log page brings its entry screen up, which takes the
        // focus; every other page keeps it on the tabs.
        InpScreen* entry = ui::ifLoaded<InpScreen>();
        if (s.page == 2 && entry && entry->isVisible()) {
            EXPECT_TRUE(QTest::qWaitFor([entry] { return entry->isActiveWindow(); }));
            EXPECT_NE(QApplication::focusWidget(), k->SSTab1->tabBar());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), k->SSTab1->tabBar());
        }
    }
    EXPECT_EQ(k->HScroll1->Value(), speed);
    // From the last page on to the first.
    k->SSTab1->setCurrentIndex(k->SSTab1->count() - 1);
    QTest::keyClick(k->SSTab1->tabBar(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(k->SSTab1->currentIndex(), 0);
}

TEST_F(KeyboardOperatorTest, TheLogBrowserOpensFromTheMenuAndByCtrlB)
{
    Kestrion* k = startStation();
    ASSERT_NE(k->LogBrowse, nullptr);
    EXPECT_EQ(ui::withoutAccessKey(k->LogBrowse->text()), QStringLiteral("Log Browser"));
    k->LogBrowse->trigger();
    ASSERT_TRUE(ui::isLoaded<LCALL>());
    EXPECT_TRUE(ui::form<LCALL>()->isVisible());
    ui::unload<LCALL>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(ui::isLoaded<LCALL>());
    // From the entry screen, where the operator types.
    InpScreen* e = entryInFront();
    ASSERT_TRUE(e->isActiveWindow());
    key(Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(ui::isLoaded<LCALL>());
    EXPECT_TRUE(ui::form<LCALL>()->isVisible());
    EXPECT_TRUE(e->ECall->text().isEmpty());
}

// Each menu of the main window and of the rig window gives every item an
// access letter, none twice in one menu.
TEST_F(KeyboardOperatorTest, EveryMenuItemHasAnAccessLetterOfItsOwn)
{
    Kestrion* k = startStation();
    qvktest::bringToFront(k);
    RIGform* rig = ui::form<RIGform>();
    qvktest::bringToFront(rig);
    // Every item has a letter; a letter is shared only where a menu holds
    // more items than its captions have letters.
    std::function<void(QWidget*, const QString&)> check = [&](QWidget* menu, const QString& where) {
        QSet<QChar> letters;
        QSet<QChar> available;
        int items = 0;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            ++items;
            for (QChar c : ui::withoutAccessKey(a->text()))
                if (c.isLetterOrNumber())
                    available.insert(c.toUpper());
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            EXPECT_FALSE(mnemonic.isEmpty()) << (where + u'>' + a->text()).toStdString();
            if (!mnemonic.isEmpty())
                letters.insert(QChar(mnemonic[0].key()).toUpper());
            if (a->menu())
                check(a->menu(), where + u'>' + ui::withoutAccessKey(a->text()));
        }
        EXPECT_EQ(letters.size(), std::min(items, static_cast<int>(available.size()))) << where.toStdString();
    };
    check(k->MenuBar, QStringLiteral("main"));
    check(rig->MenuBar, QStringLiteral("rig"));
    // "Hide All" / "Show All" keeps a letter as it changes, and still works.
    k->MaxAll->trigger();
    EXPECT_EQ(ui::withoutAccessKey(k->MaxAll->text()), QStringLiteral("Show All"));
    EXPECT_FALSE(QKeySequence::mnemonic(k->MaxAll->text()).isEmpty());
    k->MaxAll->trigger();
    EXPECT_EQ(ui::withoutAccessKey(k->MaxAll->text()), QStringLiteral("Hide All"));
    check(k->MenuBar, QStringLiteral("main"));
}

// The log grid's column headers read as words, the exchange columns as the
// contest names them, not as the log's field names.
TEST_F(KeyboardOperatorTest, TheLogGridsColumnsReadAsWords)
{
    {
        logdb::createLog(QStringLiteral("K1ABC.LG"));
        platform::Database db(QStringLiteral("K1ABC.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'W1AW')"));
    }
    Kestrion* k = startStation();
    QAbstractItemModel* m = k->TDBgrids1->model();
    ASSERT_NE(m, nullptr);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(k->TDBgrids1);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->tableInterface(), nullptr);
    const auto spoken = [&](const QString& field) -> QString {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0)
                return m->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        return QStringLiteral("<no column %1>").arg(field);
    };
    EXPECT_EQ(spoken(QStringLiteral("NR")), QStringLiteral("Number"));
    EXPECT_EQ(spoken(QStringLiteral("nprefix")), QStringLiteral("Multiplier text"));
    EXPECT_EQ(spoken(QStringLiteral("hisRST")), QStringLiteral("Report sent"));
    EXPECT_EQ(spoken(QStringLiteral("ContestName")), QStringLiteral("Contest name"));
    int exchanges = 0;
    for (size_t i = 0; i < LogGridColumns.fields.size(); ++i) {
        const QString field = LogGridColumns.fields[i].trimmed();
        const QString caption = LogGridColumns.captions[i].trimmed();
        if (field.isEmpty() || caption.isEmpty())
            continue;
        ++exchanges;
        EXPECT_EQ(spoken(field), caption) << field.toStdString();
    }
    EXPECT_GT(exchanges, 0);
    // The screen reader reads the header cell over a cell the same way.
    ASSERT_GT(m->rowCount(), 0);
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString().compare(QLatin1String("NR"), Qt::CaseInsensitive) != 0)
            continue;
        QAccessibleInterface* cell = grid->tableInterface()->cellAt(0, c);
        ASSERT_NE(cell, nullptr);
        // The header cells are made for the asker, who deletes them.
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
        const QString header = headers.size() == 1 ? headers.front()->text(QAccessible::Name) : QString();
        const auto count = headers.size();
        for (QAccessibleInterface* h : headers)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(h));
        ASSERT_EQ(count, 1);
        EXPECT_EQ(header, QStringLiteral("Number"));
    }
}

// The rig window's displays read as caption and value; the tuning knob is a
// dial showing the dial frequency; a picture slider is a slider with its
// range, and its value follows the arrow keys.
TEST_F(KeyboardOperatorTest, TheRigWindowReadsItsDisplaysKnobAndSliders)
{
    startStation();
    RIGform* rig = ui::form<RIGform>();
    qvktest::bringToFront(rig);
    rig->Mode->setCaption(QStringLiteral("  USB"));
    EXPECT_EQ(qvktest::accessibleName(rig->Mode), QStringLiteral("Mode"));
    EXPECT_EQ(qvktest::accessibleText(rig->Mode, QAccessible::Description), QStringLiteral("USB"));
    rig->FreqDisp->setText(QStringLiteral("14025.50"));
    EXPECT_EQ(qvktest::accessibleName(rig->FreqDisp), QStringLiteral("Frequency"));

    QAccessibleInterface* knob = QAccessible::queryAccessibleInterface(rig->Label17);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->role(), QAccessible::Dial);
    EXPECT_EQ(knob->text(QAccessible::Name), QStringLiteral("Tuning knob"));
    EXPECT_EQ(knob->text(QAccessible::Value), QStringLiteral("14025.50"));
    ASSERT_NE(knob->valueInterface(), nullptr);
    EXPECT_DOUBLE_EQ(knob->valueInterface()->currentValue().toDouble(), 14025.5);

    SliderRecord& r = SLD60MDL::Sliders[6];
    r.Min = 0;
    r.Max = 255;
    r.Steps = 51;
    r.Value = 100;
    ui::PictureBox* picture = rig->Picture6[6];
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_FALSE(slider->text(QAccessible::Name).isEmpty());
    QAccessibleValueInterface* value = slider->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 255);
    EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 5);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 100);
    picture->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(picture->hasFocus());
    QTest::keyClick(picture, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 105);
    EXPECT_EQ(slider->text(QAccessible::Value), QStringLiteral("105"));
}

// A voice that speaks each text for a tenth of a second a letter on the
// program's clock and tells when it ends; a text given it with the purge
// flag while another is still being said cuts that one off.
class TimedVoice : public platform::RecordingVoice
{
public:
    struct Said
    {
        QString text;
        bool cut = false;
    };
    TimedVoice()
    {
        ticker_.setInterval(10);
        QObject::connect(&ticker_, &QTimer::timeout, this, [this] {
            if (active_ >= 0 && ui::monotonicSeconds() >= endsAt_) {
                active_ = -1;
                ticker_.stop();
                emit EndStream(lastStream());
            }
        });
    }
    int speak(const QString& text, int flags) override
    {
        if (active_ >= 0 && (flags & platform::SpeakPurgeBeforeSpeak))
            (*said_)[size_t(active_)].cut = true;
        const int stream = RecordingVoice::speak(text, flags);
        said_->push_back({text});
        active_ = int(said_->size()) - 1;
        endsAt_ = ui::monotonicSeconds() + 0.1 * double(text.size());
        ticker_.start();
        return stream;
    }
    std::vector<Said>* said_ = nullptr;

private:
    QTimer ticker_;
    int active_ = -1;
    double endsAt_ = 0;
};

// Phrases said by keys in quick succession, through the menus and the page
// keys, each reach the voice whole, and none is cut by the next.
TEST_F(KeyboardOperatorTest, PhrasesSaidOneAfterAnotherAreEachSpokenWhole)
{
    std::vector<TimedVoice::Said> said;
    platform::SpeechVoice::setFactory([&said] {
        auto v = std::make_unique<TimedVoice>();
        v->said_ = &said;
        return v;
    });
    auto restore = qScopeGuard([] { platform::SpeechVoice::setFactory({}); });
    // The packet terminal and the band maps open quietly.
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    qvktest::bringToFront(k);
    k->SSTab1->setCurrentIndex(1);
    SpeechOn = kTrue;
    TTSSetup* speech = ui::form<TTSSetup>();
    // The speak box is taken more often than once a second, so that the
    // first phrase is being spoken as the next ones come.
    speech->Timer1->setInterval(50);

    auto menuItem = [k](std::initializer_list<QAction*> path) { qvktest::pickByKeys(k, k->ViewMenu, path); };
    k->SSTab1->tabBar()->setFocus();
    menuItem({k->GraphDisp});
    ASSERT_TRUE(ui::isLoaded<ShowSpotsF>());
    clock_->advance(0.2);
    QTest::qWait(120);
    QTest::keyClick(k->SSTab1->tabBar(), Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(k->SSTab1->currentIndex(), 2);
    clock_->advance(0.2);
    QTest::qWait(120);
    // Back to the main window (Alt+Tab) for the next menu.
    qvktest::bringToFront(k);
    menuItem({k->PPT, k->commwindow});
    ASSERT_TRUE(ui::isLoaded<CommForm>());
    // Time passes until everything said has been spoken.
    for (int i = 0; i < 100 && (said.empty() || !speech->SpeakBtn->isEnabled() || !speech->SPKBX->text().isEmpty()); ++i) {
        clock_->advance(0.1);
        QTest::qWait(15);
    }
    QStringList heard;
    for (const TimedVoice::Said& s : said)
        heard << s.text + (s.cut ? QStringLiteral(" (cut)") : QString());
    for (const char* phrase : {"VIEW BAND MAPS", "VIEW PACKET WINDOW", "CONTEST LOG TAB"}) {
        SCOPED_TRACE(phrase);
        const auto in = std::find_if(said.begin(), said.end(),
                                     [phrase](const TimedVoice::Said& s) { return s.text.contains(QLatin1String(phrase)); });
        ASSERT_NE(in, said.end()) << qPrintable(heard.join(u'|'));
        EXPECT_FALSE(in->cut) << qPrintable(heard.join(u'|'));
    }
}

// A window the operator did not ask for never opens: not the large display
// with the rig window while speech is on.
TEST_F(KeyboardOperatorTest, OpeningTheRigWindowOpensNoOtherWindow)
{
    Kestrion* k = startStation();
    SpeechOn = kTrue;
    std::set<ui::Form*> before;
    for (ui::Form* f : ui::loadedForms())
        if (f->isVisible())
            before.insert(f);
    k->RIG1->trigger();
    QApplication::processEvents();
    RIGform* rig = ui::ifLoaded<RIGform>();
    ASSERT_NE(rig, nullptr);
    rig->activate();
    QApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded<LDisplay>() && ui::form<LDisplay>()->isVisible());
    for (ui::Form* f : ui::loadedForms())
        if (f->isVisible() && !before.count(f) && f != rig && f != ui::ifLoaded<TTSSetup>())
            ADD_FAILURE() << "also opened: " << f->metaObject()->className();
}

// Windows opened by the operator, with no position file of their own, open
// wholly on the screen and centred on it, each opened the way the operator
// opens it.
TEST_F(KeyboardOperatorTest, AWindowWithoutAPositionOpensWhollyOnTheScreenAndCentred)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    qvktest::bringToFront(k);
    struct Case
    {
        const char* window;
        std::function<void()> open;
        std::function<ui::Form*()> opened;
    };
    const Case cases[] = {
        {"Import ADIF File", [k] { qvktest::pickByKeys(k, k->FileMenu, {k->ImpAdifF}); },
         [] { return ui::ifLoaded<ImpADIF>(); }},
        {"Export CSV file", [k] { qvktest::pickByKeys(k, k->FileMenu, {k->ECSV}); },
         [] { return ui::ifLoaded<CreateCSV>(); }},
        {"Time", [k] { qvktest::pickByKeys(k, k->ViewMenu, {k->LCDtime}); }, [] { return ui::ifLoaded<TimeF>(); }},
        {"Antenna Port Settings",
         [k] {
             qvktest::pickByKeys(k, k->ViewMenu, {k->AntCont});
             AntContF* control = ui::ifLoaded<AntContF>();
             ASSERT_NE(control, nullptr);
             qvktest::bringToFront(control);
             QTest::keyClick(control, 'P', Qt::AltModifier);
         },
         [] { return ui::ifLoaded<AntSpeedF>(); }},
        {"Help", [k] { QTest::keyClick(k, 'H', Qt::AltModifier); }, [] { return ui::ifLoaded<VideoHelp>(); }},
        {"Help",
         [k] {
             // The main window's own help, its "Quick Help" button.
             QAbstractButton* quick = nullptr;
             for (QAbstractButton* b : k->findChildren<QAbstractButton*>())
                 if (b->isVisible() && b->text() == QLatin1String("Quick Help"))
                     quick = b;
             ASSERT_NE(quick, nullptr);
             QTest::mouseClick(quick, Qt::LeftButton);
         },
         [] { return ui::ifLoaded<HelpForm>(); }},
        {"QTC Window",
         [k] {
             // The entry screen's function button opens it in a contest of QTC traffic.
             k->ContestCombo->setText(QStringLiteral("WAEDX Contest"));
             InpScreen* e = ui::form<InpScreen>();
             ASSERT_EQ(e->Dual->text(), QStringLiteral(" QTC Form"));
             QTest::mouseClick(e->Dual, Qt::LeftButton);
         },
         [] { return ui::ifLoaded<QTCForm>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        qvktest::bringToFront(k);
        c.open();
        QApplication::processEvents();
        ui::Form* w = c.opened();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QLatin1String(c.window));
        const QRect screen = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        // Centred, unless a window kept on top (the entry screen) would
        // hide part of it there: then it goes beside that window.
        QRect centred = frame;
        centred.moveCenter(screen.center());
        bool coveredWhenCentred = false;
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != w && other->isVisible() && other->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                coveredWhenCentred = coveredWhenCentred || other->frameGeometry().intersects(centred);
        if (!coveredWhenCentred) {
            EXPECT_LE((frame.center() - screen.center()).manhattanLength(), 2) << frame.x() << "," << frame.y();
        }
        w->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << qPrintable(dialogs.prompts().join(u'|'));
}

// A window of the View menu closed by Esc opens again at the next pick of
// its item, ticked; the pick after that closes it.
TEST_F(KeyboardOperatorTest, AWindowClosedByEscOpensAgainFromItsMenuItem)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    qvktest::bringToFront(k);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        qvktest::pickByKeys(k, k->ViewMenu, {k->TxtToSpeech});
        QApplication::processEvents();
        TTSSetup* speech = ui::ifLoaded<TTSSetup>();
        ASSERT_NE(speech, nullptr);
        ASSERT_TRUE(speech->isVisible());
        EXPECT_TRUE(k->TxtToSpeech->isChecked());
        qvktest::bringToFront(speech);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : speech, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_FALSE(speech->isVisible()) << "Esc closes it";
        qvktest::bringToFront(k);
    }
    qvktest::pickByKeys(k, k->ViewMenu, {k->TxtToSpeech});
    QApplication::processEvents();
    ASSERT_TRUE(ui::ifLoaded<TTSSetup>() && ui::ifLoaded<TTSSetup>()->isVisible());
    qvktest::bringToFront(k);
    qvktest::pickByKeys(k, k->ViewMenu, {k->TxtToSpeech});
    QApplication::processEvents();
    EXPECT_FALSE(ui::ifLoaded<TTSSetup>() && ui::ifLoaded<TTSSetup>()->isVisible());
    EXPECT_FALSE(k->TxtToSpeech->isChecked());
}

// A main window whose stored place, written on a wider screen, would run
// past this screen's right edge opens wholly on the screen.
TEST_F(KeyboardOperatorTest, AStoredPlacePastTheScreensEdgeIsBroughtBackOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QByteArray left = QByteArray::number(ui::toTwips(screen.right() - 500));
    writeFile(QStringLiteral("Kestrion.Pos"), qvktest::crlf({"4965", left.constData(), "0"}));
    Kestrion* k = startStation();
    qvktest::bringToFront(k);
    QApplication::processEvents();
    // The test screen has no window system to frame it: the window itself.
    const QRect inside = k->geometry();
    EXPECT_TRUE(screen.contains(inside)) << inside.x() << "," << inside.y() << " " << inside.width() << "x"
                                         << inside.height();
}

}  // namespace keyboardoperatortest
