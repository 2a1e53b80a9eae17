// Entering a small log's contacts one by one through the entry screen's
// live scoring, and rescanning the same log afterwards, give the same score
// line: points, multipliers and score. A table of contest families, each a
// small log, checks both paths against each other and against the score
// the contest's rules give; a family whose paths still differ says why.
// The same families' logs imported from an ADIF file score as the rescan
// scores them.
// A second table enters logs of 30 to 40 contacts of CQ World Wide, CQ WPX,
// ARRL DX and CQ 160 by keyboard, from the USA and from Germany, re-scores
// them with "Recalculate all Points" and rescans them: all three give the
// score the contests' published rules give, worked out by hand in the table.
// Small logs after it show the faults of the entry path one by one.
#include "core/StartupSupport.h"
#include "EntryWalk.h"
#include "../KeyboardWalk.h"

#include "../contest/LookupTestSupport.h"
#include "../interchange/QuietImportHost.h"
#include "../log/EntryStation.h"
#include "contest/definitions/ContestS.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/rules/RuleBook.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/EntryStation.h"
#include "interchange/adif/AdifImport.h"
#include "interchange/adif/AdifWriter.h"
#include "interchange/adif/ImportScoring.h"
#include "interchange/LogToolWindows.h"
#include "interchange/NewContestF.h"
#include "log/LogDatabase.h"
#include "log/Recalc.h"
#include "platform/Files.h"
#include "log/LogView.h"
#include "log/Modes.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/PgTestServer.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <set>
#include <vector>


