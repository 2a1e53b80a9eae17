// The program against scorers written from the published rules alone
// (ArrlScorers.h): generated logs of a few hundred contacts of the IARU HF
// World Championship, the ARRL November Sweepstakes, the ARRL 10- and
// 160-Meter Contests (both sides) and the ARRL RTTY Roundup, written into
// the station's log and scored by the start's rescan and by Tools >
// "Recalculate all Points"; each record's points, new multipliers and dupe
// mark and the score boxes are what the rules give. Logs of 30 to 40
// contacts typed through the entry screen by keyboard give the rules' score
// live, after the re-score and after a restart.
#include "ArrlLogs.h"
#include "ArrlScorers.h"
#include "ContestStation.h"

#include "contest/rules/RuleBook.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/rules/RuleBookScoring.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QTime>
#include <QMap>
#include <QTest>
#include <QStringList>

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using published::Generated;
using published::Made;

struct PublishedCase
{
    const char* what;
    const char* contest;
    Made made;
    qvktest::OwnStation own;
    published::OwnStation ownPlace;
    quint32 seed;
    // Why Recalculate all Points cannot score this contest's log yet, when
    // it cannot.
    const char* recalcPending = nullptr;
};

void PrintTo(const PublishedCase& c, std::ostream* os) { *os << c.what; }

published::Score scoreByRules(const PublishedCase& c, const std::vector<Generated>& log)
{
    std::vector<published::Logged> paper;
    for (const Generated& g : log)
        paper.push_back(g.logged);
    switch (c.made) {
    case Made::Iaru: return published::scoreIaru(c.ownPlace, paper);
    case Made::Sweepstakes: return published::scoreSweepstakes(paper);
    case Made::Ten: return published::scoreTen(paper);
    case Made::TopBand: return published::scoreTopBand(c.ownPlace, paper);
    case Made::Roundup: return published::scoreRoundup(paper);
    }
    return {};
}

QString frequencyOf(const std::string& band, const std::string& mode)
{
    const bool cw = mode == "CW";
    if (band == "160")
        return cw ? QStringLiteral("1830") : QStringLiteral("1890");
    if (band == "80")
        return cw ? QStringLiteral("3530") : QStringLiteral("3580");
    if (band == "40")
        return cw ? QStringLiteral("7030") : QStringLiteral("7080");
    if (band == "20")
        return cw ? QStringLiteral("14030") : QStringLiteral("14085");
    if (band == "15")
        return cw ? QStringLiteral("21030") : QStringLiteral("21085");
    return cw ? QStringLiteral("28030") : QStringLiteral("28450");
}

