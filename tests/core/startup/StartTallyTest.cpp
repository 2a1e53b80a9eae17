// The start on a log with its score file holds the tally that the log gives
// when the start shows its score line, and the first contact joins that
// tally. The start begins the tally before its pause, from the log, the
// contest and the own station its settings name: a change while the start
// pauses (the log written by another program or replaced, another log or own
// call in the settings, the prefix table or the contest's definition
// changed, the score file gone) is seen; the tally begun is taken only when
// nothing it was made of changed, and a score file that counts other
// contacts than the log holds has the start score the log anew.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/KeyboardSupport.h"
#include "contest/rescan/Rescan.h"
#include "contest/rules/RuleBook.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/scoring/ScoringState.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <functional>
#include <optional>

namespace starttallytest {

// A CQ WW log of calls around the world, with the contest it keeps.
void makeWorldLog(const QString& name, int contacts)
{
    logdb::createLog(name);
    platform::Database db(name);
    struct Place
    {
        const char* prefix;
        const char* zone;
    };
    const Place places[] = {{"DL", "14"}, {"G", "14"}, {"JA", "25"}, {"K", "5"}, {"VE", "4"}, {"VK", "30"}, {"ZS", "38"}};
    const char* bands[] = {"20", "40", "15"};
    db.BeginTrans();
    for (int nr = 1; nr <= contacts; ++nr) {
        const Place& p = places[size_t(nr) % std::size(places)];
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, hisRST, myRST, CQzone, Date, Time) "
                                  "VALUES (?, ?, ?, 'CW', '599', '599', ?, '2026-03-07', '10:00:00')"),
                   {nr, QLatin1String(p.prefix) + QString::number(nr % 10) + QChar(u'A' + (nr / 10) % 26) + u'X',
                    QLatin1String(bands[size_t(nr / 7) % std::size(bands)]), QLatin1String(p.zone)});
    }
    db.CommitTrans();
    logdb::keepContestStamp(db, QStringLiteral("CQ World Wide DX Contest@"), false);
    db.close();
}

// The settings of the station, on the given log and own call.
QByteArray settingsOn(const char* log, const char* call)
{
    return qvktest::crlf({(QByteArray("MYCALL=") + call).constData(), "CWOFFSET= 1000", "PDOFFSET= 1000",
                          (QByteArray("USEDATABASE=") + log).constData()});
}

const QString kAddedContact = QStringLiteral(
    "INSERT INTO LOG (NR, Call, Band, mode, CQzone) VALUES ((SELECT max(NR) + 1 FROM LOG), 'PY2XYZ', '10', 'CW', '11');");

// Another program that writes the log: the sqlite3 shell where there is
// one, else a connection of this program (the kernel reports its writes the
// same way). It adds a contact and, with keepOpen, keeps the log open until
// it goes, so that the contact stays in the log's write-ahead log.
class OtherWriter
{
public:
    OtherWriter(const QString& log, bool keepOpen)
    {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (shell.isEmpty()) {
            own_.emplace(log);
            own_->execute(kAddedContact);
            if (!keepOpen)
                own_->close();
            return;
        }
        shell_.start(shell, {log});
        EXPECT_TRUE(shell_.waitForStarted());
        shell_.write((kAddedContact + QStringLiteral("\n.print stored\n")).toUtf8());
        while (!shell_.readAllStandardOutput().contains("stored") && shell_.state() == QProcess::Running)
            shell_.waitForReadyRead(1000);
        if (!keepOpen)
            end();
    }
    ~OtherWriter() { end(); }

private:
    void end()
    {
        if (shell_.state() != QProcess::NotRunning) {
            shell_.closeWriteChannel();
            shell_.waitForFinished();
        }
        if (own_)
            own_->close();
    }
    QProcess shell_;
    std::optional<platform::Database> own_;
};

class StartTallyTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
        qvktest::writeStartupWavs(dir_.path());
        makeWorldLog(QStringLiteral("K1ABC.LG"), 420);
        makeWorldLog(QStringLiteral("OTHER.LG"), 150);
        // A start and shutdown on each log leave its score file beside it.
        for (const char* log : {"OTHER.LG", "K1ABC.LG"}) {
            writeFile(QStringLiteral("KESTRION.INI"), settingsOn(log, "K1ABC"));
            start();
            ui::unload(k_);
            ASSERT_TRUE(Kestrion::ProgramEnded);
            qvktest::resetProgramState();
        }
        ASSERT_TRUE(exists(QStringLiteral("K1ABC.SCR")));
        ASSERT_TRUE(exists(QStringLiteral("OTHER.SCR")));
    }

    void start()
    {
        k_ = ui::form<Kestrion>();
        ASSERT_FALSE(Kestrion::ProgramEnded);
        k_->activate();
    }

    // The start, with the change made while it pauses, once the tally begun
    // for it has read the log.
    void startChangingInThePause(const std::function<void()>& change)
    {
        // A pause long enough for the events to run in it.
        Kestrion::Rnd = [] { return 0.5; };
        bool changed = false;
        QTimer inThePause;
        QObject::connect(&inThePause, &QTimer::timeout, [&] {
            if (!rulebook::waitForTallyAhead())
                return;
            inThePause.stop();
            change();
            changed = true;
        });
        inThePause.start(0);
        start();
        inThePause.stop();
        ASSERT_TRUE(changed) << "the start made no tally ahead";
    }

    // The program holds the tally of the log the start shows as a read of
    // that log now gives it, and the first contact entered by keys joins
    // it: the score boxes show the log with that contact.
    void expectTheLogsTallyNow(const QString& log)
    {
        ASSERT_EQ(k_->UsingDataBase->text(), log);
        const rulebook::Rules rules = rulebook::activeRules(k_->ContestCombo->Text(), log);
        ASSERT_EQ(rules.contest, rulebook::Contest::CqWorldWide);
        const rulebook::Tally now = rulebook::tallyOfLog(rules, log);
        ASSERT_GT(now.contacts(), 0);
        EXPECT_EQ(RuleBookTally.key, now.key);
        EXPECT_EQ(RuleBookTally.contacts(), now.contacts());
        EXPECT_EQ(RuleBookTally.points(), now.points());
        EXPECT_EQ(RuleBookTally.multipliers(), now.multipliers());

        entrytest::contact(entryInFront(), "pa3abc", "14");
        const rulebook::Tally withIt = rulebook::tallyOfLog(rules, log);
        ASSERT_EQ(withIt.contacts(), now.contacts() + 1) << "the contact was stored";
        const rulebook::ScoreLine line = rulebook::lineOf(withIt);
        EXPECT_EQ(k_->TotalScore->Caption(), *rulebook::lineText(line, rescan::Box::TotalScore));
        EXPECT_EQ(k_->TotalPoints->Caption(), *rulebook::lineText(line, rescan::Box::TotalPoints));
        EXPECT_EQ(k_->TotalMult->text(), *rulebook::lineText(line, rescan::Box::TotalMult));
        EXPECT_EQ(k_->CQZ->Caption(), *rulebook::lineText(line, rescan::Box::CQZ));
    }

    Kestrion* k_ = nullptr;
    std::optional<OtherWriter> writer_;
};

