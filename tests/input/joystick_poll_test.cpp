// The joystick poll through a stand-in for GLFW's joystick calls: which slot is read, pads that come and go, and
// arrays that GLFW frees when a pad disappears in the middle of a poll.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "input/input_device.h"

namespace {

// One fake pad per slot; what the calls return is kept in these, as GLFW keeps its arrays.
struct FakeSlot {
    bool present = false;
    bool gamepad = false;
    float axes[4] = {};
    unsigned char buttons[6] = {};
};
FakeSlot slots[GLFW_JOYSTICK_LAST + 1];
// The slot whose pad vanishes during the poll: its arrays are overwritten at the first call after the axes.
int vanishesAt = -1;

void Vanish(int jid) {
    if (jid != vanishesAt) return;
    FakeSlot& s = slots[jid];
    s.present = false;
    for (float& a : s.axes) a = 99;  // what freed memory may hold
    for (unsigned char& b : s.buttons) b = 77;
}

const JoystickCalls kFake = {
    [](int jid) { return slots[jid].present ? 1 : 0; },
    [](int jid) { return slots[jid].gamepad ? 1 : 0; },
    [](int jid, GLFWgamepadstate* state) {
        *state = GLFWgamepadstate{};
        state->buttons[GLFW_GAMEPAD_BUTTON_A] = slots[jid].buttons[0];
        state->axes[GLFW_GAMEPAD_AXIS_LEFT_X] = slots[jid].axes[0];
        return 1;
    },
    [](int jid, int* count) -> const float* {
        *count = slots[jid].present ? 4 : 0;
        return slots[jid].present ? slots[jid].axes : nullptr;
    },
    [](int jid, int* count) -> const unsigned char* {
        Vanish(jid);
        *count = slots[jid].present ? 6 : 0;
        return slots[jid].present ? slots[jid].buttons : nullptr;
    },
    [](int jid, int* count) -> const unsigned char* {
        *count = 0;
        return nullptr;
    },
};

class JoystickPoll : public ::testing::Test {
protected:
    void SetUp() override {
        for (FakeSlot& s : slots) s = FakeSlot{};
        vanishesAt = -1;
    }
};

TEST_F(JoystickPoll, TheFirstPresentSlotIsReadWhicheverItIs) {
    const struct {
        const char* what;
        int present[2];
        float leftX;
    } cases[] = {
        {"no pad", {-1, -1}, 0},
        {"pad in slot 1", {0, -1}, 0.125f},
        {"pad only in slot 4 (slot 1 unplugged)", {3, -1}, 0.5f},
        {"pads in slots 3 and 16", {15, 2}, 0.375f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int jid : c.present) {
            if (jid < 0) continue;
            slots[jid].present = true;
            slots[jid].axes[0] = 0.125f * (jid + 1);
        }
        const JoystickReport report = ReadJoystick(kFake);
        EXPECT_EQ(report.present, c.present[0] >= 0);
        EXPECT_EQ(report.axisCount > 0 ? report.axes[0] : 0, c.leftX);
    }
}

// The device polls every update, so a pad plugged in after start plays from the next update on, and one unplugged
// lets go of its buttons.
TEST_F(JoystickPoll, APadPluggedInMidRunIsPickedUp) {
    gxtkInput in;
    in.joystickCalls = &kFake;
    in.BeginUpdate();
    EXPECT_FALSE(in.padPresent);
    slots[5].present = slots[5].gamepad = true;
    slots[5].buttons[0] = GLFW_PRESS;
    slots[5].axes[0] = -0.75f;
    in.EndUpdate();
    in.BeginUpdate();
    EXPECT_TRUE(in.padPresent);
    EXPECT_EQ(in.KeyDown(256), 1);
    EXPECT_EQ(in.JoyX(0), -0.75f);
    slots[5].present = false;
    in.EndUpdate();
    in.BeginUpdate();
    EXPECT_FALSE(in.padPresent);
    EXPECT_EQ(in.KeyDown(256), 0);
    EXPECT_EQ(in.JoyX(0), 0);
}

// GLFW frees a joystick's arrays when it notices the pad is gone, which can happen inside any later call of the
// same poll: the axes must be copied before the buttons are asked for.
TEST_F(JoystickPoll, AxesAreCopiedBeforeTheNextCallCanFreeThem) {
    slots[0].present = true;
    const float axes[4] = {0.25f, -0.5f, 0.75f, -1};
    for (int i = 0; i < 4; ++i) slots[0].axes[i] = axes[i];
    vanishesAt = 0;
    const JoystickReport report = ReadJoystick(kFake);
    ASSERT_EQ(report.axisCount, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(report.axes[i], axes[i]) << "axis " << i;
    EXPECT_EQ(report.buttonCount, 0) << "the pad was gone when its buttons were asked for";
}

}  // namespace
