// The main window's teardown: nothing of it runs a handler of the window once
// its destruction has begun.
#include "core/StartupSupport.h"

#include "contest/definitions/ContestState.h"

#include <QApplication>

namespace {

class KestrionLifetimeTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
    }
};

// Destroying the controls takes the focus from the log box; its focus-out
// handler (which switches the log) must not run on a window half gone.
TEST_F(KestrionLifetimeTest, DestroyedWithTheLogBoxFocusedRunsNoHandler)
{
    Kestrion* k = qvktest::mainWindowWithoutStartup();
    FirstActivationDone = kTrue; // shown here without the start-up's first activation
    k->show();
    k->activateWindow();
    QApplication::setActiveWindow(k);
    k->UsingDataBase->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(k->UsingDataBase->hasFocus());
    NewLogCreated = kTrue;
    ui::resetForms();
    EXPECT_EQ(NewLogCreated, kTrue);
}

} // namespace
