// The contest an operator chooses is the contest loaded, by every way of
// choosing it on a station that is set up: the main window's Contest box
// (typed and Enter, Alt+Down with the arrows and Enter, a click on an item,
// typed and left), New Contest (its list typed and Enter, picked by keys or
// by mouse), a switch to a log of another contest and a restart. Before the
// operator's next key the entry screen shows the contest's exchange columns
// and says in its title what Enter sends, the main window's Functions page
// holds the contest's messages, and what goes out on the air is the
// contest's exchange.
#include "core/StartupSupport.h"

#include "KeyboardWalk.h"
#include "ReaderEvents.h"

#include "contest/LookupTestSupport.h"
#include "contest/definitions/ContestS.h"
#include "contest/definitions/ContestState.h"
#include "contest/definitions/DecisionF.h"
#include "contest/definitions/Wizard.h"
#include "dialogs/SelectListF.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "interchange/Directory.h"
#include "interchange/NewContestF.h"
#include "rig/window/RIGform.h"
#include "station/QTCForm.h"
#include "core/startup/SetDef.h"
#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace contestchoicewalktest {

using namespace entrytest;

// What the station shows and sends of a contest in RUN.
struct ContestShown
{
    const char* contest;
    const char* typed;       // what the operator types of its name
    const char* column7;     // the caption of the first exchange column
    const char* enterSends;  // the RUN title: "On Enter send F9-" and the exchange message
    const char* keyed;       // what the keyer sends for W2AB after the report
};

const ContestShown kCqWw{"CQ World Wide DX Contest", "CQ World Wide DX", "CQ Zone", "Exc,<CALL> 5NN <CQZONE>",
                         " W2AB 5NN 5 "};
const ContestShown kWpx{"CQ WPX Contest", "CQ WPX", "Serial", "Exc,<CALL> 5NN <ZCOUNT>", " W2AB 5NN 1 "};
const ContestShown kSweepstakes{"ARRL November Sweepstakes", "ARRL November", "Serial",
                                "Exc,<CALL> <ZCOUNT> <PREC> <MYCALL> <SENT11> <SECTION>",
                                " W2AB 1 B K1ABC 85 EMA "};
const ContestShown kIaru{"IARU HF World Championship", "IARU HF", "Zone/HQ", "Exc,<CALL> 5NN <ITUZONE>",
                         " W2AB 5NN 8 "};
// The whole name typed, in another case than the list's: a contest chosen
// for the first time so (its message sets are made then), and one chosen before.
const ContestShown kIaruTypedWhole{"IARU HF World Championship", "iaru hf world championship", "Zone/HQ",
                                   "Exc,<CALL> 5NN <ITUZONE>", " W2AB 5NN 8 "};
const ContestShown kSweepstakesTypedWhole{"ARRL November Sweepstakes", "arrl november sweepstakes", "Serial",
                                          "Exc,<CALL> <ZCOUNT> <PREC> <MYCALL> <SENT11> <SECTION>",
                                          " W2AB 1 B K1ABC 85 EMA "};

class ContestChoiceWalkTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
            keyed += QChar(c);
        };
        // The Sweepstakes station's section (its contest set-up) and check
        // (the Cabrillo categories).
        platform::Database contests(QStringLiteral("CONTEST.MDB"));
        contests.execute(QStringLiteral("UPDATE Contest SET ArrlSection = ? WHERE Contest = ?"),
                         {QStringLiteral("EMA"), QLatin1String(kSweepstakes.contest)});
        contests.close();
        writeFile(QStringLiteral("CABRILLO.CAT"),
                  qvktest::crlf({"[ARRL November Sweepstakes]", "CATEGORY-POWER=HIGH", "SENT11=85"}));
    }
    // The station set up with its state, zones and name, started in the
    // contest of its first start (CQ 160) and in front.
    Kestrion* start(const char* state = "STATE=CT")
    {
        writeFile(QStringLiteral("KESTRION.INI"),
                  qvktest::crlf({"MYCALL=K1ABC", "FIRSTNAME=JOE", state, "CQZONE=5", "ITUZONE=8", "HISRST=599",
                                 "POWER=100", "ALPHABRAVO=0", "CWOFFSET= 1000", "PDOFFSET= 1000",
                                 "USEDATABASE=K1ABC.LG", "CWSPEED= 25"}));
        logdb::createLog(QStringLiteral("K1ABC.LG"));
        qvktest::writeStartupWavs(dir_.path());
        Kestrion* k = ui::form<Kestrion>();
        EXPECT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        return k;
    }
    // The entry screen in front and in RUN, by a click on its Run button.
    InpScreen* runOnTheEntryScreen()
    {
        InpScreen* e = entryInFront();
        QTest::mouseClick(e->StartE, Qt::LeftButton);
        QApplication::processEvents();
        return e;
    }

    // The program ended and started again in the same folder, as a fresh
    // process starts; nullptr when it did not start.
    Kestrion* restart(Kestrion* k)
    {
        ui::unload(k);
        if (!Kestrion::ProgramEnded)
            return nullptr;
        qvktest::resetProgramState();
        SPModeInitDone = 0;
        CallFieldFocused = 0;
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
            keyed += QChar(c);
        };
        k = ui::form<Kestrion>();
        if (Kestrion::ProgramEnded)
            return nullptr;
        k->activate();
        return k;
    }

    enum class Way { TypedAndEnter, ArrowsAndEnter, ClickOnItem, TypedAndLeft };

    static void clickIn(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    // The list of a combo box opened by a click on its arrow.
    static void openByMouse(QComboBox* box)
    {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
        QApplication::processEvents();
    }
    // The contest picked in a combo box's list: by its arrows and Enter, or
    // by a click on its item.
    static void pick(QComboBox* box, const QString& contest, bool byMouse)
    {
        const int target = box->findText(contest);
        ASSERT_GE(target, 0) << contest.toStdString();
        if (byMouse) {
            openByMouse(box);
        } else {
            key(Qt::Key_Down, Qt::AltModifier);
        }
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible()) << "the list did not open";
        if (byMouse) {
            list->scrollTo(list->model()->index(target, 0));
            // The pointer moved onto the item, which it marks, and clicked.
            const QRect item = list->visualRect(list->model()->index(target, 0));
            QTest::mouseMove(list->viewport(), item.center());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        } else {
            const int from = list->currentIndex().row();
            for (int i = from; i != target; i += target > from ? 1 : -1)
                QTest::keyClick(list, target > from ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QApplication::processEvents();
        EXPECT_FALSE(list->isVisible());
    }
    // The contest chosen in the main window's Contest box.
    void chooseInTheBox(Kestrion* k, Way way, const ContestShown& c)
    {
        qvktest::bringToFront(k);
        clickIn(k->ContestCombo->lineEdit());
        ASSERT_TRUE(k->ContestCombo->hasFocus()) << focused();
        switch (way) {
        case Way::TypedAndEnter:
        case Way::TypedAndLeft:
            key(Qt::Key_A, Qt::ControlModifier);
            type(c.typed);
            key(way == Way::TypedAndEnter ? Qt::Key_Return : Qt::Key_Tab);
            break;
        case Way::ArrowsAndEnter:
        case Way::ClickOnItem:
            pick(k->ContestCombo, QLatin1String(c.contest), way == Way::ClickOnItem);
            break;
        }
    }
    // The entry screen and the Functions page show the contest in RUN.
    void expectShown(Kestrion* k, const ContestShown& c)
    {
        InpScreen* e = ui::form<InpScreen>();
        EXPECT_EQ(k->ContestCombo->Text().toStdString(), std::string(c.contest));
        EXPECT_EQ(e->Col7Caption->text().toStdString(), std::string(c.column7));
        EXPECT_EQ(e->windowTitle().toStdString(), std::string("On Enter send F9-") + c.enterSends);
        EXPECT_EQ(qvktest::accessibleName(e), e->windowTitle());
        EXPECT_EQ(k->CF2[7]->text().toStdString(), std::string(c.enterSends));
        EXPECT_EQ(e->F9b->text().toStdString(), std::string("F9-Exc"));
        // Its message sets name it as the list does: a start reads the
        // contest's name from them.
        for (const char* kind : {"", "1", "2", "C", "W"}) {
            QFile set(SET + QLatin1String(kind) + QStringLiteral(".SET"));
            if (set.open(QIODevice::ReadOnly | QIODevice::Text)) {
                EXPECT_EQ(QString::fromLatin1(set.readLine()).trimmed().toStdString(), std::string(c.contest))
                    << set.fileName().toStdString();
            }
        }
    }
    // A call and the report by keyboard in RUN: the keyer sends the
    // contest's exchange; F12 wipes the entry again.
    void expectSent(const ContestShown& c)
    {
        InpScreen* e = runOnTheEntryScreen();
        ASSERT_TRUE(e->ECall->hasFocus()) << focused();
        keyed.clear();
        enter("w2ab");
        enter("599");
        EXPECT_EQ(keyed.toStdString(), std::string(c.keyed));
        key(Qt::Key_F12);
    }
    static QString stampOf(const QString& log)
    {
        platform::Database db(log, platform::OpenOptions{.readOnly = true});
        return logdb::contestStamp(db);
    }
    // CQ WW chosen in the box and a contact with DL1ABC typed in RUN up to
    // its zone, where the cursor now is.
    InpScreen* cqWwEntryAtTheZone(Kestrion* k)
    {
        runOnTheEntryScreen();
        chooseInTheBox(k, Way::TypedAndEnter, kCqWw);
        InpScreen* e = runOnTheEntryScreen();
        enter("dl1abc");
        enter("599");
        enter("599");
        return e;
    }
    // CQ WW chosen in the box and a first contact logged in RUN, which
    // stamps the log with the contest.
    InpScreen* firstCqWwContact(Kestrion* k)
    {
        InpScreen* e = cqWwEntryAtTheZone(k);
        enter("14");
        EXPECT_EQ(stampOf(QStringLiteral("K1ABC.LG")).toStdString(), std::string("CQ World Wide DX Contest@C"));
        return e;
    }

    // Setup › Defaults by keys, the station's box retyped with the text,
    // and Save clicked; false when the window did not come up.
    bool retypeInSetup(Kestrion* k, QLineEdit* SetDef::*box, const QString& text)
    {
        qvktest::bringToFront(k);
        qvktest::pickByKeys(k, k->setup, {k->defaults});
        QApplication::processEvents();
        SetDef* setup = ui::ifLoaded<SetDef>();
        if (!setup || !setup->isVisible())
            return false;
        setup->SSTab1->setCurrentIndex(SetDef::StationInfoTab);
        qvktest::bringToFront(setup);
        clickIn(setup->*box);
        QTest::keyClick(setup->*box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(setup->*box, text);
        QTest::mouseClick(setup->Command1, Qt::LeftButton);
        QApplication::processEvents();
        return true;
    }

    QString keyed;
};

// The Contest box: the contest the box shows after Enter, after a pick
// from its list by keys or by mouse, is loaded before anything else
// happens (the focus still in the box), and the load on leaving the box
// stays. The entry screen was in RUN throughout.
TEST_F(ContestChoiceWalkTest, TheContestTheBoxShowsIsTheContestLoaded)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    runOnTheEntryScreen();
    const std::pair<Way, const ContestShown*> ways[] = {
        {Way::TypedAndEnter, &kCqWw},
        {Way::ArrowsAndEnter, &kWpx},
        {Way::ClickOnItem, &kSweepstakes},
        {Way::TypedAndLeft, &kIaruTypedWhole},
        {Way::TypedAndLeft, &kIaru},
        {Way::TypedAndLeft, &kSweepstakesTypedWhole},
    };
    for (const auto& [way, contest] : ways) {
        SCOPED_TRACE(contest->contest);
        chooseInTheBox(k, way, *contest);
        if (way != Way::TypedAndLeft) {
            EXPECT_TRUE(k->ContestCombo->hasFocus()) << focused();
        }
        expectShown(k, *contest);
        expectSent(*contest);
    }
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// Enter on the entry screen sends each contest's exchange, as its Cabrillo
// file says it was sent: the call, Enter, the report, Enter in RUN keys
// the exchange message with the station's own values (its section and its
// Sweepstakes check from the contest set-up and the Cabrillo categories).
TEST_F(ContestChoiceWalkTest, EnterSendsEachContestsExchange)
{
    const ContestShown contests[] = {
        kSweepstakes,
        kIaru,
        kCqWw,
        kWpx,
        {"Texas QSO Party", "Texas QSO", "", "Exc,<CALL> 5NN <SENT10>", " W2AB 5NN CT "},
        {"CWops CW Open", "CWops", "Serial", "Exc,<CALL> <ZCOUNT> <MYNAME>", " W2AB 1 JOE "},
    };
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    runOnTheEntryScreen();
    for (const ContestShown& c : contests) {
        SCOPED_TRACE(c.contest);
        chooseInTheBox(k, Way::TypedAndEnter, c);
        expectShown(k, c);
        expectSent(c);
    }
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// New Contest by keyboard and by mouse: the log made is named for the
// contest chosen and keeps it as its contest, and the entry screen comes
// back when the contest set-up closes, showing that contest.
TEST_F(ContestChoiceWalkTest, NewContestMakesTheLogOfTheContestChosen)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    runOnTheEntryScreen();
    struct Case
    {
        Way way;
        const ContestShown* contest;
        const char* log;
    };
    const Case cases[] = {
        {Way::TypedAndEnter, &kCqWw, "CQ WORLD WIDE DX CONTEST.LG"},
        {Way::ArrowsAndEnter, &kWpx, "CQ WPX CONTEST.LG"},
        {Way::ClickOnItem, &kSweepstakes, "ARRL NOVEMBER SWEEPSTAKES.LG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest->contest);
        qvktest::bringToFront(k);
        qvktest::pickByKeys(k, k->FileMenu, {k->New, k->NewC});
        QApplication::processEvents();
        NewContestF* chooser = ui::form<NewContestF>();
        qvktest::bringToFront(chooser);
        ASSERT_TRUE(chooser->Text1->hasFocus()) << focused();
        dialogs.answer(ui::vbNo); // not a phone contest
        switch (c.way) {
        case Way::TypedAndEnter:
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_TRUE(chooser->ContestCombo->hasFocus()) << focused();
            key(Qt::Key_A, Qt::ControlModifier);
            type("CQ World Wide DX");
            key(Qt::Key_Return);
            break;
        case Way::ArrowsAndEnter:
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            pick(chooser->ContestCombo, QLatin1String(c.contest->contest), false);
            EXPECT_EQ(chooser->Text1->text().toStdString(), std::string(c.log));
            key(Qt::Key_Return);
            break;
        case Way::ClickOnItem:
            pick(chooser->ContestCombo, QLatin1String(c.contest->contest), true);
            EXPECT_EQ(chooser->Text1->text().toStdString(), std::string(c.log));
            clickIn(chooser->Command1);
            break;
        default:
            break;
        }
        QApplication::processEvents();
        EXPECT_FALSE(ui::isLoaded<NewContestF>());
        // The contest set-up opens on the new contest and is closed.
        ASSERT_TRUE(ui::isLoaded<ContestS>());
        ContestS* editor = ui::form<ContestS>();
        EXPECT_EQ(editor->ContestCombo->Text().toStdString(), std::string(c.contest->contest));
        qvktest::bringToFront(editor);
        key(Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_FALSE(ui::isLoaded<ContestS>());

        EXPECT_EQ(k->UsingDataBase->text().toStdString(), std::string(c.log));
        ASSERT_TRUE(exists(QLatin1String(c.log)));
        EXPECT_EQ(stampOf(QLatin1String(c.log)).toStdString(), std::string(c.contest->contest) + "@C");
        InpScreen* e = ui::form<InpScreen>();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), e);
        EXPECT_TRUE(e->ECall->hasFocus()) << focused();
        expectShown(k, *c.contest);
        expectSent(*c.contest);
    }
    EXPECT_EQ(dialogs.prompts(), QStringList(std::size(cases), QStringLiteral("Is this a Phone Contest ")));

    // Quit after a contest was picked: that contest is the one loaded (its
    // box says so), no log is made and the log in use keeps its contest.
    SCOPED_TRACE("Quit");
    qvktest::bringToFront(k);
    qvktest::pickByKeys(k, k->FileMenu, {k->New, k->NewC});
    NewContestF* chooser = ui::form<NewContestF>();
    qvktest::bringToFront(chooser);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    pick(chooser->ContestCombo, QLatin1String(kIaru.contest), false);
    clickIn(chooser->Command2);
    QApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded<NewContestF>());
    EXPECT_FALSE(exists(QStringLiteral("IARU HF WORLD CHAMPIONSHIP.LG")));
    EXPECT_EQ(stampOf(QStringLiteral("ARRL NOVEMBER SWEEPSTAKES.LG")).toStdString(), "ARRL November Sweepstakes@C");
    EXPECT_TRUE(ui::form<InpScreen>()->isVisible());
    expectShown(k, kIaru);
    expectSent(kIaru);

    // A log name that exists: that log is opened again with its contest.
    SCOPED_TRACE("an existing log");
    qvktest::bringToFront(k);
    qvktest::pickByKeys(k, k->FileMenu, {k->New, k->NewC});
    chooser = ui::form<NewContestF>();
    qvktest::bringToFront(chooser);
    ASSERT_TRUE(chooser->Text1->hasFocus()) << focused();
    key(Qt::Key_A, Qt::ControlModifier);
    type("CQ WORLD WIDE DX CONTEST.LG");
    dialogs.answer(ui::vbNo).answer(ui::vbOK);
    key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded<NewContestF>());
    EXPECT_FALSE(ui::isLoaded<ContestS>());
    EXPECT_EQ(dialogs.prompts().last().toStdString(), "This is not a new contest so I will retreive it.");
    EXPECT_EQ(k->UsingDataBase->text().toStdString(), "CQ WORLD WIDE DX CONTEST.LG");
    EXPECT_TRUE(ui::form<InpScreen>()->isVisible());
    expectShown(k, kCqWw);
    expectSent(kCqWw);
}

