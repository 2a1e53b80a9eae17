#include "ui/Pause.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QDate kDay(2026, 12, 16);

// A fake clock installed for one test.
class PauseTest : public ::testing::Test
{
protected:
    void install(QTime start, double step = 0.25)
    {
        fake = std::make_unique<ui::FakeClock>(QDateTime(kDay, start), step);
        ui::setClock(fake.get());
    }
    void TearDown() override { ui::setClock(nullptr); }

    std::unique_ptr<ui::FakeClock> fake;
};

TEST_F(PauseTest, WaitsOnTheClockAndSkipsNearMidnight)
{
    struct Case { QTime start; double seconds; double expectedElapsed; };
    const Case cases[] = {
        {QTime(12, 0, 0), 1.0, 1.0},
        {QTime(0, 0, 10), 1.0, 0.0},   // 10 s after midnight: no pause
        {QTime(23, 59, 50), 1.0, 0.0}, // beyond 85000 s: no pause
        {QTime(0, 0, 20), 1.0, 0.0},   // 20 itself is too near
        {QTime(0, 0, 21), 2.0, 2.0},
    };
    for (const Case& c : cases) {
        install(c.start);
        ui::PauseWithEvents(c.seconds);
        double elapsed = QDateTime(kDay, c.start).msecsTo(fake->now()) / 1000.0;
        EXPECT_DOUBLE_EQ(elapsed, c.expectedElapsed) << c.start.toString().toStdString();
    }
}

// The wall clock is set during a pause (a change to or from daylight saving
// time, a time correction, the operator): the pause lasts as long as asked.
TEST_F(PauseTest, WallClockSetDuringThePauseDoesNotChangeItsLength)
{
    struct Case { const char* what; QDateTime setTo; };
    const Case cases[] = {
        {"an hour back", QDateTime(kDay, QTime(11, 0, 0))},
        {"an hour on", QDateTime(kDay, QTime(13, 0, 0))},
        {"to just before midnight", QDateTime(kDay, QTime(23, 59, 59))},
        {"to the previous day", QDateTime(kDay.addDays(-1), QTime(12, 0, 0))},
    };
    for (const Case& c : cases) {
        install(QTime(12, 0, 0));
        const double start = fake->monotonicSeconds();
        // Set on the third turn of events.
        int turns = 0;
        double setAt = -1;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (++turns == 3) {
                fake->set(c.setTo);
                setAt = fake->monotonicSeconds();
            }
        });
        ticker.start(0);
        ui::PauseWithEvents(6);
        ASSERT_GT(setAt, start) << c.what;
        EXPECT_DOUBLE_EQ(fake->monotonicSeconds() - start, 6.0) << c.what;
        EXPECT_DOUBLE_EQ(c.setTo.msecsTo(fake->now()) / 1000.0, 6.0 - (setAt - start)) << c.what;
    }
}

// Clocks that model only the wall clock get a monotonic reading that follows
// it forward and stands still while it goes back.
TEST(ClockTest, DefaultMonotonicReadingNeverGoesBack)
{
    struct WallOnly : ui::Clock
    {
        QDateTime wall = QDateTime(kDay, QTime(12, 0, 0));
        QDateTime now() const override { return wall; }
    } c;
    const double t0 = c.monotonicSeconds();
    c.wall = c.wall.addSecs(5);
    EXPECT_DOUBLE_EQ(c.monotonicSeconds() - t0, 5.0);
    c.wall = c.wall.addSecs(-3600);
    EXPECT_DOUBLE_EQ(c.monotonicSeconds() - t0, 5.0);
    c.wall = c.wall.addSecs(2);
    EXPECT_DOUBLE_EQ(c.monotonicSeconds() - t0, 7.0);
}

} // namespace
