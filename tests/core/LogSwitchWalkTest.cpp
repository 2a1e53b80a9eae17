// Switching logs with the "Log:" button on a station that is set up: the
// chosen log's contest, count, score boxes and grid are loaded before the
// next contact, which goes into that log with its next number and is scored
// by its contest's rules.
#include "core/StartupSupport.h"

#include "KeyboardWalk.h"

#include "contest/LookupTestSupport.h"
#include "entry/KeyboardSupport.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoreFile.h"
#include "entry/InpScreen.h"
#include "interchange/Directory.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"

namespace {

using namespace entrytest;

class LogSwitchWalkTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        // The station's country list, which scores by continent.
        lookuptest::makeFixturePrefixDb();
    }
    // A log of another contest with contacts numbered 1 to count; its first
    // record names the contest and the set key, as the set-up save stamps it.
    void makeLog(const QString& name, const QString& contest, int count)
    {
        logdb::createLog(name);
        platform::Database db(name);
        for (int nr = 1; nr <= count; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, pts, contestname) VALUES (?, ?, ?, ?, ?, ?)"),
                       {nr, QStringLiteral("G%1ABC").arg(nr), QStringLiteral("20"), QStringLiteral("CW"), 3,
                        nr == 1 ? contest + QStringLiteral("@C") : QString()});
    }
    static int records(const QString& log)
    {
        platform::Database db(log);
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
    }
    static QVariant field(const QString& log, int nr, const QString& name)
    {
        platform::Database db(log);
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        return rs.eof() ? QVariant(QStringLiteral("<none>")) : rs.field(name);
    }
    // The "Log:" button, the log picked in the chooser, "Go".
    void switchTo(Kestrion* k, const QString& log)
    {
        k->Command11_Click(9);
        Directory* d = ui::form<Directory>();
        // The shipped blank log is not offered.
        EXPECT_TRUE(d->File1->findItems(QStringLiteral("BLANK.LG"), Qt::MatchFixedString).isEmpty());
        const auto found = d->File1->findItems(log, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << log.toStdString();
        d->File1->setCurrentItem(found.first());
        d->Command2_Click();
        QApplication::processEvents();
        // The entry screen takes the cursor again for the next call.
        EXPECT_EQ(QApplication::activeWindow(), ui::form<InpScreen>());
    }
};