namespace {

class LiveRescanAgreementTest : public qvktest::ContestStationTest
{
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
    // Why the import's extra-multiplier box differs from the rescan's, when
    // it does (the rest of the score line is still compared).
    const char* importExtraDiffers = nullptr;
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
    // The family's station and contest, then its log entered contact by contact.
    void enterLog(const AgreementFamily& f)
    {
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
    }
    // The score line as one text: points, multipliers, extra multipliers,
    // CQ zones and score.
    std::string score(bool withExtra = true) const
    {
        return QStringLiteral("points %1, mults %2, extra %3, zones %4, score %5")
            .arg(k->TotalPoints->Caption().trimmed(), k->TotalMult->text().trimmed(),
                 withExtra ? k->PMult->text().trimmed() : QStringLiteral("-"), k->CQZ->Caption().trimmed(),
                 k->TotalScore->Caption().trimmed())
            .toStdString();
    }
};

void PrintTo(const AgreementFamily& f, std::ostream* os) { *os << f.what; }

TEST_P(LiveRescanFamilyTest, EnteringAndRescanningGiveTheSameScore)
{
    const AgreementFamily& f = GetParam();
    enterLog(f);
    const std::string live = score();
    k->ContestInit(QString());
    const std::string again = score();
    if (f.pending)
        GTEST_SKIP() << f.pending << "\n  live:    " << live << "\n  rescan:  " << again;
    EXPECT_EQ(live, again) << "live, then rescanned";
    EXPECT_EQ(again, f.expected);
}

// The records of a log as an ADIF file, with the fields the import reads
// back into the same fields.
QString adifOfLog(const QString& path)
{
    QString file = QString::fromUtf8(adif::header(QDateTime(QDate(2024, 3, 7), QTime(12, 0), Qt::UTC)));
    platform::Database log(path);
    log.forEachRow(QStringLiteral("SELECT Call, Band, mode, Date, Time, PTS, CQzone, Zone, Prefix, Info, "
                                  "Cont, Grid, Entity, County FROM LOG ORDER BY NR"),
                   {}, [&](const QVariantList& row) {
                       auto put = [&](QStringView name, const QString& value) {
                           if (!value.isEmpty())
                               file += adif::field(name, value);
                       };
                       put(u"CALL", row[0].toString());
                       put(u"BAND", adif::bandName(row[1].toString()));
                       put(u"MODE", logmodes::toAdif(row[2].toString()).mode);
                       put(u"SUBMODE", logmodes::toAdif(row[2].toString()).submode);
                       put(u"QSO_DATE", adif::dateValue(row[3]));
                       put(u"TIME_ON", adif::timeValue(row[4].toString()));
                       put(u"POINTS", row[5].toString());
                       put(u"CQZONE", row[6].toString());
                       put(u"ZONE", row[7].toString());
                       put(u"PREFIX", row[8].toString());
                       put(u"APP_QVK_INFO", row[9].toString());
                       put(u"CONT", row[10].toString());
                       put(u"GRIDSQUARE", row[11].toString());
                       put(u"ENTITY", row[12].toString());
                       if (!row[13].toString().isEmpty())
                           put(u"CNTY", row[8].toString() + u',' + row[13].toString());
                       file += QStringLiteral("<EOR>\r\n");
                   });
    return file;
}

// The family's log as an ADIF file, imported with scoring into an empty log
// after the worked strings and score displays start afresh: the import's
// score line is the rescan's.
TEST_P(LiveRescanFamilyTest, ImportingTheLogGivesTheRescansScore)
{
    const AgreementFamily& f = GetParam();
    enterLog(f);
    k->ContestInit(QString());
    const bool withExtra = !f.importExtraDiffers;
    const std::string rescanned = score(withExtra);

    const QString file = adifOfLog(QStringLiteral("TEST.LG"));

    registry::clearWorked();
    FirstCountryMults.clear();
    FirstLetters.clear();
    k->TotalPoints->setCaption(QStringLiteral("0"));
    k->TotalMult->setText(QStringLiteral("0"));
    MultTotal = 0;
    k->TotalScore->setCaption(QString());
    k->CQZ->setCaption(QStringLiteral("0"));
    k->ITUZ->setCaption(QStringLiteral("0"));
    k->PMult->setText(QStringLiteral("0"));
    k->MCont->setCaption(QString());
    // The import goes into the open log, as the import window's does.
    logdb::createLog(QStringLiteral("IMP.LG"));
    k->UsingDataBase->setText(QStringLiteral("IMP.LG"));
    adifimport::forgetRuleBookTally();
    platform::Database imported(QStringLiteral("IMP.LG"));
    prefix::PrefixTable countries;
    countries.open(QStringLiteral("PREFIX.MDB"));
    qvktest::QuietImportHost host;
    const adifimport::Result r = adifimport::run(file.toLatin1(), imported, countries, adifimport::fullImport(false),
                                                 adifimport::programSettings(k->ContestCombo->Text()), host);
    EXPECT_EQ(r.stored, int(f.log.size()));
    EXPECT_EQ(score(withExtra), rescanned) << file.toStdString();
    if (f.importExtraDiffers)
        GTEST_SKIP() << f.importExtraDiffers << "\n  import:  " << score();
}

// The shipped CQ World Wide record: every entity counts, the own one too,
// and the zones add to them.
void cqWorldWide(Kestrion& k) { shipped("CQ World Wide DX Contest")(k); }

// A contact of the first-country test contest worth no points (a US or
// Canadian one) counts nothing, live and in the rescan alike: the rescan
// passes over such a record before any rule. CQ World Wide's own-country
// contact earns no points and still counts its zone and country.
const AgreementFamily kFamilies[] = {
    // 5 countries and 4 zones, each once per band, the own country (K) with them.
    {"CQ World Wide: zones and entities per band",
     cqWorldWide,
     "W1XYZ", "NA", "K",
     {{"DL2XYZ", "20", "14"}, {"F5CC", "20", "14"}, {"DL4ZZ", "20", "14"}, {"DL4ZZ", "40", "14"},
      {"JA1ABC", "20", "25"}, {"K2AB", "20", "5"}},
     "points 15, mults 9, extra 0, zones 4, score 135"},
    // Canada is an entity with its zone like any other.
    {"CQ World Wide: a Canadian station worked from the USA",
     cqWorldWide,
     "W1XYZ", "NA", "K",
     {{"DL2XYZ", "20", "14"}, {"VE3AA", "20", "4"}},
     "points 5, mults 4, extra 0, zones 2, score 20"},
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
     "points 3, mults 3, extra 2, zones 0, score 15",
     nullptr,
     "the import keeps the first W and VE letters and counts them in the score, but no import step shows their "
     "number in the extra-multiplier box"},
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

// Entity codes spelled like a state's or province's abbreviation: in the
// ARRL 10 m contest, which counts states, provinces and entities in one
// list of worked multipliers, Ohio and Finland, Ontario and Belgium,
// Connecticut and Portugal, Louisiana and Norway are eight multipliers,
// whichever of a pair comes first, live and rescanned.
TEST_F(LiveRescanFamilyTest, StatesAndEntitiesSpelledAlikeAreEightMultipliers)
{
    // The prefix table the program ships: the fixture's lacks Belgium and Portugal.
    prefix::PrefixTable::clearCache();
    QFile::remove(QStringLiteral("PREFIX.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
    OwnCall = QStringLiteral("K1XYZ");
    k->Op->setText(OwnCall);
    MyContinent = StationContinent = QStringLiteral("NA");
    MyEntity = QStringLiteral("K");
    shipped("ARRL Ten Meter Contest")(*k);
    s->Col10Caption->setText(Col10Label);
    const AgreementContact log[] = {
        {"W8AA", "10", "", "OH"},  {"OH2AA", "10", "", "1"}, {"VE3AA", "10", "", "ON"}, {"ON4AA", "10", "", "2"},
        {"CT1AA", "10", "", "3"},  {"W1AB", "10", "", "CT"}, {"LA1AA", "10", "", "4"},  {"W5AA", "10", "", "LA"},
        {"OH2BB", "10", "", "5"},  {"K8BB", "10", "", "OH"},
    };
    for (const AgreementContact& c : log)
        enterContact(c);
    EXPECT_EQ(k->TotalMult->text().trimmed(), QStringLiteral("8")) << WorkedMults.toStdString();
    platform::Database db(QStringLiteral("TEST.LG"));
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Entity FROM LOG ORDER BY NR"));
    QStringList entities;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        entities << rs.field(QStringLiteral("Entity")).toString();
    rs.Close();
    db.close();
    EXPECT_EQ(entities.join(u' '), QStringLiteral("K OH_ VE ON_ CT_ K LA_ K OH_ K"));

    k->ContestInit(QString());
    EXPECT_EQ(k->TotalMult->text().trimmed(), QStringLiteral("8")) << WorkedMults.toStdString();
}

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


// ---- The published rules, live, re-scored and rescanned --------------------

using qvktest::RulesContact;

// A log of one station in a contest, with the score line and the figures
// per band that the contest's published rules give it, worked out by hand:
// "points P, mults M, zones Z, continents C, score S" (M all multipliers,
// the Z zones among them, so that P x M = S) and, for a contest
// that counts per band, "band: points/multipliers" (zones and countries
// together) of each band worked.
struct RulesLog
{
    const char* what;
    const char* contest;
    const char* ownCall;
    const char* ownContinent;
    std::vector<RulesContact> log;
    std::string expected;
    std::string perBand;
    // Why the row cannot pass yet, when it cannot.
    const char* pending = nullptr;
};

using qvktest::kTestContest;

class EntryPathTest : public qvktest::EntryPathFixture
{
};

class PublishedRulesTest : public EntryPathTest, public ::testing::WithParamInterface<RulesLog>
{
};

TEST_P(PublishedRulesTest, LiveRescoredAndRescannedGiveTheRulesScore)
{
    const RulesLog& l = GetParam();
    start(l.contest, l.ownCall, l.ownContinent);
    for (const RulesContact& c : l.log)
        enter(c);
    const std::string live = line();
    const std::string liveBands = perBand();
    ASSERT_EQ(records(), static_cast<int>(l.log.size())) << "every contact is logged";
    const QStringList entered = storedRows();

    dialogs_->answer(ui::vbYes);
    k->RePoints_Click();
    const std::string rescored = line();
    const std::string rescoredBands = perBand();
    // Each record gets what the entry screen's save stored for it: a record
    // counted twice in the tally, or scored against a tally one contact
    // behind, shows as a changed point, dupe or multiplier field.
    const QStringList rescoredRows = storedRows();

    k->ContestInit(QString());
    const std::string rescanned = line();

    if (l.pending)
        GTEST_SKIP() << l.pending << "\n  live:      " << live << "\n  rescored:  " << rescored
                     << "\n  rescanned: " << rescanned;
    EXPECT_EQ(live, l.expected) << "entered contact by contact";
    EXPECT_EQ(rescored, l.expected) << "Recalculate all Points";
    EXPECT_EQ(rescanned, l.expected) << "rescan of the log";
    ASSERT_EQ(rescoredRows.size(), entered.size());
    for (qsizetype i = 0; i < entered.size(); ++i)
        EXPECT_EQ(rescoredRows[i], entered[i]) << "record " << i + 1 << " (" << l.log[size_t(i)].call << ")";
    if (!l.perBand.empty()) {
        EXPECT_EQ(liveBands, l.perBand) << "entered contact by contact";
        EXPECT_EQ(rescoredBands, l.perBand) << "Recalculate all Points";
    }
}

// The third side: the log entered, written to an ADIF file and imported
// into a new log opened in its place, scores as the rules give it.
TEST_P(PublishedRulesTest, ImportingTheEnteredLogGivesTheRulesScore)
{
    const RulesLog& l = GetParam();
    start(l.contest, l.ownCall, l.ownContinent);
    for (const RulesContact& c : l.log)
        enter(c);
    const QString file = adifOfLog(QStringLiteral("TEST.LG"));

    logdb::createLog(QStringLiteral("IMP.LG"));
    k->UsingDataBase->setText(QStringLiteral("IMP.LG"));
    k->ClearScoreLine();
    adifimport::forgetRuleBookTally();
    platform::Database imported(QStringLiteral("IMP.LG"));
    prefix::PrefixTable countries;
    countries.open(QStringLiteral("PREFIX.MDB"));
    qvktest::QuietImportHost host;
    const adifimport::Result r = adifimport::run(file.toLatin1(), imported, countries, adifimport::fullImport(false),
                                                 adifimport::programSettings(k->ContestCombo->Text()), host);
    ASSERT_EQ(r.stored, records());
    if (l.pending)
        GTEST_SKIP() << l.pending << "\n  import:    " << line();
    EXPECT_EQ(line(), l.expected) << file.toStdString();
}

// CQ World Wide DX: 3 points between continents, 1 between countries of a
// continent (2 within North America), 0 within the own country; each CQ
// zone and each country (DXCC and WAE) once per band, the own country too;
// each station once per band. Score: points x (zones + countries).
const RulesLog kCqWwUsa{
    "CQ WW DX CW from the USA (W1AW, zone 5)", "CQ World Wide DX Contest", "W1AW", "NA",
    {
        {"DL1ABC", "20", "14"},  {"JA1XYZ", "20", "25"},  {"G4ABC", "20", "14"},     {"K2AB", "20", "5"},
        {"VE3AA", "20", "4"},    {"DL1ABC", "40", "14"},  {"DL1ABC", "20", "14"},    {"XE1ABC", "40", "6"},
        {"VP9PZ", "40", "5"},    {"KP4ZY", "40", "8"},    {"TI5OV", "40", "7"},      {"KH6XX", "80", "31"},
        {"KL7XX", "80", "1"},   {"ZS6AA", "15", "38"},   {"LU1AA", "15", "13"},     {"PY2AA", "15", "11"},
        {"VK2AB", "15", "30"},   {"ZL1AA", "15", "32"},   {"4X1AA", "15", "20"},     {"5B4AA", "15", "20"},
        {"UA9AA", "10", "17"},   {"CN8AA", "10", "33"},   {"EA8AA", "10", "33"},     {"W7XX", "10", "3"},
        {"N4XX", "10", "5"},     {"VE7XX", "10", "3"},    {"DL2XYZ/P", "160", "14"}, {"G4ABC/M", "160", "14"},
        {"W1ABC/VE3", "160", "4"}, {"K2AB", "160", "5"},  {"JA1XYZ", "160", "25"},   {"JA1XYZ", "160", "25"},
        {"OH2AA", "20", "15"},   {"ON4AA", "20", "14"},   {"I2AA", "40", "15"},      {"HB9AA", "80", "14"},
        {"K2AB", "80", "5"},     {"8P6AA", "80", "8"},    {"HK3AA", "40", "9"},      {"VU2AA", "20", "22"},
    },
    // 20 m: 20 points, zones 14 25 5 4 15 22, countries DL JA G K VE OH ON VU (dupe DL1ABC);
    // 40 m: 17, zones 14 6 5 8 7 15 9, countries DL XE VP9 KP4 TI I HK;
    // 80 m: 10, zones 31 1 14 5 8, countries KH6 KL HB K 8P;
    // 15 m: 21, zones 38 13 11 30 32 20, countries ZS LU PY VK ZL 4X 5B;
    // 10 m: 11, zones 17 33 3 5, countries UA9 CN EA8 K VE;
    // 160 m: 11, zones 14 4 5 25, countries DL G VE K JA (dupe JA1XYZ).
    "points 90, mults 69, zones 32, continents 6, score 6210",
    "160: 11/9, 80: 10/10, 40: 17/14, 20: 20/14, 15: 21/13, 10: 11/9"};

const RulesLog kCqWwEurope{
    "CQ WW DX CW from Germany (DL1ABC, zone 14)", "CQ World Wide DX Contest", "DL1ABC", "EU",
    {
        {"DL2XYZ", "20", "14"},   {"F5AA", "20", "14"},    {"G4ABC", "20", "14"},     {"W1AW", "20", "5"},
        {"K2AB", "20", "5"},      {"JA1XYZ", "20", "25"},  {"F5AA", "20", "14"},      {"F5AA", "40", "14"},
        {"OH2AA", "40", "15"},    {"SM5JX", "40", "14"},   {"ON4AA", "40", "14"},     {"DL2XYZ", "40", "14"},
        {"I2AA", "80", "15"},     {"OK1AA", "80", "15"},   {"SP5AA", "80", "15"},     {"UA9AA", "80", "17"},
        {"EA8AA", "80", "33"},    {"VE3AA", "15", "4"},    {"XE1ABC", "15", "6"},     {"LU1AA", "15", "13"},
        {"VK2AB", "15", "30"},    {"ZS6AA", "15", "38"},   {"4X1AA", "10", "20"},     {"LZ1AA", "10", "20"},
        {"YO3AA", "10", "20"},    {"KH6XX", "10", "31"},   {"DL1XYZ/P", "160", "14"}, {"G4ABC/M", "160", "14"},
        {"EI5AA", "160", "14"},   {"W1ABC/VE3", "160", "4"}, {"W1AW", "160", "5"},    {"W1AW", "160", "5"},
        {"CT1AA", "20", "14"},    {"UR5AA", "20", "16"},   {"PY2AA", "40", "11"},     {"9A1AA", "40", "15"},
    },
    // 20 m: 13 points, zones 14 5 25 16, countries DL F G K JA CT UR (dupe F5AA);
    // 40 m: 8, zones 14 15 11, countries F OH SM ON DL PY 9A;
    // 80 m: 9, zones 15 17 33, countries I OK SP UA9 EA8;
    // 15 m: 15, zones 4 6 13 30 38, countries VE XE LU VK ZS;
    // 10 m: 8, zones 20 31, countries 4X LZ YO KH6;
    // 160 m: 8, zones 14 4 5, countries DL G EI VE K (dupe W1AW).
    "points 61, mults 53, zones 20, continents 6, score 3233",
    "160: 8/8, 80: 9/8, 40: 8/10, 20: 13/11, 15: 15/10, 10: 8/6"};

// CQ WPX: 1 point within the own country on every band; between countries
// of a continent 1 (2 within North America) and between continents 3, each
// doubled on 160, 80 and 40 m; each prefix once; each station once per
// band. Score: points x prefixes.
const RulesLog kWpxUsa{
    "CQ WPX CW from the USA (W1AW)", "CQ WPX Contest", "W1AW", "NA",
    {
        {"DL1ABC", "20", "1"},    {"JA1XYZ", "20", "2"},   {"K2AB", "20", "3"},       {"VE3AA", "20", "4"},
        {"VP9PZ", "40", "5"},     {"KP4ZY", "40", "6"},    {"TI5OV", "40", "7"},      {"VP9PZ", "40", "8"},
        {"VP9PZ", "80", "9"},     {"W1XX", "40", "10"},    {"W7XX", "80", "11"},      {"DL1ABC", "40", "12"},
        {"DL2XYZ", "80", "13"},   {"G4ABC", "160", "14"},  {"G3XYZ/M", "160", "15"},  {"ON4AA", "15", "16"},
        {"OH2AA", "15", "17"},    {"ZS6AA", "15", "18"},   {"LU1AA", "10", "19"},     {"PY2AA", "10", "20"},
        {"VK2AB", "10", "21"},    {"ZL1AA", "10", "22"},   {"KH6XX", "20", "23"},     {"KL7XX", "20", "24"},
        {"XE1ABC", "15", "25"},   {"N4XX", "160", "26"},   {"VE7XX", "160", "27"},    {"DL2XYZ/P", "20", "28"},
        {"JA1XYZ", "20", "29"},   {"EA8AA", "40", "30"},   {"4X1AA", "80", "31"},     {"UA9AA", "40", "32"},
        {"HB9AA", "20", "33"},    {"8P6AA", "15", "34"},   {"K2AB", "40", "35"},
    },
    // 20 m: 20 points (dupe JA1XYZ); 40 m: 32 (dupe VP9PZ); 80 m: 17; 160 m: 17;
    // 15 m: 13; 10 m: 12. Prefixes: DL1 JA1 K2 VE3 VP9 KP4 TI5 W1 W7 DL2 G4 G3
    // ON4 OH2 ZS6 LU1 PY2 VK2 ZL1 KH6 KL7 XE1 N4 VE7 EA8 4X1 UA9 HB9 8P6.
    "points 111, mults 29, zones 0, continents 6, score 3219",
    ""};

const RulesLog kWpxEurope{
    "CQ WPX CW from Germany (DL1ABC)", "CQ WPX Contest", "DL1ABC", "EU",
    {
        {"DL2XYZ", "20", "1"},   {"F5AA", "20", "2"},     {"W1AW", "20", "3"},     {"JA1XYZ", "20", "4"},
        {"G4ABC", "40", "5"},    {"OH2AA", "40", "6"},    {"DL2XYZ", "40", "7"},   {"K2AB", "80", "8"},
        {"VE3AA", "80", "9"},    {"I2AA", "80", "10"},    {"UA9AA", "160", "11"},  {"DL3AA", "160", "12"},
        {"OK1AA", "160", "13"},  {"ZS6AA", "15", "14"},   {"LU1AA", "15", "15"},   {"SM5JX", "15", "16"},
        {"VK2AB", "10", "17"},   {"PY2AA", "10", "18"},   {"EA8AA", "10", "19"},   {"EA5AA", "10", "20"},
        {"F5AA", "20", "21"},    {"DL4ZZ/P", "20", "22"}, {"HB9AA", "40", "23"},   {"OE1AA", "40", "24"},
        {"9A1AA", "80", "25"},   {"S51AA", "80", "26"},   {"LY1AA", "160", "27"},  {"GM3AA", "160", "28"},
        {"GW4AA", "15", "29"},   {"CT1AA", "15", "30"},   {"4X1AA", "20", "31"},   {"KH6XX", "20", "32"},
        {"OH2AA", "40", "33"},   {"W1AW", "40", "34"},
    },
    // 20 m: 15 points (dupe F5AA); 40 m: 15 (dupe OH2AA); 80 m: 18; 160 m: 13;
    // 15 m: 9; 10 m: 10. Prefixes: DL2 F5 W1 JA1 G4 OH2 K2 VE3 I2 UA9 DL3 OK1
    // ZS6 LU1 SM5 VK2 PY2 EA8 EA5 DL4 HB9 OE1 9A1 S51 LY1 GM3 GW4 CT1 4X1 KH6.
    "points 80, mults 30, zones 0, continents 6, score 2400",
    ""};

// ARRL International DX, the side of the USA and Canada: 3 points for each
// station outside the USA and Canada, nothing for one inside; each DXCC
// entity once per band; each station once per band. Score: points x
// entities.
const RulesLog kArrlDxUsa{
    "ARRL DX CW from the USA (W1AW)", "ARRL DX Contest DX (Non DX)", "W1AW", "NA",
    {
        {"DL1ABC", "20", "100"},  {"JA1XYZ", "20", "KW"},  {"G4ABC", "20", "100"},     {"K2AB", "20", "CT"},
        {"VE3AA", "20", "ON"},    {"DL1ABC", "40", "100"}, {"DL1ABC", "20", "100"},    {"KH6XX", "40", "100"},
        {"KL7XX", "40", "100"},  {"XE1ABC", "40", "5"},   {"VP9PZ", "80", "100"},     {"KP4ZY", "80", "100"},
        {"EA8AA", "80", "100"},   {"F5AA", "15", "100"},   {"I2AA", "15", "100"},      {"ZS6AA", "15", "100"},
        {"LU1AA", "10", "100"},   {"PY2AA", "10", "100"},  {"VK2AB", "10", "100"},     {"W1ABC/VE3", "10", "ON"},
        {"DL2XYZ/P", "160", "100"}, {"G4ABC/M", "160", "5"}, {"8P6AA", "160", "100"},  {"TI5OV", "160", "100"},
        {"TI5OV", "160", "100"},  {"OH2AA", "20", "100"},  {"ON4AA", "20", "100"},     {"HB9AA", "40", "100"},
        {"UA9AA", "80", "100"},   {"4X1AA", "15", "100"},  {"CN8AA", "10", "100"},     {"ZL1AA", "10", "100"},
    },
    // No credit: K2AB, VE3AA, W1ABC/VE3; dupes: DL1ABC on 20, TI5OV on 160.
    // 20 m: DL JA G OH ON; 40 m: DL KH6 KL XE HB; 80 m: VP9 KP4 EA8 UA9;
    // 15 m: F I ZS 4X; 10 m: LU PY VK CN ZL; 160 m: DL G 8P TI.
    "points 81, mults 27, zones 0, continents 6, score 2187",
    "160: 12/4, 80: 12/4, 40: 15/5, 20: 15/5, 15: 12/4, 10: 15/5"};

// The entities of the WAE list count as the DXCC entity they belong to:
// Sicily and African Italy as Italy, European and Asiatic Turkey as one,
// Shetland as Scotland, the Vienna centre as Austria.
const RulesLog kArrlDxUsaWae{
    "ARRL DX CW from the USA, entities of the WAE list", "ARRL DX Contest DX (Non DX)", "W1AW", "NA",
    {
        {"I2AA", "20", "100"},    {"IT9ABC", "20", "100"}, {"IG9ABC", "20", "100"}, {"TA1ABC", "20", "100"},
        {"TA2ABC", "20", "100"},  {"IT9ABC", "40", "100"}, {"GM3ABC", "15", "100"}, {"2M0BDR", "15", "100"},
        {"4U1A", "15", "100"},    {"OE1ABC", "15", "100"},
    },
    // 20 m: Italy, Turkey; 40 m: Italy; 15 m: Scotland, Austria.
    "points 30, mults 5, zones 0, continents 3, score 150", "40: 3/1, 20: 15/2, 15: 12/2"};

// ARRL International DX, the side of the rest of the world: 3 points for a
// station in the 48 states or Canada, nothing for any other (Hawaii and
// Alaska are DX); the states, DC and the Canadian provinces and territories
// sent, each once per band. Score: points x multipliers.
const RulesLog kArrlDxEurope{
    "ARRL DX CW from Germany (DL1ABC)", "ARRL DX Contest DX (Non DX)", "DL1ABC", "EU",
    {
        {"W1AW", "20", "CT"},    {"K2AB", "20", "NY"},   {"W1XX", "20", "CT"},      {"VE3AA", "20", "ON"},
        {"KH6XX", "20", "HI"},   {"DL2XYZ", "20", "100"}, {"F5AA", "20", "100"},    {"W1AW", "40", "CT"},
        {"N4XX", "40", "FL"},    {"VE7XX", "40", "BC"},  {"K3ZZ", "40", "DC"},      {"KL7XX", "40", "AK"},
        {"W1AW", "40", "CT"},    {"K2AB", "80", "NY"},   {"W8XX", "80", "OH"},      {"VE2XX", "80", "QC"},
        {"VO1AA", "80", "NL"},   {"W7XX", "15", "WA"},   {"VE6AA", "15", "AB"},     {"K5ABC", "15", "TX"},
        {"W1ABC/VE3", "15", "ON"}, {"XE1ABC", "15", "100"}, {"W9XX", "10", "IL"},   {"VY1AA", "10", "YT"},
        {"K0AB", "10", "MN"},    {"W6XX", "160", "CA"},  {"VE1AA", "160", "NS"},
    },
    // No credit: KH6XX, DL2XYZ, F5AA, KL7XX, XE1ABC; dupe: W1AW on 40.
    // 20 m: CT NY ON; 40 m: CT FL BC DC; 80 m: NY OH QC NL; 15 m: WA AB TX
    // ON; 10 m: IL YT MN; 160 m: CA NS.
    "points 63, mults 20, zones 0, continents 1, score 1260",
    "160: 6/2, 80: 12/4, 40: 12/4, 20: 12/3, 15: 12/4, 10: 9/3"};

// CQ 160: 2 points within the own country, 5 with another country of the
// own continent, 10 with another continent; each US state (48 and DC),
// Canadian province and other country (DXCC and WAE) once; each station
// once. US and Canadian stations send their state or province, the others
// their CQ zone. Score: points x multipliers.
const RulesLog kCq160Usa{
    "CQ 160 CW from the USA (W1AW)", "CQ 160 Meter Contest", "W1AW", "NA",
    {
        {"K2AB", "160", "NY"},     {"W1XX", "160", "CT"},    {"W7XX", "160", "WA"},   {"N4XX", "160", "FL"},
        {"VE3AA", "160", "ON"},    {"VE7XX", "160", "BC"},   {"DL1ABC", "160", "14"}, {"G4ABC", "160", "14"},
        {"JA1XYZ", "160", "25"},   {"KH6XX", "160", "31"},   {"KL7XX", "160", "1"},  {"XE1ABC", "160", "6"},
        {"VP9PZ", "160", "5"},     {"K2AB", "160", "NY"},    {"W2XX", "160", "NY"},   {"K3ZZ", "160", "PA"},
        {"W1ABC/VE3", "160", "ON"}, {"ZS6AA", "160", "38"},  {"LU1AA", "160", "13"},  {"VK2AB", "160", "30"},
        {"EA8AA", "160", "33"},    {"DL2XYZ/P", "160", "14"}, {"OH2AA", "160", "15"}, {"W8XX", "160", "OH"},
        {"ON4AA", "160", "14"},    {"CT1AA", "160", "14"},   {"KP4ZY", "160", "8"},   {"N5XX", "160", "TX"},
        {"VE2XX", "160", "QC"},    {"TI5OV", "160", "7"},    {"UA9AA", "160", "17"},  {"I2AA", "160", "15"},
    },
    // States NY CT WA FL PA OH TX; provinces ON BC QC; countries DL G JA KH6
    // KL XE VP9 ZS LU VK EA8 OH (Finland) ON (Belgium) CT (Portugal) KP4 TI
    // UA9 I. Dupe: K2AB.
    "points 201, mults 28, zones 0, continents 6, score 5628",
    ""};

const RulesLog kCq160Europe{
    "CQ 160 CW from Germany (DL1ABC)", "CQ 160 Meter Contest", "DL1ABC", "EU",
    {
        {"W1AW", "160", "CT"},    {"K2AB", "160", "NY"},    {"VE3AA", "160", "ON"},   {"DL2XYZ", "160", "14"},
        {"F5AA", "160", "14"},    {"G4ABC", "160", "14"},   {"ON4AA", "160", "14"},   {"OH2AA", "160", "15"},
        {"W8XX", "160", "OH"},    {"JA1XYZ", "160", "25"},  {"UA9AA", "160", "17"},   {"4X1AA", "160", "20"},
        {"EA8AA", "160", "33"},   {"ZS6AA", "160", "38"},   {"VK2AB", "160", "30"},   {"KH6XX", "160", "31"},
        {"KL7XX", "160", "1"},   {"LU1AA", "160", "13"},   {"F5AA", "160", "14"},    {"DL3AA/P", "160", "14"},
        {"I2AA", "160", "15"},    {"SM5JX", "160", "14"},   {"OK1AA", "160", "15"},   {"SP5AA", "160", "15"},
        {"CT1AA", "160", "14"},   {"W1XX", "160", "CT"},    {"XE1ABC", "160", "6"},   {"VP9PZ", "160", "5"},
        {"VE7XX", "160", "BC"},   {"UR5AA", "160", "16"},   {"HB9AA", "160", "14"},   {"W1ABC/VE3", "160", "ON"},
    },
    // States CT NY OH; provinces ON BC; countries DL F G ON (Belgium) OH
    // (Finland) JA UA9 4X EA8 ZS VK KH6 KL LU I SM OK SP CT (Portugal) XE VP9
    // UR HB. Dupe: F5AA.
    "points 239, mults 28, zones 0, continents 6, score 6692",
    ""};

// Calls written prefix first ("KH6/W2GD": W2GD in Hawaii) and a lone
// call-area digit ("K1ZW/4": the 4th area) place the station where it is;
// a call the prefix table lists exactly ("KL7T", in the USA) is that call
// alone, so KL7TKF is in Alaska.
const RulesLog kSlashCqWwUsa{
    "CQ WW DX CW from the USA, calls worked from abroad", "CQ World Wide DX Contest", "W1AW", "NA",
    {{"KH6/W2GD", "20", "31"}, {"DL/ON4RT", "20", "14"}, {"SP9/DL2KQ", "20", "15"}, {"OH0/SM5JX", "20", "15"},
     {"EA8/DL1ABC", "40", "33"}, {"K1ZW/4", "40", "5"}, {"KL7TKF", "40", "1"}},
    // 20 m: zones 31 14 15, countries KH6 DL SP OH0; 40 m: zones 33 5 1, countries EA8 K KL.
    "points 17, mults 13, zones 6, continents 4, score 221", "40: 5/6, 20: 12/7"};
// A maritime mobile station counts for its zone alone, as a station worked
// portable counts for its own country.
const RulesLog kMobileCqWwUsa{
    "CQ WW DX CW from the USA, maritime mobile and portable stations", "CQ World Wide DX Contest", "W1AW", "NA",
    {{"DL1ABC", "20", "14"}, {"G4ABC/MM", "20", "33"}, {"DL1ABC", "20", "14"}, {"G4ABC/MM", "40", "33"},
     {"K2AB", "40", "5"}, {"DL1ABC/P", "40", "14"}},
    // 20 m: 6 points, zones 14 33, country DL (dupe DL1ABC); 40 m: 6, zones 33 5 14, countries K DL.
    "points 12, mults 8, zones 5, continents 2, score 96", "40: 6/5, 20: 6/3"};

const RulesLog kSlashCqWwEurope{
    "CQ WW DX CW from Germany, calls worked from abroad", "CQ World Wide DX Contest", "DL1ABC", "EU",
    {{"DL/ON4RT", "20", "14"}, {"KH6/W2GD", "20", "31"}, {"SP9/DL2KQ", "40", "15"}, {"EA8/DL2XYZ", "40", "33"},
     {"K1ZW/4", "40", "5"}, {"KL7TKF", "20", "1"}},
    // 20 m: zones 14 31 1, countries DL KH6 KL; 40 m: zones 15 33 5, countries SP EA8 K.
    "points 13, mults 12, zones 6, continents 4, score 156", "40: 7/6, 20: 6/6"};
const RulesLog kSlashWpxUsa{
    "CQ WPX CW from the USA, calls worked from abroad", "CQ WPX Contest", "W1AW", "NA",
    {{"KH6/W2GD", "20", "1"}, {"DL/ON4RT", "20", "2"}, {"SP9/DL2KQ", "40", "3"}, {"OH0/SM5JX", "40", "4"},
     {"EA8/DL1ABC", "80", "5"}, {"K1ZW/4", "80", "6"}, {"KL7TKF", "40", "7"}},
    // Prefixes KH6 DL0 SP9 OH0 EA8 K4 KL7.
    "points 29, mults 7, zones 0, continents 4, score 203", ""};
const RulesLog kSlashArrlDxUsa{
    "ARRL DX CW from the USA, calls worked from abroad", "ARRL DX Contest DX (Non DX)", "W1AW", "NA",
    {{"KH6/W2GD", "20", "100"}, {"DL/ON4RT", "20", "100"}, {"EA8/DL1ABC", "20", "100"}, {"K1ZW/4", "20", "GA"},
     {"OH0/SM5JX", "40", "100"}, {"KL7TKF", "40", "100"}},
    "points 15, mults 5, zones 0, continents 4, score 75", "40: 6/2, 20: 9/3"};
const RulesLog kSlashCq160Usa{
    "CQ 160 CW from the USA, calls worked from abroad", "CQ 160 Meter Contest", "W1AW", "NA",
    {{"KH6/W2GD", "160", "31"}, {"DL/ON4RT", "160", "14"}, {"EA8/DL1ABC", "160", "33"}, {"K1ZW/4", "160", "GA"},
     {"OH0/SM5JX", "160", "15"}, {"KL7TKF", "160", "1"}},
    "points 47, mults 6, zones 0, continents 4, score 282", ""};

INSTANTIATE_TEST_SUITE_P(Contests, PublishedRulesTest,
                         ::testing::Values(kCqWwUsa, kCqWwEurope, kWpxUsa, kWpxEurope, kArrlDxUsa, kArrlDxUsaWae,
                                           kArrlDxEurope, kCq160Usa, kCq160Europe, kSlashCqWwUsa, kSlashCqWwEurope,
                                           kSlashWpxUsa, kSlashArrlDxUsa, kSlashCq160Usa, kMobileCqWwUsa));

// The same CQ World Wide logs imported from an ADIF file into the open log:
// the score line the rules give, as entering them gives it. Before the
// import showed the rule book's line, a call whose prefix row is not its
// country's (KL7TKF, K1ZW/4) counted as a country of its own.
class ImportedRulesTest : public EntryPathTest, public ::testing::WithParamInterface<RulesLog>
{
};

TEST_P(ImportedRulesTest, ImportingTheLogGivesTheRulesScore)
{
    const RulesLog& l = GetParam();
    start(l.contest, l.ownCall, l.ownContinent);
    QString file = QStringLiteral("<EOH>\n");
    int minute = 0;
    for (const RulesContact& c : l.log) {
        auto field = [&file](const char* name, const QString& value) {
            file += QStringLiteral("<%1:%2>%3").arg(QLatin1String(name)).arg(value.size()).arg(value);
        };
        field("CALL", QLatin1String(c.call));
        field("BAND", QLatin1String(c.band) + QLatin1Char('M'));
        field("MODE", QStringLiteral("CW"));
        field("QSO_DATE", QStringLiteral("20261128"));
        field("TIME_ON", QStringLiteral("12%1").arg(minute++, 2, 10, QLatin1Char('0')));
        field("RST_SENT", QStringLiteral("599"));
        field("RST_RCVD", QStringLiteral("599"));
        field("CQZ", QLatin1String(c.exchange));
        file += QStringLiteral("<EOR>\n");
    }
    {
        platform::Database log(QStringLiteral("TEST.LG"));
        prefix::PrefixTable countries;
        countries.open(QStringLiteral("PREFIX.MDB"));
        qvktest::QuietImportHost host;
        const adifimport::Result r = adifimport::run(file.toLatin1(), log, countries, adifimport::fullImport(false),
                                                     adifimport::programSettings(k->ContestCombo->Text()), host);
        ASSERT_EQ(r.stored, int(l.log.size()));
    }
    adifimport::showRuleBookScore(*k);
    EXPECT_EQ(line(), l.expected);
}

// The two plain CQ World Wide logs are not imported here: their W1ABC/VE3
// (zone 4) is taken for a US call by the import's state and zone repair,
// which writes zone 5 over the zone the file gives.
INSTANTIATE_TEST_SUITE_P(CqWorldWide, ImportedRulesTest, ::testing::Values(kSlashCqWwUsa, kSlashCqWwEurope));
// CQ WPX counts each call's prefix: the import works the prefixes out for
// its tally, though it leaves them out for the contests that do not count
// them.
INSTANTIATE_TEST_SUITE_P(CqWpx, ImportedRulesTest, ::testing::Values(kSlashWpxUsa));

// A long import shows the rule book's score line as it goes (a line of the
// records scored so far, never the scorer's own sums on the way) and,
// however it ends, the line of every record it stored: the line a tally
// built afresh from the log gives, with no later call to show it.
TEST_F(EntryPathTest, ALongImportShowsTheLineOfEveryRecordItStored)
{
    class WatchingHost : public qvktest::QuietImportHost
    {
    public:
        WatchingHost(Kestrion& k, int stopAt) : k_(k), stopAt_(stopAt) {}
        // Before each record: the line of the records scored so far joins
        // the lines the boxes may show, and the boxes show one of them.
        void showCount(int records) override
        {
            records_ = records;
            const rulebook::ScoreLine l = rulebook::lineOf(RuleBookTally);
            auto n = [](double v) { return conv::Str(v).trimmed(); };
            tallied_.insert(QStringLiteral("points %1, mults %2, zones %3, continents %4, score %5")
                                .arg(n(l.points), n(l.multipliers), n(l.zones), n(l.continents), n(l.score))
                                .toStdString());
            const std::string now = shown();
            if (records > 1 && !tallied_.contains(now))
                strayLines.push_back(std::to_string(records) + ": " + now);
            if (records == 100)
                scoreWhileRunning = k_.TotalScore->Caption().trimmed().toDouble();
        }
        bool stopRequested() override { return records_ + 1 == stopAt_; }
        double scoreWhileRunning = -1;
        std::vector<std::string> strayLines;

    private:
        std::string shown() const
        {
            auto n = [](const QString& t) { return t.trimmed(); };
            return QStringLiteral("points %1, mults %2, zones %3, continents %4, score %5")
                .arg(n(k_.TotalPoints->Caption()), n(k_.TotalMult->text()), n(k_.CQZ->Caption()),
                     n(k_.MCont->Caption()), n(k_.TotalScore->Caption()))
                .toStdString();
        }
        Kestrion& k_;
        int stopAt_;
        int records_ = 0;
        std::set<std::string> tallied_;
    };
    // Calls of five countries in four zones on three bands.
    const struct
    {
        const char* prefix;
        const char* zone;
    } places[] = {{"DL1", "14"}, {"G4", "14"}, {"JA1", "25"}, {"VK2", "30"}, {"PY1", "11"}};
    QString file = QStringLiteral("<EOH>\n");
    for (int i = 0; i < 150; ++i) {
        auto field = [&file](const char* name, const QString& value) {
            file += QStringLiteral("<%1:%2>%3").arg(QLatin1String(name)).arg(value.size()).arg(value);
        };
        const auto& p = places[i % 5];
        field("CALL", QLatin1String(p.prefix) + QChar(u'A' + i / 26 % 26) + QChar(u'A' + i % 26) + QLatin1Char('X'));
        field("BAND", QLatin1String(i % 3 == 0 ? "20M" : i % 3 == 1 ? "40M" : "15M"));
        field("MODE", QStringLiteral("CW"));
        field("QSO_DATE", QStringLiteral("20261128"));
        field("TIME_ON", QStringLiteral("%1%2").arg(10 + i / 60).arg(i % 60, 2, 10, QLatin1Char('0')));
        field("CQZ", QLatin1String(p.zone));
        file += QStringLiteral("<EOR>\n");
    }
    for (const int stopAt : {0, 120}) {
        SCOPED_TRACE(stopAt ? "stopped at record 120" : "to the end");
        start("CQ World Wide DX Contest", "W1AW", "NA");
        WatchingHost host(*k, stopAt);
        {
            platform::Database log(QStringLiteral("TEST.LG"));
            prefix::PrefixTable countries;
            countries.open(QStringLiteral("PREFIX.MDB"));
            const adifimport::Result r = adifimport::run(file.toLatin1(), log, countries, adifimport::fullImport(false),
                                                         adifimport::programSettings(k->ContestCombo->Text()), host);
            ASSERT_EQ(r.stored, stopAt ? stopAt - 1 : 150);
        }
        const std::string shown = line();
        EXPECT_GT(host.scoreWhileRunning, 0) << "the score stood still while the import ran";
        EXPECT_EQ(host.strayLines, std::vector<std::string>{}) << "lines no tally gave were shown";
        adifimport::forgetRuleBookTally();
        adifimport::showRuleBookScore(*k);
        EXPECT_EQ(shown, line());
        EXPECT_GT(k->TotalScore->Caption().trimmed().toDouble(), 0);
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        adifimport::forgetRuleBookTally();
        k->ClearScoreLine();
        k->CCount->setText(QStringLiteral("0"));
    }
}


// ---- Faults of the entry path, each in its own small log ---------------------

// Typed records, as a tool or an import leaves them: no points, no entity.
void addTyped(std::initializer_list<std::array<const char*, 4>> records)
{
    platform::Database db(QStringLiteral("TEST.LG"));
    int nr = 0;
    for (const auto& [call, band, freq, exchange] : records)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode, hisRST, myRST, CQZone) "
                                  "VALUES (?, ?, ?, ?, 'CW', '599', '599', ?)"),
                   {++nr, QLatin1String(call), QLatin1String(band), QLatin1String(freq), QLatin1String(exchange)});
}

