// Rig set-up files: "Save Setup" writes the panel's 126 lines, and the
// replay puts them back through the panel's own handlers.
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "interchange/Directory.h"
#include "modes/ModeWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "rig/window/RigWindowRules.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QDir>
#include <QTimer>

namespace {

class RigSetupFileTest : public rigtest::RigWindowFolderTest
{
protected:
    void SetUp() override
    {
        RigWindowFolderTest::SetUp();
        rig = ui::form<RIGform>();
        rig->Shape2->show(); // the rig is switched on
        // A panel in a known state: keys 2 and 7 lit, a meter, a mode, sliders.
        for (int n = 1; n <= 9; ++n)
            rig->functionKey(n)->setColorButtonUp(static_cast<ColorMath::OleColor>(n == 2 || n == 7 ? 65280 : 8421504));
        rig->Label7[6]->setText(QStringLiteral("Pwr"));
        rig->Mode->setText(QStringLiteral("  CW"));
        rig->FreqDisp->setText(QStringLiteral("7025.10"));
        SLD60MDL::Sliders[4].Value = 0.5f;
        SLD60MDL::Sliders[5].Value = -3;
        SLD60MDL::Sliders[17].Value = 30;
        rig->PanelCalls.clear();
        rig->SentCommands.clear();
    }
    QStringList lines(const QString& name) const
    {
        QStringList l = QString::fromLatin1(readFile(name)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.back().isEmpty())
            l.removeLast();
        return l;
    }
    void save(const QString& typed)
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerText(typed);
        rig->SSUP_Click();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    RIGform* rig = nullptr;
};

// The name prompt stands at the rig window's top-left corner.
TEST_F(RigSetupFileTest, TheNamePromptStandsAtTheRigWindow)
{
    rig->move(140, 90);
    ui::ScriptedDialogs dialogs;
    dialogs.answerText(QString());
    rig->SSUP_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("Enter setup name to be saved (No Extent)"));
    ASSERT_TRUE(dialogs.shown()[0].topLeft.has_value());
    EXPECT_EQ(*dialogs.shown()[0].topLeft, rig->pos());
}

TEST_F(RigSetupFileTest, SaveWritesThePanelAs126Lines)
{
    save(QStringLiteral("40m contest"));
    const QStringList l = lines(QStringLiteral("40m contest.SSU"));
    ASSERT_EQ(l.size(), 126);
    EXPECT_EQ(l.mid(0, 2), (QStringList{" .5 ", "-3 "}));
    EXPECT_EQ(l[7], QStringLiteral(" 700 "));  // beat frequency
    EXPECT_EQ(l[8], QStringLiteral("False"));  // polling lamp
    EXPECT_EQ(l[18], QStringLiteral("7025.10"));
    EXPECT_EQ(l[23], QStringLiteral("Pwr"));
    EXPECT_EQ(l[24], QStringLiteral("  CW"));
    EXPECT_EQ(l.mid(25, 5), (QStringList{"FALSE", "", "", "", ""}));
    EXPECT_EQ(l.mid(30, 9), (QStringList{" 8421504 ", " 65280 ", " 8421504 ", " 8421504 ", " 8421504 ", " 8421504 ",
                                         " 65280 ", " 8421504 ", " 8421504 "}));
    EXPECT_EQ(l[39], QStringLiteral(" 1 "));
    EXPECT_EQ(l[78], QStringLiteral(" 30 "));  // slider 17
    for (int i = 109; i < 125; ++i)
        EXPECT_TRUE(l[i] == QLatin1String("True") || l[i] == QLatin1String("False")) << i;
}

TEST_F(RigSetupFileTest, NamesFollowTheCapitalsRule)
{
    const std::pair<const char*, const char*> cases[] = {{"40m contest", "40m contest.SSU"},
                                                         {"field.ssu", "field.ssu.SSU"},
                                                         {"MYSSUP", "MYSSUP"},
                                                         {"day.SSU", "day.SSU"}};
    for (const auto& [typed, file] : cases)
        EXPECT_EQ(rigwindow::setupFileName(QString::fromLatin1(typed)), QString::fromLatin1(file)) << typed;
    for (const char* refused : {"", "../up", "sub/x", "a\\b"})
        EXPECT_EQ(rigwindow::setupFileName(QString::fromLatin1(refused)), std::nullopt) << refused;

    // Cancel saves nothing; a folder in the name is refused with a word.
    ui::ScriptedDialogs dialogs;
    dialogs.cancel().answerText(QStringLiteral("../up")).answer(ui::vbOK);
    rig->SSUP_Click();
    rig->SSUP_Click();
    EXPECT_EQ(QDir::current().entryList({QStringLiteral("*SSU")}, QDir::Files), QStringList());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("../up.SSU"))));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(RigSetupFileTest, ExistingFileIsReplacedOnlyOnYesAndASwitchedOffRigSavesNothing)
{
    writeFile(QStringLiteral("day.SSU"), "old\r\n");
    ui::ScriptedDialogs dialogs;
    dialogs.answerText(QStringLiteral("day.SSU")).answer(ui::vbNo);
    rig->SSUP_Click();
    EXPECT_EQ(readFile(QStringLiteral("day.SSU")), QByteArray("old\r\n"));
    EXPECT_EQ(dialogs.prompts().last(), QDir::current().absoluteFilePath(QStringLiteral("day.SSU")) +
                                            QStringLiteral(" exists. Continue? "));
    rig->Shape2->hide();
    dialogs.answer(ui::vbOK);
    rig->SSUP_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Please click power on"));
}

