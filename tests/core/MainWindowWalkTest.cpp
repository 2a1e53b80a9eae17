// The main window as an operator reads it on a station that is set up: the
// View > Entry Screen tick tells whether the entry screen is on the screen as
// the pages change.
#include "core/StartupSupport.h"

#include "entry/InpScreen.h"

namespace {

class MainWindowWalkTest : public qvktest::OperatedStationFixture
{
protected:
    Kestrion* start()
    {
        writeSettings();
        qvktest::writeStartupWavs(dir_.path());
        Kestrion* k = ui::form<Kestrion>();
        EXPECT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        return k;
    }
    ui::ScriptedDialogs dialogs_;
};

TEST_F(MainWindowWalkTest, TheEntryScreenTickTellsWhetherItIsOnTheScreen)
{
    Kestrion* k = start();
    InpScreen* entry = ui::form<InpScreen>();
    ASSERT_TRUE(entry->isVisible());
    EXPECT_TRUE(k->ESCreen->isChecked());
    // Page by page: shown on Contest Log, left as it is on Results, hidden elsewhere.
    struct Step
    {
        int page;
        bool shown;
    };
    const Step steps[] = {{0, false}, {1, false}, {2, true}, {4, true}, {3, false}, {4, false}, {5, false}, {6, false}, {2, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        k->SSTab1->setCurrentIndex(s.page);
        EXPECT_EQ(entry->isVisible(), s.shown);
        EXPECT_EQ(k->ESCreen->isChecked(), entry->isVisible());
    }
    // From another page the menu item brings it back on the Contest Log page.
    k->SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(k->ESCreen->isChecked());
    k->ESCreen->trigger();
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);
    entry = ui::form<InpScreen>();
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(k->ESCreen->isChecked());
    // Turned off, it stays off on the Contest Log page.
    k->ESCreen->trigger();
    EXPECT_FALSE(Module::IsFormVisible<InpScreen>());
    EXPECT_FALSE(k->ESCreen->isChecked());
    k->SSTab1->setCurrentIndex(0);
    k->SSTab1->setCurrentIndex(2);
    EXPECT_FALSE(Module::IsFormVisible<InpScreen>());
    EXPECT_FALSE(k->ESCreen->isChecked());
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

} // namespace
