// Run itself: the callbacks it registers, the one render after OnCreate, the loop ending when the window closes;
// and the audio device's place in suspend and resume (paused after the game has saved, playing again before the game
// hears of the resume).
#include <AL/al.h>
#include <AL/alc.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/audio_device.h"
#include "base/clock.h"
#include "base/window.h"
#include "graphics/graphics.h"
#include "shell/app.h"
#include "shell/main_loop.h"
#include "tests/shell/loop_window.h"

namespace {

// A window that closes after a given number of event polls and can be minimised and focused by the test.
class ClosingWindow : public app::WindowState {
public:
    bool IsOpen() override { return polls < closeAfterPolls; }
    bool Iconified() override { return iconified; }
    bool Focused() override { return focused; }
    void PollEvents() override { ++polls; }
    void WaitEvents() override { ++waits; }
    void SwapBuffers() override { ++swaps; }

    int closeAfterPolls = 1000000;
    int polls = 0, waits = 0, swaps = 0;
    bool iconified = false, focused = true;
};

// Notes each event; on suspend and resume also whether the audio was playing at that moment ("+") or not ("-").
class EventLog : public App {
public:
    int OnCreate() override { return Note("C"); }
    int OnUpdate() override { return Note("U"); }
    int OnRender() override { return Note("D"); }
    int OnSuspend() override { return Note(std::string("S") + (audioPlaying && audioPlaying() ? "+" : "-")); }
    int OnResume() override { return Note(std::string("R") + (audioPlaying && audioPlaying() ? "+" : "-")); }
    int Note(const std::string& event) {
        events += event;
        return 0;
    }
    std::string events;
    bool (*audioPlaying)() = nullptr;
};

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!shelltest::PrepareLoopWindow()) GTEST_SKIP() << "no display";
        device = shelltest::DeviceOn(game, clock, window);
    }

    EventLog game;
    app::ManualClock clock;
    ClosingWindow window;
    std::unique_ptr<AppDevice> device;
};

TEST_F(RunTest, RegistersTheCallbacksRendersOnceAfterCreateAndReturnsWhenTheWindowCloses) {
    glfwSetKeyCallback(app::window, nullptr);
    glfwSetCharCallback(app::window, nullptr);
    glfwSetMouseButtonCallback(app::window, nullptr);
    glfwSetWindowSizeCallback(app::window, nullptr);
    glfwSetWindowRefreshCallback(app::window, nullptr);

    // The rate is set in OnCreate by the game; here before Run, so that the loop has timed updates to run.
    device->SetUpdateRate(60);
    window.closeAfterPolls = 3;
    device->Run();

    // One render right after OnCreate, then one update and one render per poll until the window reads as closed.
    EXPECT_EQ(game.events, "CDUDUDUD");
    EXPECT_EQ(window.swaps, 4);
    EXPECT_EQ(glfwSetKeyCallback(app::window, nullptr), &gxtkApp::OnKey);
    EXPECT_EQ(glfwSetCharCallback(app::window, nullptr), &gxtkApp::OnChar);
    EXPECT_EQ(glfwSetMouseButtonCallback(app::window, nullptr), &gxtkApp::OnMouseButton);
    EXPECT_EQ(glfwSetWindowSizeCallback(app::window, nullptr), &gxtkApp::OnWindowSize);
    EXPECT_EQ(glfwSetWindowRefreshCallback(app::window, nullptr), &gxtkApp::OnWindowRefresh);
}

TEST_F(RunTest, AWindowClosedBeforeTheLoopStillGetsCreateAndOneRender) {
    device->SetUpdateRate(60);
    window.closeAfterPolls = 0;
    device->Run();
    EXPECT_EQ(game.events, "CD");
}

// A looped sample playing on channel 0 of the device, on OpenAL Soft's silent backend.
class AudioOrder : public RunTest {
protected:
    static void SetUpTestSuite() {
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (alcGetCurrentContext()) return;
        ALCdevice* al = alcOpenDevice(nullptr);
        if (al) alcMakeContextCurrent(alcCreateContext(al, nullptr));
    }
    void SetUp() override {
        RunTest::SetUp();
        if (IsSkipped()) return;
        if (!alcGetCurrentContext()) GTEST_SKIP() << "no audio device";
        sample = std::make_shared<gxtkSample>();
        unsigned int buffer = 0;
        alGenBuffers(1, &buffer);
        const unsigned char silence[800] = {128};
        alBufferData(buffer, AL_FORMAT_MONO8, silence, sizeof silence, 8000);
        sample->SetBuffer(buffer);
        audio = device->audioDevice;
        audio->PlaySample(sample.get(), 0, 1);
        ASSERT_TRUE(Playing());
        game.audioPlaying = &AudioOrder::Playing;
        device->InvokeOnCreate();
        device->SetUpdateRate(60);
    }
    void TearDown() override {
        if (audio) audio->StopChannel(0);
        RunTest::TearDown();
    }
    static bool Playing() {
        ALint state = 0;
        alGetSourcei(audio->channels[0].source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    SamplePtr sample;
    static gxtkAudio* audio;
};
gxtkAudio* AudioOrder::audio = nullptr;

TEST_F(AudioOrder, SuspendPausesTheSoundAfterTheGameAndResumeRestartsItBeforeTheGame) {
    window.iconified = true;
    device->Tick();
    EXPECT_EQ(game.events, "CS+") << "the game suspends (and saves) while its sound still plays";
    EXPECT_FALSE(Playing()) << "then the audio device pauses it";

    window.iconified = false;
    device->Tick();
    EXPECT_EQ(game.events, "CS+R+") << "the sound plays again before the game hears of the resume";
    EXPECT_TRUE(Playing());
}

}  // namespace