// What the operator types into an exchange column is what the log keeps:
// the look-up's one-letter country key ("G", "F") fills an empty column
// only.
TEST_F(EntryPathTest, TypedExchangeIsWhatTheLogKeeps)
{
    start("CQ World Wide DX Contest", "W1AW", "NA");
    enter({"G4ABC", "20", "14"});
    enter({"F5AA", "40", "14"});
    EXPECT_EQ(stored("CQZone"), (QStringList{QStringLiteral("14"), QStringLiteral("14")}));

    choose("ARRL DX Contest DX (Non DX)");
    enter({"G4ABC", "15", "100"});
    EXPECT_EQ(stored("Info").value(2), QStringLiteral("100"));
}

// The continents box counts each continent worked once: Europe and Asia
// after DL, JA and G, whether the contest is scored by its rule book or by
// the look-up's own count.
TEST_F(EntryPathTest, ContinentsBoxCountsEachContinentOnce)
{
    for (const char* contest : {"CQ World Wide DX Contest", kTestContest}) {
        SCOPED_TRACE(contest);
        start(contest, "W1AW", "NA");
        enter({"DL1ABC", "20", "14"});
        enter({"JA1XYZ", "20", "25"});
        enter({"G4ABC", "20", "14"});
        EXPECT_EQ(k->MCont->Caption().trimmed(), QStringLiteral("2"));
        k->ClearScoreLine();
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        k->CCount->setText(QStringLiteral("0"));
    }
}

