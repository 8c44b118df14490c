#include "input/input_device.h"

#include <GLFW/glfw3.h>

#include "base/window.h"
#include "input/key_codes.h"

namespace {
constexpr int kHeld = 256;
constexpr int kCountMask = 255;
// Set on a held key whose release came before any update saw it down: it comes up when the next update ends.
constexpr int kReleaseAfterUpdate = 512;
constexpr int kShift = 16, kLeftShift = 160, kRightShift = 161;
constexpr int kControl = 17, kLeftControl = 162, kRightControl = 163;
constexpr int kMaxJoyButtons = 32;

// Left stick X, Y, Z, then right stick X, Y, Z.
enum Axis { kLeftX, kLeftY, kLeftZ, kRightX, kRightY, kRightZ, kAxisCount };

// Where a pad GLFW knows puts its buttons among the joystick slots the controls read (input/key_codes.h).
struct PadButton {
    int glfw;
    JoySlot slot;
};
constexpr PadButton kPadButtons[] = {
    {GLFW_GAMEPAD_BUTTON_A, kJoyA},                        // action 10
    {GLFW_GAMEPAD_BUTTON_B, kJoyB},                        // action 11
    {GLFW_GAMEPAD_BUTTON_X, kJoyX},                        // action 12
    {GLFW_GAMEPAD_BUTTON_Y, kJoyY},                        // action 13
    {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, kJoyLeftBumper},
    {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, kJoyRightBumper},
    {GLFW_GAMEPAD_BUTTON_BACK, kJoyBack},
    {GLFW_GAMEPAD_BUTTON_START, kJoyStart},                // back, which pauses a round
    {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, kJoyLeft},
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, kJoyUp},
    {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, kJoyRight},
    {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, kJoyDown},
    {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, kJoyLeftThumb},
    {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, kJoyRightThumb},
    {GLFW_GAMEPAD_BUTTON_GUIDE, kJoyGuide},
};
constexpr int kPadSlots = kJoyGuide + 1;

// A pad's triggers rest at -1; as the sticks' Z they rest at 0, like a joystick without them.
float Trigger(float glfwValue) { return (glfwValue + 1) * 0.5f; }

bool InTable(int code) { return code >= 1 && code < 512; }
}  // namespace

int gxtkInput::SetKeyboardEnabled(int enabled) { return 0; }

int gxtkInput::KeyDown(int code) {
    if (code == kFirstTouchCode) code = 1;
    return InTable(code) ? (keyStates[code] & kHeld) >> 8 : 0;
}

int gxtkInput::KeyHit(int code) {
    if (code == kFirstTouchCode) code = 1;
    return InTable(code) ? keyStates[code] & kCountMask : 0;
}

int gxtkInput::GetChar() { return charGet < charPut ? charQueue[charGet++] : 0; }

float gxtkInput::MouseX() { return cursorX; }
float gxtkInput::MouseY() { return cursorY; }

float gxtkInput::JoyX(int n) {
    if (n == 0) return joyAxes[kLeftX];
    if (n == 1) return joyAxes[kRightX];
    return 0;
}

// The left stick keeps GLFW's sign; the right one is flipped (as the game's pads expect).
float gxtkInput::JoyY(int n) {
    if (n == 0) return joyAxes[kLeftY];
    if (n == 1) return -joyAxes[kRightY];
    return 0;
}

float gxtkInput::JoyZ(int n) {
    if (n == 0) return joyAxes[kLeftZ];
    if (n == 1) return joyAxes[kRightZ];
    return 0;
}

float gxtkInput::TouchX(int finger) { return cursorX; }
float gxtkInput::TouchY(int finger) { return cursorY; }
float gxtkInput::AccelX() { return 0; }
float gxtkInput::AccelY() { return 0; }
float gxtkInput::AccelZ() { return 0; }

void gxtkInput::OnKeyDown(int code) {
    if (observer) observer->KeyDown(code);
    if (!InTable(code)) return;
    int& state = keyStates[code];
    // A repeat changes nothing; a press after a release still waiting for the update's end is a new press.
    if ((state & kHeld) && !(state & kReleaseAfterUpdate)) return;
    state = ((state | kHeld) & ~kReleaseAfterUpdate) + 1;
    if (code == kLeftShift || code == kRightShift) OnKeyDown(kShift);
    if (code == kLeftControl || code == kRightControl) OnKeyDown(kControl);
}

void gxtkInput::OnKeyUp(int code) {
    if (observer) observer->KeyUp(code);
    Release(code, false);
}

bool gxtkInput::StillHeld(int code) const {
    return (keyStates[code] & kHeld) && !(keyStates[code] & kReleaseAfterUpdate);
}

