// The shipped contest definitions: each one is read from the built
// CONTEST.MDB and a few contacts are entered for its name through the live
// scoring, so a definition whose name misses its rule's key, or a rule that
// scores a contest against its public rules, shows up here.
#include "contest/ContestDefinitionSupport.h"

#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestRecord.h"
#include "contest/rules/ExchangeMultRules.h"
#include "contest/rules/LiveMultAdjust.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QMap>

namespace {

using namespace livetest;
using livescore::Host;

using contestdefs::shippedDefinitions;

class ContestDefinitionTest : public contestdefs::DefinitionFixture
{
};

void ownZone(const char* itu, const char* cq = "")
{
    OwnItuZone = QString::fromLatin1(itu);
    OwnCqZone = QString::fromLatin1(cq);
}

TEST_F(ContestDefinitionTest, RsgbAndEuropeanContestsScoreByTheirRules)
{
    const Case cases[] = {
        {"RoPoCo: UK to UK", "RSGB RoPoCo", [] { own("G", "EU"); contact("GW4AB", "GW", "EU", "80"); }, "10"},
        {"RoPoCo: no points outside the UK", "RSGB RoPoCo", [] { own("DL", "EU"); contact("DL1AB", "DL", "EU", "80"); }, "0"},
        {"21/28: UK to UK scores nothing", "RSGB 21/28 MHz Contest", [] { own("G", "EU"); contact("G4AB", "G", "EU", "15"); }, "0"},
        {"21/28: overseas to overseas scores nothing", "RSGB 21/28 MHz Contest",
         [] { own("DL", "EU"); contact("W1AW", "K", "NA", "15"); }, "0"},
        {"21/28: UK to overseas keeps its points", "RSGB 21/28 MHz Contest",
         [] { own("G", "EU"); contact("W1AW", "K", "NA", "15"); }, "6"},
        {"SSB field day: Europe", "RSGB SSB Field Day", [] { contact("DL1AB", "DL", "EU"); }, "2"},
        {"SSB field day: a portable in Europe", "RSGB SSB Field Day", [] { contact("DL1AB/P", "DL", "EU"); }, "5"},
        {"SSB field day: outside Europe, Africa and Asia", "RSGB SSB Field Day", [] { contact("W1AW", "K", "NA"); }, "3"},
        {"CW field day: a European portable", "RSGB CW Field Day",
         [] { own("G", "EU"); contact("DL1AB/P", "DL", "EU"); }, "4"},
        {"CW field day: 160 m doubles", "RSGB CW Field Day", [] { own("G", "EU"); contact("W1AW", "K", "NA", "160"); }, "6"},
        {"CW field day: own country scores nothing", "RSGB CW Field Day",
         [] { own("G", "EU"); contact("G4AB/P", "G", "EU"); }, "0"},
        {"Region 1 field day: a portable outside Europe", "IARU Region One FD",
         [] { own("DL", "EU"); contact("K1AB/P", "K", "NA"); }, "6"},
        {"UBA DX: a Belgian station worked from outside", "UBA DX Contest",
         [] { own("DL", "EU"); contact("ON4AB", "ON_", "EU"); }, "10"},
        {"UBA DX: Europe worked from outside Belgium", "UBA DX Contest",
         [] { own("DL", "EU"); contact("I1AB", "I", "EU"); }, "3"},
        {"UBA DX: outside Europe from outside Belgium", "UBA DX Contest",
         [] { own("K", "NA"); contact("JA1AB", "JA", "AS"); }, "1"},
        {"UBA DX: Belgium to outside Europe", "UBA DX Contest", [] { own("ON_", "EU"); contact("W1AW", "K", "NA"); }, "3"},
        {"UBA DX: Belgium to Europe", "UBA DX Contest", [] { own("ON_", "EU"); contact("DL1AB", "DL", "EU"); }, "2"},
        {"SP DX: neither side in Poland", "SP DX Contest (non SP)", [] { own("DL", "EU"); contact("OK1AB", "OK_", "EU"); }, "0"},
        {"SP DX: a Polish station keeps its points", "SP DX Contest (non SP)",
         [] { own("DL", "EU"); contact("SP1AB", "SP", "EU"); }, "6"},
        // A district (letters) is a multiplier; a serial number is not.
        // Between the two countries the rule's own-continent test comes last,
        // so the contact scores as Europe.
        {"OK-OM: within the two countries", "OK-OM DX Contest",
         [] {
             own("OK_", "EU");
             contact("OM3AB", "OM", "EU");
             exchange("", "BAA", "", "");
         },
         "3", "@BAA^", "", 1},
        {"OK-OM: Europe", "OK-OM DX Contest",
         [] {
             own("OK_", "EU");
             contact("DL1AB", "DL", "EU");
             exchange("", "001", "", "");
         },
         "3"},
        {"OK-OM: another continent", "OK-OM DX Contest",
         [] {
             own("OK_", "EU");
             contact("W1AW", "K", "NA");
             exchange("", "001", "", "");
         },
         "5"},
        {"OK-OM: a district is a multiplier", "OK-OM DX Contest",
         [] {
             own("DL", "EU");
             contact("OK1AB", "OK_", "EU");
             exchange("", "APR", "", "");
         },
         "6", "@APR^", "", 1},
        {"Low Power Spring: Slovakia", "Low Power Spring Sprint", [] { own("DL", "EU"); contact("OM3AB", "OM", "EU"); }, "18"},
        {"Low Power Spring: another continent", "Low Power Spring Sprint",
         [] { own("DL", "EU"); contact("W1AW", "K", "NA"); }, "9"},
        {"Low Power Spring: own continent", "Low Power Spring Sprint", [] { own("DL", "EU"); contact("F1AB", "F", "EU"); }, "3"},
        {"Triathlon: Greece from Europe", "Triathlon DX Contest", [] { own("DL", "EU"); contact("SV1AB", "SV", "EU"); }, "4"},
        {"Triathlon: Greece from another continent", "Triathlon DX Contest",
         [] { own("K", "NA"); contact("SV1AB", "SV", "EU"); }, "6"},
        {"Triathlon: Greece to Germany", "Triathlon DX Contest", [] { own("SV", "EU"); contact("DL1AB", "DL", "EU"); }, "5"},
        {"Bucharest: a city sector", "Bucharest Digital Contest",
         [] {
             contact("YO3AB", "YO", "EU");
             exchange("", "XC", "", "");
         },
         "4"},
        {"Bucharest: outside the city keeps its points", "Bucharest Digital Contest",
         [] {
             contact("YO2AB", "YO", "EU");
             exchange("", "TM", "", "");
         },
         "6"},
        {"DRCG: 40 m doubles", "DRCG WW RTTY Contest", [] { contact("DL1AB", "DL", "EU", "40"); }, "12"},
        {"DRCG: 80 m triples", "DRCG WW RTTY Contest", [] { contact("DL1AB", "DL", "EU", "80"); }, "18"},
        {"DRCG: 20 m keeps its points", "DRCG WW RTTY Contest", [] { contact("DL1AB", "DL", "EU", "20"); }, "6"},
        {"Dutch Kingdom: a portable call", "Dutch Kingdom Contest", [] { contact("PJ4/DL1AB", "PJ4", "SA"); }, "10"},
        {"Old New Year: the points as received", "Old New Year Contest", [] { exchange("", "45", "", ""); }, "45"},
        {"Russian 160: Asiatic Russia within its continent", "Russian 160 Meter Contest",
         [] { own("UA9", "AS"); contact("UA9AB", "UA9", "AS", "160"); }, "2"},
        {"Russian 160: Asiatic Russia across continents", "Russian 160 Meter Contest",
         [] {
             own("UA9", "AS");
             contact("UA9AB", "UA9", "AS", "160");
             QsoCols[51] = QStringLiteral("EU");
         },
         "3"},
        {"Russian 160: outside Europe from Asiatic Russia", "Russian 160 Meter Contest",
         [] { own("UA9", "AS"); contact("JA1AB", "JA", "AS", "160"); }, "5"},
        {"AGCW QRP: a QRP station doubles", "AGCW QRP Contest", [] { exchange("", "5/A", "", ""); }, "12"},
        {"Portuguese Navy: 80 m in the own zone", "Portuguese Navy Contest",
         [] {
             ownZone("", "14");
             contact("CT1AB", "CT_", "EU", "80");
             exchange("12", "", "14", "");
         },
         "2"},
        {"Portuguese Navy: 20 m in another zone", "Portuguese Navy Contest",
         [] {
             ownZone("", "14");
             contact("W1AW", "K", "NA", "20");
             exchange("12", "", "5", "");
         },
         "8"},
        {"Portuguese Navy: a navy station", "Portuguese Navy Contest",
         [] {
             ownZone("", "14");
             contact("CT1NAV", "CT_", "EU", "20");
             exchange("NRP", "", "14", "");
         },
         "10"},
    };
    for (const Case& c : cases)
        checkDefined(c);
}

TEST_F(ContestDefinitionTest, JapaneseContestsScoreOnlyAcrossTheBorder)
{
    const auto japanese = [this](const char* ownCall, const char* call) {
        return [this, ownCall, call] {
            host.japanese = {QStringLiteral("JA1ABC"), QStringLiteral("JH2XYZ")};
            OwnCall = QString::fromLatin1(ownCall);
            contact(call);
        };
    };
    const Case cases[] = {
        {"Japan to Japan", "Japan Int DX Contest", japanese("JA1ABC", "JH2XYZ"), "0"},
        {"outside Japan to outside Japan", "Japan Int DX Contest", japanese("DL1AB", "W1AW"), "0"},
        {"outside Japan to Japan", "Japan Int DX Contest", japanese("DL1AB", "JA1ABC"), "6"},
        {"JLRS: a YL station", "JLRS Party Contest", [] { exchange("12YL", "", "", ""); }, "10"},
    };
    for (const Case& c : cases)
        checkDefined(c);
}

TEST_F(ContestDefinitionTest, ZoneContestsScoreByZoneAndContinent)
{
    const QString blackSea = QStringLiteral("Black Sea Cup International");
    // The multiplier column is the one the definition names; it holds the
    // worked station's prefix, as the look-up fills it.
    const int putCell = field(blackSea, "PutCell").toInt();
    const auto fromGermany = [putCell](const char* call, const char* entity, const char* continent,
                                       const char* zone, const char* prefix) {
        return [=] {
            ownZone("28");
            own("DL", "EU");
            contact(call, entity, continent);
            exchange("", zone, "", "");
            PutCell = putCell;
            QsoCols[static_cast<size_t>(putCell)] = QString::fromLatin1(prefix);
        };
    };
    const Case cases[] = {
        {"Black Sea: own zone", blackSea, fromGermany("F1AB", "F", "EU", "28", "F"), "1"},
        {"Black Sea: another zone in Europe", blackSea, fromGermany("F1AB", "F", "EU", "27", "F"), "3"},
        {"Black Sea: another continent", blackSea, fromGermany("W1AW", "K", "NA", "8", "W"), "5"},
        {"Black Sea: a listed prefix the first time", blackSea, fromGermany("LZ1AB", "LZ", "EU", "28", "LZ"), "10",
         "@LZ^", "", 1},
        {"Nauryz: a Kazakh region", "Nauryz DX Contest",
         [] {
             ownZone("28");
             own("DL", "EU");
             contact("UN7AB", "UN", "AS");
             exchange("", "AA", "", "");
         },
         "10", "@AA^"},
        {"Nauryz: a zone in the own continent", "Nauryz DX Contest",
         [] {
             ownZone("28");
             own("DL", "EU");
             contact("OE1AB", "OE", "EU");
             exchange("", "29", "", "");
         },
         "3"},
        {"WWSA: South America from Europe", "WWSA CW Contest", [] { own("DL", "EU"); contact("PY1AB", "PY", "SA"); }, "5"},
    };
    for (const Case& c : cases)
        checkDefined(c);
}

TEST_F(ContestDefinitionTest, StatePartiesScoreByModeAndBonusStation)
{
    const auto bonusCall = [](const char* key) {
        for (const auto& b : contestcalls::StatePartyBonusCalls)
            if (QLatin1String(b.contestKey) == QLatin1String(key))
                return b.call;
        return QString();
    };
    const QString missouri = bonusCall("MISSOURI QSO");
    const QString tennessee = bonusCall("TENNESSEE QSO");
    const QString hawaii = bonusCall("HAWAII QSO");
    const QString nh = contestcalls::NewHampshireBonusCalls.value(0);
    const auto call = [](const QString& c, const char* mode) {
        return [c, mode] {
            contact("x", "K", "NA", "40", mode);
            QsoCols[4] = c;
        };
    };
    const Case cases[] = {
        // The parks contest's rule scores a station outside a park 2 on phone
        // and 3 otherwise; the current public rules give 1 and 2.
        {"Texas parks: phone", "Texas State Parks on the Air",
         [] {
             contact("K5AB", "K", "NA", "40", "PH");
             exchange("", "TEXAS", "", "");
         },
         "2"},
        {"Texas parks: CW from outside the country", "Texas State Parks on the Air",
         [] {
             contact("DL1AB", "DL", "EU", "40", "CW");
             exchange("", "DX", "", "");
         },
         "3"},
        {"Missouri: the bonus station on phone", "Missouri QSO Party", call(missouri, "PH"), "1", "", "100"},
        {"Missouri: the bonus station on CW", "Missouri QSO Party", call(missouri, "CW"), "2", "", "100"},
        {"Missouri: another station keeps its points", "Missouri QSO Party", call(QStringLiteral("W0XX"), "CW"), "6"},
        {"Tennessee: the bonus station", "Tennessee QSO Party", call(tennessee, "CW"), "2", "", "100"},
        {"Hawaii: the bonus station", "Hawaii QSO Party", call(hawaii, "PH"), "1", "", "150"},
        {"New Jersey: the bonus station", "New Jersey QSO Party", call(bonusCall("NEW JERSEY QSO"), "CW"), "2", "", "100"},
        {"Nebraska: the bonus station", "Nebraska QSO Party", call(bonusCall("NEBRASKA QSO"), "CW"), "2", "", "100"},
        {"West Virginia: the bonus station", "WV QSO Party", call(bonusCall("WV QSO"), "CW"), "2", "", "100"},
        {"South Dakota: the bonus station", "South Dakota QSO Party", call(bonusCall("SOUTH DAKOTA"), "CW"), "2", "",
         "100"},
        {"Alaska: CW", "Alaska QSO Party", call(QStringLiteral("KL7AB"), "CW"), "2"},
        {"Alaska: phone", "Alaska QSO Party", call(QStringLiteral("KL7AB"), "PH"), "1"},
        {"Alaska: digital", "Alaska QSO Party", call(QStringLiteral("KL7AB"), "RY"), "4"},
        {"New Hampshire: a digital bonus station", "New Hampshire QSO Party", call(nh, "RY"), "10"},
        {"New Hampshire: the same station on CW", "New Hampshire QSO Party", call(nh, "CW"), "6"},
    };
    for (const Case& c : cases)
        checkDefined(c);
}

TEST_F(ContestDefinitionTest, ClubAndQrpContestsScoreByExchange)
{
    const Case cases[] = {
        {"NOGA: no power in the exchange", "NOGA QSO Party", [] { exchange("", "BOB", "", ""); }, "7"},
        {"NOGA: a power keeps its points", "NOGA QSO Party", [] { exchange("", "BOB", "5W", ""); }, "6"},
        {"FISTS Sprint: a power", "FISTS Sprint", [] { exchange("", "", "", "5W"); }, "2"},
        {"ALARA: a YL on CW doubles", "ALARA Contest",
         [] {
             contact("VK2AB", "VK", "OC", "20", "CW");
             exchange("", "", "", "YL");
         },
         "8"},
        {"ALARA: an OM on phone", "ALARA Contest",
         [] {
             contact("VK2AB", "VK", "OC", "20", "PH");
             exchange("", "", "", "OM");
         },
         "3"},
        {"CVA DX: Brazil to Brazil", "CVA DX Contest",
         [] {
             own("PY", "SA");
             contact("PY2AA", "PY");
             exchange("", "ZZ", "", "");
         },
         "2"},
        {"CVA DX: Brazil from abroad", "CVA DX Contest",
         [] {
             own("DL", "EU");
             contact("PY2AA", "PY");
             exchange("", "ZZ", "", "");
         },
         "3"},
        {"CVA DX: a military station", "CVA DX Contest",
         [] {
             own("DL", "EU");
             contact("PY2AA", "PY");
             exchange("", "MIL", "", "");
         },
         "5"},
        {"SMIRK: a member number", "SMIRK Contest", [] { exchange("1234", "", "", ""); }, "2"},
        {"SMIRK: no member number", "SMIRK Contest", [] { exchange("", "", "", ""); }, "1"},
        {"PODXS 31 Flavors: one point", "PODXS 070 31 Flavors Contest", [] { contact("K1AB", "K", "NA"); }, "1"},
        {"Valentine Sprint: a YL", "070 Club Valentine Sprint", [] { exchange("", "YL", "", ""); }, "2"},
        {"Valentine Sprint: an OM keeps its points", "070 Club Valentine Sprint", [] { exchange("", "OM", "", ""); }, "6"},
        {"Bacon: a non-member in the own continent", "Run For The Bacon",
         [] {
             own("K", "NA");
             contact("W1AW", "K", "NA");
             exchange("", "", "5W", "");
         },
         "1"},
        {"Bacon: a non-member across continents", "Run For The Bacon",
         [] {
             own("K", "NA");
             contact("DL1AB", "DL", "EU");
             exchange("", "", "5W", "");
         },
         "5"},
        {"QRP ARCI New Years: own continent", "QRP ARCI New Years Sprint",
         [] {
             own("K", "NA");
             contact("W1AW", "K", "NA");
             exchange("", "5W", "", "");
         },
         "2"},
        {"QRP ARCI New Years: another continent", "QRP ARCI New Years Sprint",
         [] {
             own("K", "NA");
             contact("DL1AB", "DL", "EU");
             exchange("", "5W", "", "");
         },
         "4"},
        {"BARTG: a contact without points gets one", "BARTG HF RTTY Contest",
         [] {
             contact("G4AB", "G", "EU", "20", "RY");
             QsoCols[8].clear();
         },
         "1"},
    };
    for (const Case& c : cases)
        checkDefined(c);
}

TEST_F(ContestDefinitionTest, SprintsAndPartiesScoreByClassAndRepeats)
{
    const auto ownMessage = [](const char* text) { FKeyMessage(9) = QString::fromLatin1(text); };
    const Case cases[] = {
        {"Snowshoe: a station's first contact", "Snowshoe Run", [] { contact("K1AB", "K", "NA"); }, "3", "@K1AB^"},
        {"Snowshoe: the same station again", "Snowshoe Run",
         [] {
             contact("K1AB", "K", "NA");
             WorkedMults = QStringLiteral("@K1AB^");
         },
         "2", "@K1AB^@K1AB^"},
        {"Snowshoe: the fourth contact with a station", "Snowshoe Run",
         [] {
             contact("K1AB", "K", "NA");
             WorkedMults = QStringLiteral("@K1AB^@K1AB^@K1AB^");
         },
         "0", "@K1AB^@K1AB^@K1AB^"},
        {"Feld-Hell: a QRP station adds 2", "Feld-Hell Club Sprint", [] { contact("K1AB/QRP", "K", "NA"); }, "8"},
        {"UFT YL: YL to YL", "UFT YL Contest",
         [ownMessage] {
             ownMessage("599 001 YL");
             exchange("", "", "YL", "");
         },
         "2"},
        {"UFT YL: OM to YL", "UFT YL Contest",
         [ownMessage] {
             ownMessage("599 001 OM");
             exchange("", "", "YL", "");
         },
         "1"},
        {"UFT YL: OM to OM", "UFT YL Contest",
         [ownMessage] {
             ownMessage("599 001 OM");
             exchange("", "", "OM", "");
         },
         "0"},
        {"HOT Party: class A works class D", "AGCW HOT Party",
         [ownMessage] {
             ownMessage("599 001 A");
             exchange("", "", "D", "");
         },
         "3"},
        {"HOT Party: class D works class D", "AGCW HOT Party",
         [ownMessage] {
             ownMessage("599 001 D");
             exchange("", "", "D", "");
         },
         "4"},
        {"HOT Party: class B works class B", "AGCW HOT Party",
         [ownMessage] {
             ownMessage("599 001 B");
             exchange("", "", "B", "");
         },
         "1"},
        {"CQ-WE: the points as received", "CQ-WE Contest", [] { exchange("", "BOB", "42", "4"); }, "4"},
        {"GTC CW Cup: the bonus station", "GTC CW Cup",
         [] {
             contact("x");
             QsoCols[4] = contestcalls::GtcBonusCall;
         },
         "100"},
        {"15 m SSTV: own country", "15-Meter SSTV Dash Contest",
         [] {
             own("K", "NA");
             contact("W1AW", "K", "NA", "15", "SSTV");
         },
         "1"},
        {"15 m SSTV: own continent", "15-Meter SSTV Dash Contest",
         [] {
             own("K", "NA");
             contact("VE3AB", "VE", "NA", "15", "SSTV");
         },
         "3"},
        {"15 m SSTV: another continent keeps its points", "15-Meter SSTV Dash Contest",
         [] {
             own("K", "NA");
             contact("DL1AB", "DL", "EU", "15", "SSTV");
         },
         "6"},
        {"FISTS Ladder: a club member", "FISTS Ladder Contest",
         [this] { host.boxes[Host::Box::AllText] = QStringLiteral("fists club member"); }, "3"},
        {"FISTS Ladder: a club station", "FISTS Ladder Contest",
         [] {
             contact("x");
             QsoCols[4] = contestcalls::FistsClubCalls.value(0);
         },
         "5"},
        {"KCJ: neither side in Japan", "KCJ Contest",
         [] {
             OwnCall = QStringLiteral("DL1AB");
             contact("W1AW");
         },
         "0"},
        {"KCJ: a Japanese station keeps its points", "KCJ Contest",
         [this] {
             host.japanese = {QStringLiteral("JA1ABC")};
             OwnCall = QStringLiteral("DL1AB");
             contact("JA1ABC");
         },
         "6"},
        {"Straight key: class A works class B", "AGCW Straight Key Party",
         [this] {
             host.boxes[Host::Box::OPName] = QStringLiteral("HANS A");
             exchange("", "B", "", "");
         },
         "7"},
        {"Straight key: class C works class C", "AGCW Straight Key Party",
         [this] {
             host.boxes[Host::Box::OPName] = QStringLiteral("HANS C");
             exchange("", "C", "", "");
         },
         "2"},
        {"TRC DX: a station outside the club", "TRC DX Contest",
         [] {
             exchange("", "", "001", "");
             WorkedMults = QStringLiteral("@TRC^");
         },
         "1", "@XXX^"},
        {"TRC DX: a club station keeps its points", "TRC DX Contest", [] { exchange("", "", "TRC", ""); }, "6"},
    };
    for (const Case& c : cases)
        checkDefined(c);
}

// WAE: a new multiplier weighs 4 on 80 m, 3 on 40 m and 2 on the higher
// bands, as the contest's rules weigh them; a contact whose report column
// holds "/" adds none.
TEST_F(ContestDefinitionTest, WaeMultipliersWeighByBand)
{
    const QString wae = QStringLiteral("WAEDX Contest");
    ASSERT_TRUE(defs->contains(wae));
    const struct
    {
        const char* band;
        const char* report;
        double amount;
    } cases[] = {{"80", "599", 4}, {"40", "599", 3}, {"20", "599", 2}, {" 10 ", "599", 2}, {"80", "599/QTC", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(livemult::adjMultAmount(wae.toUpper(), QLatin1String(c.report), QLatin1String(c.band)), c.amount)
            << c.band << " " << c.report;
}

TEST_F(ContestDefinitionTest, WorldWideAndNationalContestsScoreByTheirRules)
{
    const Case cases[] = {
        {"CQ WW: North America across entities", "CQ World Wide DX Contest",
         [] { own("K", "NA"); contact("VE3AB", "VE", "NA"); }, "2"},
        {"CQ WW: own entity keeps its points", "CQ World Wide DX Contest",
         [] { own("K", "NA"); contact("W1AW", "K", "NA"); }, "6"},
        {"WAG: Germany to Germany", "Worked All Germany Contest", [] { own("DL", "EU"); contact("DL2AB", "DL", "EU"); }, "1"},
        {"WAG: Germany to Europe", "Worked All Germany Contest", [] { own("DL", "EU"); contact("F1AB", "F", "EU"); }, "2"},
        {"WAG: Germany to another continent", "Worked All Germany Contest",
         [] { own("DL", "EU"); contact("W1AW", "K", "NA"); }, "5"},
        {"WAG: Germany from outside", "Worked All Germany Contest", [] { own("F", "EU"); contact("DL2AB", "DL", "EU"); }, "3"},
        {"WAG: outside Germany to outside", "Worked All Germany Contest",
         [] { own("F", "EU"); contact("G4AB", "G", "EU"); }, "0"},
        {"ES Open: Estonia keeps its points", "ES-Open HF Championship", [] { own("ES", "EU"); contact("OH1AB", "OH_", "EU"); }, "6"},
        {"ES Open: outside Estonia to outside", "ES-Open HF Championship",
         [] { own("OH_", "EU"); contact("SM1AB", "SM", "EU"); }, "0"},
        {"EPC: a maritime mobile", "EPC WW DX Contest", [] { contact("UA1AB/MM", "UA", "EU"); }, "3"},
        {"RSGB Low Power: more than 10 W", "RSGB Low Power Contest", [] { exchange("", "", "50", ""); }, "5"},
        {"RSGB Low Power: 10 W or less", "RSGB Low Power Contest", [] { exchange("", "", "10", ""); }, "10"},
        {"RSGB Low Power: a portable at 10 W", "RSGB Low Power Contest",
         [] {
             contact("G4AB/P", "G", "EU");
             exchange("", "", "5", "");
         },
         "15"},
        {"GACW: South America within the own entity", "GACW CW DX Contest",
         [] { own("LU", "SA"); contact("LU1AB", "LU", "SA"); }, "0"},
        {"GACW: South America across entities", "GACW CW DX Contest",
         [] { own("LU", "SA"); contact("PY1AB", "PY", "SA"); }, "2"},
        {"GACW: South America from another continent", "GACW CW DX Contest",
         [] { own("DL", "EU"); contact("PY1AB", "PY", "SA"); }, "3"},
        {"ON Contest: neither side in Belgium", "ON Contest", [] { own("DL", "EU"); contact("F1AB", "F", "EU"); }, "0"},
        {"ON Contest: a Belgian station", "ON Contest", [] { own("DL", "EU"); contact("ON4AB", "ON_", "EU"); }, "6"},
        {"NCCC Sprint: North America", "NCCCSprint Ladder", [] { own("K", "NA"); contact("VE3AB", "VE", "NA"); }, "1"},
        {"NCCC Sprint: another continent", "NCCCSprint Ladder", [] { own("K", "NA"); contact("DL1AB", "DL", "EU"); }, "0"},
        {"VK Shires: neither side in Australia", "VK Shires Contest",
         [] { own("ZL", "OC"); contact("JA1AB", "JA", "AS"); }, "0"},
        {"VK Shires: an Australian station", "VK Shires Contest", [] { own("ZL", "OC"); contact("VK2AB", "VK", "OC"); }, "6"},
        {"Baltic: from the Baltic to Europe", "Baltic Contest", [] { own("ES", "EU"); contact("OH1AB", "OH_", "EU"); }, "1"},
        {"Baltic: Europe to the Baltic", "Baltic Contest", [] { own("OH_", "EU"); contact("YL2AB", "YL", "EU"); }, "10"},
        {"Helvetia: Switzerland worked from abroad", "Helvetia Contest",
         [] { own("DL", "EU"); contact("HB9AB", "HB", "EU"); }, "3"},
        {"Helvetia: Switzerland to another continent", "Helvetia Contest",
         [] { own("HB", "EU"); contact("W1AW", "K", "NA"); }, "3"},
        {"Helvetia: Switzerland to Europe", "Helvetia Contest", [] { own("HB", "EU"); contact("DL1AB", "DL", "EU"); }, "1"},
        {"RSGB 80 m: neither side in the UK", "RSGB 80 Mtr Club Championship",
         [] { own("DL", "EU"); contact("F1AB", "F", "EU", "80"); }, "0"},
        {"RSGB 80 m: a UK station", "RSGB 80 Mtr Club Championship",
         [] { own("DL", "EU"); contact("G4AB", "G", "EU", "80"); }, "6"},
    };
    for (const Case& c : cases)
        checkDefined(c);
}

TEST_F(ContestDefinitionTest, LighthouseStationsEarnTheirBonus)
{
    const Case c = {"a lighthouse in the call-book text", "Lighthouse Christmas Lights QSO Party",
                    [this] { host.boxes[Host::Box::AllText] = QStringLiteral("arlhs usa 123"); }, "9"};
    checkDefined(c);
}

// Each definition must be usable as shipped: its multiplier list is shipped
// beside it, the cursor advances to an exchange column it labels, its set-up
// name fits the set-up file name and it names the Cabrillo contest.
TEST_F(ContestDefinitionTest, EveryDefinitionNamesItsListColumnsAndCabrilloContest)
{
    ASSERT_FALSE(defs->isEmpty());
    for (auto it = defs->cbegin(); it != defs->cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QString dat = field(it.key(), "DAT");
        EXPECT_TRUE(QFile::exists(QStringLiteral(QVK_DATA_DIR "/") + dat + QStringLiteral(".DAT"))) << dat.toStdString();
        const QString advance = field(it.key(), "AdvanceCol");
        EXPECT_FALSE(conv::Nz(it.value().value(QStringLiteral("Col") + advance + QStringLiteral("Label"))).isEmpty())
            << "advances to column " << advance.toStdString();
        EXPECT_FALSE(field(it.key(), "ContestName").isEmpty());
        const QString url = field(it.key(), "URL");
        EXPECT_TRUE(url.isEmpty() || url.startsWith(QLatin1String("https://"))) << url.toStdString();
    }
}

// The names the rules compare exactly or by their own case.
TEST_F(ContestDefinitionTest, NamesMatchTheirRulesKeys)
{
    const std::pair<const char*, const char*> equal[] = {
        {"South Carolina QSO Party", "SOUTH CAROLINA QSO PARTY"},
        {"WWSA CW Contest", "WWSA CW Contest"},
        {"Midwinter Contest", "Midwinter Contest"},
        {"KCJ Contest", "KCJ Contest"},
        {"CQ World Wide DX Contest", "CQ World Wide DX Contest"},
    };
    for (const auto& [name, key] : equal) {
        ASSERT_TRUE(defs->contains(QLatin1String(name))) << name;
        const QString n = QLatin1String(name);
        EXPECT_TRUE(n == QLatin1String(key) || n.toUpper() == QLatin1String(key)) << name;
    }
}

// The exchange multipliers of the logging path, run under the shipped
// names: the multiplier value in column 18, the worked string and the boxes.
namespace exchangetest {

using exchmult::Host;

class Boxes : public Host
{
public:
    QString box(Box b) override { return boxes.value(b); }
    void setBox(Box b, const QString& text) override { boxes[b] = text; }
    QString contestText() override { return contest; }

    QHash<Box, QString> boxes;
    QString contest;
};

struct Case
{
    const char* what;
    const char* contest;
    std::function<void()> setup;  // starts from: key "20", value "OH", band "20", points "3"
    const char* value;            // column 18 afterwards
    const char* worked;           // WorkedMults afterwards
    const char* mults;            // the multiplier box afterwards (starts "10")
    const char* points = "3";
    const char* bonus = "";
};

class ContestDefinitionExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    static void clear()
    {
        QsoCols.fill(QString());
        for (QString* s : {&WorkedMults, &MultKey, &OwnState, &MyEntity, &CurBand})
            s->clear();
        Info4Column = 0;
        USAStateCB = 0;
    }

    void check(const Case& c)
    {
        SCOPED_TRACE(c.what);
        clear();
        ASSERT_TRUE(names.contains(QLatin1String(c.contest))) << c.contest << " is not defined";
        boxes = Boxes();
        boxes.contest = QLatin1String(c.contest);
        boxes.boxes[Host::Box::TotalMult] = QStringLiteral("10");
        MultKey = QStringLiteral("20");
        QsoCols[18] = QStringLiteral("OH");
        QsoCols[8] = QStringLiteral("3");
        USAStateCB = 1;
        CurBand = QStringLiteral("20");
        c.setup();
        exchmult::checkMoreS(boxes);
        EXPECT_EQ(QsoCols[18], QString::fromLatin1(c.value));
        EXPECT_EQ(WorkedMults, QString::fromLatin1(c.worked));
        EXPECT_EQ(boxes.box(Host::Box::TotalMult), QString::fromLatin1(c.mults));
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(c.points));
        EXPECT_EQ(boxes.box(Host::Box::Bonus), QString::fromLatin1(c.bonus));
    }

    QStringList names = shippedDefinitions().keys();
    Boxes boxes;
};

TEST_F(ContestDefinitionExchangeTest, ExchangeMultipliersCountByTheContestsRules)
{
    const auto value = [](const char* v, const char* mode = "CW") {
        return [v, mode] {
            QsoCols[18] = QString::fromLatin1(v);
            QsoCols[3] = QString::fromLatin1(mode);
        };
    };
    const Case cases[] = {
        {"RAC Canada Day: a province on CW", "RAC Canada Day Contest", value("ON"), "ON", "@20CWON^", "11"},
        {"RAC Canada Day: the province again on phone counts once more", "RAC Canada Day Contest",
         [] {
             QsoCols[18] = QStringLiteral("ON");
             QsoCols[3] = QStringLiteral("PH");
             WorkedMults = QStringLiteral("@20CWON^");
         },
         "ON", "@20CWON^@20PHON^", "11"},
        {"RAC Canada Winter: a serial number is no multiplier", "RAC Canada Winter Contest", value("123"), "123", "",
         "10"},
        {"UBA Spring: a section counts 3", "UBA Spring Contest",
         [] { QsoCols[11] = QStringLiteral("AAA"); }, "OH", "@AAA^", "13"},
        {"UBA Spring: a Belgian station counts 1", "UBA Spring Contest",
         [] {
             QsoCols[11] = QStringLiteral("001");
             QsoCols[25] = QStringLiteral("ON_");
         },
         "OH", "@ON_^", "11"},
        {"7QP: a state outside the seventh area scores nothing from outside it", "7QP (7th Area QSO Party)",
         [] {
             OwnState = QStringLiteral("CA");
             QsoCols[18] = QStringLiteral("OR");
         },
         "", "", "10", "0"},
        {"7QP: a county counts", "7QP (7th Area QSO Party)",
         [] {
             OwnState = QStringLiteral("CA");
             QsoCols[18] = QStringLiteral("ORDES");
         },
         "ORDES", "@20ORDES^", "11"},
        {"Bucharest: only a Romanian station's exchange counts", "Bucharest Digital Contest",
         [] { QsoCols[25] = QStringLiteral("DL"); }, "OH", "", "10"},
        {"Bucharest: a Romanian station's exchange", "Bucharest Digital Contest",
         [] {
             QsoCols[25] = QStringLiteral("YO");
             QsoCols[18] = QStringLiteral("XC");
         },
         "XC", "@20XC^", "11"},
        {"SKCC: a Senator's number earns 15", "SKCC Weekend Sprintathon", value("1234S"), "1234S", "@201234S^", "10",
         "3", "15"},
        {"SKCC: a Centurion's number earns 5", "SKCC Weekend Sprintathon", value("1234C"), "1234C", "@201234C^", "10",
         "3", "5"},
    };
    for (const Case& c : cases)
        check(c);
}

// RSGB 1.8 MHz: one multiplier box, and 5 more points for every new
// multiplier on 160 m, added to the score at once.
TEST_F(ContestDefinitionExchangeTest, TopBandMultipliersAddPoints)
{
    const Case c = {"a new district on 160 m", "RSGB 1.8 MHz Contest",
                    [this] {
                        CurBand = QStringLiteral("160");
                        boxes.boxes[Host::Box::TotalPoints] = QStringLiteral("30");
                        boxes.boxes[Host::Box::PPower] = QStringLiteral("10");
                    },
                    "OH", "@20OH^", "1"};
    check(c);
    EXPECT_EQ(boxes.box(Host::Box::PPower), QStringLiteral("15"));
    EXPECT_EQ(boxes.box(Host::Box::TotalScore), QStringLiteral("45"));
}

}  // namespace exchangetest

}  // namespace