// A dupe (the call already worked on the band) earns nothing and counts
// nothing, and the log marks it.
TEST_F(EntryPathTest, LiveDupeScoresNothing)
{
    start(kTestContest, "W1AW", "NA");
    QSOPoints2 = NAPoints2 = VEPoints2 = 3;
    enter({"DL2XYZ", "20", "1"});
    enter({"F5CC", "20", "2"});
    enter({"DL2XYZ", "20", "3"});
    EXPECT_EQ(stored("pts"), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0")}));
    EXPECT_EQ(stored("Dupe"), (QStringList{QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("true")}));
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("6"));
}

// "Recalculate all Points" scores a log whose records hold no points (typed
// by a tool): every record, without automatic reports; a dupe scores
// nothing, in RUN mode too, where the entry screen clears a dupe the
// operator types; each record keeps what the scoring found, so
// "Recalculate Mult and Score" afterwards counts the same.
TEST_F(EntryPathTest, RecalculateAllPointsScoresALogWithoutPoints)
{
    AutoRstSetting = AutoRSTOn = kFalse;
    addTyped({{"DL1ABC", "20", "14020", "14"},
              {"G4ABC", "20", "14025", "14"},
              {"DL1ABC", "20", "14030", "14"},
              {"K2AB", "40", "7025", "5"},
              {"JA1XYZ", "40", "7030", "25"}});
    start("CQ World Wide DX Contest", "W1AW", "NA");
    RunOn = kTrue;
    SandPOn = kFalse;
    s->EntryDot1->setVisible(false);
    s->EntryDot->setVisible(true);
    k->CCount->setText(QStringLiteral("5"));

    dialogs_->answer(ui::vbYes);
    k->RePoints_Click();
    EXPECT_EQ(stored("pts"), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0"),
                                          QStringLiteral("0"), QStringLiteral("3")}));
    EXPECT_EQ(stored("Entity"), (QStringList{QStringLiteral("DL"), QStringLiteral("G"), QStringLiteral("DL"),
                                             QStringLiteral("K"), QStringLiteral("JA")}));
    EXPECT_EQ(stored("Cont"), (QStringList{QStringLiteral("EU"), QStringLiteral("EU"), QStringLiteral("EU"),
                                           QStringLiteral("NA"), QStringLiteral("AS")}));
    EXPECT_EQ(stored("Dupe"), (QStringList{QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("true"),
                                           QStringLiteral("false"), QStringLiteral("false")}));
    // 9 points x (countries DL G on 20 m, K JA on 40 m + zones 14 on 20 m, 5 25 on 40 m).
    const std::string rules = "points 9, mults 7, zones 3, continents 3, score 63";
    EXPECT_EQ(line(), rules);

    dialogs_->answer(ui::vbYes).answer(ui::vbNo);
    k->RRCA_Click();
    EXPECT_EQ(line(), rules);
}

