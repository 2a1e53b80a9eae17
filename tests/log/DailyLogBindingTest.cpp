// The Daily Log page: Enter moving on as Tab, the previous-contact check
// and look-up of a new call, the tidying of boxes being left, the pick list
// key, and the operator's edits written into the record shown at once, while
// emptied or unbound boxes never reach a record.
#include "core/MainWindowSupport.h"
#include "core/StartupSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "interchange/LCALL.h"
#include "log/DailyLogBinding.h"
#include "log/LogDatabase.h"
#include "log/LogDate.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QtTest/QTest>

using platform::Database;

namespace {

TEST(DailyLogRules, BoxesAreTidiedWhenLeft)
{
    struct Case
    {
        const char* text;
        bool emptiesLoneBlank; // the CQ zone box
        const char* kept;
    };
    const Case cases[] = {
        {" ", false, " "}, {" ", true, ""}, {"  FR ", false, "FR"}, {" 14 ", true, "14"}, {"", true, ""}, {"X", false, "X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dailylog::trimmedOnLeave(QString::fromLatin1(c.text), c.emptiesLoneBlank), QString::fromLatin1(c.kept))
            << '"' << c.text << '"';
}

TEST(DailyLogRules, FirstNameIsTheWordBeforeTheFirstBlank)
{
    EXPECT_EQ(dailylog::firstName(QStringLiteral("John Smith")), QStringLiteral("John"));
    EXPECT_EQ(dailylog::firstName(QStringLiteral(" John")), QString());
    EXPECT_EQ(dailylog::firstName(QStringLiteral("John")), QStringLiteral("John"));
}

TEST(DailyLogRules, DatesTimesAndTicksAreStoredInTheirFieldForm)
{
    const QDate today(2024, 3, 7);
    EXPECT_EQ(dailylog::storedValue(QStringLiteral("date"), QString(), today), QVariant(today));
    EXPECT_EQ(dailylog::storedValue(QStringLiteral("Date"), QStringLiteral("03/01/2024"), today),
              QVariant(QDate(2024, 3, 1)));
    EXPECT_EQ(dailylog::storedValue(QStringLiteral("time"), QStringLiteral("9:5"), today), QVariant("09:05"));
    EXPECT_EQ(dailylog::storedValue(QStringLiteral("name"), QStringLiteral(" Al "), today), QVariant(" Al "));
    EXPECT_EQ(dailylog::storedCheck(1), QVariant(-1));
    EXPECT_EQ(dailylog::storedCheck(0), QVariant(0));
}

class DailyLogTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qvktest::seedContestData();
        savedTimeout_ = Database::defaultBusyTimeout();
        Database::setDefaultBusyTimeout(1);
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name, QTH, Operator, Time) VALUES "
                                  "(1, 'DL1ABC', 'Hans Meier', 'Berlin', 'W1XYZ', '10:00'), "
                                  "(2, 'G3BBB', 'Bob', 'Leeds', 'W1XYZ', '10:05')"));
        db.close();
        PrevContest = QStringLiteral("TEST.LG");
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->ReFresh2(QString());
        main_->GMTdate->setCaption(QStringLiteral("03/07/2024"));
        main_->GMT->setCaption(QStringLiteral("12:00:00"));
    }
    void TearDown() override
    {
        Database::setDefaultBusyTimeout(savedTimeout_);
        MainWindowTest::TearDown();
    }

    void showWindow()
    {
        FirstActivationDone = kTrue; // no start-up work on activation
        main_->show();
        main_->activateWindow();
        QApplication::setActiveWindow(main_);
        QApplication::processEvents();
    }
    // The grid moves onto the record with this NR; the page shows it.
    void showRecord(int nr)
    {
        main_->TDBgrids1->setCurrentIndex(QModelIndex());
        main_->TDBgrids1->setCurrentIndex(main_->Data1->index(nr - 1, 0));
        ASSERT_EQ(main_->Callsgn->text(), nr == 1 ? QStringLiteral("DL1ABC") : QStringLiteral("G3BBB"));
    }
    // The operator types into a box and leaves it.
    void typeAndLeave(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        leave(box);
    }
    void leave(QWidget* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    QVariant stored(const QString& field, int nr)
    {
        Database db(QStringLiteral("TEST.LG"));
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {nr});
        return rs.eof() ? QVariant(QStringLiteral("<none>")) : rs.field(field);
    }

    std::unique_ptr<ui::FakeClock> clock_;
    int savedTimeout_ = 0;
};

