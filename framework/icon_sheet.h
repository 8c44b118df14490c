#pragma once
// Image slot 97, the icon sheet ("common/icons"), and what its frames show.
namespace icons {
constexpr int kSheet = 97;
enum Frame : int { kPause = 0, kQuit = 1, kResume = 3, kSound = 4, kMuted = 5, kFocus = 6, kCalibrate = 7 };
// Sound modes 1 to 3 are marked by frames 8 to 10: kModeMark + mode.
constexpr int kModeMark = 7;
}  // namespace icons
