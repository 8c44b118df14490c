// Playing without the mouse: keys arrive through the window's key callback and pads through the input device's
// joystick report, and the real loop steps the game. The title menu starts a round and opens and closes the
// credits, the plane steers and fires, the mouse wins while it is held, and the back controls pause.
#include <GLFW/glfw3.h>

#include <string>

#include "framework/modes.h"
#include "tests/game/game_round_fixture.h"

namespace {
using namespace gametest;

// A player's hands: a keyboard key (GLFW numbering) or the state of a pad GLFW knows.
struct Hands {
    const char* what;
    int glfwKey = 0;
    int padButton = -1;
    float leftX = 0, leftY = 0;
    float rightTrigger = -1;
};

class KeyboardAndPad : public RoundFixture {
protected:
    void Key(int glfwKey, int action) { gxtkApp::OnKey(nullptr, glfwKey, 0, action, 0); }

    void Pad(int button, float leftX = 0, float leftY = 0, float rightTrigger = -1) {
        JoystickReport report;
        report.present = report.gamepad = true;
        if (button >= 0) report.pad.buttons[button] = GLFW_PRESS;
        report.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = leftX;
        report.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = leftY;
        report.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1;
        report.pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = rightTrigger;
        input().SetJoystick(report);
    }

    void Hold(const Hands& h) {
        if (h.glfwKey) Key(h.glfwKey, GLFW_PRESS);
        else Pad(h.padButton, h.leftX, h.leftY, h.rightTrigger);
    }
    void LetGo(const Hands& h) {
        if (h.glfwKey) Key(h.glfwKey, GLFW_RELEASE);
        else Pad(-1);
    }

    void SettleMenu() {
        FinishLoading();
        ASSERT_EQ(game->loadStage, 0);
        Step(40);
        ASSERT_EQ(game->mode, kTitleMenu);
    }

    // The plane settled low on the right, clear of the eye, with nothing of its own in flight.
    void ReadyToFly() {
        StartRound();
        game->planeX = game->targetX = 500;
        game->planeY = game->targetY = 300;
        for (int k = kFirstShot; k <= kLastShot; ++k) game->shots[k * 10] = 0;
        Step(2);
        ASSERT_EQ(game->keyLatch, 0);
    }

    // The updates of a hold (1-based) on which a shot was launched.
    std::vector<int> FiredOn(int updates) {
        std::vector<int> fired;
        for (int update = 1; update <= updates; ++update) {
            int before = InFlight(kFirstShot, kLastShot);
            Step();
            if (InFlight(kFirstShot, kLastShot) > before) fired.push_back(update);
        }
        return fired;
    }
};

TEST_F(KeyboardAndPad, FireControlsStartARoundFromTheTitleMenuAsThePlayButtonDoes) {
    const Hands cases[] = {
        {"Enter", GLFW_KEY_ENTER}, {"keypad Enter", GLFW_KEY_KP_ENTER}, {"Space", GLFW_KEY_SPACE},
        {"Z", GLFW_KEY_Z},         {"pad A", 0, GLFW_GAMEPAD_BUTTON_A},
    };
    SettleMenu();
    for (const Hands& h : cases) {
        SCOPED_TRACE(h.what);
        Hold(h);
        Step();
        EXPECT_EQ(game->mode, kEnterRound);
        EXPECT_EQ(game->keyLatch, 1);
        EXPECT_EQ(game->clickLatch, 1);
        Step();
        EXPECT_EQ(game->mode, kRound) << "the round begins";
        // Back to the menu the way a round ends, the key still held: it must be let go before it plays again.
        game->mode = kEnterMenu;
        Step(5);
        EXPECT_EQ(game->mode, kTitleMenu);
        LetGo(h);
        Step(2);
        EXPECT_EQ(game->mode, kTitleMenu);
    }
}

TEST_F(KeyboardAndPad, CreditsOpenAndCloseWithoutTheMouse) {
    const struct {
        Hands open, close;
    } cases[] = {
        {{"C", GLFW_KEY_C}, {"Escape", GLFW_KEY_ESCAPE}},
        {{"C", GLFW_KEY_C}, {"Enter", GLFW_KEY_ENTER}},
        {{"pad X", 0, GLFW_GAMEPAD_BUTTON_X}, {"pad B", 0, GLFW_GAMEPAD_BUTTON_B}},
        {{"pad X", 0, GLFW_GAMEPAD_BUTTON_X}, {"pad Back", 0, GLFW_GAMEPAD_BUTTON_BACK}},
    };
    SettleMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.open.what) + " then " + c.close.what);
        Hold(c.open);
        Step(3);
        EXPECT_EQ(game->creditsOpen, 1);
        LetGo(c.open);
        Step();
        Hold(c.close);
        Step(3);
        EXPECT_EQ(game->creditsOpen, 0);
        EXPECT_EQ(game->mode, kTitleMenu) << "closing the credits starts nothing";
        LetGo(c.close);
        Step();
    }
}

