// The definitions of the contests scored by the world-wide, NOGA and RoPoCo
// rule tables: each one is read from the built CONTEST.MDB and a few
// contacts are entered under its name through the live scoring, so a name
// that misses its rule's key shows up as the definition's default points.
#include "contest/ContestDefinitionSupport.h"

#include "contest/definitions/ContestCalls.h"
#include "ui/Dialogs.h"

#include <QStringList>

namespace worldwidedefinitiontest {

using namespace livetest;
using livescore::Host;

// Answers every message with OK and keeps its text.
class WorldWideDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest& request) override
    {
        prompts << request.prompt;
        return {};
    }
    QStringList prompts;
};

class WorldWideDefinitionTest : public contestdefs::DefinitionFixture
{
protected:
    void SetUp() override
    {
        DefinitionFixture::SetUp();
        previous_ = ui::setDialogProvider(&dialogs_);
    }
    void TearDown() override { ui::setDialogProvider(previous_); }

    void checkAll(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
            checkDefined(c);
    }

    WorldWideDialogs dialogs_;
    ui::DialogProvider* previous_ = nullptr;
};

// A contact with the worked call given in full (a placeholder club call may
// hold characters the contact builder is not meant for).
std::function<void()> workedCall(const QString& call, const char* entity = "K", const char* continent = "NA")
{
    return [call, entity, continent] {
        own("K", "NA");
        contact("x", entity, continent);
        QsoCols[4] = call;
    };
}

