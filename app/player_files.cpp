/*
 * Works out the player's folders from an environment lookup and the text of user-dirs.dirs, copies
 * an older state file into place, and sends state loads and saves through one path held here.
 * PlayerFoldersFromEnvironment computes the folders twice: once to learn where user-dirs.dirs
 * lives, then again with that file's text so its picture folder can count. Until SetStateFilePath
 * is called, SavePlayerState and LoadPlayerState use .marmostate in the current folder. Save
 * failures are reported once per process.
 */
#include "app/player_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/state_file.h"

namespace app {
namespace {
namespace fs = std::filesystem;

std::string statePath = ".marmostate";
// Set by the first failed save and never cleared, so later failures stay silent.
bool saveFailureReported = false;

std::string Lookup(const EnvLookup& env, const char* name) {
    const char* value = env(name);
    return value ? value : "";
}

// An XDG base folder: the variable when it holds an absolute path, else the default under HOME.
std::string BaseFolder(const EnvLookup& env, const char* variable, const char* underHome) {
    std::string value = Lookup(env, variable);
    // Only an absolute value counts: XDG_DATA_HOME=data falls back to HOME/.local/share.
    if (!value.empty() && value[0] == '/') return value;
    std::string home = Lookup(env, "HOME");
    return home.empty() ? std::string() : home + "/" + underHome;
}

// An empty folder stays empty, so without HOME the result is no path rather than one at the root.
std::string Join(const std::string& folder, const char* name) { return folder.empty() ? folder : folder + "/" + name; }

std::string Trimmed(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives empty text.
    text << file.rdbuf();
    return text.str();
}

void ReportSaveFailure(const std::string& reason) {
    if (saveFailureReported) return;
    saveFailureReported = true;
    std::fprintf(stderr, "skarnfell: cannot save scores and settings to %s (%s); playing on with them in memory\n",
                 statePath.c_str(), reason.c_str());
}
}  // namespace

std::string PicturesFromUserDirs(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        line = Trimmed(line);
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        // Quotes around the whole value are dropped, so "$HOME/Pics" in quotes becomes $HOME/Pics.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) {
            // With no home to expand into, the line is skipped and any earlier assignment stands.
            if (home.empty()) continue;
            value = home + value.substr(5);
        }
        found = value;  // the last assignment wins, as when the shell reads the file
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    if (found.empty() || found[0] != '/') return {};
    if (fs::path(found).lexically_normal() == fs::path(home).lexically_normal()) return {};
    return found;
}

PlayerFolders ComputePlayerFolders(const EnvLookup& env, const std::string& userDirs) {
    PlayerFolders folders;
    folders.data = Join(BaseFolder(env, "XDG_DATA_HOME", ".local/share"), "skarnfell");
    const std::string configBase = BaseFolder(env, "XDG_CONFIG_HOME", ".config");
    folders.config = Join(configBase, "skarnfell");
    folders.userDirsFile = Join(configBase, "user-dirs.dirs");
    std::string pictures = Lookup(env, "XDG_PICTURES_DIR");
    // An absolute XDG_PICTURES_DIR in the environment wins over the file.
    if (pictures.empty() || pictures[0] != '/') pictures = PicturesFromUserDirs(userDirs, Lookup(env, "HOME"));
    // For example, "/home/u/Pictures" gives "/home/u/Pictures/Skarnfell"; with no picture folder
    // the result is the data folder's screenshots, or empty when there is no data folder.
    folders.screenshots = pictures.empty() ? Join(folders.data, "screenshots") : pictures + "/Skarnfell";
    return folders;
}

PlayerFolders PlayerFoldersFromEnvironment() {
    const EnvLookup env = [](const char* name) -> const char* { return std::getenv(name); };
    const PlayerFolders withoutUserDirs = ComputePlayerFolders(env, {});
    // Without a config folder there is no file to read, so the first result stands.
    if (withoutUserDirs.userDirsFile.empty()) return withoutUserDirs;
    return ComputePlayerFolders(env, ReadFile(withoutUserDirs.userDirsFile));
}

bool MigrateStateFile(const std::string& target, const std::vector<std::string>& sources) {
    std::error_code ec;
    // An existing target is never overwritten; if the check itself errs, the target counts as
    // missing.
    if (target.empty() || fs::exists(target, ec)) return false;
    for (const std::string& source : sources) {
        if (!fs::is_regular_file(source, ec)) continue;
        fs::create_directories(fs::path(target).parent_path(), ec);
        // Only the first regular-file source is tried; if its copy fails, later sources are not.
        return fs::copy_file(source, target, ec);
    }
    return false;
}

void SetStateFilePath(const std::string& path) { statePath = path; }
const std::string& StateFilePath() { return statePath; }

int SavePlayerState(const String& text) {
    const fs::path folder = fs::path(statePath).parent_path();
    std::error_code ec;
    // create_directories returns false both for an existing folder and on error; only a set error
    // code means failure.
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec) {
        ReportSaveFailure(ec.message());
        return -1;
    }
    // Cleared so a stale errno is not reported; a failure that leaves errno at zero is reported as
    // a short write.
    errno = 0;
    int result = statefile::SaveStateFile(text, statePath.c_str());
    if (result != 0) ReportSaveFailure(errno ? std::strerror(errno) : "short write");
    return result;
}

String LoadPlayerState() { return statefile::LoadStateFile(statePath.c_str()); }

}  // namespace app
