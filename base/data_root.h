#pragma once
// Where the game's data/ folder is: the current folder (tools and tests run from the build's game folder), beside
// the executable, or the installed data folder as configured (share/skarnfell beside the executable's bin/). A
// candidate counts only when its data/ holds the stamp the asset build writes, so an unrelated data/ folder in the
// player's home is passed over. SKARNFELL_DATA names the folder to use instead.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Written into data/ by the asset build (tools/assetgen/CMakeLists.txt) as "skarnfell data <version>".
inline constexpr const char* kDataStampName = "skarnfell-data.txt";

// The folders searched, in order, each one a candidate to hold data/. The current folder is "." so that paths
// stay relative to it as before.
std::vector<std::string> DataRootCandidates(const std::string& executablePath);

// What the choice needs to know of the file system: real folders in the game, a table in tests.
struct DataProbe {
    std::function<bool(const std::string&)> isDirectory;
    // True for a data folder that holds the stamp.
    std::function<bool(const std::string&)> hasStamp;
};

// The folder holding data/. An override (SKARNFELL_DATA; null or empty when unset) names the data folder itself or
// the folder holding it and is taken as it is, stamp or not; without one, the first candidate whose data/ holds the
// stamp. Nothing when neither gives a data folder.
std::optional<std::string> ChooseDataRoot(const std::string& executablePath, const char* override,
                                          const DataProbe& probe);

// The data folders that were looked at, as absolute paths, each once, for the message when none holds the data.
std::vector<std::string> SearchedDataFolders(const std::string& executablePath, const char* override,
                                             const std::string& currentFolder);

// Reads the stamp in a data folder.
bool HasDataStamp(const std::string& dataFolder);
// Directory tests and stamp reads on the real file system.
DataProbe FileSystemProbe();

// The running executable with symlinks resolved (/proc/self/exe), or empty when it cannot be read.
std::string ExecutablePath();

}  // namespace app
