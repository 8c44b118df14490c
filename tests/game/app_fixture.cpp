/*
 * Gives each game test a private temporary folder as its current directory, with data linked in,
 * and shares one window and one audio context across tests. SetUp builds the modules, MyApp and
 * AppDevice in that folder and wires the fixture's clock and window state into the device before
 * OnCreate runs; TearDown frees them and removes the folder. Update drives the device's real tick
 * by moving the manual clock to the next due time, while UpdateOnly calls the update hook directly
 * and keeps the schedule in step.
 */
#include "tests/game/app_fixture.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "base/window.h"
#include "framework/globals.h"
#include "tests/support/gl_window.h"

namespace testsupport {

ScratchFolder::ScratchFolder() {
    // mkdtemp fills in the X characters of this writable buffer and creates the folder.
    char buf[] = "/tmp/skarnfell-game-XXXXXX";
    path_ = mkdtemp(buf);
    previous_ = std::filesystem::current_path().string();
    const char* data = std::getenv("SKARNFELL_DATA_DIR");
    // SKARNFELL_DATA_DIR chooses the data folder to link; without it, data/ under the starting
    // directory is used.
    std::filesystem::path dataDir = data ? data : (previous_ + "/data");
    std::error_code ec;
    std::filesystem::create_directory_symlink(dataDir, path_ + "/data", ec);
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // Leaves the folder before deleting it, and uses error codes so the destructor never throws.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void EnsureAudio() {
    static bool done = false;
    if (done) return;
    // Marked done before the attempt, so a machine with no audio device is tried only once per
    // program.
    done = true;
    if (alcGetCurrentContext()) return;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context) alcMakeContextCurrent(context);
}

}  // namespace testsupport

void AppFixture::SetUp() {
    if (!testsupport::EnsureWindow()) GTEST_SKIP() << "no display";
    testsupport::ResizeWindow(640, 480);
    testsupport::EnsureAudio();
    scratch_ = std::make_unique<testsupport::ScratchFolder>();
    initModules();
    game = new MyApp();
    device = new AppDevice(game);
    // The clock and window state are set before InvokeOnCreate, so creation already sees the
    // fixture's versions.
    device->clock = &clock;
    device->windowState = &windowState;
    device->inputDevice->pollPlatform = false;
    device->settingsFolder = scratch_->path() + "/config";
    device->InvokeOnCreate();
}

void AppFixture::TearDown() {
    // The device is deleted first, since it was built around game.
    delete device;
    delete game;
    device = nullptr;
    game = nullptr;
    scratch_.reset();
}

void AppFixture::Update(int n) {
    for (int i = 0; i < n; ++i) {
        long before = device->updateCount;
        // With updateHz 0 there is no schedule to wait for, so the update hook is called directly.
        if (device->updateHz == 0) {
            device->InvokeOnUpdate();
            continue;
        }
        // The loop reads the clock rounded to a float: move it to the first float at or after the due time.
        float due = static_cast<float>(device->nextTickTime);
        if (due < device->nextTickTime) due = std::nextafter(due, 1e30f);
        if (clock.now < due) clock.now = due;
        // Ticks until one update has run, at most 1000 tries, so a loop that never updates fails
        // the assertion instead of hanging.
        for (int guard = 0; guard < 1000 && device->updateCount == before; ++guard) device->Tick();
        ASSERT_GT(device->updateCount, before) << "the loop ran no update (window size 0?)";
    }
}

void AppFixture::UpdateOnly(int n) {
    for (int i = 0; i < n; ++i) {
        clock.Advance(1.0 / 60.0);
        // Keep the loop's schedule in step, so a later Update() does not catch up on these.
        device->nextTickTime += device->tickPeriod;
        device->InvokeOnUpdate();
    }
}

void AppFixture::Render() { device->InvokeOnRender(); }

void AppFixture::FinishLoading() {
    // At most 200 updates, so a loader that never reaches stage 0 ends the loop instead of
    // hanging.
    for (int i = 0; i < 200 && game->loadStage > 0; ++i) Update();
}

void AppFixture::Resize(int width, int height) { testsupport::ResizeWindow(width, height); }
