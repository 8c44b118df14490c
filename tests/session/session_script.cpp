#include "tests/session/session_script.h"

#include <cmath>
#include <memory>

#include "framework/globals.h"
#include "framework/modes.h"
#include "framework/my_app.h"
#include "input/input_device.h"

namespace session {

namespace {
constexpr int kMouse = 1;
constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kLeftKey = 37;
// How long a press is held and then left released: several updates, never a tap inside one update.
constexpr int kPressPolls = 5;
// Places on a 640 by 480 window, where one pixel is one virtual unit.
constexpr float kPlayX = 0.7f * 640, kPlayY = 0.3f * 480;
constexpr float kMenuSoundX = 32, kMenuSoundY = 240;
constexpr float kPauseButton = 16;
constexpr float kPanelX = 320, kPanelY = 240;
constexpr float kPanelQuitX = kPanelX - 140, kPanelSoundX = kPanelX + 140, kPanelCornerY = kPanelY - 64;
// Level with the dragon's eye on the plane's half; and across the mouth, where its fire flies.
constexpr float kEyeLineX = 480, kEyeLineY = 240 - 106;
constexpr float kFirePathX = 330, kFirePathY = 240 - 52;
constexpr float kCreditsX = 640 - 70, kCreditsY = 480 - 40;
constexpr float kAwayFromButtonsX = 300, kAwayFromButtonsY = 330;
// A wider window than 4:3: the scale follows the width and the bottom of the virtual screen is cut.
constexpr int kWideW = 800, kWideH = 500;
constexpr float kWideScale = kWideW / 640.0f;
// Now and then a burst of updates comes late, so the loop catches up.
constexpr long kHiccupEvery = 300;
constexpr double kHiccup = 0.045;
// Time passing while the window waits for events (minimised).
constexpr double kWaitTime = 0.25;
}  // namespace

void ScriptClock::Sleep(double seconds) {
    if (seconds > 0) now_ += seconds;
    float reading = static_cast<float>(now_);
    if (reading < now_) reading = std::nextafter(reading, 1e30f);
    now_ = reading;
}

ScriptedPlayer::ScriptedPlayer(MyApp& game, gxtkInput& input, ScriptClock& clock)
    : game_(game), input_(input), clock_(clock) {
    Script();
}

void ScriptedPlayer::Script() {
    MyApp& g = game_;
    WaitFor("the assets load and the menu slides in",
            [&g] { return g.loadStage == 0 && g.mode == kTitleMenu && g.menuSlide == 0; }, 400);
    Wait(20);

    // Round 1: two bursts of fire at the eye, a pause and a resume with Escape, then into the dragon's fire.
    PlayFromMenu();
    HoldFire(kEyeLineX, kEyeLineY, 70);
    HoldFire(kEyeLineX, kEyeLineY + 16, 50);
    Key(kEscape);
    WaitFor("the pause panel comes down", [&g] { return g.pauseY >= kPanelY || g.mode != kRound; }, 60);
    Wait(10);
    Key(kEscape);
    WaitFor("the panel goes away", [&g] { return g.paused == 0; }, 60);
    HoldFireUntil("the dragon's fire hits the plane", kFirePathX, kFirePathY, [&g] { return g.planeHit == 1; },
                  4000);
    BackToMenu();

    // Round 2: effects only; minimised in the middle, so it comes back paused; the panel's sound button cycles
    // through music only and silence back to music and effects; resumed, then quit from the panel.
    Click(kMenuSoundX, kMenuSoundY);
    PlayFromMenu();
    HoldFire(kEyeLineX, kEyeLineY, 60);
    Minimise(20);
    Wait(5);
    for (int i = 0; i < 3; ++i) Click(kPanelSoundX, kPanelCornerY);
    Click(kPanelX, kPanelY);
    WaitFor("the panel goes away", [&g] { return g.paused == 0; }, 60);
    HoldFire(kEyeLineX, kEyeLineY, 40);
    Click(kPauseButton, kPauseButton);
    WaitFor("the pause panel comes down", [&g] { return g.pauseY >= kPanelY || g.mode != kRound; }, 60);
    Click(kPanelQuitX, kPanelCornerY);
    BackToMenu();

    // Round 3: a burst at the eye, then the fire again.
    PlayFromMenu();
    HoldFire(kEyeLineX, kEyeLineY, 40);
    HoldFireUntil("the dragon's fire hits the plane", kFirePathX, kFirePathY, [&g] { return g.planeHit == 1; },
                  4000);
    BackToMenu();

    // The title tune plays on into its second section and ends a bar there: bar ends and section changes reseed
    // the generator the skyline draws from.
    auto barsAtSecondSection = std::make_shared<int>(-1);
    WaitFor("the title tune ends a bar in its second section",
            [&g, barsAtSecondSection] {
                const NuvPlayer& music = *g.musicPlayer;
                if (music.section == 1 && *barsAtSecondSection < 0) *barsAtSecondSection = music.barsLeft;
                return music.section >= 2 || (music.section == 1 && music.barsLeft < *barsAtSecondSection);
            },
            3000);
    Wait(30);

    // The credits, opened from their button and closed with a click anywhere.
    Click(kCreditsX, kCreditsY);
    WaitFor("the credits open", [&g] { return g.creditsOpen == 1; }, 20);
    Wait(30);
    Click(kAwayFromButtonsX, kAwayFromButtonsY);
    WaitFor("the credits close", [&g] { return g.creditsOpen == 0; }, 20);
    Wait(10);

    // Round 4, music and effects: the window made wider and back, which reloads every asset in the middle of the
    // round; each sound mode in turn, chosen on the panel and then played with; then Quit from the panel with the
    // keys while the round tune plays. Short enough that the dragon's fire never reaches the eye line.
    PlayFromMenu();
    HoldFire(kEyeLineX, kEyeLineY, 30);
    ResizeTo(kWideW, kWideH);
    HoldFire(kEyeLineX * kWideScale, kEyeLineY * kWideScale, 20);
    WaitFor("the assets reload for the wider window", [&g] { return g.loadStage == 0; }, 400);
    HoldFire(kEyeLineX * kWideScale, kEyeLineY * kWideScale, 20);
    ResizeTo(640, 480);
    WaitFor("the assets reload for the first size", [&g] { return g.loadStage == 0; }, 400);
    for (int mode = 0; mode < 4; ++mode) {
        Key(kEscape);
        WaitFor("the pause panel comes down", [&g] { return g.pauseY >= kPanelY || g.mode != kRound; }, 60);
        Click(kPanelSoundX, kPanelCornerY);
        Click(kPanelX, kPanelY);
        WaitFor("the panel goes away", [&g] { return g.paused == 0; }, 60);
        HoldFire(kEyeLineX, kEyeLineY, 25);
    }
    WaitFor("the round tune plays",
            [&g] { return g.musicPlayer->playState == 2 && g.musicPlayer->loadStep == 0 && g.planeHit == 0; }, 10);
    Key(kEscape);
    WaitFor("the pause panel comes down", [&g] { return g.pauseY >= kPanelY || g.mode != kRound; }, 60);
    Key(kLeftKey);
    Key(kEnter);
    BackToMenu();

    // Round 5: hit by the fire, the plane goes down through the volleys that follow and the round is lost.
    PlayFromMenu();
    for (int burst = 0; burst < 4; ++burst) HoldFire(kEyeLineX, kEyeLineY, 100);
    HoldFireUntil("the dragon's fire hits the plane", kFirePathX, kFirePathY, [&g] { return g.planeHit == 1; },
                  4000);
    WaitFor("the plane has slid off", [&g] { return g.roundOver == 1; }, 600);
    BackToMenu();
    Wait(30);
}

void ScriptedPlayer::Add(const std::string& name, Step step, int limit) {
    steps_.push_back({name, std::move(step), limit});
}

void ScriptedPlayer::Advance() {
    while (current_ < steps_.size()) {
        Entry& entry = steps_[current_];
        if (!entry.step(age_)) {
            if (++age_ > entry.limit) {
                failure = "the script waited too long for: " + entry.name;
                current_ = steps_.size();
                break;
            }
            return;
        }
        ++current_;
        age_ = 0;
        return;
    }
    // The script is over: the player closes the window.
    open_ = false;
}

void ScriptedPlayer::PollEvents() {
    if (++polls_ % kHiccupEvery == 0) clock_.Advance(kHiccup);
    Advance();
}

void ScriptedPlayer::WaitEvents() {
    clock_.Advance(kWaitTime);
    Advance();
}

void ScriptedPlayer::Point(float x, float y) {
    input_.cursorX = x;
    input_.cursorY = y;
}

void ScriptedPlayer::Wait(int polls) {
    Add("a wait", [polls](int age) { return age >= polls; });
}

void ScriptedPlayer::WaitFor(const std::string& name, std::function<bool()> done, int limit) {
    Add(name, [done](int) { return done(); }, limit);
}

void ScriptedPlayer::Click(float x, float y) {
    Add("a click", [this, x, y](int age) {
        if (age == 0) {
            Point(x, y);
            input_.OnKeyDown(kMouse);
        }
        if (age == kPressPolls) input_.OnKeyUp(kMouse);
        return age >= 2 * kPressPolls;
    });
}

void ScriptedPlayer::Key(int code) {
    Add("a key", [this, code](int age) {
        if (age == 0) input_.OnKeyDown(code);
        if (age == kPressPolls) input_.OnKeyUp(code);
        return age >= 2 * kPressPolls;
    });
}

void ScriptedPlayer::HoldFire(float x, float y, int polls) {
    Add("held fire", [this, x, y, polls](int age) {
        if (age == 0) {
            Point(x, y);
            input_.OnKeyDown(kMouse);
        }
        if (age == polls) input_.OnKeyUp(kMouse);
        return age >= polls + kPressPolls;
    });
}

void ScriptedPlayer::HoldFireUntil(const std::string& name, float x, float y, std::function<bool()> done,
                                   int limit) {
    auto releasedAt = std::make_shared<int>(-1);
    Add(name, [this, x, y, done, releasedAt](int age) {
        if (age == 0) {
            *releasedAt = -1;
            Point(x, y);
            input_.OnKeyDown(kMouse);
        }
        if (*releasedAt < 0 && age >= kPressPolls && done()) {
            input_.OnKeyUp(kMouse);
            *releasedAt = age;
        }
        return *releasedAt >= 0 && age >= *releasedAt + kPressPolls;
    }, limit);
}

void ScriptedPlayer::ResizeTo(int width, int height) {
    Add("a resize", [this, width, height](int) {
        if (resize) resize(width, height);
        return true;
    });
    Wait(2);
}

void ScriptedPlayer::Minimise(int waits) {
    Add("minimised", [this, waits](int age) {
        if (age == 0) iconified_ = true;
        // Restored first without the focus, which raises nothing, then focused.
        if (age == waits) {
            iconified_ = false;
            focused_ = false;
        }
        if (age == waits + 3) focused_ = true;
        return age >= waits + 3;
    });
}

void ScriptedPlayer::PlayFromMenu() {
    Click(kPlayX, kPlayY);
    MyApp& g = game_;
    WaitFor("the round starts", [&g] { return g.mode == kRound; }, 20);
}

void ScriptedPlayer::BackToMenu() {
    MyApp& g = game_;
    WaitFor("game over, then the menu slides in",
            [&g] { return g.mode == kTitleMenu && g.gameOverClock == 0 && g.menuSlide == 0; }, 1500);
}

}  // namespace session