// A press no update has seen yet (its count is still up) stays down until the next update ends, so a tap shorter
// than an update is not lost; the merged shift or control key follows its side.
void gxtkInput::Release(int code, bool afterUpdate) {
    if (!InTable(code) || !StillHeld(code)) return;
    int& state = keyStates[code];
    afterUpdate = afterUpdate || (state & kCountMask) != 0;
    state = afterUpdate ? state | kReleaseAfterUpdate : state & ~kHeld;
    if ((code == kLeftShift || code == kRightShift) && !StillHeld(kLeftShift) && !StillHeld(kRightShift))
        Release(kShift, afterUpdate);
    if ((code == kLeftControl || code == kRightControl) && !StillHeld(kLeftControl) && !StillHeld(kRightControl))
        Release(kControl, afterUpdate);
}

void gxtkInput::PutChar(int character) {
    if (observer) observer->Char(character);
    if (charPut < 32) charQueue[charPut++] = character;
}

void gxtkInput::BeginUpdate() {
    if (!pollPlatform) return;
    if (app::window) {
        double x = 0, y = 0;
        int winW = 0, winH = 0, fbW = 0, fbH = 0;
        glfwGetCursorPos(app::window, &x, &y);
        glfwGetWindowSize(app::window, &winW, &winH);
        glfwGetFramebufferSize(app::window, &fbW, &fbH);
        // The render device works in framebuffer pixels; on HiDPI displays they outnumber window coordinates.
        cursorX = static_cast<float>(winW > 0 ? x * fbW / winW : x);
        cursorY = static_cast<float>(winH > 0 ? y * fbH / winH : y);
    }
    JoystickReport report;
    GLFWgamepadstate pad;
    if (glfwJoystickPresent(GLFW_JOYSTICK_1)) {
        if (glfwJoystickIsGamepad(GLFW_JOYSTICK_1) && glfwGetGamepadState(GLFW_JOYSTICK_1, &pad)) {
            report.gamepad = &pad;
        } else {
            report.axes = glfwGetJoystickAxes(GLFW_JOYSTICK_1, &report.axisCount);
            report.buttons = glfwGetJoystickButtons(GLFW_JOYSTICK_1, &report.buttonCount);
            glfwGetJoystickHats(GLFW_JOYSTICK_1, &report.hatCount);
            // A pad unplugged between the calls reports null.
            if (!report.axes) report.axisCount = 0;
            if (!report.buttons) report.buttonCount = 0;
        }
    }
    SetJoystick(report);
}

void gxtkInput::SetJoystick(const JoystickReport& report) {
    if (report.gamepad) {
        const GLFWgamepadstate& pad = *report.gamepad;
        unsigned char buttons[kPadSlots] = {};
        for (const PadButton& b : kPadButtons) buttons[b.slot] = pad.buttons[b.glfw];
        // Up stays negative on the left stick, as GLFW gives it: the up control reads JoyY(0) < -0.4.
        const float axes[kAxisCount] = {pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X], pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y],
                                        Trigger(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER]),
                                        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y],
                                        Trigger(pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER])};
        SetJoystick(axes, kAxisCount, buttons, kPadSlots);
        return;
    }
    // A joystick GLFW has no layout for gives its own buttons, without the four GLFW 3 adds per hat (a D-pad there
    // would land on the direction slots in the wrong order).
    int own = report.buttonCount - 4 * report.hatCount;
    SetJoystick(report.axes, report.axisCount, report.buttons, own > 0 ? own : 0);
}

void gxtkInput::SetJoystick(const float* axes, int axisCount, const unsigned char* buttons, int buttonCount) {
    for (float& a : joyAxes) a = 0;
    for (int i = 0; i < axisCount && i < kAxisCount; ++i) joyAxes[i] = axes[i];
    // Common pads report their sticks in these orders; six-axis pads are already in ours.
    if (axisCount == 4) {
        joyAxes[kRightY] = joyAxes[kLeftZ];
        joyAxes[kLeftZ] = 0;
    } else if (axisCount == 5) {
        float rightX = joyAxes[kRightY];
        joyAxes[kRightY] = joyAxes[kRightX];
        joyAxes[kRightX] = rightX;
    }
    // Sampled once per update, the buttons then behave exactly like keys, press counts included.
    if (buttonCount > kMaxJoyButtons) buttonCount = kMaxJoyButtons;
    for (int i = 0; i < buttonCount; ++i) {
        if (buttons[i] == GLFW_PRESS)
            OnKeyDown(JoyButtonCode(i));
        else
            OnKeyUp(JoyButtonCode(i));
    }
    // A pad unplugged (or swapped for a smaller one) while a button was down reports nothing for that button, and
    // nothing else would ever release its key.
    for (int i = buttonCount; i < kMaxJoyButtons; ++i) OnKeyUp(JoyButtonCode(i));
}

void gxtkInput::EndUpdate() {
    for (int& state : keyStates) state = (state & kReleaseAfterUpdate) ? 0 : state & kHeld;
    charPut = charGet = 0;
}
