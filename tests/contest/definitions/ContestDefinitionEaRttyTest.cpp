// The world-wide contests from EA RTTY to the RSGB Commonwealth contest, the
// state party table's contests and the contests the scoring run names
// exactly: each definition is read from the built CONTEST.MDB and a few
// contacts are entered for its name through the live scoring, so a name
// that misses its rule, or a rule that scores differently from the
// contest's rules, shows up here.
#include "contest/ContestDefinitionSupport.h"

#include "contest/definitions/ContestCalls.h"
#include "entry/MainWindowState.h"

#include <QDate>

namespace {

using namespace livetest;
using livescore::Host;

class EaRttyDefinitionTest : public contestdefs::DefinitionFixture
{
protected:
    void checkAll(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
            checkDefined(c);
    }

    // The operator name box, where a few contests keep the own class,
    // member number or licence year.
    auto opName(const char* text)
    {
        return [this, text] { host.boxes[Host::Box::OPName] = QString::fromLatin1(text); };
    }
};

// The last two digits of a year counted back from this one, as the rookie
// rule reads them.
QString yearsAgo(int years) { return QString::number((QDate::currentDate().year() - years) % 100).rightJustified(2, u'0'); }

TEST_F(EaRttyDefinitionTest, SpanishAndEuropeanContestsScoreByEntityAndContinent)
{
    checkAll({
        {"EA RTTY: a Spanish station worked from abroad", "EA RTTY Contest",
         [] { own("DL", "EU"); contact("EA3AB", "EA", "EU", "20", "RY"); }, "3"},
        {"EA RTTY: Spain to Spain", "EA RTTY Contest", [] { own("EA", "EU"); contact("EA5XY", "EA", "EU", "20", "RY"); },
         "2"},
        {"EA RTTY: neither side in Spain", "EA RTTY Contest",
         [] { own("DL", "EU"); contact("F1AB", "F", "EU", "20", "RY"); }, "1"},
        {"EA PSK63: Spain to Spain", "EA PSK63 Contest", [] { own("EA", "EU"); contact("EA1AB", "EA", "EU", "20", "PSK"); },
         "2"},
        {"EA PSK63: Spain to abroad", "EA PSK63 Contest", [] { own("EA", "EU"); contact("W1AW", "K", "NA", "20", "PSK"); },
         "1"},
        {"PGA-DIGI: a Polish entrant", "PGA-DIGI Contest", [] { own("SP", "EU"); contact("SP9AB", "SP", "EU"); }, "1"},
        {"PGA-DIGI: an entrant abroad keeps its points", "PGA-DIGI Contest",
         [] { own("DL", "EU"); contact("SP9AB", "SP", "EU"); }, "6"},
        {"Polska WW: own country", "Polska WW Contest", [] { own("SP", "EU"); contact("SP5AB", "SP", "EU"); }, "1"},
        {"Polska WW: own continent", "Polska WW Contest", [] { own("SP", "EU"); contact("DL1AB", "DL", "EU"); }, "2"},
        {"Polska WW: another continent", "Polska WW Contest", [] { own("SP", "EU"); contact("W1AW", "K", "NA"); }, "3"},
        // The rule gives a European contact 2 and leaves the rest alone.
        {"HA-QRP: a European station", "HA-QRP Contest", [] { own("HA", "EU"); contact("OK1AB", "OK_", "EU", "80"); }, "2"},
        {"HA-QRP: outside Europe keeps its points", "HA-QRP Contest",
         [] { own("HA", "EU"); contact("W1AW", "K", "NA", "80"); }, "6"},
        {"Memory Lives: the points as received", "Memory Lives Contest", [] { exchange("001", "15", "", ""); }, "15"},
        {"Astrakhan: an Astrakhan call", "Astrakhan Contest", [] { contact("RA6UAB", "UA", "EU"); }, "10"},
        {"Astrakhan: an Astrakhan region code", "Astrakhan Contest",
         [] {
             contact("UA3AB", "UA", "EU");
             exchange("001", "", "R7U", "");
         },
         "10"},
        {"Astrakhan: another region keeps its points", "Astrakhan Contest",
         [] {
             contact("UA3AB", "UA", "EU");
             exchange("001", "", "MO", "");
         },
         "6"},
    });
}

TEST_F(EaRttyDefinitionTest, RegionAndEntityBonusesCountOnce)
{
    checkAll({
        // The championship's bonus is for each new region; the rule counts
        // each new entity.
        {"Open Ukraine: a new entity earns 10", "Open Ukraine RTTY Championship",
         [] { contact("UR5AB", "UR", "EU", "40", "RY"); }, "6", "@URX^", "10"},
        {"Open Ukraine: the entity again earns nothing", "Open Ukraine RTTY Championship",
         [] {
             contact("UT2AB", "UR", "EU", "40", "RY");
             WorkedMults = QStringLiteral("@URX^");
         },
         "6", "@URX^"},
        {"Autumn Sprint: the bonus station", "Autumn Sprint",
         [] {
             contact("x", "UA", "EU");
             QsoCols[4] = contestcalls::AutumnSprintBonusCall;
         },
         "7"},
        {"Autumn Sprint: a new Asiatic region earns 20", "Autumn Sprint",
         [] {
             contact("UA9AB", "UA9", "AS");
             exchange("001", "", "NS", "");
         },
         "6", "@NS^", "20"},
        {"Autumn Sprint: the region again earns nothing", "Autumn Sprint",
         [] {
             contact("UA9XY", "UA9", "AS");
             exchange("002", "", "NS", "");
             WorkedMults = QStringLiteral("@NS^");
         },
         "6", "@NS^"},
        {"Locust: the sponsor's name earns 5000 once", "LQP - Locust QSO Party",
         [] {
             contact("K6VVA", "K", "NA", "40");
             exchange("LOCUST", "CA", "", "");
         },
         "6", "@K6VVA^", "5000"},
        {"Locust: the same station again earns nothing", "LQP - Locust QSO Party",
         [] {
             contact("K6VVA", "K", "NA", "80");
             exchange("LOCUST", "CA", "", "");
             WorkedMults = QStringLiteral("@K6VVA^");
         },
         "6", "@K6VVA^"},
        {"Locust: another name", "LQP - Locust QSO Party",
         [] {
             contact("W1AW", "K", "NA", "40");
             exchange("BOB", "CT", "", "");
         },
         "6"},
        {"AWA AM: a bonus station the first time", "AWA AM QSO Party",
         [] {
             contact("x", "K", "NA", "80", "AM");
             QsoCols[4] = contestcalls::AwaBonusCalls.value(0);
         },
         "10", "@AWA-BONUS-CALL-1^"},
        {"AWA AM: the bonus station again keeps its points", "AWA AM QSO Party",
         [] {
             contact("x", "K", "NA", "40", "AM");
             QsoCols[4] = contestcalls::AwaBonusCalls.value(0);
             WorkedMults = QStringLiteral("@AWA-BONUS-CALL-1^");
         },
         "6", "@AWA-BONUS-CALL-1^"},
        {"Spring Lites: a lighthouse adds 3", "Spring Lites QSO Party",
         [this] { host.boxes[Host::Box::AllText] = QStringLiteral("Lighthouse USA-123 Maine"); }, "9"},
        {"Spring Lites: no lighthouse keeps its points", "Spring Lites QSO Party",
         [this] { host.boxes[Host::Box::AllText] = QStringLiteral("home station"); }, "6"},
    });
}

TEST_F(EaRttyDefinitionTest, ClubAndClassContestsScoreByTheExchange)
{
    checkAll({
        {"AGCW YL: YL to YL, with the entity bonus", "AGCW YL CW Party",
         [this] {
             host.boxes[Host::Box::OPName] = QStringLiteral("ANNA YL");
             contact("DL1AB", "DL", "EU", "80");
             exchange("001", "EVA", "YL", "");
         },
         "2", "@DLX^", "1"},
        {"AGCW YL: OM to YL", "AGCW YL CW Party",
         [this] {
             host.boxes[Host::Box::OPName] = QStringLiteral("HANS OM");
             contact("DL1AB", "DL", "EU", "80");
             exchange("001", "EVA", "YL", "");
             WorkedMults = QStringLiteral("@DLX^");
         },
         "1", "@DLX^"},
        // An empty operator box counts as an OM.
        {"AGCW YL: OM to OM scores nothing", "AGCW YL CW Party",
         [] {
             contact("OK1AB", "OK_", "EU", "80");
             exchange("001", "JAN", "OM", "");
             WorkedMults = QStringLiteral("@OK_X^");
         },
         "0", "@OK_X^"},
        // The club's rules give 1 point for every contact; the rule gives 1
        // on phone and 2 otherwise.
        {"NSARA: phone", "NSARA Contest", [] { contact("VE1AB", "VE", "NA", "80", "PH"); }, "1"},
        {"NSARA: CW", "NSARA Contest", [] { contact("VE1AB", "VE", "NA", "80", "CW"); }, "2"},
        // The club's rules halve the points on phone; the rule scores every
        // mode as CW.
        {"CQC Winter: a member number", "CQC Winter QSO Party", [] { exchange("", "CO", "JIM", "154"); }, "6"},
        {"CQC Winter: no member number", "CQC Winter QSO Party", [] { exchange("", "CO", "JIM", ""); }, "4"},
        // A non-member sends the power instead, which is no member number.
        {"CQC Winter: a non-member's power", "CQC Winter QSO Party", [] { exchange("", "CO", "JIM", "5W"); }, "4"},
        {"WWPMC: a member works a non-member", "WWPMC Contest", opName("JOE 123"), "25"},
        {"WWPMC: member to member", "WWPMC Contest",
         [this] {
             host.boxes[Host::Box::OPName] = QStringLiteral("JOE 123");
             exchange("", "456", "", "");
         },
         "5"},
        {"WWPMC: neither side a member", "WWPMC Contest", opName("JOE"), "10"},
        {"WWPMC: a member number not yet given counts as a member", "WWPMC Contest", opName("JOE ZZZ"), "25"},
        {"EANET: a member club", "EANET Sprint Contest", [] { exchange("", "C", "", ""); }, "5"},
        {"EANET: a friend club", "EANET Sprint Contest", [] { exchange("", "F", "", ""); }, "3"},
        {"EANET: a club in the call-book text", "EANET Sprint Contest",
         [this] { host.boxes[Host::Box::AllText] = QStringLiteral("Radio Club Henares"); }, "5"},
        {"EANET: a radio amateur", "EANET Sprint Contest", [] { exchange("", "", "", ""); }, "1"},
        {"SARL Field Day: a station outside South Africa", "SARL Field Day Contest",
         [] { exchange("", "1A", " DX ", ""); }, "1"},
        {"SARL Field Day: a province keeps its points", "SARL Field Day Contest", [] { exchange("", "2A", "GP", ""); },
         "6"},
    });
}

TEST_F(EaRttyDefinitionTest, RookiesScoreByTheirLicenceYears)
{
    const QString thisYear = yearsAgo(0);
    const QString longAgo = yearsAgo(10);
    const auto rookie = [this](const QString& ownYear, const QString& workedYear) {
        return [this, ownYear, workedYear] {
            host.boxes[Host::Box::OPName] = QStringLiteral("BOB -> ") + ownYear;
            QsoCols[10] = workedYear;
        };
    };
    checkAll({
        {"a rookie works a rookie", "ARRL Rookie Roundup", rookie(thisYear, yearsAgo(3)), "2"},
        {"a rookie works an old timer", "ARRL Rookie Roundup", rookie(thisYear, longAgo), "1"},
        // The contest's rules give 2 for any contact with a rookie; the rule
        // gives 2 only between two rookies.
        {"an old timer works a rookie", "ARRL Rookie Roundup", rookie(longAgo, thisYear), "1"},
        {"two old timers score nothing", "ARRL Rookie Roundup", rookie(longAgo, longAgo), "0"},
        {"no own year: nothing, and the run stops", "ARRL Rookie Roundup", opName("BOB"), "0", "", "", 0, true},
    });
    // The operator box then asks for the own year.
    EXPECT_TRUE(host.boxes.value(Host::Box::OPName).endsWith(QLatin1String("----> ")));
}

TEST_F(EaRttyDefinitionTest, ContinentalContestsScoreAcrossTheirBorders)
{
    checkAll({
        {"World-Wide S. A.: South America to South America", "World-Wide S. A. CW Contest",
         [] { own("PY", "SA"); contact("LU1AB", "LU", "SA"); }, "1"},
        {"World-Wide S. A.: Europe to South America keeps its points", "World-Wide S. A. CW Contest",
         [] { own("DL", "EU"); contact("PY1AB", "PY", "SA"); }, "6"},
        {"YLRL DX: North America to DX", "YLRL DX YL to NA YL Contest",
         [] { own("K", "NA"); contact("DL1AB", "DL", "EU"); }, "1"},
        // The current rules also score North America to North America (1)
        // and give 2 across the border; the rule keeps the older 1 and 0.
        {"YLRL DX: North America to North America", "YLRL DX YL to NA YL Contest",
         [] { own("K", "NA"); contact("VE3AB", "VE", "NA"); }, "0"},
        {"YLRL DX: DX to DX", "YLRL DX YL to NA YL Contest", [] { own("DL", "EU"); contact("F1AB", "F", "EU"); }, "0"},
        {"Asia-Pacific: Asia", "Asia-Pacific Sprint", [] { own("VK", "OC"); contact("JA1AB", "JA", "AS"); }, "1"},
        {"Asia-Pacific: Oceania", "Asia-Pacific Sprint", [] { own("JA", "AS"); contact("VK2AB", "VK", "OC"); }, "1"},
        {"Asia-Pacific: outside the region keeps its points", "Asia-Pacific Sprint",
         [] { own("JA", "AS"); contact("W6AB", "K", "NA"); }, "6"},
        {"NACW: a US station", "NACW Contest",
         [this] {
             host.american = {QStringLiteral("W1AW")};
             OwnCall = QStringLiteral("DL1AB");
             contact("W1AW", "K", "NA");
         },
         "6"},
        {"NACW: from the US", "NACW Contest",
         [this] {
             host.american = {QStringLiteral("W1AW")};
             OwnCall = QStringLiteral("W1AW");
             contact("DL1AB", "DL", "EU");
         },
         "6"},
        {"NACW: neither side in North America", "NACW Contest",
         [] {
             OwnCall = QStringLiteral("DL1AB");
             contact("F1AB", "F", "EU");
         },
         "0"},
    });
}

TEST_F(EaRttyDefinitionTest, StatePartyTableContestsScoreByTheirRules)
{
    checkAll({
        {"IRTS: Europe", "IRTS HF Field Day", [] { own("EI", "EU"); contact("G4AB", "G", "EU", "40"); }, "2"},
        {"IRTS: a European portable", "IRTS HF Field Day", [] { own("EI", "EU"); contact("G4AB/P", "G", "EU", "40"); },
         "4"},
        {"IRTS: outside Europe", "IRTS HF Field Day", [] { own("EI", "EU"); contact("W1AW", "K", "NA", "20"); }, "3"},
        {"IRTS: a mobile outside Europe", "IRTS HF Field Day",
         [] { own("EI", "EU"); contact("W1AW/M", "K", "NA", "20"); }, "6"},
        {"FRACAP: Central America on 40 m", "FRACAP Contest", [] { contact("TI2AB", "TI", "NA", "40"); }, "10"},
        {"FRACAP: Central America on 20 m keeps its points", "FRACAP Contest",
         [] { contact("TI2AB", "TI", "NA", "20"); }, "6"},
        {"FRACAP: a maritime mobile on 40 m", "FRACAP Contest", [] { contact("W1AW/MM", "K", "NA", "40"); }, "3"},
        {"FRACAP: a bonus station", "FRACAP Contest",
         [] {
             contact("x", "HP", "NA", "20");
             QsoCols[4] = contestcalls::FracapBonusCalls.value(0);
         },
         "20"},
    });
}

// The marathon scores no contact points: each contact is worth 1 and the
// points total starts again from it.
TEST_F(EaRttyDefinitionTest, DxMarathonCountsNoPointsTotal)
{
    checkDefined({"a contact", "CQ DX Marathon",
                  [this] {
                      host.boxes[Host::Box::TotalPoints] = QStringLiteral("40");
                      contact("ZL1AB", "ZL", "OC");
                  },
                  "1"});
    EXPECT_EQ(conv::Val(host.boxes.value(Host::Box::TotalPoints)), 1);
}

// These contests count their multipliers afresh on every contact; any other
// name keeps the running count.
TEST_F(EaRttyDefinitionTest, ExactNamesCountMultipliersAfresh)
{
    const struct
    {
        const char* contest;
        const char* points;
        double multipliers;
    } cases[] = {
        {"CQ DX Marathon", "1", 0},
        {"CQ WWDX RTTY", "6", 0},
        {"QRP HF RTTY", "6", 0},
        {"World Wide Iron Ham Contest", "6", 0},
        {"World-Wide S. A. CW Contest", "6", 0},
        {"FRACAP Contest", "6", 7},
    };
    for (const auto& c : cases) {
        checkDefined({c.contest, QLatin1String(c.contest),
                      [] {
                          MultTotal = 7;
                          own("K", "NA");
                          contact("W1AW", "K", "NA");
                      },
                      c.points});
        EXPECT_EQ(MultTotal, c.multipliers) << c.contest;
    }
}

// Each UK entity brings 10 up to three times; UK stations score only the
// headquarters station. The contest's rules give 20 for each of the first
// three contacts with every call area; the rule gives 10, for UK entities.
TEST_F(EaRttyDefinitionTest, CommonwealthBonusesAndUkStations)
{
    const QString commonwealth = QStringLiteral("RSGB Commonwealth Contest");
    checkAll({
        {"a UK station's first bonus", commonwealth, [] { own("VE", "NA"); contact("G4AB", "G", "EU", "20"); }, "5", "@1G^",
         "10"},
        {"the UK entity's third bonus", commonwealth,
         [] {
             own("VE", "NA");
             contact("G4XY", "G", "EU", "20");
             WorkedMults = QStringLiteral("@1G^@2G^");
         },
         "5", "@1G^@2G^@3G^", "10"},
        {"no fourth bonus", commonwealth,
         [] {
             own("VE", "NA");
             contact("G4ZZ", "G", "EU", "20");
             WorkedMults = QStringLiteral("@1G^@2G^@3G^");
         },
         "5", "@1G^@2G^@3G^"},
        {"a Commonwealth station from the UK", commonwealth, [] { own("G", "EU"); contact("VE3AB", "VE", "NA", "20"); },
         "0"},
        {"the headquarters station from the UK", commonwealth,
         [] {
             own("G", "EU");
             contact("x", "G", "EU", "20");
             QsoCols[4] = contestcalls::CommonwealthHqCall;
         },
         "5", "@1G^", "10"},
        {"a Commonwealth station outside the UK", commonwealth,
         [] { own("VE", "NA"); contact("VK2AB", "VK", "OC", "20"); }, "5"},
        // Entities and calls count only as whole entries of the UK list.
        {"an entity whose letters are inside a UK entity's", commonwealth,
         [] { own("VE", "NA"); contact("I1AB", "I", "EU", "20"); }, "5"},
        {"from an entity whose letters are inside a UK entity's", commonwealth,
         [] { own("I", "EU"); contact("VE3AB", "VE", "NA", "20"); }, "5"},
        {"a headquarters call's letters are no UK entity", commonwealth,
         [] {
             own("VE", "NA");
             contact("GB5CC", "B", "EU", "20");
             QsoCols[10] = QStringLiteral("HQ");
         },
         "5", "@1GB5CC^", "10"},
    });
}

}  // namespace
