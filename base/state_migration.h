#pragma once
// Moving the state file of an older version, which kept it in the game folder, to the player's data folder.
#include <string>
#include <vector>

namespace app {

// Copies the first existing source to target when target does not exist yet, creating its folder. The sources are
// never moved or deleted. True when a copy was made.
bool MigrateStateFile(const std::string& target, const std::vector<std::string>& sources);

}  // namespace app
