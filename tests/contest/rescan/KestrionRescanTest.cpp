// The main window's rescan of a small log with the real rule steps: the
// multiplier marks written into the records, the points, the multipliers
// and the score of a simple contest and of CQ WW, and a read-only rescan
// that leaves the log as it was.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "contest/rescan/Rescan.h"
#include "contest/rescan/WalkTally.h"
#include "contest/rules/RuleBookScoring.h"
#include "core/Kestrion.h"
#include "core/StartupSupport.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string>

namespace {

class RecordingDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest& request) override
    {
        prompts << request.prompt;
        return {};
    }
    QStringList prompts;
};

struct Qso
{
    int nr;
    const char* call;
    const char* band;
    double pts;
    const char* prefix;
    const char* entity;
    const char* cqZone;
    const char* cont;
    bool invalid = false;
};

class KestrionRescanTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        previous_ = ui::setDialogProvider(&dialogs_);
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->PWM->setText(QStringLiteral("1"));
        k->Bonus->setText(QStringLiteral("0"));
        // The contest's settings are set here as its record gives them; the
        // rescan keeps them.
        NewContestPending = -1;
        NTMult = 1;
        MultColumnsOn = -1;
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::setDialogProvider(previous_);
        ui::setClock(nullptr);
        ContestFolderTest::TearDown();
    }
    void addLog(const std::vector<Qso>& qsos)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
        for (const Qso& q : qsos) {
            rs.AddNew();
            rs.setField(QStringLiteral("NR"), q.nr);
            rs.setField(QStringLiteral("Call"), QString::fromLatin1(q.call));
            rs.setField(QStringLiteral("Band"), QString::fromLatin1(q.band));
            rs.setField(QStringLiteral("Freq"), QStringLiteral("14025"));
            rs.setField(QStringLiteral("mode"), QStringLiteral("CW"));
            rs.setField(QStringLiteral("pts"), q.pts);
            rs.setField(QStringLiteral("Prefix"), QString::fromLatin1(q.prefix));
            rs.setField(QStringLiteral("Entity"), QString::fromLatin1(q.entity));
            rs.setField(QStringLiteral("CQzone"), QString::fromLatin1(q.cqZone));
            rs.setField(QStringLiteral("Cont"), QString::fromLatin1(q.cont));
            rs.setField(QStringLiteral("invalid"), q.invalid);
            rs.Update();
        }
    }
    // The multiplier marks of the log's records, in the order of NR.
    std::vector<int> marks()
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
        rs.setIndex(QStringLiteral("NR"));
        std::vector<int> out;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            out.push_back(static_cast<int>(conv::Val(conv::Nz(rs.field(QStringLiteral("Multiplier"))))));
        return out;
    }
    // CQ World Wide's settings as its record gives them, for a station in the USA.
    static void chooseCqWwSettings()
    {
        Each_Band = DXPrefixCB = CQZoneCB = UseEntity = -1;
        DAT = QStringLiteral("ALLPREF.DAT");
        ExchangeFields[7] = QStringLiteral("CQZone");
        MyEntity = QStringLiteral("K");
        MyContinent = QStringLiteral("NA");
    }
    // Runs act at the window's first turn of events after the walk has
    // counted the records given ("Total Contacts" shows the count as the walk
    // goes): a window event the walk lets through while it runs. The walk
    // takes a turn once a few milliseconds have passed on the program's
    // clock; here that clock is the test's, and it moves on 20 ms each time
    // the count is shown, so the turn comes at that very record, however
    // fast or busy the machine is.
    QMetaObject::Connection atATurnOfTheWalkAfter(int counted, std::function<void()> act)
    {
        ui::setClock(&clock_);
        auto asked = std::make_shared<bool>(false);
        return QObject::connect(k->CCount, &QLineEdit::textChanged, k,
                                [this, asked, counted, act = std::move(act)](const QString& count) {
                                    clock_.advance(0.020);
                                    if (*asked || conv::Val(count) < counted)
                                        return;
                                    *asked = true;
                                    QMetaObject::invokeMethod(k, act, Qt::QueuedConnection);
                                });
    }
    void rescan(const QString& contest, const QString& mode = QString())
    {
        k->ContestCombo->setText(contest);
        k->ContestInit(mode);
    }

    RecordingDialogs dialogs_;
    // Stands still but for what atATurnOfTheWalkAfter moves it.
    ui::FakeClock clock_{QDateTime(QDate(2024, 6, 1), QTime(12, 0)), 0};
    ui::DialogProvider* previous_ = nullptr;
    Kestrion* k = nullptr;
};

// A contest of first countries and CQ zones per band.
const std::vector<Qso> kSimpleLog{
    {1, "DL1AA", "20", 3, "DL", "DL", "14", "EU"},
    {2, "DL2BB", "40", 3, "DL", "DL", "14", "EU"},
    {3, "F5CC", "20", 2, "F", "F", "14", "EU", true},  // invalid: its country still counts
    {4, "OH2DD", "20", 1, "OH", "OH", "15", "EU"},
    {5, "G4EE", "20", 0, "G", "G", "14", "EU"},  // no points: skipped
};

