#pragma once
// Keyboard, mouse and joystick as one table of key states indexed by the program's key codes, plus the character
// queue, the cursor and the joystick axes. Keys arrive as events; the cursor and joystick are polled per update.
#include "base/gxtk_object.h"

struct GLFWgamepadstate;

constexpr int kReportAxes = 8;
constexpr int kReportButtons = 64;

// A pad GLFW knows the layout of, in GLFW's own order (the layout of GLFWgamepadstate).
struct PadState {
    unsigned char buttons[15];
    float axes[6];
};

// What GLFW reported for the joystick in use in one poll, copied out of GLFW's arrays as each call returned them: a
// later call may free them when the pad disappears.
struct JoystickReport {
    bool present = false;
    float axes[kReportAxes] = {};
    int axisCount = 0;
    // GLFW 3 lists each hat (D-pad) as four more buttons after the real ones.
    unsigned char buttons[kReportButtons] = {};
    int buttonCount = 0;
    int hatCount = 0;
    // Set when GLFW knows the pad's layout; the raw arrays are then not read.
    bool gamepad = false;
    PadState pad = {};
};

// The GLFW joystick calls a poll makes; tests stand a pad of their own behind them.
struct JoystickCalls {
    int (*present)(int jid);
    int (*isGamepad)(int jid);
    int (*gamepadState)(int jid, GLFWgamepadstate* state);
    const float* (*axes)(int jid, int* count);
    const unsigned char* (*buttons)(int jid, int* count);
    const unsigned char* (*hats)(int jid, int* count);
};
extern const JoystickCalls kGlfwJoysticks;

// The first joystick present, in slot order, so a pad in any slot plays and one plugged in mid-run is found.
JoystickReport ReadJoystick(const JoystickCalls& calls);

// Told of every key and character that reaches the input device, in order (a session recorder listens here).
class gxtkInputObserver {
public:
    virtual ~gxtkInputObserver() = default;
    virtual void KeyDown(int code) = 0;
    virtual void KeyUp(int code) = 0;
    virtual void Char(int character) = 0;
};

class gxtkInput : public gxtkObject {
public:
    virtual int SetKeyboardEnabled(int enabled);
    virtual int KeyDown(int code);
    virtual int KeyHit(int code);
    virtual int GetChar();
    virtual float MouseX();
    virtual float MouseY();
    virtual float JoyX(int n);
    virtual float JoyY(int n);
    virtual float JoyZ(int n);
    virtual float TouchX(int finger);
    virtual float TouchY(int finger);
    virtual float AccelX();
    virtual float AccelY();
    virtual float AccelZ();

    // Polls the cursor and the first present joystick (GLFW) into the device.
    void BeginUpdate();
    // Clears press counts and the character queue, and lets up keys tapped since the last update.
    void EndUpdate();
    void OnKeyDown(int code);
    void OnKeyUp(int code);
    void PutChar(int character);

    // The joystick part of BeginUpdate, given what GLFW reported; separate so tests can feed pads.
    void SetJoystick(const JoystickReport& report);
    // Axes and buttons already in the order of the joystick slots.
    void SetJoystick(const float* axes, int axisCount, const unsigned char* buttons, int buttonCount);

    // Tests feed the cursor and joystick themselves and turn polling of the platform off.
    bool pollPlatform = true;
    // None in normal play.
    gxtkInputObserver* observer = nullptr;
    const JoystickCalls* joystickCalls = &kGlfwJoysticks;
    // Whether the last poll found a joystick.
    bool padPresent = false;

    // Bit 8 held, bit 9 a release that waits for the end of the update, bits 0 to 7 presses since the last update.
    int keyStates[512] = {};
    int charQueue[32] = {};
    int charPut = 0;
    int charGet = 0;
    float cursorX = 0;
    float cursorY = 0;
    float joyAxes[6] = {};

    // Whether each Z axis of a joystick without a known layout has been seen at rest, left then right.
    bool zArmed[2] = {};

private:
    void DisarmRestingZ(bool present);
    bool StillHeld(int code) const;
    void Release(int code, bool afterUpdate);
    void ReleaseMerged(int merged, int left, int right, bool afterUpdate);
};

namespace input {
extern gxtkInput* device;

int SetInputDevice(gxtkInput* dev);
int KeyDown(int code);
int GetChar();
int EnableKeyboard();
int DisableKeyboard();
float MouseX();
float MouseY();
int MouseDown(int button);
int MouseHit(int button);
int TouchDown(int finger);
float TouchX(int finger);
float TouchY(int finger);
float JoyX(int index, int unit = 0);
float JoyY(int index, int unit = 0);
int JoyDown(int button, int unit = 0);
float AccelX();
float AccelY();
}  // namespace input
