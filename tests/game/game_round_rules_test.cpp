// Rules of the round on a bare game object, where every random draw and every recorded entry can be predicted: the
// smoke of a crash, the volley's sound, where the round ends, the hint and the score display, the pause panel's
// layout and sound button, the game-over words and banner box, and where the on-screen pad is drawn.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/globals.h"
#include "input/input_device.h"
#include "tests/game/game_test_helpers.h"

namespace {
using namespace gametest;

// Image index of the game's font: `imageMetrics` keeps three slots per image, the first two set
// here as width and height, and `TextAt` keeps only recorded entries of this kind.
constexpr int kFont = 90;

// Sound-effect calls as the audio device receives them.
class EffectSpy : public gxtkAudio {
public:
    // Keeps each sample pointer, so a test can tell which sound played by comparing it with
    // `game->sounds[n]->sample.get()`.
    int PlaySample(gxtkSample* sample, int, int) override {
        played.push_back(sample);
        return 0;
    }
    int SetRate(int, float rate) override {
        rates.push_back(rate);
        return 0;
    }
    int StopChannel(int) override { return 0; }
    int SetVolume(int, float) override { return 0; }
    int SetPan(int, float) override { return 0; }
    std::vector<gxtkSample*> played;
    std::vector<float> rates;
};

// A bare game in round mode 10 with the hint already over and the plane resting at its target, so
// one `Game()` call adds only what a test sets up.
class RoundRules : public BareGame {
protected:
    void SetUp() override {
        BareGame::SetUp();
        input::device = &keys;
        // The game's font: 7 units wide, 10 high.
        game->currentFont = kFont;
        game->imageMetrics[kFont * 3] = 7;
        game->imageMetrics[kFont * 3 + 1] = 10;
        game->landscape = 1;
        game->scoreBoard = 2;
        game->mode = 10;
        game->roundClock = 180;  // the hint is gone
        game->planeX = game->targetX = 500;
        game->planeY = game->targetY = 200;
    }
    // Clears both global device pointers, which would otherwise point at this fixture's members
    // after they are destroyed.
    void TearDown() override {
        audio::device = nullptr;
        input::device = nullptr;
    }

    // Sound mode 1, which the tests run with, plus a fresh sample for each of the first 100
    // sounds, so every played pointer is distinct and maps back to one index.
    void ListenToEffects() {
        audio::device = &spy;
        game->settings[5] = 1;
        for (int n = 0; n < 100; ++n) {
            game->sounds[n] = std::make_shared<Sound>();
            game->sounds[n]->sample = std::make_shared<gxtkSample>();
        }
    }

    // The text recorded at height y from its first glyph on, blanks placed by the glyphs' positions (the game's
    // font is 7 wide at size 1), and the first glyph's entry.
    std::string TextAt(float y, Entry* first = nullptr) {
        std::string text;
        float x0 = 0;
        for (const Entry& e : EntriesOfKind(*game, kFont)) {
            // Compares heights with a tolerance, because the expected heights are computed in
            // float.
            if (std::fabs(e.y - y) > 0.01f) continue;
            if (text.empty()) {
                x0 = e.x;
                if (first) *first = e;
            }
            // The column is the distance from the first glyph in advances of 7 times the size. At
            // size 2, a glyph at x 242 after a first glyph at 214 lands in column (242 - 214) / 14
            // = 2.
            const long column = std::lround((e.x - x0) / (7 * e.w));
            // Glyphs left of the first one found on this height are dropped rather than indexed
            // below zero.
            if (column < 0) continue;
            // Fills skipped columns with blanks, so gaps in the recorded glyphs read as spaces.
            if (text.size() <= static_cast<size_t>(column)) text.resize(column + 1, ' ');
            // A glyph's frame is its character code less 32.
            text[column] = static_cast<char>(e.frame + 32);
        }
        return text;
    }

