// The modem set-up window: its four port lines of MMVARI.POS read at load
// and rewritten in place at close, and every change applied to the modem at
// once by dispatch id, with the port change's pauses and its failure message.
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "dialogs/MMVariSet.h"
#include "modes/digital/ScriptedModemTest.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <gtest/gtest.h>

namespace {

// An unset optional means that the key was not in the file, which is a different answer from
// FALSE.
TEST(MMVariSetRules, SetupLinesAreReadByTheirKeys)
{
    const struct
    {
        // The port case hands in 25 letters, A to Y, and gets 20 back, ending at T. The switches
        // compare exactly: "TRUE" is on, while "true" counts as present but off.
        QStringList lines;
        std::optional<QString> port;
        std::optional<bool> output, invert, exclusive;
    } cases[] = {
        {{"MMVARIPORT=COM5"}, QStringLiteral("COM5"), {}, {}, {}},
        // At most 20 characters of the port.
        {{"MMVARIPORT=ABCDEFGHIJKLMNOPQRSTUVWXY"}, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), {}, {}, {}},
        {{"MMVARIOUTPUT=true"}, {}, false, {}, {}},
        {{"MMVARIOUTPUT=TRUE"}, {}, true, {}, {}},
        {{"MMVARIINV=TRUE", "MMVARIEXC=FALSE"}, {}, {}, true, false},
        {{"BXX", "1500", "no keys here"}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        const mmvariset::Read r = mmvariset::readLines(c.lines);
        EXPECT_EQ(r.port, c.port);
        EXPECT_EQ(r.output, c.output);
        EXPECT_EQ(r.invert, c.invert);
        EXPECT_EQ(r.exclusive, c.exclusive);
    }
}

// The fields of the setup stand for port, output, invert and exclusive in that order, so the
// values here must come out as COM3, TRUE, FALSE and TRUE.
TEST(MMVariSetRules, RewriteKeepsOtherLinesInPlaceAndAppendsMissingKeys)
{
    const mmvariset::Setup setup{QStringLiteral("COM3"), true, false, true};
    const struct
    {
        // The first case has all four keys and keeps its eight lines; the second lacks one key and
        // grows from five lines to six. Foreign lines such as "x" or "b" must keep their place,
        // since the file also holds lines that this window does not own.
        QStringList before;
        QStringList after;
    } cases[] = {
        {{"100", "MMVARIPORT=NONE", "x", "MMVARIOUTPUT=FALSE", "MMVARIINV=TRUE", "y", "MMVARIEXC=FALSE", "z"},
         {"100", "MMVARIPORT=COM3", "x", "MMVARIOUTPUT=TRUE", "MMVARIINV=FALSE", "y", "MMVARIEXC=TRUE", "z"}},
        // No MMVARIEXC= line: the old lines in their order, the key's line last.
        {{"a", "MMVARIPORT=COM1", "b", "MMVARIOUTPUT=TRUE", "MMVARIINV=FALSE"},
         {"a", "MMVARIPORT=COM3", "b", "MMVARIOUTPUT=TRUE", "MMVARIINV=FALSE", "MMVARIEXC=TRUE"}},
        // A missing file gets the four lines.
        {{}, {"MMVARIPORT=COM3", "MMVARIOUTPUT=TRUE", "MMVARIINV=FALSE", "MMVARIEXC=TRUE"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mmvariset::rewriteLines(c.before, setup), c.after) << c.before.join(u'|').toStdString();
}

// Adds a fake clock, scripted dialog answers and a profile prefix to the scripted modem, so the
// file in these tests is CONTESTMMVARI.POS.
class MMVariSetTest : public ScriptedModemTest
{
protected:
    // The prefix has to be set before a test loads the set-up window, because it is part of the
    // name of the file read at load.
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        ui::setClock(&clock_);
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
        Kestrion::PosPrefix = QStringLiteral("CONTEST");
    }
    // The forms are closed while the clock is still in place, and the clock pointer is cleared
    // before the member it points to is destroyed.
    void TearDown() override
    {
        ui::resetForms();
        ui::ScriptedDialogs::onUnexpected() = nullptr;
        ui::setClock(nullptr);
        ScriptedModemTest::TearDown();
    }
    // Every line is ended by CR LF, the last one as well, as the window itself writes them.
    void writeOptions(const QStringList& lines)
    {
        writeFile(QStringLiteral("CONTESTMMVARI.POS"), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // The set-up window with the digital-mode window already loaded and its
    // modem's record emptied, so that only this window's calls are seen.
    MMVariSet* open()
    {
        ui::form<QVKVARIF>();
        modem->writes.clear();
        return ui::form<MMVariSet>();
    }
    ui::FakeClock clock_{QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0.05};
    ui::ScriptedDialogs dialogs;
};

TEST_F(MMVariSetTest, LoadShowsTheFileAndAppliesOnlyTheBoxesThatChange)
{
    writeOptions({"MMVARIPORT=COM5", "MMVARIOUTPUT=TRUE", "MMVARIINV=FALSE", "MMVARIEXC=FALSE"});
    MMVariSet* w = open();
    EXPECT_EQ(w->Combo3->Text(), QStringLiteral("COM5"));
    EXPECT_EQ(w->Check1->Value(), 1);
    EXPECT_EQ(w->Check2->Value(), 0);
    // The port is not applied again, a box left as it was sends nothing.
    EXPECT_TRUE(modem->written(ModemControl::kPttPort).isEmpty());
    // TRUE moves this box from 0 to 1 during the load, and it is that change which writes to the
    // modem. The other two boxes stay at 0 and so stay silent.
    EXPECT_EQ(modem->written(ModemControl::kOutputOption), QVariantList{true});
    EXPECT_TRUE(modem->written(ModemControl::kInvertOption).isEmpty());
    EXPECT_TRUE(modem->written(ModemControl::kExclusiveOption).isEmpty());
    // The operator's ticks go to the modem at once.
    w->Check3->setValue(1);
    w->Check1->setValue(0);
    // Here the latest value counts, not the list of writes: the output option has by now been
    // written as true and then as false.
    EXPECT_EQ(modem->value(ModemControl::kExclusiveOption), QVariant(true));
    EXPECT_EQ(modem->value(ModemControl::kOutputOption), QVariant(false));
}

TEST_F(MMVariSetTest, APortThatDoesNotOpenIsToldOnlyForComPorts)
{
    MMVariSet* w = open();
    // The modem will answer 0, not open, to every question about the port state until the test
    // changes it.
    modem->reads[{ModemControl::kPttPortState, -1}] = 0;
    // The state reads as not open for these three as well, yet no message may come. No answer is
    // queued either, so a dialog would also fail the test through onUnexpected.
    for (const char* port : {"NONE", "EXTFSK", "fsk8250"}) {
        w->Combo3->setText(QString::fromLatin1(port));
        w->Combo3_Click();
    }
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    // Without this the writes of the three choices above would be counted in the check of the run
    // option below.
    modem->writes.clear();
    dialogs.answer(ui::vbOK);
    const double before = clock_.monotonicSeconds();
    w->Combo3->setText(QStringLiteral("COM3"));
    w->Combo3_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("COM3 failed to open")});
    // The pauses run on the fake clock: at least 0.6 s must pass there, while the test itself does
    // not wait.
    EXPECT_GE(clock_.monotonicSeconds() - before, 0.6);
    // The modem is taken out of run and put back, in that order, exactly once for one port change.
    EXPECT_EQ(modem->written(ModemControl::kRun), (QVariantList{false, true}));
    EXPECT_EQ(modem->value(ModemControl::kPttPort), QVariant(QStringLiteral("COM3")));
    // The digital-mode window shows the port in its menu, so it must follow a change made here.
    // The access key mark is taken out before comparing.
    EXPECT_EQ(ui::withoutAccessKey(ui::form<QVKVARIF>()->CPE->text()), QStringLiteral("COM Port = COM3"));
    // An open port says nothing.
    modem->reads[{ModemControl::kPttPortState, -1}] = 1;
    w->Combo3->setText(QStringLiteral("COM4"));
    w->Combo3_Click();
    // The count is still 1, from the COM3 failure, so COM4 added no message.
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

TEST_F(MMVariSetTest, NearMidnightThePausesAreSkipped)
{
    // Ten minutes before midnight, set before the window opens. At noon the same port change takes
    // at least 0.6 s.
    clock_.set(QDateTime(QDate(2024, 3, 7), QTime(23, 50, 0)));
    MMVariSet* w = open();
    // An open port keeps the failure message away, for which this test has queued no answer.
    modem->reads[{ModemControl::kPttPortState, -1}] = 1;
    const double before = clock_.monotonicSeconds();
    w->Combo3->setText(QStringLiteral("COM2"));
    w->Combo3_Click();
    // Reading the fake clock does not move it, so equal readings mean that no pause ran at all.
    EXPECT_DOUBLE_EQ(clock_.monotonicSeconds(), before);
}

TEST_F(MMVariSetTest, CloseRewritesTheFileAndAMissingOneIsMade)
{
    // "Left" and "Top" stand for lines this window does not own, and the MMVARIEXC= line is left
    // out so that the close has to append it.
    writeOptions({"Left", "MMVARIPORT=COM1", "Top", "MMVARIOUTPUT=FALSE", "MMVARIINV=FALSE"});
    MMVariSet* w = open();
    // The close writes only after the window has been shown, so this call is part of the test.
    w->Show();
    w->Combo3->setText(QStringLiteral("COM7"));
    w->Check2->setValue(1);
    w->Command1_Click();
    EXPECT_EQ(readFile(QStringLiteral("CONTESTMMVARI.POS")),
              QByteArray("Left\r\nMMVARIPORT=COM7\r\nTop\r\nMMVARIOUTPUT=FALSE\r\nMMVARIINV=TRUE\r\nMMVARIEXC=FALSE\r\n"));

    QFile::remove(path(QStringLiteral("CONTESTMMVARI.POS")));
    // The file is gone and the window is loaded afresh, so what gets written are the defaults:
    // port NONE and every box off.
    w = ui::form<MMVariSet>();
    w->Show();
    ui::unload(w);
    EXPECT_EQ(readFile(QStringLiteral("CONTESTMMVARI.POS")),
              QByteArray("MMVARIPORT=NONE\r\nMMVARIOUTPUT=FALSE\r\nMMVARIINV=FALSE\r\nMMVARIEXC=FALSE\r\n"));
    // A window that was never shown writes nothing.
    QFile::remove(path(QStringLiteral("CONTESTMMVARI.POS")));
    ui::form<MMVariSet>();
    ui::unload<MMVariSet>();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("CONTESTMMVARI.POS"))));
}

TEST_F(MMVariSetTest, WhileShuttingDownTheLoadReadsAndTouchesNothing)
{
    writeOptions({"MMVARIPORT=COM5", "MMVARIOUTPUT=TRUE"});
    ui::form<QVKVARIF>();
    modem->writes.clear();
    // Raised after the digital-mode window is loaded, so that just the set-up window's load runs
    // under it. The combo stays at NONE although the file names COM5.
    ShuttingDown = kTrue;
    MMVariSet* w = ui::form<MMVariSet>();
    EXPECT_EQ(w->Combo3->Text(), QStringLiteral("NONE"));
    EXPECT_TRUE(modem->writes.empty());
}

} // namespace
