// Keys reach the key table through the window's key callback even when the desktop comforts (F11, F12, Alt+Enter)
// take a press for themselves: whatever the order of presses and releases, nothing stays held afterwards.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

#include "base/window.h"
#include "input/input_device.h"
#include "shell/main_loop.h"

namespace {

struct KeyEvent {
    int key, action, mods;
};

class KeyRouting : public ::testing::Test {
protected:
    // No window: Alt+Enter must not really switch a window to fullscreen here.
    void SetUp() override {
        savedWindow_ = app::window;
        app::window = nullptr;
        shell_ = std::make_unique<gxtkApp>();
        shell_->inputDevice->pollPlatform = false;
    }
    void TearDown() override {
        shell_.reset();
        app::window = savedWindow_;
    }
    void Send(const std::vector<KeyEvent>& events) {
        for (const KeyEvent& e : events) gxtkApp::OnKey(nullptr, e.key, 0, e.action, e.mods);
    }
    gxtkInput& input() { return *shell_->inputDevice; }

private:
    GLFWwindow* savedWindow_ = nullptr;
    std::unique_ptr<gxtkApp> shell_;
};

constexpr int kEnter = GLFW_KEY_ENTER, kAlt = GLFW_KEY_LEFT_ALT, kShiftKey = GLFW_KEY_LEFT_SHIFT;
constexpr int P = GLFW_PRESS, R = GLFW_RELEASE, T = GLFW_REPEAT, A = GLFW_MOD_ALT, S = GLFW_MOD_SHIFT;

TEST_F(KeyRouting, ReleasesReachTheKeyTableWhateverTheComfortsTake) {
    const struct {
        const char* what;
        std::vector<KeyEvent> events;
        int enterPresses;  // presses of Enter the game sees (code 13)
    } cases[] = {
        {"Enter, then Alt, Enter released with Alt down",
         {{kEnter, P, 0}, {kAlt, P, A}, {kEnter, R, A}, {kAlt, R, 0}}, 1},
        {"Enter held while Alt+Enter repeats", {{kEnter, P, 0}, {kAlt, P, A}, {kEnter, T, A}, {kEnter, R, A}}, 1},
        {"Alt+Enter, Alt released first", {{kAlt, P, A}, {kEnter, P, A}, {kAlt, R, 0}, {kEnter, R, 0}}, 0},
        {"Alt+Enter, Alt released first, Enter repeating",
         {{kAlt, P, A}, {kEnter, P, A}, {kAlt, R, 0}, {kEnter, T, 0}, {kEnter, T, 0}, {kEnter, R, 0}}, 0},
        {"Alt+Enter twice", {{kAlt, P, A}, {kEnter, P, A}, {kEnter, R, A}, {kEnter, P, A}, {kEnter, R, A}}, 0},
        {"Enter, Alt, Enter released, Alt+Enter",
         {{kEnter, P, 0}, {kAlt, P, A}, {kEnter, R, A}, {kEnter, P, A}, {kAlt, R, 0}, {kEnter, R, 0}}, 1},
        {"shift held across F12 and F11",
         {{kShiftKey, P, 0}, {GLFW_KEY_F12, P, S}, {GLFW_KEY_F11, P, S}, {kShiftKey, R, 0}, {GLFW_KEY_F12, R, 0},
          {GLFW_KEY_F11, R, 0}}, 0},
        {"Enter held across F11", {{kEnter, P, 0}, {GLFW_KEY_F11, P, 0}, {kEnter, R, 0}, {GLFW_KEY_F11, R, 0}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Send(c.events);
        EXPECT_EQ(input().KeyHit(13), c.enterPresses);
        // Held state is judged after the update that follows, when every key has come up.
        input().EndUpdate();
        for (int code = 1; code < 512; ++code) EXPECT_EQ(input().KeyDown(code), 0) << "code " << code << " held";
        input().EndUpdate();
    }
}

}  // namespace