    EffectSpy spy;
    gxtkInput keys;  // nothing held
};

// A crash update draws six rectangles. Each one uses eight draws in this order: one uniform value
// for the opacity, then blue, green, red, height, width, dy and dx. `ReferenceRandom` has to
// repeat that order exactly for the values to match.
TEST_F(RoundRules, ACrashDrawsSixPuffsOfSmokeWithEightDrawsEach) {
    game->planeHit = 1;
    for (std::uint32_t seed : {1234u, 777u}) {
        rng::Seed = seed;
        game->CLS2D();
        game->Game();
        ReferenceRandom ref{seed};
        std::vector<Entry> rects = EntriesOfKind(*game, kRectKind);
        ASSERT_EQ(rects.size(), 6u);
        for (const Entry& puff : rects) {
            const float u = ref.Next();
            const int blue = ref.Rand(0, 2), green = ref.Rand(2, 4), red = ref.Rand(3, 5);
            const int h = ref.Rand(8, 16), w = ref.Rand(8, 16), dy = ref.Rand(-24, 16), dx = ref.Rand(-24, 16);
            EXPECT_EQ(puff.red, 50 * red);
            EXPECT_EQ(puff.green, 50 * green);
            EXPECT_EQ(puff.blue, 50 * blue);
            EXPECT_FLOAT_EQ(puff.alpha, 0.8f + 0.2f * u);
            EXPECT_EQ(puff.x, game->planeX + dx);
            EXPECT_EQ(puff.y, game->planeY + dy);
            EXPECT_EQ(puff.w, w);
            EXPECT_EQ(puff.h, h);
        }
        EXPECT_EQ(rng::Seed, ref.seed) << "nothing else draws in that update";
        // The update can move the plane and its target, so both are put back and the second seed
        // starts from the same place.
        game->planeX = game->targetX;
        game->planeY = game->targetY = 200;
    }
}

// These clock, frame and volley values make this update fire a single particle. It uses seven
// draws, then one uniform value sets the rate and the next draw chooses sound 4 or 5. `shots` is
// cleared for each seed so the particle always finds a free record.
TEST_F(RoundRules, AVolleyPlaysSoundFourOrFiveAtARateFromTheDrawBeforeIt) {
    ListenToEffects();
    game->cycle48 = 16;
    game->dragonFrame = 2;
    game->volleySize = 1;
    for (std::uint32_t seed : {1234u, 99u, 123456789u, 5u}) {
        game->shots.fill(0);
        spy.played.clear();
        spy.rates.clear();
        rng::Seed = seed;
        game->Game();
        ReferenceRandom ref{seed};
        for (int i = 0; i < 7; ++i) ref.Next();  // the particle's own draws
        const float u = ref.Next();
        const int sound = ref.Rand(4, 5);
        ASSERT_EQ(spy.played.size(), 1u) << seed;
        EXPECT_EQ(spy.played[0], game->sounds[sound]->sample.get()) << seed;
        EXPECT_FLOAT_EQ(spy.rates[0], 0.8f + 0.4f * u) << seed;
        EXPECT_EQ(rng::Seed, ref.seed);
    }
}

// The ground height is 480 * 0.5 + 128 = 368. The cases straddle x = 16: at 16 the round goes on,
// at 15.9 it ends, and sound 6 plays only in the update where it ends.
TEST_F(RoundRules, TheRoundEndsOnceTheSlideTargetIsMoreThanThirtyTwoPastTheLeftEdge) {
    ListenToEffects();
    const float ground = 480 * 0.5f + 128;
    // The plane already on the ground and at its target, so this update's check sees exactly this x.
    const struct {
        float x;
        bool over;
    } cases[] = {{40, false}, {16.5f, false}, {16, false}, {15.9f, true}, {-10, true}};
    for (const auto& c : cases) {
        game->planeHit = 1;
        game->roundOver = 0;
        game->planeX = game->targetX = c.x;
        game->planeY = game->targetY = ground;
        spy.played.clear();
        game->Game();
        EXPECT_EQ(game->roundOver, c.over ? 1 : 0) << c.x;
        EXPECT_EQ(spy.played.size(), c.over ? 1u : 0u) << c.x << ": the crash sound once the round ends";
        if (c.over && !spy.played.empty()) {
            EXPECT_EQ(spy.played[0], game->sounds[6]->sample.get());
        }
    }
}

// The clock is set one below each case, because the update advances it by one. Sliding in, the
// offset is 16 * (30 - clock): clock 1 gives 464 and clock 29 gives 16. After 140 the text slides
// right by 8 per update and fades by 1/40 per update: clock 150 gives offset 80 and alpha 30/40.
// At clock 180 both reach their end.
TEST_F(RoundRules, TheHintSlidesInPointsAtTheEyeThenSlidesRightAndFades) {
    // Size 2: glyphs 14 apart; the text starts with a blank, so its first glyph stands one advance in.
    const float hintY = 480 * 0.5f - 96 - 2;  // aligned 1.2 of a 20-unit line
    const struct {
        int clock;  // roundClock after the update
        float offset, alpha;
    } cases[] = {{1, 16 * 29, 1}, {29, 16, 1}, {30, 0, 1}, {140, 0, 1}, {141, 8, 39 / 40.0f},
                 {150, 80, 30 / 40.0f}, {179, 312, 1 / 40.0f}, {180, 320, 0}};
    for (const auto& c : cases) {
        game->roundClock = c.clock - 1;
        game->CLS2D();
        game->Game();
        EXPECT_EQ(game->roundClock, c.clock);
        Entry first{};
        EXPECT_EQ(TextAt(hintY, &first), "<--Shoot his Eye!") << c.clock;
        EXPECT_FLOAT_EQ(first.x, 200 + c.offset + 14) << c.clock;
        EXPECT_FLOAT_EQ(first.alpha, c.alpha) << c.clock;
    }
    game->CLS2D();
    game->Game();
    EXPECT_EQ(game->roundClock, 180);
    EXPECT_EQ(TextAt(hintY), "") << "gone after 180 updates";
}

// Eight glyphs at size 2 stand 14 apart, so centring them on 320 puts the first one 3.5 advances
// left: 320 - 49 = 271.
TEST_F(RoundRules, TheScoreShowsEightDigitsWithLeadingZerosCentredAtTheTop) {
    const struct {
        int score;
        const char* shown;
    } cases[] = {{0, "00000000"}, {123, "00000123"}, {98765432, "98765432"}};
    for (const auto& c : cases) {
        game->score = game->shownScore = c.score;
        game->CLS2D();
        game->Game();
        Entry first{};
        EXPECT_EQ(TextAt(32, &first), c.shown);
        EXPECT_FLOAT_EQ(first.x, 320 - 7 * 14 / 2.0f) << "centred on the screen";
        EXPECT_EQ(first.red, 100);
        EXPECT_EQ(first.green, 255);
        EXPECT_EQ(first.blue, 100);
        EXPECT_FLOAT_EQ(first.alpha, 0.8f);
        EXPECT_EQ(first.w, 2);
    }
}

// Holds the panel in place and gives image 97, which provides the corner and resume icons, a 32 by
// 32 size.
class PausePanel : public RoundRules {
protected:
    void SetUp() override {
        RoundRules::SetUp();
        game->paused = 1;
        game->pauseSlide = 1;
        game->hdScale = 1;
        game->imageMetrics[97 * 3] = 32;
        game->imageMetrics[97 * 3 + 1] = 32;
    }
    // Screen size lives in globals that other tests read, so every test that changes it puts back
    // 640 by 480.
    void Screen(float w, float h) {
        jscrw = w;
        jscrh = h;
        game->landscape = w >= h ? 1 : 0;
        game->pauseY = static_cast<int>(h * 0.5f);
    }
    // One touch at the given point, with the latch cleared so each case starts from the same press
    // state.
    void PressAt(float x, float y) {
        game->touchX[0] = static_cast<int>(x);
        game->touchY[0] = static_cast<int>(y);
        game->pointerDown = 1;
        game->clickLatch = 0;
    }
};

// Rectangle 0 is the shade, then the top, middle and bottom boxes follow. The middle box is
// centred: 180 + 280 / 2 = 320 in landscape, and 52 + 256 / 2 = 180 in portrait.
TEST_F(PausePanel, ThePanelAndItsCornerButtonsFollowTheOrientation) {
    struct Box {
        float x, y, w, h;
    };
    const struct {
        float w, h;
        Box top, middle, bottom;
        float quitX, soundX, cornerY;
    } cases[] = {
        {640, 480, {192, 176, 256, 8}, {180, 188, 280, 104}, {192, 296, 256, 8}, 180, 460, 176},
        {360, 480, {84, 148, 192, 8}, {52, 160, 256, 160}, {84, 324, 192, 8}, 84, 276, 144},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        Screen(c.w, c.h);
        game->CLS2D();
        game->PauseMenu();
        std::vector<Entry> rects = EntriesOfKind(*game, kRectKind);
        ASSERT_EQ(rects.size(), 4u);
        const Box boxes[3] = {c.top, c.middle, c.bottom};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rects[i + 1].x, boxes[i].x) << "box " << i;
            EXPECT_EQ(rects[i + 1].y, boxes[i].y) << "box " << i;
            EXPECT_EQ(rects[i + 1].w, boxes[i].w) << "box " << i;
            EXPECT_EQ(rects[i + 1].h, boxes[i].h) << "box " << i;
        }
        bool quit = false, sound = false, resume = false;
        for (const Entry& e : EntriesOfKind(*game, 97)) {
            quit |= e.frame == 1 && e.x == c.quitX && e.y == c.cornerY;
            sound |= (e.frame == 4 || e.frame == 5) && e.x == c.soundX && e.y == c.cornerY;
            resume |= e.frame == 3 && e.x == c.w / 2 && e.y == c.h / 2;
        }
        EXPECT_TRUE(quit && sound && resume);
    }
    Screen(640, 480);
}

