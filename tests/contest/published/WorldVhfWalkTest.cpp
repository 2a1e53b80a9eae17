// The Russian DX Contest, the Scandinavian Activity Contest and the grid
// contests above 50 MHz worked on a started station: the hand-written logs
// of RussiaPublishedLogs.h, NordicBalticPublishedLogs.h and
// VhfPublishedLogs.h typed on the entry screen by keyboard, the program
// ended and started again in the middle, then Tools > "Recalculate all
// Points" and the Cabrillo file. The score line while typing, after the
// restart and after the re-score, every stored record and the file's claim
// are what the sponsor's published rules give (RussiaScorers.h,
// NordicBalticScorers.h, VhfScorers.h); the file names the contest as its
// sponsor does, and each QSO line carries the fields of the sponsor's
// template in its columns.
#include "ContestStation.h"
#include "NordicBalticPublishedLogs.h"
#include "RussiaPublishedLogs.h"
#include "VhfPublishedLogs.h"

#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "interchange/cabrillo/CabrilloF.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <ostream>
#include <string>
#include <vector>

namespace worldvhfwalktest {

using dxpublished::GeneratedLog;
using dxpublished::Row;
using dxscorers::Mode;

// A column of a sponsor's QSO template: its width, and whether its value
// stands at its right edge (the frequency).
struct TemplateColumn
{
    int width;
    bool right = false;
};

// The sponsors' templates after "QSO: ": frequency, mode, date, time, then
// the own call and the exchange sent, the call and the exchange received.
// The Russian DX Contest and the Scandinavian Activity Contest take the
// report and one exchange field each way; the grid contests the grid
// square each way, no report.
const std::vector<TemplateColumn> kReportAndExchange = {{5, true}, {2}, {10}, {4}, {13}, {3}, {6}, {13}, {3}, {6}};
const std::vector<TemplateColumn> kGridSquares = {{5, true}, {2}, {10}, {4}, {13}, {6}, {13}, {6}};

// One walk: one of those logs on a station set up as its
// own station, the file's contest and what the station sends.
struct Walk
{
    const char* log;                  // the log's "what"
    qvktest::OwnStation own;          // the station's settings
    const char* identifier;           // CONTEST: of the file
    const char* sent;                 // the exchange the station sends ("" for its serial)
    const std::vector<TemplateColumn>* layout;
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.log; }

const GeneratedLog& logNamed(const char* what)
{
    for (const std::vector<GeneratedLog>* logs :
         {&russiapublished::kLogs, &nordicbalticpublished::kLogs, &vhfpublished::kLogs})
        for (const GeneratedLog& g : *logs)
            if (std::string(g.what) == what)
                return g;
    ADD_FAILURE() << "no log " << what;
    return vhfpublished::kLogs.front();
}

// The frequency field: the band above 30 MHz (as the template names it),
// else the frequency logged in whole kHz.
QString frequencyOnTheLine(const QString& band, const QString& loggedKHz)
{
    static const QMap<QString, QString> kVhf{{"6", "50"},   {"2", "144"}, {"220", "222"},
                                             {"440", "432"}, {"35", "902"}, {"23", "1.2G"}};
    return kVhf.value(band, loggedKHz.section(u'.', 0, 0));
}

QString modeOnTheLine(Mode m) { return m == Mode::Cw ? QStringLiteral("CW") : m == Mode::Phone ? QStringLiteral("PH") : QStringLiteral("RY"); }

// The fields laid into the template's columns as the sponsor's robot reads
// them: each padded to its width, one blank between them.
QString laidOut(const std::vector<TemplateColumn>& layout, const QStringList& fields)
{
    QStringList columns;
    for (size_t i = 0; i < layout.size(); ++i) {
        const QString f = fields.value(qsizetype(i));
        const int pad = std::max(0, layout[i].width - int(f.size()));
        columns << (layout[i].right ? QString(pad, u' ') + f : f + QString(pad, u' '));
    }
    QString line = QStringLiteral("QSO: ") + columns.join(u' ');
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

class WorldVhfWalkTest : public qvktest::StartedContestStation, public ::testing::WithParamInterface<Walk>
{
protected:
    bool readsOnlyTheShippedPrefixTable() const override { return true; }

    // The keyer box of the mode the contact is worked in, as the typed logs
    // tick it: CW, the digital-mode keyer (RY) or neither for phone.
    void workIn(Mode m)
    {
        k->CWKEY->setValue(m == Mode::Cw ? 1 : 0);
        if (m == Mode::Rtty) {
            k->DigiMode->setText(QStringLiteral("RY"));
            k->RttyKeyer->setValue(0);
        }
        k->RttyKeyer->setValue(m == Mode::Rtty ? 1 : 0);
    }
    void keyRows(const std::vector<Row>& rows, size_t from, size_t to)
    {
        for (size_t i = from; i < to; ++i) {
            const Row& r = rows[i];
            workIn(r.qso.mode);
            qvktest::KeyedContact c;
            c.call = r.qso.call;
            c.band = r.qso.band;
            c.exchange = {{7, r.fields.begin()->second}};
            c.report = r.qso.mode == Mode::Phone ? QStringLiteral("59") : QStringLiteral("599");
            key(c);
        }
    }
    // The score line's numbers: "points x multipliers = score".
    std::string numbers() const
    {
        const std::string line = scoreLine();
        return line.substr(0, line.find(" ("));
    }
    static std::string numbersOf(const dxscorers::Result& r)
    {
        return QStringLiteral("%1 x %2 = %3").arg(r.points).arg(r.multipliers).arg(r.score).toStdString();
    }
    // Every record's points, multiplier mark and dupe mark against the
    // rules' line for its contact.
    void expectRecords(const std::vector<Row>& rows, const dxscorers::Result& rules, const char* when)
    {
        SCOPED_TRACE(when);
        const QStringList pts = stored("pts"), mults = stored("Multiplier"), dupes = stored("dupe");
        ASSERT_EQ(pts.size(), qsizetype(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(pts[qsizetype(i)].toDouble() == rules.lines[i].points &&
                        mults[qsizetype(i)].toInt() == rules.lines[i].newMultipliers &&
                        (dupes[qsizetype(i)].compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) ==
                            rules.lines[i].dupe)
                << "record " << i + 1 << " " << rows[i].qso.call.toStdString() << " on " << rows[i].qso.band.toStdString()
                << ": program " << pts[qsizetype(i)].toStdString() << " points, " << mults[qsizetype(i)].toStdString()
                << " new multipliers, dupe " << dupes[qsizetype(i)].toStdString() << "; rules " << rules.lines[i].points
                << ", " << rules.lines[i].newMultipliers << (rules.lines[i].dupe ? ", dupe" : "");
    }
    // The Cabrillo file written from the File menu's window, the categories
    // taken as offered and the exchange sent, where the station sends one
    // of its own, typed into its box.
    QStringList cabrilloSending(const QString& sent)
    {
        CabrilloF* w = ui::form<CabrilloF>();
        w->FlName->setText(QStringLiteral("OWN.CBR"));
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        if (auto* categories = ui::ifLoaded<CabrilloCategoriesF>(); categories && categories->isVisible()) {
            for (ui::ComboBox* box : categories->Combo1)
                if (!sent.isEmpty() && box->accessibleName().startsWith(QLatin1String("Sent ")))
                    box->setEditText(sent);
            categories->Command1_Click();
        }
        ui::unload<CabrilloF>();
        EXPECT_EQ(dialogs_->prompts().isEmpty() ? std::string() : dialogs_->prompts().last().toStdString(), "Done");
        QFile f(QStringLiteral("OWN.CBR"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_P(WorldVhfWalkTest, TypedRestartedRescoredAndFiledAsTheSponsorsRulesSay)
{
    const Walk& walk = GetParam();
    const GeneratedLog& g = logNamed(walk.log);
    const std::vector<Row> rows = g.rows();
    const dxscorers::Result rules = g.scorer(g.own(), dxpublished::qsosOf(rows));
    const size_t half = rows.size() / 2;
    const std::vector<Row> firstHalf(rows.begin(), rows.begin() + qsizetype(half));
    const dxscorers::Result rulesAtHalf = g.scorer(g.own(), dxpublished::qsosOf(firstHalf));

    own(walk.own);
    start();
    choose(g.contest);
    keyRows(rows, 0, half);
    EXPECT_EQ(numbers(), numbersOf(rulesAtHalf)) << "live, before the restart";
    startAgain();
    EXPECT_EQ(numbers(), numbersOf(rulesAtHalf)) << "the start shows the score of the last run";
    keyRows(rows, half, rows.size());
    EXPECT_EQ(numbers(), numbersOf(rules)) << "live";
    expectRecords(rows, rules, "as entered");
    recalculateAllPoints();
    EXPECT_EQ(numbers(), numbersOf(rules)) << "Recalculate all Points";
    expectRecords(rows, rules, "after Recalculate all Points");

    const QStringList file = cabrilloSending(QLatin1String(walk.sent));
    const std::string text = file.join(u'\n').toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("CONTEST: ") + QLatin1String(walk.identifier))) << text;
    EXPECT_TRUE(file.contains(QStringLiteral("CLAIMED-SCORE: %1").arg(rules.score))) << text;
    const QStringList qsos = file.filter(QRegularExpression(QStringLiteral("^QSO:")));
    ASSERT_EQ(qsos.size(), qsizetype(rows.size())) << text;
    const bool grid = walk.layout == &kGridSquares;
    const QStringList logged = stored("Freq");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const QString report = r.qso.mode == Mode::Phone ? QStringLiteral("59") : QStringLiteral("599");
        const QString sent = *walk.sent ? QLatin1String(walk.sent) : QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        const QString received = r.fields.begin()->second.toUpper();
        const QString date = qsos[qsizetype(i)].mid(14, 10), time = qsos[qsizetype(i)].mid(25, 4);
        const QStringList fields =
            grid ? QStringList{frequencyOnTheLine(r.qso.band, logged.value(qsizetype(i))), modeOnTheLine(r.qso.mode), date, time,
                               QLatin1String(walk.own.call), QLatin1String(walk.own.grid), r.qso.call, received}
                 : QStringList{frequencyOnTheLine(r.qso.band, logged.value(qsizetype(i))), modeOnTheLine(r.qso.mode), date, time,
                               QLatin1String(walk.own.call), report, sent, r.qso.call, report, received};
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")).match(date).hasMatch()) << date.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}$")).match(time).hasMatch()) << time.toStdString();
        EXPECT_EQ(qsos[qsizetype(i)].toStdString(), laidOut(*walk.layout, fields).toStdString()) << "contact " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, WorldVhfWalkTest,
    ::testing::Values(
        Walk{"RDXC from Germany", {"DL1QAA", "EU", "", "14", "28"}, "RDXC", "", &kReportAndExchange},
        Walk{"RDXC from European Russia", {"UA3QAA", "EU", "", "16", "29"}, "RDXC", "MA", &kReportAndExchange},
        Walk{"SAC from Sweden", {"SM5QAA", "EU", "", "14", "18"}, "SAC-CW", "", &kReportAndExchange},
        Walk{"SAC from Germany", {"DL1QAA", "EU", "", "14", "28"}, "SAC-CW", "", &kReportAndExchange},
        Walk{"SAC from the USA", {"W1QAA", "NA", "CT", "5", "8"}, "SAC-CW", "", &kReportAndExchange},
        Walk{"SAC SSB from Norway", {"LA1QAA", "EU", "", "14", "18"}, "SAC-SSB", "", &kReportAndExchange},
        Walk{"ARRL June VHF from the USA", {"W1QAA", "NA", "CT", "5", "8", "FN31"}, "ARRL-VHF-JUN", "", &kGridSquares},
        Walk{"ARRL September VHF from Mexico", {"XE1QAA", "NA", "", "6", "10", "EK09"}, "ARRL-VHF-SEP", "",
             &kGridSquares},
        Walk{"ARRL August UHF from the USA", {"W1QAA", "NA", "CT", "5", "8", "FN31"}, "ARRL-UHF-AUG", "",
             &kGridSquares},
        Walk{"CQ WW VHF from Germany", {"DL1QAA", "EU", "", "14", "28", "JO62"}, "CQ-VHF", "", &kGridSquares}),
    [](const ::testing::TestParamInfo<Walk>& info) {
        QString name = QLatin1String(info.param.log);
        name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        return name.toStdString();
    });

} // namespace worldvhfwalktest