TEST_F(DailyLogTest, EnterMovesOnAsTabAndLeavesNoCharacter)
{
    showWindow();
    main_->Handle->setText(QStringLiteral("Al")); // a name: no look-up on the way
    const struct
    {
        QLineEdit* from;
        QLineEdit* to;
    } steps[] = {
        {main_->CallSign, main_->Handle}, {main_->Handle, main_->Address},  {main_->qth, main_->CountyF},
        {main_->CountyF, main_->HisRST},  {main_->HisRST, main_->myRST[0]}, {main_->myRST[4], main_->Mode},
        {main_->IOTA, main_->Entity},     {main_->Text4, main_->Text3},     {main_->QSOdate, main_->freq},
        {main_->QSOtime, main_->power},   {main_->power, main_->Prefix},
    };
    for (const auto& s : steps) {
        s.from->setFocus();
        QApplication::processEvents();
        const QString before = s.from->text();
        QTest::keyClick(s.from, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(s.to->hasFocus()) << s.from->objectName().toStdString() << " -> "
                                      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                      : std::string("none"));
        EXPECT_EQ(s.from->text(), before);
    }
}

TEST_F(DailyLogTest, NewCallGetsTheDefaultsOfANewRecordAndKeepsTheFocusOnTheName)
{
    showWindow();
    QString msg;
    main_->F4(msg); // "Clear": an empty page, the cursor in the call field
    QApplication::processEvents();
    ASSERT_TRUE(main_->CallSign->hasFocus());
    QTest::keyClicks(main_->CallSign, QStringLiteral("k1new"));
    QTest::keyClick(main_->CallSign, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(main_->Handle->hasFocus());
    EXPECT_EQ(main_->CallSign->text(), QStringLiteral("K1NEW"));
    EXPECT_EQ(main_->MemoCall->text(), QStringLiteral("K1NEW")); // the memo pad's copy
    EXPECT_EQ(LookupCall, QStringLiteral("K1NEW"));
    EXPECT_EQ(main_->QSOtime->text(), QStringLiteral("12:00:00")); // the new record's defaults
    EXPECT_EQ(FieldInFocus, 0);
    EXPECT_FALSE(main_->DailyLogRecord.has_value());
}

TEST_F(DailyLogTest, WorkedBeforeShowsThePreviousContactAndSaysSo)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    main_->CallSign->setText(QStringLiteral("dl1abc"));
    main_->Handle->clear();
    main_->Handle_GotFocus();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Worked Before. Click on F3 for a new log entry. ")});
    EXPECT_EQ(main_->Handle->text(), QStringLiteral("Hans Meier"));
    EXPECT_EQ(main_->qth->text(), QStringLiteral("Berlin"));
    EXPECT_TRUE(main_->DailyLogRecord.has_value());
}

TEST_F(DailyLogTest, SearchIsSkippedWhenSwitchedOffAndNothingRunsForAFilledName)
{
    NoPrevCheck = kTrue;
    main_->CallSign->setText(QStringLiteral("DL1ABC"));
    main_->Handle->clear();
    main_->Handle_GotFocus(); // no message: the search did not run
    EXPECT_TRUE(main_->Handle->text().isEmpty());
    EXPECT_EQ(main_->QSOtime->text(), QStringLiteral("12:00:00"));

    NoPrevCheck = kFalse;
    main_->QSOtime->clear();
    main_->Handle->setText(QStringLiteral("Al"));
    main_->Handle_GotFocus();
    EXPECT_TRUE(main_->QSOtime->text().isEmpty());
}

TEST_F(DailyLogTest, BackquoteOpensThePickListAndLeavesNothing)
{
    main_->myRST[2]->setText(QStringLiteral("05"));
    QTest::keyClick(main_->myRST[2], Qt::Key_QuoteLeft, Qt::NoModifier);
    EXPECT_EQ(main_->myRST[2]->text(), QStringLiteral("05"));
    ASSERT_TRUE(ui::isLoaded<SelectListF>());
    EXPECT_TRUE(ui::form<SelectListF>()->isVisible());
    main_->myRST_GotFocus(2);
    EXPECT_EQ(FieldInFocus, 22);
}

