// Absolute deadlines and catch-up of the tick driver, with a manual clock.
#include <gtest/gtest.h>

#include "engine/tick_driver.h"
#include "support/manual_clock.h"

namespace {

TEST(TickDriverTest, RunsOncePerElapsedIntervalOnAbsoluteDeadlines) {
    ManualClock clock;
    int runs = 0;
    TickDriver driver(clock, [&] { ++runs; });
    driver.start(500);
    clock.advance(499);
    driver.onTimeout();  // early wake-up: nothing due
    EXPECT_EQ(runs, 0);
    clock.advance(1);
    driver.onTimeout();
    EXPECT_EQ(runs, 1);
    clock.advance(1620);  // late: deadlines 1000, 1500 and 2000 have passed
    driver.onTimeout();
    EXPECT_EQ(runs, 4);
    clock.advance(380);  // 2500 is due: lateness did not shift the grid
    driver.onTimeout();
    EXPECT_EQ(runs, 5);
}

TEST(TickDriverTest, StopOrRestartInsideTheHandlerDropsTheRest) {
    ManualClock clock;
    int runs = 0;
    TickDriver* self = nullptr;
    TickDriver driver(clock, [&] {
        if (++runs == 2)
            self->stop();
    });
    self = &driver;
    driver.start(500);
    clock.advance(5000);
    driver.onTimeout();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(driver.isActive());
    clock.advance(5000);
    driver.onTimeout();
    EXPECT_EQ(runs, 2);

    runs = 0;
    TickDriver restarting(clock, [&] {
        if (++runs == 3)
            self->start(500);
    });
    self = &restarting;
    restarting.start(500);
    clock.advance(5000);
    restarting.onTimeout();
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(restarting.isActive());
    clock.advance(500);
    restarting.onTimeout();
    EXPECT_EQ(runs, 4);
}

TEST(TickDriverTest, WithoutCatchUpALateTimeoutRunsOnce) {
    ManualClock clock;
    int runs = 0;
    TickDriver driver(clock, [&] { ++runs; });
    driver.start(1000, false);
    clock.advance(4500);
    driver.onTimeout();
    EXPECT_EQ(runs, 1);
    clock.advance(500);
    driver.onTimeout();
    EXPECT_EQ(runs, 2);
}

}  // namespace
