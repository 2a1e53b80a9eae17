// The scrub window's pass over the log: every record repaired in one
// transaction, and a failure that leaves the log as it was.
#include "../core/MainWindowSupport.h"
#include "../core/StartupSupport.h"
#include "WaitWatch.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "contest/scoring/ScoringState.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "reports/ReportWindows.h"
#include "ui/Dialogs.h"

#include <QRegularExpression>
#include <map>
#include <memory>

namespace {

class ScrubFTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qvktest::seedContestData();
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        logdb::createLog(QStringLiteral("TEST.LG"));
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        OwnCall = QStringLiteral("K1QVK");
        platform::Database db(QStringLiteral("TEST.LG"));
        for (int nr = 1; nr <= 12; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix, Entity, CQzone, mode, Freq, Band) "
                                      "VALUES (?, ?, 'ON', 'ON', '05', 'SSB', '14.025', '')"),
                       {nr, QStringLiteral("ON%1AB").arg(nr)});
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        MainWindowTest::TearDown();
    }
    static QStringList column(const char* name)
    {
        QStringList out;
        platform::Database db(QStringLiteral("TEST.LG"));
        db.forEachRow(QStringLiteral("SELECT %1 FROM LOG ORDER BY NR").arg(QLatin1String(name)), {},
                      [&](const QVariantList& row) { out << row.value(0).toString(); });
        return out;
    }
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
};

} // namespace

TEST_F(ScrubFTest, GoRepairsEveryRecordAndKeepsBelgianEntities)
{
    ScrubF* w = ui::form<ScrubF>();
    EXPECT_EQ(w->Check[3]->text(), QStringLiteral(" Make sure K1QVK is entered in any operator field that is blank"));
    reporttest::WaitWatch wait;
    w->Command2_Click();
    EXPECT_TRUE(dialogs_->prompts().contains(QStringLiteral("Done")));
    EXPECT_EQ(wait.shown, QStringList{QStringLiteral("      Please Wait")});
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
    // Zones as numbers, as the look-ups write them.
    EXPECT_EQ(column("CQzone"), QStringList(12, QStringLiteral("5")));
    EXPECT_EQ(column("mode"), QStringList(12, QStringLiteral("PH")));
    EXPECT_EQ(column("Freq"), QStringList(12, QStringLiteral("14025")));
    EXPECT_EQ(column("Band"), QStringList(12, QStringLiteral("20")));
    // Belgian calls: rule 2 leaves them, rule 9 gives the underscored code.
    EXPECT_EQ(column("Entity"), QStringList(12, QStringLiteral("ON_")));
    EXPECT_EQ(column("Operator"), QStringList(12, QStringLiteral("K1QVK")));
}

TEST_F(ScrubFTest, FailureOnTheSeventhRecordLeavesTheLogUnchanged)
{
    platform::Database(QStringLiteral("TEST.LG"))
        .execute(QStringLiteral("CREATE TRIGGER fail7 BEFORE UPDATE ON LOG WHEN OLD.NR = 7 "
                                "BEGIN SELECT RAISE(ABORT, 'record refused'); END"));
    ScrubF* w = ui::form<ScrubF>();
    w->Command2_Click();
    const QStringList failures = dialogs_->prompts().filter(QRegularExpression(QStringLiteral("^Error 1 .* GP$")));
    EXPECT_EQ(failures.size(), 1) << dialogs_->prompts().join(u'|').toStdString();
    EXPECT_FALSE(dialogs_->prompts().contains(QStringLiteral("Done")));
    EXPECT_EQ(column("CQzone"), QStringList(12, QStringLiteral("05")));
    EXPECT_EQ(column("mode"), QStringList(12, QStringLiteral("SSB")));
}

namespace {

// What the main window shows of the log's score and counts.
QStringList scoreShown(Kestrion& k)
{
    QStringList shown{k.TotalScore->text(), k.TotalPoints->text(), k.TotalMult->text(), k.CCount->text()};
    for (QLabel* total : k.ContTotal)
        shown << total->text();
    return shown;
}

QString dumpOfLog()
{
    QStringList rows;
    platform::Database db(QStringLiteral("TEST.LG"));
    db.forEachRow(QStringLiteral("SELECT * FROM LOG ORDER BY rowid"), {}, [&](const QVariantList& row) {
        QStringList values;
        for (const QVariant& v : row)
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        rows << values.join(u'|');
    });
    return rows.join(u'\n');
}

} // namespace

// The scrub started from another page: the Contest Log page, shown for the
// first time, leaves its rescan to the one after the scrub, which runs
// whether or not the scrub changed a record; the score shown is that of the
// scrubbed log, as a rescan of it gives.
TEST_F(ScrubFTest, FromAnotherPageTheLogIsScoredAfterTheScrub)
{
    // The second round finds the log as the first left it.
    for (const bool repairsNeeded : {true, false}) {
        SCOPED_TRACE(repairsNeeded ? "records to repair" : "nothing to repair");
        // The page not shown yet, and no score known.
        ContestTabReady = 0;
        WorkedMults.clear();
        main_->SSTab1->setCurrentIndex(0);
        main_->TotalScore->setText(QStringLiteral("not scored"));
        const QString before = dumpOfLog();
        ui::form<ScrubF>()->Command2_Click();
        EXPECT_EQ(main_->SSTab1->currentIndex(), 2);
        EXPECT_TRUE(ContestTabReady);
        EXPECT_EQ(before != dumpOfLog(), repairsNeeded);
        const QStringList shown = scoreShown(*main_);
        EXPECT_NE(shown.first(), QStringLiteral("not scored"));
        main_->ContestInit(QString());
        EXPECT_EQ(shown, scoreShown(*main_));
        EXPECT_EQ(column("Entity"), QStringList(12, QStringLiteral("ON_")));
        ui::unload<ScrubF>();
    }
}

