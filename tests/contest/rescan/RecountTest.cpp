// The whole-log recount over a small log: the walk itself through a
// recording host (writes, counts, reload and "Done", the failure path), and
// the main window's recount with its real log, prefix database, menu
// command and the reports window's button.
#include "contest/ContestTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/CountryTests.h"
#include "contest/lookup/CtyImport.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/rescan/Recount.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/PLWaitx.h"
#include "core/StartupSupport.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "reports/ReportsF.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Dialogs are recorded and answered from a script (OK when it runs out).
class ScriptedDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest& request) override
    {
        prompts << request.prompt;
        ui::DialogAnswer a;
        if (!answers.isEmpty())
            a.button = answers.takeFirst();
        return a;
    }
    QStringList prompts;
    QList<int> answers;
};

// One LOG record of the fixtures; nullptr is a Null field.
struct Row
{
    int nr;
    const char* call;
    const char* prefix;
    const char* pref;
    const char* entity;
    const char* cqZone;
    const char* op;
    const char* mode;
    const char* freq;
    const char* band;
};

QVariant value(const char* text) { return text ? QVariant(QString::fromLatin1(text)) : QVariant(); }

void addRows(const QString& log, const std::vector<Row>& rows)
{
    platform::Database db(log);
    db.BeginTrans();
    for (const Row& r : rows)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix, Pref, Entity, CQzone, Operator, mode, Freq, Band) "
                                  "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                   {r.nr, value(r.call), value(r.prefix), value(r.pref), value(r.entity), value(r.cqZone),
                    value(r.op), value(r.mode), value(r.freq), value(r.band)});
    db.CommitTrans();
    db.close();
}

// A field of the record NR, as "Null" or its text.
QString fieldText(const QString& log, int nr, const char* field)
{
    platform::Database db(log);
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr},
                                            platform::LockMode::ReadOnly);
    const QVariant v = rs.field(QString::fromLatin1(field));
    return conv::IsNull(v) ? QStringLiteral("Null") : v.toString();
}

// Refuses every change of the given record, as a station holding its lock
// would.
void refuseUpdatesOf(const QString& log, int nr)
{
    platform::Database db(log);
    db.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON LOG WHEN OLD.NR = %1 "
                              "BEGIN SELECT RAISE(ABORT, 'The record is locked by another station'); END")
                   .arg(nr));
    db.close();
}

// ---- The walk through a recording host -----------------------------------------

class RecordingHost : public recount::Host
{
public:
    explicit RecordingHost(const QString& log) : log_(log) {}

    void showLogTab() override { events << QStringLiteral("log tab"); }
    std::shared_ptr<platform::Recordset> openLog() override
    {
        db_ = std::make_unique<platform::Database>(log_);
        return std::make_shared<platform::Recordset>(db_->openDynaset(QStringLiteral("SELECT * FROM LOG")));
    }
    bool beginWrites() override
    {
        db_->BeginTrans();
        grouping_ = true;
        return true;
    }
    QString commitWrites() override
    {
        grouping_ = false;
        if (refuseCommit) {
            db_->Rollback();
            return QStringLiteral("disk full");
        }
        db_->CommitTrans();
        return {};
    }
    void closeLog() override
    {
        if (grouping_)
            db_->Rollback();
        grouping_ = false;
        db_->close();
        db_.reset();
        events << QStringLiteral("closed");
    }
    void processEvents() override
    {
        ++yields;
        if (failAtYield == yields)
            throw platform::RuntimeError(3260, QStringLiteral("Could not update; currently locked"));
    }
    QString lookupPrefix(const QString& call) override
    {
        lookups << call;
        return call.startsWith(QLatin1String("QA")) ? QStringLiteral("QA") : QString();
    }
    bool isUsa(const QString& call) override { return country::checkK(call, {}).answer == QLatin1String("Yes"); }
    bool isCanada(const QString& call) override
    {
        return country::checkVe(call, {}).answer == QLatin1String("Yes");
    }
    QString ownCall() override { return QStringLiteral("K1QVK"); }
    void setCount(const QString& text) override { counts << text; }
    void reload(const QString& arg) override
    {
        events << QStringLiteral("reload ") + arg;
        reloadSawBulk = RescanRunning != 0;
    }
    void speak(const QString& text) override { events << QStringLiteral("speak ") + text; }
    void message(const QString& text) override { events << QStringLiteral("message ") + text; }

