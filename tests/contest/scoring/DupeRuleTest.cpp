// The dupe rule against a small log: the query choice by band, mode, window
// and contest, the verdict by the caller's arming and "Work Dupes", the
// exchange copy, the description of the earlier contact and the count.
#include "TestSupport.h"
#include "platform/PgTestServer.h"

#include "contest/scoring/DupeRule.h"
#include "log/LogDatabase.h"
#include "platform/db/AnotherProgramSaves.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

using dupe::DupeAnswer;
using dupe::DupeQuery;

namespace {

const QDate kToday(2026, 12, 17);

class DupeRuleTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        qvktest::ProgramFolderTest::SetUp();
        log_ = path(QStringLiteral("TEST.LG"));
        logdb::createLog(log_);
        fill(log_);
    }

    // The three contacts of every log of these tests.
    static void fill(const QString& log)
    {
        platform::Database db(log);
        const char* sql = "INSERT INTO LOG (NR, Call, Band, mode, Time, Date, info, Info1, Info2, Prefix) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const QVariantList rows[] = {
            {1, "K1ABC", "40", "CW", "10:00:00", kToday, "5NN", "CT", QVariant(), "K1"},
            {2, "W2XYZ", "20", "PH", "11:00:00", kToday, "59", "NY", "ENY", "W2"},
            {3, "PY2AA", "15", "CW", "23:50:00", kToday.addDays(-1), "599", "11", QVariant(), "PY2"},
        };
        for (const QVariantList& r : rows)
            db.execute(QLatin1String(sql), r);
        db.close();
    }

    DupeQuery query(const QString& call, const QString& band, const QString& mode = {}) const
    {
        DupeQuery q;
        q.call = call;
        q.band = band;
        q.mode = mode;
        q.contest = QStringLiteral("CQ WW DX CONTEST");
        q.logPath = log_;
        q.utcClock = QStringLiteral("12:00:00");
        q.today = kToday;
        q.countText = QStringLiteral("3");
        q.isSouthAmerican = [](const QString& c) { return c.startsWith(QLatin1String("PY")); };
        return q;
    }

    // A change of the log through a connection of its own, as another
    // station sharing the log makes it; an empty statement changes nothing.
    void byAnotherStation(const char* sql) const
    {
        if (!*sql)
            return;
        platform::Database db(log_);
        db.execute(QLatin1String(sql));
        db.close();
    }

    enum class Writer { None, Connection, Transaction, Program };
    // A change of the log, then a call asked.
    struct LogStep
    {
        const char* what;
        Writer writer;
        const char* sql;
        const char* log; // the log asked ("" the fixture's)
        const char* call;
        const char* band; // "" tests by call alone
        const char* result;
    };
    // A change of the log by another connection (the statement alone, or in
    // a transaction), or another program's save into LOG.LG.
    void change(Writer writer, const char* sql, const QString& log) const
    {
        if (writer == Writer::Connection) {
            byAnotherStation(sql);
        } else if (writer == Writer::Transaction) {
            platform::Database db(log);
            db.BeginTrans();
            db.execute(QLatin1String(sql));
            db.CommitTrans();
            db.close();
        } else if (writer == Writer::Program) {
            qvktest::anotherProgramSavesAContact(dir_.path());
        }
    }

    QString log_;
};

