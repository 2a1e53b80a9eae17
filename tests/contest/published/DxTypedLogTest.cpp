// A log of 35 contacts of each DX, European, distance and party contest
// typed on the entry screen by keyboard, as the operator works the
// stations: the band by its frequency typed into the call box, the call
// and Enter, then at each box the cursor stops at what the station sent
// and Enter. The live score, "Recalculate all Points" from the Tools menu,
// a rescan and the start after the program ended each give what the
// sponsor's published rules give (DxScorers.h), and so does every record as
// the entry screen stored it.
#include "AsiaOceaniaPublishedLogs.h"
#include "CwClubsPublishedLogs.h"
#include "DarcPublishedLogs.h"
#include "DxPublishedLogs.h"
#include "FranceBeneluxPublishedLogs.h"
#include "LatinAmericaPublishedLogs.h"
#include "NordicBalticPublishedLogs.h"
#include "NorthAmericaPublishedLogs.h"
#include "RsgbPublishedLogs.h"
#include "RttyClubsPublishedLogs.h"
#include "RussiaPublishedLogs.h"
#include "SoutheastEuropePublishedLogs.h"
#include "VhfPublishedLogs.h"

#include "core/Kestrion.h"

#include <QApplication>
#include <QTest>

#include <iostream>

namespace dxtypedtest {

using dxpublished::Draws;
using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;

class DxTypedLogTest : public dxpublished::PublishedStation, public ::testing::WithParamInterface<GeneratedLog>
{
protected:
    // The keyer box the mode is worked with: CW keyer, the digital-mode
    // keyer, or neither for phone. A digital mode is written into the
    // digital-mode box (RY or PSK63) and the keyer box ticked after it: the
    // contact takes the box's mode as the keyer box is ticked.
    void workIn(Mode m)
    {
        k->CWKEY->setValue(m == Mode::Cw ? 1 : 0);
        const bool digital = m == Mode::Rtty || m == Mode::Psk;
        if (digital) {
            k->DigiMode->setText(m == Mode::Psk ? QStringLiteral("PSK63") : QStringLiteral("RY"));
            k->RttyKeyer->setValue(0);
        }
        k->RttyKeyer->setValue(digital ? 1 : 0);
    }
    // What the station sent, by the entry column that keeps each field.
    static QMap<int, QString> byColumn(const Row& r)
    {
        QMap<int, QString> out;
        for (const auto& [field, value] : r.fields)
            for (int column : {7, 10, 11, 12})
                if (ExchangeFields[size_t(column)].trimmed().compare(QString::fromStdString(field),
                                                                     Qt::CaseInsensitive) == 0)
                    out.insert(column, value);
        return out;
    }
    // The contact as the operator completes it when Enter does not lead
    // through its boxes: F12 wipes what was typed, then the call and Enter,
    // each box reached by the keyboard (as Tab reaches it) and typed into,
    // and the Save button pressed by the space bar. The save will not log a contact whose
    // column-7 box is empty, even in a contest that keeps nothing in column
    // 7: there the box is given a dash, which no field keeps.
    bool enterBoxByBox(const qvktest::KeyedContact& c)
    {
        const int before = records();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : s, Qt::Key_F12);
        QApplication::processEvents();
        qvktest::typeAndEnter(s->ECall, c.call);
        auto typeInto = [](QLineEdit* box, const QString& text, bool enter) {
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            box->selectAll();
            QTest::keyClicks(box, text);
            if (enter)
                QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
        };
        typeInto(s->HisRST, c.report, false);
        if (s->myRST->isVisible())
            typeInto(s->myRST, c.report, false);
        if (ExchangeFields[7].trimmed().isEmpty())
            s->Col7->setText(QStringLiteral("-"));
        for (auto it = c.exchange.cbegin(); it != c.exchange.cend(); ++it)
            typeInto(qobject_cast<QLineEdit*>(s->ColField(it.key())), it.value(), false);
        s->Command5->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s->Command5, Qt::Key_Space);
        QApplication::processEvents();
        return records() > before;
    }
    void expectRecordsAre(const std::vector<dxpublished::Stored>& got, const dxscorers::Result& want,
                          const std::vector<Row>& rows, const char* when)
    {
        ASSERT_EQ(got.size(), want.lines.size()) << when;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i].points == want.lines[i].points && got[i].multipliers == want.lines[i].newMultipliers &&
                        got[i].dupe == want.lines[i].dupe)
                << when << ": record " << i + 1 << " " << rows[i].qso.call.toStdString() << " on "
                << rows[i].qso.band.toStdString() << ": program " << got[i].points << " points, "
                << got[i].multipliers << " new multipliers" << (got[i].dupe ? ", dupe" : "") << "; rules "
                << want.lines[i].points << ", " << want.lines[i].newMultipliers << (want.lines[i].dupe ? ", dupe" : "");
    }
    void expectTotalsAre(const dxscorers::Result& want, const char* when)
    {
        const Totals t = shown();
        EXPECT_EQ(t.points, want.points) << when;
        EXPECT_EQ(t.multipliers, want.multipliers) << when;
        EXPECT_EQ(t.score, want.score) << when;
    }
};

