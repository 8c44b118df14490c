// The game object's per-update sequence: clocks, the music hook's flags, suspend/resume, and Rand.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/random.h"
#include "framework/globals.h"
#include "framework/my_app.h"
#include "tests/game/app_fixture.h"

namespace {

// Stands in for the music hook: it keeps the last paused and music flags it was given and counts
// its calls, starting both flags at -1 so a hook that was never called cannot pass for one called
// with 0.
class MusicSpy : public NuvPlayer {
public:
    int Nuv_Alive_U(int paused, int musicOn) override {
        lastPaused = paused;
        lastMusicOn = musicOn;
        ++calls;
        return 0;
    }
    int lastPaused = -1;
    int lastMusicOn = -1;
    int calls = 0;
};

using UpdateTest = AppFixture;

// Checks the state that creating the fixture leaves behind: menu mode 1, a 60 Hz update rate,
// sound mode 1 in settings[5], loading still at stage 1, an identity channelMap over all 33
// entries, and the window size remembered as 640x480.
TEST_F(UpdateTest, OnCreateSetsTheStartingState) {
    EXPECT_EQ(game->mode, 1);
    EXPECT_EQ(device->updateHz, 60);
    EXPECT_EQ(game->scoreBoard, 2);
    EXPECT_EQ(game->menuSlide, -32);
    EXPECT_EQ(game->pauseSlide, -1);
    EXPECT_EQ(game->pauseY, -64);
    EXPECT_EQ(game->settings[5], 1);
    EXPECT_EQ(game->loadStage, 1);
    for (int i = 0; i < 33; ++i) EXPECT_EQ(game->channelMap[i], i);
    EXPECT_EQ(game->lastDeviceWidth, 640);
    EXPECT_EQ(game->lastDeviceHeight, 480);
}

// With loadStage at 0, each update advances both clocks by one and wraps them at 48 and 24.
// dragonFrame is 3 - cycle48 / 12, so over each 48 updates it steps 3, 2, 1, 0; for example
// cycle48 30 gives frame 1.
TEST_F(UpdateTest, ClocksDriveTheDragonFrames) {
    game->loadStage = 0;
    for (int i = 0; i < 96; ++i) {
        Update();
        ASSERT_EQ(game->cycle48, (i + 1) % 48);
        ASSERT_EQ(game->cycle24, (i + 1) % 24);
        ASSERT_EQ(game->dragonFrame, 3 - game->cycle48 / 12);
    }
}

TEST_F(UpdateTest, MusicFlagFollowsTheSoundMode) {
    // The raw pointer is kept so the test can read the spy after musicPlayer takes it over.
    auto* spy = new MusicSpy();
    game->musicPlayer.reset(spy);
    struct Case {
        int soundMode;
        int musicOn;
    };
    // Odd sound modes turn music on and even ones turn it off: modes 1 and 3 pass 1, modes 0 and 2
    // pass 0.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{3, 1}}) {
        game->settings[5] = c.soundMode;
        Update();
        EXPECT_EQ(spy->lastMusicOn, c.musicOn) << "sound mode " << c.soundMode;
    }
    game->paused = 1;
    Update();
    EXPECT_EQ(spy->lastPaused, 1);

    // Once the global HasMusic is 0, an update must not call the hook at all, so the call count
    // stays the same.
    HasMusic = 0;
    int calls = spy->calls;
    Update();
    EXPECT_EQ(spy->calls, calls);
}

// In round mode 10, suspending pauses the game, puts the pause panel at half of jscrh (480 gives
// 240) and drops the rate to 5 Hz. Resuming restores 60 Hz but leaves the pause in place.
TEST_F(UpdateTest, SuspendPausesARoundButNotTheMenu) {
    game->mode = 10;
    jscrh = 480;
    device->InvokeOnSuspend();
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(game->pauseSlide, 1);
    EXPECT_EQ(game->pauseY, 240);
    EXPECT_EQ(device->updateHz, 5);  // the game slows itself while hidden; the shell remembers that rate
    device->InvokeOnResume();
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(game->pauseY, 240);
    EXPECT_EQ(device->updateHz, 60);

    // paused is still 1 from the first half, so this also shows that suspending in menu mode 1
    // clears the pause fields rather than leaving them alone.
    game->mode = 1;
    device->InvokeOnSuspend();
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(game->pauseSlide, 0);
    EXPECT_EQ(game->pauseY, 0);
    device->InvokeOnResume();
}

// Both bounds are inclusive. Over 20000 draws, Rand(-8, 8) must hit all 17 values from -8 to 8,
// and Rand(4, 5) must give both ends.
TEST(Rand, WholeNumbersWithinTheBounds) {
    MyApp game;
    rng::Seed = 99;
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        int v = game.Rand(0, 360);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 360);
        int w = game.Rand(-8, 8);
        ASSERT_GE(w, -8);
        ASSERT_LE(w, 8);
        seen.insert(w);
        int x = game.Rand(4, 5);
        ASSERT_TRUE(x == 4 || x == 5);
    }
    EXPECT_EQ(seen.size(), 17u);
}

TEST(Rand, LargeResultsAreWhatAFloatCanHold) {
    MyApp game;
    rng::Seed = 1234;
    for (int i = 0; i < 1000; ++i) {
        int v = game.Rand(1, 37171648);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 37171648);
        // Every result must survive a round trip through float, meaning it is exactly
        // representable as a float.
        ASSERT_EQ(static_cast<int>(static_cast<float>(v)), v);
    }
    rng::Seed = 1234;
    // 11984094 is one step of the reference generator from seed 1234: 1234 * 1664525 + 1013904223
    // = 3067928073, and shifting that right by 8 gives 11984094. Dividing by 2^24 then gives the
    // fraction that Rand scales as floor(low + (high + 0.99 - low) * u).
    float u = 11984094.0f / 16777216.0f;
    EXPECT_EQ(game.Rand(1, 37171648), static_cast<int>(std::floor(1.0f + (37171648.0f + 0.99f - 1.0f) * u)));
}

}  // namespace
