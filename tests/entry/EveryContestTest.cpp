// Every contest shipped in CONTEST.MDB, worked on a started station as an
// operator works it: the contest chosen in the main window, a log of calls
// from every continent typed by keyboard (the exchange each column of the
// contest asks for, dupes on a band, the same calls on other bands), the
// program ended and started again in the middle. The score the main window
// showed while the contacts were typed, the score the start shows, the
// scores of Tools > "Recalculate all Points" and "Recalculate Mult and
// Score", and the score a start without a score file works out are one
// score, box by box.
#include "EntryWalk.h"
#include "TestSupport.h"
#include "contest/published/ContestStation.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoreFile.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/Files.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shipped contests' names, as the suite's parameters.
std::vector<std::string> shippedContestNames()
{
    std::vector<std::string> names;
    for (const QString& name : qvktest::shippedContestNames())
        names.push_back(name.toStdString());
    return names;
}

// A station the log works, with what it sends in the usual exchanges.
struct Worked
{
    const char* call;
    const char* continent;
    const char* cqZone;
    const char* ituZone;
    const char* area;  // state, province or section of a station in the USA or Canada; "" elsewhere
    const char* grid;
    const char* name;
};

// Calls from every continent, the USA and Canada among them, a portable
// and a maritime mobile station.
constexpr Worked kWorked[] = {
    {"K2AB", "NA", "5", "8", "NY", "FN20", "BOB"},      {"W6XX", "NA", "3", "6", "CA", "CM97", "AL"},
    {"N4XX", "NA", "5", "8", "FL", "EL96", "JIM"},      {"K0AB", "NA", "4", "7", "MN", "EN34", "DAN"},
    {"W7XX", "NA", "3", "6", "WA", "CN87", "ED"},       {"KL7XX", "NA", "1", "1", "AK", "BP51", "SAM"},
    {"KH6XX", "OC", "31", "61", "HI", "BL11", "KAI"},   {"VE3AA", "NA", "4", "4", "ON", "FN03", "PAT"},
    {"VE7XX", "NA", "3", "2", "BC", "CN89", "RON"},     {"XE1ABC", "NA", "6", "10", "", "EK09", "JUAN"},
    {"PY2AA", "SA", "11", "15", "", "GG66", "JOSE"},    {"LU1AA", "SA", "13", "14", "", "GF05", "RAUL"},
    {"DL1ABC", "EU", "14", "28", "", "JO62", "HANS"},   {"G4ABC", "EU", "14", "27", "", "IO91", "JOHN"},
    {"F5AA", "EU", "14", "27", "", "JN18", "LUC"},      {"I2AA", "EU", "15", "28", "", "JN45", "ENZO"},
    {"SP5AA", "EU", "15", "28", "", "KO02", "JAN"},     {"OK1AA", "EU", "15", "28", "", "JO70", "PETR"},
    {"ON4AA", "EU", "14", "27", "", "JO20", "MARC"},    {"EA5AA", "EU", "14", "37", "", "IM99", "PACO"},
    {"OH2AA", "EU", "15", "18", "", "KP20", "PEKKA"},   {"UA3AA", "EU", "16", "29", "", "KO85", "IVAN"},
    {"UA9AA", "AS", "17", "30", "", "MO06", "OLEG"},    {"JA1XYZ", "AS", "25", "45", "", "PM95", "TARO"},
    {"VU2AA", "AS", "22", "41", "", "MK82", "RAJ"},     {"4X1AA", "AS", "20", "39", "", "KM72", "DAVID"},
    {"ZS6AA", "AF", "38", "57", "", "KG44", "PIET"},    {"CN8AA", "AF", "33", "37", "", "IM63", "ALI"},
    {"VK2AB", "OC", "30", "59", "", "QF56", "BRUCE"},   {"ZL1AA", "OC", "32", "60", "", "RF72", "KIWI"},
    {"DL2XYZ/P", "EU", "14", "28", "", "JO50", "UWE"},  {"G4ABC/MM", "EU", "33", "37", "", "IM55", "JOHN"},
};

