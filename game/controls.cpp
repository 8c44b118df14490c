// The game's one view of input: the pointer and touches in virtual units with their press latches, the abstract
// controls of PlayKey, and the optional control schemes (character-queue controller, on-screen pad, tilt).
#include <cmath>
#include <limits>

#include "framework/control_numbers.h"
#include "framework/globals.h"
#include "framework/icon_sheet.h"
#include "framework/modes.h"
#include "framework/my_app.h"
#include "input/input_device.h"
#include "input/key_codes.h"

namespace {
constexpr int kLeftMouse = 1;
constexpr int kTouches = 10;
// Strictly beyond this the stick counts as a direction.
constexpr float kStickThreshold = 0.4f;

using namespace control;
// Controller letters store kHeld, which stays until the release letter arrives; pad buttons store
// kPressedThisUpdate, which ControlOverlays clears on its next call. PlayKey treats any nonzero
// state as pressed.
constexpr int kHeld = 2, kPressedThisUpdate = 1;

enum class Stick { kNone, kUp, kLeft, kRight, kDown };

// Key lists end at the first 0; the controller's list leaves out the letters it sends as characters.
struct Binding {
    int control;
    int keys[6];
    int controllerKeys[6];
    Stick stick;
};

// Lists with fewer than six entries are zero-filled, and the longest has five, so each list ends
// in a 0 within its six slots. Controls not listed here, such as kExtra1 and the two back buttons,
// have no binding.
constexpr Binding kBindings[] = {
    {kUp, {38, 87, JoyButtonCode(kJoyUp)}, {38, JoyButtonCode(kJoyUp)}, Stick::kUp},
    {kLeft, {37, 65, JoyButtonCode(kJoyLeft)}, {37, JoyButtonCode(kJoyLeft)}, Stick::kLeft},
    {kRight, {39, 68, JoyButtonCode(kJoyRight)}, {39, JoyButtonCode(kJoyRight)}, Stick::kRight},
    {kDown, {40, 83, JoyButtonCode(kJoyDown)}, {40, JoyButtonCode(kJoyDown)}, Stick::kDown},
    {kAction1, {90, 74, 32, 13, JoyButtonCode(kJoyA)}, {32, 13, JoyButtonCode(kJoyA)}, Stick::kNone},
    {kAction2, {88, 75, 17, JoyButtonCode(kJoyB)}, {17, JoyButtonCode(kJoyB)}, Stick::kNone},
    {kAction3, {67, 76, 16, JoyButtonCode(kJoyX)}, {16, JoyButtonCode(kJoyX)}, Stick::kNone},
    {kAction4, {86, 73, JoyButtonCode(kJoyY)}, {JoyButtonCode(kJoyY)}, Stick::kNone},
    {kBack, {27, 46, 8, JoyButtonCode(kJoyStart)}, {27, 46, 8, JoyButtonCode(kJoyStart)}, Stick::kNone},
};

// The order in which the gathering step looks for any active control.
constexpr int kPolledControls[] = {kUp,      kLeft,    kRight,  kDown,        kAction1,     kAction2, kAction3,
                                   kAction4, kExtra1,  kExtra2, kBackButtonA, kBackButtonB, kBack};

// Letters of the character-queue controller: the first presses the control, the second releases it.
struct LetterPair {
    int control;
    char press, release;
};
// All 24 letters differ, so each character maps to at most one control; any other character is
// ignored.
constexpr LetterPair kLetterPairs[] = {
    {kUp, 'W', 'E'},      {kDown, 'X', 'Z'},    {kLeft, 'A', 'Q'},    {kRight, 'D', 'C'},
    {kAction4, 'Y', 'T'}, {kExtra1, 'U', 'F'},  {kExtra2, 'I', 'M'},  {kBackButtonA, 'O', 'G'},
    {kAction1, 'H', 'R'}, {kAction2, 'J', 'N'}, {kAction3, 'K', 'P'}, {kBackButtonB, 'L', 'V'},
};

// A null result makes PlayKey report the control as off, whatever controlState holds for it.
const Binding* FindBinding(int control) {
    for (const Binding& b : kBindings) {
        if (b.control == control) return &b;
    }
    return nullptr;
}

bool StickActive(Stick stick) {
    switch (stick) {
        // Only pad 0's stick is read; a negative Y counts as up.
        case Stick::kUp: return input::device->JoyY(0) < -kStickThreshold;
        case Stick::kLeft: return input::device->JoyX(0) < -kStickThreshold;
        case Stick::kRight: return input::device->JoyX(0) > kStickThreshold;
        case Stick::kDown: return input::device->JoyY(0) > kStickThreshold;
        default: return false;
    }
}

// Pixels to virtual units, truncated toward zero. Before the first render there is no scale yet; the pointer then
// reads 0 rather than an undefined conversion.
int ToVirtual(float pixels, float scale) {
    float units = pixels / scale;
    // A zero scale makes the quotient infinite or NaN. 2147483520 is the largest float below 2^31,
    // so every value that reaches the cast fits in an int. For example, -3.7 units becomes -3.
    if (!std::isfinite(units) || std::fabs(units) >= 2147483520.0f) return 0;
    return static_cast<int>(units);
}
}  // namespace

