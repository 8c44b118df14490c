// Recording a session of the main loop and playing it back: the loop, its clock readings, the window's answers and
// the input that arrived at each poll come back exactly; a loop that asks for something else is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/clock.h"
#include "graphics/graphics.h"
#include "input/input_device.h"
#include "shell/app.h"
#include "shell/main_loop.h"
#include "shell/session_recording.h"
#include "tests/shell/loop_window.h"

namespace {

// Notes every event with the time and what the input device shows to the update.
class SeeingApp : public App {
public:
    int OnCreate() override { return Note("C"); }
    int OnUpdate() override {
        gxtkInput& in = *device->inputDevice;
        char line[96];
        std::snprintf(line, sizeof line, "U%d k%d c%d m%.1f ", device->MilliSecs(), in.KeyDown(1), in.GetChar(),
                      in.MouseX());
        return Note(line);
    }
    int OnSuspend() override { return Note("S "); }
    int OnResume() override { return Note("R "); }
    int OnRender() override { return Note("D "); }
    int Note(const std::string& event) {
        events += event;
        return 0;
    }
    std::string events;
    gxtkApp* device = nullptr;
};

// A player at the window: a press, a character, a pointer move, a minimise, then the window closes.
class PlayingWindow : public app::WindowState {
public:
    explicit PlayingWindow(app::ManualClock& clock) : clock_(clock) {}
    bool IsOpen() override { return polls_ < 12; }
    bool Iconified() override { return polls_ >= 6 && waits_ < 2; }
    bool Focused() override { return true; }
    void PollEvents() override {
        ++polls_;
        if (polls_ == 2) input->OnKeyDown(1);
        if (polls_ == 3) input->PutChar('x');
        if (polls_ == 4) input->cursorX = 123;
        if (polls_ == 5) input->OnKeyUp(1);
        if (polls_ == 9) clock_.Advance(0.04);  // a late wake: the loop catches up
    }
    void WaitEvents() override {
        ++waits_;
        clock_.Advance(0.5);
    }
    void SwapBuffers() override {}
    gxtkInput* input = nullptr;

private:
    app::ManualClock& clock_;
    int polls_ = 0, waits_ = 0;
};

class SessionSeam : public ::testing::Test {
protected:
    void SetUp() override {
        if (!shelltest::PrepareLoopWindow()) GTEST_SKIP() << "no display";
    }
    // A fresh app and device; the game sets the update rate when created.
    struct Program {
        SeeingApp game;
        std::unique_ptr<AppDevice> device;
        Program() {
            device = std::make_unique<AppDevice>(&game);
            device->inputDevice->pollPlatform = false;
            game.device = device.get();
        }
    };
};

TEST_F(SessionSeam, APlayedBackSessionRunsTheLoopExactlyAsRecorded) {
    Program recorded;
    app::ManualClock clock;
    PlayingWindow window(clock);
    window.input = recorded.device->inputDevice;
    app::SessionRecorder recorder(clock, window);
    recorder.Attach(*recorded.device);
    recorded.device->SetUpdateRate(60);
    recorded.device->Run();
    ASSERT_NE(recorded.game.events.find("k1 c120"), std::string::npos) << recorded.game.events;
    ASSERT_NE(recorded.game.events.find("k1 c0 m123.0"), std::string::npos);
    ASSERT_NE(recorded.game.events.find("S R "), std::string::npos);

    Program replayed;
    app::SessionPlayer player(recorder.session);
    player.Attach(*replayed.device);
    replayed.device->SetUpdateRate(60);
    replayed.device->Run();
    EXPECT_EQ(player.divergence, "");
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(replayed.game.events, recorded.game.events);

    // A recording that lacks one event: the replay names the first request it did not expect and stops there.
    app::Session damaged = recorder.session;
    std::size_t poll = 0;
    while (damaged[poll].kind != app::SessionEvent::kPoll) ++poll;
    damaged.erase(damaged.begin() + static_cast<long>(poll));
    Program diverged;
    app::SessionPlayer strict(damaged);
    strict.Attach(*diverged.device);
    diverged.device->SetUpdateRate(60);
    diverged.device->Run();
    EXPECT_EQ(strict.divergence.rfind("event " + std::to_string(poll) + ": the loop asked for 'p'", 0), 0u)
        << strict.divergence;
    EXPECT_FALSE(strict.Finished());
}

}  // namespace