TEST_F(KestrionRescanTest, SimpleContestGivesMarksPointsAndScore)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(kSimpleLog);
    rescan(QStringLiteral("TEST CONTEST"));

    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    EXPECT_EQ(marks(), (std::vector<int>{1, 0, 1, 1, 0}));
    EXPECT_EQ(FirstCountryMults, QStringLiteral("@DL@F@OH"));
    EXPECT_EQ(WorkedCQZones, QStringLiteral("@2014^@4014^@2015^"));
    EXPECT_EQ(k->CQZ->Caption(), QStringLiteral(" 3"));
    EXPECT_EQ(k->MCont->Caption(), QStringLiteral(" 1"));
    EXPECT_EQ(k->TotalMult->text(), QStringLiteral("3"));
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("7"));
    // 7 points x 3 multipliers.
    EXPECT_EQ(k->TotalScore->Caption().trimmed(), QStringLiteral("21"));
    EXPECT_EQ(RescanDone, -1);
    EXPECT_EQ(RescanRunning, 0);
    EXPECT_FALSE(k->Data2);

    // A second rescan starts afresh and gives the same.
    rescan(QStringLiteral("TEST CONTEST"));
    EXPECT_EQ(FirstCountryMults, QStringLiteral("@DL@F@OH"));
    EXPECT_EQ(k->TotalScore->Caption().trimmed(), QStringLiteral("21"));
}

// The walk's own rules of the contest's name: a marathon's tail puts the
// points at one, and a contest of modes keys each band with the record's
// mode. Each rescan follows the name it is started under, whichever
// rescans came before it in the window.
TEST_F(KestrionRescanTest, TheWalksOwnRulesOfTheNameFollowTheContestOfEachRescan)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(kSimpleLog);
    struct Run
    {
        const char* contest;
        const char* points;
        const char* entityToken;  // the first record's entity with its band key
        const char* notToken;
    };
    const Run runs[] = {
        {"TEST CONTEST", "7", "@20DL^", "@20CWDL^"},
        {"TEST CQ DX MARATHON", "1", "@20DL^", "@20CWDL^"},
        {"TEST CONTEST", "7", "@20DL^", "@20CWDL^"},
        {"TEST UKRAINIAN DX DIGI CONTEST", "7", "@20CWDL^", "@20DL^"},
        {"TEST CQ DX MARATHON", "1", "@20DL^", "@20CWDL^"},
        {"TEST UKRAINIAN DX DIGI CONTEST", "7", "@20CWDL^", "@20DL^"},
        {"TEST CONTEST", "7", "@20DL^", "@20CWDL^"},
    };
    for (const Run& run : runs) {
        rescan(QString::fromLatin1(run.contest));
        EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QLatin1String(run.points)) << run.contest;
        EXPECT_TRUE(WorkedEntities.contains(QLatin1String(run.entityToken)))
            << run.contest << " " << WorkedEntities.toStdString();
        EXPECT_FALSE(WorkedEntities.contains(QLatin1String(run.notToken)))
            << run.contest << " " << WorkedEntities.toStdString();
    }
}

// A contest of member countries: the member test reads each record's
// prefix, exchange and call, and a record of a listed member counts its
// member once per band; one not listed counts none.
TEST_F(KestrionRescanTest, ListedMembersCountFromTheRecordsTheWalkReads)
{
    Each_Band = SPisMult = MemberIsCountry = -1;
    Member = QStringLiteral(",101,202,");
    addLog(kSimpleLog);
    platform::Database log(QStringLiteral("TEST.LG"));
    log.execute(QStringLiteral("UPDATE LOG SET Info = '101' WHERE NR IN (1, 2)"));
    log.execute(QStringLiteral("UPDATE LOG SET Info = '999' WHERE NR = 3"));
    log.execute(QStringLiteral("UPDATE LOG SET Info = '202' WHERE NR = 4"));
    log.close();
    rescan(QStringLiteral("TEST CONTEST"));
    for (const char* token : {"@20101^", "@40101^", "@20202^"})
        EXPECT_TRUE(WorkedMults.contains(QLatin1String(token))) << token << " " << WorkedMults.toStdString();
    EXPECT_FALSE(WorkedMults.contains(QLatin1String("999"))) << WorkedMults.toStdString();
    // The member keys are the last member record's.
    EXPECT_EQ(MemberValue2, QStringLiteral("202"));
}

// A rescan writes a record's multiplier mark only where the record does not
// hold it: marks another station changed since the last rescan are put
// right, whether the record holds another number or none, and those that
// stand are left as they are.
TEST_F(KestrionRescanTest, MarksChangedByAnotherStationArePutRight)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(kSimpleLog);
    rescan(QStringLiteral("TEST CONTEST"));
    const std::vector<int> scored = marks();
    ASSERT_EQ(scored, (std::vector<int>{1, 0, 1, 1, 0}));
    {
        platform::Database other(QStringLiteral("TEST.LG"));
        other.execute(QStringLiteral("UPDATE LOG SET Multiplier = 7 WHERE NR = 1"));
        other.execute(QStringLiteral("UPDATE LOG SET Multiplier = NULL WHERE NR = 4"));
        other.execute(QStringLiteral("UPDATE LOG SET Multiplier = 1 WHERE NR = 2"));
    }
    rescan(QStringLiteral("TEST CONTEST"));
    EXPECT_EQ(marks(), scored);
    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    EXPECT_EQ(k->TotalScore->Caption().trimmed(), QStringLiteral("21"));
}

