// Two walks of a contester through the IARU HF World Championship and the
// ARRL November Sweepstakes on a started station: the contacts typed on the
// entry screen by keyboard, the program ended and started again in the
// middle, then Tools > "Recalculate all Points" and the Cabrillo file. The
// score the main window shows while typing, after the re-score and in the
// file's claim is the score the published rules give (worked out by hand
// below), and every stored record holds what the rules give it.
#include "ContestStation.h"
#include "contest/scoring/ScoreFile.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

namespace {

using qvktest::KeyedContact;
using qvktest::KeyedWalk;

// One contact of a walk and what its stored record holds afterwards.
struct WalkContact
{
    const char* call;
    const char* band;
    QMap<int, QString> sent; // what the station sent, by exchange column
    // The record: the fields read back and their values.
    QMap<QString, QString> record;
};

class ArrlWalkTest : public qvktest::StartedContestStation
{
protected:
    // The contacts keyed one by one; the exchange boxes the operator typed
    // into, by call.
    QStringList keyAll(const std::vector<WalkContact>& contacts, size_t from, size_t to)
    {
        QStringList typed;
        for (size_t i = from; i < to; ++i) {
            KeyedContact c;
            c.call = QLatin1String(contacts[i].call);
            c.band = QLatin1String(contacts[i].band);
            c.exchange = contacts[i].sent;
            const KeyedWalk walk = key(c);
            // The exchange boxes typed into (the reports aside).
            QStringList columns = walk.typedInto;
            columns.removeIf([](const QString& box) { return box == u"rst" || box == u"myrst"; });
            typed << c.call + u':' + columns.join(u',');
        }
        return typed;
    }
    // W1XYZ in ITU zone 8 keys four IARU HF contacts on 20 m: the score line.
    std::string fourIaruContacts()
    {
        own({"W1XYZ", "NA", "CT", "5", "8"});
        start();
        choose("IARU HF World Championship");
        auto c = [](const char* call, const char* sent) {
            return WalkContact{call, "20", {{7, QLatin1String(sent)}}, {}};
        };
        const std::vector<WalkContact> walk{c("DL1ABC", "28"), c("JA1XYZ", "45"), c("K1ABC", "8"),
                                            c("DA0HQ", "DARC")};
        keyAll(walk, 0, walk.size());
        return scoreLine();
    }
    // Every record read back field by field against the walk's table.
    void expectRecords(const std::vector<WalkContact>& contacts, const char* when)
    {
        SCOPED_TRACE(when);
        const auto rows = storedLog();
        ASSERT_EQ(rows.size(), contacts.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            QMap<QString, QString> got;
            for (const auto& [name, value] : rows[r])
                got.insert(name.toUpper(), value.trimmed());
            EXPECT_EQ(got.value(QStringLiteral("CALL")).toStdString(), contacts[r].call) << "record " << r + 1;
            EXPECT_EQ(got.value(QStringLiteral("BAND")).toStdString(), contacts[r].band) << "record " << r + 1;
            for (auto it = contacts[r].record.cbegin(); it != contacts[r].record.cend(); ++it)
                EXPECT_EQ(got.value(it.key().toUpper()).toStdString(), it.value().toStdString())
                    << "record " << r + 1 << " (" << contacts[r].call << ") field " << it.key().toStdString();
        }
    }
};

QMap<QString, QString> fields(std::initializer_list<std::pair<const char*, const char*>> items)
{
    QMap<QString, QString> out;
    for (const auto& [name, value] : items)
        out.insert(QLatin1String(name), QLatin1String(value));
    return out;
}

// The IARU HF World Championship (the rules of 2025): 1 point a contact
// within the own ITU zone and with an HQ station or IARU official, 3 within
// the own continent, 5 with another continent; each ITU zone and each HQ
// society once a band, the society sent by an HQ station being its
// multiplier in place of a zone. W1XYZ in ITU zone 8:
//   20 m: DL1ABC 5, JA1XYZ 5, K1ABC 1, VE3ABC 3, DA0HQ 1, DL1ABC dupe 0 = 15; zones 28 45 8 4, DARC = 5
//   15 m: DL1ABC 5, ZS6AB 5, PY1AA 5, W6ZZ 3 = 18; zones 28 57 15 6 = 4
//   40 m: G3ABC 5, LU1AA 5, DA0HQ 1, OH2AB 5 = 16; zones 27 14 18, DARC = 4
// 49 points x 13 multipliers (11 zones + 2 HQ) = 637. What the station
// sends (its zone or its society) goes into one box, the one the Cabrillo
// file takes it from ("Zone/HQ"), which the look-up fills with the zone it
// knows for the call.
TEST_F(ArrlWalkTest, IaruHfIsScoredByItsRulesLiveRescoredAndClaimed)
{
    own({"W1XYZ", "NA", "CT", "5", "8"});
    start();
    choose("IARU HF World Championship");
    auto c = [](const char* call, const char* band, const char* sent, const char* pts, const char* mult,
                const char* dupe = "false") {
        return WalkContact{call, band, {{7, QLatin1String(sent)}},
                           fields({{"Zone", sent}, {"pts", pts}, {"Multiplier", mult}, {"dupe", dupe}, {"mode", "CW"}})};
    };
    const std::vector<WalkContact> walk{
        c("DL1ABC", "20", "28", "5", "1"), c("JA1XYZ", "20", "45", "5", "1"),
        c("K1ABC", "20", "8", "1", "1"),    c("VE3ABC", "20", "4", "3", "1"),
        c("DA0HQ", "20", "DARC", "1", "1"), c("DL1ABC", "20", "28", "0", "0", "true"),
        c("DL1ABC", "15", "28", "5", "1"), c("ZS6AB", "15", "57", "5", "1"),
        c("PY1AA", "15", "15", "5", "1"),  c("W6ZZ", "15", "6", "3", "1"),
        c("G3ABC", "40", "27", "5", "1"),  c("LU1AA", "40", "14", "5", "1"),
        c("DA0HQ", "40", "DARC", "1", "1"), c("OH2AB", "40", "18", "5", "1"),
    };
    QStringList typed = keyAll(walk, 0, 10);
    EXPECT_EQ(scoreLine(), "33 x 9 = 297 (8 zones + 1 HQ stations)") << "live, before the restart";
    const std::string beforeRestart = scoreLine();
    startAgain();
    EXPECT_EQ(scoreLine(), beforeRestart) << "the start shows the score of the last run";
    typed += keyAll(walk, 10, walk.size());

    const std::string rules = "49 x 13 = 637 (11 zones + 2 HQ stations)";
    EXPECT_EQ(scoreLine(), rules) << "live";
    EXPECT_EQ(k->ITUZ->Caption().trimmed(), QStringLiteral("11")) << "the ITU zone box";
    EXPECT_EQ(k->TotalMult->displayText().trimmed(), QStringLiteral("13")) << "the Total Multipliers box as shown";
    // One box: the look-up fills it with the zone it knows, Enter takes it;
    // the society of an HQ station is typed over it.
    QStringList once;
    for (const WalkContact& w : walk)
        once << QLatin1String(w.call) + (QLatin1String(w.call) == QLatin1String("DA0HQ") ? QStringLiteral(":7") : QStringLiteral(":"));
    EXPECT_EQ(typed, once) << "what the station sends is typed only where the look-up's zone is not it";
    expectRecords(walk, "as entered");

    recalculateAllPoints();
    EXPECT_EQ(scoreLine(), rules) << "Recalculate all Points";
    expectRecords(walk, "after Recalculate all Points");

    const QStringList file = cabrillo();
    EXPECT_TRUE(file.contains(QStringLiteral("CLAIMED-SCORE: 637"))) << file.join(u'\n').toStdString();
    const QStringList qsos = file.filter(QRegularExpression(QStringLiteral("^QSO:")));
    ASSERT_EQ(qsos.size(), 14) << file.join(u'\n').toStdString();
    EXPECT_TRUE(qsos[4].contains(QRegularExpression(QStringLiteral("DA0HQ\\s+599\\s+DARC\\s*$"))))
        << qsos[4].toStdString();
    EXPECT_TRUE(qsos[0].contains(QRegularExpression(QStringLiteral("DL1ABC\\s+599\\s+28\\s*$"))))
        << qsos[0].toStdString();
}

// The ARRL November Sweepstakes (the rules of 2024 and the ARRL/RAC section
// list since January 2023): 2 points a contact with a station in the USA or
// Canada, each station once whatever the band, each of the 85 sections once;
// a DX station earns nothing. A fresh log of five sections, Alaska and the
// Pacific among them: 10 points x 5 sections = 50.
TEST_F(ArrlWalkTest, SweepstakesCountsEverySectionTyped)
{
    own({"W1XYZ", "NA", "CT", "5", "8"});
    start();
    choose("ARRL November Sweepstakes");
    auto c = [](const char* call, const char* nr, const char* prec, const char* check, const char* section) {
        return WalkContact{call, "20",
                           {{7, QLatin1String(nr)}, {10, QLatin1String(prec)}, {11, QLatin1String(check)},
                            {12, QLatin1String(section)}},
                           fields({{"Count", nr}, {"info", prec}, {"Info1", check}, {"Prefix", section},
                                   {"pts", "2"}, {"Multiplier", "1"}, {"dupe", "false"}})};
    };
    const std::vector<WalkContact> walk{c("KL7AB", "1", "A", "90", "AK"), c("KH6CC", "2", "B", "77", "PAC"),
                                        c("W2XX", "3", "B", "80", "NNY"), c("N3HH", "4", "A", "68", "EPA"),
                                        c("VE3AB", "5", "A", "65", "ONS")};
    keyAll(walk, 0, walk.size());
    EXPECT_EQ(scoreLine(), "10 x 5 = 50 (5 sections)") << "live";
    expectRecords(walk, "as entered");
    recalculateAllPoints();
    EXPECT_EQ(scoreLine(), "10 x 5 = 50 (5 sections)") << "Recalculate all Points";
    expectRecords(walk, "after Recalculate all Points");
}

// Fifteen contacts of the Sweepstakes with a restart after ten, scored by
// the rules by hand (W1XYZ, Connecticut):
//   K1AA CT, W2BB ENY, N4CC GA, K5DD NTX, W7EE OR, N6FF ORG (its own section
//   after OR), W3GG EPA: 2 points and a new section each;
//   K1AA again on 40 m: a dupe (each station once whatever the band);
//   VA3XX "ON": 2 points, no section (Ontario is ONE, ONN, ONS and GH);
//   DL1ABC: a DX station, nothing;
//   restart; W0DD MN, VE3ZZ GH, N3HH WPA, KL7AB AK: 2 points and a new
//   section each; K6ZZ ORG: 2 points, ORG counted already.
// 13 contacts of 2 points = 26 points x 11 sections = 286.
TEST_F(ArrlWalkTest, SweepstakesAcrossARestartIsScoredByItsRules)
{
    own({"W1XYZ", "NA", "CT", "5", "8"});
    start();
    choose("ARRL November Sweepstakes");
    auto c = [](const char* call, const char* band, const char* nr, const char* prec, const char* check,
                const char* section, const char* pts, const char* mult, const char* dupe = "false") {
        return WalkContact{call, band,
                           {{7, QLatin1String(nr)}, {10, QLatin1String(prec)}, {11, QLatin1String(check)},
                            {12, QLatin1String(section)}},
                           fields({{"Count", nr}, {"info", prec}, {"Info1", check}, {"Prefix", section},
                                   {"pts", pts}, {"Multiplier", mult}, {"dupe", dupe}})};
    };
    const std::vector<WalkContact> walk{
        c("K1AA", "20", "1", "A", "70", "CT", "2", "1"),    c("W2BB", "20", "2", "B", "75", "ENY", "2", "1"),
        c("N4CC", "20", "3", "A", "80", "GA", "2", "1"),    c("K5DD", "20", "4", "Q", "85", "NTX", "2", "1"),
        c("W7EE", "20", "5", "B", "60", "OR", "2", "1"),    c("N6FF", "20", "6", "A", "88", "ORG", "2", "1"),
        c("W3GG", "20", "7", "M", "72", "EPA", "2", "1"),   c("K1AA", "40", "8", "A", "70", "CT", "0", "0", "true"),
        c("VA3XX", "40", "9", "A", "01", "ON", "2", "0"),   c("DL1ABC", "40", "10", "A", "77", "DX", "0", "0"),
        c("W0DD", "40", "11", "B", "67", "MN", "2", "1"),   c("VE3ZZ", "40", "12", "A", "55", "GH", "2", "1"),
        c("N3HH", "40", "13", "A", "68", "WPA", "2", "1"),  c("KL7AB", "40", "14", "A", "90", "AK", "2", "1"),
        c("K6ZZ", "40", "15", "U", "93", "ORG", "2", "0"),
    };
    keyAll(walk, 0, 10);
    EXPECT_EQ(scoreLine(), "16 x 7 = 112 (7 sections)") << "live, before the restart";
    startAgain();
    EXPECT_EQ(scoreLine(), "16 x 7 = 112 (7 sections)") << "the start shows the score of the last run";
    keyAll(walk, 10, walk.size());
    const std::string rules = "26 x 11 = 286 (11 sections)";
    EXPECT_EQ(scoreLine(), rules) << "live";
    expectRecords(walk, "as entered");
    recalculateAllPoints();
    EXPECT_EQ(scoreLine(), rules) << "Recalculate all Points";
    expectRecords(walk, "after Recalculate all Points");
    const QStringList file = cabrillo(QStringLiteral("72"));
    EXPECT_TRUE(file.contains(QStringLiteral("CLAIMED-SCORE: 286")))
        << file.join(u'\n').toStdString() << cabrilloPrompts.join(u'\n').toStdString();
}

// The operator starts typing another contest's name into the contest box
// and closes the program before leaving the box: the log stays the IARU
// log it is, and the next start shows its score.
TEST_F(ArrlWalkTest, AContestNameHalfTypedAtTheEndLeavesTheLogsScore)
{
    const std::string score = fourIaruContacts();
    ASSERT_EQ(score, "12 x 4 = 48 (3 zones + 1 HQ stations)");

    qvktest::bringToFront(k);
    QTest::mouseClick(k->ContestCombo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(k->ContestCombo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(k->ContestCombo->lineEdit(), QStringLiteral("CQ W"));
    QApplication::processEvents();
    startAgain();
    EXPECT_EQ(k->ContestCombo->Text(), QStringLiteral("IARU HF World Championship"));
    EXPECT_EQ(scoreLine(), score) << "the start shows the log's score";
}

// A score file written for another contest than the log's (a program ended
// by a signal while another name stood in the contest box): the start
// scores the log from its contacts.
TEST_F(ArrlWalkTest, AScoreFileOfAnotherContestIsNotTheLogsScore)
{
    const std::string score = fourIaruContacts();
    ASSERT_EQ(score, "12 x 4 = 48 (3 zones + 1 HQ stations)");
    end();
    // The file as such an end leaves it: another contest's name and numbers.
    const QString file = scorefile::fileNameFor(QLatin1String(kLog));
    scorefile::ReadResult kept = scorefile::read(file);
    ASSERT_EQ(kept.outcome, scorefile::ReadOutcome::Read);
    kept.values.setupKey = QStringLiteral("CQ World Wide DX Contest@W");
    kept.values.totalPoints = QStringLiteral("4");
    kept.values.totalMults = QStringLiteral("0");
    ASSERT_TRUE(scorefile::write(file, kept.values, nullptr));
    startAgain();
    EXPECT_EQ(k->ContestCombo->Text(), QStringLiteral("IARU HF World Championship"));
    EXPECT_EQ(scoreLine(), score) << "the start shows the log's score";
}

// A text that is no call sign, keyed through to the Enter that logs: it is
// refused with its reason and adds nothing to the score; the call typed in
// its place is scored once. W1XYZ (ITU 8) on 20 m: DL, JA and G are 5 points
// each (another continent) and three zones, 15 x 3 = 45.
TEST_F(ArrlWalkTest, ARefusedCallAddsNothingToTheScore)
{
    own({"W1XYZ", "NA", "CT", "5", "8"});
    start();
    choose("IARU HF World Championship");
    auto contact = [](const char* call, const char* zone) {
        KeyedContact c;
        c.call = QLatin1String(call);
        c.band = QStringLiteral("20");
        c.exchange = {{10, QLatin1String(zone)}};
        return c;
    };
    key(contact("DL1ABC", "28"));
    key(contact("JA1XYZ", "45"));
    const std::string before = scoreLine();
    dialogs_->answer(ui::vbOK);
    const KeyedWalk refused = qvktest::enterByKeys(s, contact("G4AB;C", "27"), [this] { return records(); });
    EXPECT_FALSE(refused.logged);
    ASSERT_EQ(dialogs_->prompts().size(), 1);
    EXPECT_TRUE(dialogs_->prompts().first().startsWith(QStringLiteral("\"G4AB;C\" is not a call sign")))
        << dialogs_->prompts().first().toStdString();
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(scoreLine(), before);
    // The operator wipes the entry and types the call again.
    QTest::keyClick(s->ECall, Qt::Key_F12);
    key(contact("G4ABC", "27"));
    EXPECT_EQ(scoreLine().substr(0, 11), "15 x 3 = 45") << scoreLine();
}

} // namespace