// A switch to a log of another contest with the "Log:" button: the entry
// screen shows and sends that log's contest.
TEST_F(ContestChoiceWalkTest, ALogSwitchBringsItsContestsMessages)
{
    logdb::createLog(QStringLiteral("CQWW.LG"));
    {
        platform::Database db(QStringLiteral("CQWW.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, pts, contestname) VALUES (1, 'G1ABC', '20', "
                                  "'CW', 3, 'CQ World Wide DX Contest@C')"));
    }
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    runOnTheEntryScreen();
    qvktest::bringToFront(k);
    clickIn(k->Command11[9]);
    Directory* chooser = ui::form<Directory>();
    const auto found = chooser->File1->findItems(QStringLiteral("CQWW.LG"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(chooser->File1->viewport(), Qt::LeftButton, {},
                      chooser->File1->visualItemRect(found.first()).center());
    clickIn(chooser->Command2);
    QApplication::processEvents();
    ASSERT_EQ(k->UsingDataBase->text().toStdString(), std::string("CQWW.LG"));
    expectShown(k, kCqWw);
    keyed.clear();
    InpScreen* e = ui::form<InpScreen>();
    ASSERT_TRUE(e->ECall->hasFocus()) << focused();
    enter("w2ab");
    enter("599");
    EXPECT_EQ(keyed.toStdString(), std::string(kCqWw.keyed));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// After a restart the station comes up in search and pounce with the
// messages of the contest it was left in: the title, the F-key row and the
// Functions page name that contest's S&P set, and Enter sends it.
TEST_F(ContestChoiceWalkTest, ARestartComesBackWithTheContestsMessages)
{
    auto dialogs = std::make_unique<ui::ScriptedDialogs>();
    Kestrion* k = start();
    InpScreen* e = nullptr;
    ASSERT_NO_FATAL_FAILURE(e = firstCqWwContact(k));
    EXPECT_TRUE(dialogs->prompts().isEmpty()) << dialogs->prompts().join(u'|').toStdString();

    // The program ended and started again, as a fresh process starts.
    dialogs.reset();
    ui::ScriptedDialogs again;
    k = restart(k);
    ASSERT_NE(k, nullptr);
    e = entryInFront();
    EXPECT_EQ(k->ContestCombo->Text().toStdString(), std::string(kCqWw.contest));
    EXPECT_EQ(e->Col7Caption->text().toStdString(), std::string(kCqWw.column7));
    EXPECT_TRUE(e->EntryDot1->isVisibleTo(e));
    EXPECT_EQ(e->windowTitle().toStdString(), std::string("On Enter send F8-S&P,<MYCALL>"));
    EXPECT_EQ(e->F8b->text().toStdString(), std::string("F8-S&&P"));
    EXPECT_EQ(k->CF2[7]->text().toStdString(), std::string("Exc,TU 5NN <CQZONE>"));
    keyed.clear();
    ASSERT_TRUE(e->ECall->hasFocus()) << focused();
    enter("g4abc");
    EXPECT_EQ(keyed.toStdString(), std::string(" K1ABC "));
    enter("599");
    enter("599");
    enter("14");
    EXPECT_EQ(keyed.toStdString(), std::string(" K1ABC  TU 5NN 5"));
    EXPECT_TRUE(again.prompts().isEmpty()) << again.prompts().join(u'|').toStdString();
}

// A screen reader keeps the names it has met: when another contest gives
// the entry screen's boxes other captions, it is told each box's new name.
TEST_F(ContestChoiceWalkTest, AReaderIsToldTheBoxesNewNames)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    runOnTheEntryScreen();
    chooseInTheBox(k, Way::TypedAndEnter, kCqWw);
    InpScreen* e = ui::form<InpScreen>();
    qvktest::ReaderEvents reader;
    chooseInTheBox(k, Way::TypedAndEnter, kSweepstakes);
    ASSERT_EQ(e->Col7Caption->text().toStdString(), std::string(kSweepstakes.column7));
    // Told once the key is handled.
    auto told = [&] {
        QStringList names;
        for (const auto& t : reader.of(QAccessible::NameChanged))
            if (t.object == e->Col7)
                names << t.name;
        return names;
    };
    (void)QTest::qWaitFor([&] { return !told().isEmpty(); }, 2000);
    QTest::qWait(100);
    EXPECT_EQ(told(), QStringList{QLatin1String(kSweepstakes.column7)});
}

// Alt+Down on the Contest box opens its list with the contest shown as the
// list's current item, and a reader is told that item, in a list named as
// the box is.
TEST_F(ContestChoiceWalkTest, TheOpenedListTellsAReaderItsCurrentContest)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    runOnTheEntryScreen();
    chooseInTheBox(k, Way::TypedAndEnter, kWpx);
    clickIn(k->ContestCombo->lineEdit());
    qvktest::ReaderEvents reader;
    key(Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = k->ContestCombo->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(list->currentIndex().data().toString().toStdString(), std::string(kWpx.contest));
    const auto focus = reader.of(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().name.toStdString(), std::string(kWpx.contest)) << reader.focusTrail().toStdString();
    EXPECT_EQ(focus.back().role, QAccessible::ListItem);
    EXPECT_EQ(qvktest::accessibleName(list), qvktest::accessibleName(k->ContestCombo));
    QTest::keyClick(list, Qt::Key_Escape);
}

// After a restart the box shows the contest of the log; its list, opened by
// a click on its arrow or by Alt+Down, stands on that contest, and Escape
// closes it with the contest kept.
TEST_F(ContestChoiceWalkTest, AfterARestartTheOpenedListStandsOnTheContestShown)
{
    auto dialogs = std::make_unique<ui::ScriptedDialogs>();
    Kestrion* k = start();
    runOnTheEntryScreen();
    chooseInTheBox(k, Way::TypedAndEnter, kWpx);
    dialogs.reset();
    ui::ScriptedDialogs again;
    k = restart(k);
    ASSERT_NE(k, nullptr);
    entryInFront();
    ASSERT_EQ(k->ContestCombo->Text().toStdString(), std::string(kWpx.contest));
    for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "by a click on the arrow" : "by Alt+Down");
        if (byMouse) {
            openByMouse(k->ContestCombo);
        } else {
            qvktest::bringToFront(k);
            clickIn(k->ContestCombo->lineEdit());
            key(Qt::Key_Down, Qt::AltModifier);
        }
        QAbstractItemView* list = k->ContestCombo->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
        EXPECT_EQ(list->currentIndex().data().toString().toStdString(), std::string(kWpx.contest));
        const QRect shown = list->viewport()->rect();
        EXPECT_TRUE(shown.intersects(list->visualRect(list->currentIndex()))) << "the contest is not in view";
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
        EXPECT_EQ(k->ContestCombo->Text().toStdString(), std::string(kWpx.contest));
        EXPECT_EQ(LoadedContest.toStdString(), std::string(kWpx.contest));
    }
    EXPECT_TRUE(again.prompts().isEmpty()) << again.prompts().join(u'|').toStdString();
}

