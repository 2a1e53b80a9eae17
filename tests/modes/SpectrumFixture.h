#pragma once
// A program folder with the null sound device whose input the test gives,
// the spectrum window opened as the operator opens it, and the event loop
// run until its chain has taken what the input holds.
#include "TestSupport.h"

#include "modes/ModesState.h"
#include "modes/SpecCapture.h"
#include "modes/SpecDisplay.h"
#include "platform/sound/Audio.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace spectest {

class SpectrumTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        auto made = std::make_unique<platform::NullAudioDevice>();
        audio = made.get();
        audio->setDeviceLists({}, {{QStringLiteral("Line In"), "in-1"}, {QStringLiteral("USB Codec"), "in-2"}});
        platform::AudioDevice::setInstance(std::move(made));
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "dialog: " << p.toStdString(); };
    }
    void TearDown() override
    {
        ui::ScriptedDialogs::onUnexpected() = nullptr;
        ui::resetForms();
        Module3::StopCapture();
        platform::AudioDevice::setInstance(nullptr);
        ProgramFolderTest::TearDown();
    }
    // Loads, shows and activates the window; with `looping` its start-up
    // tick starts the passes.
    SpecDisplay* open(bool looping = true)
    {
        SpecDisplay* w = ui::form<SpecDisplay>();
        w->Show();
        w->activate();
        if (looping)
            w->Timer1_Timer();
        return w;
    }
    // Runs the event loop until the chain has taken `ms` of sound more, or
    // nothing comes any more.
    void listen(double ms)
    {
        const double until = StreamClockMs + ms;
        double last = -1;
        for (int idle = 0; StreamClockMs < until && idle < 50;) {
            QCoreApplication::processEvents();
            idle = StreamClockMs == last ? idle + 1 : 0;
            last = StreamClockMs;
        }
    }
    platform::NullAudioDevice* audio = nullptr;
    ui::ScriptedDialogs dialogs;
};

} // namespace spectest