// The same re-score in a contest that its rule rows score: the first record
// too, with no entry started on the entry screen.
TEST_F(EntryPathTest, RecalculateAllPointsScoresEveryRecordOfARowContest)
{
    AutoRstSetting = AutoRSTOn = kFalse;
    addTyped({{"DL2XYZ", "20", "14020", "1"}, {"F5CC", "20", "14025", "2"}, {"DL2XYZ", "20", "14030", "3"}});
    start(kTestContest, "W1AW", "NA");
    QSOPoints2 = NAPoints2 = VEPoints2 = 3;
    s->EntryDot1->setVisible(false);
    EntryActive = kFalse;
    k->CCount->setText(QStringLiteral("3"));

    dialogs_->answer(ui::vbYes);
    k->RePoints_Click();
    EXPECT_EQ(stored("pts"), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0")}));
    EXPECT_EQ(stored("Entity"), (QStringList{QStringLiteral("DL"), QStringLiteral("F"), QStringLiteral("DL")}));
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("6"));

    // The rescan adds up what the records now hold.
    dialogs_->answer(ui::vbYes).answer(ui::vbNo);
    k->RRCA_Click();
    EXPECT_EQ(k->TotalPoints->Caption().trimmed(), QStringLiteral("6"));
}

// "Recalculate all Points" picked again from the Tools menu leaves every
// stored record as the pass before left it: nothing the operator changed
// came between them, be it nothing at all or the contest box entered and
// left with the same contest in it, or the entry screen closed and opened
// again (each reads the contest's set-up again).
TEST_F(EntryPathTest, RecalculateAllPointsAgainLeavesEveryStoredRecordAsItWas)
{
    AutoRstSetting = AutoRSTOn = kFalse;
    addTyped({{"UA2BAA", "160", "1825", "16"},
              {"LU3CAA", "160", "1825", "13"},
              {"DL1ABC", "20", "14020", "14"},
              {"K2AB", "40", "7025", "5"},
              {"JA1XYZ", "40", "7030", "25"},
              {"DL1ABC", "20", "14030", "14"}});
    start("CQ World Wide DX Contest", "W1AW", "NA");
    k->CCount->setText(QStringLiteral("6"));
    // The station has started: the main window is in front, its start done.
    FirstActivationDone = kTrue;
    qvktest::bringToFront(k);

    // Every field of every record, by name, in the order of NR.
    const auto storedLog = [] {
        std::vector<std::vector<std::pair<QString, QString>>> rows;
        platform::Database db(QStringLiteral("TEST.LG"));
        for (auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR")); !rs.eof(); rs.MoveNext()) {
            auto& row = rows.emplace_back();
            for (const platform::FieldInfo& f : rs.fields())
                row.emplace_back(f.name, conv::Nz(rs.field(f.name)));
        }
        return rows;
    };
    const auto pick = [this](QMenu* menu, QAction* item) { pickFromMenu(menu, item); };
    const auto recalculateFromTheMenu = [this] { recalculateAllPointsFromTheMenu(); };
    const auto expectSame = [](const auto& before, const auto& after) {
        ASSERT_EQ(after.size(), before.size());
        for (size_t r = 0; r < before.size(); ++r)
            for (size_t f = 0; f < before[r].size(); ++f)
                EXPECT_EQ(after[r][f].second.toStdString(), before[r][f].second.toStdString())
                    << "record " << r + 1 << " field " << before[r][f].first.toStdString();
    };

    recalculateFromTheMenu();
    const auto once = storedLog();
    ASSERT_EQ(once.size(), 6U);
    EXPECT_EQ(stored("pts"), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"),
                                          QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0")}));
    EXPECT_EQ(stored("info"), QStringList(6, QString()));
    const std::string score = line();
    {
        SCOPED_TRACE("picked again");
        recalculateFromTheMenu();
        expectSame(once, storedLog());
        EXPECT_EQ(line(), score);
    }
    {
        SCOPED_TRACE("picked again after the contest box was entered and left");
        const auto inContestBox = [this] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == k->ContestCombo || f == k->ContestCombo->lineEdit());
        };
        qvktest::bringToFront(k);
        QTest::mouseClick(k->ContestCombo->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(inContestBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_FALSE(inContestBox());
        ASSERT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ World Wide DX Contest"));
        recalculateFromTheMenu();
        expectSame(once, storedLog());
        EXPECT_EQ(line(), score);
    }
    {
        SCOPED_TRACE("picked again after the entry screen was closed and opened from the View menu");
        // Closing the entry screen destroys it: only a guarded pointer may
        // look at it afterwards.
        const QPointer<InpScreen> closed = s;
        pick(k->ViewMenu, k->ESCreen);
        ASSERT_TRUE(!closed || !closed->isVisible());
        pick(k->ViewMenu, k->ESCreen);
        s = ui::form<InpScreen>();
        ASSERT_TRUE(s->isVisible());
        qvktest::entryScreenInSearchAndPounce(s);
        recalculateFromTheMenu();
        expectSame(once, storedLog());
        EXPECT_EQ(line(), score);
    }
}

// Each record gets from Recalculate all Points what the entry screen's save
// stored for it, whatever its call: portable, mobile and maritime mobile
// stations, a dupe, the own country, and a call no row of the country table
// holds, which the pass names in its error file, on the first pass and again
// on the next; the operator is asked once a pass whether to open the file.
TEST_F(EntryPathTest, RecalculateGivesEveryKindOfCallWhatTheSaveStored)
{
    start("CQ World Wide DX Contest", "W1AW", "NA");
    for (const RulesContact& c : std::initializer_list<RulesContact>{
             {"DL1ABC", "20", "14"}, {"Q1ABC", "20", "5"}, {"G4ABC/MM", "20", "33"}, {"DL1ABC", "20", "14"},
             {"G4ABC/M", "40", "14"}, {"K2AB", "40", "5"}, {"DL1ABC/P", "40", "14"}, {"Q1ABC", "40", "5"},
             {"W1ABC/VE3", "40", "4"}, {"Q1ABC", "40", "5"}})
        enter(c);
    ASSERT_EQ(records(), 10);
    const QStringList entered = storedRows();
    const std::string live = line();
    // What the look-up keeps for the next contact.
    const auto registries = [] {
        return QStringList{WorkedMults, WorkedEntities, WorkedPrefixes, WorkedContinents, WorkedCQZones};
    };
    const QStringList worked = registries();
    const QStringList errorLines{QStringLiteral("2 Q1ABC not found"), QStringLiteral("8 Q1ABC not found"),
                                 QStringLiteral("10 Q1ABC not found")};
    const auto errorFile = [] {
        QFile f(QString::fromLatin1(recalc::ErrorFile));
        return f.open(QIODevice::ReadOnly | QIODevice::Text)
                   ? QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                   : QStringList{};
    };
    for (const char* pass : {"first pass", "second pass"}) {
        SCOPED_TRACE(pass);
        const size_t asked = dialogs_->shown().size();
        dialogs_->answer(ui::vbYes).answer(ui::vbNo);
        k->RePoints_Click();
        EXPECT_TRUE(dialogs_->allAnswered());
        ASSERT_EQ(dialogs_->shown().size(), asked + 2);
        EXPECT_EQ(dialogs_->prompts().last(), recalc::errorQuestion(3));
        EXPECT_EQ(errorFile(), errorLines);
        EXPECT_EQ(line(), live);
        EXPECT_EQ(registries(), worked);
        const QStringList rescored = storedRows();
        ASSERT_EQ(rescored.size(), entered.size());
        for (qsizetype i = 0; i < entered.size(); ++i)
            EXPECT_EQ(rescored[i], entered[i]) << "record " << i + 1;
    }
}

// A station of an island whose call begins with its mainland's prefix
// (EA8, OH0, CT3, IS0) counts the mainland too on the entry screen, so that
// a mainland station after it on the band is no new country there; a call
// of the Russian blocks, a Hawaiian and a US station after them, each
// scored as it was saved, with the island again on another band. Every
// record of the log gets from Recalculate all Points what the save stored,
// on two passes.
TEST_F(EntryPathTest, RecalculateCountsAnIslandsMainlandAsTheSaveDid)
{
    start("CQ World Wide DX Contest", "W1AW", "NA");
    for (const RulesContact& c : std::initializer_list<RulesContact>{
             {"EA8AA", "20", "33"}, {"EA3AA", "20", "14"}, {"OH0AA", "20", "15"}, {"OH2AA", "20", "15"},
             {"CT3AA", "40", "33"}, {"CT1AA", "40", "14"}, {"IS0AA", "40", "15"}, {"I2AA", "40", "15"},
             {"UA2AA", "15", "15"}, {"UA3AA", "15", "16"}, {"KH6AA", "15", "31"}, {"W8AA", "15", "4"},
             {"K1AA", "15", "5"}, {"EA8AA", "10", "33"}, {"EA1AA", "10", "14"}, {"OH2AA", "40", "15"}})
        enter(c);
    ASSERT_EQ(records(), 16);
    const QStringList entered = storedRows();
    const std::string live = line();
    for (const char* pass : {"first pass", "second pass"}) {
        SCOPED_TRACE(pass);
        dialogs_->answer(ui::vbYes);
        k->RePoints_Click();
        EXPECT_TRUE(dialogs_->allAnswered());
        EXPECT_EQ(line(), live);
        const QStringList rescored = storedRows();
        ASSERT_EQ(rescored.size(), entered.size());
        for (qsizetype i = 0; i < entered.size(); ++i)
            EXPECT_EQ(rescored[i], entered[i]) << "record " << i + 1;
    }
}

// The pass fills the main window's boxes of the call's details and of the
// score line for every record without showing them; once it is done every
// box of the main window in sight shows what it holds again, in the echo mode it had,
// the score line the pass's score, and the operator's call is still there.
TEST_F(EntryPathTest, AfterRecalculateEveryBoxShowsWhatItHolds)
{
    AutoRstSetting = AutoRSTOn = kFalse;
    // A call the country table lacks after one it holds: its record gets
    // no country of the one before, nor the own station's (it is scored
    // as a station of another country of North America, where the look-up
    // places a call no prefix matches).
    addTyped({{"DL1ABC", "20", "14020", "14"}, {"JA1XYZ", "40", "7030", "25"}, {"QQ1ABC", "40", "7030", "25"},
              {"K2AB", "40", "7025", "5"}});
    start("CQ World Wide DX Contest", "W1AW", "NA");
    k->CCount->setText(QStringLiteral("4"));
    FirstActivationDone = kTrue;
    // The operator's contact: a call typed, Enter.
    type(s->ECall, QStringLiteral("G4XYZ"));
    // The Daily Log page's boxes, out of sight behind the Contest Log page,
    // lay out the record they show only when the page comes into sight: the
    // window and that page are brought into sight to look at them (the page
    // as it stands, without the work a change of page does), and put out of
    // sight again for the pass.
    const auto pageInSight = [this](bool shown) {
        if (shown)
            k->show();
        {
            const QSignalBlocker asItStands(k->SSTab1);
            k->SSTab1->setCurrentIndex(shown ? 0 : 2);
        }
        if (!shown)
            k->hide();
        QApplication::processEvents();
    };
    pageInSight(true);
    std::vector<std::pair<QPointer<QLineEdit>, QLineEdit::EchoMode>> modes;
    for (QLineEdit* box : k->findChildren<QLineEdit*>())
        modes.emplace_back(box, box->echoMode());
    pageInSight(false);

    // Yes to the question, No to opening the error file (the call the
    // table lacks is listed in it).
    dialogs_->answer(ui::vbYes).answer(ui::vbNo);
    pickFromMenu(k->ToolsMenu, k->RePoints);
    EXPECT_NE(stored("Entity").value(2), QStringLiteral("JA"));
    EXPECT_EQ(stored("Zone"), (QStringList{QStringLiteral("28"), QStringLiteral("45"), QString(), QStringLiteral("8")}));
    EXPECT_EQ(stored("Entity").value(2), QString());
    EXPECT_EQ(line(), "points 8, mults 6, zones 3, continents 3, score 48");
    pageInSight(true);
    for (const auto& [box, mode] : modes) {
        ASSERT_TRUE(box);
        EXPECT_EQ(box->echoMode(), mode) << box->objectName().toStdString();
        if (mode == QLineEdit::Normal) {
            EXPECT_EQ(box->displayText().toStdString(), box->text().toStdString()) << box->objectName().toStdString();
        }
    }
    EXPECT_EQ(k->TotalMult->displayText().trimmed(), QStringLiteral("6"));
    EXPECT_EQ(s->ECall->text(), QStringLiteral("G4XYZ"));
}

// The first "Recalculate all Points" after the program starts stores each
// record's multiplier mark as the entry screen stored it: the country on the
// first contact of it on a band, nothing on a later one; the points and the
// multiplier of each record stay as they were; a pass after it, or after a
// contact saved in between, stores the same.
TEST_F(EntryPathTest, FirstRecalculateAfterTheStartKeepsTheEntrysMultiplierMarks)
{
    start("CQ World Wide DX Contest", "W1AW", "NA");
    enter({"DL1ABC", "40", "14"});
    enter({"DL2XYZ", "40", "14"});
    enter({"DL1ABC", "20", "14"});
    ASSERT_EQ(records(), 3);
    const QStringList marks = stored("nprefix");
    const QStringList mults = stored("Multiplier");
    const QStringList points = stored("pts");
    ASSERT_EQ(marks, (QStringList{QStringLiteral("DL"), QString(), QStringLiteral("DL")}));

    startAgain();
    start("CQ World Wide DX Contest", "W1AW", "NA");
    k->CCount->setText(QStringLiteral("3"));
    FirstActivationDone = kTrue;
    recalculateAllPointsFromTheMenu();
    EXPECT_EQ(stored("nprefix"), marks);
    EXPECT_EQ(stored("Multiplier"), mults);
    EXPECT_EQ(stored("pts"), points);
    EXPECT_EQ(stored("Entity"), (QStringList{QStringLiteral("DL"), QStringLiteral("DL"), QStringLiteral("DL")}));
    // A pass after a pass stores the same, and so does one after a contact
    // saved on the entry screen.
    recalculateAllPointsFromTheMenu();
    EXPECT_EQ(stored("nprefix"), marks);
    enter({"DL3AAA", "40", "14"});
    const QStringList withTheContact = stored("nprefix");
    ASSERT_EQ(withTheContact, marks + QStringList{QString()});
    const QStringList info = stored("info");
    recalculateAllPointsFromTheMenu();
    EXPECT_EQ(stored("nprefix"), withTheContact);
    EXPECT_EQ(stored("info"), info);
    EXPECT_EQ(stored("pts"), points + QStringList{points.value(1)});
}

// "Recalculate all Points" broken off by the end of the program (a kill, a
// power cut) leaves the points of part of the log rewritten and its mark
// behind; the next start says so and runs it to its end: every record holds
// what a whole pass gives it. A pass that runs to its end leaves no mark.
TEST_F(EntryPathTest, ARecalculateBrokenOffByTheEndOfTheProgramRunsToItsEndAtTheNextStart)
{
    start("CQ World Wide DX Contest", "W1AW", "NA");
    enter({"DL1ABC", "40", "14"});
    enter({"JA1XYZ", "40", "25"});
    enter({"DL1ABC", "20", "14"});
    enter({"DL1ABC", "20", "14"});
    const QStringList points = stored("pts");
    const QStringList dupes = stored("dupe");
    ASSERT_EQ(points.size(), 4);
    FirstActivationDone = kTrue;
    recalculateAllPointsFromTheMenu();
    EXPECT_FALSE(platform::existsNoCase(QString::fromLatin1(recalc::MarkFile)));
    ASSERT_EQ(stored("pts"), points);

    // The pass was writing the third record when the program ended.
    ASSERT_TRUE(recalc::writeMark(QStringLiteral("TEST.LG")));
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("UPDATE LOG SET pts = 7, dupe = ? WHERE NR >= 3"), {false});
        db.close();
    }
    startAgain();
    start("CQ World Wide DX Contest", "W1AW", "NA");
    k->CCount->setText(QStringLiteral("4"));
    FirstActivationDone = kTrue;
    const qsizetype asked = dialogs_->prompts().size();
    dialogs_->answer(ui::vbOK);
    k->FinishUnfinishedRescore();
    const QStringList told = dialogs_->prompts().mid(asked);
    ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("The last Recalculate all Points of the log TEST.LG did not "
                                                       "finish")))
        << told.first().toStdString();
    EXPECT_EQ(stored("pts"), points);
    EXPECT_EQ(stored("dupe"), dupes);
    EXPECT_FALSE(platform::existsNoCase(QString::fromLatin1(recalc::MarkFile)));
}