// A name typed into the Contest box that no contest has, by Enter or by
// leaving the box: the operator is told, the contest in force stays and the
// box shows it again, so that Save Setup keeps the log's contest and a
// restart comes back with it.
TEST_F(ContestChoiceWalkTest, ANameNoContestHasLeavesTheContestInForceShown)
{
    auto dialogs = std::make_unique<ui::ScriptedDialogs>();
    Kestrion* k = start();
    ASSERT_NO_FATAL_FAILURE(firstCqWwContact(k));
    ASSERT_TRUE(dialogs->prompts().isEmpty()) << dialogs->prompts().join(u'|').toStdString();

    const ContestShown typo{"CQ World Wide DX Contest", "Foo Bar Test", "", "", ""};
    for (const Way way : {Way::TypedAndEnter, Way::TypedAndLeft}) {
        SCOPED_TRACE(way == Way::TypedAndEnter ? "Enter" : "left by Tab");
        dialogs.reset();
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        dialogs->answer(ui::vbOK);
        chooseInTheBox(k, way, typo);
        QApplication::processEvents();
        EXPECT_EQ(dialogs->prompts(), QStringList{QStringLiteral("FOO BAR TEST Contest Setup Not Found")});
        EXPECT_EQ(LoadedContest.toStdString(), std::string(kCqWw.contest));
        EXPECT_EQ(k->ContestCombo->Text().toStdString(), std::string(kCqWw.contest));

        // Save Setup at once: the set-up saved and the log's stamp name the
        // contest in force.
        QFile::remove(QStringLiteral("TEMPFILE.TXT"));
        qvktest::bringToFront(k);
        qvktest::pickByKeys(k, k->FileMenu, {k->SSet});
        QApplication::processEvents();
        EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("TEMPFILE.TXT"))).section(u'\n', 0, 0).trimmed().toStdString(),
                  std::string(kCqWw.contest));
        EXPECT_EQ(stampOf(QStringLiteral("K1ABC.LG")).toStdString(), std::string("CQ World Wide DX Contest@C"));
        {
            platform::Database db(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
            platform::Recordset first = db.openDynaset(QStringLiteral("SELECT contestname FROM LOG ORDER BY NR"), {},
                                                       platform::LockMode::ReadOnly);
            ASSERT_FALSE(first.eof());
            EXPECT_EQ(first.field(0).toString().toStdString(), "CQ World Wide DX Contest@C");
        }
        expectShown(k, kCqWw);
        expectSent(kCqWw);
        EXPECT_EQ(dialogs->prompts().size(), 1) << dialogs->prompts().join(u'|').toStdString();
    }

    dialogs.reset();
    ui::ScriptedDialogs again;
    k = restart(k);
    ASSERT_NE(k, nullptr);
    InpScreen* e = entryInFront();
    EXPECT_EQ(k->ContestCombo->Text().toStdString(), std::string(kCqWw.contest));
    EXPECT_EQ(LoadedContest.toStdString(), std::string(kCqWw.contest));
    EXPECT_EQ(e->Col7Caption->text().toStdString(), std::string(kCqWw.column7));
    EXPECT_TRUE(again.prompts().isEmpty()) << again.prompts().join(u'|').toStdString();
}