TEST_F(KeyboardAndPad, DirectionControlsMoveThePlanesTarget) {
    const struct {
        Hands hands;
        float dx, dy;  // per update
    } cases[] = {
        {{"Right", GLFW_KEY_RIGHT}, 6, 0},
        {{"Left", GLFW_KEY_LEFT}, -6, 0},
        {{"Up", GLFW_KEY_UP}, 0, -6},
        {{"S", GLFW_KEY_S}, 0, 6},
        {{"W", GLFW_KEY_W}, 0, -6},
        {{"pad D-pad down", 0, GLFW_GAMEPAD_BUTTON_DPAD_DOWN}, 0, 6},
        {{"stick full right", 0, -1, 1, 0}, 6, 0},
        {{"stick full up", 0, -1, 0, -1}, 0, -6},
        {{"stick halfway past its dead zone, left", 0, -1, -0.625f, 0}, -3, 0},
        {{"stick inside its dead zone", 0, -1, 0.2f, -0.2f}, 0, 0},
    };
    ReadyToFly();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hands.what);
        game->targetX = 500;
        game->targetY = 300;
        Hold(c.hands);
        Step(5);
        EXPECT_FLOAT_EQ(game->targetX, 500 + 5 * c.dx);
        EXPECT_FLOAT_EQ(game->targetY, 300 + 5 * c.dy);
        LetGo(c.hands);
        Step();
    }
}