TEST_F(DailyLogTest, LeftBoxesAreTidiedAndTheFirstNameKept)
{
    main_->Text4->setText(QStringLiteral(" "));
    main_->CountyF->setText(QStringLiteral(" "));
    main_->Entity->setText(QStringLiteral(" France "));
    for (QWidget* w : {static_cast<QWidget*>(main_->Text4), static_cast<QWidget*>(main_->CountyF),
                       static_cast<QWidget*>(main_->Entity)})
        leave(w);
    EXPECT_EQ(main_->Text4->text(), QString());
    EXPECT_EQ(main_->CountyF->text(), QStringLiteral(" "));
    EXPECT_EQ(main_->Entity->text(), QStringLiteral("France"));
    main_->Handle->setText(QStringLiteral("Hans Meier"));
    leave(main_->Handle);
    EXPECT_EQ(main_->Handle1->text(), QStringLiteral("Hans"));
}

TEST_F(DailyLogTest, EditedBoxesReachTheRecordShown)
{
    showRecord(2);
    // (the main window types in capitals)
    typeAndLeave(main_->Handle, QStringLiteral("ROBERT O'NEIL"));
    typeAndLeave(main_->qth, QStringLiteral("YORK"));
    typeAndLeave(main_->QSOdate, QStringLiteral("03/01/2024"));
    QTest::mouseClick(main_->QslSent, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("name"), 2), QStringLiteral("ROBERT O'NEIL"));
    EXPECT_EQ(stored(QStringLiteral("QTH"), 2), QStringLiteral("YORK"));
    EXPECT_EQ(stored(QStringLiteral("Date"), 2).toDateTime().date(), QDate(2024, 3, 1));
    EXPECT_EQ(stored(QStringLiteral("QSLSent"), 2).toInt(), -1);
    EXPECT_EQ(stored(QStringLiteral("name"), 1), QStringLiteral("Hans Meier")); // the other record untouched
    // The grid shows the change too.
    EXPECT_EQ(main_->Data1->index(1, main_->Data1->recordset().fieldIndex(QStringLiteral("name"))).data().toString(),
              QStringLiteral("ROBERT O'NEIL"));
}

TEST_F(DailyLogTest, EmptiedOrUnboundBoxesNeverReachARecord)
{
    // Each way of emptying the page unbinds it first; what the operator
    // then types belongs to a new contact, not to the record shown before.
    const std::function<void(Kestrion&)> empties[] = {
        [](Kestrion& k) {
            QString m;
            k.ClearScreen(m);
        },
        [](Kestrion& k) {
            QString m;
            k.F4(m);
        },
        [](Kestrion& k) { k.Command19_Click(); },
        [](Kestrion& k) { QTest::keyClicks(k.CallSign, QStringLiteral("K2NEW")); },
    };
    for (const auto& empty : empties) {
        main_->ReFresh2(QString());
        showRecord(1);
        empty(*main_);
        main_->MemoRcv->clear();
        typeAndLeave(main_->Handle, QStringLiteral("Someone Else"));
        typeAndLeave(main_->qth, QString());
        QTest::keyClicks(main_->MemoRcv, QStringLiteral("x"));
        leave(main_->MemoRcv);
        EXPECT_EQ(stored(QStringLiteral("name"), 1), QStringLiteral("Hans Meier"));
        EXPECT_EQ(stored(QStringLiteral("QTH"), 1), QStringLiteral("Berlin"));
        EXPECT_TRUE(conv::Nz(stored(QStringLiteral("memo"), 1)).isEmpty());
        main_->CallSign->clear();
    }
}

TEST_F(DailyLogTest, RefusedWriteIsReportedAndTheBoxShowsTheStoredValue)
{
    showRecord(1);
    Database other(QStringLiteral("TEST.LG"));
    other.BeginTrans();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    typeAndLeave(main_->Handle, QStringLiteral("Changed"));
    other.Rollback();
    other.close();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(QStringLiteral("The change was not stored: ")));
    EXPECT_EQ(main_->Handle->text(), QStringLiteral("Hans Meier"));
    EXPECT_EQ(stored(QStringLiteral("name"), 1), QStringLiteral("Hans Meier"));
}