int MyApp::PlayKey(int n) {
    // Any controller mode other than 0 or 1 reads every control as off.
    if (iCadeControls != 0 && iCadeControls != 1) return 0;
    const Binding* binding = FindBinding(n);
    if (!binding) return 0;
    const int* keys = iCadeControls == 1 ? binding->controllerKeys : binding->keys;
    for (int i = 0; i < 6 && keys[i] != 0; ++i) {
        if (input::device->KeyDown(keys[i])) return 1;
    }
    if (StickActive(binding->stick)) return 1;
    // Back is not checked in controlState under its own index; it is also on while either
    // on-screen back button's state is set.
    if (n == kBack) return controlState[kBackButtonA] != 0 || controlState[kBackButtonB] != 0 ? 1 : 0;
    return controlState[n] != 0 ? 1 : 0;
}

// 1 switches to the character-queue controller. 0 switches back to keys and clears every held
// state, so nothing stays pressed. Other values do nothing.
int MyApp::iCade(int n) {
    if (n == 1) {
        input::device->SetKeyboardEnabled(1);
        iCadeControls = 1;
        // Whatever was typed before the controller took over is dropped.
        do {
            lastChar = input::device->GetChar();
        } while (lastChar != 0);
    } else if (n == 0) {
        input::device->SetKeyboardEnabled(0);
        iCadeControls = 0;
        controlState.fill(0);
    }
    return 0;
}

void MyApp::GatherControls() {
    gxtkInput& in = *input::device;
    // The view offset is removed in device pixels before scaling, so a pointer over the left bar
    // gives negative units.
    mouseX = ToVirtual(in.MouseX() - viewX, scaleX);
    mouseY = ToVirtual(in.MouseY() - viewY, scaleY);
    pointerDown = in.KeyDown(kLeftMouse);
    for (int i = 0; i < kTouches; ++i) {
        touchDown[i] = 0;
        // Touches that are up read kUnsetInt rather than their last position.
        touchX[i] = touchY[i] = kUnsetInt;
        if (in.KeyDown(kFirstTouchCode + i) == 1) {
            touchDown[i] = 1;
            touchX[i] = ToVirtual(in.TouchX(i) - viewX, scaleX);
            touchY[i] = ToVirtual(in.TouchY(i) - viewY, scaleY);
            pointerDown = 1;
        }
    }
    // clickLatch is cleared only when neither the mouse nor any touch is down, so a latched press
    // must be released before clicks count again.
    if (pointerDown == 0) clickLatch = 0;

    bool anyControl = false;
    for (int control : kPolledControls) {
        if (PlayKey(control)) {
            anyControl = true;
            break;
        }
    }
    // In the same way, keyLatch waits until no polled control is active; the scan stops at the
    // first active one.
    if (!anyControl) keyLatch = 0;

    // Both latches must be clear, and both are then set, so the same Back press cannot close the
    // credits and then act again before it is released.
    if (keyLatch == 0 && clickLatch == 0 && PlayKey(kBack) && mode == kTitleMenu && creditsOpen == 1) {
        creditsOpen = 0;
        keyLatch = clickLatch = 1;
    }
}

