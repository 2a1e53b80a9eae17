// The SKCC Weekend Sprintathon's Cabrillo file, keyed from the USA as the
// operator keys the contacts: each station's name, state, province or
// country and member number as received, after the entrant's own.
#include "DxPublishedSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"

namespace skcccabrillotest {

class SkccCabrilloTest : public dxpublished::PublishedStation
{};

TEST_F(SkccCabrilloTest, TheFileCarriesEachStationsExchangeAsReceived)
{
    start("SKCC Weekend Sprintathon", "W1QAA", "NA");
    OwnFirstName = QStringLiteral("JIM");
    // What the entrant sends besides its name: its state and member number.
    cabrillocats::Answers answers;
    answers.insert(QStringLiteral("SENT10"), QStringLiteral("MA"));
    answers.insert(QStringLiteral("SENT12"), QStringLiteral("42T"));
    ASSERT_TRUE(cabrillocats::store(QStringLiteral("SKCC Weekend Sprintathon"), answers));
    layOutTheDefinitionsColumns();
    SkipContSetup = kTrue;
    struct Keyed
    {
        const char* call;
        const char* band;
        const char* spc;
        const char* name;
        const char* number;
    };
    for (const Keyed& q : {Keyed{"K2XQA", "40", "NY", "BOB", "1234T"}, Keyed{"VE3XQC", "20", "ON", "ANN", "567"},
                           Keyed{"DL1XQF", "20", "DL", "HANS", "890S"}}) {
        SCOPED_TRACE(q.call);
        const qvktest::KeyedWalk walk = enterByKeys(qvktest::KeyedContact{
            QLatin1String(q.call), QLatin1String(q.band),
            {{10, QLatin1String(q.spc)}, {11, QLatin1String(q.name)}, {12, QLatin1String(q.number)}}});
        EXPECT_TRUE(walk.logged) << "stuck at " << walk.stuckAt.toStdString() << " after "
                                 << walk.visited.join(u' ').toStdString();
    }
    // The file is written after a re-score, as the operator is asked to.
    recalculateAllPointsFromTheMenu();
    SkipContSetup = kFalse;
    const QStringList said = writeCabrillo(QStringLiteral("skcc.cbr"), "Sent SKCC Nr", "42T");
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last().toStdString(), "Done");
    EXPECT_EQ(qsoFields(QStringLiteral("SKCC.CBR")), "W1QAA 599 MA JIM 42T K2XQA 599 NY BOB 1234T\n"
                                                     "W1QAA 599 MA JIM 42T VE3XQC 599 ON ANN 567\n"
                                                     "W1QAA 599 MA JIM 42T DL1XQF 599 DL HANS 890S");
}

} // namespace skcccabrillotest
