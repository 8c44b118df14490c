#pragma once
// Where the player's own files live: scores in the XDG data folder, window memory in the XDG config folder,
// screenshots in the picture folder. Worked out once at start from the environment; the state file stays in the
// current folder until then (tests and tools rely on that).
#include <functional>
#include <string>
#include <vector>

#include "app/text.h"

namespace app {

// An environment lookup: the value, or null when the variable is unset.
using EnvLookup = std::function<const char*(const char*)>;

struct PlayerFolders {
    std::string data;         // scores: $XDG_DATA_HOME/skarnfell
    std::string config;       // window memory: $XDG_CONFIG_HOME/skarnfell
    std::string screenshots;  // $XDG_PICTURES_DIR/Skarnfell, else the data folder's screenshots/
    std::string userDirsFile; // where the desktop names its picture folder: $XDG_CONFIG_HOME/user-dirs.dirs
};

// Relative or empty XDG variables are ignored, as the XDG rules ask; without HOME either, a folder is empty.
// userDirs is the text of user-dirs.dirs (empty when there is none).
PlayerFolders ComputePlayerFolders(const EnvLookup& env, const std::string& userDirs);

// The picture folder named in user-dirs.dirs, with $HOME expanded; empty when it is not named or names the home
// folder itself (which is how that file says "no such folder").
std::string PicturesFromUserDirs(const std::string& userDirs, const std::string& home);

// The folders for this process's environment (reads user-dirs.dirs).
PlayerFolders PlayerFoldersFromEnvironment();

// Copies the first existing source to target when target does not exist yet, creating its folder. The sources are
// never moved or deleted. True when a copy was made.
bool MigrateStateFile(const std::string& target, const std::vector<std::string>& sources);

// The state file every later LoadState and SaveState uses.
void SetStateFilePath(const std::string& path);
const std::string& StateFilePath();

// SaveState's and LoadState's file handling. A failed save says so on standard error once per run; the game keeps
// its scores in memory and the previous file stays intact.
int SavePlayerState(const String& text);
String LoadPlayerState();

}  // namespace app