namespace {
constexpr int kPadSheet = 94;
constexpr int kRoundModes = 5;
constexpr int kPadX = 10, kPadHeight = 11, kPadSize = 12;
constexpr int kPadMargin = 32;
constexpr int kPadMinSize = 8, kPadMaxSize = 25;
constexpr float kPadSpacing = 32;
constexpr float kActionSpacing = 24;
// Spreading two fingers by this many units grows the pad by a tenth.
constexpr int kPinchUnit = 16;
constexpr float kTiltEase = 0.25f, kTiltSnap = 0.005f;
constexpr float kTiltDotReach = 20;
constexpr float kCalibrationInset = 24;

int Upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Drains the whole queue on each call. Negative characters are skipped, and lower case counts as
// upper.
void ReadController(MyApp& g) {
    for (;;) {
        g.lastChar = input::device->GetChar();
        if (g.lastChar == 0) return;
        if (g.lastChar < 0) continue;
        const int c = Upper(g.lastChar);
        for (const LetterPair& pair : kLetterPairs) {
            if (c == pair.press) {
                g.controlState[pair.control] = kHeld;
                break;
            }
            if (c == pair.release) {
                g.controlState[pair.control] = 0;
                break;
            }
        }
    }
}

// Settings 10 and 11 are the pad centre's x and its height above the bottom, each kept at least 32
// units inside the screen. Setting 12 is the size in tenths, kept within 8..25, which is a scale
// of 0.8 to 2.5.
void ClampPadSettings(MyApp& g) {
    int& x = g.settings[kPadX];
    int& height = g.settings[kPadHeight];
    int& size = g.settings[kPadSize];
    if (x <= kPadMargin - 1) x = kPadMargin;
    if (x > jscrw - kPadMargin) x = static_cast<int>(jscrw - kPadMargin);
    if (height <= kPadMargin - 1) height = kPadMargin;
    if (height > jscrh - kPadMargin) height = static_cast<int>(jscrh - kPadMargin);
    if (size <= kPadMinSize - 1) size = kPadMinSize;
    if (size > kPadMaxSize) size = kPadMaxSize;
}

// While paused the pad follows touch 0, and two touches spread or pinch it.
void MoveAndPinchPad(MyApp& g) {
    // The drag box is the pad image at triple size, checked against touch 0 only.
    g.SetSize(3);
    const bool secondUp = g.touchDown[1] == 0;
    if (g.Button0(kPadSheet, g.dpadX, g.dpadY, 0) && secondUp) {
        g.settings[kPadX] = g.touchX[0];
        g.settings[kPadHeight] = static_cast<int>(jscrh - g.touchY[0]);
    }
    if (secondUp) {
        g.pinchActive = 0;
        g.pinchStartSpan = 0;
    }
    if (g.touchDown[0] == 1 && g.touchDown[1] == 1) {
        // The span is the horizontal finger distance in whole 16-unit steps. The first two-finger
        // update only records it; later ones add the change. For example, fingers 160 then 192
        // units apart give spans 10 and 12, so the size grows by 2. The next OnScreenPad call
        // clamps the result.
        g.pinchSpan = std::abs(g.touchX[0] - g.touchX[1]) / kPinchUnit;
        if (g.pinchActive == 0) {
            g.pinchActive = 1;
        } else {
            g.settings[kPadSize] += g.pinchSpan - g.pinchStartSpan;
        }
        g.pinchStartSpan = g.pinchSpan;
    }
}

void OnScreenPad(MyApp& g) {
    ClampPadSettings(g);
    g.dpadX = g.settings[kPadX];
    // The stored height is measured from the bottom, so the pad keeps its distance from the bottom
    // edge when the screen height changes.
    g.dpadY = static_cast<int>(jscrh - g.settings[kPadHeight]);
    // For example, size 12 gives a scale of 1.2, which places each arrow 38.4 units from the
    // centre.
    g.dpadScale = g.settings[kPadSize] / 10.0f;
    g.ResetDraw();
    g.SetCol(255, 255, 255, 0.6f);
    g.SetSize(g.dpadScale);

    struct Direction {
        float dx, dy;
        int frame, control;
    };
    const Direction directions[] = {{-1, 0, 4, kLeft}, {0, -1, 1, kUp}, {0, 1, 9, kDown}, {1, 0, 6, kRight}};
    const float reach = kPadSpacing * g.dpadScale;
    for (const Direction& d : directions) {
        // While paused, the arrows are still drawn and hit-tested but set no state.
        if (g.Button(kPadSheet, g.dpadX + d.dx * reach, g.dpadY + d.dy * reach, d.frame) && g.paused == 0)
            g.controlState[d.control] = kPressedThisUpdate;
    }
    g.DrawImg(kPadSheet, g.dpadX, g.dpadY, 5);

    if (g.paused > 0) MoveAndPinchPad(g);

    g.SetSize(1.5f * g.dpadScale);
    const float step = kActionSpacing * g.dpadScale;
    // The action buttons mirror the pad across the screen's width, offset diagonally by 24 units
    // per unit of scale.
    if (g.Button(kPadSheet, jscrw - g.dpadX + step, g.dpadY - step, 0)) g.controlState[kAction1] = kPressedThisUpdate;
    if (g.Button(kPadSheet, jscrw - (g.dpadX + step), g.dpadY + step, 0))
        g.controlState[kAction2] = kPressedThisUpdate;
}

void TiltIndicator(MyApp& g) {
    g.ResetDraw();
    g.SetSize(1.5f);
    g.SetCol(255, 255, 255, 0.8f);
    g.tiltRawX = input::device->AccelX() - g.accelZeroX;
    g.tiltRawY = input::device->AccelY() - g.accelZeroY;
    // Each update closes a quarter of the gap to the raw reading: moving from 0 toward 0.4 gives
    // 0.1, then 0.175. Once the gap is under 0.005, the value snaps to the raw reading.
    g.tiltX = g.tiltX - (g.tiltX - g.tiltRawX) * kTiltEase;
    g.tiltY = g.tiltY - (g.tiltY - g.tiltRawY) * kTiltEase;
    if (std::fabs(g.tiltX - g.tiltRawX) < kTiltSnap) g.tiltX = g.tiltRawX;
    if (std::fabs(g.tiltY - g.tiltRawY) < kTiltSnap) g.tiltY = g.tiltRawY;
    // Calibrating stores the current reading as zero. The raw tilt above was already taken, so the
    // new zero takes effect on the next update.
    if (g.Button(icons::kSheet, kCalibrationInset, jscrh - kCalibrationInset, icons::kCalibrate)) {
        g.accelZeroX = input::device->AccelX();
        g.accelZeroY = input::device->AccelY();
    }
    g.SetCol(100, 255, 100, 0.6f);
    g.SetSize(1);
    // The dot moves 20 units per unit of tilt from the calibration button's centre.
    g.Oval(kCalibrationInset + g.tiltX * kTiltDotReach, jscrh - kCalibrationInset + g.tiltY * kTiltDotReach, 4, 4);
}
}  // namespace

void MyApp::ControlOverlays() {
    if (iCadeControls == 1) ReadController(*this);
    // On-screen presses last one update; controller holds wait for their release letter.
    for (int& state : controlState) {
        if (state == kPressedThisUpdate) state = 0;
    }
    if (OnScreenControls == 1 && mode > kRoundModes && iCadeControls == 0) OnScreenPad(*this);
    if (AccelerometerControls == 1 && iCadeControls == 0) TiltIndicator(*this);
    // The tilt indicator does not run in controller mode, so its values are zeroed rather than
    // left at their last reading.
    if (iCadeControls == 1) tiltRawX = tiltRawY = tiltX = tiltY = 0;
}
