// Entering a small log's contacts one by one through the entry screen's
// live scoring, and rescanning the same log afterwards, give the same score
// line: points, multipliers and score. A table of contest families, each a
// small log, checks both paths against each other and against the score
// the contest's rules give; a family whose paths still differ says why.
#include "core/StartupSupport.h"

#include "../contest/LookupTestSupport.h"
#include "contest/ContestState.h"
#include "contest/LookupState.h"
#include "contest/ScoringState.h"
#include "core/Kestrion.h"
#include "core/StartupState.h"
#include "core/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "platform/Database.h"
#include "platform/PgTestServer.h"
#include "rig/RigState.h"
#include "ui/Dialogs.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>


namespace {

class LiveRescanAgreementTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        qvktest::seedContestData();
        lookuptest::makeFixturePrefixDb();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        PrevContest = QStringLiteral("TEST.LG");
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->GMTdate->setCaption(QStringLiteral("03/07/2024"));
        k->GMT->setCaption(QStringLiteral("12:00:00"));
        k->CCount->setText(QStringLiteral("0"));
        k->Op->setText(QStringLiteral("W1XYZ"));
        k->PWM->setText(QStringLiteral("1"));
        k->Bonus->setText(QStringLiteral("0"));
        k->TotalPoints->setCaption(QStringLiteral("0"));
        k->TotalMult->setText(QStringLiteral("0"));
        OwnCall = QStringLiteral("W1XYZ");
        MyContinent = QStringLiteral("NA");
        CurBand = QStringLiteral("20");
        // The contest's settings as its record gives them; the rescan keeps them.
        NewContestPending = kTrue;
        s = ui::form<InpScreen>();
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        ProgramFolderTest::TearDown();
    }

    // One contact through the Save button: look-up, live scoring, store.
    void enter(const char* call, const char* band)
    {
        CurBand = QLatin1String(band);
        QsoScored = 0;
        QsoCols[3] = QStringLiteral("CW");
        QsoCols[4] = QLatin1String(call);
        s->ECall->setText(QLatin1String(call));
        s->HisRST->setText(QStringLiteral("599"));
        s->Command5_Click();
    }

    struct Line
    {
        QString points, mult, score;
    };
    Line line() const
    {
        return {k->TotalPoints->Caption().trimmed(), k->TotalMult->text().trimmed(),
                k->TotalScore->Caption().trimmed()};
    }
    Line rescan()
    {
        k->ContestInit(QString());
        return line();
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<ui::FakeClock> clock_;
    Kestrion* k = nullptr;
    InpScreen* s = nullptr;
};


// A contest scored by the default points of the look-up: the live score
// line and the rescan agree.
TEST_F(LiveRescanAgreementTest, DefaultPointsGiveTheSameScoreLine)
{
    k->ContestCombo->setText(QStringLiteral("TEST CONTEST"));
    Each_Band = kTrue;
    QSOPoints2 = NAPoints2 = VEPoints2 = 3;  // 20 m; 40 m contacts score nothing
    for (auto [call, band] : {std::pair{"DL2XYZ", "20"}, {"HB9AA", "40"}, {"F5CC", "20"}, {"DL4ZZ", "20"}})
        enter(call, band);
    const Line live = line();
    EXPECT_EQ(live.points, QStringLiteral("9"));
    const Line again = rescan();
    EXPECT_EQ(live.points, again.points);
    EXPECT_EQ(live.mult, again.mult);
    EXPECT_EQ(live.score, again.score);
}

// Where a contest's rule rows replace the default points, the log keeps the
// rows' points, the ones the live score line counted: worked from the USA,
// WORKED ALL GERMANY gives 3 points for a German station and none for the
// others, live and in the rescan alike.
TEST_F(LiveRescanAgreementTest, RowPointsAreWhatTheLogKeeps)
{
    k->ContestCombo->setText(QStringLiteral("WORKED ALL GERMANY"));
    QSOPoints2 = NAPoints2 = VEPoints2 = 3;
    for (auto [call, band] : {std::pair{"DL2XYZ", "20"}, {"F5CC", "20"}, {"DL4ZZ", "20"}})
        enter(call, band);
    EXPECT_EQ(line().points, QStringLiteral("6"));
    EXPECT_EQ(rescan().points, QStringLiteral("6"));
}

