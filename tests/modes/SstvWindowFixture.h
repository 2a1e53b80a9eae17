#pragma once
// The SSTV window over the main window with an engine of the test's choice
// and scripted dialogs: the engine and the dialogs are put in place before
// the window opens and taken away, the windows unloaded, after the test.
#include "core/MainWindowSupport.h"

#include "core/startup/StationSettings.h"
#include "modes/SstvWindow.h"
#include "platform/sstv/SstvEngine.h"
#include "ui/Dialogs.h"

#include <memory>

namespace sstvtest {

class SstvWindowFixture : public qvktest::MainWindowTest
{
protected:
    void useEngine(std::unique_ptr<platform::sstv::SstvEngine> e)
    {
        platform::sstv::setEngine(std::move(e));
        previous_ = ui::setDialogProvider(&dialogs);
        OwnCall = QStringLiteral("NQ0XZK");
    }
    void TearDown() override
    {
        ui::unload<QVKSSTVF>();
        ui::unload<PictureF>();
        platform::sstv::setEngine(nullptr);
        ui::setDialogProvider(previous_);
        MainWindowTest::TearDown();
    }
    QVKSSTVF* open()
    {
        QVKSSTVF* w = ui::form<QVKSSTVF>();
        w->Show();
        w->activate();
        return w;
    }
    ui::ScriptedDialogs dialogs;

private:
    ui::DialogProvider* previous_ = nullptr;
};

} // namespace sstvtest
