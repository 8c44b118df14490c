#pragma once
// Where the player's own files live: scores in the XDG data folder, window memory in the XDG config folder,
// screenshots in the picture folder. Worked out once at start from the environment.
#include <functional>
#include <string>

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

// The lookup with HOME taken from the password database when it is unset or not an absolute path.
EnvLookup HomeFromPasswordDatabase(const EnvLookup& env);

// The folders for this process's environment (reads user-dirs.dirs).
PlayerFolders PlayerFoldersFromEnvironment();

}  // namespace app