// ---- Contest families ------------------------------------------------------

// One contact of a family's log: the call, the band and what the operator
// types into the exchange columns (the look-up fills what stays empty).
struct AgreementContact
{
    const char* call;
    const char* band;
    const char* col7 = "";
    const char* col10 = "";
};

// A contest family: how the contest is set up, the own station, the log and
// the score line the contest's rules give it.
struct AgreementFamily
{
    const char* what;
    std::function<void(Kestrion&)> setup;
    const char* ownCall;
    const char* ownContinent;
    const char* ownEntity;
    std::vector<AgreementContact> log;
    std::string expected;
    // Why the two paths still differ for this family, when they do.
    const char* pending = nullptr;
};

// Loads a shipped contest by its name, as choosing it in the contest box does.
std::function<void(Kestrion&)> shipped(const char* name)
{
    return [name](Kestrion& k) {
        k.ContestCombo->setText(QLatin1String(name));
        k.GetContestSetup(QLatin1String(name), QString());
        // The multiplier list, as loading the contest's set-up reads it.
        DAT = DAT.isEmpty() ? QStringLiteral("STATE.DAT") : DAT + QStringLiteral(".DAT");
        k.GetState(DAT);
    };
}

class LiveRescanFamilyTest : public LiveRescanAgreementTest,
                             public ::testing::WithParamInterface<AgreementFamily>
{
protected:
    // The operator types the call, then the exchange, and saves from the
    // contest's last exchange column.
    void enterContact(const AgreementContact& c)
    {
        CurBand = QLatin1String(c.band);
        QsoScored = 0;
        QsoCols[3] = QStringLiteral("CW");
        QsoCols[4] = QLatin1String(c.call);
        s->ECall->setText(QLatin1String(c.call));
        s->HisRST->setText(QStringLiteral("599"));
        s->Col7->setText(QLatin1String(c.col7));
        s->Col10->setText(QLatin1String(c.col10));
        EntryColumn = AdvanceCol;
        s->Command5_Click();
        s->Col7->clear();
        s->Col10->clear();
    }
    // The score line as one text: points, multipliers, extra multipliers,
    // CQ zones and score.
    std::string score() const
    {
        return QStringLiteral("points %1, mults %2, extra %3, zones %4, score %5")
            .arg(k->TotalPoints->Caption().trimmed(), k->TotalMult->text().trimmed(), k->PMult->text().trimmed(),
                 k->CQZ->Caption().trimmed(), k->TotalScore->Caption().trimmed())
            .toStdString();
    }
};

void PrintTo(const AgreementFamily& f, std::ostream* os) { *os << f.what; }

TEST_P(LiveRescanFamilyTest, EnteringAndRescanningGiveTheSameScore)
{
    const AgreementFamily& f = GetParam();
    OwnCall = QLatin1String(f.ownCall);
    k->Op->setText(OwnCall);
    MyContinent = StationContinent = QLatin1String(f.ownContinent);
    MyEntity = QLatin1String(f.ownEntity);
    f.setup(*k);
    s->Col7Caption->setText(Col7Label);
    s->Col10Caption->setText(Col10Label);
    s->Col11Caption->setText(Col11Label);
    s->Col12Caption->setText(Col12Label);
    for (const AgreementContact& c : f.log)
        enterContact(c);
    const std::string live = score();
    k->ContestInit(QString());
    const std::string again = score();
    if (f.pending)
        GTEST_SKIP() << f.pending << "\n  live:    " << live << "\n  rescan:  " << again;
    EXPECT_EQ(live, again) << "live, then rescanned";
    EXPECT_EQ(again, f.expected);
}

