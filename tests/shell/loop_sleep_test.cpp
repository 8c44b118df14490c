// The loop's sleep ends at the instant the next update is due, however long it takes to get from reading the clock
// to falling asleep: a wait measured before that delay would make every such wake late by the delay.
#include <gtest/gtest.h>

#include <memory>

#include "base/clock.h"
#include "graphics/graphics.h"
#include "shell/app.h"
#include "shell/main_loop.h"
#include "tests/shell/loop_window.h"
#include "tests/support/test_window_state.h"

namespace {

// Time moves on by `delay` after every reading, as if the loop were held up between reading the clock and
// falling asleep; a sleep ends at the instant asked for, or after the duration asked for.
class HeldUpClock final : public app::Clock {
public:
    double Now() override {
        double reading = now;
        now += delay;
        return reading;
    }
    void Sleep(double seconds) override {
        if (seconds > 0) now += seconds;
    }
    void SleepUntil(double deadline) override {
        if (deadline > now) now = deadline;
    }

    double now = 0;
    double delay = 0;
};

class LoopSleepTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!shelltest::PrepareLoopWindow()) GTEST_SKIP() << "no display";
        device = shelltest::DeviceOn(game, clock, window);
        device->InvokeOnCreate();
        device->SetUpdateRate(60);
    }

    App game;
    HeldUpClock clock;
    testsupport::TestWindowState window;
    std::unique_ptr<AppDevice> device;
};

TEST_F(LoopSleepTest, WakesWhenTheUpdateIsDueWhateverTheDelayBeforeSleeping) {
    const double delays[] = {0, 0.0005, 0.004};
    for (double delay : delays) {
        SCOPED_TRACE(delay);
        clock.delay = delay;
        double due = device->nextTickTime;
        clock.now = due - 0.010;
        device->Tick();
        EXPECT_NEAR(clock.now, due, 1e-6);
        EXPECT_EQ(device->updateCount, 0);
    }
}

}  // namespace
