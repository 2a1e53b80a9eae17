// The Cabrillo files of RTTY contests, and of CW and phone ones, whose every
// station sends one part after its report (the year of its first licence,
// its area, its serial, its CQ zone, its state or continent; in the TRC DX
// Contest a member's "TRC" after its serial): keyed on the entry screen,
// re-scored and written, each QSO line carries
// the entrant's part as sent and each station's as received.
#include "DxPublishedSupport.h"

#include "core/Kestrion.h"

namespace rttycabrillotest {

struct Case
{
    const char* contest;
    std::pair<const char*, const char*> ownCallAndContinent;
    // The entry column the part is keyed in, and the box of the Cabrillo
    // dialog that takes the part sent, with that part.
    int column;
    std::pair<const char*, const char*> sentBoxAndPart;
    // Each contact: the call, the band and the part received.
    std::vector<std::array<const char*, 3>> contacts;
    const char* qsoFields;
    // The own CQ zone of the station settings, for a contest whose stations
    // send their zone.
    const char* ownCqZone = "";
    // The serial each station sent, keyed in column 7 before the part, for
    // a contest whose part comes after a serial; none: the part alone.
    std::vector<const char*> serials = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.contest; }

class RttyCabrilloTest : public dxpublished::PublishedStation, public ::testing::WithParamInterface<Case>
{};

TEST_P(RttyCabrilloTest, TheFileCarriesThePartSentAndEachStationsAsReceived)
{
    const Case& c = GetParam();
    const auto [sentBox, sent] = c.sentBoxAndPart;
    start(c.contest, c.ownCallAndContinent.first, c.ownCallAndContinent.second);
    OwnCqZone = QLatin1String(c.ownCqZone);
    cabrillocats::Answers answers;
    answers.insert(QStringLiteral("SENT%1").arg(c.column), QLatin1String(sent));
    ASSERT_TRUE(cabrillocats::store(QLatin1String(c.contest), answers));
    layOutTheDefinitionsColumns();
    SkipContSetup = kTrue;
    for (size_t i = 0; i < c.contacts.size(); ++i) {
        const auto& [call, band, part] = c.contacts[i];
        SCOPED_TRACE(call);
        QMap<int, QString> exchange{{c.column, QLatin1String(part)}};
        if (i < c.serials.size())
            exchange.insert(7, QLatin1String(c.serials[i]));
        const qvktest::KeyedWalk walk =
            enterByKeys(qvktest::KeyedContact{QLatin1String(call), QLatin1String(band), exchange});
        EXPECT_TRUE(walk.logged) << "stuck at " << walk.stuckAt.toStdString() << " after "
                                 << walk.visited.join(u' ').toStdString();
    }
    SkipContSetup = kFalse;
    // The file is written after a re-score, as the operator is asked to.
    EXPECT_EQ(cabrilloAfterARescore(sentBox, sent), c.qsoFields);
}

INSTANTIATE_TEST_SUITE_P(Contests, RttyCabrilloTest,
                         ::testing::Values(Case{"SCC RTTY Championship",
                                                {"S59QAA", "EU"},
                                                10,
                                                {"Sent Year Licensed", "1985"},
                                                {{"9A2XQB", "20", "1990"}, {"W1XQC", "40", "1975"}},
                                                "S59QAA 599 1985 9A2XQB 599 1990\n"
                                                "S59QAA 599 1985 W1XQC 599 1975"},
                                           Case{"UK DX RTTY Contest",
                                                {"G4QAA", "EU"},
                                                10,
                                                {"Sent Area/Serial", "SY"},
                                                {{"DL2XQC", "20", "015"}, {"GM3XQB", "40", "AB"}},
                                                "G4QAA 599 SY DL2XQC 599 015\n"
                                                "G4QAA 599 SY GM3XQB 599 AB"},
                                           // The serial sent is the contact's number in the log.
                                           Case{"Aegean RTTY Contest",
                                                {"SV1QAA", "EU"},
                                                7,
                                                {"Sent Serial", ""},
                                                {{"SV8XQE", "40", "12"}, {"W1XQC/QRP", "20", "7"}},
                                                "SV1QAA 599 001 SV8XQE 599 12\n"
                                                "SV1QAA 599 002 W1XQC/QRP 599 7"},
                                           // A CW contest: every station sends its CQ zone,
                                           // the own one that of the station settings.
                                           Case{"GACW CW DX Contest",
                                                {"DL1QAA", "EU"},
                                                10,
                                                {"", ""},
                                                {{"LU1XQA", "20", "13"}, {"W1XQE", "40", "5"}},
                                                "DL1QAA 599 14 LU1XQA 599 13\n"
                                                "DL1QAA 599 14 W1XQE 599 5",
                                                "14"},
                                           // A Brazilian station sends its state, any other its
                                           // continent.
                                           Case{"CVA DX Contest",
                                                {"DL1QAA", "EU"},
                                                10,
                                                {"Sent Category", "EU"},
                                                {{"PY1XQS", "20", "RJ"}, {"W1XQE", "40", "NA"}},
                                                "DL1QAA 599 EU PY1XQS 599 RJ\n"
                                                "DL1QAA 599 EU W1XQE 599 NA"},
                                           // From a member of the club, who works two members.
                                           Case{"TRC DX Contest",
                                                {"LZ1QAA", "EU"},
                                                11,
                                                {"Sent Member", "TRC"},
                                                {{"LZ2XQA", "20", "TRC"}, {"DL1XQC", "40", "trc"}},
                                                "LZ1QAA 599 001 TRC LZ2XQA 599 12 TRC\n"
                                                "LZ1QAA 599 002 TRC DL1XQC 599 33 TRC",
                                                "",
                                                {"12", "33"}},
                                           // From a station that is no member: its own part stays
                                           // blank, and the file is written; a station that is
                                           // no member either is logged by Enter through the
                                           // empty box.
                                           Case{"TRC DX Contest",
                                                {"DL1QAA", "EU"},
                                                11,
                                                {"Sent Member", ""},
                                                {{"LZ1XQA", "20", "TRC"}, {"F5XQB", "40", ""}},
                                                "DL1QAA 599 001 LZ1XQA 599 12 TRC\n"
                                                "DL1QAA 599 002 F5XQB 599 7",
                                                "",
                                                {"12", "7"}}));

} // namespace rttycabrillotest
