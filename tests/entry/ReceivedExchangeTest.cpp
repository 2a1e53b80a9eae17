// The contact keyed with what the worked station sends, as the contest's
// published rules give its exchange, and nothing else: the call, the
// reports and each exchange box by Enter. The entry screen asks for
// exactly those values (no box the station sends nothing for, so that
// Enter on it would stop the contact), logs the contact, and the record
// keeps each value in a field of its own.
#include "EntryWalk.h"

#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QTest>
#include <ostream>

namespace {

struct Received
{
    const char* what;
    const char* contest;
    const char* ownCall;
    const char* ownContinent;
    const char* call;
    QStringList sent;                   // what the station sends after its report, in order
    QList<QPair<QString, QString>> kept; // field of the log -> value
    const char* score = nullptr;        // the score line after the contact, when the case reads it
};

void PrintTo(const Received& r, std::ostream* os)
{
    *os << r.what;
}

class ReceivedExchangeTest : public qvktest::EntryPathFixture, public ::testing::WithParamInterface<Received>
{
protected:
    QString stored(const QString& field) const
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        return conv::Nz(db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR DESC")).field(field)).trimmed();
    }
};

TEST_P(ReceivedExchangeTest, TheStationsExchangeKeyedByEnterIsLoggedAndKeptFieldByField)
{
    const Received& r = GetParam();
    start(r.contest, r.ownCall, r.ownContinent);
    ASSERT_EQ(k->ContestCombo->Text(), QLatin1String(r.contest));
    chooseBand(QStringLiteral("20"));

    QList<int> boxes;
    for (int column : {7, 10, 11, 12})
        if (s->ColField(column)->isVisible())
            boxes << column;
    ASSERT_EQ(boxes.size(), r.sent.size()) << "the entry screen asks for what the station sends";
    qvktest::KeyedContact c{QLatin1String(r.call), QStringLiteral("20"), {}};
    for (qsizetype i = 0; i < boxes.size(); ++i)
        c.exchange.insert(boxes[i], r.sent[i]);
    const qvktest::KeyedWalk walk = enterByKeys(c);
    ASSERT_TRUE(walk.logged) << "Enter stopped at " << walk.stuckAt.toStdString() << " after "
                             << walk.visited.join(u' ').toStdString();
    ASSERT_EQ(records(), 1);
    EXPECT_EQ(stored(QStringLiteral("Call")), QLatin1String(r.call));
    for (const auto& [field, value] : r.kept)
        EXPECT_EQ(stored(field), value) << field.toStdString();
    if (r.score) {
        EXPECT_EQ(line(), r.score);
    }
}

// SP DX: Polish stations send their province's letter, the others their
// serial; from outside Poland only Polish stations count, 3 points each,
// each province once per band. UN DX: a Kazakh station is worth 10 from
// abroad, its district and its country a multiplier each.
// King of Spain, UN DX, UK DX RTTY: the home stations send their province,
// district or area, the others a serial. Venezuelan Independence and
// Africa All Mode: everyone sends a serial. ARRL Rookie Roundup: name, year
// first licensed, state. CQC Winter QSO Party: state, name, member number.
const Received kReceived[] = {
    {"SP DX, a Polish station's province", "SP DX Contest (non SP)", "K1ABC", "NA", "SP5ABC", {"G"},
     {{"Info", "G"}}, "points 3, mults 1, zones 0, continents 1, score 3"},
    {"King of Spain, a Spanish station's province", "King of Spain Contest", "K1ABC", "NA", "EA3ABC", {"B"},
     {{"Info", "B"}}},
    {"King of Spain, another station's serial", "King of Spain Contest", "K1ABC", "NA", "DL1ABC", {"15"},
     {{"Info", "15"}}},
    {"UN DX, a district", "UN DX Contest", "K1ABC", "NA", "UN7ABC", {"L07"}, {{"Info", "L07"}},
     "points 10, mults 2, zones 0, continents 1, score 20"},
    {"UK DX RTTY, a UK area", "UK DX RTTY Contest", "K1ABC", "NA", "G3ABC", {"NG"}, {{"Info", "NG"}}},
    {"Venezuelan Independence, a serial", "Venezuelan Independence Contest", "K1ABC", "NA", "YV5ABC", {"15"},
     {{"Count", "15"}}},
    {"Africa All Mode, a serial", "Africa All MD International DX Contest", "K1ABC", "NA", "ZS6ABC", {"15"},
     {{"Count", "15"}}},
    {"ARRL Rookie Roundup, name, year and state", "ARRL Rookie Roundup", "K1ABC", "NA", "W2XYZ",
     {"BOB", "23", "NY"}, {{"Name", "BOB"}, {"Info", "23"}, {"Prefix", "NY"}}},
    {"CQC Winter QSO Party, state, name and member", "CQC Winter QSO Party", "K1ABC", "NA", "W0ABC",
     {"CO", "JIM", "1234"}, {{"Prefix", "CO"}, {"Name", "JIM"}, {"Info1", "1234"}}},
};

INSTANTIATE_TEST_SUITE_P(Published, ReceivedExchangeTest, ::testing::ValuesIn(kReceived),
                         [](const ::testing::TestParamInfo<Received>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

} // namespace