struct PauseChange
{
    const char* what;
    const char* log; // the log the start shows
    std::function<void()> change;
    bool madeAheadShown = false; // the tally made ahead is still the log's
};

TEST_F(StartTallyTest, TheScoreIsTheLogsWhateverChangesWhileTheStartPauses)
{
    const PauseChange changes[] = {
        {"nothing changes", "K1ABC.LG", [] {}, true},
        {"another program adds a contact to the log", "K1ABC.LG",
         [this] { OtherWriter(path(QStringLiteral("K1ABC.LG")), false); }},
        {"another program adds a contact and keeps the log open", "K1ABC.LG",
         [this] { writer_.emplace(path(QStringLiteral("K1ABC.LG")), true); }},
        {"the log is replaced by another file under its name", "K1ABC.LG",
         [this] {
             QFile::copy(path(QStringLiteral("OTHER.LG")), path(QStringLiteral("NEW.TMP")));
             ASSERT_EQ(::rename(QFile::encodeName(path(QStringLiteral("NEW.TMP"))).constData(),
                                QFile::encodeName(path(QStringLiteral("K1ABC.LG"))).constData()),
                       0);
         }},
        {"the settings name another log", "OTHER.LG",
         [this] { writeFile(QStringLiteral("KESTRION.INI"), settingsOn("OTHER.LG", "K1ABC")); }},
        {"the settings name another own call, on another continent", "K1ABC.LG",
         [this] { writeFile(QStringLiteral("KESTRION.INI"), settingsOn("K1ABC.LG", "DL1ABC")); }},
        {"the prefix table places a country on the own station's continent", "K1ABC.LG",
         [] {
             platform::Database db(QStringLiteral("PREFIX.MDB"));
             ASSERT_GT(db.execute(QStringLiteral("UPDATE Country SET CONT = 'NA', MulAbrev = 'NA' WHERE Entity = 'JA'")), 0);
         }},
        {"the contest's definition keeps its zone in another field", "K1ABC.LG",
         [] {
             platform::Database db(QStringLiteral("CONTEST.MDB"));
             ASSERT_EQ(db.execute(QStringLiteral("UPDATE Contest SET Col7Field = 'Prefix' WHERE Contest = ?"),
                                  {QStringLiteral("CQ World Wide DX Contest")}),
                       1);
         }},
        {"the score file is gone", "K1ABC.LG",
         [this] { ASSERT_TRUE(QFile::remove(path(QStringLiteral("K1ABC.SCR")))); }},
        // It counts other contacts than the log holds: the start scores the
        // log's contacts anew.
        {"the score file is replaced by another log's of the same contest", "K1ABC.LG",
         [this] {
             QFile::remove(path(QStringLiteral("K1ABC.SCR")));
             ASSERT_TRUE(QFile::copy(path(QStringLiteral("OTHER.SCR")), path(QStringLiteral("K1ABC.SCR"))));
         }},
    };
    for (const PauseChange& c : changes) {
        SCOPED_TRACE(c.what);
        // Each start from the same files.
        const QString keep = dir_.path() + QStringLiteral("/kept");
        QDir().mkpath(keep);
        for (const char* name : {"K1ABC.LG", "OTHER.LG", "K1ABC.SCR", "OTHER.SCR", "PREFIX.MDB", "CONTEST.MDB"})
            QFile::copy(path(QLatin1String(name)), keep + u'/' + QLatin1String(name));
        writeFile(QStringLiteral("KESTRION.INI"), settingsOn("K1ABC.LG", "K1ABC"));
        startChangingInThePause(c.change);
        EXPECT_EQ(rulebook::tallyAheadWasShown(), c.madeAheadShown);
        expectTheLogsTallyNow(QLatin1String(c.log));
        writer_.reset();
        ui::unload(k_);
        qvktest::resetProgramState();
        platform::Database::closeAllConnections();
        prefix::PrefixTable::clearCache();
        for (const char* name : {"K1ABC.LG", "OTHER.LG", "K1ABC.SCR", "OTHER.SCR", "PREFIX.MDB", "CONTEST.MDB"}) {
            QFile::remove(path(QLatin1String(name)));
            QFile::rename(keep + u'/' + QLatin1String(name), path(QLatin1String(name)));
        }
    }
}

} // namespace starttallytest