TEST_F(DailyLogTest, LockLabelNamesTheMachineHoldingTheLock)
{
    LockOwner = QStringLiteral("'PC2'.");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    main_->Label18_Click(1);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("The record is locked on machine 'PC2'.")});
}

TEST_F(DailyLogTest, CallFollowsTheRecordOnlyAfterANavigationClick)
{
    showRecord(1);
    main_->CallSign->clear();
    showRecord(2);
    EXPECT_TRUE(main_->CallSign->text().isEmpty());
    LogNavCopy = kTrue;
    showRecord(1);
    EXPECT_EQ(main_->CallSign->text(), QStringLiteral("DL1ABC"));
    EXPECT_FALSE(LogNavCopy);
}

// The call browser opened by a double click on the call box finds a
// contact: what the page holds stays until a contact is picked there.
TEST_F(DailyLogTest, DoubleClickOnTheCallOpensTheCallBrowserAndKeepsThePage)
{
    main_->CallSign->setText(QStringLiteral("DL1ABC"));
    main_->Handle->setText(QStringLiteral("Hans"));
    main_->MemoRcv->setPlainText(QStringLiteral("typed"));
    QTest::mouseDClick(main_->CallSign, Qt::LeftButton);
    ASSERT_TRUE(ui::isLoaded<LCALL>());
    EXPECT_TRUE(ui::form<LCALL>()->isVisible());
    EXPECT_EQ(main_->CallSign->text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(main_->Handle->text(), QStringLiteral("Hans"));
    EXPECT_EQ(main_->MemoRcv->toPlainText(), QStringLiteral("typed"));
}

// A new call typed while the page shows a record (as after a start, when
// the page shows the log's last contact) is a new contact: it starts from an
// empty page, gets its own look-up and the next serial, and the record shown
// keeps its own data.
TEST_F(DailyLogTest, ANewCallTypedOverTheRecordShownIsSavedAsANewContact)
{
    showWindow();
    main_->CCount->setText(QStringLiteral("2"));
    main_->Prefix->setText(QStringLiteral("G3"));
    showRecord(2);
    main_->myRST[0]->setText(QStringLiteral("57"));
    main_->Entity->setText(QStringLiteral("G"));
    main_->MemoRcv->setPlainText(QStringLiteral("old memo"));
    main_->CallSign->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(main_->CallSign, QStringLiteral("on4zz"));
    QTest::keyClick(main_->CallSign, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(main_->Handle->text().isEmpty());
    EXPECT_EQ(main_->QSOtime->text(), QStringLiteral("12:00:00"));
    EXPECT_EQ(main_->Prefix->text(), QStringLiteral("ON4"));
    QString msg;
    main_->F2(msg);
    Database db(QStringLiteral("TEST.LG"));
    EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT count(*) FROM log")).field(0).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("Call"), 3), QStringLiteral("ON4ZZ"));
    EXPECT_EQ(stored(QStringLiteral("name"), 3).toString().trimmed(), QString());
    EXPECT_EQ(stored(QStringLiteral("QTH"), 3).toString().trimmed(), QString());
    EXPECT_EQ(stored(QStringLiteral("Time"), 3).toString(), QStringLiteral("12:00:00"));
    EXPECT_NE(stored(QStringLiteral("Entity"), 3).toString().trimmed(), QStringLiteral("G"));
    EXPECT_EQ(stored(QStringLiteral("Prefix"), 3).toString().trimmed(), QStringLiteral("ON4"));
    EXPECT_EQ(stored(QStringLiteral("myRST"), 3).toString().trimmed(), QString());
    EXPECT_EQ(stored(QStringLiteral("memo"), 3).toString().trimmed(), QString());
    // The record shown before keeps its own data.
    EXPECT_EQ(stored(QStringLiteral("Call"), 2), QStringLiteral("G3BBB"));
    EXPECT_EQ(stored(QStringLiteral("name"), 2), QStringLiteral("Bob"));
    EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT count(*) FROM log WHERE NR = 2")).field(0).toInt(), 1);
}

TEST_F(DailyLogTest, TickingQslSentUnticksSendCard)
{
    main_->QSL->setValue(1);
    main_->QslSent->setValue(1);
    EXPECT_EQ(main_->QSL->Value(), 0);
}

} // namespace

// Odd text typed into every box of the page by the operator's keys: a value
// its field takes is stored exactly (as the page types it, in capitals) and
// read back equal; one it cannot take is refused with the box and the reason
// named, stays typed, and the record keeps what it held.
namespace oddtext {

const QString kLong = QString(1000, u'x');
const QString kQuotes = QStringLiteral("O'Neil; \"x\" \\");
const QString kForeign = QStringLiteral("Zürich Ωmega 東京");
const QString kHuge = QStringLiteral("99999999999999999999");
const QString kMinus = QStringLiteral("-1");
const QString kExp = QStringLiteral("1e308");

// What a box takes, and so which of the odd texts it refuses and why.
enum class Kind { Text, Memo, Date, Time, Frequency, Zone, CqZone, Power };

struct OddBox
{
    const char* name;  // the box
    const char* field; // its field in the record
    Kind kind;
};

const OddBox kBoxes[] = {
    {"Handle", "name", Kind::Text},      {"Address", "Address", Kind::Text},   {"qth", "QTH", Kind::Text},
    {"CountyF", "County", Kind::Text},   {"HisRST", "hisRST", Kind::Text},     {"myRST_0", "myRST", Kind::Text},
    {"myRST_1", "info", Kind::Text},     {"myRST_2", "Info1", Kind::Text},     {"myRST_3", "Info2", Kind::Text},
    {"myRST_4", "Info3", Kind::Text},    {"Mode", "mode", Kind::Text},         {"IOTA", "Info5", Kind::Text},
    {"Entity", "Entity", Kind::Text},    {"Text5", "Pref", Kind::Text},        {"Text3", "Grid", Kind::Text},
    {"QSOtime", "Time", Kind::Time},     {"Prefix", "Prefix", Kind::Text},     {"MemoRcv", "memo", Kind::Memo},
    {"QSOdate", "Date", Kind::Date},     {"freq", "Freq", Kind::Frequency},    {"Text2", "Zone", Kind::Zone},
    {"Text4", "CQzone", Kind::CqZone},   {"power", "power", Kind::Power},
};

struct Row
{
    QString text;
    const char* refusedFor; // the reason named, or nullptr when it is stored
};

// The rows of a box: the odd texts, and values of its kind that fit exactly.
std::vector<Row> rowsOf(Kind kind)
{
    const char* tooLong = "holds at most 255 characters, and 1000 are typed.";
    switch (kind) {
    case Kind::Text:
        return {{kLong, tooLong}, {kQuotes, nullptr},  {kForeign, nullptr},
                {kHuge, nullptr}, {kMinus, nullptr},   {kExp, nullptr},
                {QString(255, u'w'), nullptr}};
    case Kind::Memo:
        return {{kLong, nullptr}, {kQuotes, nullptr}, {kForeign, nullptr}, {kHuge, nullptr}};
    case Kind::Date: {
        const char* date = "takes a date such as 03/07/2024";
        return {{kLong, date}, {kQuotes, date}, {kForeign, date}, {kHuge, date}, {kMinus, date}, {kExp, date},
                {QStringLiteral("13/45/2024"), date}, {QStringLiteral("03/01/2024"), nullptr}};
    }
    case Kind::Time: {
        const char* time = "takes a time of day such as 1405, 14:05 or 14:05:30";
        return {{kLong, time},
                {kQuotes, time},
                {kForeign, time},
                {kHuge, time},
                {kMinus, time},
                {kExp, time},
                {QStringLiteral("25:00"), time},
                {QStringLiteral("2460"), time},
                {QStringLiteral("12:3X"), time},
                {QStringLiteral("1405"), nullptr},
                {QStringLiteral("14:05"), nullptr},
                {QStringLiteral("23:59:59"), nullptr}};
    }
    case Kind::Frequency: {
        const char* kHz = "takes the frequency in kHz, a number above 0 and at most 300000000";
        return {{kLong, tooLong}, {kQuotes, kHz}, {kForeign, kHz}, {kHuge, kHz}, {kMinus, kHz}, {kExp, kHz},
                {QStringLiteral("0"), kHz}, {QStringLiteral("14025.5"), nullptr}, {QStringLiteral("10368100"), nullptr}};
    }
    case Kind::Zone: {
        const char* zone = "takes a whole number from 1 to 90";
        return {{kLong, tooLong}, {kQuotes, nullptr}, {kForeign, nullptr}, {kHuge, zone}, {kMinus, zone},
                {kExp, zone},     {QStringLiteral("91"), zone}, {QStringLiteral("90"), nullptr}};
    }
    case Kind::CqZone: {
        const char* zone = "takes a whole number from 1 to 40";
        return {{kLong, tooLong}, {kQuotes, nullptr}, {kForeign, nullptr}, {kHuge, zone}, {kMinus, zone},
                {kExp, zone},     {QStringLiteral("41"), zone}, {QStringLiteral("40"), nullptr}};
    }
    case Kind::Power: {
        const char* watts = "takes the power in watts, a number from 0 to 100000";
        return {{kLong, tooLong}, {kQuotes, nullptr}, {kForeign, nullptr}, {kHuge, watts}, {kMinus, watts},
                {kExp, watts},    {QStringLiteral("KW"), nullptr}, {QStringLiteral("1500"), nullptr}};
    }
    }
    return {};
}

} // namespace oddtext

class DailyLogOddTextTest : public DailyLogTest
{
protected:
    QWidget* boxNamed(const char* name) { return main_->findChild<QWidget*>(QString::fromLatin1(name)); }
    QString textOf(QWidget* w)
    {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    }
    // The operator clicks into the box, empties it and types.
    void operatorTypes(QWidget* box, const QString& text)
    {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
            QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        else
            QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        qvktest::typeText(box, text);
    }
    int records()
    {
        Database db(QStringLiteral("TEST.LG"));
        return db.openDynaset(QStringLiteral("SELECT COUNT(*) AS n FROM log")).field(QStringLiteral("n")).toInt();
    }
    // What the record holds, as the page would show it again.
    static QString asText(const QVariant& v, const char* field)
    {
        if (QLatin1String(field) == QLatin1String("Date"))
            return logdate::dateText(v);
        return v.toString();
    }
};

TEST_F(DailyLogOddTextTest, EveryBoxOfARecordShownStoresWhatFitsAndRefusesTheRest)
{
    using namespace oddtext;
    showWindow();
    for (const OddBox& b : kBoxes) {
        for (const Row& row : rowsOf(b.kind)) {
            SCOPED_TRACE(std::string(b.name) + " [" + row.text.left(24).toStdString() + "]");
            main_->ReFresh2(QString());
            showRecord(1);
            QWidget* box = boxNamed(b.name);
            ASSERT_NE(box, nullptr);
            // The operator leaves the box by clicking into another one.
            QWidget* next = box == main_->qth ? static_cast<QWidget*>(main_->CountyF) : main_->qth;
            const QString field = QString::fromLatin1(b.field);
            const QVariant before = stored(field, 1);
            ui::ScriptedDialogs dialogs;
            if (row.refusedFor)
                dialogs.answer(ui::vbOK);
            operatorTypes(box, row.text);
            QTest::mouseClick(next, Qt::LeftButton);
            QApplication::processEvents();
            const QString typed = row.text.toUpper(); // the page types in capitals
            EXPECT_EQ(textOf(box), typed);
            if (row.refusedFor) {
                ASSERT_EQ(dialogs.prompts().size(), 1u);
                const QString shown = dialogs.prompts().front();
                EXPECT_TRUE(shown.startsWith(box->accessibleName() + u' ')) << shown.toStdString();
                EXPECT_TRUE(shown.contains(QLatin1String(row.refusedFor))) << shown.toStdString();
                EXPECT_TRUE(shown.endsWith(QLatin1String("The change was not stored; the box keeps what you typed.")))
                    << shown.toStdString();
                EXPECT_EQ(stored(field, 1), before);
                EXPECT_EQ(QApplication::focusWidget(), box);
            } else {
                EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
                EXPECT_EQ(asText(stored(field, 1), b.field), typed);
            }
            // The other record is never touched.
            EXPECT_EQ(stored(QStringLiteral("name"), 2), QStringLiteral("Bob"));
        }
    }
}

TEST_F(DailyLogOddTextTest, EveryBoxOfANewContactStoresWhatFitsAndRefusesTheRest)
{
    using namespace oddtext;
    showWindow();
    int expected = records();
    int contact = 0;
    for (const OddBox& b : kBoxes) {
        for (const Row& row : rowsOf(b.kind)) {
            SCOPED_TRACE(std::string(b.name) + " [" + row.text.left(24).toStdString() + "]");
            QWidget* box = boxNamed(b.name);
            ASSERT_NE(box, nullptr);
            // A new page: the call first, then the box, then F2 logs it.
            QTest::keyClick(main_->CallSign, Qt::Key_F4);
            QApplication::processEvents();
            ui::ScriptedDialogs dialogs;
            if (row.refusedFor)
                dialogs.answer(ui::vbOK);
            QTest::mouseClick(main_->CallSign, Qt::LeftButton);
            // A call not worked before: the page says nothing of it.
            const QString call = QStringLiteral("k%1odd").arg(++contact);
            qvktest::typeText(main_->CallSign, call);
            if (box != main_->Handle)
                main_->Handle->setText(QStringLiteral("Al")); // a name: the page runs no look-up on the way
            operatorTypes(box, row.text);
            QTest::keyClick(box, Qt::Key_F2);
            QApplication::processEvents();
            const QString typed = row.text.toUpper();
            const QString field = QString::fromLatin1(b.field);
            if (row.refusedFor) {
                ASSERT_EQ(dialogs.prompts().size(), 1u) << dialogs.prompts().join(u'|').toStdString();
                const QString shown = dialogs.prompts().front();
                EXPECT_TRUE(shown.startsWith(box->accessibleName() + u' ')) << shown.toStdString();
                EXPECT_TRUE(shown.contains(QLatin1String(row.refusedFor))) << shown.toStdString();
                EXPECT_TRUE(shown.endsWith(QLatin1String("The contact was not logged; the page keeps it.")))
                    << shown.toStdString();
                EXPECT_EQ(records(), expected);
                EXPECT_EQ(textOf(box), typed);
                EXPECT_EQ(main_->CallSign->text(), call.toUpper());
                EXPECT_EQ(QApplication::focusWidget(), box);
            } else {
                EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
                ASSERT_EQ(records(), ++expected);
                EXPECT_EQ(stored(QStringLiteral("Call"), expected), call.toUpper());
                // The memo takes one blank after what was typed.
                EXPECT_EQ(asText(stored(field, expected), b.field), b.kind == Kind::Memo ? typed + u' ' : typed);
            }
        }
    }
}
// A function key the box leaves unused passes up through every parent of
// the box: the page acts on it once, so F3 and F2 log the contact once each.
TEST_F(DailyLogOddTextTest, F3AndF2FromABoxLogTheContactOnce)
{
    showWindow();
    const int before = records();
    QTest::keyClick(main_->CallSign, Qt::Key_F4);
    QTest::mouseClick(main_->CallSign, Qt::LeftButton);
    qvktest::typeText(main_->CallSign, QStringLiteral("k1odd"));
    main_->Handle->setText(QStringLiteral("Al"));
    operatorTypes(main_->qth, QStringLiteral("york"));
    QTest::keyClick(main_->qth, Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_EQ(records(), before + 1);
    EXPECT_EQ(stored(QStringLiteral("Call"), before + 1), QStringLiteral("K1ODD"));
    EXPECT_EQ(stored(QStringLiteral("QTH"), before + 1), QStringLiteral("YORK"));
    EXPECT_EQ(stored(QStringLiteral("name"), before + 1), QStringLiteral("Al"));
    // F3 keeps the page: F2 then logs it once more, and empties the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(records(), before + 2);
    EXPECT_EQ(stored(QStringLiteral("Call"), before + 2), QStringLiteral("K1ODD"));
    EXPECT_TRUE(main_->CallSign->text().isEmpty());
}
