#pragma once
// The abstract controls: the argument of MyApp::PlayKey and the index of controlState.
namespace control {
enum : int {
    kUp = 0,
    kLeft = 3,
    kRight = 5,
    kDown = 8,
    kAction1 = 10,
    kAction2 = 11,
    kAction3 = 12,
    kAction4 = 13,
    // Extra controller buttons: held through the character queue; nothing reads 14 and 15, 16 and 17 count as back.
    kExtra1 = 14,
    kExtra2 = 15,
    kBackButtonA = 16,
    kBackButtonB = 17,
    kBack = 99,
};
}  // namespace control
