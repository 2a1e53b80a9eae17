// The torture run in CI's time: a few sequences of the seeded operator,
// most of them killed at a random moment (TortureRun.h). The seed is
// printed; QVK_TORTURE_RUN_SEED=n repeats a run, and scripts/torture.sh runs
// a long one (QVK_TORTURE_SEQUENCES, QVK_TORTURE_STEPS).
#include "app/TortureRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

TEST(TortureRunTest, EveryLogStaysSoundAndHoldsEveryReportedContactOnceThroughKills)
{
    QTemporaryDir home, runtime;
    ASSERT_TRUE(home.isValid() && runtime.isValid());
    torture::Settings settings;
    settings.seed = qEnvironmentVariableIsSet("QVK_TORTURE_RUN_SEED")
                        ? quint32(qEnvironmentVariable("QVK_TORTURE_RUN_SEED").toUInt())
                        : quint32(std::random_device{}() % 1000000 + 1);
    if (qEnvironmentVariableIsSet("QVK_TORTURE_SEQUENCES"))
        settings.sequences = qEnvironmentVariableIntValue("QVK_TORTURE_SEQUENCES");
    if (qEnvironmentVariableIsSet("QVK_TORTURE_STEPS"))
        settings.steps = qEnvironmentVariableIntValue("QVK_TORTURE_STEPS");
    std::cout << "Torture run seed " << settings.seed << " (QVK_TORTURE_RUN_SEED=" << settings.seed
              << " repeats it)" << std::endl;
    // QVK_TORTURE_CHILD names another copy of the driven program (a long run
    // from copies, while the build folder is rebuilt).
    const QString child = qEnvironmentVariable("QVK_TORTURE_CHILD", QStringLiteral(QVK_TORTURE_CHILD));
    const torture::Outcome out = torture::run(child, home.path(), runtime.path(), settings);
    std::cout << "Torture run seed " << settings.seed << ": " << out.sequences << " sequences, " << out.steps
              << " steps, " << out.kills << " kills, " << out.exits << " exits, " << out.startsEnded
              << " starts that ended after a kill, " << out.contacts << " contacts reported stored" << std::endl;
    // A failed run's program folder stays, its logs to be read.
    if (!out.failures.isEmpty()) {
        home.setAutoRemove(false);
        std::cout << "The program folder of the failed run is kept: " << home.path().toStdString() << std::endl;
    }
    EXPECT_TRUE(out.failures.isEmpty()) << out.failures.join(u'\n').toStdString() << "\n--- what the sequences printed:\n"
                                        << torture::printedSince(out).join(u'\n').toStdString();
    EXPECT_GT(out.contacts, 0) << out.log.join(u'\n').toStdString();
}

} // namespace
