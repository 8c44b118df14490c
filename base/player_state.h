#pragma once
// The player's state file as the shell's LoadState and SaveState see it: where it is, and whether a failed save has
// been reported this run. It stays in the current folder until start-up moves it (tests and tools rely on that).
#include <string>

#include "base/text.h"

namespace app {

struct PlayerStateFile {
    std::string path = ".marmostate";
    bool saveFailureReported = false;

    // A failed save says so on standard error once per run; the game keeps its scores in memory and the previous
    // file stays intact.
    int Save(const String& text);
    String Load() const;
};

}  // namespace app