// Each rescan counts the zones from the records as they are then: after
// another station moved a contact to another band and gave one another
// zone, the zones worked before are not taken as worked again.
TEST_F(KestrionRescanTest, ZonesAreCountedAfreshFromTheRecordsAtEachRescan)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(kSimpleLog);
    rescan(QStringLiteral("TEST CONTEST"));
    ASSERT_EQ(WorkedCQZones, QStringLiteral("@2014^@4014^@2015^"));
    ASSERT_EQ(k->CQZ->Caption(), QStringLiteral(" 3"));
    {
        platform::Database other(QStringLiteral("TEST.LG"));
        other.execute(QStringLiteral("UPDATE LOG SET Band = '20' WHERE NR = 2"));
        other.execute(QStringLiteral("UPDATE LOG SET CQzone = '16' WHERE NR = 4"));
    }
    rescan(QStringLiteral("TEST CONTEST"));
    EXPECT_EQ(WorkedCQZones, QStringLiteral("@2014^@2016^"));
    EXPECT_EQ(k->CQZ->Caption(), QStringLiteral(" 2"));
    // The zones of a log opened after it are its own.
    logdb::createLog(QStringLiteral("OTHER.LG"));
    {
        platform::Database db(QStringLiteral("OTHER.LG"));
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
        rs.AddNew();
        rs.setField(QStringLiteral("NR"), 1);
        rs.setField(QStringLiteral("Call"), QStringLiteral("JA1AA"));
        rs.setField(QStringLiteral("Band"), QStringLiteral("20"));
        rs.setField(QStringLiteral("mode"), QStringLiteral("CW"));
        rs.setField(QStringLiteral("pts"), 3);
        rs.setField(QStringLiteral("Prefix"), QStringLiteral("JA"));
        rs.setField(QStringLiteral("Entity"), QStringLiteral("JA"));
        rs.setField(QStringLiteral("CQzone"), QStringLiteral("14"));
        rs.setField(QStringLiteral("Cont"), QStringLiteral("AS"));
        rs.Update();
    }
    k->UsingDataBase->setText(QStringLiteral("OTHER.LG"));
    rescan(QStringLiteral("TEST CONTEST"));
    EXPECT_EQ(WorkedCQZones, QStringLiteral("@2014^"));
    EXPECT_EQ(k->CQZ->Caption(), QStringLiteral(" 1"));
}

// The band boxes count the contacts the rescan counts, each on its band,
// whether the entry screen was open before the rescan or is loaded by it;
// a second rescan counts them afresh.
TEST_F(KestrionRescanTest, BandBoxesCountTheRescannedContactsOnTheirBands)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(kSimpleLog);
    for (const bool entryOpen : {true, false}) {
        SCOPED_TRACE(entryOpen ? "entry screen open" : "entry screen loaded by the rescan");
        ui::unload<InpScreen>();
        if (entryOpen)
            ui::form<InpScreen>()->Show();
        k->ContTotal[0]->setText(QStringLiteral("9"));  // cleared by the rescan
        for (int pass = 0; pass < 2; ++pass) {
            rescan(QStringLiteral("TEST CONTEST"));
            // Every record with points, the invalid one too: three on 20 m, one on 40 m.
            const QStringList expected{QString(), QString(), QStringLiteral("1"), QStringLiteral("3"), QString(),
                                       QString()};
            QStringList shown;
            for (QLabel* total : k->ContTotal)
                shown << total->text();
            EXPECT_EQ(shown, expected) << "pass " << pass;
            EXPECT_TRUE(ui::isLoaded<InpScreen>());
        }
    }
}

// A log long enough that the walk lets the window's events through while it
// runs: every contact on 20 m with points, alternately on two calls.
constexpr int kLongLog = 1500;
std::vector<Qso> longLog()
{
    std::vector<Qso> log;
    for (int nr = 1; nr <= kLongLog; ++nr)
        log.push_back({nr, nr % 2 ? "DL1AA" : "OH2BB", "20", 1, nr % 2 ? "DL" : "OH", nr % 2 ? "DL" : "OH", "14", "EU"});
    return log;
}

double shownNumber(const QString& text) { return conv::Val(text); }