// The shade's opacity is |pauseY| / 384 at a height of 480. For example, 240 gives 0.625 and -64
// gives 1/6.
TEST_F(PausePanel, TheScreenDarkensAsThePanelComesDown) {
    game->pauseSlide = 0;  // held where it is
    for (int y : {-64, 0, 120, 240}) {
        game->pauseY = y;
        game->CLS2D();
        game->PauseMenu();
        const Entry shade = EntriesOfKind(*game, kRectKind).at(0);
        EXPECT_FLOAT_EQ(shade.alpha, std::abs(y) / (0.8f * 480)) << y;
        EXPECT_EQ(shade.w, 640);
        EXPECT_EQ(shade.h, 480);
    }
}

// With music, the modes go 1, 2, 3, 0 and back to 1. Without music, any nonzero mode turns to 0
// and 0 turns to 1. The press lands on the sound button's landscape corner position (460, 176).
TEST_F(PausePanel, TheSoundButtonCyclesFourModesWithMusicAndTogglesWithout) {
    const struct {
        int hasMusic, before, after;
    } cases[] = {{1, 1, 2}, {1, 2, 3}, {1, 3, 0}, {1, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 2, 0}, {0, 3, 0}};
    ListenToEffects();
    for (const auto& c : cases) {
        HasMusic = c.hasMusic;
        Screen(640, 480);
        game->settings[5] = c.before;
        PressAt(460, 176);
        game->PauseMenu();
        EXPECT_EQ(game->settings[5], c.after) << "music " << c.hasMusic << ", from " << c.before;
    }
    HasMusic = 1;
}

