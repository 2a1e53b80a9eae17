// The PACC and the Holyland DX Contest are scored by their published rules
// from abroad only: the sponsors publish no rules for the home stations'
// side, whose logs keep their definitions' scoring. One contact of each
// side, written into the log and re-scored by "Recalculate all Points": a
// contact with a station outside the home country is worth nothing to a
// station abroad by the rules, and what the definition gives it to a home
// station.
#include "DxPublishedLogs.h"

namespace onesidetest {

using dxpublished::Row;
using dxscorers::Mode;

struct OneSideCase
{
    const char* what;
    const char* contest;
    const char* ownCall;
    const char* ownPrefix;
    const char* worked;
    const char* workedPrefix;
    const char* band;
    const char* points; // as stored
};

void PrintTo(const OneSideCase& c, std::ostream* os) { *os << c.what; }

const OneSideCase kOneSideCases[] = {
    {"PACC from the Netherlands, by the definition", "Dutch PACC Contest", "PA3QAA", "PA", "DL1XQA", "DL", "20", "1"},
    {"PACC from Germany, by the rules", "Dutch PACC Contest", "DL1QAA", "DL", "DL1XQA", "DL", "20", "0"},
    {"Holyland from Israel, by the definition", "Holyland DX Contest", "4X1QAA", "4X", "W1XQA", "W1", "40", "2"},
    {"Holyland from the USA, by the rules", "Holyland DX Contest", "W1QAA", "W1", "W1XQA", "W1", "40", "0"},
};

class OneSideRulesTest : public dxpublished::PublishedStation, public ::testing::WithParamInterface<OneSideCase>
{
};

TEST_P(OneSideRulesTest, AContactOfEachSideIsScoredByItsOwnRules)
{
    const OneSideCase& c = GetParam();
    const dxscorers::Own o = dxpublished::ownAt(c.ownCall, c.ownPrefix);
    Row r;
    r.qso.call = QLatin1String(c.worked);
    r.qso.band = QLatin1String(c.band);
    r.qso.mode = Mode::Cw;
    r.qso.where = dxpublished::whereOf(dxpublished::placeOf(c.workedPrefix));
    r.fields["Count"] = QStringLiteral("1");
    r.fields["Info"] = QStringLiteral("12");
    own(o, c.contest);
    write({r}, o.call);
    start(c.contest, c.ownCall, o.where.continent.toLatin1().constData());
    k->CCount->setText(QStringLiteral("1"));
    layOutTheDefinitionsColumns();
    SkipContSetup = kTrue;
    recalculateAllPointsFromTheMenu();
    SkipContSetup = kFalse;
    EXPECT_EQ(stored("pts"), QStringList{QLatin1String(c.points)});
}

INSTANTIATE_TEST_SUITE_P(Cases, OneSideRulesTest, ::testing::ValuesIn(kOneSideCases));

} // namespace onesidetest