// A band box or the points box that something else writes while the rescan
// runs (a window event the walk lets through) is counted on from what it
// then shows: the band's total from its new number, the hour's total from
// the new hourly count, "Total Points" from its new number; the walk keeps
// no count of its own that the box no longer shows.
TEST_F(KestrionRescanTest, ACountBoxWrittenWhileTheRescanRunsIsCountedOnFromWhatItShows)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(longLog());
    ui::form<InpScreen>()->Show();
    for (int row = 0; row < 6; ++row)
        k->HrCnt[row]->clear();
    QLabel* total20 = k->ContTotal[3];
    double countedBefore = -1;
    bool duringTheWalk = false;
    atATurnOfTheWalkAfter(400, [&] {
        duringTheWalk = RescanRunning != 0;
        countedBefore = shownNumber(total20->text());
        total20->setText(QStringLiteral("5000"));
        k->HrCnt[3]->setText(QStringLiteral("7/0"));
        k->TotalPoints->setCaption(QStringLiteral("9000"));
    });
    rescan(QStringLiteral("TEST CONTEST"));
    ASSERT_TRUE(duringTheWalk) << "the boxes were written after the walk";
    ASSERT_GT(countedBefore, 0);
    EXPECT_EQ(shownNumber(total20->text()), 5000 + (kLongLog - countedBefore));
    // Each record after the turn adds its point, the one the turn came at too.
    EXPECT_EQ(shownNumber(k->TotalPoints->Caption()), 9000 + (kLongLog - countedBefore));
    EXPECT_TRUE(k->HrTot->text().startsWith(QStringLiteral("7/"))) << k->HrTot->text().toStdString();
    EXPECT_EQ(k->HrCnt[3]->text(), QStringLiteral("7/0"));
    EXPECT_EQ(k->CCount->text(), QString::number(kLongLog));
}

// The hour's box that something else writes while the rescan runs (a
// window event the walk lets through) shows the walk's hour total again
// from the next record the walk counts.
TEST_F(KestrionRescanTest, TheHoursBoxWrittenWhileTheRescanRunsShowsTheWalksHourAgain)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(longLog());
    ui::form<InpScreen>()->Show();
    for (int row = 0; row < 6; ++row)
        k->HrCnt[row]->clear();
    const QString written = QStringLiteral("999/9");
    bool duringTheWalk = false;
    QString before;
    atATurnOfTheWalkAfter(400, [&] {
        duringTheWalk = RescanRunning != 0;
        before = k->HrTot->text();
        k->HrTot->setText(written);
    });
    rescan(QStringLiteral("TEST CONTEST"));
    ASSERT_TRUE(duringTheWalk) << "the box was written after the walk";
    EXPECT_TRUE(before.startsWith(QStringLiteral("0/"))) << before.toStdString();
    EXPECT_TRUE(k->HrTot->text().startsWith(QStringLiteral("0/"))) << k->HrTot->text().toStdString();
}

// A rule of the contest's name (a station's grid square JO02 earns 500
// bonus points in a 50 MHz contest) follows the name in the Contest box:
// typed anew between two rescans, and changed while a rescan runs (a window
// event the walk lets through), from the next record the walk comes to.
TEST_F(KestrionRescanTest, ARuleOfTheContestsNameFollowsTheNameInTheContestBox)
{
    BonusRecalcOn = -1;
    addLog(longLog());
    platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("UPDATE LOG SET Grid = 'JO02AB'"));
    ui::form<InpScreen>()->Show();
    const QString plain = QStringLiteral("TEST CONTEST"), fifty = QStringLiteral("TEST 50MHZ CONTEST");
    const std::vector<std::pair<QString, double>> runs{
        {plain, 0}, {fifty, 500.0 * kLongLog}, {fifty, 500.0 * kLongLog}, {plain, 0}, {fifty, 500.0 * kLongLog}};
    for (const auto& [contest, bonus] : runs) {
        rescan(contest);
        EXPECT_EQ(conv::Val(k->Bonus->text()), bonus) << contest.toStdString();
    }
    // From the name typed while the walk runs on.
    double countedBefore = -1, bonusBefore = -1;
    atATurnOfTheWalkAfter(400, [&] {
        countedBefore = conv::Val(k->ContTotal[3]->text());
        bonusBefore = conv::Val(k->Bonus->text());
        k->ContestCombo->setText(fifty);
    });
    rescan(plain);
    ASSERT_GT(countedBefore, 0) << "the name was typed after the walk";
    EXPECT_EQ(bonusBefore, 0);
    // The walk lets the events through between a record's bonus and its
    // band: the band boxes have not counted the record it is at, whose bonus
    // was asked under the name before.
    EXPECT_EQ(conv::Val(k->Bonus->text()), 500 * (kLongLog - countedBefore - 1));
}

// The bonus box that something else writes while the rescan runs (a window
// event the walk lets through) is added to from what it then shows: a
// contest of national squares gives 500 bonus points for each of the
// squares worked after it, and the walk keeps no bonus of its own that the
// box no longer shows.
TEST_F(KestrionRescanTest, TheBonusBoxWrittenWhileTheRescanRunsIsAddedToFromWhatItShows)
{
    BonusRecalcOn = -1;
    addLog(longLog());
    const QStringList national{QStringLiteral("JO44"), QStringLiteral("JO45"), QStringLiteral("JO46"),
                               QStringLiteral("JO47"), QStringLiteral("JO48")};
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("UPDATE LOG SET Grid = 'JO02AB'"));
        for (qsizetype i = 0; i < national.size(); ++i)
            db.execute(QStringLiteral("UPDATE LOG SET Grid = ? WHERE NR = ?"),
                       {national[i] + QStringLiteral("AA"), int(kLongLog - i)});
    }
    double bonusBefore = -1;
    atATurnOfTheWalkAfter(400, [&] {
        bonusBefore = conv::Val(k->Bonus->text());
        k->Bonus->setText(QStringLiteral("1000000"));
    });
    rescan(QStringLiteral("TEST (NAC) CONTEST"));
    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    ASSERT_EQ(bonusBefore, 0) << "the box was written after the walk";
    EXPECT_EQ(conv::Val(k->Bonus->text()), 1000000 + 500 * national.size());
}

