#pragma once
// The player's state file as the shell's LoadState and SaveState see it: where it is, whether it could be read, and
// whether a failed save has been reported this run. It stays in the current folder until start-up moves it (tests
// and tools rely on that).
#include <string>

#include "base/text.h"

namespace app {

// What a save makes of the state file as another running copy may have left it.
class StateMerge {
public:
    // onDisk is the file's text now, or null when there is no file; the result is written in its place.
    virtual String Merge(const String* onDisk) = 0;

protected:
    ~StateMerge() = default;
};

struct PlayerStateFile {
    std::string path = ".marmostate";
    bool saveFailureReported = false;
    // The file is there but could not be read: this run plays on with defaults and never writes over it.
    bool keepUnwritten = false;

    // A failed save says so on standard error once per run; the game keeps its scores in memory and the previous
    // file stays intact.
    int Save(const String& text);
    // Holds the lock beside the file while it reads the file again and writes what merge makes of it, so two
    // copies saving at once both keep their rounds.
    int Update(StateMerge& merge);
    // The empty text for a missing file; for one that cannot be read too, after saying so.
    String Load();
    // Says once why, and writes nothing to the file for the rest of the run.
    void KeepUnwritten(const std::string& why);
};

}  // namespace app
