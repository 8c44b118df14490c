#pragma once
// Where the game's data/ folder is: the current folder (tools and tests run from the build's game folder), beside
// the executable, or the installed data folder as configured (share/skarnfell beside the executable's bin/).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The folders searched, in order, each one a candidate to hold data/. The current folder is "." so that paths
// stay relative to it as before.
std::vector<std::string> DataRootCandidates(const std::string& executablePath);

// The first candidate whose data/ exists, by the given predicate (a directory test in the game, a table in tests).
std::optional<std::string> ChooseDataRoot(const std::string& executablePath,
                                          const std::function<bool(const std::string&)>& isDirectory);

// The running executable with symlinks resolved (/proc/self/exe), or empty when it cannot be read.
std::string ExecutablePath();

}  // namespace app
