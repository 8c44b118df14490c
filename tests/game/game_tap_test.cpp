// Presses that begin and end between two updates (a touchpad tap, a quick key tap) still act on the game.
#include "tests/game/game_round_fixture.h"

namespace {
using namespace gametest;

class QuickTap : public RoundFixture {};

TEST_F(QuickTap, ClickOfNoLengthOnPlayStartsARound) {
    FinishLoading();
    ASSERT_EQ(game->loadStage, 0);
    Step(40);
    ASSERT_EQ(game->mode, 1);
    MoveMouse(0.7f * 640, 0.3f * 480);
    Press(kLeftMouse);
    Release(kLeftMouse);
    Step();
    EXPECT_EQ(game->mode, 11);
    Step();
    EXPECT_EQ(game->mode, 10);
    EXPECT_EQ(game->pointerDown, 0) << "the tap is over after one update";
}

TEST_F(QuickTap, TappedEscapePausesTheRound) {
    StartRound();
    Press(27);
    Release(27);
    Step();
    EXPECT_EQ(game->paused, 1);
    Step();
    EXPECT_EQ(game->keyLatch, 0) << "the key is up again";
}
}  // namespace