// The shipped CQ World Wide record: every entity counts, the own one too,
// and the zones add to them.
void cqWorldWide(Kestrion& k) { shipped("CQ World Wide DX Contest")(k); }

// In every family a contact worth no points (an own-country contact of CQ
// World Wide, a US or Canadian one of the first-country test contest)
// counts nothing, live and in the rescan alike: the rescan passes over such
// a record before any rule.
const AgreementFamily kFamilies[] = {
    // 4 entities and 3 zones, each once per band.
    {"CQ World Wide: zones and entities per band",
     cqWorldWide,
     "W1XYZ", "NA", "K",
     {{"DL2XYZ", "20", "14"}, {"F5CC", "20", "14"}, {"DL4ZZ", "20", "14"}, {"DL4ZZ", "40", "14"},
      {"JA1ABC", "20", "25"}, {"K2AB", "20", "5"}},
     "points 15, mults 4, extra 0, zones 3, score 105"},
    // Canada is an entity with its zone like any other.
    {"CQ World Wide: a Canadian station worked from the USA",
     cqWorldWide,
     "W1XYZ", "NA", "K",
     {{"DL2XYZ", "20", "14"}, {"VE3AA", "20", "4"}},
     "points 5, mults 2, extra 0, zones 2, score 20"},
    {"CQ WPX: prefixes once in the whole contest",
     shipped("CQ WPX Contest"),
     "W1XYZ", "NA", "K",
     {{"DL2XYZ", "20", "1"}, {"DL2ABC", "40", "12"}, {"DL4ZZ", "20", "7"}, {"F5CC", "20", "101"}, {"K2AB", "20", "33"}},
     "points 16, mults 4, extra 0, zones 0, score 64"},
    {"First contact in a country and first W/VE",
     [](Kestrion& k) {
         k.ContestCombo->setText(QStringLiteral("TEST CONTEST"));
         QSOPoints2 = NAPoints2 = VEPoints2 = 1;
         FirstCountry = FirstW = kTrue;
         NTMult = 1;
         k.NovTec->setCaption(QStringLiteral("1"));
         // The station's prefix is the exchange, kept in field Prefix.
         Col7Label = QStringLiteral("Prefix");
         Col7FieldCopy = QStringLiteral("Prefix");
         PutCell = AdvanceCol = StateColumn = 7;
     },
     "DL1XYZ", "EU", "DL",
     // The Australian exchange begins with V and is still not Canada's.
     {{"W1AW", "20", "W1"}, {"K2AB", "20", "K2"}, {"VE3AA", "20", "VE3"}, {"F5CC", "20", "F"}, {"JA1ABC", "20", "JA1"},
      {"VK2AB", "20", "VK2"}},
     "points 3, mults 3, extra 2, zones 0, score 15"},
    // Worked from the USA: DX entities per band, 3 points each.
    {"ARRL DX: entities per band from the USA",
     shipped("ARRL DX Contest DX (Non DX)"),
     "W1XYZ", "NA", "K",
     {{"DL2XYZ", "20", "100"}, {"F5CC", "20", "100"}, {"DL4ZZ", "40", "1000"}, {"JA1ABC", "20", "100"}},
     "points 12, mults 4, extra 0, zones 0, score 48"},
    {"State QSO party with counties",
     shipped("Pennsylvania QSO Party"),
     "W1XYZ", "NA", "K",
     {{"W3AA", "20", "1", "ALL"}, {"K3BB", "20", "2", "BUC"}, {"N3CC", "40", "3", "ALL"}, {"W3DD", "20", "4", "CHE"}},
     "points 8, mults 3, extra 0, zones 0, score 24"},
    // Prefixes per band (VK2 twice, on 20 and 40 m), points by band; the
    // rescan's count of prefixes leaves these to the contest's own steps.
    {"Oceania DX: prefixes per band, points by band",
     shipped("Oceania DX Contest"),
     "W1XYZ", "NA", "K",
     {{"VK2ABC", "20", "1"}, {"VK3ABC", "20", "2"}, {"VK2XYZ", "40", "3"}, {"ZL1AB", "20", "4"}, {"VK2ABC", "40", "5"}},
     "points 13, mults 4, extra 0, zones 0, score 52"},
    // Other continents 6 points, prefixes once, 10 points for the bonus station.
    {"TOPS Activity: prefixes once, the bonus station",
     shipped("TOPS Activity Contest"),
     "W1XYZ", "NA", "K",
     {{"DL2XYZ", "80", "", "1"}, {"DL3ABC", "80", "", "2"}, {"DL2ABC", "80", "", "3"}, {"OK1AB", "80", "", "4"},
      {"OK5TOPS", "80", "", "5"}},
     "points 30, mults 4, extra 0, zones 0, score 160"},
    {"Grid squares per band",
     [](Kestrion& k) {
         shipped("ARRL January VHF Contest")(k);
     },
     "W1XYZ", "NA", "K",
     {{"W1AW", "6", "FN31"}, {"K1ZZ", "6", "FN43"}, {"W1AW", "2", "FN31"}, {"N1XX", "6", "FN31"}},
     "points 4, mults 3, extra 0, zones 0, score 12"},
};