// Setup, Contest from the main window by keys: the set-up chooser opens
// and takes the keys.
static void openTheContestChooser(Kestrion* k)
{
    qvktest::bringToFront(k);
    qvktest::pickByKeys(k, k->setup, {k->contest});
    DecisionF* chooser = ui::ifLoaded<DecisionF>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->isActiveWindow(); }, 2000));
}

// Setup, Contest by keys from the main window, and a choice in the chooser
// by Tab and Enter: the window the choice opens is the one in front with the
// keys (the editor, or the wizard over it), not the entry screen that had
// them before; Escape on the editor then hands them back to the call field.
TEST_F(ContestChoiceWalkTest, TheChoosersButtonsLeaveTheWindowTheyOpenInFront)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    struct Choice
    {
        const char* button;
        int tabs;  // from the first button
        bool wizard;
    };
    for (const Choice& c : {Choice{"Edit", 0, false}, Choice{"Wizard", 1, true}}) {
        SCOPED_TRACE(c.button);
        InpScreen* e = entryInFront();
        e->ECall->setFocus();
        ASSERT_NO_FATAL_FAILURE(openTheContestChooser(k));
        for (int i = 0; i < c.tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(50);
        EXPECT_FALSE(ui::isLoaded<DecisionF>());
        ContestS* editor = ui::ifLoaded<ContestS>();
        ASSERT_NE(editor, nullptr);
        QWidget* inFront = c.wizard ? static_cast<QWidget*>(ui::ifLoaded<Wizard>()) : editor;
        ASSERT_NE(inFront, nullptr);
        EXPECT_EQ(QApplication::activeWindow(), inFront)
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
        EXPECT_FALSE(e->isActiveWindow());
        if (c.wizard)
            ui::unload(ui::ifLoaded<Wizard>());
        qvktest::bringToFront(editor);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::qWait(50);
        EXPECT_FALSE(ui::isLoaded<ContestS>());
        EXPECT_TRUE(e->ECall->hasFocus());
    }
}

// Types the text key by key into whatever holds the cursor at each key, as
// keys reach a window from the desktop.
static void typeKeyByKey(const char* text)
{
    for (const char* c = text; *c; ++c) {
        const char one[2] = {*c, 0};
        type(one);
    }
}