TEST_F(DupeRuleTest, QueryChoiceByBandModeAndSwitches)
{
    const struct
    {
        const char* what;
        const char* contest;
        const char* call;
        const char* band;
        const char* mode;
        bool ignoreBand, pointsEachBand, perMode;
        const char* qsoMode;
        const char* result;
        const char* modeAfter;
    } cases[] = {
        {"same band", "CQ WW", "K1ABC", "40", "", false, false, false, "", "1", ""},
        {"other band", "CQ WW", "K1ABC", "20", "", false, false, false, "", "", ""},
        {"ignore band", "CQ WW", "K1ABC", "20", "", true, false, false, "", "1", ""},
        {"points each band", "CQ WW", "K1ABC", "20", "", true, true, false, "", "", ""},
        {"LSB finds PH", "CQ WW", "W2XYZ", "20", "LSB", false, false, false, "", "2", "PH"},
        {"FM finds PH", "CQ WW", "W2XYZ", "20", "FM", false, false, false, "", "2", "PH"},
        {"AM finds only AM", "CQ WW", "W2XYZ", "20", "AM", false, false, false, "", "", "AM"},
        {"per mode uses the column", "CQ WW", "K1ABC", "40", "", false, false, true, "USB", "", "PH"},
        {"IOTA uses the column", "RSGB IOTA CONTEST", "K1ABC", "40", "PH", false, false, false, "CW", "1", "CW"},
        {"digi keeps a given mode", "UKRAINIAN DX DIGI CONTEST", "K1ABC", "40", "RY", false, false, false, "CW",
         "", "RY"},
        {"digi fills an empty mode", "UKRAINIAN DX DIGI CONTEST", "K1ABC", "40", "", false, false, false, "CW",
         "1", "CW"},
        {"CQMMDX: South America per band", "CQMMDX", "PY2AA", "20", "", true, false, false, "", "", ""},
        {"cqmmdx as typed in lower case", "cqmmdx", "PY2AA", "20", "", true, false, false, "", "3", ""},
        {"queries ignore case, the verdict not", "CQ WW", "k1abc", "40", "", false, false, false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DupeQuery q = query(QLatin1String(c.call), QLatin1String(c.band), QLatin1String(c.mode));
        q.contest = QLatin1String(c.contest);
        q.ignoreBand = c.ignoreBand;
        q.pointsEachBand = c.pointsEachBand;
        q.perMode = c.perMode;
        q.qsoMode = QLatin1String(c.qsoMode);
        q.qsoCall = q.call;
        const DupeAnswer a = dupe::findDupe(q);
        EXPECT_EQ(a.call, QLatin1String(c.result));
        EXPECT_EQ(a.mode, QLatin1String(c.modeAfter));
        EXPECT_FALSE(a.notDupeCleared);
    }
}

TEST_F(DupeRuleTest, VerdictByArmingWorkDupesAndTheNextSerial)
{
    const struct
    {
        const char* what;
        bool armed, workDupes;
        const char* count;
        const char* result;
        bool cleared, working, label;
    } cases[] = {
        {"not armed: the earlier serial", false, false, "3", "1", false, false, false},
        {"armed: DUPE", true, false, "3", "DUPE", true, false, true},
        {"work dupes", false, true, "3", "", false, true, false},
        {"work dupes, armed", true, true, "3", "", false, true, false},
        {"the record is the next serial", false, false, "0", "", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DupeQuery q = query(QStringLiteral("K1ABC"), QStringLiteral("40"));
        q.notDupeArmed = c.armed;
        q.workDupes = c.workDupes;
        q.countText = QLatin1String(c.count);
        const DupeAnswer a = dupe::findDupe(q);
        EXPECT_EQ(a.call, QLatin1String(c.result));
        EXPECT_EQ(a.notDupeCleared, c.cleared);
        EXPECT_EQ(a.workingDupe, c.working);
        EXPECT_EQ(a.showDupeLabel, c.label);
        EXPECT_TRUE(a.dupeMessage.has_value());
    }
    EXPECT_EQ(dupe::dupeCaption(), QStringLiteral("            DUPE"));
}

TEST_F(DupeRuleTest, RepeatWindowsOfTimedContests)
{
    const struct
    {
        const char* contest;
        const char* call;
        const char* band;
        const char* clock;
        const char* currentMode;
        bool ignoreBand;
        const char* result;
    } cases[] = {
        {"ES-OPEN HF", "W2XYZ", "20", "11:45:00", "PH", false, "2"},
        {"ES-OPEN HF", "W2XYZ", "20", "12:05:00", "PH", false, ""},
        {"ES-OPEN HF", "W2XYZ", "20", "11:45:00", "CW", false, ""}, // the current mode, not the argument
        {"PORTUGUESE NAVY", "W2XYZ", "20", "11:25:00", "PH", false, "2"},
        {"PORTUGUESE NAVY", "W2XYZ", "20", "11:45:00", "PH", false, ""},
        {"PORTUGUESE NAVY", "W2XYZ", "20", "11:45:00", "PH", true, ""}, // stays a window with ignore band
        {"SNOWSHOE", "K1ABC", "20", "10:20:00", "", false, "1"},       // any band
        {"SNOWSHOE", "K1ABC", "20", "10:40:00", "", false, ""},
        {"SNOWSHOE", "PY2AA", "20", "00:10:00", "", false, "3"},       // across midnight
        {"LZ OPEN", "K1ABC", "40", "10:25:00", "", false, "1"},
        {"LZ OPEN", "K1ABC", "20", "10:25:00", "", false, ""},
        {"ES-OPEN HF", "W2XYZ", "20", "14:00:00", "", true, "2"}, // ignore band: the whole log
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.clock);
        DupeQuery q = query(QLatin1String(c.call), QLatin1String(c.band));
        q.contest = QLatin1String(c.contest);
        q.utcClock = QLatin1String(c.clock);
        q.currentMode = QLatin1String(c.currentMode);
        q.ignoreBand = c.ignoreBand;
        EXPECT_EQ(dupe::findDupe(q).call, QLatin1String(c.result));
    }
    EXPECT_EQ(dupe::windowStart(QStringLiteral("10:20:33"), 30), QStringLiteral("09:50:00"));
    EXPECT_EQ(dupe::windowStart(QStringLiteral("09:35:00"), 30), QStringLiteral("09:05:00"));
    EXPECT_EQ(dupe::windowStart(QStringLiteral("00:15:00"), 60), QStringLiteral("-1:15:00"));
}

TEST_F(DupeRuleTest, OncePerBandPerDayContestNamedByACall)
{
    DupeQuery q = query(QStringLiteral("PY2AA"), QStringLiteral("15"));
    q.contest = QStringLiteral("ZZ9DAY SPRINT");
    q.oncePerDayContest = QStringLiteral("zz9day");
    EXPECT_EQ(dupe::findDupe(q).call, QString()); // worked yesterday
    q.today = kToday.addDays(-1);
    EXPECT_EQ(dupe::findDupe(q).call, QStringLiteral("3"));
}

TEST_F(DupeRuleTest, EarlyAnswersLookNowhere)
{
    const struct
    {
        const char* contest;
        const char* entryCall;
        const char* hawaii;
    } cases[] = {
        {"NEW ENGLAND QSO PARTY", "K1ABC/M", ""},
        {"HAWAII QSO PARTY", "K1ABC", "1AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contest);
        DupeQuery q = query(QStringLiteral("K1ABC"), QStringLiteral("40"));
        q.contest = QLatin1String(c.contest);
        q.entryCall = QLatin1String(c.entryCall);
        q.hawaiiCall = QLatin1String(c.hawaii);
        q.notDupeArmed = true;
        const DupeAnswer a = dupe::findDupe(q);
        EXPECT_EQ(a.call, QString());
        EXPECT_FALSE(a.dupeMessage.has_value());
        EXPECT_FALSE(a.newCount.has_value());
    }
    // The same call without "/" in a QSO party is a dupe.
    DupeQuery q = query(QStringLiteral("K1ABC"), QStringLiteral("40"));
    q.contest = QStringLiteral("NEW ENGLAND QSO PARTY");
    q.entryCall = QStringLiteral("K1ABC");
    EXPECT_EQ(dupe::findDupe(q).call, QStringLiteral("1"));
}

// "Recalculate all Points" rescores each record in turn: the records before
// it can make it a dupe, itself and the ones after it cannot. The count and
// the exchange columns are left as the pass has them.
TEST_F(DupeRuleTest, WhileRecalculatingOnlyEarlierRecordsMakeADupe)
{
    platform::Database(log_).execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode) VALUES (4, 'K1ABC', '40', 'CW')"));
    const struct
    {
        const char* nr;
        const char* result;
    } cases[] = {{"1", ""}, {"4", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nr);
        DupeQuery q = query(QStringLiteral("K1ABC"), QStringLiteral("40"));
        q.recalculating = true;
        q.recalcNr = QLatin1String(c.nr);
        q.countText = QStringLiteral("4");
        q.copyExchange = true;
        q.entryShown = true;
        q.col7Field = QStringLiteral("info");
        const DupeAnswer a = dupe::findDupe(q);
        EXPECT_EQ(a.call, QLatin1String(c.result));
        EXPECT_TRUE(a.columns.isEmpty());
        EXPECT_FALSE(a.newCount.has_value());
    }
}

TEST_F(DupeRuleTest, ExchangeCopiedFromTheFirstContactOfAnyBand)
{
    DupeQuery q = query(QStringLiteral("W2XYZ"), QStringLiteral("40"));
    q.copyExchange = true;
    q.entryShown = true;
    q.col7Field = QStringLiteral("info");
    q.col10Field = QStringLiteral("Info1");
    q.col11Field = QStringLiteral("Info2");
    q.col12Field = QStringLiteral("NoSuchField");
    q.col10Visible = true;
    q.col12Visible = true;
    DupeAnswer a = dupe::findDupe(q);
    EXPECT_TRUE(a.exchangeCopied);
    const QMap<int, QString> want{{7, QStringLiteral("59")}, {10, QStringLiteral("NY")}};
    EXPECT_EQ(a.columns, want); // 11 hidden, 12 not a field
    EXPECT_EQ(a.call, QString()); // not worked on 40

    // A Null field leaves its column alone; a hidden entry screen gets nothing.
    q.call = QStringLiteral("K1ABC");
    q.col10Field = QStringLiteral("Info2");
    a = dupe::findDupe(q);
    EXPECT_EQ(a.columns, (QMap<int, QString>{{7, QStringLiteral("5NN")}}));
    q.entryShown = false;
    a = dupe::findDupe(q);
    EXPECT_FALSE(a.exchangeCopied);
    EXPECT_TRUE(a.columns.isEmpty());
}

TEST_F(DupeRuleTest, DescriptionOfTheEarlierContactAndTheCount)
{
    DupeQuery q = query(QStringLiteral("W2XYZ"), QStringLiteral("20"));
    q.countText = QStringLiteral("1");
    const DupeAnswer a = dupe::findDupe(q);
    ASSERT_TRUE(a.dupeMessage.has_value());
    EXPECT_EQ(*a.dupeMessage, QStringLiteral("Dupe with Serial 2\nDate 12/17/2026\nTime 11:00:00\nCount \n"
                                             "Prefix W2\nInfo 59\nInfo 1 NY\nInfo 2 ENY\nInfo 3 \nInfo 4 \n"
                                             "Info 5 \nHis NR "));
    EXPECT_EQ(a.newCount, QStringLiteral("3"));
}

TEST_F(DupeRuleTest, UnreadableLogIsNoDupeAndKeepsTheCount)
{
    writeFile(QStringLiteral("BROKEN.LG"), QByteArray("this is not a database"));
    for (const QString& log : {path(QStringLiteral("BROKEN.LG")), path(QStringLiteral("MISSING.LG"))}) {
        SCOPED_TRACE(log.toStdString());
        DupeQuery q = query(QStringLiteral("K1ABC"), QStringLiteral("40"));
        q.logPath = log;
        q.notDupeArmed = true;
        const DupeAnswer a = dupe::findDupe(q);
        EXPECT_EQ(a.call, QString());
        EXPECT_FALSE(a.notDupeCleared);
        EXPECT_FALSE(a.newCount.has_value());
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("MISSING.LG"))));
}

} // namespace

