// The contest and the numbering of what the log stores: an exchange is
// stored as it was typed with the multiplier apart, the country box names
// the country of the call, the zone box waits for the zone in Run and in
// search and pounce, a contest chosen in the main window's contest box
// sends its own messages and scores by its own rules, a new log is numbered
// from one and "Total Contacts" counts contacts, and an edit of a contact
// found on the Daily Log page changes that one record.
#include "LoggedContactSupport.h"

#include "interchange/Directory.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"

#include <QListWidget>
#include <QTableView>
#include <QTimer>

namespace {

using namespace loggedtest;

class LoggedContestTest : public LoggedContactFixture
{
protected:
    void SetUp() override
    {
        LoggedContactFixture::SetUp();
        // What the keyer sends goes on the air: the test hears it.
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) { keyed_ += QChar(c); };
    }
    Kestrion* startHere() { return start(qvktest::crlf({"CQZONE=5", "ITUZONE=8", "STATE=MA"})); }
    // A log of a contest, its records stamped with the contest, each a
    // contact on 20 m CW.
    static void makeLog(const QString& name, const QString& contest, int count)
    {
        logdb::createLog(name);
        platform::Database db(name);
        for (int nr = 1; nr <= count; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode, pts, contestname) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {nr, QStringLiteral("G%1ABC").arg(nr), QStringLiteral("20"), 14025, QStringLiteral("CW"), 3,
                        nr == 1 ? contest + QStringLiteral("@C") : QString()});
        logdb::keepContestStamp(db, contest + QStringLiteral("@C"), true);
    }
    QString takeKeyed()
    {
        const QString k = keyed_;
        keyed_.clear();
        return k;
    }
    QList<int> numbers() const
    {
        QList<int> out;
        for (const Record& r : storedRecords(log()))
            out << r.value(QStringLiteral("nr")).toInt();
        return out;
    }
    ui::ScriptedDialogs dialogs_;
    QString keyed_;
};