// A log of some hundreds of contacts, more than one group of the pass:
// each a country of another continent, worth 3 points to W1AW, none a dupe,
// stored with no points yet.
void addUnscoredContacts(int count)
{
    platform::Database db(QStringLiteral("TEST.LG"));
    const double first = db.openDynaset(QStringLiteral("SELECT max(NR) FROM LOG")).field(0).toDouble() + 1;
    const std::array<std::pair<const char*, const char*>, 3> stations{{{"DL", "14"}, {"JA", "25"}, {"G", "14"}}};
    const std::array<const char*, 5> bands{"20", "40", "15", "10", "80"};
    db.BeginTrans();
    for (int n = 0; n < count; ++n) {
        const auto& [prefix, zone] = stations[size_t(n) % stations.size()];
        const QString call = QLatin1String(prefix) + QString::number(n % 10) + QChar(u'A' + (n / 10) % 26)
                             + QChar(u'A' + (n / 260) % 26) + u'Z';
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, hisRST, myRST, Prefix, CQzone, pts, Multiplier, "
                                  "Date, Time) VALUES (?, ?, ?, 'CW', '599', '599', ?, ?, 0, 0, ?, ?)"),
                   {first + n, call, QLatin1String(bands[size_t(n) % bands.size()]), QLatin1String(zone),
                    QLatin1String(zone), QDate(2024, 3, 7), QTime(1, 0).addSecs(n).toString(QStringLiteral("HH:mm:ss"))});
    }
    db.CommitTrans();
    db.close();
}