TEST_F(RigSetupFileTest, TheDigitalWindowsModeSpeedAndSoundMarksGoIntoTheFileAndBack)
{
    QVKVARIF* digital = ui::form<QVKVARIF>();
    digital->CBMode[0]->AddItem(QStringLiteral("BPSK31"));
    digital->CBMode[0]->AddItem(QStringLiteral("RTTY"));
    digital->CBMode[0]->setListIndex(1);
    digital->CBSpeed[0]->setText(QStringLiteral("45.45"));
    digital->SoundRx[3]->setChecked(true);
    digital->SoundRx[12]->setChecked(true);
    digital->TXDF->setChecked(true);
    digital->Show();
    save(QStringLiteral("rtty"));
    EXPECT_EQ(lines(QStringLiteral("rtty.SSU")).mid(25, 5), (QStringList{"TRUE", "RTTY", "45.45", "S3", "TXDF"}));

    digital->CBMode[0]->setListIndex(0);
    digital->CBSpeed[0]->setText(QStringLiteral("31.25"));
    digital->SoundRx[0]->setChecked(true);
    digital->TXDF->setChecked(false);
    digital->SoundTx[9]->setChecked(true);
    ASSERT_TRUE(rig->ReplaySetup(QStringLiteral("rtty.SSU")));
    EXPECT_EQ(digital->CBMode[0]->Text(), QStringLiteral("RTTY"));
    EXPECT_EQ(digital->CBSpeed[0]->Text(), QStringLiteral("45.45"));
    EXPECT_TRUE(digital->SoundRx[3]->isChecked());
    EXPECT_FALSE(digital->SoundRx[0]->isChecked());
    EXPECT_TRUE(digital->SoundRx[12]->isChecked()); // only the first ten devices are the file's
    EXPECT_TRUE(digital->TXDF->isChecked());
    EXPECT_FALSE(digital->SoundTx[9]->isChecked());

    // Hidden: no mode or speed in the file, the marks still.
    digital->Hide();
    save(QStringLiteral("hidden"));
    EXPECT_EQ(lines(QStringLiteral("hidden.SSU")).mid(25, 5), (QStringList{"FALSE", "", "", "S3", "TXDF"}));
}

TEST_F(RigSetupFileTest, ReplayOfTheFileJustWrittenPressesOnlyTheLitKeysTwice)
{
    save(QStringLiteral("day"));
    const double start = ui::monotonicSeconds();
    ASSERT_TRUE(rig->ReplaySetup(QStringLiteral("day.SSU")));
    // The meter selector, the mode through its setter, then each lit key
    // clicked twice.
    EXPECT_EQ(rig->SentCommands, (QStringList{"Pwr", "XCWW", "XFN2", "XFN2", "XFN7", "XFN7"}));
    EXPECT_EQ(rig->CW->ColorButtonUp(), 65280u);
    EXPECT_EQ(rig->USB->ColorButtonUp(), static_cast<ColorMath::OleColor>(ButtonOffColor));
    EXPECT_EQ(rig->Text8->text(), QStringLiteral("1"));
    // 46 pauses of 0.05 s, one of 0.1 s, and 0.5 s for each key pressed
    // again (the test clock moves in whole steps of 0.05 s).
    const double elapsed = ui::monotonicSeconds() - start;
    EXPECT_GE(elapsed, 46 * 0.05 + 0.1 + 2 * 0.5 - 1e-9);
    EXPECT_LE(elapsed, 47 * 0.1 + 2 * 0.55);
}

TEST_F(RigSetupFileTest, ShortFileStopsAfterTuningAndAMissingFileSaysSoOnce)
{
    save(QStringLiteral("day"));
    QStringList l = lines(QStringLiteral("day.SSU")).mid(0, 19);
    l[18] = QStringLiteral("14074.00");
    l[8] = QStringLiteral("True"); // polling was off: its switch is worked
    QByteArray out;
    for (const QString& line : l)
        out += line.toLatin1() + "\r\n";
    writeFile(QStringLiteral("short.SSU"), out);
    rig->ReplaySetup(QStringLiteral("short.SSU"));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14074.00"));
    // Polling was switched on by its button.
    EXPECT_FALSE(rig->PollOn->isHidden());
    EXPECT_TRUE(rig->SentCommands.isEmpty());

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->ReplaySetup(QStringLiteral("gone.SSU"));
    EXPECT_EQ(dialogs.prompts(), QStringList{"File not found"});
}

TEST_F(RigSetupFileTest, ChooserListsSetupsAndRefusesASecondReplay)
{
    save(QStringLiteral("day"));
    writeFile(QStringLiteral("other.lg"), "");
    rig->RSetup_Click();
    Directory* chooser = ui::form<Directory>();
    ASSERT_EQ(chooser->File1->count(), 1);
    EXPECT_EQ(chooser->File1->item(0)->text(), QStringLiteral("day.SSU"));
    EXPECT_EQ(chooser->Command2->text(), QStringLiteral("Go F2"));
    chooser->File1->setCurrentRow(0);
    // A second Go while the replay pauses is refused; the first one closes the chooser.
    int pressed = 0;
    QTimer::singleShot(0, [&] {
        if (Directory* d = ui::ifLoaded<Directory>()) {
            ++pressed;
            EXPECT_FALSE(rig->ReplaySetup(QStringLiteral("day.SSU")));
            d->Command2_Click();
        }
    });
    chooser->Command2_Click();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(ui::isLoaded<Directory>());
    EXPECT_EQ(rig->SentCommands.count(QStringLiteral("XFN2")), 2);
}

} // namespace
