// The prefix table another station (or another program) changes between two
// contacts is the one the next contact is looked up and scored by: a save
// asks the table's file once, and not again until the next key or save. So
// is a change made while the station was ended: the program started again
// looks calls up in the table as it is now, whether the other program
// closed the file (its change folded in) or still holds it open (the change
// in the write-ahead log, the file's size and time as they were); a table
// nobody touched gives what it gave before the restart.
// The rules a save scores its contact by are made once a save as well
// (RulesSpan): whatever changed between its two scorings (the contest, the
// log, the own station), the rules given are those made afresh for it.
#include "contest/published/ContestStation.h"
#include "log/EntryStation.h"
#include "log/RecordStore.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/rules/RuleBookScoring.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "contest/scoring/ScoringState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"

#include <iterator>
#include <memory>
#include <vector>

namespace saveafterprefixchangetest {

class SaveAfterPrefixChangeTest : public qvktest::EntryStationTest
{
protected:
    void SetUp() override
    {
        EntryStationTest::SetUp();
        address_ = QStringLiteral("PREFIXCHANGE.LG");
        logdb::createLog(address_);
    }
    void TearDown() override
    {
        logstore::releaseKeptLogWriter();
        EntryStationTest::TearDown();
    }
    QString stored(int nr, const char* field) const
    {
        platform::Database db(address_);
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        return rs.eof() ? QStringLiteral("<no record>") : conv::Nz(rs.field(QLatin1String(field))).trimmed();
    }
};

TEST_F(SaveAfterPrefixChangeTest, TheNextContactIsScoredByTheChangedTable)
{
    openStation();
    contact("DL1ABC", "14025", "14");
    platform::Database other(QStringLiteral("PREFIX.MDB"));
    other.execute(QStringLiteral("UPDATE Country SET CONT = 'NA', CQZone = '5' WHERE Prefix = 'DL'"));
    // The call of the save before, on another band: placed by the changed
    // table, not as that save placed it.
    contact("DL1ABC", "7025", "14");
    contact("DL2XYZ", "14026", "14");
    other.close();
    struct Row
    {
        int nr;
        const char* call;
        const char* cont;
        const char* points;
        const char* band;
    } const rows[] = {{1, "DL1ABC", "EU", "3", "20"}, {2, "DL1ABC", "NA", "2", "40"}, {3, "DL2XYZ", "NA", "2", "20"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nr);
        EXPECT_EQ(stored(r.nr, "Call"), QLatin1String(r.call));
        EXPECT_EQ(stored(r.nr, "Cont"), QLatin1String(r.cont));
        EXPECT_EQ(stored(r.nr, "pts"), QLatin1String(r.points));
        EXPECT_EQ(stored(r.nr, "Band"), QLatin1String(r.band));
        EXPECT_EQ(stored(r.nr, "mode"), QStringLiteral("CW"));
    }
    EXPECT_EQ(s->ECall->text(), QString());
}

TEST_F(SaveAfterPrefixChangeTest, TheNextContactIsScoredFromTheOwnStationAsTheChangedTablePlacesIt)
{
    openStation();
    contact("DL1ABC", "14025", "14");
    // The own call W1AW is placed in Europe from now on: a European station
    // counts one point for the next one.
    platform::Database(QStringLiteral("PREFIX.MDB"))
        .execute(QStringLiteral("UPDATE Country SET CONT = 'EU', MulAbrev = 'EU' WHERE Entity = 'K'"));
    contact("DL2XYZ", "14026", "14");
    EXPECT_EQ(records("NR, Call, Cont, pts"), (QStringList{QStringLiteral("1|DL1ABC|EU|3"), QStringLiteral("2|DL2XYZ|EU|1")}));
}

// What the save's rules are made of, changed between two contacts keyed
// on the main window's entry screen: the second is scored, and the score
// line shows the log, by the rules made of the change. W1AW works DL1ABC
// (zone 14), then F5XYZ (zone 14) in the CQ World Wide DX Contest unless
// the change says otherwise.
struct BetweenSaves
{
    const char* what;
    void (*change)(Kestrion& k);
    const char* secondPoints; // stored with F5XYZ
    const char* line;         // points, multipliers: the score line after F5XYZ
};

void chooseContestBetweenSaves(Kestrion& k, const QString& name)
{
    k.ContestCombo->lineEdit()->setFocus();
    k.ContestCombo->setText(name);
    k.ContestCombo_LostFocus();
    QApplication::processEvents();
}

const BetweenSaves kBetweenSaves[] = {
    {"nothing", [](Kestrion&) {}, "3", "6 3"},
    // Its prefixes are its multipliers: DL1 and F5.
    {"another_contest_chosen", [](Kestrion& k) { chooseContestBetweenSaves(k, QStringLiteral("CQ WPX Contest")); }, "3", "6 2"},
    // The station's settings name a French call: a contact with its own
    // country counts nothing, the one before is a contact with another
    // continent's station no more (one point, with Europe).
    {"the_stations_settings_name_another_call",
     [](Kestrion& k) {
         OwnCall = QStringLiteral("F6ABC");
         MyContinent = QStringLiteral("EU");
         k.Op->setText(OwnCall);
     },
     "0", "1 3"},
    // The prefix table places the own call in Europe: F5XYZ is a contact
    // within the continent (the contact before stays in the score as it
    // was counted, by the same log, contest and own call).
    {"the_prefix_table_places_the_own_call_elsewhere",
     [](Kestrion&) {
         platform::Database table(QStringLiteral("PREFIX.MDB"));
         ASSERT_GT(table.execute(QStringLiteral("UPDATE Country SET CONT = 'EU', MulAbrev = 'EU' WHERE Entity = 'K'")), 0);
         table.close();
     },
     "1", "4 3"},
};

void PrintTo(const BetweenSaves& c, std::ostream* out) { *out << c.what; }

class RulesBetweenSavesTest : public SaveAfterPrefixChangeTest, public ::testing::WithParamInterface<BetweenSaves>
{
};

TEST_P(RulesBetweenSavesTest, TheSecondContactIsScoredByTheRulesOfTheChange)
{
    const BetweenSaves& c = GetParam();
    openStation();
    contact("DL1ABC", "14025", "14");
    ASSERT_EQ(records("NR, Call, pts"), QStringList{QStringLiteral("1|DL1ABC|3")});
    c.change(*k);
    s->ECall->setFocus();
    QApplication::processEvents();
    contact("F5XYZ", "14026", "14");
    EXPECT_EQ(records("NR, Call, pts"),
              (QStringList{QStringLiteral("1|DL1ABC|3"), QStringLiteral("2|F5XYZ|") + QLatin1String(c.secondPoints)}));
    EXPECT_EQ(k->TotalPoints->Caption().trimmed() + u' ' + k->TotalMult->text().trimmed(), QLatin1String(c.line));
}

INSTANTIATE_TEST_SUITE_P(Changes, RulesBetweenSavesTest, ::testing::ValuesIn(kBetweenSaves),
                         [](const ::testing::TestParamInfo<BetweenSaves>& info) { return std::string(info.param.what); });

struct Change
{
    const char* what;
    const char* sql;       // run by the other program while the station is ended; nullptr: none
    bool keptOpen;         // the other program still holds the file when the station starts
    const char* continent; // stored for the contact after the restart
    const char* points;
};

class StartAfterPrefixChangeTest : public qvktest::StartedContestStation, public ::testing::WithParamInterface<Change>
{
protected:
    void keyDl(const char* call)
    {
        qvktest::KeyedContact c;
        c.call = QLatin1String(call);
        c.band = QStringLiteral("20");
        c.exchange = {{10, QStringLiteral("28")}};
        key(c);
    }
};

TEST_P(StartAfterPrefixChangeTest, TheStartedProgramLooksCallsUpInTheTableAsItIsNow)
{
    const Change& change = GetParam();
    own({"W1XYZ", "NA", "CT", "5", "8"});
    start();
    choose("IARU HF World Championship");
    keyDl("DL1ABC");
    end();
    std::unique_ptr<platform::Database> other;
    if (change.sql) {
        other = std::make_unique<platform::Database>(QStringLiteral("PREFIX.MDB"));
        other->execute(QLatin1String(change.sql));
        if (!change.keptOpen)
            other->close();
    }
    startAgain();
    ASSERT_EQ(k->ContestCombo->Text(), QStringLiteral("IARU HF World Championship"));
    keyDl("DL2XYZ");
    EXPECT_EQ(stored("Call"), QStringList({QStringLiteral("DL1ABC"), QStringLiteral("DL2XYZ")}));
    EXPECT_EQ(stored("Cont"), QStringList({QStringLiteral("EU"), QLatin1String(change.continent)}));
    EXPECT_EQ(stored("pts"), QStringList({QStringLiteral("5"), QLatin1String(change.points)}));
    end();
    if (other)
        other->close();
}

// An IARU contact from W1XYZ in North America: 5 points with another
// continent, 3 with another country of the same continent.
INSTANTIATE_TEST_SUITE_P(
    Changes, StartAfterPrefixChangeTest,
    ::testing::Values(Change{"nothing written", nullptr, false, "EU", "5"},
                      Change{"changed and closed", "UPDATE Country SET CONT = 'NA', MulAbrev = 'NA' WHERE Entity = 'DL'",
                             false, "NA", "3"},
                      Change{"changed and still held open",
                             "UPDATE Country SET CONT = 'NA', MulAbrev = 'NA' WHERE Entity = 'DL'", true, "NA", "3"}),
    [](const ::testing::TestParamInfo<Change>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// What changes between the two scorings of one save.
struct RulesChange
{
    const char* name;
    void (*change)(QString& contest, QString& log);
};

void PrintTo(const RulesChange& c, std::ostream* out) { *out << c.name; }

class SaveScoringRulesTest : public qvktest::EntryStationTest, public ::testing::WithParamInterface<RulesChange>
{
protected:
    // W1AW in the CQ World Wide DX Contest, logging into RULES.LG beside
    // another log.
    void SetUp() override
    {
        EntryStationTest::SetUp();
        address_ = QStringLiteral("RULES.LG");
        logdb::createLog(address_);
        logdb::createLog(QStringLiteral("OTHER.LG"));
        OwnCall = QStringLiteral("W1AW");
        MyContinent = QStringLiteral("NA");
        log_ = address_;
    }
    QString contest_ = QStringLiteral("CQ World Wide DX Contest");
    QString log_;
};

// The parts of the rules a tally and a contact's score depend on.
QStringList rulesShown(const rulebook::Rules& r)
{
    return {QString::number(int(r.contest)), r.key, r.own.entity, r.own.continent, r.ownItuZone, r.ownCqZone,
            r.ownLocation, r.ownCounty, r.ownGrid};
}

TEST_P(SaveScoringRulesTest, TheSecondScoringTakesTheRulesAsMadeAfresh)
{
    std::optional<QStringList> second;
    {
        const rulebook::RulesSpan span;
        const rulebook::Rules first = rulebook::activeRules(contest_, log_);
        ASSERT_NE(first.contest, rulebook::Contest::None);
        GetParam().change(contest_, log_);
        second = rulesShown(rulebook::activeRules(contest_, log_));
    }
    EXPECT_EQ(*second, rulesShown(rulebook::activeRules(contest_, log_)));
}

const RulesChange kRulesChanges[] = {
    {"nothing", [](QString&, QString&) {}},
    {"another_contest", [](QString& contest, QString&) { contest = QStringLiteral("CQ WPX Contest"); }},
    {"another_log", [](QString&, QString& log) { log = QStringLiteral("OTHER.LG"); }},
    {"another_own_call", [](QString&, QString&) { OwnCall = QStringLiteral("JA1XYZ"); }},
    {"another_state", [](QString&, QString&) { OwnState = QStringLiteral("CT"); }},
    {"another_zone", [](QString&, QString&) { OwnCqZone = QStringLiteral("5"); }},
    {"another_grid", [](QString&, QString&) { OwnGrid = QStringLiteral("FN42"); }},
};
INSTANTIATE_TEST_SUITE_P(Changes, SaveScoringRulesTest, ::testing::ValuesIn(kRulesChanges),
                         [](const ::testing::TestParamInfo<RulesChange>& info) { return std::string(info.param.name); });

// Rules made again after a change outside a save take it, whether it is in
// what the rules are made of or in the files they ask: the log's file and
// the prefix table's place of the own call.
class RulesMadeAgainTest : public SaveScoringRulesTest
{
};

TEST_P(RulesMadeAgainTest, TakeTheChange)
{
    const QStringList first = rulesShown(rulebook::activeRules(contest_, log_));
    ASSERT_EQ(first.front(), QString::number(int(rulebook::Contest::CqWorldWide)));
    EXPECT_EQ(rulesShown(rulebook::activeRules(contest_, log_)), first);
    GetParam().change(contest_, log_);
    EXPECT_NE(rulesShown(rulebook::activeRules(contest_, log_)), first);
}

// Every change of a save's two scorings (but none at all), and the files'.
std::vector<RulesChange> changesOutsideASave()
{
    std::vector<RulesChange> changes(std::begin(kRulesChanges) + 1, std::end(kRulesChanges));
    changes.push_back({"own_call_placed_elsewhere", [](QString&, QString&) {
                           platform::Database table(QStringLiteral("PREFIX.MDB"));
                           table.execute(
                               QStringLiteral("UPDATE Country SET CONT = 'EU', MulAbrev = 'EU' WHERE Entity = 'K'"));
                           table.close();
                       }});
    changes.push_back({"log_file_under_another_case", [](QString&, QString&) {
                           platform::Database::closeConnectionsTo(QStringLiteral("RULES.LG"));
                           ASSERT_TRUE(QFile::rename(QStringLiteral("RULES.LG"), QStringLiteral("Rules.lg")));
                       }});
    return changes;
}
INSTANTIATE_TEST_SUITE_P(Changes, RulesMadeAgainTest, ::testing::ValuesIn(changesOutsideASave()),
                         [](const ::testing::TestParamInfo<RulesChange>& info) { return std::string(info.param.name); });

// The log's file the rules are made for, after a contact saved through the
// main window (the saves' connection kept on the file by the log box's
// name) and a change another program made to the file while the station
// holds it: the file the log box's name leads to now, in the case it has
// now; and the second contact is stored in that file.
struct FileUnderTheName
{
    const char* what;
    void (*change)();
    const char* file; // the log's file in the rules' key
};

void PrintTo(const FileUnderTheName& c, std::ostream* out) { *out << c.what; }

class RulesFileAfterSaveTest : public SaveAfterPrefixChangeTest, public ::testing::WithParamInterface<FileUnderTheName>
{
};

TEST_P(RulesFileAfterSaveTest, TheRulesAreMadeForTheFileTheNameLeadsToNow)
{
    const FileUnderTheName& c = GetParam();
    openStation();
    contact("DL1ABC", "14025", "14");
    ASSERT_EQ(records("NR, Call"), QStringList{QStringLiteral("1|DL1ABC")});
    const QString contest = k->ContestCombo->Text();
    ASSERT_EQ(rulebook::activeRules(contest, k->UsingDataBase->text()).key.section(u'|', 0, 0),
              QStringLiteral("PREFIXCHANGE.LG"));
    c.change();
    EXPECT_EQ(rulebook::activeRules(contest, k->UsingDataBase->text()).key.section(u'|', 0, 0), QLatin1String(c.file));
    s->ECall->setFocus();
    QApplication::processEvents();
    contact("F5XYZ", "14026", "14");
    EXPECT_EQ(rulebook::activeRules(contest, k->UsingDataBase->text()).key.section(u'|', 0, 0), QLatin1String(c.file));
    platform::Database now(QLatin1String(c.file));
    QStringList calls;
    now.forEachRow(QStringLiteral("SELECT Call FROM LOG ORDER BY NR"), {},
                   [&calls](const QVariantList& row) { calls << conv::Nz(row.at(0)).trimmed(); });
    EXPECT_EQ(calls.last(), QStringLiteral("F5XYZ"));
}

const FileUnderTheName kFilesUnderTheName[] = {
    {"nothing", [] {}, "PREFIXCHANGE.LG"},
    // The name finds no file in its own case any more: the case search
    // finds the file renamed (its work files with it).
    {"the_log_renamed_to_another_case",
     [] {
         for (const char* part : {"-wal", "-shm", ""})
             ASSERT_TRUE(QFile::rename(QStringLiteral("PREFIXCHANGE.LG") + QLatin1String(part),
                                       QStringLiteral("PrefixChange.lg") + QLatin1String(part)));
     },
     "PrefixChange.lg"},
};
INSTANTIATE_TEST_SUITE_P(Changes, RulesFileAfterSaveTest, ::testing::ValuesIn(kFilesUnderTheName),
                         [](const ::testing::TestParamInfo<FileUnderTheName>& info) { return std::string(info.param.what); });


// What the contact is made of, changed between a save's two scorings (the
// one before its store and the one that counts it after): the contact
// counted is made of what they hold then, as a scoring outside a save makes
// it. W1AW has worked DL1ABC (zone 14) on 20 in the CQ World Wide DX
// Contest; the next contact is F5XYZ, zone 14, on 20 unless the change says
// otherwise.
struct BetweenScorings
{
    const char* what;
    void (*before)(InpScreen& s);
    void (*change)(InpScreen& s);
};

void PrintTo(const BetweenScorings& c, std::ostream* out) { *out << c.what; }

class ContactBetweenScoringsTest : public SaveAfterPrefixChangeTest, public ::testing::WithParamInterface<BetweenScorings>
{
protected:
    // What the scoring that counts the contact gives: the contact's points
    // and dupe mark, and the score line.
    QStringList counted() const
    {
        return {QsoCols[8], QsoCols[22], k->TotalPoints->Caption().trimmed(), k->TotalMult->text().trimmed(),
                k->TotalScore->Caption().trimmed()};
    }
};

TEST_P(ContactBetweenScoringsTest, TheContactCountedIsMadeOfWhatItsSourcesHoldThen)
{
    const BetweenScorings& c = GetParam();
    openStation();
    contact("DL1ABC", "14025", "14");
    ASSERT_EQ(records("NR, Call, pts"), QStringList{QStringLiteral("1|DL1ABC|3")});
    const QString zoneField = ExchangeFields[7];
    const auto next = [this, &c, zoneField] {
        RecalcRunning = kFalse;
        ExchangeFields[7] = zoneField;
        QsoCols[4] = QStringLiteral("F5XYZ");
        QsoCols[1] = QStringLiteral("20");
        QsoCols[3] = QStringLiteral("CW");
        QsoCols[25].clear();
        QsoCols[51].clear();
        s->Col7->setText(QStringLiteral("14"));
        if (c.before)
            c.before(*s);
    };
    const rulebook::Tally tallied = RuleBookTally;
    next();
    {
        const rulebook::RulesSpan span;
        ASSERT_TRUE(rulebook::scoreEntry(*k, false));
        if (c.change)
            c.change(*s);
        ASSERT_TRUE(rulebook::scoreEntry(*k, true));
    }
    const QStringList inSave = counted();
    // The same contact made afresh and counted outside a save, into the
    // score as it stood.
    RuleBookTally = tallied;
    next();
    if (c.change)
        c.change(*s);
    ASSERT_TRUE(rulebook::scoreEntry(*k, true));
    EXPECT_EQ(inSave, counted());
    // The change matters: the contact as it was before it counts otherwise.
    if (c.change) {
        RuleBookTally = tallied;
        next();
        ASSERT_TRUE(rulebook::scoreEntry(*k, true));
        EXPECT_NE(inSave, counted());
    }
    RecalcRunning = kFalse;
    ExchangeFields[7] = zoneField;
}

const BetweenScorings kBetweenScorings[] = {
    {"nothing", nullptr, nullptr},
    {"another_call", nullptr, [](InpScreen&) { QsoCols[4] = QStringLiteral("DL1ABC"); }},
    {"another_band", [](InpScreen&) { QsoCols[4] = QStringLiteral("DL1ABC"); },
     [](InpScreen&) { QsoCols[1] = QStringLiteral("40"); }},
    {"the_band_given_to_a_contact_without_one", [](InpScreen&) { QsoCols[1].clear(); },
     [](InpScreen&) { QsoCols[1] = QStringLiteral("20"); }},
    {"another_zone_typed", nullptr, [](InpScreen& s) { s.Col7->setText(QStringLiteral("15")); }},
    // Zone 15 typed, read from the column of the CQ zone; in another field
    // the prefix table's zone 14 counts.
    {"the_zone_column_given_another_field", [](InpScreen& s) { s.Col7->setText(QStringLiteral("15")); },
     [](InpScreen&) { ExchangeFields[7] = QStringLiteral("Info"); }},
    // A call the prefix table cannot place is placed where the working
    // record says.
    {"another_country_for_an_unplaced_call",
     [](InpScreen&) {
         QsoCols[4] = QStringLiteral("QQ9QQ");
         QsoCols[25] = QStringLiteral("JA");
         QsoCols[51] = QStringLiteral("AS");
     },
     [](InpScreen&) {
         QsoCols[25] = QStringLiteral("DL");
         QsoCols[51] = QStringLiteral("EU");
     }},
    // A working record without a call is scored by the call field's call.
    {"another_call_in_the_call_field",
     [](InpScreen& s) {
         s.ECall->setText(QStringLiteral("F5XYZ"));
         QsoCols[4].clear();
     },
     [](InpScreen& s) {
         s.ECall->setText(QStringLiteral("DL1ABC"));
         QsoCols[4].clear();
     }},
    // A stored contact scored again has its exchange in the working record.
    {"the_exchange_read_from_the_working_record",
     [](InpScreen&) { QsoCols[7] = QStringLiteral("15"); },
     [](InpScreen&) { RecalcRunning = kTrue; }},
};
INSTANTIATE_TEST_SUITE_P(Changes, ContactBetweenScoringsTest, ::testing::ValuesIn(kBetweenScorings),
                         [](const ::testing::TestParamInfo<BetweenScorings>& info) { return std::string(info.param.what); });

} // namespace