TEST_F(LogSwitchWalkTest, TheChosenLogsContestCountAndGridComeBeforeTheNextContact)
{
    makeLog(QStringLiteral("CQWW.LG"), QStringLiteral("CQ World Wide DX Contest"), 7);
    writeFile(QStringLiteral("BLANK.LG"), "");
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();

    // Two contacts in the station's own log.
    SCOPED_TRACE("own log");
    contact(e, "k2aa", "ny");
    contact(e, "k3bb", "pa");
    ASSERT_EQ(records(QStringLiteral("K1ABC.LG")), 2);
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("2"));

    SCOPED_TRACE("to CQWW.LG");
    switchTo(k, QStringLiteral("CQWW.LG"));
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("CQWW.LG"));
    EXPECT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ World Wide DX Contest"));
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(k->TDBgrids1->model()->rowCount(), 7);
    EXPECT_EQ(e->Col7Caption->text(), QStringLiteral("CQ Zone"));
    // The score boxes show the chosen log's score: seven contacts with
    // Europe, three points each.
    EXPECT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("21"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();

    // The next contact is the chosen log's eighth, scored as that contest scores it.
    contact(e, "dl1abc", "14");
    ASSERT_EQ(records(QStringLiteral("CQWW.LG")), 8);
    EXPECT_EQ(field(QStringLiteral("CQWW.LG"), 8, QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(field(QStringLiteral("CQWW.LG"), 8, QStringLiteral("pts")).toDouble(), 3);
    EXPECT_EQ(records(QStringLiteral("K1ABC.LG")), 2);
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("8"));

    // And back: the station's log and its contest again.
    SCOPED_TRACE("back");
    switchTo(k, QStringLiteral("K1ABC.LG"));
    EXPECT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ 160 Meter Contest"));
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(k->TDBgrids1->model()->rowCount(), 2);
    contact(e, "k4cc", "ga");
    EXPECT_EQ(field(QStringLiteral("K1ABC.LG"), 3, QStringLiteral("Call")).toString(), QStringLiteral("K4CC"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// A contest hour as an operator works it: twenty contacts in a row, a dupe
// wiped, a switch to another log and back, and a restart that comes back
// to the same log and count.
TEST_F(LogSwitchWalkTest, TwentyContactsADupeALogSwitchAndARestart)
{
    makeLog(QStringLiteral("OTHER.LG"), QStringLiteral("CQ World Wide DX Contest"), 3);
    auto* dialogs = new ui::ScriptedDialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    e->StartE_Click();
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(e->ECall->hasFocus()) << focused();
        ASSERT_TRUE(e->ECall->text().isEmpty());
        enter(QStringLiteral("k%1aa").arg(n).toLatin1().constData());
        enter("599");
        enter("599");
        enter("ny");
    }
    ASSERT_EQ(records(QStringLiteral("K1ABC.LG")), 20);
    for (int nr = 1; nr <= 20; ++nr)
        EXPECT_EQ(field(QStringLiteral("K1ABC.LG"), nr, QStringLiteral("Call")).toString(), QStringLiteral("K%1AA").arg(nr));
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("20"));

    // A dupe: its call is kept, F12 wipes it, nothing is logged.
    enter("k7aa");
    EXPECT_TRUE(e->Label3->text().startsWith(QStringLiteral("DUPE"))) << e->Label3->text().toStdString();
    type("5");
    EXPECT_TRUE(e->ECall->text().startsWith(QStringLiteral("K7AA")));
    key(Qt::Key_F12);
    EXPECT_TRUE(e->ECall->text().isEmpty());
    EXPECT_EQ(records(QStringLiteral("K1ABC.LG")), 20);

    // Another log and back.
    switchTo(k, QStringLiteral("OTHER.LG"));
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("3"));
    contact(e, "dl1abc", "14");
    EXPECT_EQ(field(QStringLiteral("OTHER.LG"), 4, QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
    switchTo(k, QStringLiteral("K1ABC.LG"));
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("20"));
    EXPECT_TRUE(dialogs->prompts().isEmpty()) << dialogs->prompts().join(u'|').toStdString();

    // The restart opens the same log, its contest and count.
    ui::unload(k);
    ASSERT_TRUE(Kestrion::ProgramEnded);
    delete dialogs;
    qvktest::resetProgramState();
    ui::ScriptedDialogs again;
    k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    k->activate();
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("K1ABC.LG"));
    EXPECT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ 160 Meter Contest"));
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("20"));
    e = entryInFront();
    contact(e, "k21aa", "pa");
    EXPECT_EQ(field(QStringLiteral("K1ABC.LG"), 21, QStringLiteral("Call")).toString(), QStringLiteral("K21AA"));
    EXPECT_TRUE(again.prompts().isEmpty()) << again.prompts().join(u'|').toStdString();
}

// A new log typed into the log box is made and opened: its first contact is
// its number 1.
TEST_F(LogSwitchWalkTest, ANewLogStartsAtNumberOne)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    contact(e, "k2aa", "ny");
    contact(e, "k3bb", "pa");
    // A score file left by an earlier log of the name, since deleted: the
    // station's own, counting two contacts.
    k->SaveScore(QString());
    ASSERT_TRUE(QFile::copy(scorefile::fileNameFor(QStringLiteral("K1ABC.LG")), scorefile::fileNameFor(QStringLiteral("FIELD.LG"))));
    k->UsingDataBase->setText(QStringLiteral("field"));
    k->UsingDataBase_GotFocus();
    k->UsingDataBase_LostFocus();
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("FIELD.LG"));
    EXPECT_EQ(conv::Val(k->CCount->text()), 0);
    entryInFront();
    contact(e, "ve3aa", "on");
    EXPECT_EQ(records(QStringLiteral("FIELD.LG")), 1);
    EXPECT_EQ(field(QStringLiteral("FIELD.LG"), 1, QStringLiteral("Call")).toString(), QStringLiteral("VE3AA"));
    EXPECT_EQ(records(QStringLiteral("K1ABC.LG")), 2);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// A log chosen in the log chooser is loaded with its own contest before
