// Asset loading: the resolution choice, file names at each resolution, the 22 loader steps and the title tune,
// sound-effect names and channel rotation, and reloads that release what they replace.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "framework/globals.h"
#include "framework/my_app.h"
#include "tests/game/framework_test_data.h"

namespace {

using Assets = FrameworkFixture;

// The cases pin each bound on the larger side of the window: up to 630 gives level 1, 631 to 1230
// gives level 2, and 1231 or more gives level 4. A tall window picks the same level as a wide one,
// as 700x1231 and 1231x700 show.
TEST_F(Assets, ResolutionBoundsAreStrict) {
    struct Case {
        int w, h, level;
    };
    gxtkGraphics& g = *device->graphicsDevice;
    for (Case c : {Case{640, 480, 2}, Case{630, 472, 1}, Case{630, 630, 1}, Case{631, 480, 2}, Case{600, 800, 2},
                   Case{1230, 1000, 2}, Case{1231, 700, 4}, Case{700, 1231, 4}, Case{1920, 1080, 4}}) {
        g.width = c.w;
        g.height = c.h;
        game->ChooseResolution();
        EXPECT_EQ(game->hdLevel, c.level) << c.w << "x" << c.h;
        // The reciprocals 1, 0.5 and 0.25 are exact in float, so an exact comparison holds.
        EXPECT_EQ(game->hdScale, 1.0f / static_cast<float>(c.level)) << c.w << "x" << c.h;
    }
    g.Validate();
}

TEST_F(Assets, EachWindowSizeLoadsItsOwnFiles) {
    // Files are written at levels 1, 2 and 4, so each case can find its own sheet.
    fwtest::WriteGameData({1, 2, 4});
    struct Case {
        int w, h, level;
    };
    for (Case c : {Case{620, 470, 1}, Case{1024, 768, 2}, Case{1920, 1080, 4}, Case{600, 800, 2}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SetWindow(c.w, c.h);
        // Putting the loader back at step 1 makes the next update load only the icons.
        game->loadStage = 1;
        UpdateOnly();  // step 1: common/icons
        ASSERT_TRUE(game->images[97]);
        // Each level's sheet is 4 frames wide: the surface's width tells which file was read.
        EXPECT_EQ(game->images[97]->surface->width, 4 * 32 * c.level);
        EXPECT_EQ(game->images[97]->width, 32 * c.level);
        // imageMetrics holds three ints per slot: frame width, frame height and frame count.
        EXPECT_EQ(game->imageMetrics[97 * 3], 32 * c.level);
        EXPECT_EQ(game->imageMetrics[97 * 3 + 1], 32 * c.level);
        EXPECT_EQ(game->imageMetrics[97 * 3 + 2], 16);
    }
    // Later tests expect the default 640x480 window.
    SetWindow(640, 480);
}

TEST_F(Assets, LoaderFillsEverySlotInTwentyTwoUpdates) {
    fwtest::WriteGameData({2});
    // Mode 1 is the one in which the last step starts the title tune (see
    // FinishStartsTheTitleTuneOnlyInTheMenu).
    game->mode = 1;
    game->Reload();
    // What each step loads, in the order of the steps: pictures ("i" slot), the font, then sound effects ("s" slot).
    const std::vector<std::string> loads = {"i97", "i95", "i94", "i92", "i93", "i90", "s1", "s95", "s98", "s99",
                                            "i99", "i98", "i96", "i80", "i1", "i2", "s2", "s3", "s4", "s5",
                                            "s6 s7", ""};
    // Emptied, so that each step shows what it filled (steps 5 and 6 load again what Reload loaded).
    for (auto& image : game->images) image.reset();
    for (auto& sound : game->sounds) sound.reset();
    for (int step = 1; step <= 22; ++step) {
        ASSERT_EQ(game->loadStage, step);
        // -5 is a sentinel: if step N regenerates the background, skyline[10] no longer holds it.
        game->skyline.fill(-5);
        std::vector<bool> hadImage, hadSound;
        for (const auto& image : game->images) hadImage.push_back(image != nullptr);
        for (const auto& sound : game->sounds) hadSound.push_back(sound != nullptr);
        UpdateOnly();
        std::string loaded;
        // Only slots newly filled by this update are listed, images first and then sounds, in
        // ascending slot order.
        for (int slot = 0; slot < 100; ++slot) {
            if (game->images[slot] && !hadImage[slot]) loaded += " i" + std::to_string(slot);
        }
        for (int slot = 0; slot < 100; ++slot) {
            if (game->sounds[slot] && !hadSound[slot]) loaded += " s" + std::to_string(slot);
        }
        // This drops the leading space. Step 22 fills nothing, so its expected entry is the empty
        // string.
        EXPECT_EQ(loaded.empty() ? loaded : loaded.substr(1), loads[step - 1]) << "step " << step;
        EXPECT_NE(game->skyline[10], -5) << "the background is reset at step " << step;
        bool logoDrawn = false;
        // Entries are 15 floats long and float 0 holds the image slot, so this scans every entry
        // for slot 93.
        for (int i = 0; i < game->drawCount; i += 15) logoDrawn |= game->drawList[i] == 93;
        EXPECT_TRUE(logoDrawn) << "the loading screen is drawn at step " << step;
    }
    // After step 22 the stage returns to 0, the idle value.
    EXPECT_EQ(game->loadStage, 0);

    // Each row gives the slot, its width and height at level 1, and its frame count. The data here
    // is level 2, so the loaded sizes are double.
    for (const auto& [slot, w, h, count] : std::vector<std::array<int, 4>>{
             {97, 32, 32, 16}, {95, 64, 64, 16}, {94, 32, 32, 16}, {92, 64, 64, 2}, {93, 256, 256, 1},
             {99, 256, 256, 4}, {98, 256, 128, 1}, {96, 8, 8, 16}, {80, 64, 64, 64}, {1, 64, 64, 16},
             {2, 256, 256, 4}}) {
        ASSERT_TRUE(game->images[slot]) << "slot " << slot;
        EXPECT_EQ(game->images[slot]->width, w * 2) << "slot " << slot;
        EXPECT_EQ(game->images[slot]->frames.size(), static_cast<size_t>(count)) << "slot " << slot;
        EXPECT_EQ(game->imageMetrics[slot * 3], w * 2) << "slot " << slot;
        EXPECT_EQ(game->imageMetrics[slot * 3 + 1], h * 2) << "slot " << slot;
        EXPECT_EQ(game->imageMetrics[slot * 3 + 2], count) << "slot " << slot;
    }
    // The font keeps its advance and line height whatever its file's resolution.
    ASSERT_TRUE(game->images[90]);
    // Unlike the other pictures, the font is not doubled. Its metrics are a 7-unit advance, a
    // 10-unit line and 128 frames.
    EXPECT_EQ(game->images[90]->width, 32);
    EXPECT_EQ(game->imageMetrics[90 * 3], 7);
    EXPECT_EQ(game->imageMetrics[90 * 3 + 1], 10);
    EXPECT_EQ(game->imageMetrics[90 * 3 + 2], 128);
    EXPECT_EQ(game->currentFont, 90);
    for (int n : fwtest::LoaderSounds()) EXPECT_TRUE(game->sounds[n]) << "sound " << n;
}

// Each start is recorded with the random generator's state at the moment of the call. This lets
// the test recompute which draw produced the seed.
class TuneSpy : public NuvPlayer {
public:
    int Nuv_StartTune(const String& name, int seed, int tempo) override {
        starts.push_back({name, seed, tempo, rng::Seed});
        return 0;
    }
    struct Start {
        String name;
        int seed, tempo;
        std::uint32_t generatorAfter;
    };
    std::vector<Start> starts;
};

TEST_F(Assets, FinishStartsTheTitleTuneOnlyInTheMenu) {
    struct Case {
        int mode;
        size_t starts;
    };
    for (Case c : {Case{1, 1}, Case{10, 0}, Case{2, 0}}) {
        auto* spy = new TuneSpy();
        game->musicPlayer.reset(spy);
        game->mode = c.mode;
        // Step 22 is the last one: a single update runs it and returns the stage to 0.
        game->loadStage = 22;
        UpdateOnly();
        EXPECT_EQ(game->loadStage, 0);
        ASSERT_EQ(spy->starts.size(), c.starts) << "mode " << c.mode;
        // Modes 10 and 2 must start nothing, so there is no tune to inspect.
        if (c.starts == 0) continue;
        const TuneSpy::Start& s = spy->starts[0];
        EXPECT_EQ(s.name, u"Tarnwick/Tune_18");
        EXPECT_EQ(s.tempo, 80);
        // The seed is the draw that left the generator where it stands at the start.
        float u = static_cast<float>(s.generatorAfter >> 8) / 16777216.0f;
        float draw = std::floor(1.0f + (37171648.0f + 0.99f - 1.0f) * u);
        EXPECT_EQ(s.seed, static_cast<int>(draw));
    }
}

TEST_F(Assets, SoundEffectsAreNamedWithThreeDigits) {
    // An empty level list still writes the sound files, as the first load in each case succeeds.
    fwtest::WriteGameData({});
    struct Case {
        int n;
        const char* file;
    };
    // Numbers are zero-padded to three digits: 5 becomes 005.
    for (Case c : {Case{5, "data/sfx/005.wav"}, Case{98, "data/sfx/098.wav"}, Case{7, "data/sfx/007.wav"}}) {
        game->LoadSFX(c.n);
        EXPECT_TRUE(game->sounds[c.n]) << c.file;
        // Loading again after the file is gone must clear the slot, not keep the earlier sound.
        std::filesystem::remove(c.file);
        game->LoadSFX(c.n);
        EXPECT_FALSE(game->sounds[c.n]) << "a missing file empties the slot: " << c.file;
    }
}

// Every audio call is logged as "name channel value", with the value in std::to_string form (six
// decimals). PlaySample logs its flags as the value.
class AudioSpy : public gxtkAudio {
public:
    int PlaySample(gxtkSample* sample, int channel, int flags) override { return Log("play", channel, flags); }
    int StopChannel(int channel) override { return Log("stop", channel, 0); }
    int SetRate(int channel, float rate) override { return Log("rate", channel, rate); }
    int SetVolume(int channel, float volume) override { return Log("volume", channel, volume); }
    int SetPan(int channel, float pan) override { return Log("pan", channel, pan); }
    int Log(const char* what, int channel, float value) {
        calls.push_back(std::string(what) + " " + std::to_string(channel) + " " + std::to_string(value));
        return 0;
    }
    std::vector<std::string> calls;
};

class SoundEffects : public Assets {
protected:
    void SetUp() override {
        Assets::SetUp();
        // A skipped fixture has no game to set up.
        if (IsSkipped()) return;
        // The global audio device is swapped for the spy, and sound slot 1 gets a sample so that
        // PlaySFX(1) reaches PlaySample.
        previous_ = audio::device;
        audio::device = &spy;
        game->sounds[1] = std::make_shared<Sound>();
        game->sounds[1]->sample = std::make_shared<gxtkSample>();
    }
    void TearDown() override {
        // previous_ stays null when SetUp returned early, so the device is restored only if it was
        // replaced.
        if (previous_) audio::device = previous_;
        Assets::TearDown();
    }
    AudioSpy spy;
    gxtkAudio* previous_ = nullptr;
};

// In sound mode 1 the channel comes from channelMap, here 30 for sound 1. Each effect logs stop,
// then play only when the slot has a sample, then rate, volume and pan.
TEST_F(SoundEffects, PlayStopsThenStartsThenSetsTheChannel) {
    game->settings[5] = 1;
    game->sfxChannel = 0;
    game->channelMap[1] = 30;
    game->PlaySFX(1, 1.5f, 0.5f, -1);
    game->PlaySFX(2, 2, 1, 0);  // an empty slot still sets rate, volume and pan
    std::vector<std::string> expected = {
        "stop 30 0.000000", "play 30 0.000000", "rate 30 1.500000", "volume 30 0.500000", "pan 30 -1.000000",
        "stop 2 0.000000",  "rate 2 2.000000",  "volume 2 1.000000", "pan 2 0.000000"};
    EXPECT_EQ(spy.calls, expected);
}

// In mode 2 the channel rotates. Starting from sfxChannel 0, the first effect uses channel 1 and
// the 24th uses channel 0, so the channel is advanced before use and wrapped at 24.
TEST_F(SoundEffects, RotateOverTwentyFourChannels) {
    game->settings[5] = 2;
    game->sfxChannel = 0;
    std::vector<int> channels;
    for (int i = 0; i < 25; ++i) {
        spy.calls.clear();
        game->PlaySFX(1, 1, 1, 0);
        ASSERT_FALSE(spy.calls.empty());
        // The first logged call is "stop <channel> ...", and substr(5) skips "stop ".
        channels.push_back(std::stoi(spy.calls[0].substr(5)));
    }
    for (int i = 0; i < 25; ++i) EXPECT_EQ(channels[i], (i + 1) % 24) << "effect " << i;
    EXPECT_EQ(channels[24], channels[0]) << "the 25th effect cuts off the first";
    // A starting value of -30 gives a negative remainder under C++ truncating %. The expectation
    // is that the stored channel becomes 0.
    game->sfxChannel = -30;
    game->PlaySFX(1, 1, 1, 0);
    EXPECT_EQ(game->sfxChannel, 0) << "a negative remainder comes out as slot 0";
}

// Modes other than 1 and 2 make no audio call and leave the rotation counter as it was.
TEST_F(SoundEffects, SilentInSoundModesOtherThanOneAndTwo) {
    for (int soundMode : {0, 3, 4, -1}) {
        game->settings[5] = soundMode;
        game->sfxChannel = 5;
        game->PlaySFX(1, 1, 1, 0);
        EXPECT_TRUE(spy.calls.empty()) << "sound mode " << soundMode;
        EXPECT_EQ(game->sfxChannel, 5);
    }
}

// The second field of /proc/self/statm is the resident page count, converted here to kilobytes. If
// the file cannot be read, both fields stay 0 and the result is 0.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST_F(Assets, ReloadsReleaseWhatTheyReplace) {
    fwtest::WriteGameData({1});
    // At 620x470 every picture loads from its level-1 file.
    SetWindow(620, 470);
    FinishLoading();
    // Weak pointers let the test see whether anything still owns the first set of surfaces,
    // without keeping them alive.
    std::vector<std::weak_ptr<gxtkSurface>> firstSurfaces;
    for (const ImagePtr& image : game->images) {
        if (image) firstSurfaces.push_back(image->surface);
    }
    // Twelve image slots are loaded: the eleven pictures of the loader test plus the font.
    ASSERT_EQ(firstSurfaces.size(), 12u);

    // Every resize reloads every picture; alternate between two sizes that both use the base files.
    long before = 0;
    for (int i = 0; i < 100; ++i) {
        // 620 and 630 are both at most 630, so both stay at level 1. They differ, so each change
        // restarts the loader, as the next line checks.
        SetWindow(i % 2 ? 620 : 630, 470);
        ASSERT_EQ(game->loadStage, 1);
        FinishLoading();
        // The baseline is taken after ten reloads, so one-time allocations are already counted.
        if (i == 9) before = ResidentKilobytes();
    }
    for (const auto& surface : firstSurfaces) EXPECT_TRUE(surface.expired()) << "a replaced surface is still alive";
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed blocks in quarantine, so resident memory grows by design; it finds leaks itself.
    SetWindow(640, 480);
    return;
#endif
    long growth = ResidentKilobytes() - before;
    std::printf("resident memory after 10 reloads: %ld kB, growth over 90 more: %ld kB\n", before, growth);
    // One reload of this data holds about 5 MB of pixels: a leak of 90 of them would be hundreds of MB.
    EXPECT_LT(growth, 8 * 1024);
    SetWindow(640, 480);
}

}  // namespace
