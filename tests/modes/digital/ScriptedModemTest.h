#pragma once
// A test of the digital-mode window in its own program folder, whose modem
// is a scripted one (`modem`, made anew with each window).
#include "modes/ModeWindows.h"
#include "modes/ScriptedModem.h"
#include "TestSupport.h"

class ScriptedModemTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ModemControl::setBackendFactory([this] {
            auto m = std::make_unique<ScriptedModem>();
            modem = m.get();
            return m;
        });
    }
    ScriptedModem* modem = nullptr;
};
