// The main menu bar: every item in its menu and place, the window toggles by
// tick (also after a window was closed by its own close button), "Hide All" /
// "Show All", and the log and contest commands' chooser modes and questions.
#include "core/MainWindowSupport.h"

#include "contest/scoring/ScoringState.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/Directory.h"
#include "interchange/LogToolWindows.h"
#include "maps/MapWindows.h"
#include "reports/ReportWindows.h"
#include "station/AccessoryWindows.h"
#include "core/startup/StationSettings.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QFile>
#include <QSignalBlocker>
#include <QMenu>
#include <QMenuBar>

namespace {

QStringList namesOf(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* a : actions)
        if (!a->isSeparator())
            names << a->objectName();
    return names;
}

QMenu* menuOf(Kestrion* k, const QString& name)
{
    for (QAction* a : k->MenuBar->actions())
        if (a->menu() && a->menu()->objectName() == name)
            return a->menu();
    return nullptr;
}

class MainMenuTest : public qvktest::MainWindowTest
{
};

TEST_F(MainMenuTest, EveryItemSitsInItsMenuInOrder)
{
    Kestrion* k = main_;
    QStringList bar;
    for (QAction* a : k->MenuBar->actions())
        bar << (a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(bar, QStringList({"files", "Tools", "Rpts", "View", "setup", "func", "About", "Help", "MaxAll"}));

    const std::pair<const char*, QStringList> menus[] = {
        {"files",
         {"AC", "BackLog", "DupeSheet", "Cabrillo_File", "DelLog", "XT", "ECSV", "Export_ADIF", "ImpAdifF", "AutoImp",
          "AutoExport", "GetFile", "New", "RLG", "SSet", "WipeL"}},
        {"Tools",
         {"DDD", "dfds", "KeyS", "Merge_Cabrillo_Files", "RePoints", "RRCA", "RNM", "RPR", "ResLast", "RB", "Scrub",
          "SumSheet", "SusProb", "UPALL", "UWPX"}},
        {"View",
         {"AntCont", "country", "QND", "RTTYP", "DirectP", "ESCreen", "GraphDisp", "LCDtime", "LWM", "LogBrowse", "MX", "Multx",
          "ResultsWin", "SFDF", "PPT", "master", "PLookup", "Phrases_Menu", "QRZW", "hdf", "RptProb", "RIG1", "RNS", "ShortWave",
          "VCMD", "SP", "SpotLog", "SSTVX", "STAT", "TxtToSpeech", "VoiceK", "Display_Map", "ZipCT"}},
        {"setup", {"contest", "defaults", "Config", "SoundD"}},
    };
    for (const auto& [menu, items] : menus) {
        QMenu* m = menuOf(k, QString::fromLatin1(menu));
        ASSERT_NE(m, nullptr) << menu;
        EXPECT_EQ(namesOf(m->actions()), items) << menu;
    }
    const std::pair<QAction*, QStringList> submenus[] = {
        {k->New, {"NewF", "NewC"}},
        {k->SFDF, {"USMAP", "USMAP1"}},
        {k->PPT, {"commwindow", "TN2"}},
        {k->hdf, {"QSORate_Menu", "QSORate1_Menu"}},
    };
    for (const auto& [item, items] : submenus) {
        ASSERT_NE(item->menu(), nullptr) << item->objectName().toStdString();
        EXPECT_EQ(namesOf(item->menu()->actions()), items);
    }
    // A few captions the operator reads.
    EXPECT_EQ(k->RIG1->text(), "Rig");
    EXPECT_EQ(k->USMAP1->text(), "North America Map 1");
    EXPECT_EQ(k->commwindow->text(), "Packet or Telnet 1");
    EXPECT_EQ(k->GraphDisp->text(), "Band Maps/Q's/Mult's");
    EXPECT_EQ(k->MaxAll->text(), "Hide All");
    // The numbered programs kept their submenus.
    EXPECT_NE(k->funf1start, nullptr);
    EXPECT_TRUE(k->ApplicationsMenu->actions().size() >= 9);
}

TEST_F(MainMenuTest, ATickedWindowClosesAndItsOwnCloseClearsTheTick)
{
    Kestrion* k = main_;
    k->Display_Map->trigger();
    ASSERT_TRUE(ui::isLoaded<WorldMap>());
    EXPECT_TRUE(k->Display_Map->isChecked());
    k->Display_Map->trigger();
    EXPECT_FALSE(ui::isLoaded<WorldMap>());
    EXPECT_FALSE(k->Display_Map->isChecked());

    // Closed by its own close button: the next click opens it again.
    k->Display_Map->trigger();
    ASSERT_TRUE(ui::isLoaded<WorldMap>());
    ui::form<WorldMap>()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::isLoaded<WorldMap>());
    EXPECT_FALSE(k->Display_Map->isChecked());
    k->Display_Map->trigger();
    EXPECT_TRUE(ui::isLoaded<WorldMap>());
    EXPECT_TRUE(k->Display_Map->isChecked());
    // Closed without the deletion having run yet: the new window keeps its tick.
    ui::form<WorldMap>()->close();
    k->Display_Map->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ui::isLoaded<WorldMap>());
    EXPECT_TRUE(k->Display_Map->isChecked());

    // A tick left by start-up's reopening without the window counts as none.
    ui::unload<TimeF>();
    k->LCDtime->setChecked(true);
    k->LCDtime->trigger();
    EXPECT_TRUE(ui::isLoaded<TimeF>());
    EXPECT_TRUE(k->LCDtime->isChecked());
}