TEST_P(DxTypedLogTest, TypedRecalculatedAndRescannedGiveTheRulesScore)
{
    const GeneratedLog& g = GetParam();
    const Own o = g.own();
    Draws d(g.seed + 1000);
    dxpublished::Generation generation = g.generation;
    generation.contacts = 35;
    const std::vector<Row> rows = g.rows ? g.rows() : dxpublished::generate(generation, d, g.pick, g.exchange);
    const dxscorers::Result want = g.scorer(o, dxpublished::qsosOf(rows));

    own(o, g.contest);
    start(g.contest, o.call.toLatin1().constData(), o.where.continent.toLatin1().constData());
    layOutTheDefinitionsColumns();
    SkipContSetup = kTrue;
    // The save writes the exchange columns up to the one that logs the
    // contact (AdvanceCol): a definition whose exchange goes on past it
    // would lose its last columns, so the log's last column with a field
    // logs here.
    for (int column : {7, 10, 11, 12})
        if (!ExchangeFields[size_t(column)].trimmed().isEmpty() && column > AdvanceCol) {
            std::cout << "[ columns  ] " << g.what << ": the contact is logged from column " << AdvanceCol
                      << ", the exchange goes on to column " << column << "\n";
            AdvanceCol = int16_t(column);
        }
    QStringList stuck;
    for (const Row& r : rows) {
        workIn(r.qso.mode);
        qvktest::KeyedContact c{r.qso.call, r.qso.band, byColumn(r),
                                r.qso.mode == Mode::Phone ? QStringLiteral("59") : QStringLiteral("599")};
        const qvktest::KeyedWalk walk = enterByKeys(c);
        if (walk.logged)
            continue;
        stuck << r.qso.call + QStringLiteral(": Enter stopped at ") + walk.stuckAt + QStringLiteral(" after ") +
                     walk.visited.join(u' ');
        ASSERT_TRUE(enterBoxByBox(c)) << r.qso.call.toStdString() << " is not logged";
    }
    if (!stuck.isEmpty())
        std::cout << "[ by boxes ] " << g.what << ": " << stuck.size() << " of " << rows.size()
                  << " contacts keyed box by box; the first: " << stuck.first().toStdString() << "\n";
    ASSERT_EQ(records(), int(rows.size()));
    expectRecordsAre(storedRecords(), want, rows, "entered");
    expectTotalsAre(want, "entered");

    recalculateAllPointsFromTheMenu();
    SkipContSetup = kFalse;
    expectRecordsAre(storedRecords(), want, rows, "Recalculate all Points");
    expectTotalsAre(want, "Recalculate all Points");

    k->ContestInit(QString());
    expectTotalsAre(want, "rescan");

    startAgain();
    own(o, g.contest);
    start(g.contest, o.call.toLatin1().constData(), o.where.continent.toLatin1().constData());
    expectTotalsAre(want, "after a restart");
    expectRecordsAre(storedRecords(), want, rows, "after a restart");
}

INSTANTIATE_TEST_SUITE_P(Logs, DxTypedLogTest, ::testing::ValuesIn(dxpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(RsgbLogs, DxTypedLogTest, ::testing::ValuesIn(rsgbpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(FranceBeneluxLogs, DxTypedLogTest, ::testing::ValuesIn(francebeneluxpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(AsiaOceaniaLogs, DxTypedLogTest, ::testing::ValuesIn(asiaoceaniapublished::kLogs));
INSTANTIATE_TEST_SUITE_P(RttyClubsLogs, DxTypedLogTest, ::testing::ValuesIn(rttyclubspublished::kLogs));
INSTANTIATE_TEST_SUITE_P(DarcLogs, DxTypedLogTest, ::testing::ValuesIn(darcpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(SoutheastEuropeLogs, DxTypedLogTest, ::testing::ValuesIn(southeasteuropepublished::kLogs));
INSTANTIATE_TEST_SUITE_P(LatinAmericaLogs, DxTypedLogTest, ::testing::ValuesIn(latinamericapublished::kLogs));
INSTANTIATE_TEST_SUITE_P(CwClubsLogs, DxTypedLogTest, ::testing::ValuesIn(cwclubspublished::kLogs));
INSTANTIATE_TEST_SUITE_P(NordicBalticLogs, DxTypedLogTest, ::testing::ValuesIn(nordicbalticpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(RussiaLogs, DxTypedLogTest, ::testing::ValuesIn(russiapublished::kLogs));
INSTANTIATE_TEST_SUITE_P(VhfLogs, DxTypedLogTest, ::testing::ValuesIn(vhfpublished::kLogs));
INSTANTIATE_TEST_SUITE_P(NorthAmericaLogs, DxTypedLogTest, ::testing::ValuesIn(northamericapublished::kLogs));

} // namespace dxtypedtest

namespace dxmodeswitchtest {

class DxModeSwitchTest : public dxpublished::PublishedStation
{
};

// The operator works a station with the digital-mode keyer box ticked,
// unticks it and works the next one by voice: in the RSGB IOTA Contest
// (CW and SSB only) the RTTY contact earns nothing, the phone contact the 2
// points of a world station to a world station, as it is stored and in the
// score line.
TEST_F(DxModeSwitchTest, AContactAfterTheKeyerBoxIsChangedIsScoredInItsOwnMode)
{
    start("RSGB IOTA Contest", "DL1XQA", "EU");
    SkipContSetup = kTrue;
    layOutTheDefinitionsColumns();
    k->CWKEY->setValue(0);
    k->RttyKeyer->setValue(1);
    ASSERT_TRUE(enterByKeys({QStringLiteral("F5XQA"), QStringLiteral("20"), {{7, QStringLiteral("1")}, {10, QStringLiteral("X")}}})
                    .logged);
    k->RttyKeyer->setValue(0);
    ASSERT_TRUE(enterByKeys({QStringLiteral("F5XQB"), QStringLiteral("20"), {{7, QStringLiteral("2")}, {10, QStringLiteral("X")}},
                             QStringLiteral("59")})
                    .logged);
    SkipContSetup = kFalse;
    EXPECT_EQ(stored("mode"), (QStringList{QStringLiteral("RY"), QStringLiteral("PH")}));
    EXPECT_EQ(stored("pts"), (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
    EXPECT_EQ(shown().points, 2);
}

} // namespace dxmodeswitchtest