class ArrlPublishedTest : public qvktest::StartedContestStation, public ::testing::WithParamInterface<PublishedCase>
{
protected:
    // The log's records as the contest's columns keep them.
    void writeLog(Made made, const std::vector<Generated>& log)
    {
        platform::Database db{QLatin1String(kLog)};
        db.BeginTrans();
        int nr = 0;
        for (const Generated& g : log) {
            ++nr;
            const QString received = QString::fromStdString(g.logged.received);
            QStringList names{"NR", "Call", "Band", "Freq", "mode", "Date", "Time", "hisRST", "myRST"};
            QVariantList values{nr,
                                QString::fromStdString(g.logged.call),
                                QString::fromStdString(g.logged.band),
                                frequencyOf(g.logged.band, g.logged.mode),
                                QString::fromStdString(g.logged.mode),
                                QDate(2025, 7, 12),
                                QTime(12, 0).addSecs(60 * nr).toString(QStringLiteral("HH:mm:ss")),
                                g.logged.mode == "PH" ? QStringLiteral("59") : QStringLiteral("599"),
                                g.logged.mode == "PH" ? QStringLiteral("59") : QStringLiteral("599")};
            switch (made) {
            case Made::Iaru:
                // One box: the zone or the society the station sent.
                names << QStringLiteral("Zone");
                values << received;
                break;
            case Made::Sweepstakes:
                names << QStringLiteral("Count") << QStringLiteral("info") << QStringLiteral("Info1")
                      << QStringLiteral("Prefix");
                values << g.nr << g.precedence << g.check << received;
                break;
            case Made::Ten:
            case Made::TopBand:
            case Made::Roundup:
                names << QStringLiteral("Prefix");
                values << received;
                break;
            }
            QStringList marks(names.size(), QStringLiteral("?"));
            db.execute(QStringLiteral("INSERT INTO LOG (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
                       values);
        }
        db.CommitTrans();
    }
    std::string rulesLine(const published::Score& s) const
    {
        return QStringLiteral("%1 x %2 = %3")
            .arg(QString::number(s.points), QString::number(s.multipliers), QString::number(s.claimed))
            .toStdString();
    }
    std::string boxes() const
    {
        return QStringLiteral("%1 x %2 = %3")
            .arg(k->TotalPoints->Caption().trimmed(), k->TotalMult->text().trimmed(),
                 k->TotalScore->Caption().trimmed())
            .toStdString();
    }
    // What the program gives each record: points, new multipliers, dupe.
    struct ProgramScored
    {
        double points;
        int newMultipliers;
        bool dupe;
    };
    // As Recalculate all Points stored it in the record.
    std::vector<ProgramScored> storedScores() const
    {
        const QStringList pts = stored("pts"), mult = stored("Multiplier"), dupe = stored("dupe");
        std::vector<ProgramScored> out;
        for (qsizetype i = 0; i < pts.size(); ++i)
            out.push_back({pts[i].toDouble(), mult[i].toInt(), dupe[i] == QLatin1String("true")});
        return out;
    }
    // As the rescan of the log reads and counts each record.
    std::vector<ProgramScored> rescannedScores() const
    {
        const rulebook::Rules rules = rulebook::activeRules(k->ContestCombo->Text(), QLatin1String(kLog));
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        rulebook::Tally tally;
        std::vector<ProgramScored> out;
        platform::Database db(QLatin1String(kLog), platform::OpenOptions{.readOnly = true});
        for (auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR")); !rs.eof(); rs.MoveNext()) {
            const rulebook::Tally::Added a = tally.add(
                rules, rulebook::recordContact(table, [&rs](const QString& name) { return rs.field(name); }));
            out.push_back({a.points, a.newMultipliers(), a.dupe});
        }
        return out;
    }
    // Each record against the rules: points, new multipliers, dupe mark;
    // the number of records that agree.
    int agreeing(const char* how, const std::vector<Generated>& log, const published::Score& rules,
                 const std::vector<ProgramScored>& program)
    {
        SCOPED_TRACE(how);
        EXPECT_EQ(program.size(), log.size());
        int agree = 0;
        for (size_t i = 0; i < program.size() && i < log.size(); ++i) {
            const published::Scored& r = rules.contacts[i];
            const ProgramScored& p = program[i];
            const bool same = p.points == r.points && p.newMultipliers == r.newMultipliers && p.dupe == r.dupe;
            EXPECT_TRUE(same) << "record " << i + 1 << " " << log[i].logged.call << " " << log[i].logged.band << " "
                              << log[i].logged.mode << " \"" << log[i].logged.received << "\": program " << p.points
                              << " pts, " << p.newMultipliers << " new, dupe " << p.dupe << "; rules " << r.points
                              << " pts, " << r.newMultipliers << " new, dupe " << r.dupe;
            agree += same ? 1 : 0;
        }
        return agree;
    }
};

TEST_P(ArrlPublishedTest, AGeneratedLogIsScoredAsTheRulesScoreIt)
{
    const PublishedCase& c = GetParam();
    const std::vector<Generated> log = published::generate(c.made, 300, c.seed);
    const published::Score rules = scoreByRules(c, log);
    writeLog(c.made, log);
    own(c.own);
    start();
    choose(c.contest);
    EXPECT_EQ(boxes(), rulesLine(rules)) << "the log scored when the contest is chosen";
    const int rescanned = agreeing("the rescan's count", log, rules, rescannedScores());
    EXPECT_EQ(rescanned, int(log.size()));
    std::cout << "[ compared ] " << c.what << ", rescan: " << rescanned << " of " << log.size()
              << " records agree; rules " << rulesLine(rules) << ", program " << boxes() << std::endl;
    if (c.recalcPending)
        GTEST_SKIP() << c.recalcPending;

    recalculateAllPoints();
    EXPECT_EQ(boxes(), rulesLine(rules)) << "Recalculate all Points";
    const int agree = agreeing("Recalculate all Points", log, rules, storedScores());
    EXPECT_EQ(agree, int(log.size()));
    std::cout << "[ compared ] " << c.what << ", Recalculate all Points: " << agree << " of " << log.size()
              << " records agree; rules " << rulesLine(rules) << ", program " << boxes() << std::endl;
}

// The rules' years the scorers follow are named in ArrlScorers.h.
const PublishedCase kPublishedCases[] = {
    {"IARU HF from W1 (ITU 8)", "IARU HF World Championship", Made::Iaru, {"W1XYZ", "NA", "CT", "5", "8"},
     {{published::Area::Lower48, "291", "NA"}, "8"}, 140},
    {"IARU HF from Germany (ITU 28)", "IARU HF World Championship", Made::Iaru, {"DL1XYZ", "EU", "", "14", "28"},
     {{published::Area::Dx, "230", "EU"}, "28"}, 141},
    {"Sweepstakes from W1", "ARRL November Sweepstakes", Made::Sweepstakes, {"W1XYZ", "NA", "CT", "5", "8"},
     {{published::Area::Lower48, "291", "NA"}, "8"}, 142},
    {"10 m from W1", "ARRL Ten Meter Contest", Made::Ten, {"W1XYZ", "NA", "CT", "5", "8"},
     {{published::Area::Lower48, "291", "NA"}, "8"}, 143},
    {"160 m from W1", "ARRL 160 Meter Contest", Made::TopBand, {"W1XYZ", "NA", "CT", "5", "8"},
     {{published::Area::Lower48, "291", "NA"}, "8"}, 144},
    {"160 m from Germany", "ARRL 160 Meter Contest", Made::TopBand, {"DL1XYZ", "EU", "", "14", "28"},
     {{published::Area::Dx, "230", "EU"}, "28"}, 145},
    {"RTTY Roundup from W1", "ARRL RTTY Roundup", Made::Roundup, {"W1XYZ", "NA", "CT", "5", "8"},
     {{published::Area::Lower48, "291", "NA"}, "8"}, 146},
};

INSTANTIATE_TEST_SUITE_P(Contests, ArrlPublishedTest, ::testing::ValuesIn(kPublishedCases));

// A log of 30 contacts of each contest typed through the entry screen by
// keyboard, the program ended and started again after the first half: the
// score the main window shows as the contacts are typed, after Recalculate
// all Points and at the next start, and every record's points, new
// multipliers and dupe mark, are what the rules give. The keyer sends CW
// (RTTY in the Roundup): the log's phone contacts are made in that mode.
class ArrlTypedLogTest : public ArrlPublishedTest
{
protected:
    // The exchange the station sends, by the contest's columns.
    static QMap<int, QString> exchangeOf(Made made, const Generated& g)
    {
        const QString received = QString::fromStdString(g.logged.received);
        switch (made) {
        case Made::Iaru: return {{7, received}};
        case Made::Sweepstakes: return {{7, g.nr}, {10, g.precedence}, {11, g.check}, {12, received}};
        case Made::TopBand: return {{7, received}};
        case Made::Ten:
        case Made::Roundup: return {{10, received}};
        }
        return {};
    }
    // The contact keyed; where the keys could not log it, the operator
    // clicks each box of the exchange still to be typed, types it, and logs
    // the contact with the Save button. Where Enter got stuck.
    QString keyOrSave(const qvktest::KeyedContact& c)
    {
        const qvktest::KeyedWalk walk = qvktest::enterByKeys(s, c, [this] { return records(); });
        if (walk.logged)
            return {};
        for (auto it = c.exchange.cbegin(); it != c.exchange.cend(); ++it) {
            QLineEdit* box = s->ColField(it.key());
            if (box->text().trimmed() == it.value())
                continue;
            QTest::mouseClick(box, Qt::LeftButton);
            box->selectAll();
            QTest::keyClicks(box, it.value());
        }
        QTest::mouseClick(s->Command5, Qt::LeftButton);
        QApplication::processEvents();
        return c.call + QStringLiteral(" stuck at ") + walk.stuckAt;
    }
};

TEST_P(ArrlTypedLogTest, ALogTypedByKeyboardIsScoredAsTheRulesScoreIt)
{
    const PublishedCase& c = GetParam();
    std::vector<Generated> log = published::generate(c.made, 30, c.seed + 1000);
    // The mode of the keyer the contacts are made in.
    for (Generated& g : log)
        g.logged.mode = c.made == Made::Roundup ? "RY" : "CW";
    const published::Score rules = scoreByRules(c, log);
    // The operator sends RTTY in the Roundup: the CW keyer off, the RTTY
    // keyer on, after every start.
    auto keyer = [&] {
        if (c.made != Made::Roundup)
            return;
        QTest::mouseClick(k->CWKEY, Qt::LeftButton);
        QTest::mouseClick(k->RttyKeyer, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(k->RttyKeyer->Value(), 1);
        s = entryInFront();
        qvktest::entryScreenInSearchAndPounce(s);
    };
    own(c.own);
    start();
    choose(c.contest);
    keyer();
    QStringList stuck;
    for (size_t i = 0; i < log.size(); ++i) {
        if (i == log.size() / 2) {
            const std::string before = boxes();
            startAgain();
            EXPECT_EQ(boxes(), before) << "the start shows the score of the last run";
            keyer();
        }
        qvktest::KeyedContact contact;
        contact.call = QString::fromStdString(log[i].logged.call);
        contact.band = QString::fromStdString(log[i].logged.band);
        contact.exchange = exchangeOf(c.made, log[i]);
        if (const QString at = keyOrSave(contact); !at.isEmpty())
            stuck << at;
    }
    ASSERT_EQ(records(), int(log.size()));
    if (!c.recalcPending) {
        EXPECT_TRUE(stuck.isEmpty()) << stuck.join(u'\n').toStdString();
    }
    EXPECT_EQ(boxes(), rulesLine(rules)) << "live";
    const int live = agreeing("as typed", log, rules, storedScores());
    EXPECT_EQ(live, int(log.size()));
    std::cout << "[ compared ] " << c.what << ", typed: " << live << " of " << log.size() << " records agree; rules "
              << rulesLine(rules) << ", program " << boxes() << std::endl;

    startAgain();
    EXPECT_EQ(boxes(), rulesLine(rules)) << "the next start";
    if (c.recalcPending)
        GTEST_SKIP() << c.recalcPending << (stuck.isEmpty() ? QString() : u'\n' + stuck.join(u'\n')).toStdString();
    recalculateAllPoints();
    EXPECT_EQ(boxes(), rulesLine(rules)) << "Recalculate all Points";
    EXPECT_EQ(agreeing("after Recalculate all Points", log, rules, storedScores()), int(log.size()));
}

// Each contest once, the 160-Meter Contest from both sides.
INSTANTIATE_TEST_SUITE_P(Contests, ArrlTypedLogTest,
                         ::testing::Values(kPublishedCases[0], kPublishedCases[2], kPublishedCases[3],
                                           kPublishedCases[4], kPublishedCases[5], kPublishedCases[6]));

} // namespace
