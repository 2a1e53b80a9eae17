// The BARTG HF RTTY Contest's exchange is the report, the serial and the
// time (UTC, four figures): a contact typed on the entry screen keeps the
// serial and the time received, each in its own field, and the contest's
// rules score it.
#include "RttyClubsPublishedLogs.h"

#include "core/Kestrion.h"

#include <QApplication>

namespace bartgexchangetest {

class BartgExchangeTest : public dxpublished::PublishedStation
{
protected:
    void workInRtty()
    {
        k->CWKEY->setValue(0);
        k->DigiMode->setText(QStringLiteral("RY"));
        k->RttyKeyer->setValue(0);
        k->RttyKeyer->setValue(1);
    }
};

TEST_F(BartgExchangeTest, TheSerialAndTheTimeReceivedAreKeptApart)
{
    const dxscorers::Own o = dxpublished::ownAt("G4QAA", "G");
    own(o, "BARTG HF RTTY Contest");
    start("BARTG HF RTTY Contest", "G4QAA", "EU");
    layOutTheDefinitionsColumns();
    workInRtty();
    const struct
    {
        const char* call;
        const char* band;
        const char* serial;
        const char* time;
    } typed[] = {{"K5XQA", "20", "012", "1325"}, {"DL1XQA", "40", "3", "0007"}};
    for (const auto& t : typed) {
        const qvktest::KeyedContact c{QLatin1String(t.call), QLatin1String(t.band),
                                      {{7, QLatin1String(t.serial)}, {10, QLatin1String(t.time)}}};
        const qvktest::KeyedWalk walk = enterByKeys(c);
        ASSERT_TRUE(walk.logged) << t.call << ": Enter stopped at " << walk.stuckAt.toStdString() << " after "
                                 << walk.visited.join(u' ').toStdString();
        EXPECT_TRUE(walk.visited.contains(QStringLiteral("10"))) << walk.visited.join(u' ').toStdString();
    }
    EXPECT_EQ(stored("Count"), (QStringList{"012", "3"}));
    EXPECT_EQ(stored("Info"), (QStringList{"1325", "0007"}));
    // 1 point each, two countries and a US call area, two continents.
    EXPECT_EQ(shown().points, 2);
    EXPECT_EQ(shown().multipliers, 3);
    EXPECT_EQ(shown().score, 2 * 3 * 2);
}

} // namespace bartgexchangetest