// A scrub that finds nothing to repair on a log scored already leaves the
// log and the score as they were: no rescan.
TEST_F(ScrubFTest, NothingToRepairLeavesTheScoreAsItWas)
{
    ui::form<ScrubF>()->Command2_Click();
    ASSERT_TRUE(ContestTabReady);
    const QString scrubbed = dumpOfLog();
    main_->TotalScore->setText(QStringLiteral("as it was"));
    ui::form<ScrubF>()->Command2_Click();
    EXPECT_EQ(dumpOfLog(), scrubbed);
    EXPECT_EQ(main_->TotalScore->text(), QStringLiteral("as it was"));
    EXPECT_EQ(dialogs_->prompts().count(QStringLiteral("Done")), 2);
}

namespace {

// Every column of every record in its stored form, by NR.
std::map<int, std::map<QString, QString>> storedForms(const QStringList& columns)
{
    std::map<int, std::map<QString, QString>> out;
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QStringLiteral("quote(\"%1\")").arg(c);
    platform::Database db(QStringLiteral("TEST.LG"));
    db.forEachRow(QStringLiteral("SELECT NR, %1 FROM LOG").arg(quoted.join(u',')), {}, [&](const QVariantList& row) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            out[row.value(0).toInt()][columns[i]] = row.value(i + 1).toString();
    });
    return out;
}

} // namespace

// The scrub writes of a record only the fields its rules change: a field
// they leave keeps its stored value, whatever its form, and is not written.
TEST_F(ScrubFTest, OnlyTheFieldsTheRulesChangeAreWritten)
{
    const QStringList scrubbed{QStringLiteral("Prefix"), QStringLiteral("Pref"),     QStringLiteral("Entity"),
                               QStringLiteral("CQzone"), QStringLiteral("Zone"),     QStringLiteral("Operator"),
                               QStringLiteral("mode"),   QStringLiteral("Freq"),     QStringLiteral("Band")};
    struct Case
    {
        const char* what;
        const char* set; // what the record holds besides a sound DL record
        QStringList written;
    };
    const std::vector<Case> cases{
        {"nothing to repair", "", {}},
        {"mode SSB", "mode = 'SSB'", {QStringLiteral("mode")}},
        {"no operator", "Operator = NULL", {QStringLiteral("Operator")}},
        {"a zone with a leading 0", "CQzone = '05'", {QStringLiteral("CQzone")}},
        {"frequency in MHz, no band", "Freq = '14.025', Band = ''", {QStringLiteral("Freq"), QStringLiteral("Band")}},
        {"a zone stored as bytes, no mode", "Zone = X'3238', mode = ''", {QStringLiteral("mode")}},
        {"an empty Pref", "Pref = NULL, Band = '40'", {QStringLiteral("Pref"), QStringLiteral("Band")}},
    };
    platform::Database db(QStringLiteral("TEST.LG"));
    db.execute(QStringLiteral("DELETE FROM LOG"));
    db.execute(QStringLiteral("CREATE TABLE Written (NR INT, Field TEXT)"));
    for (const QString& c : scrubbed)
        db.execute(QStringLiteral("CREATE TRIGGER \"written%1\" AFTER UPDATE OF \"%1\" ON LOG "
                                  "BEGIN INSERT INTO Written VALUES (NEW.NR, '%1'); END")
                       .arg(c));
    for (size_t n = 0; n < cases.size(); ++n) {
        const int nr = int(n) + 1;
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix, Pref, Entity, CQzone, Zone, Operator, mode, "
                                  "Freq, Band) VALUES (?, 'DL1AB', 'DL', 'DL1', 'DL', '14', '28', 'K1QVK', 'CW', "
                                  "'14025', '20')"),
                   {nr});
        if (*cases[n].set)
            db.execute(QStringLiteral("UPDATE LOG SET %1 WHERE NR = ?").arg(QLatin1String(cases[n].set)), {nr});
    }
    db.execute(QStringLiteral("DELETE FROM Written"));
    const auto before = storedForms(scrubbed);

    ui::form<ScrubF>()->Command2_Click();

    std::map<int, QStringList> written;
    db.forEachRow(QStringLiteral("SELECT NR, Field FROM Written ORDER BY rowid"), {},
                  [&](const QVariantList& row) { written[row.value(0).toInt()] << row.value(1).toString(); });
    const auto after = storedForms(scrubbed);
    for (size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(cases[n].what);
        const int nr = int(n) + 1;
        QStringList fields = written[nr];
        fields.sort();
        QStringList expected = cases[n].written;
        expected.sort();
        EXPECT_EQ(fields.join(u',').toStdString(), expected.join(u',').toStdString());
        for (const QString& c : scrubbed) {
            const std::string now = after.at(nr).at(c).toStdString(), was = before.at(nr).at(c).toStdString();
            if (expected.contains(c)) {
                EXPECT_NE(now, was) << c.toStdString();
            } else {
                EXPECT_EQ(now, was) << c.toStdString();
            }
        }
    }
    EXPECT_EQ(after.at(6).at(QStringLiteral("Zone")).toStdString(), "X'3238'");
    EXPECT_EQ(after.at(5).at(QStringLiteral("Freq")).toStdString(), "'14025'");
    EXPECT_EQ(after.at(5).at(QStringLiteral("Band")).toStdString(), "'20'");
    EXPECT_EQ(after.at(7).at(QStringLiteral("Pref")).toStdString(), "'DL1'");
}