// What a station sends in an exchange column, by the column's caption.
QString sentIn(const QString& caption, const Worked& w, int serial)
{
    const QString c = caption.toUpper();
    const bool northAmerica = QLatin1String(w.area).size() > 0;
    auto has = [&c](const char* word) { return c.contains(QLatin1String(word)); };
    if (has("CQ ZONE") || c == QLatin1String("ZONE"))
        return QLatin1String(w.cqZone);
    if (has("ITU") || has("ZONE"))
        return QLatin1String(w.ituZone);
    if (has("STATE") || has("PROV") || has("SECTION") || has("COUNTY") || has("DEPT") || has("DISTRICT") ||
        has("REGION") || has("OBLAST") || has("CANTON") || has("PREFECTURE") || has("SHIRE") || has("AREA"))
        return northAmerica ? QLatin1String(w.area)
                            : (has("SERIAL") || has("NR") ? QString::number(serial) : QStringLiteral("DX"));
    if (has("LOCATOR") || has("GRID") || has("SQUARE"))
        return QLatin1String(w.grid);
    if (has("NAME") || has("YL/OM"))
        return QLatin1String(w.name);
    if (has("AGE") || has("YEAR"))
        return QStringLiteral("55");
    if (has("POWER"))
        return QStringLiteral("100");
    if (has("PREC") || has("CLASS") || has("CATEGORY"))
        return QStringLiteral("A");
    if (has("CHECK"))
        return QStringLiteral("85");
    if (has("IOTA"))
        return QStringLiteral("EU-005");
    return QString::number(serial);
}

// One contact of the log: the station, the band, and whether it is made
// in the other mode.
struct Planned
{
    const Worked* station;
    QString band;
};

// The bands a contest is worked on, as its name and its record tell them.
QStringList bandsOf(const QString& name)
{
    const QString n = name.toUpper();
    auto has = [&n](const char* s) { return n.contains(QLatin1String(s)); };
    if (GridCB)
        return has("50") || has("UKSMG") ? QStringList{QStringLiteral("6")}
                                         : QStringList{QStringLiteral("6"), QStringLiteral("2")};
    if (has("160") || has("1.8") || has("TOP BAND") || has("TOPBAND") || has("STEW PERRY"))
        return {QStringLiteral("160")};
    if (has("TEN METER") || has("TEN-METER") || has("10 10") || has("10-10") || has("DARC 10M"))
        return {QStringLiteral("10")};
    if (has("15-METER"))
        return {QStringLiteral("15")};
    if (has("80M") || has("80 MTR"))
        return {QStringLiteral("80")};
    return {QStringLiteral("80"), QStringLiteral("40"), QStringLiteral("20"), QStringLiteral("15"),
            QStringLiteral("10")};
}

// The stations every log works on its first band: every continent, the
// USA and Canada with Alaska and Hawaii, a portable and a maritime mobile
// station.
constexpr const char* kFirstBandCalls[] = {"K2AB",   "W6XX",  "KL7XX", "KH6XX",  "VE3AA",  "XE1ABC",  "PY2AA",
                                           "DL1ABC", "G4ABC", "I2AA",  "SP5AA",  "OK1AA",  "ON4AA",   "UA9AA",
                                           "JA1XYZ", "4X1AA", "ZS6AA", "VK2AB",  "DL2XYZ/P", "G4ABC/MM"};

const Worked& workedStation(const char* call)
{
    for (const Worked& w : kWorked)
        if (qstrcmp(w.call, call) == 0)
            return w;
    return kWorked[0];
}

// A log of a contest: those stations once on the contest's first band, a
// dupe of two of them there, and two stations on each of the other bands.
std::vector<Planned> planFor(const QStringList& bands, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<Planned> plan;
    const QString first = bands.front();
    for (const char* call : kFirstBandCalls)
        plan.push_back({&workedStation(call), first});
    std::shuffle(plan.begin(), plan.end(), random);
    // Dupes: two stations worked again on the same band.
    plan.insert(plan.begin() + 7, plan[2]);
    plan.push_back(plan[10]);
    // The same stations and others on the other bands.
    for (qsizetype b = 1; b < bands.size(); ++b)
        for (int i = 0; i < 2; ++i)
            plan.push_back({&kWorked[random.bounded(int(std::size(kWorked)))], bands[b]});
    return plan;
}

