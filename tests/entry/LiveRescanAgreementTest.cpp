// Entering a small log's contacts one by one through the entry screen's
// live scoring, and rescanning the same log afterwards, give the same score
// line: points, multipliers and score.
#include "core/StartupSupport.h"

#include "../contest/LookupTestSupport.h"
#include "contest/ContestState.h"
#include "contest/LookupState.h"
#include "contest/ScoringState.h"
#include "core/Kestrion.h"
#include "core/StartupState.h"
#include "core/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "rig/RigState.h"
#include "ui/Dialogs.h"

#include <memory>


namespace {

class LiveRescanAgreementTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        qvktest::seedContestData();
        lookuptest::makeFixturePrefixDb();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        PrevContest = QStringLiteral("TEST.LG");
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->GMTdate->setCaption(QStringLiteral("03/07/2024"));
        k->GMT->setCaption(QStringLiteral("12:00:00"));
        k->CCount->setText(QStringLiteral("0"));
        k->Op->setText(QStringLiteral("W1XYZ"));
        k->PWM->setText(QStringLiteral("1"));
        k->Bonus->setText(QStringLiteral("0"));
        k->TotalPoints->setCaption(QStringLiteral("0"));
        k->TotalMult->setText(QStringLiteral("0"));
        OwnCall = QStringLiteral("W1XYZ");
        MyContinent = QStringLiteral("NA");
        CurBand = QStringLiteral("20");
        // The contest's settings as its record gives them; the rescan keeps them.
        NewContestPending = kTrue;
        s = ui::form<InpScreen>();
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        ProgramFolderTest::TearDown();
    }

    // One contact through the Save button: look-up, live scoring, store.
    void enter(const char* call, const char* band)
    {
        CurBand = QLatin1String(band);
        QsoScored = 0;
        QsoCols[3] = QStringLiteral("CW");
        QsoCols[4] = QLatin1String(call);
        s->ECall->setText(QLatin1String(call));
        s->HisRST->setText(QStringLiteral("599"));
        s->Command5_Click();
    }

    struct Line
    {
        QString points, mult, score;
    };
    Line line() const
    {
        return {k->TotalPoints->Caption().trimmed(), k->TotalMult->text().trimmed(),
                k->TotalScore->Caption().trimmed()};
    }
    Line rescan()
    {
        k->ContestInit(QString());
        return line();
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<ui::FakeClock> clock_;
    Kestrion* k = nullptr;
    InpScreen* s = nullptr;
};


// A contest scored by the default points of the look-up: the live score
// line and the rescan agree.
TEST_F(LiveRescanAgreementTest, DefaultPointsGiveTheSameScoreLine)
{
    k->ContestCombo->setText(QStringLiteral("TEST CONTEST"));
    Each_Band = kTrue;
    QSOPoints2 = NAPoints2 = VEPoints2 = 3;  // 20 m; 40 m contacts score nothing
    for (auto [call, band] : {std::pair{"DL2XYZ", "20"}, {"HB9AA", "40"}, {"F5CC", "20"}, {"DL4ZZ", "20"}})
        enter(call, band);
    const Line live = line();
    EXPECT_EQ(live.points, QStringLiteral("9"));
    const Line again = rescan();
    EXPECT_EQ(live.points, again.points);
    EXPECT_EQ(live.mult, again.mult);
    EXPECT_EQ(live.score, again.score);
}

// Where a contest's rule rows replace the default points, the log keeps the
// rows' points, the ones the live score line counted: worked from the USA,
// WORKED ALL GERMANY gives 3 points for a German station and none for the
// others, live and in the rescan alike.
TEST_F(LiveRescanAgreementTest, RowPointsAreWhatTheLogKeeps)
{
    k->ContestCombo->setText(QStringLiteral("WORKED ALL GERMANY"));
    QSOPoints2 = NAPoints2 = VEPoints2 = 3;
    for (auto [call, band] : {std::pair{"DL2XYZ", "20"}, {"F5CC", "20"}, {"DL4ZZ", "20"}})
        enter(call, band);
    EXPECT_EQ(line().points, QStringLiteral("6"));
    EXPECT_EQ(rescan().points, QStringLiteral("6"));
}

}  // namespace