TEST_F(WorldWideDefinitionTest, WorldWideTableContestsScoreByTheirRules)
{
    const auto usa = [this](const char* ownCall, const char* call, QStringList american) {
        return [this, ownCall, call, american] {
            host.american = QSet<QString>(american.begin(), american.end());
            OwnCall = QString::fromLatin1(ownCall);
            contact(call);
        };
    };
    checkAll({
        {"HSKC: a 10 W station", "Hungarian Straight Key Contest", [] { exchange("012", "", "A", ""); }, "3"},
        {"HSKC: a 100 W station", "Hungarian Straight Key Contest", [] { exchange("012", "", "B", ""); }, "1"},
        {"QRP ARCI Fall: a non-member across continents", "QRP ARCI Fall QSO Party",
         [] {
             own("K", "NA");
             contact("DL1AB", "DL", "EU");
             exchange("", "DL", "5W", "");
         },
         "4"},
        {"QRP ARCI Fall: a non-member on the own continent", "QRP ARCI Fall QSO Party",
         [] {
             own("K", "NA");
             contact("W1AW", "K", "NA");
             exchange("", "CT", "5W", "");
         },
         "2"},
        {"QRP ARCI Fall: a member keeps the member points", "QRP ARCI Fall QSO Party",
         [] {
             own("K", "NA");
             contact("W1AW", "K", "NA");
             exchange("", "CT", "1234", "");
         },
         "6"},
        {"MARAC: neither side in the USA", "MARAC County Hunters Contest",
         usa("DL1AB", "F1AB", {QStringLiteral("W1AW")}), "0"},
        {"MARAC: a US station worked from abroad", "MARAC County Hunters Contest",
         usa("DL1AB", "W1AW", {QStringLiteral("W1AW")}), "6"},
        {"MARAC: abroad worked from the USA", "MARAC County Hunters Contest",
         usa("W1AW", "F1AB", {QStringLiteral("W1AW")}), "6"},
        {"Hunting Lions: the Lions club station", "Hunting Lions in the Air Contest",
         workedCall(contestcalls::LionsClubCall), "25"},
        {"Hunting Lions: another station", "Hunting Lions in the Air Contest", workedCall(QStringLiteral("W1AW")),
         "6"},
        // Outside Asia the points come from the band table of the look-up.
        {"All Asian: worked from outside Asia", "All Asian DX Contest",
         [] {
             own("DL", "EU");
             contact("JA1AB", "JA", "AS");
         },
         "X"},
        {"All Asian: worked from Asia", "All Asian DX Contest",
         [] {
             own("JA", "AS");
             contact("DL1AB", "DL", "EU");
         },
         "6"},
        {"UR DIGI: Ukraine to Ukraine", "Ukrainian DX DIGI Contest",
         [] {
             own("UR", "EU");
             contact("UT1AB", "UR", "EU", "20");
         },
         "1"},
        {"UR DIGI: Ukraine to Ukraine on 80 m", "Ukrainian DX DIGI Contest",
         [] {
             own("UR", "EU");
             contact("UT1AB", "UR", "EU", "80");
         },
         "2"},
        {"UR DIGI: Belarus to Ukraine", "Ukrainian DX DIGI Contest",
         [] {
             own("EU", "EU");
             contact("UT1AB", "UR", "EU", "20");
         },
         "5"},
        {"UR DIGI: Belarus to Ukraine on 80 m", "Ukrainian DX DIGI Contest",
         [] {
             own("EU", "EU");
             contact("UT1AB", "UR", "EU", "80");
         },
         "10"},
        // The rule gives the European rate to Belarus only; the public rules
        // give 5 to every European station working Ukraine.
        {"UR DIGI: Germany to Ukraine keeps the table points", "Ukrainian DX DIGI Contest",
         [] {
             own("DL", "EU");
             contact("UT1AB", "UR", "EU", "20");
         },
         "6"},
        // The public rules score by country and continent; the rule pays 5
        // for a station sending category B.
        {"EA QRP: a category B station", "EA QRP CW Contest", [] { exchange("", "B", "", ""); }, "5"},
        {"EA QRP: a category A station", "EA QRP CW Contest", [] { exchange("", "A", "", ""); }, "6"},
        // The organisers also give North American stations a point for each
        // other; the rule scores only contacts across the NA border.
        {"Phone Fray: North America to North America", "Phone Fray",
         [] {
             own("K", "NA");
             contact("VE3AB", "VE", "NA");
         },
         "0"},
        {"Phone Fray: outside North America on both sides", "Phone Fray",
         [] {
             own("DL", "EU");
             contact("JA1AB", "JA", "AS");
         },
         "0"},
        {"Phone Fray: North America to Europe", "Phone Fray",
         [] {
             own("K", "NA");
             contact("DL1AB", "DL", "EU");
         },
         "6"},
        // Inside the area (either side) the contact keeps the definition's
        // points (one, as the public rules give); outside it scores nothing.
        // The EANET row, whose key is inside the name, leaves it alone.
        {"SEANET: a member-area station", "SEANET Contest",
         [] {
             own("DL", "EU");
             MyPrefix = QStringLiteral("DL");
             contact("JA1AB", "JA", "AS");
             exchange("", "", "9V", "");
         },
         "6"},
        {"SEANET: worked from inside the area", "SEANET Contest",
         [] {
             own("9V", "AS");
             MyPrefix = QStringLiteral("9V");
             contact("F1AB", "F", "EU");
             exchange("", "", "F", "");
         },
         "6"},
        {"SEANET: neither side in the area", "SEANET Contest",
         [] {
             own("DL", "EU");
             MyPrefix = QStringLiteral("DL");
             contact("F1AB", "F", "EU");
             exchange("", "", "F", "");
         },
         "0"},
        {"QCWA: the bonus station the first time", "QCWA QSO Party", workedCall(contestcalls::QcwaBonusCall), "6",
         "@QCWA-BONUS-CALL^", "100"},
        {"QCWA: the bonus station again", "QCWA QSO Party",
         [] {
             workedCall(contestcalls::QcwaBonusCall)();
             WorkedMults = QStringLiteral("@QCWA-BONUS-CALL^");
         },
         "6", "@QCWA-BONUS-CALL^"},
        {"WAB HF: Britain to abroad", "WAB HF Phone Contest",
         [] {
             own("G", "EU");
             contact("DL1AB", "DL", "EU");
         },
         "6"},
        {"WAB HF: Britain to Britain", "WAB HF Phone Contest",
         [] {
             own("G", "EU");
             contact("GW4AB", "GW", "EU");
         },
         "0"},
        {"WAB HF: abroad to abroad", "WAB HF Phone Contest",
         [] {
             own("DL", "EU");
             contact("F1AB", "F", "EU");
         },
         "0"},
    });
}