// The main window's score boxes, each by name.
std::string scoreBoxes(Kestrion* k)
{
    auto n = [](const QString& t) { return t.trimmed(); };
    return QStringLiteral("points %1, mults %2, cq zones %3, itu zones %4, continents %5, power %6, extra %7, "
                          "bonus %8, score %9")
        .arg(n(k->TotalPoints->Caption()), n(k->TotalMult->text()), n(k->CQZ->Caption()), n(k->ITUZ->Caption()),
             n(k->MCont->Caption()), n(k->PPower->text()), n(k->PMult->text()), n(k->Bonus->text()),
             n(k->TotalScore->Caption()))
        .toStdString();
}

// Drops every paint event and every request to bring a window's picture up
// to date: the windows are shown, take the focus and the keys, but are not
// drawn.
class NoPainting : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        return e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest;
    }
};

class EveryContestTest : public qvktest::StartedContestStation, public ::testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override
    {
        StartedContestStation::SetUp();
        own({"W1XYZ", "NA", "CT", "5", "8", "FN31"});
        // The walk reads the boxes, the focus, the log and the score boxes,
        // never what a window draws (the windows' own tests look at that),
        // and drawing the windows after every key was a third of a case's
        // time.
        qApp->installEventFilter(&noPainting_);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&noPainting_);
        StartedContestStation::TearDown();
    }
    // The walk reads the prefix table the program ships and changes
    // nothing of it: each case's first start takes the copy the case
    // before read (the table's own tests see it read, changed and read
    // again).
    bool readsOnlyTheShippedPrefixTable() const override { return true; }
    // The contest that scores by pairs of CQ zones (only it reads the
    // table) says, when it is loaded, that the sponsor's points table is
    // not there.
    bool dialogExpected(const QString& prompt) const override
    {
        return StartedContestStation::dialogExpected(prompt) || prompt.contains(QLatin1String("Could not find CQZONE.CSV"));
    }
    // Each record's score as the log keeps it: call, band, points, dupe
    // mark and multiplier mark.
    QStringList scoredRecords() const
    {
        QStringList out;
        platform::Database db(QLatin1String(kLog), platform::OpenOptions{.readOnly = true});
        db.forEachRow(QStringLiteral("SELECT NR, Call, Band, pts, Dupe, Multiplier FROM LOG ORDER BY NR"), {},
                      [&](const QVariantList& row) {
                          QStringList fields;
                          for (const QVariant& v : row)
                              fields << conv::Nz(v).trimmed();
                          out << fields.join(u' ');
                      });
        return out;
    }
    // The boxes an operator keys after the call, in their order: the
    // reports the entry screen shows, then the exchange columns it shows.
    QStringList boxesInOrder() const
    {
        QStringList boxes{QStringLiteral("rst")};
        if (s->myRST->isVisible())
            boxes << QStringLiteral("myrst");
        for (int column : {7, 10, 11, 12})
            if (s->ColField(column)->isVisible())
                boxes << QString::number(column);
        return boxes;
    }
    // The exchange the station sends in each of the contest's columns.
    QMap<int, QString> exchangeOf(const Worked& w, int serial) const
    {
        QMap<int, QString> out;
        for (int column : {7, 10, 11, 12}) {
            QLineEdit* box = s->ColField(column);
            if (box && box->isVisible())
                out[column] = sentIn(s->ColCaption(column)->text(), w, serial);
        }
        return out;
    }

    NoPainting noPainting_;
};

// Contests whose paths still differ, each with what differs.
const QMap<QString, const char*>& pendingContests()
{
    static const QMap<QString, const char*> pending{};
    return pending;
}