// The fields of every record but its multiplier mark, in the order of NR.
std::vector<QVariantList> everyFieldButTheMark(const QString& path)
{
    platform::Database db(path);
    QStringList columns;
    for (const platform::FieldInfo& f : db.fields(QStringLiteral("LOG")))
        if (f.name.compare(QLatin1String("Multiplier"), Qt::CaseInsensitive) != 0)
            columns << QLatin1Char('"') + f.name + QLatin1Char('"');
    std::vector<QVariantList> rows;
    db.forEachRow(QStringLiteral("SELECT %1 FROM LOG ORDER BY NR").arg(columns.join(QLatin1String(", "))), {},
                  [&](const QVariantList& row) { rows.push_back(row); });
    return rows;
}

// The rescan reads a record's fields its rules use and writes the mark into
// it: a record whose mark it puts right keeps every other field as it was,
// those the walk never reads too.
TEST_F(KestrionRescanTest, ARecordTheRescanWritesKeepsEveryOtherField)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(longLog());
    rescan(QStringLiteral("TEST CONTEST"));
    const std::vector<int> scored = marks();
    ASSERT_EQ(std::count(scored.begin(), scored.end(), 1), 2);
    {
        // Every mark wrong, so that every record is written, and the fields
        // the rules do not read hold a value of each record's own.
        platform::Database other(QStringLiteral("TEST.LG"));
        other.execute(QStringLiteral(
            "UPDATE LOG SET Multiplier = 9, name = 'N' || NR, QTH = 'Q' || NR, memo = 'M' || NR, Address = 'A' || NR, "
            "Info2 = 'I' || NR, Operator = 'OP' || NR, AdifFields = '<X:1>' || NR, Date = '2024-03-07 10:00:00', "
            "Count = NR, qsl = 1"));
    }
    const std::vector<QVariantList> before = everyFieldButTheMark(QStringLiteral("TEST.LG"));
    rescan(QStringLiteral("TEST CONTEST"));
    EXPECT_EQ(marks(), scored);
    const std::vector<QVariantList> after = everyFieldButTheMark(QStringLiteral("TEST.LG"));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(after[i], before[i]) << "record " << i + 1;
    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
}

// Another station's change of the records just ahead of the walk, made
// while a rescan that only reads runs (a window event the walk lets
// through), is scored: each record counts as it is when the walk reaches
// it, not as the walk read it ahead.
TEST_F(KestrionRescanTest, RecordsChangedJustAheadOfARunningRescanCountAsTheyAreThen)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(longLog());
    constexpr int kChanged = 150;
    int changedAfter = -1;
    const auto connection = atATurnOfTheWalkAfter(400, [&] {
        if (!RescanRunning || !k->Data2)
            return;
        // The record the walk is at has been read; those after it have been
        // read ahead.
        changedAfter = k->Data2->field(QStringLiteral("NR")).toInt();
        platform::Database other(QStringLiteral("TEST.LG"));
        other.execute(QStringLiteral("UPDATE LOG SET pts = 2 WHERE NR > ? AND NR <= ?"),
                      {changedAfter, changedAfter + kChanged});
    });
    rescan(QStringLiteral("TEST CONTEST"), QStringLiteral("READONLY"));
    QObject::disconnect(connection);
    ASSERT_GT(changedAfter, 0) << "nothing was changed while the walk ran";
    ASSERT_LE(changedAfter + kChanged, kLongLog);
    EXPECT_EQ(shownNumber(k->TotalPoints->Caption()), kLongLog + kChanged);
}

// ESC typed while a long rescan runs stops it at the next record: the band
// box and "Total Contacts" show the records counted up to there, and a
// rescan after it counts the whole log again.
TEST_F(KestrionRescanTest, EscWhileALongRescanRunsLeavesTheBoxesAtTheRecordsCounted)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(longLog());
    ui::form<InpScreen>()->Show();
    QLabel* total20 = k->ContTotal[3];
    double countedAtEsc = -1;
    const auto connection = atATurnOfTheWalkAfter(400, [&] {
        countedAtEsc = shownNumber(total20->text());
        // The operator touches Esc on the main window.
        QTest::keyClick(k, Qt::Key_Escape);
    });
    rescan(QStringLiteral("TEST CONTEST"));
    QObject::disconnect(connection);
    ASSERT_GT(countedAtEsc, 0);
    EXPECT_EQ(RescanInterrupted, -1);
    EXPECT_TRUE(k->SendBox->text().isEmpty());
    // The record whose turn let the key through is counted; the walk stops
    // at the one after it.
    const double counted = shownNumber(total20->text());
    EXPECT_EQ(counted, countedAtEsc + 1);
    EXPECT_LT(counted, kLongLog);
    EXPECT_EQ(shownNumber(k->TotalPoints->Caption()), counted);

    RescanInterrupted = 0;
    rescan(QStringLiteral("TEST CONTEST"));
    EXPECT_EQ(shownNumber(total20->text()), kLongLog);
    EXPECT_EQ(shownNumber(k->TotalPoints->Caption()), kLongLog);
    EXPECT_EQ(k->CCount->text(), QString::number(kLongLog));
}

