// A stored sound mode outside 0 to 3 (a damaged or hand-edited state file) comes back into range with one press of
// the sound button, on the title menu and on the pause panel, clicked or chosen with Enter.
#include <climits>

#include "tests/game/game_round_fixture.h"

namespace {
using namespace gametest;

constexpr int kEnter = 13, kEscape = 27;

class SoundModeRange : public RoundFixture {
protected:
    void OpenPanel() {
        Tap(kEscape);
        ASSERT_EQ(game->paused, 1);
        ASSERT_TRUE(RunUntil([&] { return game->pauseY >= 240; }, 20));
        Step();
    }
};

struct Stored {
    int mode, withMusic, withoutMusic;  // the mode after one press, with and without the music sequencer
};
// With music the modes cycle as whole numbers modulo 4; without it only off and on remain.
constexpr Stored kStored[] = {{-6, 3, 0}, {-1, 0, 0}, {4, 1, 0}, {7, 0, 0}, {INT_MAX, 0, 0}, {INT_MIN, 1, 0}};

TEST_F(SoundModeRange, MenuButtonBringsAnyStoredModeBackIntoRange) {
    FinishLoading();
    Step(40);
    ASSERT_EQ(game->mode, 1);
    for (int hasMusic : {1, 0}) {
        HasMusic = hasMusic;
        for (const Stored& s : kStored) {
            SCOPED_TRACE(std::to_string(s.mode) + (hasMusic ? " with music" : " without music"));
            game->settings[5] = s.mode;
            Click(32, 240);
            EXPECT_EQ(game->settings[5], hasMusic ? s.withMusic : s.withoutMusic);
        }
    }
    HasMusic = 1;
}

TEST_F(SoundModeRange, PanelButtonBringsAnyStoredModeBackIntoRange) {
    StartRound();
    OpenPanel();
    for (int hasMusic : {1, 0}) {
        HasMusic = hasMusic;
        for (const Stored& s : kStored) {
            SCOPED_TRACE(std::to_string(s.mode) + (hasMusic ? " with music" : " without music"));
            game->settings[5] = s.mode;
            Click(460, 248 - 64);
            EXPECT_EQ(game->settings[5], hasMusic ? s.withMusic : s.withoutMusic);
        }
    }
    HasMusic = 1;
}

// Enter on the focused sound button cycles the four modes whether or not there is music.
TEST_F(SoundModeRange, EnterOnThePanelBringsAnyStoredModeBackIntoRange) {
    StartRound();
    OpenPanel();
    game->pauseFocus = 1;
    for (const Stored& s : kStored) {
        SCOPED_TRACE(s.mode);
        game->settings[5] = s.mode;
        Tap(kEnter);
        ASSERT_EQ(game->pauseFocus, 1);
        EXPECT_EQ(game->settings[5], s.withMusic);
    }
}
}  // namespace
