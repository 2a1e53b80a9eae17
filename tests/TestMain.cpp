#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// After every test: no window stays loaded and no clock stays installed, so
// tests never see each other's state.
class ResetListener : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ui::resetForms();
        ui::setClock(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Windows are real widgets, shown on the offscreen platform; nothing plays sound.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QVK_AUDIO"))
        qputenv("QVK_AUDIO", "null");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    // A dialog that no test script answers fails the test instead of waiting
    // for an operator who is not there.
    ui::ScriptedDialogs::onUnexpected() = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    static ui::ScriptedDialogs noDialogsExpected;
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    return RUN_ALL_TESTS();
}