TEST_F(KeyboardAndPad, SteeringStopsAtTheEdgesOfThePlanesHalf) {
    ReadyToFly();
    const struct {
        int key;
        float x, y;
    } cases[] = {
        {GLFW_KEY_LEFT, jscrw * 0.5f + 1, 300}, {GLFW_KEY_RIGHT, jscrw - 16, 300},
        {GLFW_KEY_UP, 500, 16},                  {GLFW_KEY_DOWN, 500, jscrh - 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        game->targetX = 500;
        game->targetY = 300;
        Key(c.key, GLFW_PRESS);
        Step(100);
        EXPECT_FLOAT_EQ(game->targetX, c.x);
        EXPECT_FLOAT_EQ(game->targetY, c.y);
        Key(c.key, GLFW_RELEASE);
        Step();
    }
}

// The round starts the plane's target at x 500, beyond a narrow screen; a keyboard player has no pointer to bring
// it back, so the controls do as soon as they are used.
TEST_F(KeyboardAndPad, ControlsInUseBringThePlaneIntoANarrowScreen) {
    Resize(480, 640);
    StartRound();
    ASSERT_EQ(jscrw, 360);
    ASSERT_EQ(game->targetX, 500);
    Step(5);
    EXPECT_EQ(game->targetX, 500) << "untouched while nothing is held";
    Key(GLFW_KEY_SPACE, GLFW_PRESS);
    Step();
    EXPECT_EQ(game->targetX, 360 - 16);
    Key(GLFW_KEY_SPACE, GLFW_RELEASE);
    Resize(640, 480);
}

TEST_F(KeyboardAndPad, FireControlsFireAsAHeldMouseButtonDoes) {
    const Hands cases[] = {
        {"Space", GLFW_KEY_SPACE}, {"Z", GLFW_KEY_Z}, {"J", GLFW_KEY_J},
        {"pad A", 0, GLFW_GAMEPAD_BUTTON_A}, {"right trigger", 0, -1, 0, 0, 1},
    };
    ReadyToFly();
    for (const Hands& h : cases) {
        SCOPED_TRACE(h.what);
        Hold(h);
        EXPECT_EQ(FiredOn(12), (std::vector<int>{1, 2, 4, 7, 11})) << "the guns slow down as with the mouse";
        LetGo(h);
        Step(10);
        EXPECT_EQ(game->fireInterval, 1) << "a release restores the fastest rate";
        for (int k = kFirstShot; k <= kLastShot; ++k) game->shots[k * 10] = 0;
    }
}

TEST_F(KeyboardAndPad, TheKeyThatStartedTheRoundFiresOnlyOnceLetGo) {
    SettleMenu();
    Key(GLFW_KEY_SPACE, GLFW_PRESS);
    Step(2);
    ASSERT_EQ(game->mode, kRound);
    game->planeX = game->targetX = 500;
    game->planeY = game->targetY = 300;
    EXPECT_TRUE(FiredOn(20).empty());
    Key(GLFW_KEY_SPACE, GLFW_RELEASE);
    Step();
    Key(GLFW_KEY_SPACE, GLFW_PRESS);
    EXPECT_EQ(FiredOn(1), (std::vector<int>{1}));
}

TEST_F(KeyboardAndPad, WhileTheMouseIsHeldTheMouseWins) {
    ReadyToFly();
    MoveMouse(600, 200);
    Press(kLeftMouse);
    Key(GLFW_KEY_UP, GLFW_PRESS);
    Key(GLFW_KEY_LEFT, GLFW_PRESS);
    Pad(GLFW_GAMEPAD_BUTTON_DPAD_DOWN, 1, 1);
    Step(3);
    EXPECT_EQ(game->targetX, 600);
    EXPECT_EQ(game->targetY, 200);
    Release(kLeftMouse);
    Step();
    EXPECT_NE(game->targetX, 600) << "let go, the keys and the pad steer again";
}

TEST_F(KeyboardAndPad, BackControlsPauseAndResume) {
    const Hands cases[] = {
        {"Escape", GLFW_KEY_ESCAPE},
        {"pad Start", 0, GLFW_GAMEPAD_BUTTON_START},
        {"pad Back", 0, GLFW_GAMEPAD_BUTTON_BACK},
    };
    ReadyToFly();
    for (const Hands& h : cases) {
        SCOPED_TRACE(h.what);
        Hold(h);
        Step();
        EXPECT_EQ(game->paused, 1);
        EXPECT_EQ(game->pauseSlide, 1);
        LetGo(h);
        Step(20);
        Hold(h);
        Step();
        EXPECT_EQ(game->pauseSlide, -1) << "the same control resumes";
        LetGo(h);
        ASSERT_TRUE(RunUntil([&] { return game->paused == 0; }, 30));
    }
}

// The focus goes while a key is tapped (both in one poll): the panel the focus loss opened stays open.
TEST_F(KeyboardAndPad, AKeyTappedAsTheFocusGoesDoesNotResumeThePanel) {
    const int keys[] = {GLFW_KEY_ESCAPE, GLFW_KEY_ENTER};
    for (int key : keys) {
        SCOPED_TRACE(key);
        ReadyToFly();
        Update();
        windowState.duringPoll = [&] {
            Key(key, GLFW_PRESS);
            Key(key, GLFW_RELEASE);
            windowState.focused = false;
            windowState.duringPoll = nullptr;
        };
        Update(5);
        EXPECT_EQ(game->paused, 1);
        EXPECT_EQ(game->pauseSlide, 1);
        windowState.focused = true;
        game->paused = 0;
        game->pauseSlide = -1;
        game->pauseY = -64;
    }
}

}  // namespace