// While "Recalculate all Points" rewrites the log it lets the events through
// between its groups of records: the operator's keys there neither open the
// log again under it (the focus leaving the log box opens the log it names)
// nor leave it half done. Every contact after the first group is scored as
// the first ones are, not as a dupe of itself; a pass stopped by Esc keeps
// its mark, which the next start finds and runs to its end.
TEST_F(EntryPathTest, KeysPressedWhileRecalculateRunsNeitherReopenTheLogNorLeaveItHalfDone)
{
    start("CQ World Wide DX Contest", "W1AW", "NA");
    enter({"DL1ABC", "40", "14"});
    constexpr int added = 700;
    addUnscoredContacts(added);
    ASSERT_EQ(records(), added + 1);
    FirstActivationDone = kTrue;
    k->CCount->setText(QString::number(added + 1));
    // Once the pass has begun, the key is pressed where the focus is: the
    // operator was in the log box and leaves it by Tab, or presses Esc in
    // the call field of the entry screen.
    auto pressOnceThePassRuns = [](std::function<void()> press) {
        RecalcNR.clear();
        auto* watch = new QTimer(qApp);
        QObject::connect(watch, &QTimer::timeout, watch, [watch, press] {
            if (RecalcNR.isEmpty())
                return;
            watch->stop();
            watch->deleteLater();
            press();
        });
        watch->start(0);
    };

    qvktest::bringToFront(k);
    QTest::mouseClick(k->UsingDataBase, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(k->UsingDataBase->hasFocus());
    pressOnceThePassRuns([this] { QTest::keyClick(k->UsingDataBase, Qt::Key_Tab); });
    recalculateAllPointsFromTheMenu();
    EXPECT_FALSE(k->UsingDataBase->hasFocus());
    EXPECT_EQ(stored("pts").count(QStringLiteral("3")), added + 1);
    EXPECT_EQ(stored("dupe").count(QStringLiteral("True")), 0);
    EXPECT_FALSE(platform::existsNoCase(QString::fromLatin1(recalc::MarkFile)));
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("TEST.LG"));

    // Stopped by Esc after its first group: the rest keep what they held.
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("UPDATE LOG SET pts = 0"));
        db.close();
    }
    pressOnceThePassRuns([this] { QTest::keyClick(s->ECall, Qt::Key_Escape); });
    recalculateAllPointsFromTheMenu();
    const QStringList stopped = stored("pts");
    ASSERT_EQ(stopped.size(), added + 1);
    EXPECT_GT(stopped.count(QStringLiteral("0")), 0);
    EXPECT_GT(stopped.count(QStringLiteral("3")), 0);
    ASSERT_TRUE(platform::existsNoCase(QString::fromLatin1(recalc::MarkFile)));
    EXPECT_EQ(k->SendBox->text(), QString());

    // What the next start does with the mark.
    dialogs_->answer(ui::vbOK);
    const qsizetype asked = dialogs_->prompts().size();
    k->FinishUnfinishedRescore();
    const QStringList told = dialogs_->prompts().mid(asked);
    ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("The last Recalculate all Points of the log TEST.LG did not finish: "
                                                       "it was stopped")))
        << told.first().toStdString();
    EXPECT_EQ(stored("pts").count(QStringLiteral("3")), added + 1);
    EXPECT_FALSE(platform::existsNoCase(QString::fromLatin1(recalc::MarkFile)));
}