    QStringList events, counts, lookups;
    int yields = 0;
    int failAtYield = 0;
    bool refuseCommit = false;
    bool reloadSawBulk = false;

private:
    QString log_;
    std::unique_ptr<platform::Database> db_;
    bool grouping_ = false;
};

class RecountFrameTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createLog(QStringLiteral("TEST.LG"));
    }
    const QString log = QStringLiteral("TEST.LG");
};

std::vector<Row> rowsOf(int n)
{
    std::vector<Row> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({i, "QA1BC", nullptr, nullptr, "", "5", nullptr, " SSB ", "14.025", nullptr});
    return rows;
}

TEST_F(RecountFrameTest, EmptyLogFailsWithoutReloadOrDone)
{
    RecordingHost host(log);
    const recount::Outcome out = recount::run(host, QStringLiteral("ONLY"));
    EXPECT_FALSE(out.done);
    EXPECT_EQ(out.written, 0);
    ASSERT_EQ(host.events.size(), 3);
    EXPECT_EQ(host.events[0], QLatin1String("log tab"));
    EXPECT_EQ(host.events[1], QLatin1String("closed"));
    EXPECT_TRUE(host.events[2].startsWith(QLatin1String("message Error 1 "))) << host.events[2].toStdString();
    EXPECT_TRUE(host.events[2].endsWith(QLatin1String(" GP")));
    EXPECT_EQ(RescanRunning, 0);
}

TEST_F(RecountFrameTest, EveryRecordIsRepairedOnceThenReloadAndDone)
{
    addRows(log, rowsOf(3));
    RecordingHost host(log);
    const recount::Outcome out = recount::run(host, QStringLiteral("ONLY"));
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.written, 3);
    EXPECT_EQ(host.yields, 3);
    EXPECT_EQ(host.counts, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(host.events, (QStringList{QStringLiteral("log tab"), QStringLiteral("closed"),
                                        QStringLiteral("reload ONLY"), QStringLiteral("speak Done"),
                                        QStringLiteral("message Done")}));
    EXPECT_TRUE(host.reloadSawBulk);
    EXPECT_EQ(RescanRunning, 0);
    for (int nr = 1; nr <= 3; ++nr) {
        EXPECT_EQ(fieldText(log, nr, "Prefix"), QLatin1String("QA"));
        EXPECT_EQ(fieldText(log, nr, "Pref"), QLatin1String("QA1"));
        EXPECT_EQ(fieldText(log, nr, "CQzone"), QLatin1String("5"));
        EXPECT_EQ(fieldText(log, nr, "Operator"), QLatin1String("K1QVK"));
        EXPECT_EQ(fieldText(log, nr, "mode"), QLatin1String("PH"));
        EXPECT_EQ(fieldText(log, nr, "Freq"), QLatin1String("14025"));
        EXPECT_EQ(fieldText(log, nr, "Band"), QLatin1String("20"));
    }
}

TEST_F(RecountFrameTest, OneRecordWritesNoCount)
{
    addRows(log, rowsOf(1));
    RecordingHost host(log);
    EXPECT_TRUE(recount::run(host, QString()).done);
    EXPECT_TRUE(host.counts.isEmpty());
    EXPECT_EQ(fieldText(log, 1, "Pref"), QLatin1String("QA1"));
}