// The last serial number and the number of contacts are read again after
// every change of the log by another connection (a station sharing the log),
// and for another count in the box or another log, however often the same
// test runs between.
TEST_F(DupeRuleTest, TheCountFollowsEveryChangeOfTheLog)
{
    const QString other = path(QStringLiteral("OTHER.LG"));
    logdb::createLog(other);
    const struct
    {
        const char* what;
        const char* sql; // run through another connection first; empty: none
        const char* countText;
        bool otherLogBefore; // another log asked through the kept reader first
        std::optional<QString> newCount;
        std::optional<double> contacts;
    } steps[] = {
        {"as made", "", "3", false, QStringLiteral("3"), 3},
        {"asked again", "", "3", false, QStringLiteral("3"), 3},
        {"added", "INSERT INTO LOG (NR, Call, Band) VALUES (4, 'DL1AA', '20')", "3", false, QStringLiteral("4"), 4},
        {"added, asked again", "", "3", false, QStringLiteral("4"), 4},
        {"the box's count moved on", "", "4", false, QStringLiteral("4"), 4},
        {"removed in the middle", "DELETE FROM LOG WHERE NR = 2", "4", false, QStringLiteral("4"), 3},
        {"the last removed", "DELETE FROM LOG WHERE NR = 4", "4", false, std::nullopt, std::nullopt},
        {"another log between", "INSERT INTO LOG (NR, Call, Band) VALUES (5, 'DL2BB', '20')", "4", true,
         QStringLiteral("5"), 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        byAnotherStation(step.sql);
        if (step.otherLogBefore) {
            DupeQuery elsewhere = query(QStringLiteral("K1ABC"), QStringLiteral("40"));
            elsewhere.logPath = other;
            dupe::findDupe(elsewhere);
        }
        DupeQuery q = query(QStringLiteral("K1ABC"), QStringLiteral("40"));
        q.countText = QLatin1String(step.countText);
        const DupeAnswer a = dupe::findDupe(q);
        EXPECT_EQ(a.newCount, step.newCount);
        EXPECT_EQ(a.contactCount, step.contacts);
    }
}

// A span of tests asks one connection without looking at the file again, yet
// sees what other stations log meanwhile, and a connection let go of or a
// log switched to within the span is asked for afresh.
TEST_F(DupeRuleTest, ASpanOfTestsSeesTheLogAsItChanges)
{
    const QString other = path(QStringLiteral("OTHER.LG"));
    logdb::createLog(other);
    const dupe::ReaderSpan span;
    const struct
    {
        const char* what;
        const char* sql; // through another connection first; empty: none
        bool release;    // the kept connection let go of first
        bool otherLog;
        const char* call;
        const char* result;
    } steps[] = {
        {"worked before", "", false, false, "K1ABC", "DUPE"},
        {"never worked", "", false, false, "DL1AA", ""},
        {"logged by another station", "INSERT INTO LOG (NR, Call, Band) VALUES (4, 'DL1AA', '40')", false, false,
         "DL1AA", "DUPE"},
        {"the connection let go of", "", true, false, "K1ABC", "DUPE"},
        {"another log", "", false, true, "K1ABC", ""},
        {"back to the log", "", false, false, "DL1AA", "DUPE"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        byAnotherStation(step.sql);
        if (step.release)
            platform::Database::releaseKeptReader();
        DupeQuery q = query(QLatin1String(step.call), QStringLiteral("40"));
        q.notDupeArmed = true;
        if (step.otherLog)
            q.logPath = other;
        EXPECT_EQ(dupe::findDupe(q).call, QLatin1String(step.result));
    }
}

// Between two tests the rule keeps what it read while nothing was written
// to the log: every write by another connection (an insert, an edit of a
// call or of a band, a delete, a change made inside a transaction), a write
// by another program and a switch to another log give the answer by the log
// as it is then, for the very query asked just before.
TEST_F(DupeRuleTest, WhatATestKeepsGivesWayToEveryWriteAndLogSwitch)
{
    const QString other = path(QStringLiteral("OTHER.LG"));
    logdb::createLog(other);
    const QString shared = path(QStringLiteral("LOG.LG"));
    logdb::createLog(shared);
    const LogStep steps[] = {
        {"never worked", Writer::None, "", "", "DL1AA", "40", ""},
        {"asked again", Writer::None, "", "", "DL1AA", "40", ""},
        {"logged", Writer::Connection, "INSERT INTO LOG (NR, Call, Band) VALUES (4, 'DL1AA', '40')", "", "DL1AA", "40",
         "DUPE"},
        {"its call edited", Writer::Connection, "UPDATE LOG SET Call = 'DL9ZZ' WHERE NR = 4", "", "DL1AA", "40", ""},
        {"worked before", Writer::None, "", "", "K1ABC", "40", "DUPE"},
        {"its band edited", Writer::Connection, "UPDATE LOG SET Band = '80' WHERE NR = 1", "", "K1ABC", "40", ""},
        {"the band edited back in a transaction", Writer::Transaction, "UPDATE LOG SET Band = '40' WHERE NR = 1", "",
         "K1ABC", "40", "DUPE"},
        {"another log", Writer::None, "", "OTHER.LG", "K1ABC", "40", ""},
        {"back to the log", Writer::None, "", "", "K1ABC", "40", "DUPE"},
        {"worked on 20", Writer::None, "", "", "W2XYZ", "20", "DUPE"},
        {"deleted", Writer::Connection, "DELETE FROM LOG WHERE NR = 2", "", "W2XYZ", "20", ""},
        {"a shared log", Writer::None, "", "LOG.LG", "K0ABC", "", ""},
        {"logged by another program", Writer::Program, "", "LOG.LG", "K0ABC", "", "DUPE"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const QString log = *step.log ? path(QLatin1String(step.log)) : log_;
        change(step.writer, step.sql, log);
        DupeQuery q = query(QLatin1String(step.call), QLatin1String(step.band));
        q.logPath = log;
        q.notDupeArmed = true;
        // The shared log's contacts are tested by call alone.
        q.ignoreBand = !*step.band;
        EXPECT_EQ(dupe::findDupe(q).call, QLatin1String(step.result));
    }
}

// A call asked again and again while the log stands still, then asked
// after a change of the log's calls or bands that makes it worked (a call or
// band written by another connection, in a transaction or not, by another
// program), is answered by the log as it is then, at the first test after
// the change and at the tests after it; a switch to another log is answered
// by that log alone.
TEST_F(DupeRuleTest, ACallAskedWhileTheLogStoodStillFollowsEveryChangeOfIt)
{
    const QString other = path(QStringLiteral("OTHER.LG"));
    logdb::createLog(other);
    platform::Database(other).execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band) VALUES (1, 'JA1XYZ', '40')"));
    const QString shared = path(QStringLiteral("LOG.LG"));
    logdb::createLog(shared);
    const LogStep steps[] = {
        {"logged by another connection", Writer::Connection, "INSERT INTO LOG (NR, Call, Band) VALUES (4, 'DL1AA', '40')",
         "", "DL1AA", "40", "DUPE"},
        {"a call edited into the one asked", Writer::Connection, "UPDATE LOG SET Call = 'DL2BB' WHERE NR = 2", "",
         "DL2BB", "20", "DUPE"},
        {"a band edited into the one asked", Writer::Connection, "UPDATE LOG SET Band = '80' WHERE NR = 3", "", "PY2AA",
         "80", "DUPE"},
        {"logged in a transaction", Writer::Transaction, "INSERT INTO LOG (NR, Call, Band) VALUES (5, 'DL3CC', '15')", "",
         "DL3CC", "15", "DUPE"},
        {"logged by call alone", Writer::Connection, "INSERT INTO LOG (NR, Call, Band) VALUES (6, 'DL5EE', NULL)", "",
         "DL5EE", "", "DUPE"},
        {"another log", Writer::None, "", "OTHER.LG", "JA1XYZ", "40", "DUPE"},
        {"back to the log", Writer::None, "", "", "K1ABC", "40", "DUPE"},
        {"a shared log", Writer::None, "", "LOG.LG", "K0ABC", "", ""},
        {"logged by another program", Writer::Program, "", "LOG.LG", "K0ABC", "", "DUPE"},
    };
    auto ask = [&](const QString& log, const char* call, const char* band) {
        DupeQuery q = query(QLatin1String(call), QLatin1String(band));
        q.logPath = log;
        q.notDupeArmed = true;
        q.ignoreBand = !*band;
        return dupe::findDupe(q);
    };
    QString log = log_;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const QString next = *step.log ? path(QLatin1String(step.log)) : log_;
        // Asked on the log of the step before, again and again, where it
        // is worked on no band asked.
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(ask(log, step.call, step.band).dupeMessage.has_value());
        change(step.writer, step.sql, log_);
        log = next;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const DupeAnswer a = ask(log, step.call, step.band);
            EXPECT_EQ(a.call, QLatin1String(step.result));
            EXPECT_EQ(a.dupeMessage.has_value(), *step.result != 0);
        }
    }
}

