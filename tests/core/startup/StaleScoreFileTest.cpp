// A score file that counts other contacts than its log holds is no longer
// the log's: the log was written after the file was kept (worked at another
// station and copied over this one's, beside this station's older score
// file). The start then scores the log's own contacts, and the score boxes
// show the log, not the file; a file that counts the log's contacts is
// taken as it stands.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/KeyboardSupport.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <QFile>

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

}  // namespace stalescorefiletest