// The keys an operator types at rest reach the call field: after Escape in
// the call field (which stops sending), and after the set-up of a contest
// made by New Contest is closed by Escape, a call typed at once is in the
// call field, where the next Enter looks it up.
TEST_F(ContestChoiceWalkTest, ACallTypedAfterEscapeOrANewContestIsInTheCallField)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    InpScreen* e = entryInFront();
    e->ECall->setFocus();
    key(Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_TRUE(e->ECall->hasFocus()) << focused();
    typeKeyByKey("W1AW");
    EXPECT_EQ(e->ECall->text().toStdString(), "W1AW");
    e->ECall->clear();

    // The wizard looked at and closed, then a contest made by New Contest,
    // its name typed into the list and Enter, its set-up closed by Escape.
    ASSERT_NO_FATAL_FAILURE(openTheContestChooser(k));
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    QTest::qWait(50);
    key(Qt::Key_Escape);
    QTest::qWait(50);
    qvktest::bringToFront(ui::form<ContestS>());
    key(Qt::Key_Escape);
    QTest::qWait(50);
    ASSERT_FALSE(ui::isLoaded<ContestS>());
    qvktest::bringToFront(k);
    qvktest::pickByKeys(k, k->FileMenu, {k->New, k->NewC});
    QApplication::processEvents();
    qvktest::bringToFront(ui::form<NewContestF>());
    dialogs.answer(ui::vbNo); // not a phone contest
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_A, Qt::ControlModifier);
    type("Hungarian DX");
    key(Qt::Key_Return);
    QTest::qWait(50);
    ASSERT_TRUE(ui::isLoaded<ContestS>());
    qvktest::bringToFront(ui::form<ContestS>());
    key(Qt::Key_Escape);
    QTest::qWait(100);
    ASSERT_FALSE(ui::isLoaded<ContestS>());
    EXPECT_EQ(LoadedContest.toStdString(), "Hungarian DX Contest");
    EXPECT_EQ(QApplication::activeWindow(), e);
    typeKeyByKey("HA5AB");
    EXPECT_EQ(e->ECall->text().toStdString(), "HA5AB");
    EXPECT_TRUE(e->ECall->hasFocus()) << focused();
}

// The rig tuned from the call field by the arrow keys while the rig window
// is open: the call typed next is in the call field at once.
TEST_F(ContestChoiceWalkTest, ACallTypedAfterTuningByTheArrowKeysIsInTheCallField)
{
    ui::ScriptedDialogs dialogs;
    start();
    RIGform* rig = ui::form<RIGform>();
    rig->Show();
    InpScreen* e = entryInFront();
    e->ECall->setFocus();
    const QString before = rig->VFO->text();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    QTest::qWait(50);
    EXPECT_NE(rig->VFO->text(), before) << "the arrow keys did not tune";
    EXPECT_EQ(QApplication::activeWindow(), e);
    typeKeyByKey("W1AW");
    EXPECT_EQ(e->ECall->text().toStdString(), "W1AW");
    EXPECT_TRUE(e->ECall->hasFocus()) << focused();
}

