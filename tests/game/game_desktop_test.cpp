// What the desktop asks of the game: switching to another window pauses a round, and closing the window saves.
#include "base/state_file.h"
#include "tests/game/game_round_fixture.h"

namespace {
using namespace gametest;

// The fixture stands on a round fixture whose main loop checks the window focus.
class DesktopEvents : public RoundFixture {
protected:
    // One update through the main loop, which is where the focus is looked at.
    void LoopUpdate(int n = 1) { Update(n); }
};

TEST_F(DesktopEvents, LosingTheFocusMidRoundOpensThePausePanelOnResume) {
    StartRound();
    // The focus loss must reset pauseFocus from this leftover value to 0.
    game->pauseFocus = -1;  // where an earlier panel left it
    LoopUpdate(2);
    ASSERT_EQ(game->paused, 0);

    // Setting focused to false stands for another window taking the focus.
    windowState.focused = false;
    LoopUpdate();
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(game->pauseSlide, 1);
    EXPECT_EQ(game->pauseFocus, 0) << "the panel's keyboard focus starts on Resume";
    ASSERT_TRUE(RunUntil([&] { return game->pauseY >= 240; }, 20)) << "the panel slides in as with Escape";
    LoopUpdate(30);
    EXPECT_EQ(game->paused, 1) << "the loop goes on, the round stays paused";
}

TEST_F(DesktopEvents, APanelSlidingOutSlidesBackWhenTheFocusGoes) {
    StartRound();
    LoopUpdate();
    game->paused = 1;
    // The focus loss turns a panel that is sliding out back to sliding in, and the round stays
    // paused.
    game->pauseSlide = -1;  // Resume was just pressed
    game->pauseY = 200;
    windowState.focused = false;
    LoopUpdate();
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(game->pauseSlide, 1);
}

TEST_F(DesktopEvents, NoPauseOutsideARoundOrWithoutAFocusToLose) {
    FinishLoading();
    windowState.focused = false;
    // In the title menu (mode 1), losing the focus does not pause.
    LoopUpdate(3);
    EXPECT_EQ(game->mode, 1);
    EXPECT_EQ(game->paused, 0) << "the title menu";
    windowState.focused = true;
    LoopUpdate();

    StartRound();
    // A round that is already over is not paused either.
    game->roundOver = 1;
    windowState.focused = false;
    LoopUpdate();
    EXPECT_EQ(game->paused, 0) << "a round that is already over";
}

TEST_F(DesktopEvents, AWindowThatNeverHadTheFocusIsNotPaused) {
    // A window without focus before the round has no focus to lose, so it is not paused.
    windowState.focused = false;
    StartRound();
    LoopUpdate(5);
    EXPECT_EQ(game->paused, 0);
}

TEST_F(DesktopEvents, IconifyingMidRoundAlsoStartsTheFocusOnResume) {
    StartRound();
    game->pauseFocus = 1;
    windowState.iconified = true;
    // A tick while iconified suspends the device and pauses the round.
    device->Tick();
    ASSERT_TRUE(device->isSuspended);
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(game->pauseFocus, 0);
}

TEST_F(DesktopEvents, ClosingSavesTheSoundModeButNotTheRoundInProgress) {
    StartRound();
    game->settings[5] = 3;
    game->score = 42;
    device->OnClose();
    const std::vector<String> fields = Split(statefile::LoadStateFile(), u"|");
    // The saved state has 99 fields separated by "|".
    ASSERT_EQ(fields.size(), 99u);
    EXPECT_EQ(fields[5], u"3");
    // Fields 35 to 97 stay 0, so the running score of 42 is not written.
    for (int i = 35; i < 98; ++i) EXPECT_EQ(fields[i], u"0") << "field " << i;
}
}  // namespace