// The log compares calls and bands without regard to case: a call stored in
// another case is the call asked, a band in another case the band, a call
// with a trailing blank another call, and a call stored on other bands only
// is not worked on the band asked; asked once and asked again alike.
TEST_F(DupeRuleTest, CallsAndBandsCompareAsTheLogComparesThem)
{
    byAnotherStation("INSERT INTO LOG (NR, Call, Band, mode) VALUES (4, 'dl1aa', '2M', 'CW'), "
                     "(5, 'OH2BH ', '20', 'CW'), (6, 'SM5ABC', 20, 'CW')");
    const struct
    {
        const char* call;
        const char* band;
        bool found;
    } cases[] = {
        {"DL1AA", "2m", true},   {"Dl1Aa", "2M", true},    {"DL1AA", "20", false}, {"K1ABC", "40", true},
        {"k1abc", "40", true},   {"K1ABC", "20", false},   {"OH2BH", "20", false}, {"OH2BH ", "20", true},
        {"SM5ABC", "20", true},  {"SM5AB", "20", false},   {"K1AB", "40", false},  {"PY2AA", "15", true},
        {"W2XYZ", "", true},     {"W2XYZ", "15", false},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.call) + " on " + c.band + (round ? " (again)" : ""));
            DupeQuery q = query(QLatin1String(c.call), QLatin1String(c.band));
            q.ignoreBand = !*c.band;
            EXPECT_EQ(dupe::findDupe(q).dupeMessage.has_value(), c.found);
        }
    }
}