// In CQ 160 a DX station sends its CQ zone: the record keeps the zone as it
// was typed, and the multiplier (the station's country) in a field of its
// own, also when the call book is asked for every call and the look-up
// suggests the station's country in the exchange box: by keys, and with the
// call entered by keys and the rest by mouse, as operators mix them.
TEST_F(LoggedContestTest, TheCq160DxExchangeIsStoredAsTypedWithTheMultiplierApart)
{
    startHere();
    keyContact("dl1abc", "14");
    showPage(3);
    click(main_->USEQRZ);
    ASSERT_EQ(main_->USEQRZ->Value(), 1);
    showPage(2);
    entry_ = entryInFront();
    struct Case
    {
        const char* call;
        const char* zone;
        const char* multiplier;
        bool mouse;
    };
    const Case cases[] = {{"dl2abc", "14", "DL", false}, {"g4abc", "14", "G", true},
                          {"kp4aa", "8", "KP4", true},   {"ea8aa", "33", "EA8", false}};
    for (const Case& c : cases) {
        if (!c.mouse) {
            keyContact(c.call, c.zone);
            continue;
        }
        clickCallField();
        enter(c.call);
        click(entry_->HisRST);
        type("599");
        click(entry_->myRST);
        type("599");
        click(entry_->Col7);
        type(c.zone);
        click(entry_->Command5);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const Record r = recordOf(log(), QString::fromLatin1(c.call).toUpper());
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(text(r, "Prefix"), QLatin1String(c.zone));
        EXPECT_EQ(text(r, "info"), QLatin1String(c.multiplier));
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// The country box names the country of the call typed, as its record does,
// in the prefix and the zone contests alike.
TEST_F(LoggedContestTest, TheCountryBoxNamesTheCountryOfTheCall)
{
    makeLog(QStringLiteral("WPX.LG"), QStringLiteral("CQ WPX Contest"), 2);
    makeLog(QStringLiteral("CQWW.LG"), QStringLiteral("CQ World Wide DX Contest"), 2);
    startHere();
    struct Case
    {
        const char* call;
        const char* country;
    };
    const Case cases[] = {{"ua9aa", "Asiatic Russia"},
                          {"ea8aa", "Canary Islands"},
                          {"ea8/dl1abc", "Canary Islands"},
                          {"n2xx/4", "United States of America"},
                          {"dl1abc", "Fed. Rep. of Germany"}};
    for (const char* logName : {"WPX.LG", "CQWW.LG"}) {
        SCOPED_TRACE(logName);
        useLog(logName);
        ASSERT_EQ(log(), QLatin1String(logName));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.call);
            keyContact(c.call, "5");
            EXPECT_EQ(main_->DispCountry->text(), QLatin1String(c.country));
        }
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// A contest chosen in the contest box brings its messages and its scoring:
// the exchange that goes out is the new contest's, and the score line
// counts the log by its rules.
TEST_F(LoggedContestTest, AContestChosenInTheBoxSendsItsOwnExchangeAndScoresByItsRules)
{
    startHere();
    keyContact("dl1abc", "14");
    EXPECT_TRUE(takeKeyed().contains(QLatin1String("5NN MA")));
    chooseContest("CQ World Wide DX Contest");
    // One contact with Europe, three points in the zone contest.
    EXPECT_EQ(main_->TotalPoints->text().trimmed(), QStringLiteral("3"));
    keyContact("dl2abc", "14");
    const QString worldWide = takeKeyed();
    EXPECT_TRUE(worldWide.contains(QLatin1String("5NN 5"))) << worldWide.toStdString();
    EXPECT_FALSE(worldWide.contains(QLatin1String("MA"))) << worldWide.toStdString();
    EXPECT_EQ(text(recordOf(log(), QStringLiteral("DL2ABC")), "CQzone"), QStringLiteral("14"));

    // From the prefix contest to the zone contest: no serial number goes out.
    useLog("WPXNEW");
    chooseContest("CQ WPX Contest");
    keyContact("dl3abc", "5");
    EXPECT_TRUE(takeKeyed().contains(QLatin1String("5NN 1")));
    chooseContest("CQ World Wide DX Contest");
    keyContact("dl4abc", "14");
    const QString again = takeKeyed();
    EXPECT_TRUE(again.contains(QLatin1String("5NN 5"))) << again.toStdString();
    EXPECT_FALSE(again.contains(QLatin1String("5NN 2"))) << again.toStdString();
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// A new log made after another starts at number 1, whatever the log left
// behind counted, and "Total Contacts" counts the contacts of the log, also
// after one is deleted; the next contact is numbered on from the highest.
TEST_F(LoggedContestTest, ANewLogIsNumberedFromOneAndTotalContactsCountsContacts)
{
    makeLog(QStringLiteral("WPX.LG"), QStringLiteral("CQ WPX Contest"), 15);
    startHere();
    useLog("WPX.LG");
    ASSERT_EQ(log(), QStringLiteral("WPX.LG"));
    ASSERT_EQ(main_->CCount->text().trimmed(), QStringLiteral("15"));
    // The grid shows only this operator's contacts.
    showPage(2);
    click(main_->OpOnly);
    entry_ = entryInFront();
    keyContact("dl1abc", "16");
    ASSERT_EQ(numbers().size(), 16);
    EXPECT_EQ(numbers().last(), 16);

    useLog("FRESH");
    for (const char* call : {"dl2abc", "dl3abc", "dl4abc"})
        keyContact(call, "1");
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(main_->CCount->text().trimmed(), QStringLiteral("3"));

    // The second contact deleted from the log grid.
    showPage(2);
    QTableView* grid = main_->TDBgrids1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(grid->model()->index(1, 4)).center());
    dialogs_.answer(ui::vbYes).answer(ui::vbOK);
    entry_ = entryInFront();
    click(entry_->Command12);
    EXPECT_EQ(numbers(), (QList<int>{1, 3}));
    EXPECT_EQ(main_->CCount->text().trimmed(), QStringLiteral("2"));
    entry_ = entryInFront();
    keyContact("dl5abc", "4");
    EXPECT_EQ(numbers(), (QList<int>{1, 3, 4}));
    EXPECT_EQ(main_->CCount->text().trimmed(), QStringLiteral("3"));
    EXPECT_TRUE(dialogs_.allAnswered());
}

// A contact found by its call on the Daily Log page and edited there is one
// record: a click back into the name or a visit to the memo pad before F2
// adds no copy of it.
TEST_F(LoggedContestTest, AnEditOfAContactFoundOnTheDailyLogChangesThatOneRecord)
{
    startHere();
    showPage(0);
    click(main_->CallSign);
    type("f5xyz");
    key(Qt::Key_Tab);
    type("Jean");
    key(Qt::Key_F2);
    ASSERT_EQ(records(log()), 1);

    // The main window types in capitals.
    const char* qths[] = {"PARIS", "LYON"};
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        click(main_->CallSign);
        type("f5xyz");
        dialogs_.answer(ui::vbOK);
        key(Qt::Key_Tab);
        ASSERT_TRUE(dialogs_.allAnswered());
        retype(main_->qth, QByteArray(qths[visit]).toLower().constData());
        // Back into the name, or to the memo pad and back.
        if (visit == 0) {
            click(main_->Handle);
        } else {
            showPage(1);
            click(main_->MemoPad);
            type("nice");
            showPage(0);
            click(main_->Handle);
        }
        key(Qt::Key_F2);
        ASSERT_EQ(records(log()), 1);
        const Record r = recordOf(log(), QStringLiteral("F5XYZ"));
        EXPECT_EQ(text(r, "QTH"), QLatin1String(qths[visit]));
        EXPECT_EQ(text(r, "name"), QStringLiteral("JEAN"));
    }
    EXPECT_TRUE(dialogs_.prompts().size() == 2) << dialogs_.prompts().join(u'|').toStdString();
}

} // namespace