TEST_F(MainMenuTest, DirectPortControlOnlyHidesAndTheOthersRestoreWindowsFirst)
{
    Kestrion* k = main_;
    k->DirectP->trigger();
    DirectPF* first = ui::ifLoaded<DirectPF>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    k->DirectP->trigger();
    ASSERT_EQ(ui::ifLoaded<DirectPF>(), first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(k->DirectP->isChecked());
    k->DirectP->trigger();
    EXPECT_EQ(ui::ifLoaded<DirectPF>(), first);
    EXPECT_TRUE(first->isVisible());

    // Closing the statistics restores minimised windows; closing the second
    // rate chart leaves them as they are.
    k->STAT->trigger();
    k->QSORate1_Menu->trigger();
    first->setWindowStateValue(1);
    k->QSORate1_Menu->trigger();
    EXPECT_EQ(first->WindowState(), 1);
    k->STAT->trigger();
    EXPECT_EQ(first->WindowState(), 0);
}

TEST_F(MainMenuTest, HideAllAndShowAll)
{
    Kestrion* k = main_;
    TimeF* clock = ui::form<TimeF>();
    clock->Show();
    k->MaxAll->trigger();
    EXPECT_EQ(k->MaxAll->text(), "Show All");
    EXPECT_EQ(clock->WindowState(), 1);
    k->MaxAll->trigger();
    EXPECT_EQ(k->MaxAll->text(), "Hide All");
    EXPECT_EQ(clock->WindowState(), 0);
    // Minimising from elsewhere leaves "Show All": the next click restores.
    k->MinAllForms();
    k->MaxAll->trigger();
    EXPECT_EQ(clock->WindowState(), 0);
}

TEST_F(MainMenuTest, ChooserModesFollowTheLastCommand)
{
    Kestrion* k = main_;
    k->BackLog->trigger();
    k->RPR->trigger();
    EXPECT_FALSE(ChooserCopyMode);
    EXPECT_TRUE(ChooserRepairMode);
    ui::unload<Directory>();
    EXPECT_FALSE(ChooserRepairMode) << "closing the chooser ends its mode";

    k->RPR->trigger();
    k->BackLog->trigger();
    EXPECT_TRUE(ChooserCopyMode);
    EXPECT_TRUE(ChooserRepairMode);
    ui::unload<Directory>();
}

TEST_F(MainMenuTest, RetrieveLogOpensTheChooserAndEndsTheEntry)
{
    Kestrion* k = main_;
    QFile(QStringLiteral("other.lg")).open(QIODevice::WriteOnly);
    {
        const QSignalBlocker quiet(k->Practice);  // ticked, without starting a practice run
        k->Practice->setValue(1);
    }
    ChooserPending = kTrue;
    ChooserCopyMode = kTrue;
    ShuttingDown = -1;  // the entry screen without its start-up
    InpScreen* e = ui::form<InpScreen>();
    ShuttingDown = 0;
    e->Show();
    EntryActive = kTrue;
    e->StartE->setText(QStringLiteral("Running"));

    k->RLG->trigger();
    EXPECT_EQ(k->Practice->Value(), 0);
    EXPECT_FALSE(ChooserPending);
    EXPECT_FALSE(ChooserCopyMode);
    EXPECT_FALSE(EntryActive);
    EXPECT_EQ(e->StartE->text(), "&Run");
    EXPECT_EQ(e->SANDP->text(), "S and &P");

    // The chooser lists the logs; opening the one chosen is the log switch's
    // own walk (LogSwitchWalkTest).
    Directory* d = ui::ifLoaded<Directory>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->File1->findItems(QStringLiteral("other.lg"), Qt::MatchExactly).size(), 1);
}