// anything is rescored, whatever contest the set-up windows chose for the log
// left behind: a CQ WPX log (six points a contact on 40 m) is never rescored
// as a CQ World Wide log (three).
TEST_F(LogSwitchWalkTest, AChosenLogIsScoredByItsOwnContestOnly)
{
    logdb::createLog(QStringLiteral("WPX.LG"));
    {
        platform::Database db(QStringLiteral("WPX.LG"));
        for (int nr = 1; nr <= 5; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, pts, Count, contestname) "
                                      "VALUES (?, ?, '40', 'CW', 6, ?, ?)"),
                       {nr, QStringLiteral("DL%1AB").arg(nr), QString::number(nr),
                        nr == 1 ? QStringLiteral("CQ WPX Contest@C") : QString()});
    }
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    // A contest chosen in the set-up windows for the station's own log.
    ContestFromSetup = kTrue;
    k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
    k->ContestCombo_LostFocus();
    ASSERT_EQ(e->Col7Caption->text(), QStringLiteral("CQ Zone"));

    switchTo(k, QStringLiteral("WPX.LG"));
    EXPECT_EQ(k->ContestCombo->Text().toUpper(), QStringLiteral("CQ WPX CONTEST"));
    EXPECT_EQ(e->Col7Caption->text(), QStringLiteral("Serial"));
    for (int nr = 1; nr <= 5; ++nr)
        EXPECT_EQ(field(QStringLiteral("WPX.LG"), nr, QStringLiteral("pts")).toDouble(), 6) << nr;
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("5"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// The contest a log was worked in stays its own when its first contacts,
// which carried the contest's stamp, are deleted.
TEST_F(LogSwitchWalkTest, ALogKeepsItsContestWhenItsFirstContactsAreDeleted)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    k->UsingDataBase->setText(QStringLiteral("wpx"));
    k->UsingDataBase_GotFocus();
    k->UsingDataBase_LostFocus();
    k->ContestCombo->setText(QStringLiteral("CQ WPX Contest"));
    k->ContestCombo_LostFocus();
    entryInFront();
    const char* calls[] = {"dl1ab", "dl2ab", "dl3ab", "dl4ab"};
    for (const char* call : calls)
        contact(e, call, "12");
    ASSERT_EQ(records(QStringLiteral("WPX.LG")), 4);
    {
        platform::Database db(QStringLiteral("WPX.LG"));
        db.execute(QStringLiteral("DELETE FROM LOG WHERE NR < 4"));
    }
    switchTo(k, QStringLiteral("K1ABC.LG"));
    ASSERT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ 160 Meter Contest"));
    switchTo(k, QStringLiteral("WPX.LG"));
    EXPECT_EQ(k->ContestCombo->Text().toUpper(), QStringLiteral("CQ WPX CONTEST"));
    EXPECT_EQ(e->Col7Caption->text(), QStringLiteral("Serial"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// A new log continues nothing of the log left behind: its first contact is
// its number 1 and the count shows its own contacts, also when a score file
// of another log of its name counts otherwise.
TEST_F(LogSwitchWalkTest, ANewLogNumbersItsOwnContactsFromOne)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    for (const char* call : {"k2aa", "k3bb", "k4cc"})
        contact(e, call, "ny");
    ASSERT_EQ(k->CCount->text().trimmed(), QStringLiteral("3"));
    // A score file left by another log of the name: the own log's, counting three.
    k->SaveScore(QString());
    QByteArray score = readFile(scorefile::fileNameFor(QStringLiteral("K1ABC.LG")));
    writeFile(scorefile::fileNameFor(QStringLiteral("NEXT.LG")), score);
    logdb::createLog(QStringLiteral("NEXT.LG"));
    k->SSTab1->setCurrentIndex(2);
    switchTo(k, QStringLiteral("NEXT.LG"));
    EXPECT_EQ(conv::Val(k->CCount->text()), 0);
    contact(e, "ve3aa", "on");
    contact(e, "ve4bb", "mb");
    EXPECT_EQ(field(QStringLiteral("NEXT.LG"), 1, QStringLiteral("Call")).toString(), QStringLiteral("VE3AA"));
    EXPECT_EQ(field(QStringLiteral("NEXT.LG"), 2, QStringLiteral("Call")).toString(), QStringLiteral("VE4BB"));
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("2"));
}

} // namespace