// The organisers give 5 points to a QRPp (A) station and the distance
// points to everyone; the rule pays 5 for class B and the distance points
// (own country 1, own continent 2, others 4) only to club members (M).
TEST_F(WorldWideDefinitionTest, PortugueseQrpScoresByClassAndDistance)
{
    const QString name = QStringLiteral("Portuguese QRP Contest");
    const auto member = [](const char* ownEntity, const char* ownContinent, const char* entity,
                           const char* continent) {
        return [=] {
            own(ownEntity, ownContinent);
            contact("x", entity, continent);
            exchange("", "M", "", "");
        };
    };
    checkAll({
        {"a category B station", name, [] { exchange("", "B", "", ""); }, "5"},
        {"a member of the own country", name, member("CT", "EU", "CT", "EU"), "1"},
        {"a member of the own continent", name, member("CT", "EU", "EA", "EU"), "2"},
        {"a member on another continent", name, member("CT", "EU", "PY", "SA"), "4"},
        {"anyone else keeps the table points", name, [] { exchange("", "A", "", ""); }, "6"},
    });
}

TEST_F(WorldWideDefinitionTest, NogaTableContestsScoreByTheirRules)
{
    const auto zone = [](const char* zoneOrCode, const char* entity, const char* continent) {
        return [=] {
            OwnItuZone = QStringLiteral("29");
            own("UA", "EU");
            contact("x", entity, continent);
            exchange("", zoneOrCode, "", "");
        };
    };
    // The definition's 40 m points within the own continent are 3; the
    // rule multiplies them (the organisers' example: SV8 /QRP on 40 m, 18).
    const auto greek = [](const char* call) {
        return [call] {
            contact(call, "", "", "40");
            QsoCols[8] = QStringLiteral("3");
        };
    };
    const auto tenTen = [](const char* c11) { return [c11] { exchange("", "JOE", c11, "OH"); }; };
    const auto france = [](const char* entity, const char* continent) {
        return [=] {
            own("DL", "EU");
            contact("x", entity, continent);
        };
    };
    checkAll({
        {"ARS: a power", "ARS Flight of the Bumblebees", [] { exchange("", "VA", "5W", ""); }, "1"},
        {"ARS: a bumblebee number", "ARS Flight of the Bumblebees", [] { exchange("", "VA", "123", ""); }, "3"},
        {"RRTC: the own ITU zone", "Russian Radiosport Team Championship (RRTC)", zone("29", "UA", "EU"), "1"},
        {"RRTC: another zone of the own continent", "Russian Radiosport Team Championship (RRTC)",
         zone("28", "DL", "EU"), "3"},
        {"RRTC: another continent", "Russian Radiosport Team Championship (RRTC)", zone("8", "K", "NA"), "5"},
        {"RRTC: a team code keeps the table points", "Russian Radiosport Team Championship (RRTC)",
         zone("XYZ", "UA", "EU"), "6"},
        {"Gold Rush: a club station", "The Great Colorado Gold Rush",
         workedCall(contestcalls::ClubStationCalls.value(1)), "5"},
        {"Gold Rush: another station", "The Great Colorado Gold Rush", workedCall(QStringLiteral("W0AB")), "6"},
        {"DDFM 50: a department after the call", "DDFM 50 MHz Contest", [] { contact("F1ABC/75"); }, "6", "@75^",
         "", 1},
        {"DDFM 50: the department again", "DDFM 50 MHz Contest",
         [] {
             contact("F5XY/75");
             WorkedMults = QStringLiteral("@75^");
         },
         "6", "@75^"},
        {"DDFM 50: a call without a department", "DDFM 50 MHz Contest", [] { contact("F1ABC"); }, "6"},
        {"ARR PSK63: a bonus station", "ARR PSK63 Contest", workedCall(contestcalls::ArrBonusCalls.value(2)), "10"},
        {"ARR PSK63: another station", "ARR PSK63 Contest", workedCall(QStringLiteral("CT1AB")), "6"},
        // One point, and one more for each club number held (10-10, 070, EPC).
        {"10-10: no club number", "10-10 Int Open Season PSK Contest", tenTen(""), "1"},
        {"10-10: a 10-10 number", "10-10 Int Open Season PSK Contest", tenTen("10X 15675"), "2"},
        {"10-10: two club numbers", "10-10 Int Open Season PSK Contest", tenTen("10X 15675 070 359"), "3"},
        {"10-10: all three club numbers", "10-10 Int Open Season PSK Contest", tenTen("10X 15675 070 359 EPC 299"),
         "4"},
        {"Aegean: a QRP station doubles", "Aegean RTTY Contest", greek("YU7AB/QRP"), "6"},
        {"Aegean: an island station triples", "Aegean RTTY Contest", greek("SV9ABC"), "9"},
        {"Aegean: a QRP island station", "Aegean RTTY Contest", greek("SV8AB/QRP"), "18"},
        {"Aegean: another station keeps its points", "Aegean RTTY Contest", greek("SV1ABC"), "3"},
        {"All Mie: outside Mie scores nothing", "All Mie 33 Contest", [] { contact("JA1ABC"); }, "0"},
        {"All Mie: a Mie station", "All Mie 33 Contest", [] { contact("JA2ABC/ME"); }, "3"},
        {"All Mie: a Mie station sending MEJ", "All Mie 33 Contest", [] { contact("JA2ABC/MEJ"); }, "1"},
        {"France BPSK: a French station", "France BPSK63 Contest", france("F", "EU"), "25"},
        {"France BPSK: the own country", "France BPSK63 Contest", france("DL", "EU"), "10"},
        {"France BPSK: the own continent", "France BPSK63 Contest", france("OK", "EU"), "20"},
        {"France BPSK: another continent", "France BPSK63 Contest", france("K", "NA"), "50"},
        {"France BPSK: a bonus station", "France BPSK63 Contest",
         [] {
             own("DL", "EU");
             contact("x", "K", "NA");
             QsoCols[4] = contestcalls::BpskBonusCalls.value(0);
         },
         "50", "", "100"},
    });
}

