#include "ShardChoice.h"
#include "TestSupport.h"
#include "core/startup/StationSettings.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// After every test: no window stays loaded and every program-wide value is as
// it was before the first test, so tests never see each other's state and
// pass in any order.
class ResetListener : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { qvktest::programState::restore(); }
};

} // namespace

int main(int argc, char** argv)
{
    // Windows are real widgets, shown on the offscreen platform; nothing plays sound.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QVK_AUDIO"))
        qputenv("QVK_AUDIO", "null");
    // Each test process has its own runtime folder, so the local servers of
    // tests that run at the same time (the DDE service) never answer each
    // other's clients.
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/qvk-test-run-XXXXXX"));
    if (runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    // The offscreen screen is a desktop's, 1920 by 1200 (its own default is
    // 800 by 600): windows are kept wholly on a screen, and the tests place
    // them as on a desktop.
    QFile screens(runtime.path() + QStringLiteral("/screens.json"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && runtime.isValid() && screens.open(QIODevice::WriteOnly)) {
        screens.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1200,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // QVK_SHUFFLE_SEED=n repeats the order of a shuffled run (the seed each
    // run printed); a seed given on the command line still wins.
    bool seedOk = false;
    const int seed = qEnvironmentVariableIntValue("QVK_SHUFFLE_SEED", &seedOk);
    if (seedOk && seed > 0 && GTEST_FLAG_GET(random_seed) == 0)
        GTEST_FLAG_SET(random_seed, seed);

    // A dialog that no test script answers fails the test instead of waiting
    // for an operator who is not there.
    ui::ScriptedDialogs::onUnexpected() = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    static ui::ScriptedDialogs noDialogsExpected;
    // The receiver of logged contacts listens on a free port of its own in
    // every test, so that tests running side by side never meet on one.
    Ft8Port = QStringLiteral("0");
    qvktest::programState::fillContestCalls();
    qvktest::programState::remember();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    qvktest::chooseBalancedShard();
    return RUN_ALL_TESTS();
}
