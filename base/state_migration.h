#pragma once
// Where this run keeps the player's state: the player's data folder, with the state file of an older version (which
// kept it in the game folder) copied there once.
#include <string>
#include <vector>

namespace app {

struct MigrationResult {
    enum Outcome { kNothingToDo, kCopied, kFailed } outcome = kNothingToDo;
    // When it failed: which old file, and why.
    std::string source, reason;
};

// Copies the first existing source to target when nothing is at target yet, creating its folder (0700). The
// sources are never moved or deleted. An old file that cannot be read or copied is a failure: nothing is written,
// so the next start tries again.
MigrationResult MigrateStateFile(const std::string& target, const std::vector<std::string>& sources);

struct StateLocation {
    std::string path;
    // Non-empty when this run must not write the state file: what to tell the player.
    std::string keepUnwritten;
    // Non-empty when the state stays outside the data folder: what to tell the player.
    std::string notice;
};

// The state file in dataFolder, after migrating the first old file there. When dataFolder cannot be made (a file
// stands in its place), the first old file that exists is used where it is, else ./.marmostate, so the old scores
// still load and new rounds are still kept.
StateLocation SettleStateFile(const std::string& dataFolder, const std::vector<std::string>& oldFiles);

}  // namespace app