// CQ World Wide is scored by its published rules, whatever the records
// hold: zones and countries once per band, the own country for 0 points
// but its zone and country, every repeat of a country on its band for its
// points alone.
TEST_F(KestrionRescanTest, CqWwCountsZonesAndCountriesOncePerBand)
{
    chooseCqWwSettings();
    addLog({
        {1, "DL1AA", "20", 3, "DL", "DL", "14", "EU"},
        {2, "DL1BB", "40", 3, "DL", "DL", "14", "EU"},
        {3, "W1AW", "20", 2, "K", "K", "5", "NA"},
        {4, "DL1ZZ", "20", 3, "DL", "DL", "14", "EU"},
        {5, "DL2BB", "20", 3, "DL", "DL", "14", "EU"},
    });
    rescan(QStringLiteral("CQ World Wide DX Contest"));

    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    // Each record's mark: the zones and countries it adds.
    EXPECT_EQ(marks(), (std::vector<int>{2, 2, 2, 0, 0}));
    // The multiplier box holds the zones with the countries.
    EXPECT_EQ(k->TotalMult->text().trimmed(), QStringLiteral("6"));
    EXPECT_EQ(k->CQZ->Caption().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(k->MCont->Caption().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("12"));
    EXPECT_EQ(k->MultParts->Caption(), QStringLiteral("3 zones + 3 countries"));
    // 12 points x (3 countries + 3 zones).
    EXPECT_EQ(k->TotalScore->Caption().trimmed(), QStringLiteral("72"));
}

// A log whose table lists its columns in another order than the program's
// own (one written by another program, or an older one): the rescan finds
// each field where that log keeps it, and a rescan of the first log after it
// finds them where the first log keeps them again.
TEST_F(KestrionRescanTest, ALogWithItsColumnsInAnotherOrderIsRescannedAlike)
{
    chooseCqWwSettings();
    addLog({
        {1, "DL1AA", "20", 3, "DL", "DL", "14", "EU"},
        {2, "DL1BB", "40", 3, "DL", "DL", "14", "EU"},
        {3, "W1AW", "20", 2, "K", "K", "5", "NA"},
        {4, "JA1ZZ", "20", 3, "JA", "JA", "25", "AS", true},
        {5, "DL2BB", "20", 3, "DL", "DL", "14", "EU"},
    });
    // The same table with its columns the other way round, the same records.
    {
        platform::Database from(QStringLiteral("TEST.LG"));
        QString create;
        from.forEachRow(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'LOG'"), {},
                        [&](const QVariantList& row) { create = row.value(0).toString(); });
        const qsizetype open = create.indexOf(u'(');
        QStringList columns = create.mid(open + 1, create.lastIndexOf(u')') - open - 1).split(QStringLiteral(", \""));
        for (qsizetype i = 1; i < columns.size(); ++i)
            columns[i].prepend(u'"');
        ASSERT_GT(columns.size(), 40);
        std::reverse(columns.begin(), columns.end());
        platform::OpenOptions options;
        options.create = true;
        platform::Database to(QStringLiteral("OTHER.LG"), options);
        to.execute(QStringLiteral("CREATE TABLE LOG (") + columns.join(QStringLiteral(", ")) + u')');
        to.execute(QStringLiteral("CREATE INDEX LOG_NR ON LOG (NR)"));
        platform::Recordset in = from.openTable(QStringLiteral("LOG"));
        platform::Recordset out = to.openTable(QStringLiteral("LOG"));
        ASSERT_NE(out.fields().first().name, in.fields().first().name);
        for (in.MoveFirst(); !in.eof(); in.MoveNext()) {
            out.AddNew();
            for (const platform::FieldInfo& f : in.fields())
                out.setField(f.name, in.field(f.name));
            out.Update();
        }
    }
    struct Result
    {
        std::vector<QStringList> records;
        QStringList boxes;
        bool operator==(const Result&) const = default;
    };
    const auto rescanned = [&](const QString& log) {
        k->UsingDataBase->setText(log);
        rescan(QStringLiteral("CQ World Wide DX Contest"));
        Result r;
        platform::Database db(log);
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
        rs.setIndex(QStringLiteral("NR"));
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            QStringList fields;
            for (const char* name : {"NR", "Call", "Band", "pts", "Multiplier", "dupe", "invalid", "Entity", "CQzone"})
                fields << conv::Nz(rs.field(QLatin1StringView(name)));
            r.records.push_back(fields);
        }
        r.boxes = QStringList{k->TotalMult->text(), k->CQZ->Caption(), k->MCont->Caption(),
                              k->TotalPoints->Caption(), k->TotalScore->Caption(), k->MultParts->Caption()};
        return r;
    };
    const Result own = rescanned(QStringLiteral("TEST.LG"));
    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    ASSERT_EQ(own.records.size(), 5U);
    // 12 points x (6 countries and zones on 20 m + 2 on 40 m).
    EXPECT_EQ(own.boxes.at(4).trimmed(), QStringLiteral("96")) << own.boxes.join(u'|').toStdString();
    const Result other = rescanned(QStringLiteral("OTHER.LG"));
    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    EXPECT_EQ(other.records, own.records);
    EXPECT_EQ(other.boxes, own.boxes);
    EXPECT_EQ(rescanned(QStringLiteral("TEST.LG")), own);
}