INSTANTIATE_TEST_SUITE_P(Families, LiveRescanFamilyTest, ::testing::ValuesIn(kFamilies));

// A serial-number contest keeps each received serial in the log's Count
// field, the field its exchange column names: in a new log, and in a log
// made before the field (the first open for writing adds it), on a file and
// on a server alike.
class SerialLogTest : public LiveRescanFamilyTest
{
protected:
    // Two CQ WPX contacts saved through the entry screen into the log at
    // path; the calls and serials the log then holds.
    QStringList savedSerials(const QString& path)
    {
        OwnCall = QStringLiteral("W1XYZ");
        k->Op->setText(OwnCall);
        MyContinent = StationContinent = QStringLiteral("NA");
        MyEntity = QStringLiteral("K");
        shipped("CQ WPX Contest")(*k);
        EXPECT_EQ(Col7FieldCopy, QStringLiteral("Count"));
        s->Col7Caption->setText(Col7Label);
        PrevContest = path;
        k->UsingDataBase->setText(path);
        enterContact({"DL2XYZ", "20", "123"});
        enterContact({"F5CC", "20", "7"});
        platform::Database db(path);
        QStringList saved;
        for (auto rs = db.openDynaset(QStringLiteral("SELECT Call, Count FROM LOG ORDER BY NR")); !rs.eof(); rs.MoveNext())
            saved << rs.field(QStringLiteral("Call")).toString() + QLatin1Char(' ')
                         + rs.field(QStringLiteral("Count")).toString();
        return saved;
    }
    const QStringList typed{QStringLiteral("DL2XYZ 123"), QStringLiteral("F5CC 7")};
};

TEST_F(SerialLogTest, SerialNumbersAreKeptInANewLog) { EXPECT_EQ(savedSerials(QStringLiteral("TEST.LG")), typed); }

TEST_F(SerialLogTest, SerialNumbersAreKeptInALogMadeBeforeTheCountField)
{
    qvktest::makeLogWithoutCount(QStringLiteral("OLDER.LG"));
    EXPECT_EQ(savedSerials(QStringLiteral("OLDER.LG")), typed);
}

TEST_F(SerialLogTest, SerialNumbersAreKeptInAServerLogMadeBeforeTheCountField)
{
    QVK_REQUIRE_PG_SERVER(pg);
    const QString address = pg->freshAddress();
    qvktest::makeLogWithoutCount(address);
    EXPECT_EQ(savedSerials(address), typed);
}

}  // namespace
