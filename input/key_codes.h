#pragma once
// GLFW 3 key numbers to the program's own key codes (the Windows virtual-key numbering), and the characters a key
// press queues.

// 0 for keys without a code.
int TransKey(int glfwKey);
int KeyToChar(int code);

// Beyond the keyboard: joystick unit u's button b has code 256 + 16 * u + b (only unit 0 is filled), and finger f
// has code 384 + f (finger 0 reads as the left mouse button).
constexpr int kFirstJoyButtonCode = 256;
constexpr int kJoyUnitStride = 16;
constexpr int kFirstTouchCode = 384;
constexpr int JoyButtonCode(int button, int unit = 0) { return kFirstJoyButtonCode + kJoyUnitStride * unit + button; }

// The joystick buttons of unit 0 as the controls read them: 0 to 3 the actions, 7 back, 8 to 11 the directions.
// A pad GLFW knows has its buttons put on these; other joysticks give their own order.
enum JoySlot : int {
    kJoyA, kJoyB, kJoyX, kJoyY, kJoyLeftBumper, kJoyRightBumper, kJoyBack, kJoyStart,
    kJoyLeft, kJoyUp, kJoyRight, kJoyDown, kJoyLeftThumb, kJoyRightThumb, kJoyGuide,
};
