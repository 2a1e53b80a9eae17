#pragma once
// A main window of its own for each test, in the test's own program folder,
// registered as the loaded window so that other windows find it; every
// window is unloaded after the test.
#include "TestSupport.h"

#include "core/Kestrion.h"
#include "ui/Form.h"

namespace qvktest {

class MainWindowTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        main_ = new Kestrion;
        ui::detail::add(typeid(Kestrion), main_);
    }
    void TearDown() override
    {
        ui::resetForms();
        ProgramFolderTest::TearDown();
    }
    Kestrion* main_ = nullptr;
};

} // namespace qvktest
