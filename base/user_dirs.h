#pragma once
// The desktop's user-dirs.dirs file, which names the player's picture folder.
#include <string>

namespace app {

// The picture folder named in user-dirs.dirs, with $HOME expanded; empty when it is not named or names the home
// folder itself (which is how that file says "no such folder").
std::string PicturesFromUserDirs(const std::string& userDirs, const std::string& home);

}  // namespace app