// A contact finished with the Save button is the record one finished with
// Enter is, down to the fields the contest's own rules fill: in the zone
// contest, which keeps nothing in Info4, neither path puts the contact's
// number there.
TEST_F(LoggedContestTest, AContactSavedByMouseIsTheRecordEnterGives)
{
    startHere();
    chooseContest("CQ World Wide DX Contest");
    keyContact("dl1abc", "14");
    mouseContact("dl2abc", "14");
    keyContact("dl3abc", "14");
    const Record mouse = recordOf(log(), QStringLiteral("DL2ABC"));
    ASSERT_FALSE(mouse.isEmpty());
    for (const char* call : {"DL1ABC", "DL3ABC"}) {
        SCOPED_TRACE(call);
        const Record keys = recordOf(log(), QLatin1String(call));
        ASSERT_FALSE(keys.isEmpty());
        for (const char* f : {"Band", "Freq", "mode", "hisRST", "myRST", "Prefix", "Entity", "CQzone", "Zone", "Cont",
                              "pts", "info", "Info1", "Info2", "Info3", "Info4", "Info5", "Count", "Operator"})
            EXPECT_EQ(text(mouse, f), text(keys, f)) << f;
    }
    EXPECT_EQ(text(mouse, "Info4"), QString());
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// The log the settings name is gone: the operator picks another in the
// chooser with the mouse (the file, then "Go F2") once, and the start goes
// on with it — the settings are read twice during a start, and the second
// reading does not ask again for the same missing log.
TEST_F(LoggedContestTest, ALogChosenAtStartForAMissingOneIsAskedForOnce)
{
    logdb::createLog(QStringLiteral("OTHER.LG"));
    writeFile(QStringLiteral("KESTRION.INI"),
              qvktest::crlf({"MYCALL=K1ABC", "USEDATABASE=GONE.LG", "CWOFFSET= 1000", "PDOFFSET= 1000", "CWSPEED= 25",
                             "FREQ=20", "CQZONE=5", "ITUZONE=8"}));
    qvktest::writeStartupWavs(dir_.path());
    dialogs_.answer(ui::vbOK).answer(ui::vbOK);
    int choices = 0;
    QTimer chooser;
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (!Module::IsFormVisible<Directory>())
            return;
        Directory* d = ui::form<Directory>();
        const QList<QListWidgetItem*> found = d->File1->findItems(QStringLiteral("OTHER.LG"), Qt::MatchFixedString);
        if (found.isEmpty())
            return;
        ++choices;
        QTest::mouseClick(d->File1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          d->File1->visualItemRect(found.first()).center());
        QTest::mouseClick(d->Command2, Qt::LeftButton);
    });
    chooser.start();
    Kestrion* k = ui::form<Kestrion>();
    chooser.stop();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    k->activate();
    main_ = k;
    entry_ = entryInFront();
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(dialogs_.prompts(), QStringList{QStringLiteral("GONE.LG not found. Please select a different log.")});
    EXPECT_EQ(log(), QStringLiteral("OTHER.LG"));
    keyContact("dl1abc", "14");
    EXPECT_FALSE(recordOf(QStringLiteral("OTHER.LG"), QStringLiteral("DL1ABC")).isEmpty());
}