// The exchange chosen from the pick list by keys alone: the grave key in
// the exchange field opens the list, an entry typed and Enter adds it,
// Shift+Tab goes to the list and Enter chooses it, as a double click does;
// the entry screen has the cursor back and Enter logs the contact with it.
TEST_F(ContestChoiceWalkTest, AnExchangeIsChosenFromThePickListByKeys)
{
    ui::ScriptedDialogs dialogs;
    InpScreen* e = cqWwEntryAtTheZone(start());
    ASSERT_TRUE(e->Col7->hasFocus()) << focused();
    key(Qt::Key_QuoteLeft);
    QTest::qWait(50);
    ASSERT_TRUE(ui::isLoaded<SelectListF>());
    SelectListF* list = ui::form<SelectListF>();
    qvktest::bringToFront(list);
    ASSERT_TRUE(list->Text1->hasFocus()) << focused();
    enter("14");
    ASSERT_EQ(list->List1->ListCount(), 1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(list->List1->hasFocus()) << focused();
    key(Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_FALSE(ui::isLoaded<SelectListF>());
    EXPECT_EQ(e->Col7->text().toStdString(), "14");
    qvktest::bringToFront(e);
    ASSERT_TRUE(e->Col7->hasFocus()) << focused();
    key(Qt::Key_Return);
    QTest::qWait(50);
    platform::Database db(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
    QList<QVariantList> rows;
    db.forEachRow(QStringLiteral("SELECT Call, CQzone, Band FROM LOG ORDER BY NR"), {},
                  [&rows](const QVariantList& row) { rows << row; });
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toString().toStdString(), "DL1ABC");
    EXPECT_EQ(rows[0].value(1).toString().trimmed().toStdString(), "14");
}

// A contest name typed by the operator in both ways of choosing a contest:
// New Contest's list (Enter in the list, or the Continue button after
// typing) and the main window's Contest box (Enter, or leaving it by Tab).
// The whole name in any letter case, or the beginning of one contest's
// name, chooses that contest as the list spells it; a name no contest has,
// or the beginning of several contests' names, tells the operator so and
// chooses nothing: New Contest makes no log (before, its Continue made a log
// named for the contest chosen last, holding that contest), and the Contest
// box shows the contest in force.

// What a typed name leads to: the contest chosen, or the message the
// operator is told (its beginning) with nothing chosen.
struct TypedName
{
    const char* what;
    const char* typed;
    const char* chosen;   // the contest as the list spells it; nullptr: none
    const char* told;     // the beginning of the message; nullptr: none
};

const TypedName kNames[] = {
    {"a name no contest has", "Foo Bar", nullptr, "No contest is named \"Foo Bar\"."},
    {"the beginning of one contest's name", "ARRL Ten", "ARRL Ten Meter Contest", nullptr},
    {"the beginning of several contests' names", "CQ W",
     nullptr, "\"CQ W\" begins the names of 4 contests: CQ World Wide DX Contest, CQ World Wide VHF Contest, CQ WPX "
              "Contest, CQ WWDX RTTY."},
    {"the whole name in another case", "cq wpx contest", "CQ WPX Contest", nullptr},
};

// The logs in the program's folder.
static QStringList logFiles() { return QDir().entryList({QStringLiteral("*.LG")}, QDir::Files, QDir::Name); }

// File, New Log or Contest, New Contest by keys: the window in front, the
// cursor in its list with the list's text selected.
static NewContestF* openNewContestByKeys(Kestrion* k)
{
    qvktest::bringToFront(k);
    qvktest::pickByKeys(k, k->FileMenu, {k->New, k->NewC});
    QApplication::processEvents();
    NewContestF* chooser = ui::form<NewContestF>();
    qvktest::bringToFront(chooser);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(chooser->ContestCombo->hasFocus()) << focused();
    key(Qt::Key_A, Qt::ControlModifier);
    return chooser;
}

TEST_F(ContestChoiceWalkTest, NewContestMakesTheLogOnlyOfAContestTheTypedNameChooses)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    entryInFront();
    for (const bool byContinue : {false, true}) {
        for (const TypedName& n : kNames) {
            SCOPED_TRACE(std::string(n.what) + (byContinue ? ", then Continue" : ", then Enter in the list"));
            const QStringList before = logFiles();
            const QString contestInForce = LoadedContest;
            const qsizetype told = dialogs.prompts().size();
            NewContestF* chooser = openNewContestByKeys(k);
            type(n.typed);
            dialogs.answer(n.chosen ? ui::vbNo : ui::vbOK); // not a phone contest; the refusal read
            if (byContinue)
                clickIn(chooser->Command1);
            else
                key(Qt::Key_Return);
            QApplication::processEvents();
            const QStringList shown = dialogs.prompts().mid(told);
            if (n.chosen) {
                // The log named for the contest, a number after its name
                // once a log of that name is there.
                const QString named = QString::fromLatin1(n.chosen).toUpper();
                const QString log = before.contains(named + QStringLiteral(".LG")) ? named + QStringLiteral("1.LG")
                                                                                   : named + QStringLiteral(".LG");
                EXPECT_EQ(shown, QStringList{QStringLiteral("Is this a Phone Contest ")});
                EXPECT_FALSE(ui::isLoaded<NewContestF>());
                ASSERT_TRUE(QFile::exists(log)) << logFiles().join(u' ').toStdString();
                EXPECT_EQ(stampOf(log).toStdString(), std::string(n.chosen) + "@C");
                EXPECT_EQ(k->UsingDataBase->text(), log);
                EXPECT_EQ(LoadedContest.toStdString(), n.chosen);
                // The contest set-up opened on it is closed.
                ASSERT_TRUE(ui::isLoaded<ContestS>());
                qvktest::bringToFront(ui::form<ContestS>());
                key(Qt::Key_Escape);
                QApplication::processEvents();
                ASSERT_FALSE(ui::isLoaded<ContestS>());
            } else {
                ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
                EXPECT_TRUE(shown.first().startsWith(QLatin1String(n.told))) << shown.first().toStdString();
                EXPECT_EQ(logFiles(), before) << "no log is made";
                EXPECT_EQ(LoadedContest, contestInForce);
                ASSERT_TRUE(ui::isLoaded<NewContestF>());
                EXPECT_TRUE(chooser->ContestCombo->hasFocus()) << "the operator goes on in the list: " << focused();
                EXPECT_EQ(chooser->ContestCombo->Text().toStdString(), n.typed);
                ui::unload(chooser);
                QApplication::processEvents();
            }
        }
    }
}

TEST_F(ContestChoiceWalkTest, TheContestBoxChoosesOnlyAContestTheTypedNameChooses)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = start();
    entryInFront();
    for (const bool byTab : {false, true}) {
        for (const TypedName& n : kNames) {
            SCOPED_TRACE(std::string(n.what) + (byTab ? ", the box left by Tab" : ", Enter in the box"));
            const QString contestInForce = LoadedContest;
            const qsizetype told = dialogs.prompts().size();
            qvktest::bringToFront(k);
            QTest::mouseClick(k->ContestCombo->lineEdit(), Qt::LeftButton);
            ASSERT_TRUE(k->ContestCombo->hasFocus()) << focused();
            key(Qt::Key_A, Qt::ControlModifier);
            type(n.typed);
            if (!n.chosen)
                dialogs.answer(ui::vbOK);
            key(byTab ? Qt::Key_Tab : Qt::Key_Return);
            QApplication::processEvents();
            const QStringList shown = dialogs.prompts().mid(told);
            if (n.chosen) {
                EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
                EXPECT_EQ(LoadedContest.toStdString(), n.chosen);
                EXPECT_EQ(k->ContestCombo->Text().toStdString(), n.chosen);
            } else {
                // The box upper-cases what is typed; a name no contest has
                // is told by the set-up's own words.
                const QString expected = n.chosen || QLatin1String(n.typed) != QLatin1String("Foo Bar")
                                             ? QString::fromLatin1(n.told)
                                             : QStringLiteral("FOO BAR Contest Setup Not Found");
                ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
                EXPECT_TRUE(shown.first().startsWith(expected, Qt::CaseInsensitive)) << shown.first().toStdString();
                EXPECT_EQ(LoadedContest, contestInForce);
                EXPECT_EQ(k->ContestCombo->Text(), contestInForce) << "the box shows the contest in force";
            }
            // The next pass starts from another contest than the one chosen.
            if (n.chosen) {
                qvktest::bringToFront(k);
                QTest::mouseClick(k->ContestCombo->lineEdit(), Qt::LeftButton);
                key(Qt::Key_A, Qt::ControlModifier);
                type("CQ 160 Meter Contest");
                key(Qt::Key_Return);
                ASSERT_EQ(LoadedContest.toStdString(), "CQ 160 Meter Contest");
            }
        }
    }
}

}  // namespace contestchoicewalktest