TEST_F(RecountFrameTest, NullFieldsTakeTheirOwnPaths)
{
    addRows(log, {
                     // Null entity: repaired up to the Pref fill, mode and band left.
                     {1, "KL7AA", "OH", nullptr, nullptr, "7", nullptr, nullptr, "14.025", nullptr},
                     // Null call: an empty WPX prefix and nothing found.
                     {2, nullptr, nullptr, "XX1", "", nullptr, "W1AW", "CW", nullptr, "40"},
                     // Null Prefix and Pref, a call the database does not know.
                     {3, "ZZ1ZZ", nullptr, nullptr, "", "", "", "psk31", "7.0", "80"},
                 });
    RecordingHost host(log);
    EXPECT_TRUE(recount::run(host, QString()).done);
    const std::vector<std::tuple<int, const char*, const char*>> want{
        {1, "Entity", "Null"}, {1, "mode", "Null"},   {1, "Freq", "14.025"}, {1, "Band", "Null"},
        {1, "CQzone", "7"},    {1, "Pref", "KL7"},    {1, "Operator", "K1QVK"}, {1, "Prefix", "OH"},
        {2, "Prefix", "XX1"},  {2, "Pref", "XX1"},    {2, "Call", "Null"},   {2, "CQzone", "Null"},
        {2, "Band", "40"},     {2, "Operator", "W1AW"},
        {3, "Prefix", "Null"}, {3, "Pref", "ZZ1"},    {3, "Operator", "K1QVK"}, {3, "mode", "PSK"},
        {3, "Freq", "7000"},   {3, "Band", "40"},     {3, "CQzone", ""},
    };
    for (const auto& [nr, field, text] : want)
        EXPECT_EQ(fieldText(log, nr, field), QLatin1String(text)) << nr << " " << field;
    // Only missing prefixes are looked up, a Null call as the empty text.
    EXPECT_EQ(host.lookups,
              (QStringList{QString(), QString(), QStringLiteral("ZZ1ZZ"), QStringLiteral("ZZ1ZZ")}));
}

TEST_F(RecountFrameTest, FailureInTheMiddleKeepsEarlierRepairsAndIsNoDone)
{
    addRows(log, rowsOf(5));
    RecordingHost host(log);
    host.failAtYield = 3;
    const recount::Outcome out = recount::run(host, QString());
    EXPECT_FALSE(out.done);
    EXPECT_EQ(host.events, (QStringList{QStringLiteral("log tab"), QStringLiteral("closed"),
                                        QStringLiteral("message Error 1 Could not update; currently locked GP")}));
    EXPECT_EQ(fieldText(log, 1, "Pref"), QLatin1String("QA1"));
    EXPECT_EQ(fieldText(log, 2, "Pref"), QLatin1String("QA1"));
    for (int nr = 3; nr <= 5; ++nr)
        EXPECT_EQ(fieldText(log, nr, "Pref"), QLatin1String("Null")) << nr;
    EXPECT_EQ(RescanRunning, 0);
}

TEST_F(RecountFrameTest, AWriteGroupThatCannotBeStoredIsReportedAndIsNoDone)
{
    addRows(log, rowsOf(2));
    RecordingHost host(log);
    host.refuseCommit = true;
    EXPECT_FALSE(recount::run(host, QString()).done);
    ASSERT_EQ(host.events.size(), 3);
    EXPECT_EQ(host.events[2],
              QLatin1String("message These records could not be written:\nRecords 1 to 2 of the recount: disk full"));
    EXPECT_EQ(fieldText(log, 1, "Pref"), QLatin1String("Null"));
}

// ---- The main window's recount --------------------------------------------------

prefix::CountryRecord country(const char* key)
{
    prefix::CountryRecord r;
    r.Prefix = r.Entity = QString::fromLatin1(key);
    r.Lat = 50;
    r.Lng = -10;
    return r;
}

class KestrionRecountTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        prefix::PrefixTable::clearCache();
        cty::writePrefixDb(QStringLiteral("PREFIX.MDB"), {country("QA"), country("DL")});
        previous_ = ui::setDialogProvider(&dialogs_);
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        OwnCall = QStringLiteral("K1QVK");
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::setDialogProvider(previous_);
        prefix::PrefixTable::clearCache();
        ContestFolderTest::TearDown();
    }
    // Names the log in use without connecting to it.
    void setLogName(const QString& name)
    {
        const QSignalBlocker quiet(k->UsingDataBase);
        k->UsingDataBase->setText(name);
    }
    ScriptedDialogs dialogs_;
    ui::DialogProvider* previous_ = nullptr;
    Kestrion* k = nullptr;
    const QString log = QStringLiteral("TEST.LG");
};