TEST_P(EveryContestTest, LiveRescoredAndStartedAgainGiveOneScore)
{
    const QString contest = QString::fromStdString(GetParam());
    if (const char* why = pendingContests().value(contest); why && !qEnvironmentVariableIsSet("QVK_ALL_CONTESTS"))
        GTEST_SKIP() << why;
    start();
    k->ContestCombo->setText(contest);
    k->ContestCombo_LostFocus();
    QApplication::processEvents();
    ASSERT_EQ(k->ContestCombo->Text(), contest);

    const std::vector<Planned> plan = planFor(bandsOf(contest), qHash(contest));
    QStringList stuck, flow;
    int serial = 0;
    std::string beforeRestart;
    for (size_t i = 0; i < plan.size(); ++i) {
        if (i == plan.size() / 2) {
            beforeRestart = scoreBoxes(k);
            end();
            startAgain();
            ASSERT_EQ(k->ContestCombo->Text(), contest) << "the start opens the contest of the last run";
            EXPECT_EQ(scoreBoxes(k), beforeRestart) << "the start shows the score of the last run";
        }
        const Worked& w = *plan[i].station;
        qvktest::KeyedContact c;
        c.call = QLatin1String(w.call);
        c.band = plan[i].band;
        c.exchange = exchangeOf(w, ++serial);
        const qvktest::KeyedWalk walk = qvktest::enterByKeys(s, c, [this] { return records(); });
        // The cursor goes from the call through the reports and each box of
        // the exchange the contest shows, in their order, once each.
        if (walk.logged && walk.visited != boxesInOrder())
            flow << QStringLiteral("%1 (%2): the cursor went %3").arg(c.call, c.band, walk.visited.join(u' '));
        if (!walk.logged) {
            stuck << QStringLiteral("%1 (%2): stuck at %3 after %4")
                         .arg(c.call, c.band, walk.stuckAt, walk.visited.join(u' '));
            // The operator logs it with the Save button.
            QTest::mouseClick(s->Command5, Qt::LeftButton);
            QApplication::processEvents();
        }
    }
    EXPECT_TRUE(stuck.isEmpty()) << stuck.join(u'\n').toStdString();
    EXPECT_TRUE(flow.isEmpty()) << "boxes in order: " << boxesInOrder().join(u' ').toStdString() << "\n"
                                << flow.join(u'\n').toStdString();
    EXPECT_EQ(records(), int(plan.size()));
    const std::string live = scoreBoxes(k);
    const QStringList stored = scoredRecords();

    // Every record is scored: none is refused (the question that offers
    // the error file is no dialog the test expects).
    dialogs_->answer(ui::vbYes);
    pick(k->ToolsMenu, k->RePoints);
    const std::string rescored = scoreBoxes(k);
    EXPECT_FALSE(QFile::exists(QStringLiteral("REDOPOINTS.ERR")))
        << "Recalculate all Points refused records:\n" << readFile(QStringLiteral("REDOPOINTS.ERR")).toStdString();
    // Each record keeps what the save gave it.
    const QStringList rescoredRecords = scoredRecords();
    ASSERT_EQ(rescoredRecords.size(), stored.size());
    QStringList changed;
    for (qsizetype i = 0; i < stored.size(); ++i)
        if (rescoredRecords[i] != stored[i])
            changed << stored[i] + QStringLiteral("  ->  ") + rescoredRecords[i];
    EXPECT_TRUE(changed.isEmpty()) << "records Recalculate all Points changed (nr call band pts dupe mult):\n"
                                   << changed.join(u'\n').toStdString();

    // Yes to "Are you sure", to recalculating the bonus points where there
    // are some, and to updating the multiplier columns.
    dialogs_->answer(ui::vbYes);
    if (conv::Val(k->Bonus->text()) != 0)
        dialogs_->answer(ui::vbYes);
    dialogs_->answer(ui::vbYes);
    pick(k->ToolsMenu, k->RRCA);
    const std::string recounted = scoreBoxes(k);

    // A start without the score file works the score out from the log.
    end();
    ASSERT_TRUE(QFile::remove(scorefile::fileNameFor(QLatin1String(kLog))));
    startAgain();
    const std::string started = scoreBoxes(k);

    EXPECT_EQ(rescored, live) << "Recalculate all Points";
    EXPECT_EQ(recounted, live) << "Recalculate Mult and Score";
    EXPECT_EQ(started, live) << "a start without the score file";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryContestTest, ::testing::ValuesIn(shippedContestNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char ch : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return std::to_string(info.index) + "_" + name;
                         });

} // namespace