// The received zone is also the multiplier column and shown beside the
// entry; a team code is neither.
TEST_F(WorldWideDefinitionTest, RrtcZoneGoesToTheMultiplierColumn)
{
    const QString rrtc = QStringLiteral("Russian Radiosport Team Championship (RRTC)");
    // The zone column and the multiplier key are looked for by the exact
    // capitals of the key.
    EXPECT_TRUE(rrtc.contains(QLatin1String("RRTC")));
    checkDefined({"a zone", rrtc, [] { OwnItuZone = QStringLiteral("29"); exchange("", "30", "", ""); }, "3"});
    EXPECT_EQ(QsoCols[11], QStringLiteral("30"));
    EXPECT_EQ(host.boxes.value(Host::Box::Text2), QStringLiteral("30"));
    checkDefined({"a team code", rrtc, [] { exchange("", "ABC", "", ""); }, "6"});
    EXPECT_EQ(QsoCols[11], QString());
    EXPECT_FALSE(host.boxes.contains(Host::Box::Text2));
}

TEST_F(WorldWideDefinitionTest, RopocoTableContestsScoreByTheirRules)
{
    const QString stPatrick = QStringLiteral("070 Club St. Patrick's Day Contest");
    checkAll({
        {"St. Patrick: a letter of the phrase", stPatrick, [] { contact("EI2R"); }, "6"},
        {"St. Patrick: the last letter of ERIN", stPatrick,
         [this] {
             // Every case starts from the program's own state; the message
             // of the finished word is answered here.
             ui::setDialogProvider(&dialogs_);
             PhraseTarget = QStringLiteral("ERINGOBRAGH");
             PhraseLetters = QStringLiteral("ERI        ");
             contact("EI1N");
         },
         "6", "", "100"},
        {"DSW: a club station", "DSW Contest", workedCall(contestcalls::DswStationCalls.value(3) + QStringLiteral("/P")),
         "5"},
        {"DSW: another station", "DSW Contest", workedCall(QStringLiteral("DL1AB")), "6"},
    });
    EXPECT_EQ(dialogs_.prompts, QStringList{QStringLiteral("You have spelled ERIN and have earned 100 bonus points")});
}

// The four QRP ARCI contests of the shared row: a non-member (a power in
// the exchange) scores by continent, a member keeps the member points.
TEST_F(WorldWideDefinitionTest, QrpArciContestsScoreNonMembersByContinent)
{
    const auto qrp = [](const char* entity, const char* continent, const char* memberOrPower) {
        return [=] {
            own("K", "NA");
            contact("x", entity, continent);
            exchange("", "", memberOrPower, "");
        };
    };
    for (const char* name : {"QRP ARCI Winter Fireside SSB Sprint", "QRP ARCI Spring QSO Party",
                             "QRP ARCI Hoot Owl Sprint", "QRP ARCI QRP To The Field"}) {
        SCOPED_TRACE(name);
        const QString contest = QLatin1String(name);
        checkAll({
            {"own continent", contest, qrp("VE", "NA", "5W"), "2"},
            {"another continent", contest, qrp("DL", "EU", "1W"), "4"},
            {"a member", contest, qrp("DL", "EU", "1234"), "6"},
        });
    }
}

}  // namespace worldwidedefinitiontest
