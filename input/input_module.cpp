/*
 * Module-level input calls, each handed to the one gxtkInput set by SetInputDevice, which must
 * come first since every call except AccelX and AccelY goes through device. Mouse button b reads
 * key code b + 1, and touch finger f reads kFirstTouchCode + f.
 */
#include "input/input_device.h"
#include "input/key_codes.h"

namespace input {
gxtkInput* device = nullptr;

int SetInputDevice(gxtkInput* dev) {
    device = dev;
    return 0;
}

int KeyDown(int code) { return device->KeyDown(code); }
int GetChar() { return device->GetChar(); }
int EnableKeyboard() { return device->SetKeyboardEnabled(1); }
int DisableKeyboard() { return device->SetKeyboardEnabled(0); }
float MouseX() { return device->MouseX(); }
float MouseY() { return device->MouseY(); }
int MouseDown(int button) { return device->KeyDown(button + 1); }
int MouseHit(int button) { return device->KeyHit(button + 1); }
int TouchDown(int finger) { return device->KeyDown(kFirstTouchCode + finger); }
float TouchX(int finger) { return device->TouchX(finger); }
float TouchY(int finger) { return device->TouchY(finger); }
// Each joystick unit owns as many axis indexes as button codes.
float JoyX(int index, int unit) { return device->JoyX(index + kJoyUnitStride * unit); }
// Index 1 of unit 0 reaches the device's flipped right stick; any unit above 0 gives an index of
// 16 or more, which reads 0.
float JoyY(int index, int unit) { return device->JoyY(index + kJoyUnitStride * unit); }
int JoyDown(int button, int unit) { return device->KeyDown(JoyButtonCode(button, unit)); }
float AccelX() { return 0; }
float AccelY() { return 0; }
}  // namespace input