namespace contestchoicewalktest {

// In the WAE contest the entry screen's button opens the QTC window, also
// after a restart (the contest then comes from the settings, before the
// screen is made), and again after the window was closed by its close box.
TEST_F(ContestChoiceWalkTest, TheQtcButtonStaysAfterARestartAndOpensTheWindowAgain)
{
    const ContestShown kWae{"WAEDX Contest", "WAEDX Contest", "Serial", "", ""};
    auto dialogs = std::make_unique<ui::ScriptedDialogs>();
    Kestrion* k = start();
    runOnTheEntryScreen();
    chooseInTheBox(k, Way::TypedAndEnter, kWae);
    ASSERT_EQ(k->ContestCombo->Text().toStdString(), std::string(kWae.contest));
    EXPECT_EQ(ui::form<InpScreen>()->Dual->text(), QStringLiteral(" QTC Form"));

    dialogs.reset();
    ui::ScriptedDialogs again;
    k = restart(k);
    ASSERT_NE(k, nullptr);
    InpScreen* e = entryInFront();
    ASSERT_EQ(k->ContestCombo->Text().toStdString(), std::string(kWae.contest));
    EXPECT_EQ(e->Dual->text(), QStringLiteral(" QTC Form")) << "the contest of the log, not the button's design";
    for (int opening = 1; opening <= 2; ++opening) {
        QTest::mouseClick(e->Dual, Qt::LeftButton);
        QApplication::processEvents();
        QTCForm* q = ui::ifLoaded<QTCForm>();
        ASSERT_TRUE(q && q->isVisible()) << "opening " << opening;
        // The close box of its frame.
        ASSERT_TRUE(q->close());
        QApplication::processEvents();
        EXPECT_FALSE(ui::isLoaded<QTCForm>());
        e = entryInFront();
    }
    EXPECT_TRUE(again.prompts().isEmpty()) << again.prompts().join(u'|').toStdString();
}

// The station's ARRL or RAC section is asked where the station is set up:
// typed into Setup, it is the section Sweepstakes sends and its Cabrillo
// file's LOCATION. A station in Massachusetts sends EMA or WMA, never MA.
TEST_F(ContestChoiceWalkTest, SweepstakesSendsTheSectionTypedIntoSetup)
{
    {
        // No section in the contest's own set-up.
        platform::Database contests(QStringLiteral("CONTEST.MDB"));
        contests.execute(QStringLiteral("UPDATE Contest SET ArrlSection = '' WHERE Contest = ?"),
                         {QLatin1String(kSweepstakes.contest)});
    }
    // The spot database Setup's save looks for.
    QFile::copy(QStringLiteral(QVK_DATA_DIR "/DXSPOT.MDB"), QStringLiteral("DXSPOT.MDB"));
    auto dialogs = std::make_unique<ui::ScriptedDialogs>();
    Kestrion* k = start("STATE=MA");
    runOnTheEntryScreen();
    chooseInTheBox(k, Way::TypedAndEnter, kSweepstakes);
    keyed.clear();
    {
        InpScreen* e = runOnTheEntryScreen();
        enter("w2ab");
        enter("599");
        EXPECT_FALSE(keyed.contains(QStringLiteral(" MA "))) << "MA is no section: " << keyed.toStdString();
        key(Qt::Key_F12);
        (void)e;
    }

    // Setup › Defaults, the section typed into its box, Save.
    ASSERT_TRUE(retypeInSetup(k, &SetDef::MSection, QStringLiteral("ema")));
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI")).contains("SECTION=EMA\r\n"));

    keyed.clear();
    expectSent(kSweepstakes);

    // The Cabrillo file names the section as the station's place.
    auto* w = ui::form<CabrilloF>();
    w->FlName->setText(QStringLiteral("ss.cbr"));
    dialogs->answer(ui::vbOK);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QApplication::processEvents();
    auto* categories = ui::ifLoaded<CabrilloCategoriesF>();
    ASSERT_TRUE(categories && categories->isVisible());
    QTest::mouseClick(categories->Command1, Qt::LeftButton);
    QApplication::processEvents();
    const QByteArray file = readFile(QStringLiteral("SS.CBR"));
    EXPECT_TRUE(file.contains("\r\nLOCATION: EMA\r\n")) << file.constData();
    EXPECT_EQ(dialogs->prompts(), QStringList{QStringLiteral("Done")});
}

// The station's call changed in Setup is the station's from the next
// contact on, without a restart: the Operator box (which held the old call)
// and the stored records take the new one. A maritime-mobile station is
// stored without an entity: at sea it is in none.
TEST_F(ContestChoiceWalkTest, ACallChangedInSetupLogsTheNextContactsAndTheOperator)
{
    QFile::copy(QStringLiteral(QVK_DATA_DIR "/DXSPOT.MDB"), QStringLiteral("DXSPOT.MDB"));
    auto dialogs = std::make_unique<ui::ScriptedDialogs>();
    Kestrion* k = start();
    InpScreen* e = firstCqWwContact(k);
    ASSERT_EQ(k->Op->text(), QStringLiteral("K1ABC"));

    // Typed in small letters, as an operator may: the station's call is the
    // capitals the settings file keeps.
    ASSERT_TRUE(retypeInSetup(k, &SetDef::MCall, QStringLiteral("w6xyz")));
    ASSERT_FALSE(ui::isLoaded<SetDef>());
    EXPECT_EQ(k->Op->text(), QStringLiteral("W6XYZ")) << "the Operator box held the station's old call";

    e = runOnTheEntryScreen();
    contact(e, "w1aw/mm", "8");
    platform::Database db(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
    QList<QVariantList> rows;
    db.forEachRow(QStringLiteral("SELECT Call, Operator, user2, Entity FROM LOG ORDER BY NR"), {},
                  [&](const QVariantList& row) { rows << row; });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(0).toString().trimmed(), QStringLiteral("W1AW/MM"));
    EXPECT_EQ(rows[1].value(1).toString().trimmed(), QStringLiteral("W6XYZ"));
    EXPECT_EQ(rows[1].value(2).toString().trimmed(), QStringLiteral("W6XYZ"));
    EXPECT_EQ(rows[1].value(3).toString().trimmed(), QString()) << "a maritime-mobile station has no entity";
    EXPECT_EQ(rows[0].value(3).toString().trimmed(), QStringLiteral("DL"));
    EXPECT_TRUE(dialogs->prompts().isEmpty()) << dialogs->prompts().join(u'|').toStdString();
}

} // namespace contestchoicewalktest
