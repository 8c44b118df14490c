// The skyline: a fresh scatter with its draws in order, parallax movement, the one sort step per place, respawn at
// 700 and the ground strips.
#include <algorithm>

#include "tests/game/game_test_helpers.h"

namespace {
using gametest::ReferenceRandom;

// Offsets of the ten floats in one skyline block; kSpare5 and kSpare6 are only checked to travel
// along when two blocks swap.
enum { kOn, kLeft, kHeight, kDepth, kWidth, kSpare5, kSpare6, kRed, kGreen, kBlue };

class Skyline : public gametest::BareGame {
protected:
    // Each block is ten consecutive floats starting at k * 10, so blocks 1 to 100 cover floats 10
    // to 1009.
    float* Block(int k) { return &game->skyline[k * 10]; }

    // Blocks 1 to 100 on, far off to the right and in increasing depth, so DoBG neither swaps nor respawns them.
    void Calm() {
        for (int k = 1; k <= 100; ++k) {
            float* b = Block(k);
            std::fill(b, b + 10, 0.0f);
            b[kOn] = 1;
            // At x 2000 a block moves only a quarter of its depth per update and stays far from
            // the left-edge respawn.
            b[kLeft] = 2000;
            b[kHeight] = 96;
            // Integer division keeps depths non-decreasing from 2 at block 1 to 8 at block 100,
            // for example block 50 gets 2 + 294 / 99 = 4, so no neighbours are out of order.
            b[kDepth] = 2 + (k - 1) * 6 / 99;
            b[kWidth] = 64;
        }
    }

    std::vector<gametest::Entry> Rects() { return gametest::EntriesOfKind(*game, gametest::kRectKind); }

