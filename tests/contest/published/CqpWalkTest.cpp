// The California QSO Party from inside the state, by keyboard: a station
// that wrote its Cabrillo file from Massachusetts before (the categories
// window then offered and kept "MA" as what it sends) moves to Santa
// Clara County and types its contacts. The Canadian areas count as the
// sponsor names them (the Maritime area MAR among them), the score is the
// published rules' live and after "Recalculate all Points", and the QSO
// lines of the new file send the station's county, not the old state.
#include "DxPublishedLogs.h"

#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "interchange/cabrillo/CabrilloF.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace cqpwalktest {

using dxpublished::placeOf;
using dxpublished::whereOf;

struct Worked
{
    const char* band;
    const char* mode;
    const char* call;
    const char* serial;
    const char* sent; // county, state, province or area
    const char* place;
};

const Worked kWorked[] = {
    {"20", "CW", "VE1AA", "12", "MAR", "VE1"}, {"20", "CW", "VO1AA", "3", "NL", "VO1"},
    {"20", "CW", "VE3AA", "40", "ON", "VE3"},  {"20", "CW", "VY1AA", "7", "YT", "VE8"},
    {"40", "CW", "W1AW", "101", "CT", "W1"},   {"40", "CW", "K6AA", "55", "SDIE", "K6"},
    {"40", "CW", "W6BB", "8", "LANG", "W6"},   {"40", "CW", "K2XX", "19", "NY", "K2"},
    {"20", "CW", "DL1ABC", "5", "DX", "DL"},   {"20", "CW", "VE9AA", "21", "NB", "VE9"},
};

class CqpWalkTest : public dxpublished::PublishedStation
{
};

TEST_F(CqpWalkTest, AStationInCaliforniaCountsTheCanadianAreasAndSendsItsCounty)
{
    // From Massachusetts the file was written before: "MA" offered and kept.
    OwnState = QStringLiteral("MA");
    start("California QSO Party", "W1XYZ", "NA");
    const QStringList before = writeCabrillo(QStringLiteral("before.cbr"), "Sent County/State", "MA");
    ASSERT_FALSE(before.isEmpty());
    ASSERT_EQ(before.last().toStdString(), "Done");

    // Now in Santa Clara County.
    OwnState = QStringLiteral("CA");
    OwnCounty = QStringLiteral("SCLA");
    start("California QSO Party", "W6XYZ", "NA");
    for (const Worked& w : kWorked) {
        const qvktest::KeyedWalk walk = enterByKeys(
            {QLatin1String(w.call), QLatin1String(w.band), {{7, QLatin1String(w.serial)}, {10, QLatin1String(w.sent)}}});
        ASSERT_TRUE(walk.logged) << w.call << " " << walk.stuckAt.toStdString();
    }

    dxscorers::Own own;
    own.call = QStringLiteral("W6XYZ");
    own.where = whereOf(placeOf("W6"));
    own.qth = QStringLiteral("CA");
    std::vector<dxscorers::Qso> log;
    for (const Worked& w : kWorked) {
        dxscorers::Qso q;
        q.call = QLatin1String(w.call);
        q.band = QLatin1String(w.band);
        q.qth = QLatin1String(w.sent);
        q.where = whereOf(placeOf(w.place));
        log.push_back(q);
    }
    const dxscorers::Result rules = dxscorers::cqp(own, log);
    // Ten CW contacts of 3 points; MAR (VE1, VO1, VE9 once), ON, NT, CT, CA
    // (twice by its counties), NY: 6 multipliers; DX its points only.
    ASSERT_EQ(rules.points, 30);
    ASSERT_EQ(rules.multipliers, 6);
    const QStringList points = stored("pts");
    ASSERT_EQ(points.size(), qsizetype(std::size(kWorked)));
    for (size_t i = 0; i < std::size(kWorked); ++i)
        EXPECT_EQ(points[qsizetype(i)].toDouble(), rules.lines[i].points) << kWorked[i].call;
    const std::string expected = "30 x 6 = 180";
    EXPECT_EQ(scoreShown(), expected) << "live";
    recalculateAllPointsFromTheMenu();
    EXPECT_EQ(scoreShown(), expected) << "Recalculate all Points";

    // The new file sends the station's county; its categories were answered.
    auto* w = ui::form<CabrilloF>();
    w->FlName->setText(QStringLiteral("cqp.cbr"));
    dialogs_->answer(ui::vbOK);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded<CabrilloCategoriesF>()) << "the categories were answered";
    ASSERT_FALSE(dialogs_->prompts().isEmpty());
    EXPECT_EQ(dialogs_->prompts().last().toStdString(), "Done");
    const QStringList lines = linesTagged(QStringLiteral("CQP.CBR"), "QSO:");
    ASSERT_EQ(lines.size(), qsizetype(std::size(kWorked)));
    for (const QString& line : lines) {
        // QSO: freq mo date time call serial county call serial county.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 11) << line.toStdString();
        EXPECT_EQ(fields[5], QStringLiteral("W6XYZ")) << line.toStdString();
        EXPECT_EQ(fields[7], QStringLiteral("SCLA")) << line.toStdString();
    }
}

} // namespace cqpwalktest
