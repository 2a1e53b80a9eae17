// A score file that counts other contacts than its log holds is no longer
// the log's: the log was written after the file was kept (worked at another
// station and copied over this one's, beside this station's older score
// file, or the program was killed after a save). The start then scores the
// log's own contacts, and the score boxes show the log, not the file; a file
// that counts the log's contacts is taken as it stands. Scoring the log
// leaves the start's windows as the operator left them.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/KeyboardSupport.h"
#include "log/LogDatabase.h"
#include "lookup/LookupWindows.h"
#include "platform/Files.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QTabBar>
#include <QTest>

namespace stalescorefiletest {

// What the score boxes show.
struct Shown
{
    QString contacts, points, multipliers, score;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out)
{
    *out << "contacts " << s.contacts.toStdString() << ", points " << s.points.toStdString() << ", multipliers "
         << s.multipliers.toStdString() << ", score " << s.score.toStdString();
}

class StaleScoreFileTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
        logdb::createLog(QStringLiteral("K1ABC.LG"));
        platform::Database db(QStringLiteral("K1ABC.LG"));
        logdb::keepContestStamp(db, QStringLiteral("Dutch Summer Contest@"), false);
        db.close();
    }

    Shown shown() const
    {
        return {k_->CCount->text().trimmed(), k_->TotalPoints->Caption().trimmed(), k_->TotalMult->text().trimmed(),
                k_->TotalScore->Caption().trimmed()};
    }
    void start()
    {
        k_ = startStation();
        ASSERT_EQ(k_->ContestCombo->Text().toStdString(), std::string("Dutch Summer Contest"));
    }
    // Contacts by keys, then the program ends, keeping its score file.
    void work(std::initializer_list<const char*> calls)
    {
        InpScreen* e = entryInFront();
        for (const char* call : calls)
            entrytest::contact(e, call, "12");
    }
    void end()
    {
        ui::unload(k_);
        ASSERT_TRUE(Kestrion::ProgramEnded);
        qvktest::resetProgramState();
    }

    Kestrion* k_ = nullptr;
};

TEST_F(StaleScoreFileTest, AStartShowsTheLogsScoreWhenTheScoreFileCountsOtherContacts)
{
    start();
    work({"dl1abc", "g4abc"});
    const Shown two = shown();
    ASSERT_EQ(two.contacts.toStdString(), std::string("2"));
    end();
    ASSERT_TRUE(QFile::copy(QStringLiteral("K1ABC.SCR"), QStringLiteral("TWO.SCR")));

    start();
    EXPECT_EQ(shown(), two) << "a score file of the log's contacts is taken";
    work({"ja1abc", "dl2xyz", "w1aw"});
    const Shown five = shown();
    ASSERT_EQ(five.contacts.toStdString(), std::string("5"));
    ASSERT_NE(five.score, two.score);
    end();

    // The log of five contacts beside the score file of its first two.
    ASSERT_TRUE(QFile::remove(QStringLiteral("K1ABC.SCR")));
    ASSERT_TRUE(QFile::copy(QStringLiteral("TWO.SCR"), QStringLiteral("K1ABC.SCR")));
    start();
    EXPECT_EQ(shown(), five);
    // The score file is the log's again.
    end();
    start();
    EXPECT_EQ(shown(), five);
}

// A start whose score file counts fewer contacts than the log (the program
// was killed after a save) scores the log on the contest log page, then the
// main window shows the page the operator left, and the address window,
// never opened, stays closed: the exit records it closed.
TEST_F(StaleScoreFileTest, AStartThatScoresTheLogShowsThePageTheOperatorLeftAndNoAddressWindow)
{
    struct Case
    {
        const char* left;
        int page;
    };
    for (const Case c : {Case{"Daily Log", 0}, Case{"Contest Log", 2}}) {
        SCOPED_TRACE(c.left);
        for (const char* name : {"K1ABC.LG", "K1ABC.SCR", "Kestrion.Pos"})
            QFile::remove(QString::fromLatin1(name));
        logdb::createLog(QStringLiteral("K1ABC.LG"));
        {
            platform::Database db(QStringLiteral("K1ABC.LG"));
            logdb::keepContestStamp(db, QStringLiteral("Dutch Summer Contest@"), false);
        }
        start();
        work({"dl1abc"});
        end();
        ASSERT_TRUE(QFile::copy(QStringLiteral("K1ABC.SCR"), QStringLiteral("ONE.SCR")));
        start();
        work({"g4abc"});
        QTabBar* tabs = k_->SSTab1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.page).center());
        ASSERT_EQ(k_->SSTab1->currentIndex(), c.page);
        end();
        // The score file of the first contact only, as a kill after the
        // second save leaves it.
        ASSERT_TRUE(QFile::remove(QStringLiteral("K1ABC.SCR")));
        ASSERT_TRUE(QFile::rename(QStringLiteral("ONE.SCR"), QStringLiteral("K1ABC.SCR")));

        start();
        EXPECT_EQ(shown().contacts.toStdString(), std::string("2"));
        EXPECT_EQ(k_->SSTab1->currentIndex(), c.page);
        EXPECT_FALSE(Module::IsFormVisible<AddressF>());
        EXPECT_FALSE(k_->QRZW->isChecked());
        end();
        QStringList pos;
        ASSERT_TRUE(platform::readLines(QStringLiteral("Kestrion.Pos"), pos));
        ASSERT_GE(pos.size(), 38);
        EXPECT_EQ(pos[6 - 1].trimmed().toStdString(), std::string("0"));
        EXPECT_EQ(pos[38 - 1].trimmed().toInt(), c.page);
    }
}

}  // namespace stalescorefiletest