TEST_F(KestrionRecountTest, PrefixOnlyModeOpensNoDatabase)
{
    setLogName(QStringLiteral("NO SUCH LOG.LG"));
    k->CCount->setText(QStringLiteral("7"));
    k->SSTab1->setCurrentIndex(0);
    const std::pair<const char*, const char*> cases[] = {
        {"QA1BC", "QA1"}, {" QA1BC", "QA1"}, {"1Q", "1Q0"}, {"", ""}, {"QB/QA1BC", "QB0"}, {"QA1BC/4", "QA4"}};
    for (const auto& [call, wpx] : cases) {
        PrefixOnly = -1;
        WpxPrefix = QStringLiteral("old");
        k->GetPref(QString::fromLatin1(call));
        EXPECT_EQ(WpxPrefix, QLatin1String(wpx)) << call;
    }
    EXPECT_TRUE(dialogs_.prompts.isEmpty());
    EXPECT_EQ(k->CCount->text(), QLatin1String("7"));
    EXPECT_EQ(k->SSTab1->currentIndex(), 0);
    EXPECT_FALSE(QFile::exists(QStringLiteral("NO SUCH LOG.LG")));
}

TEST_F(KestrionRecountTest, FullPassRepairsTheLogWithThePrefixDatabase)
{
    addRows(log, {
                     {1, "QA1BC", nullptr, nullptr, "", "5", nullptr, "CW", "3.5", nullptr},
                     {2, "ZZ9ZZ", " ", "ZZ9", "", "14", "W1AW", "SSB", "7050", "20"},
                     // A German call whose Prefix is also an Ontario section
                     // keeps its entity; a Canadian one becomes Canada.
                     {3, "DL1ZZ", "ON", nullptr, "DL", nullptr, " ", "", "21.01", nullptr},
                     {5, "VE3ZZ", "ON", nullptr, "", nullptr, "W1AW", "CW", "7025", "40"},
                     // A call stored with a blank before it is found all the
                     // same; the WPX prefix goes trimmed into Pref.
                     {4, " DL1ZZ", nullptr, nullptr, "", nullptr, "W1AW", "CW", "14025", "20"},
                 });
    PrefixOnly = 0;
    k->GetPref(QStringLiteral("ONLY"));
    EXPECT_EQ(dialogs_.prompts, QStringList{QStringLiteral("Done")});
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);
    const std::vector<std::tuple<int, const char*, const char*>> want{
        {1, "Prefix", "QA"},  {1, "Pref", "QA1"},  {1, "CQzone", "5"},   {1, "Operator", "K1QVK"},
        {1, "Freq", "3500"},  {1, "Band", "80"},   {1, "mode", "CW"},
        {2, "Prefix", "ZZ9"}, {2, "Operator", "W1AW"}, {2, "mode", "PH"}, {2, "Band", "40"},
        {3, "Entity", "DL"},  {3, "Pref", "DL1"},  {3, "Operator", "K1QVK"}, {3, "mode", "PH"},
        {3, "Freq", "21010"}, {3, "Band", "15"},   {3, "CQzone", "Null"},
        {4, "Prefix", "DL"},  {4, "Pref", "DL1"},  {4, "Call", " DL1ZZ"},
        {5, "Entity", "VE"},  {5, "Prefix", "ON"},
    };
    for (const auto& [nr, field, text] : want)
        EXPECT_EQ(fieldText(log, nr, field), QLatin1String(text)) << nr << " " << field;
    EXPECT_EQ(WpxPrefix, QLatin1String("VE3"));
    // The pass has let go of the log: it can be removed.
    EXPECT_TRUE(QFile::remove(log));
}