using GameOverWords = RoundRules;

// Mode 11 stops `gameOverClock` from advancing, so each case draws one fixed frame. Four glyphs at
// size 4 are 28 apart, so the first one sits 1.5 advances, or 42 units, left of centre. At clock
// 10, for example, the box's y is 480 - 120 / 1.5 - 16 = 384.
TEST_F(GameOverWords, GameComesDownOverComesUpAndTheBannerBoxRidesBelowThem) {
    game->score = 5;  // first place in an empty list: the banner shows
    const struct {
        int clock, bar;
    } cases[] = {{1, 12}, {10, 120}, {30, 216}};
    for (const auto& c : cases) {
        game->gameOverClock = c.clock;
        game->mode = 11;  // the clock stands still
        game->CLS2D();
        game->GameOver();
        // Size 4: glyphs 28 apart, four of them centred on 0.35 and 0.65 of the width, vertically on the bar length.
        Entry first{};
        EXPECT_EQ(TextAt(c.bar, &first), "GAME") << c.clock;
        EXPECT_FLOAT_EQ(first.x, 0.35f * 640 - 42) << c.clock;
        EXPECT_EQ(TextAt(480 - c.bar, &first), "OVER") << c.clock;
        EXPECT_FLOAT_EQ(first.x, 0.65f * 640 - 42) << c.clock;
        const Entry box = EntriesOfKind(*game, kRectKind).back();
        EXPECT_FLOAT_EQ(box.x, 0.35f * 640) << c.clock;
        EXPECT_FLOAT_EQ(box.y, 480 - c.bar / 1.5f - 16) << c.clock;
        EXPECT_FLOAT_EQ(box.w, 0.3f * 640) << c.clock;
        EXPECT_EQ(box.h, 32) << c.clock;
        EXPECT_EQ(box.blue, 255) << c.clock;
    }
}

using OnScreenPad = RoundRules;

// The pad counts as drawn when any image-94 entry is recorded. The `iCadeControls` check runs with
// mode still 11, and both globals are reset afterwards.
TEST_F(OnScreenPad, IsDrawnOnlyDuringARound) {
    OnScreenControls = 1;
    const struct {
        int mode;
        bool drawn;
    } cases[] = {{1, false}, {2, false}, {10, true}, {11, true}};
    for (const auto& c : cases) {
        game->mode = c.mode;
        game->CLS2D();
        game->ControlOverlays();
        EXPECT_EQ(!EntriesOfKind(*game, 94).empty(), c.drawn) << "mode " << c.mode;
    }
    iCadeControls = 1;
    game->CLS2D();
    game->ControlOverlays();
    EXPECT_TRUE(EntriesOfKind(*game, 94).empty()) << "not with the controller";
    iCadeControls = 0;
    OnScreenControls = 0;
}

}  // namespace