// Typing asks a new call at every key: the rows kept for the calls asked
// give way to newer ones past their bound, and each call keeps its own
// answer whichever of them are still kept; a write lets go of all.
TEST_F(DupeRuleTest, AnswersKeptForManyTypedCallsStayEachCallsOwn)
{
    auto ask = [&](const QString& call, const QString& band) {
        DupeQuery q = query(call, band);
        q.notDupeArmed = true;
        return dupe::findDupe(q).call;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // DL5AA is logged between the rounds.
        auto answer = [&](int i) { return round == 1 && i == 5 ? QStringLiteral("DUPE") : QString(); };
        for (int i = 0; i < 150; ++i) {
            SCOPED_TRACE(i);
            const QString call = QStringLiteral("DL%1AA").arg(i);
            EXPECT_EQ(ask(call, QStringLiteral("40")), answer(i));
            if (i % 7 == 0) {
                EXPECT_EQ(ask(QStringLiteral("K1ABC"), QStringLiteral("40")), QStringLiteral("DUPE"));
                EXPECT_EQ(ask(QStringLiteral("K1ABC"), QStringLiteral("20")), QString());
                EXPECT_EQ(ask(QStringLiteral("W2XYZ"), QStringLiteral("20")), QStringLiteral("DUPE"));
            }
            // The call asked a few keys before is answered for itself.
            if (i >= 3)
                EXPECT_EQ(ask(QStringLiteral("DL%1AA").arg(i - 3), QStringLiteral("40")), answer(i - 3));
        }
        // Asked just before the write, and kept.
        EXPECT_EQ(ask(QStringLiteral("DL5AA"), QStringLiteral("40")), answer(5));
        byAnotherStation(round == 0 ? "INSERT INTO LOG (NR, Call, Band) VALUES (4, 'DL5AA', '40')"
                                    : "DELETE FROM LOG WHERE NR = 4");
        EXPECT_EQ(ask(QStringLiteral("DL5AA"), QStringLiteral("40")), round == 0 ? QStringLiteral("DUPE") : QString());
        EXPECT_EQ(ask(QStringLiteral("DL149AA"), QStringLiteral("40")), QString());
    }
}