TEST_F(KestrionRecountTest, ARefusedWriteIsReportedAndKeepsEarlierRepairs)
{
    addRows(log, rowsOf(4));
    refuseUpdatesOf(log, 3);
    PrefixOnly = 0;
    k->GetPref(QString());
    ASSERT_EQ(dialogs_.prompts.size(), 1);
    EXPECT_TRUE(dialogs_.prompts[0].startsWith(QLatin1String("Error 1 "))) << dialogs_.prompts[0].toStdString();
    EXPECT_TRUE(dialogs_.prompts[0].endsWith(QLatin1String(" GP")));
    EXPECT_FALSE(dialogs_.prompts.contains(QStringLiteral("Done")));
    EXPECT_EQ(fieldText(log, 1, "Pref"), QLatin1String("QA1"));
    EXPECT_EQ(fieldText(log, 2, "Pref"), QLatin1String("QA1"));
    EXPECT_EQ(fieldText(log, 3, "Pref"), QLatin1String("Null"));
    EXPECT_EQ(fieldText(log, 4, "Pref"), QLatin1String("Null"));
    EXPECT_TRUE(QFile::remove(log));
}

TEST_F(KestrionRecountTest, ALogThatCannotBeOpenedGivesTheFailureMessage)
{
    // The log page is up already: its showing would connect to the log
    // on its own.
    k->SSTab1->setCurrentIndex(2);
    setLogName(QStringLiteral("MISSING.LG"));
    PrefixOnly = 0;
    k->GetPref(QString());
    ASSERT_EQ(dialogs_.prompts.size(), 1) << dialogs_.prompts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs_.prompts[0].startsWith(QLatin1String("Error 1 ")));
    EXPECT_TRUE(dialogs_.prompts[0].endsWith(QLatin1String(" GP")));
}

TEST_F(KestrionRecountTest, MenuCommandRunsBothPassesWhateverThePrefixMode)
{
    addRows(log, rowsOf(2));
    PrefixOnly = -1;
    dialogs_.answers = {ui::vbYes, ui::vbNo};
    k->UWPX_Click();
    ASSERT_GE(dialogs_.prompts.size(), 3);
    EXPECT_TRUE(dialogs_.prompts[0].startsWith(QLatin1String("This utility will spin through all of the records")));
    EXPECT_EQ(dialogs_.prompts.last(), QLatin1String("Done"));
    EXPECT_EQ(PrefixOnly, 0);
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
    EXPECT_EQ(fieldText(log, 1, "Band"), QLatin1String("20"));
    EXPECT_EQ(fieldText(log, 2, "mode"), QLatin1String("PH"));
}

TEST_F(KestrionRecountTest, MenuCommandAnsweredNoChangesNothing)
{
    addRows(log, rowsOf(1));
    dialogs_.answers = {ui::vbNo};
    k->UWPX_Click();
    EXPECT_EQ(dialogs_.prompts.size(), 1);
    EXPECT_EQ(fieldText(log, 1, "Band"), QLatin1String("Null"));
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
}

TEST_F(KestrionRecountTest, FixReportDataRunsOncePutsItsCaptionBackAndClearsTheFlag)
{
    addRows(log, rowsOf(1));
    PrefixOnly = -1;
    ReportsF* reports = ui::form<ReportsF>();
    reports->Command2_Click();
    EXPECT_EQ(dialogs_.prompts, QStringList{QStringLiteral("Done")});
    EXPECT_EQ(reports->Command2->text(), QLatin1String("Fix Report Data"));
    EXPECT_EQ(RescanRunning, 0);
    EXPECT_EQ(fieldText(log, 1, "Band"), QLatin1String("20"));

    // A click while the pass runs does nothing more.
    dialogs_.prompts.clear();
    reports->Command2->setText(QStringLiteral("Please Wait"));
    reports->Command2_Click();
    EXPECT_TRUE(dialogs_.prompts.isEmpty());
    RescanRunning = 0;

    // A failing pass is not "Done" and leaves neither caption nor flag.
    setLogName(QStringLiteral("MISSING.LG"));
    reports->Command2->setText(QStringLiteral("Fix Report Data"));
    reports->Command2_Click();
    ASSERT_EQ(dialogs_.prompts.size(), 1);
    EXPECT_TRUE(dialogs_.prompts[0].startsWith(QLatin1String("Error 1 ")));
    EXPECT_EQ(reports->Command2->text(), QLatin1String("Fix Report Data"));
    EXPECT_EQ(RescanRunning, 0);
}

}  // namespace