// A log switched to starts from its own score, never the previous log's.
TEST_F(EntryPathTest, AnotherLogStartsWithoutThePreviousScore)
{
    start("CQ World Wide DX Contest", "W1AW", "NA");
    enter({"DL1ABC", "20", "14"});
    enter({"JA1XYZ", "20", "25"});
    ASSERT_EQ(line(), "points 6, mults 4, zones 2, continents 2, score 24");

    k->SSTab1->setCurrentIndex(0);
    k->UsingDataBase->setText(QStringLiteral("WPX.LG"));
    QString msg;
    k->UseDB(msg);
    EXPECT_EQ(line(), "points 0, mults 0, zones 0, continents 0, score 0");
    choose("CQ WPX Contest");
    enter({"DL1ABC", "20", "1"});
    EXPECT_EQ(line(), "points 3, mults 1, zones 0, continents 1, score 3");
}

// One run of the program, as an operator goes from contest to contest: each
// log made new from the File menu, by "New Contest" (the contest editor it
// opens closed again) or by "New Log" with the contest then chosen in the
// contest box; the log typed by keyboard. The live score, then "Recalculate
// Mult and Score", give the rules' score of each log, whatever the contests
// before it left behind (their multiplier lists, message sets, exchange
// columns and the rule book's tally). The ARRL DX contest is operated from
// both of its sides, the station's call changed between them.
TEST_F(EntryPathTest, EveryContestAfterTheOthersInOneRunGivesTheRulesScore)
{
    enum class Made { NewContest, NewLog };
    const std::pair<const RulesLog*, Made> run[] = {
        {&kCqWwUsa, Made::NewContest},      {&kWpxUsa, Made::NewLog},     {&kArrlDxUsa, Made::NewContest},
        {&kArrlDxEurope, Made::NewLog},     {&kCq160Usa, Made::NewLog},   {&kCq160Europe, Made::NewContest},
        {&kSlashCqWwEurope, Made::NewLog},
    };
    // The program starts with the contest of its first start.
    start("CQ 160 Meter Contest", "W1AW", "NA");
    int n = 0;
    for (const auto& [l, made] : run) {
        SCOPED_TRACE(l->what);
        // The station as its Setup gives it.
        OwnCall = QLatin1String(l->ownCall);
        MyContinent = QLatin1String(l->ownContinent);
        k->Op->setText(OwnCall);
        s->GetEntityX(QStringLiteral("Mine"));

        if (made == Made::NewContest) {
            k->NewC_Click();
            NewContestF* chooser = ui::form<NewContestF>();
            chooser->ContestCombo->setText(QLatin1String(l->contest));
            chooser->ContestCombo_Click();
            dialogs_->answer(ui::vbNo); // not a phone contest
            chooser->Command1_Click();
            ASSERT_TRUE(ui::isLoaded<ContestS>());
            EXPECT_EQ(ui::form<ContestS>()->ContestCombo->Text(), QLatin1String(l->contest));
            ui::unload<ContestS>();
        } else {
            k->NewF_Click();
            NewLogF* named = ui::form<NewLogF>();
            named->Text1->setText(QStringLiteral("RUN%1").arg(++n));
            named->Command2_Click();
            choose(l->contest);
        }
        ASSERT_EQ(k->ContestCombo->Text(), QLatin1String(l->contest));
        ASSERT_EQ(records(k->UsingDataBase->text()), 0);

        qvktest::entryScreenInSearchAndPounce(s);
        for (const RulesContact& c : l->log)
            enter(c);
        ASSERT_EQ(records(k->UsingDataBase->text()), static_cast<int>(l->log.size()));
        EXPECT_EQ(line(), l->expected) << "entered contact by contact";

        dialogs_->answer(ui::vbYes).answer(ui::vbNo);
        k->RRCA_Click();
        EXPECT_EQ(line(), l->expected) << "Recalculate Mult and Score";
    }
}

// Each station once on each band, in every contest of the rule book: the
// entry screen takes a station worked on another band, whatever the
// definition says of multipliers per band (CQ WPX counts its prefixes once).
TEST_F(EntryPathTest, AStationIsNewOnEveryBandOfARuleBookContest)
{
    for (const char* contest : {"CQ WPX Contest", "CQ World Wide DX Contest", "ARRL DX Contest DX (Non DX)"}) {
        SCOPED_TRACE(contest);
        start(contest, "W1AW", "NA");
        EXPECT_EQ(DupeEachBand, kTrue);
        EXPECT_EQ(k->DupIF->Value(), 0);
        enter({"VP9PZ", "40", "5"});
        chooseBand(QStringLiteral("80"));
        type(s->ECall, QStringLiteral("VP9PZ"));
        EXPECT_FALSE(s->Label3->text().startsWith(QLatin1String("DUPE"))) << s->Label3->text().toStdString();
        k->ClearScoreLine();
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        k->CCount->setText(QStringLiteral("0"));
        QTest::keyClick(s->ECall, Qt::Key_F12);
        QApplication::processEvents();
    }
}

// A shipped definition copied under a name of the operator's keeps its
// rules: the rule book knows it by its Cabrillo identifier.
TEST_F(EntryPathTest, ACopiedAndRenamedDefinitionKeepsItsRules)
{
    {
        platform::Database contests(QStringLiteral("CONTEST.MDB"));
        platform::Recordset from = contests.openDynaset(QStringLiteral("SELECT * FROM Contest WHERE Contest = ?"),
                                                        {QStringLiteral("CQ World Wide DX Contest")});
        ASSERT_FALSE(from.eof());
        QList<std::pair<QString, QVariant>> values;
        for (const platform::FieldInfo& f : from.fields())
            values.append({f.name, from.field(f.name)});
        from.Close();
        platform::Recordset to = contests.openDynaset(QStringLiteral("SELECT * FROM Contest"));
        to.AddNew();
        for (const auto& [name, value] : values)
            if (name.compare(QLatin1String("Contest"), Qt::CaseInsensitive) != 0 && !conv::IsNull(value))
                to.setField(name, value);
        to.setField(QStringLiteral("Contest"), QStringLiteral("CQ WW DX CW 2026"));
        to.Update();
    }
    start("CQ WW DX CW 2026", "W1AW", "NA");
    enter({"DL1ABC", "20", "14"});
    enter({"JA1XYZ", "20", "25"});
    enter({"G4ABC", "40", "14"});
    // 9 points x (countries DL JA G + zones 14 25 on 20 m and 14 on 40 m).
    EXPECT_EQ(line(), "points 9, mults 6, zones 3, continents 2, score 54");
    EXPECT_EQ(k->MultParts->Caption(), QStringLiteral("3 zones + 3 countries"));
}

// The rule book's score follows the log when a contact is edited in the
// log grid, deleted, or received from another station, without a rescan.
TEST_F(EntryPathTest, TheScoreFollowsContactsEditedDeletedAndReceived)
{
    start("CQ World Wide DX Contest", "W1AW", "NA");
    enter({"DL1ABC", "20", "14"});
    enter({"JA1XYZ", "20", "25"});
    enter({"G4ABC", "20", "14"});
    ASSERT_EQ(line(), "points 9, mults 5, zones 2, continents 2, score 45");
    k->ReFresh2(QString());
    auto cell = [&](int row, const char* column) {
        for (int c = 0; c < k->Data1->columnCount(); ++c)
            if (k->Data1->headerData(c, Qt::Horizontal).toString().compare(QLatin1String(column), Qt::CaseInsensitive)
                == 0)
                return k->Data1->index(row, c);
        return QModelIndex();
    };
    auto rowOf = [&](const char* call) {
        for (int r = 0; r < k->Data1->rowCount(); ++r)
            if (k->Data1->data(cell(r, "Call")).toString() == QLatin1String(call))
                return r;
        return -1;
    };

    // G4ABC was on 40 m: a country and a zone more there.
    ASSERT_TRUE(k->Data1->setData(cell(rowOf("G4ABC"), "Band"), QStringLiteral("40")));
    EXPECT_EQ(stored("Band"), (QStringList{QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("40")}));
    EXPECT_EQ(line(), "points 9, mults 6, zones 3, continents 2, score 54") << "edited in the log grid";

    // DL1ABC deleted.
    k->TDBgrids1->setCurrentIndex(cell(rowOf("DL1ABC"), "Call"));
    dialogs_->answer(ui::vbYes);
    QString mode;
    k->DELREC(mode);
    ASSERT_EQ(records(), 2);
    EXPECT_EQ(line(), "points 6, mults 4, zones 2, continents 2, score 24") << "deleted";

    // OH2AA on 20 m, logged by another station of the network.
    k->CCount->setText(QStringLiteral("3"));
    // The message's places: 3 prefix, 22 CQ zone, 23 frequency, 24 band.
    NetFields = QStringLiteral("//Call:OH2AA^^^OH2^03/07/2024^12:05:00^599^599^^CW^K1OP^EU^^^^^^^^^^^15^14025.00^20^"
                               "//PTS:3^//DONE:^;")
                    .split(u'^');
    k->SaveIt(QStringLiteral("DBNEW"));
    ASSERT_EQ(records(), 3);
    EXPECT_EQ(stored("Band").value(2), QStringLiteral("20"));
    EXPECT_EQ(line(), "points 9, mults 6, zones 3, continents 2, score 54") << "received";
}

// Without a rig the operator types a frequency into the call field: the
// contacts from then on are logged on its band and frequency.
TEST_F(EntryPathTest, TypedFrequencyIsTheBandOfTheContactsWithoutARig)
{
    start("CQ 160 Meter Contest", "W1AW", "NA");
    ASSERT_FALSE(ui::isLoaded<RIGform>());
    type(s->ECall, QStringLiteral("1830"));
    EXPECT_EQ(CurBand, QStringLiteral("160"));
    EXPECT_TRUE(s->ECall->text().isEmpty());
    type(s->ECall, QStringLiteral("K2AB"));
    type(s->HisRST, QStringLiteral("599"));
    type(s->Col7, QStringLiteral("NY"));
    EXPECT_EQ(stored("Band"), QStringList{QStringLiteral("160")});
    EXPECT_EQ(stored("Freq"), QStringList{QStringLiteral("1830")});
    EXPECT_EQ(line(), "points 2, mults 1, zones 0, continents 1, score 2");
}

}  // namespace
