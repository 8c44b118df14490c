// Pads as GLFW 3 reports them, fed through the device's joystick seam (no pad exists on the test machines): a pad
// GLFW knows lands on the joystick slots the controls read; an unknown joystick gives its own buttons without the
// four extra buttons GLFW adds per hat, and its Z axes count only once seen at rest.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#include "input/input_device.h"

namespace {

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override { in.pollPlatform = false; }

    // The joystick slot (code - 256) of every held joystick button, in order.
    std::string HeldSlots() {
        std::string held;
        for (int slot = 0; slot < 32; ++slot) {
            if (in.KeyDown(256 + slot)) held += (held.empty() ? "" : " ") + std::to_string(slot);
        }
        return held;
    }
    // One update's poll: the previous update ends first, as in the main loop.
    void Feed(const GLFWgamepadstate& pad) {
        JoystickReport report;
        report.gamepad = true;
        for (int i = 0; i < 15; ++i) report.pad.buttons[i] = pad.buttons[i];
        for (int i = 0; i < 6; ++i) report.pad.axes[i] = pad.axes[i];
        in.EndUpdate();
        in.SetJoystick(report);
    }

    gxtkInput in;
};

TEST_F(Gamepad, StandardPadButtonsLandOnTheSlotsOfTheirControls) {
    const struct {
        int padButton;
        const char* slot;
    } cases[] = {
        {GLFW_GAMEPAD_BUTTON_A, "0"},           {GLFW_GAMEPAD_BUTTON_B, "1"},
        {GLFW_GAMEPAD_BUTTON_X, "2"},           {GLFW_GAMEPAD_BUTTON_Y, "3"},
        {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, "4"}, {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, "5"},
        // Back is also the game's back control (slot 7), as Start is.
        {GLFW_GAMEPAD_BUTTON_BACK, "6 7"},      {GLFW_GAMEPAD_BUTTON_START, "7"},
        {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, "8"},   {GLFW_GAMEPAD_BUTTON_DPAD_UP, "9"},
        {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, "10"}, {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, "11"},
        {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, "12"}, {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, "13"},
        {GLFW_GAMEPAD_BUTTON_GUIDE, "14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.padButton);
        GLFWgamepadstate pad{};
        pad.buttons[c.padButton] = GLFW_PRESS;
        Feed(pad);
        EXPECT_EQ(HeldSlots(), c.slot);
        Feed(GLFWgamepadstate{});
        EXPECT_EQ(HeldSlots(), "");
    }
}

TEST_F(Gamepad, StandardPadSticksKeepUpNegativeAndTriggersRestAtZero) {
    GLFWgamepadstate pad{};
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.5f;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -0.75f;  // pushed up
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = 0.25f;
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = 0.125f;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1;  // released
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 1;  // pulled fully
    Feed(pad);
    EXPECT_EQ(in.JoyX(0), 0.5f);
    EXPECT_EQ(in.JoyY(0), -0.75f) << "up stays negative: the up control needs JoyY(0) < -0.4";
    EXPECT_EQ(in.JoyZ(0), 0);
    EXPECT_EQ(in.JoyX(1), 0.25f);
    EXPECT_EQ(in.JoyY(1), -0.125f);
    EXPECT_EQ(in.JoyZ(1), 1);
}

// An 11-button pad with one hat: GLFW 3 reports 15 buttons, the last four being the hat's up, right, down, left.
TEST_F(Gamepad, UnknownJoystickGivesItsOwnButtonsWithoutTheHats) {
    const float axes[2] = {0.5f, -0.5f};
    const struct {
        int pressed;
        const char* slots;
    } cases[] = {{0, "0"}, {3, "3"}, {10, "10"}, {11, ""}, {12, ""}, {13, ""}, {14, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        JoystickReport report;
        for (int i = 0; i < 2; ++i) report.axes[i] = axes[i];
        report.axisCount = 2;
        report.buttons[c.pressed] = GLFW_PRESS;
        report.buttonCount = 15;
        report.hatCount = 1;
        in.EndUpdate();
        in.SetJoystick(report);
        EXPECT_EQ(HeldSlots(), c.slots);
        EXPECT_EQ(in.JoyX(0), 0.5f);
        EXPECT_EQ(in.JoyY(0), -0.5f);
    }
}

// A six-axis joystick without a known layout: its fifth and sixth axes become the Z axes the trigger rule reads
// (fire at JoyZ(1) > 0.5). A throttle left at the top must not fire until it has been back at its middle or below;
// a trigger that rests at -1 fires when pulled, as on a known pad.
TEST_F(Gamepad, UnknownJoystickZAxesCountOnlyAfterResting) {
    auto feed = [this](bool present, float leftZ, float rightZ) {
        JoystickReport report;
        report.present = present;
        report.axisCount = present ? 6 : 0;
        report.axes[2] = leftZ;
        report.axes[5] = rightZ;
        in.EndUpdate();
        in.SetJoystick(report);
    };
    const struct {
        const char* what;
        bool present;
        float leftZ, rightZ, seenLeft, seenRight;
    } steps[] = {
        {"throttles plugged in at the top", true, 1, 0.8f, 0, 0},
        {"still at the top", true, 1, 1, 0, 0},
        {"the right one pulled back to its middle", true, 1, 0, 0, 0},
        {"and pushed up again", true, 1, 0.9f, 0, 0.9f},
        {"the left one down", true, -1, 0.9f, -1, 0.9f},
        {"unplugged", false, 0, 0, 0, 0},
        {"plugged in again at the top", true, 1, 1, 0, 0},
        {"triggers at rest", true, -1, -1, -1, -1},
        {"pulled", true, 1, 1, 1, 1},
    };
    for (const auto& step : steps) {
        feed(step.present, step.leftZ, step.rightZ);
        EXPECT_EQ(in.JoyZ(0), step.seenLeft) << step.what;
        EXPECT_EQ(in.JoyZ(1), step.seenRight) << step.what;
    }
}

}  // namespace