    void Step() {
        // Clearing the 2D record first leaves only this update's draws for Rects to read.
        game->CLS2D();
        game->DoBG();
    }
};

TEST_F(Skyline, ResetScattersEveryBlockDrawingXThenHeightDepthWidthAndColours) {
    // A reference generator with the same seed replays the expected draws, so the EXPECTs below
    // must pull values in exactly the order ResetBG draws them.
    ReferenceRandom ref{rng::Seed};
    game->ResetBG();

    for (int k = 1; k <= 100; ++k) {
        const float* b = Block(k);
        ASSERT_EQ(b[kOn], 1) << k;
        EXPECT_EQ(b[kLeft], ref.Rand(-100, 700)) << k;
        EXPECT_EQ(b[kHeight], 16 * ref.Rand(6, 16)) << k;
        int depth = ref.Rand(2, 8);
        EXPECT_EQ(b[kDepth], depth) << k;
        EXPECT_EQ(b[kWidth], 16 * ref.Rand(4, 8)) << k;
        // Each colour channel depends on the depth drawn just before, for example depth 5 gives 10
        // * Rand(3, 9).
        EXPECT_EQ(b[kRed], 10 * ref.Rand(depth - 2, depth + 4)) << k;
        EXPECT_EQ(b[kGreen], 10 * ref.Rand(depth - 2, depth + 4)) << k;
        EXPECT_EQ(b[kBlue], 10 * ref.Rand(depth - 2, depth + 4)) << k;
    }
    // Equal seeds afterwards show ResetBG made exactly as many draws as the reference.
    EXPECT_EQ(rng::Seed, ref.seed);
    // Floats 0 and 9 belong to block 0, and 1010 and 2047 lie beyond block 100.
    for (int i : {0, 9, 1010, 2047}) EXPECT_EQ(game->skyline[i], 0) << "outside blocks 1 to 100";
}

// The cases fit top = 256 + 12 * depth - height, so every block's bottom sits on the line of its
// depth; for depth 2 and height 256 that gives 24.
TEST_F(Skyline, BlocksMoveByAQuarterOfTheirDepthAndStandOnTheirDepthLine) {
    Calm();
    struct Case {
        int k;
        float depth, left, height, movedLeft, top;
    } cases[] = {
        {100, 8, 10.5f, 96, 8.5f, 240 + 16 - 96 + 96},
        {1, 2, 10.5f, 256, 10, 240 + 16 - 256 + 24},
        {50, 6, 300, 128, 298.5f, 240 - 40},
    };
    for (const Case& c : cases) {
        Block(c.k)[kDepth] = c.depth;
        Block(c.k)[kLeft] = c.left;
        Block(c.k)[kHeight] = c.height;
        // A red of 7 identifies the block's colour in the recorded rectangle.
        Block(c.k)[kRed] = 7;
    }
    // Keep the depths non-decreasing around the changed places.
    Block(49)[kDepth] = 5;
    Block(51)[kDepth] = 6;

    Step();

    auto rects = Rects();
    for (const Case& c : cases) {
        EXPECT_EQ(Block(c.k)[kLeft], c.movedLeft) << c.k;
        // The rectangle is found by its moved x, which shows the block is moved before it is
        // drawn.
        auto it = std::find_if(rects.begin(), rects.end(), [&](const gametest::Entry& e) { return e.x == c.movedLeft; });
        ASSERT_NE(it, rects.end()) << c.k;
        EXPECT_EQ(it->y, c.top) << c.k;
        EXPECT_EQ(it->h, c.height) << c.k;
        EXPECT_EQ(it->red, 7);
        EXPECT_EQ(it->alpha, 1);
    }
}

TEST_F(Skyline, OneSortStepSwapsAllTenFloatsAndCarriesADeepBlockForward) {
    Calm();
    const float deep[10] = {1, 50, 160, 5, 96, 11, 12, 60, 70, 80};
    const float shallow[10] = {1, 80, 112, 3, 128, 21, 22, 10, 20, 30};
    std::copy(deep, deep + 10, Block(1));
    std::copy(shallow, shallow + 10, Block(2));
    // Depth 8 beyond place 3 keeps the pass from swapping anything further along.
    for (int k = 3; k <= 100; ++k) Block(k)[kDepth] = 8;
    Block(3)[kDepth] = 4;

    Step();

    // The depth-3 block drawn first at place 1; the depth-5 one is carried past place 2 (depth 4) to place 3.
    EXPECT_EQ(Block(1)[kDepth], 3);
    EXPECT_EQ(Block(2)[kDepth], 4);
    EXPECT_EQ(Block(3)[kDepth], 5);
    // kDepth and kLeft are left out because the depth is checked above and the left edge moves in
    // the same update.
    for (int i : {kOn, kHeight, kWidth, kSpare5, kSpare6, kRed, kGreen, kBlue}) {
        EXPECT_EQ(Block(1)[i], shallow[i]) << i;
        EXPECT_EQ(Block(3)[i], deep[i]) << i;
    }
    // The shallow block has depth 3, so it moves 3 * 0.25 = 0.75.
    EXPECT_EQ(Block(1)[kLeft], 80 - 0.75f);
    EXPECT_EQ(Block(3)[kLeft], 50 - 1.25f) << "moved once, at its new place";
    auto rects = Rects();
    ASSERT_GE(rects.size(), 3u);
    EXPECT_EQ(rects[0].x, 80 - 0.75f);
}

TEST_F(Skyline, ABlockPastTheLeftEdgeRespawnsAtSevenHundredOnTheNextUpdate) {
    Calm();
    float* b = Block(100);
    b[kDepth] = 8;
    b[kWidth] = 64;
    // Depth 8 moves it by 2 to -80.5, and with width 64 its right edge ends at -16.5, beyond -16.
    b[kLeft] = -80.5f + 2;  // right edge at -16.5 after this update's move
    Step();
    EXPECT_EQ(b[kOn], 0);
    // The block is switched off in the update that moves it past the edge and keeps the moved
    // position; it respawns only on the next update.
    EXPECT_EQ(b[kLeft], -80.5f);

    // Respawn draws height before depth and sets x to a fixed 700 rather than drawing it as
    // ResetBG does.
    ReferenceRandom ref{rng::Seed};
    Step();
    EXPECT_EQ(b[kOn], 1);
    EXPECT_EQ(b[kHeight], 16 * ref.Rand(6, 16));
    int depth = ref.Rand(2, 8);
    EXPECT_EQ(b[kLeft], 700 - depth * 0.25f) << "respawned, then moved in the same pass";
    EXPECT_EQ(b[kWidth], 16 * ref.Rand(4, 8));
    EXPECT_EQ(b[kRed], 10 * ref.Rand(depth - 2, depth + 4));
}

TEST_F(Skyline, BlockExactlyAtSixteenBeyondTheEdgeStays) {
    Calm();
    Block(100)[kDepth] = 8;
    // This ends at -80 with a right edge of exactly -16, so only a position strictly beyond -16
    // switches a block off.
    Block(100)[kLeft] = -80 + 2;
    Step();
    EXPECT_EQ(Block(100)[kOn], 1);
}

TEST_F(Skyline, GroundStripsFollowTheVisibleHeight) {
    struct Case {
        float height, top0, top1, top2, last;
    } cases[] = {{480, 352, 416, 425, 55}, {360, 292, 356, 365, -5}};
    for (const Case& c : cases) {
        jscrh = c.height;
        Calm();
        Step();
        auto rects = Rects();
        // The 100 block rectangles come first and the three ground strips follow at indices 100 to
        // 102.
        ASSERT_EQ(rects.size(), 103u);
        const gametest::Entry* ground = &rects[100];
        const float tops[] = {c.top0, c.top1, c.top2}, heights[] = {64, 8, c.last}, greys[] = {120, 80, 0};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ground[i].x, -2);
            EXPECT_EQ(ground[i].w, 644);
            EXPECT_EQ(ground[i].y, tops[i]) << c.height;
            EXPECT_EQ(ground[i].h, heights[i]) << c.height;
            EXPECT_EQ(ground[i].red, greys[i]);
        }
    }
}

TEST_F(Skyline, ShotsAreMovedAfterTheGroundAndTheDrawingStateIsReset) {
    Calm();
    // A shot at x 300 with 5 in its fourth float.
    game->shots[0] = 1;
    game->shots[1] = 300;
    game->shots[2] = 100;
    game->shots[3] = 5;
    Step();
    auto rects = Rects();
    ASSERT_EQ(rects.size(), 104u);
    // The shot is drawn last, at index 103, at x 305 - 8, so it is moved by 5 before drawing with
    // an offset of 8.
    EXPECT_EQ(rects[103].x, 305 - 8);
    // DoBG ends with the red drawing channel back at 255.
    EXPECT_EQ(game->drawRed, 255);
}
}  // namespace
