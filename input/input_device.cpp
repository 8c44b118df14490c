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
    if (code == kLeftShift || code == kRightShift) ReleaseMerged(kShift, kLeftShift, kRightShift, afterUpdate);
    if (code == kLeftControl || code == kRightControl)
        ReleaseMerged(kControl, kLeftControl, kRightControl, afterUpdate);
}

// The merged key comes up with the last side, and waits for the end of the update while either side does.
void gxtkInput::ReleaseMerged(int merged, int left, int right, bool afterUpdate) {
    if (StillHeld(left) || StillHeld(right)) return;
    const bool sideWaits = (keyStates[left] & kReleaseAfterUpdate) || (keyStates[right] & kReleaseAfterUpdate);
    Release(merged, afterUpdate || sideWaits);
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
    const JoystickReport report = ReadJoystick(*joystickCalls);
    padPresent = report.present;
    SetJoystick(report);
}

const JoystickCalls kGlfwJoysticks = {glfwJoystickPresent,    glfwJoystickIsGamepad,   glfwGetGamepadState,
                                      glfwGetJoystickAxes,    glfwGetJoystickButtons, glfwGetJoystickHats};

namespace {
template <typename T>
int CopyOut(const T* from, int count, T* to, int room) {
    if (!from || count <= 0) return 0;
    if (count > room) count = room;
    for (int i = 0; i < count; ++i) to[i] = from[i];
    return count;
}
}  // namespace

JoystickReport ReadJoystick(const JoystickCalls& calls) {
    static_assert(sizeof(PadState) == sizeof(GLFWgamepadstate), "PadState mirrors GLFWgamepadstate");
    JoystickReport report;
    int jid = GLFW_JOYSTICK_1;
    while (jid <= GLFW_JOYSTICK_LAST && !calls.present(jid)) ++jid;
    if (jid > GLFW_JOYSTICK_LAST) return report;
    report.present = true;
    GLFWgamepadstate pad;
    if (calls.isGamepad(jid) && calls.gamepadState(jid, &pad)) {
        report.gamepad = true;
        CopyOut(pad.buttons, 15, report.pad.buttons, 15);
        CopyOut(pad.axes, 6, report.pad.axes, 6);
        return report;
    }
    // Each array is copied before the next call, which may free it (a pad unplugged between the calls).
    int count = 0;
    const float* axes = calls.axes(jid, &count);
    report.axisCount = CopyOut(axes, count, report.axes, kReportAxes);
    count = 0;
    const unsigned char* buttons = calls.buttons(jid, &count);
    report.buttonCount = CopyOut(buttons, count, report.buttons, kReportButtons);
    count = 0;
    calls.hats(jid, &count);
    report.hatCount = count > 0 ? count : 0;
    return report;
}

void gxtkInput::SetJoystick(const JoystickReport& report) {
    if (report.gamepad) {
        const PadState& pad = report.pad;
        unsigned char buttons[kPadSlots] = {};
        for (const PadButton& b : kPadButtons) buttons[b.slot] = pad.buttons[b.glfw];
        // The pad's Back is the game's back control too, as Start is.
        if (pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] == GLFW_PRESS) buttons[kJoyStart] = GLFW_PRESS;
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
    DisarmRestingZ(report.present);
}

// On a joystick without a known layout the Z axes may be a throttle or a slider that rests anywhere; one left at
// the top would pull the trigger for good. Each counts only once it has been seen at or below its middle.
void gxtkInput::DisarmRestingZ(bool present) {
    const Axis zAxes[2] = {kLeftZ, kRightZ};
    for (int i = 0; i < 2; ++i) {
        if (!present) {
            zArmed[i] = false;
            continue;
        }
        if (joyAxes[zAxes[i]] <= 0) zArmed[i] = true;
        if (!zArmed[i]) joyAxes[zAxes[i]] = 0;
    }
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