// The rule book reads the zone from the exchange column that keeps it, as
// the contest's exchange columns are when it reads the record: columns set
// up anew while a rescan runs (a window event the walk lets through) are
// read where they are from the next record on. Every record holds zone 14
// and a 33 in Info; the columns trade places, the zone column still keeping
// CQZone, so only zone 14 counts.
TEST_F(KestrionRescanTest, TheRuleBookReadsTheZoneFromTheColumnsAsTheyAreSetWhileTheRescanRuns)
{
    chooseCqWwSettings();
    ExchangeFields[10] = QStringLiteral("Info");
    // A call of its own for each record, so that none is a dupe.
    std::vector<std::string> calls;
    for (int nr = 1; nr <= kLongLog; ++nr)
        calls.push_back((nr % 2 ? "DL" : "OH") + std::to_string(nr % 9 + 1) + char('A' + nr % 26) +
                        char('A' + nr / 26 % 26) + char('A' + nr / 676));
    std::vector<Qso> log = longLog();
    for (size_t i = 0; i < log.size(); ++i)
        log[i].call = calls[i].c_str();
    addLog(log);
    platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("UPDATE LOG SET info = '33'"));
    bool duringTheWalk = false;
    atATurnOfTheWalkAfter(400, [&] {
        duringTheWalk = RescanRunning != 0;
        ExchangeFields[7] = QStringLiteral("Info");
        ExchangeFields[10] = QStringLiteral("CQZone");
    });
    rescan(QStringLiteral("CQ World Wide DX Contest"));
    ASSERT_TRUE(duringTheWalk) << "the columns were set after the walk";
    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    // The zone and two countries, on the one band: the tally, the marks of
    // the records that added them and the boxes.
    EXPECT_EQ(RuleBookTally.multipliers(rulebook::Kind::Zone), 1);
    EXPECT_EQ(RuleBookTally.multipliers(rulebook::Kind::Country), 2);
    const std::vector<int> marked = marks();
    EXPECT_EQ(std::accumulate(marked.begin(), marked.end(), 0), 3);
    EXPECT_EQ(k->CQZ->Caption().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(k->MultParts->Caption(), QStringLiteral("1 zones + 2 countries"));
}

// The prefix table changed between two rescans: the second places each
// call by the table as it is then (Germany moved to North America is worth 2
// points to a station in the USA, not the 3 of another continent).
TEST_F(KestrionRescanTest, APrefixTableChangedBetweenTwoRescansPlacesTheCallsAnew)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
    QFile(QStringLiteral("PREFIX.MDB")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    chooseCqWwSettings();
    addLog({
        {1, "DL1AA", "20", 3, "DL", "DL", "14", "EU"},
        {2, "DL2BB", "40", 3, "DL", "DL", "14", "EU"},
    });
    rescan(QStringLiteral("CQ World Wide DX Contest"));
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("6"));
    platform::Database(QStringLiteral("PREFIX.MDB"))
        .execute(QStringLiteral("UPDATE Country SET CONT = 'NA', MulAbrev = 'NA' WHERE Entity = 'DL'"));
    rescan(QStringLiteral("CQ World Wide DX Contest"));
    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("4"));
}

TEST_F(KestrionRescanTest, ReadOnlyRescanScoresWithoutChangingTheLog)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    std::vector<Qso> log = kSimpleLog;
    log[0].band = "";  // the band rule would fill it in a writing rescan
    addLog(log);
    const QByteArray before = readFile(QStringLiteral("TEST.LG"));
    rescan(QStringLiteral("TEST CONTEST"), QStringLiteral("READONLY"));

    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(readFile(QStringLiteral("TEST.LG")), before);
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(RescanDone, -1);
    EXPECT_EQ(RescanRunning, 0);
}

TEST_F(KestrionRescanTest, NoLogNamedYetIsNothingToRescan)
{
    k->UsingDataBase->clear(); // the first start, before a log is chosen
    k->TotalPoints->setCaption(QStringLiteral("5"));
    rescan(QStringLiteral("TEST CONTEST"));
    EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
    EXPECT_EQ(k->TotalPoints->Caption(), QStringLiteral("5"));
    EXPECT_EQ(RescanRunning, 0);
    EXPECT_NE(RescanDone, 0); // the entry screen has no interrupted rescan to tell of
}