TEST_F(MainMenuTest, PaperWorkQuestionsDecideWhichWindowOpens)
{
    Kestrion* k = main_;
    WorkedMults = QStringLiteral("@20DL^");
    struct Case
    {
        QAction* item;
        std::vector<int> answers;
        bool problems, summary, cabrillo;
    };
    const Case cases[] = {
        // The problems first, then the summary or the Cabrillo window all
        // the same.
        {k->SumSheet, {ui::vbYes, ui::vbNo}, true, true, false},
        {k->Cabrillo_File, {ui::vbYes, ui::vbNo}, true, false, true},
        {k->Cabrillo_File, {ui::vbNo, ui::vbNo}, false, false, true},
        {k->SumSheet, {ui::vbNo, ui::vbNo}, false, true, false},
    };
    for (const Case& c : cases) {
        ui::unload<ProblemsF>();
        ui::unload<SummaryF>();
        ui::unload<CabrilloF>();
        k->SumSheet->setChecked(false);
        k->SusProb->setChecked(false);
        ui::ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        c.item->trigger();
        EXPECT_TRUE(dialogs.allAnswered()) << c.item->objectName().toStdString();
        EXPECT_EQ(ui::isLoaded<ProblemsF>(), c.problems) << c.item->objectName().toStdString();
        EXPECT_EQ(ui::isLoaded<SummaryF>(), c.summary) << c.item->objectName().toStdString();
        EXPECT_EQ(ui::isLoaded<CabrilloF>(), c.cabrillo) << c.item->objectName().toStdString();
    }
    // With the summary open its item closes it without a question.
    ui::ScriptedDialogs none;
    k->SumSheet->trigger();
    EXPECT_FALSE(ui::isLoaded<SummaryF>());
    EXPECT_TRUE(none.shown().empty());
}

TEST_F(MainMenuTest, PracticeFileButtonsSpeakAndExplainThemselves)
{
    Kestrion* k = main_;
    SpeechOn = kTrue;
    DisplayPrompts = kTrue;
    const std::tuple<QPushButton*, const char*, const char*> cases[] = {
        {k->Load_File, "Load file", "Load a text file (one with .txt as the extent)"},
        {k->Save_File, "Save File", "Save as a .txt file"},
    };
    for (const auto& [button, spoken, help] : cases) {
        if (ui::isLoaded<TTSSetup>())
            ui::form<TTSSetup>()->SPKBX->clear();
        QMouseEvent left(QEvent::MouseButtonPress, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &left);
        EXPECT_TRUE(!ui::isLoaded<TTSSetup>() || ui::form<TTSSetup>()->SPKBX->text().isEmpty());
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(button, &right);
        ASSERT_TRUE(ui::isLoaded<TTSSetup>());
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QString::fromLatin1(spoken));
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(help));
    }
}

} // namespace