// The zone box waits for the zone the station sends, in Run and in search
// and pounce alike, also when the call book is asked for every call: a
// contest without a list of multipliers (CQ WW) takes nothing of the
// look-up into its exchange box, so the box never holds the country where
// the zone belongs. In CQ 160, whose box takes the station's state or
// country, the look-up's country stays as the suggestion it was, shown once
// the call is entered in S&P, and once the reports are in in Run. Each
// contact is then logged with what the station sent, typed into the box.
TEST_F(LoggedContestTest, TheZoneBoxWaitsForTheZoneInRunAndInSearchAndPounce)
{
    startHere();
    struct Case
    {
        const char* contest;
        bool search;
        const char* frequency; // typed into the call box: the station has no rig
        const char* call;
        const char* afterCall; // the box once the call is entered
        const char* atTheBox;  // the box when the cursor reaches it
        const char* sent;      // what the station sent there, typed
        const char* field;     // the log field of the box
        const char* points;
        const char* multipliers;
        const char* entity;
        const char* info; // the country multiplier kept apart
    };
    const Case cases[] = {
        {"CQ World Wide DX Contest", true, "14030", "ja2xyz", "", "", "25", "CQzone", "3", "2", "JA", ""},
        {"CQ World Wide DX Contest", false, "14030", "bv2xyz", "", "", "24", "CQzone", "3", "2", "BV", ""},
        {"CQ 160 Meter Contest", true, "1830", "ja3xyz", "JA", "JA", "25", "Prefix", "10", "1", "JA", "JA"},
        {"CQ 160 Meter Contest", false, "1830", "bv3xyz", "", "BV", "24", "Prefix", "10", "1", "BV", "BV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + (c.search ? ", S&P" : ", Run"));
        if (main_->ContestCombo->Text() != QLatin1String(c.contest))
            chooseContest(c.contest);
        // The mode chosen on the entry screen brings its message set, and
        // the call book is asked for every call.
        showPage(2);
        entry_ = entryInFront();
        click(c.search ? entry_->SANDP : entry_->StartE);
        if (main_->USEQRZ->Value() != 1) {
            showPage(3);
            click(main_->USEQRZ);
            showPage(2);
            entry_ = entryInFront();
        }
        ASSERT_EQ(main_->USEQRZ->Value(), 1);
        ASSERT_EQ(entry_->EntryDot1->isVisible(), c.search);
        clickCallField();
        enter(c.frequency);
        enter(c.call);
        EXPECT_EQ(entry_->Col7->text(), QLatin1String(c.afterCall));
        enter("599");
        enter("599");
        ASSERT_TRUE(entry_->Col7->hasFocus()) << focused();
        EXPECT_EQ(entry_->Col7->text(), QLatin1String(c.atTheBox));
        type(c.sent);
        const Moment saved = during([] { key(Qt::Key_Return); });

        const Record r = recordOf(log(), QString::fromLatin1(c.call).toUpper());
        ASSERT_FALSE(r.isEmpty());
        EXPECT_TRUE(storedAt(r, saved));
        EXPECT_EQ(text(r, c.field), QLatin1String(c.sent));
        EXPECT_EQ(text(r, "Entity"), QLatin1String(c.entity));
        EXPECT_EQ(text(r, "info"), QLatin1String(c.info));
        EXPECT_EQ(conv::Val(text(r, "pts")), conv::Val(QLatin1String(c.points)));
        EXPECT_EQ(conv::Val(text(r, "Multiplier")), conv::Val(QLatin1String(c.multipliers)));
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}