TEST_F(KestrionRescanTest, EscInTheSendBoxStopsTheRescan)
{
    Each_Band = FirstCountry = CQZoneCB = -1;
    addLog(kSimpleLog);
    // A stale stop from before the run does not count.
    k->SendBox->setText(QStringLiteral("ESC"));
    // The stop is asked for while the rescan runs, from the first record's events.
    QObject::connect(k->CCount, &QLineEdit::textChanged, k, [this](const QString& count) {
        if (count == QLatin1String("1"))
            QMetaObject::invokeMethod(k, [this] { k->SendBox->setText(QStringLiteral("ESC")); }, Qt::QueuedConnection);
    });
    rescan(QStringLiteral("TEST CONTEST"));
    EXPECT_EQ(RescanInterrupted, -1);
    EXPECT_EQ(RescanDone, 0);
    EXPECT_EQ(RescanRunning, 0);
    EXPECT_TRUE(k->SendBox->text().isEmpty());
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("3"));
    EXPECT_FALSE(k->Data2);
}

TEST_F(KestrionRescanTest, PassTestsJudgeTheRescansCurrentRecord)
{
    addLog({{1, "W1AW", "20", 2, "K", "K", "5", "NA"}});
    // Without a current record the tests cannot answer.
    EXPECT_THROW(k->PassIT(), platform::RuntimeError);
    EXPECT_THROW(k->DoPass(), platform::RuntimeError);

    platform::Database db(QStringLiteral("TEST.LG"));
    k->Data2 = std::make_shared<platform::Recordset>(db.openTable(QStringLiteral("LOG")));
    k->Data2->MoveFirst();
    // "Yes": the record's multiplier is not credited on that group's path.
    struct Case
    {
        const char* contest;
        bool passIT, ggaa, doPass, aacc;
    };
    const Case cases[] = {
        {"UCWC CONTEST", true, false, false, false},
        {"UBA DX CONTEST", true, true, true, false},  // a station outside Europe
        {"ARRL JANUARY VHF", true, false, false, true},
        {"TEST CONTEST", false, false, false, false},
    };
    const auto yes = [](const QString& answer) { return answer == QLatin1String("Yes"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        k->ContestCombo->setText(QString::fromLatin1(c.contest));
        EXPECT_EQ(yes(k->PassIT()), c.passIT);
        EXPECT_EQ(yes(k->GGAA()), c.ggaa);
        EXPECT_EQ(yes(k->DoPass()), c.doPass);
        EXPECT_EQ(yes(k->AACC()), c.aacc);
        EXPECT_FALSE(yes(k->CHeckAA()));
    }
    k->Data2.reset();
}

}  // namespace

// The rule book's tally of a rescan is made beside the walk, on a thread of
// its own that reads the log first. What another program writes after that
// read is tallied as the walk reads it: the tally, the score boxes and the
// records' marks are those of the log as it is then, the same as the whole
// log's tally made afresh. Unwritten, the thread's tally is the one taken.
TEST_F(KestrionRescanTest, TheTallyMadeBesideTheWalkCountsTheRecordsAsTheWalkReadsThem)
{
    struct Case
    {
        const char* name;
        const char* written;  // by another program once the thread has read the log; nullptr: nothing
        bool taken;           // the thread's tally taken whole
    };
    const Case cases[] = {
        {"nothing written", nullptr, true},
        {"calls of the middle of the log written",
         "UPDATE LOG SET Call = 'JA1' || NR, Entity = 'JA', Cont = 'AS', Prefix = 'JA', CQzone = '25' "
         "WHERE NR BETWEEN 700 AND 760",
         false},
        {"the last record written", "UPDATE LOG SET Call = 'VK2ABC', CQzone = '30' WHERE NR = 1500", false},
        {"the first record written", "UPDATE LOG SET Call = 'ZS6XYZ', CQzone = '38' WHERE NR = 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Database::closeConnectionsTo(QStringLiteral("TEST.LG"));
        QFile::remove(QStringLiteral("TEST.LG"));
        logdb::createLog(QStringLiteral("TEST.LG"));
        chooseCqWwSettings();
        addLog(longLog());
        bool began = false;
        struct Unhooked
        {
            ~Unhooked() { walktally::afterBegin() = nullptr; }
        } unhooked;
        walktally::afterBegin() = [&](walktally::Ahead& ahead) {
            began = true;
            ahead.waitUntilRead();
            if (c.written)
                platform::Database(QStringLiteral("TEST.LG")).execute(QString::fromLatin1(c.written));
        };
        rescan(QStringLiteral("CQ World Wide DX Contest"));
        ASSERT_TRUE(began) << "no tally was made beside the walk";
        EXPECT_EQ(walktally::lastWalkTookAhead(), c.taken);
        EXPECT_TRUE(dialogs_.prompts.isEmpty()) << dialogs_.prompts.join(u'|').toStdString();
        const rulebook::ScoreLine line = rulebook::lineOf(RuleBookTally);
        const rulebook::ScoreLine afresh = rulebook::lineOf(rulebook::tallyOfLog(
            rulebook::activeRules(QStringLiteral("CQ World Wide DX Contest"), QStringLiteral("TEST.LG")),
            QStringLiteral("TEST.LG")));
        EXPECT_EQ(line.points, afresh.points);
        EXPECT_EQ(line.byKind, afresh.byKind);
        EXPECT_EQ(line.score, afresh.score);
        EXPECT_EQ(k->TotalScore->Caption(), rescan::boxText(afresh.score));
        const std::vector<int> marked = marks();
        EXPECT_EQ(std::accumulate(marked.begin(), marked.end(), 0), afresh.multipliers);
    }
}
