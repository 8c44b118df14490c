/*
 * Finds the folder that holds the game's data/ folder, and lists what was searched when none
 * qualifies. Candidates come from DataRootCandidates in a fixed order: the current folder, the
 * executable's folder, then that folder joined with the build-time SKARNFELL_DATA_FROM_BIN path.
 * ChooseDataRoot asks a DataProbe about each, so tests can use a table instead of the file system,
 * and an override skips the stamp check. SearchedDataFolders follows the same choice of paths for
 * the error message.
 */
#include "base/data_root.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#ifndef SKARNFELL_DATA_FROM_BIN
#error "the build names the installed data folder relative to the installed executable"
#endif

namespace app {
namespace {
namespace fs = std::filesystem;

// Null and "" both count as unset.
bool Given(const char* value) { return value && *value; }

// "x/data/" and "x/data" alike: the path without trailing slashes ("/" stays).
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The override names either the folder holding data/ or a folder called data itself.
std::optional<std::string> OverrideRoot(const std::string& value, const DataProbe& probe) {
    const std::string folder = Trimmed(value);
    // The holding folder is tried first: "/opt/game/" becomes "/opt/game" and wins if
    // /opt/game/data is a folder.
    if (probe.isDirectory(folder + "/data")) return folder;
    const fs::path path(folder);
    // Otherwise a folder named data is the data folder itself: "/opt/game/data" gives root
    // "/opt/game", and a bare "data" has no parent, so "." stands for the current folder.
    if (path.filename() == "data" && probe.isDirectory(folder)) {
        const std::string parent = path.parent_path().string();
        return parent.empty() ? std::string(".") : parent;
    }
    return std::nullopt;
}
}  // namespace

std::vector<std::string> DataRootCandidates(const std::string& executablePath) {
    std::vector<std::string> roots{"."};
    // Without a known executable only the current folder is searched.
    if (executablePath.empty()) return roots;
    const fs::path bin = fs::path(executablePath).parent_path();
    roots.push_back(bin.lexically_normal().string());
    roots.push_back((bin / SKARNFELL_DATA_FROM_BIN).lexically_normal().string());
    return roots;
}

std::optional<std::string> ChooseDataRoot(const std::string& executablePath, const char* override,
                                          const DataProbe& probe) {
    // An override is final: if it names no data folder the result is empty and the candidates are
    // not tried.
    if (Given(override)) return OverrideRoot(override, probe);
    for (const std::string& root : DataRootCandidates(executablePath)) {
        const std::string data = root + "/data";
        if (probe.isDirectory(data) && probe.hasStamp(data)) return root;
    }
    return std::nullopt;
}

std::vector<std::string> SearchedDataFolders(const std::string& executablePath, const char* override,
                                             const std::string& currentFolder) {
    std::vector<std::string> looked;
    auto add = [&](const std::string& path) {
        // Relative paths are joined to currentFolder so the message shows absolute paths; trimming
        // and the duplicate check collapse "." and the executable's folder when the game runs from
        // beside its binary.
        const std::string shown = Trimmed((fs::path(currentFolder) / path).lexically_normal().string());
        if (std::find(looked.begin(), looked.end(), shown) == looked.end()) looked.push_back(shown);
    };
    if (Given(override)) {
        add(override);
    } else {
        for (const std::string& root : DataRootCandidates(executablePath)) add(root + "/data");
    }
    return looked;
}

bool HasDataStamp(const std::string& dataFolder) {
    // The stamp's first two words must be "skarnfell" and "data"; anything after them is not read,
    // and a missing or shorter file fails.
    std::ifstream stamp(dataFolder + "/" + kDataStampName);
    std::string name, kind;
    return stamp >> name >> kind && name == "skarnfell" && kind == "data";
}

DataProbe FileSystemProbe() {
    return DataProbe{[](const std::string& path) {
                         std::error_code ec;
                         return fs::is_directory(path, ec);
                     },
                     HasDataStamp};
}

std::string ExecutablePath() {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the length it returns bounds the string; a failure
    // gives the empty path.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace app
