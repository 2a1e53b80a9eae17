// Every contest shipped in CONTEST.MDB chosen in turn on a station that is
// set up, as an operator does: the choice, the RUN and S&P message sets and
// a rescan each run without a single message box (the dialog service fails
// the test on any dialog), and the sets the choice made are the contest's.
#include "core/StartupSupport.h"

#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/definitions/SetFile.h"
#include "entry/InpScreen.h"
#include "platform/Files.h"

namespace {

class ShippedContestsTest : public qvktest::OperatedStationFixture
{
};

TEST_F(ShippedContestsTest, ChoosingEveryShippedContestShowsNoMessage)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* entry = ui::form<InpScreen>();

    QStringList names;
    for (int i = 0; i < k->ContestCombo->count(); ++i)
        names << k->ContestCombo->itemText(i);
    ASSERT_GE(names.size(), 200);
    QStringList setNames;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Chosen on the Functions page, then operated on the Contest Log page.
        k->SSTab1->setCurrentIndex(3);
        k->ContestCombo->setText(name);
        k->ContestCombo_LostFocus();
        k->SSTab1->setCurrentIndex(2);
        entry->StartE_Click();
        entry->SANDP_Click();
        k->ContestInit(QString());
        ASSERT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
        // The sets made for the contest name it on their first line (two
        // contests that share a set-up name share its sets).
        QStringList lines;
        ASSERT_TRUE(setfile::readLines(setfile::fileName(SET, QStringLiteral("C")), lines, 1));
        if (!setNames.contains(SET)) {
            EXPECT_EQ(lines.value(0), name);
        }
        setNames << SET;
    }
}

// A contest whose yearly station is not set says so when it is chosen, and
// names the settings line; filled, the choice is silent again.
TEST_F(ShippedContestsTest, ChoosingAContestWhoseYearlyStationIsNotSetSaysWhichLine)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    contestcalls::CvaBonusCall.clear();
    dialogs.answer(ui::vbOK);
    k->ContestCombo->setText(QStringLiteral("CVA DX Contest"));
    k->ContestCombo_LostFocus();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(
        QLatin1String("The stations of this contest that change every year are not set: BONUSCALL CVA DX=.")))
        << dialogs.prompts()[0].toStdString();

    contestcalls::CvaBonusCall = QStringLiteral("PY2XYZ");
    k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
    k->ContestCombo_LostFocus();
    k->ContestCombo->setText(QStringLiteral("CVA DX Contest"));
    k->ContestCombo_LostFocus();
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

// A set the operator saved is the operator's: choosing the contest again
// keeps it as it is.
TEST_F(ShippedContestsTest, ASavedSetIsNeverReplaced)
{
    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    writeFile(QStringLiteral("CQWORLDC.SET"), qvktest::crlf({"CQ World Wide DX Contest", "mine"}));
    ui::ScriptedDialogs dialogs;
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
    k->ContestCombo_LostFocus();
    EXPECT_EQ(readFile(QStringLiteral("CQWORLDC.SET")), qvktest::crlf({"CQ World Wide DX Contest", "mine"}));
    for (const char* made : {"CQWORLD.SET", "CQWORLDW.SET", "CQWORLD1.SET", "CQWORLD2.SET"})
        EXPECT_TRUE(platform::existsNoCase(QLatin1String(made))) << made;
}

// The sets made for a contest carry the roles the sequencer sends by (F3
// closes a RUN contact, F9 gives the exchange, F8 the own call in S&P) and
// the contest's own exchange: the zone in CQ World Wide, the serial number
// in CQ WPX.
TEST_F(ShippedContestsTest, MadeSetsSendTheContestsExchange)
{
    struct Case
    {
        const char* contest;
        const char* key;
        int line;
        const char* text;
    };
    const Case cases[] = {
        {"CQ World Wide DX Contest", "CQWORLDC.SET", 13, "TU,TU <MYCALL> TEST"},
        {"CQ World Wide DX Contest", "CQWORLDC.SET", 19, "Exc,<CALL> 5NN <CQZONE>"},
        {"CQ World Wide DX Contest", "CQWORLDW.SET", 18, "S&P,<MYCALL>"},
        {"CQ World Wide DX Contest", "CQWORLDW.SET", 19, "Exc,TU 5NN <CQZONE>"},
        {"CQ World Wide DX Contest", "CQWORLD1.SET", 19, "Exc,<CALL> 59 <CQZONE>"},
        {"CQ World Wide DX Contest", "CQWORLD.SET", 52, "C"},
        {"CQ World Wide DX Contest", "CQWORLD2.SET", 51, "2"},
    };
    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    ui::ScriptedDialogs dialogs;
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    for (const char* contest : {"CQ World Wide DX Contest", "CQ WPX Contest"}) {
        k->ContestCombo->setText(QLatin1String(contest));
        k->ContestCombo_LostFocus();
    }
    for (const Case& c : cases) {
        QStringList lines;
        ASSERT_TRUE(setfile::readLines(QLatin1String(c.key), lines)) << c.key;
        EXPECT_EQ(lines.value(0), QLatin1String(c.contest)) << c.key;
        EXPECT_EQ(lines.value(c.line - 1), QLatin1String(c.text)) << c.key << " line " << c.line;
    }
    QStringList wpx;
    ASSERT_TRUE(setfile::readLines(setfile::fileName(SET, QStringLiteral("C")), wpx));
    EXPECT_EQ(wpx.value(18), QStringLiteral("Exc,<CALL> 5NN <ZCOUNT>"));
}

} // namespace