// Leaving a log by typing another name into the log box, or by "Previous",
// keeps the score of the log left behind: opened again, it shows every
// contact's points, not the score of the last time its file was written.
TEST_F(LogSwitchWalkTest, ALogLeftByTheLogBoxOrPreviousComesBackWithItsWholeScore)
{
    makeLog(QStringLiteral("CQWW.LG"), QStringLiteral("CQ World Wide DX Contest"), 7);
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    switchTo(k, QStringLiteral("CQWW.LG"));
    ASSERT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("21"));
    contact(e, "dl1abc", "14");
    contact(e, "g4xyz", "14");
    ASSERT_EQ(records(QStringLiteral("CQWW.LG")), 9);
    ASSERT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("27"));
    const QString mults = k->TotalMult->text().trimmed();
    // Two countries and one zone.
    ASSERT_EQ(k->TotalScore->text().trimmed(), QStringLiteral("81"));

    SCOPED_TRACE("chosen in the log chooser and back");
    switchTo(k, QStringLiteral("K1ABC.LG"));
    switchTo(k, QStringLiteral("CQWW.LG"));
    EXPECT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("27"));
    EXPECT_EQ(k->TotalScore->text().trimmed(), QStringLiteral("81"));

    const auto typeLog = [&](const char* name) {
        k->UsingDataBase->setText(QString::fromLatin1(name));
        k->UsingDataBase_GotFocus();
        k->UsingDataBase_LostFocus();
        QApplication::processEvents();
    };
    SCOPED_TRACE("typed into the log box and back");
    typeLog("K1ABC.LG");
    ASSERT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ 160 Meter Contest"));
    typeLog("CQWW.LG");
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("9"));
    EXPECT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("27"));
    EXPECT_EQ(k->TotalMult->text().trimmed(), mults);
    EXPECT_EQ(k->TotalScore->text().trimmed(), QStringLiteral("81"));

    SCOPED_TRACE("Previous on the log itself");
    contact(e, "oh2abc", "15");
    ASSERT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("30"));
    PrevContest = QStringLiteral("CQWW.LG");
    k->PrevContestSwitch();
    QApplication::processEvents();
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("CQWW.LG"));
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("30"));
    // OH is a third country, zone 15 a second zone.
    EXPECT_EQ(k->TotalScore->text().trimmed(), QStringLiteral("150"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// On the Daily Log page the focus leaving the log box opens the log again:
// the score line keeps the log's score instead of emptying until the
// contest page is shown.
TEST_F(LogSwitchWalkTest, TheLogBoxLeftOnTheDailyLogKeepsTheScoreLine)
{
    makeLog(QStringLiteral("CQWW.LG"), QStringLiteral("CQ World Wide DX Contest"), 7);
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    switchTo(k, QStringLiteral("CQWW.LG"));
    contact(e, "dl1abc", "14");
    contact(e, "g4xyz", "14");
    ASSERT_EQ(k->TotalScore->text().trimmed(), QStringLiteral("81"));
    const QString mults = k->TotalMult->text().trimmed();

    k->SSTab1->setCurrentIndex(0);
    QApplication::processEvents();
    k->UsingDataBase_GotFocus();
    k->UsingDataBase_LostFocus();
    QApplication::processEvents();
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("9"));
    EXPECT_EQ(k->TotalPoints->text().trimmed(), QStringLiteral("27"));
    EXPECT_EQ(k->TotalMult->text().trimmed(), mults);
    EXPECT_EQ(k->TotalScore->text().trimmed(), QStringLiteral("81"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// A definition that gives one point a contact counts it on every band it is
// worked on, not only on 160 m: WAE from North America, one point for each
// European station on 20 m and on 40 m.
TEST_F(LogSwitchWalkTest, AOnePointContestCountsItsPointOnEveryBand)
{
    makeLog(QStringLiteral("WAE.LG"), QStringLiteral("WAEDX Contest"), 1);
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    switchTo(k, QStringLiteral("WAE.LG"));
    contact(e, "dl1abc", "1");
    e->StartE_Click();
    QApplication::processEvents();
    enter("7025");
    contact(e, "g4xyz", "2");
    ASSERT_EQ(records(QStringLiteral("WAE.LG")), 3);
    EXPECT_EQ(field(QStringLiteral("WAE.LG"), 2, QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(field(QStringLiteral("WAE.LG"), 3, QStringLiteral("Band")).toString(), QStringLiteral("40"));
    for (int nr : {2, 3})
        EXPECT_EQ(field(QStringLiteral("WAE.LG"), nr, QStringLiteral("pts")).toDouble(), 1.0) << nr;
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

// The number over the log grid is a contact number of the log in use: after
// a switch from a log in the teens to a new one, the new log's "2" is shown
// with nothing left of the longer number shown before ("24"). The switch is
// made as the operator makes it: the "Log:" button clicked, the log
// double-clicked in the chooser.
// The log picked in the chooser by the arrow keys stays picked when the
// operator leaves the chooser for the main window and comes back (the
// chooser lists its files again each time it becomes active): F2 then opens
// the log picked, not the first of the list.
TEST_F(LogSwitchWalkTest, ALogPickedInTheChooserStaysPickedWhenTheChooserIsLeftAndComeBackTo)
{
    makeLog(QStringLiteral("AAA.LG"), QStringLiteral("CQ World Wide DX Contest"), 2);
    makeLog(QStringLiteral("BIG.LG"), QStringLiteral("CQ World Wide DX Contest"), 12);
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    qvktest::bringToFront(k);
    QPushButton* button = k->Command11[9];
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QApplication::processEvents();
    Directory* d = ui::form<Directory>();
    qvktest::bringToFront(d);
    ASSERT_TRUE(d->File1->hasFocus());
    ASSERT_EQ(d->File1->currentItem()->text(), QStringLiteral("AAA.LG"));
    QTest::keyClick(d->File1, Qt::Key_Down);
    ASSERT_EQ(d->File1->currentItem()->text(), QStringLiteral("BIG.LG"));

    qvktest::bringToFront(k);
    qvktest::bringToFront(d);
    ASSERT_TRUE(d->File1->currentItem());
    EXPECT_EQ(d->File1->currentItem()->text(), QStringLiteral("BIG.LG"));
    // Confirming the pattern lists the files again too.
    QTest::keyClick(d->File1, Qt::Key_Tab, Qt::ShiftModifier);
    QApplication::processEvents();
    d->File1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d->File1->currentItem()->text(), QStringLiteral("BIG.LG"));

    QTest::keyClick(d->File1, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(k->UsingDataBase->text().endsWith(QStringLiteral("BIG.LG"))) << k->UsingDataBase->text().toStdString();
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("12"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

TEST_F(LogSwitchWalkTest, TheNumberOverTheGridKeepsNoDigitOfTheLongerNumberOfTheLogLeft)
{
    makeLog(QStringLiteral("BIG.LG"), QStringLiteral("CQ World Wide DX Contest"), 12);
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    auto chooseByMouse = [&](const QString& log) {
        QPushButton* button = k->Command11[9];
        ASSERT_NE(button, nullptr);
        qvktest::bringToFront(k);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
        Directory* d = ui::form<Directory>();
        ASSERT_TRUE(d->isVisible());
        const auto found = d->File1->findItems(log, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << log.toStdString();
        const QPoint at = d->File1->visualItemRect(found.first()).center();
        QTest::mouseClick(d->File1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(d->File1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        ASSERT_EQ(k->UsingDataBase->text(), log);
    };
    // The number at the ruler's left as it stands, no key typed.
    auto numberShown = [&]() {
        const QString ruler = k->Label58->text().trimmed();
        qsizetype digits = 0;
        while (digits < ruler.size() && ruler[digits].isDigit())
            ++digits;
        return ruler.left(digits);
    };
    // The number of the contact whose call is being typed.
    auto numberWhileTyping = [&](const char* call) {
        e->StartE_Click();
        QApplication::processEvents();
        type(call);
        return k->Label58->text().trimmed();
    };
    const QString own = k->UsingDataBase->text();
    ASSERT_EQ(records(own), 0);

    chooseByMouse(QStringLiteral("BIG.LG"));
    // Before any key: the chosen log's next number, not the last log's.
    EXPECT_EQ(numberShown(), QStringLiteral("13"));
    EXPECT_EQ(numberWhileTyping("dl1abc"), QStringLiteral("13"));
    key(Qt::Key_Return);
    enter("599");
    enter("599");
    enter("14");
    ASSERT_EQ(records(QStringLiteral("BIG.LG")), 13);
    EXPECT_EQ(numberWhileTyping("g4abc"), QStringLiteral("14"));
    key(Qt::Key_Escape);

    chooseByMouse(own);
    EXPECT_EQ(numberShown(), QStringLiteral("1"));
    numberWhileTyping("k2aa");
    key(Qt::Key_Return);
    enter("599");
    enter("599");
    enter("ny");
    ASSERT_EQ(records(own), 1);
    EXPECT_EQ(field(own, 1, QStringLiteral("Call")).toString(), QStringLiteral("K2AA"));
    EXPECT_EQ(numberWhileTyping("k3bb"), QStringLiteral("2"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

namespace {

// A copy of the shipped blank log (a file of 0 bytes) typed into the "Log:"
// box is opened as a new, empty log: the operator is told once,
// no error box follows, and the next contact goes into it as its first.
TEST_F(LogSwitchWalkTest, ACopyOfTheBlankLogTypedIntoTheLogBoxIsANewLog)
{
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    contact(e, "k2aa", "ny");
    {
        QFile empty(QStringLiteral("SECOND.LG"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    // The box as the other walks leave it: typed, then left.
    k->UsingDataBase_GotFocus();
    k->UsingDataBase->selectAll();
    QTest::keyClicks(k->UsingDataBase, QStringLiteral("second.lg"));
    k->UsingDataBase_LostFocus();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.prompts().size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.prompts().first().startsWith(QStringLiteral("SECOND.LG was an empty file (0 bytes)")))
        << dialogs.prompts().first().toStdString();
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("SECOND.LG"));
    EXPECT_EQ(conv::Val(k->CCount->text()), 0);
    e = entryInFront();
    contact(e, "ve3aa", "on");
    EXPECT_EQ(records(QStringLiteral("SECOND.LG")), 1);
    EXPECT_EQ(field(QStringLiteral("SECOND.LG"), 1, QStringLiteral("Call")).toString(), QStringLiteral("VE3AA"));
    EXPECT_EQ(records(QStringLiteral("K1ABC.LG")), 1);
}

} // namespace
