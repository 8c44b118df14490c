// Rand of the game and of the sequencer works in single precision. Seeds, and so the arrangement of every tune and
// the course of every round, depend on it: these draws land where single and double precision (or a fused
// multiply-add, which skips one rounding) give different whole numbers.
#include <gtest/gtest.h>

#include "base/random.h"
#include "framework/my_app.h"
#include "music/nuv_player.h"
#include "tests/game/game_test_helpers.h"

namespace {

struct Draw {
    std::uint32_t seed;  // before the draw
    float low, high;
    int single;       // the game's result
    int otherwise;    // what double precision or a fused multiply-add would give
};

constexpr Draw kDraws[] = {
    {3352694757u, 1, 37171648, 8421703, 8421702},  // a tune seed; double and fused both give 8421702
    {48625125u, 0, 46, 1, 0},                      // double
    {219100133u, -24, 16, -23, -24},               // double
    {1904585957u, -24, 16, -18, -19},              // fused
    {1744566245u, -100, 700, -5, -6},              // fused
};

class RandPrecision : public gametest::BareGame {};

TEST_F(RandPrecision, GameAndSequencerDrawInSinglePrecision) {
    NuvPlayer player;
    for (const Draw& d : kDraws) {
        SCOPED_TRACE(testing::Message() << "Rand(" << d.low << ", " << d.high << ") from seed " << d.seed);
        ASSERT_NE(d.single, d.otherwise);
        rng::Seed = d.seed;
        EXPECT_EQ(game->Rand(d.low, d.high), d.single);
        rng::Seed = d.seed;
        EXPECT_EQ(player.Rand(d.low, d.high), d.single);
    }
}

}  // namespace