// The rule reads only the fields it needs, by the layout the kept connection
// knows: a field that another connection takes away from the log or adds to
// it (an older log brought up to date by another station's open) is left
// out, or read, from the next test on, with the connection kept open between.
TEST_F(DupeRuleTest, TheFieldsReadFollowAChangeOfTheLogsLayout)
{
    const struct
    {
        const char* what;
        const char* sql; // through another connection first; empty: none
        const char* countLine;
    } steps[] = {
        {"as made", "UPDATE LOG SET Count = 4 WHERE NR = 2", "Count  4"},
        {"the field taken away", "ALTER TABLE LOG DROP COLUMN Count", "Count "},
        {"asked again", "", "Count "},
        // The other station's open gives the log its missing field back.
        {"brought up to date, a value stored", "UPDATE LOG SET Count = 9 WHERE NR = 2", "Count  9"},
        {"asked again after", "", "Count  9"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        byAnotherStation(step.sql);
        DupeQuery q = query(QStringLiteral("W2XYZ"), QStringLiteral("20"));
        q.notDupeArmed = true;
        const DupeAnswer a = dupe::findDupe(q);
        EXPECT_EQ(a.call, QStringLiteral("DUPE"));
        ASSERT_TRUE(a.dupeMessage.has_value());
        EXPECT_EQ(a.dupeMessage->split(QLatin1Char('\n')).value(3), QLatin1String(step.countLine));
        EXPECT_TRUE(a.dupeMessage->startsWith(QLatin1String("Dupe with Serial 2\nDate 12/17/2026\nTime 11:00:00")));
    }
}

// A log on a server is read statement by statement, as the rule reads it
// there: every answer is the one the same log as a file gives, and a contact
// another station logs on the server counts from the next test on.
TEST_F(DupeRuleTest, AServerLogGivesTheAnswersOfTheSameLogAsAFile)
{
    QVK_REQUIRE_PG_SERVER(pg);
    const QString address = pg->freshAddress();
    logdb::createLog(address);
    fill(address);
    const struct
    {
        const char* call;
        const char* band;
        const char* contest;
        const char* expected; // the file log's answer
    } cases[] = {
        {"W2XYZ", "20", "CQ WW DX CONTEST", "DUPE"},
        {"W2XYZ", "40", "CQ WW DX CONTEST", ""},
        {"K1ABC", "40", "IARU HF CHAMPIONSHIP", "DUPE"},
        {"PY2AA", "15", "LZ OPEN CONTEST", "DUPE"}, // within the last half hour of the day's clock
        {"K1ABC", "40", "LZ OPEN CONTEST", ""},     // two hours ago
        {"DL1AA", "20", "CQ WW DX CONTEST", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call + std::string(" ") + c.contest);
        DupeQuery q = query(QLatin1String(c.call), QLatin1String(c.band));
        q.contest = QLatin1String(c.contest);
        q.qsoMode = QStringLiteral("CW");
        q.notDupeArmed = true;
        const DupeAnswer file = dupe::findDupe(q);
        EXPECT_EQ(file.call, QLatin1String(c.expected));
        q.logPath = address;
        const DupeAnswer server = dupe::findDupe(q);
        EXPECT_EQ(server.call, file.call);
        EXPECT_EQ(server.dupeMessage, file.dupeMessage);
        EXPECT_EQ(server.showDupeLabel, file.showDupeLabel);
        EXPECT_EQ(server.newCount, file.newCount);
    }
    {
        platform::Database other(address);
        other.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band) VALUES (4, 'DL1AA', '20')"));
        other.close();
    }
    DupeQuery q = query(QStringLiteral("DL1AA"), QStringLiteral("20"));
    q.logPath = address;
    q.notDupeArmed = true;
    const DupeAnswer a = dupe::findDupe(q);
    EXPECT_EQ(a.call, QStringLiteral("DUPE"));
    ASSERT_TRUE(a.dupeMessage.has_value());
    EXPECT_TRUE(a.dupeMessage->startsWith(QLatin1String("Dupe with Serial 4\n")));
    EXPECT_EQ(a.newCount, QStringLiteral("4"));
}
