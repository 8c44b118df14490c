/*
 * Works out the player's data, config and screenshot folders from an environment lookup, so tests
 * can pass a table instead of the process environment. Each XDG base is used only when absolute,
 * else falls back under HOME, and with no HOME the folder stays empty. The picture folder needs
 * user-dirs.dirs, whose own path depends on the config base, so PlayerFoldersFromEnvironment
 * computes the folders once without it, reads that file, then computes them again.
 */
#include "base/player_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/user_dirs.h"

namespace app {
namespace {

std::string Lookup(const EnvLookup& env, const char* name) {
    const char* value = env(name);
    return value ? value : "";
}

// An XDG base folder: the variable when it holds an absolute path, else the default under HOME.
std::string BaseFolder(const EnvLookup& env, const char* variable, const char* underHome) {
    std::string value = Lookup(env, variable);
    if (!value.empty() && value[0] == '/') return value;
    std::string home = Lookup(env, "HOME");
    return home.empty() ? std::string() : home + "/" + underHome;
}

// An empty base stays empty rather than becoming "/skarnfell" at the file-system root.
std::string Join(const std::string& folder, const char* name) { return folder.empty() ? folder : folder + "/" + name; }

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

PlayerFolders ComputePlayerFolders(const EnvLookup& env, const std::string& userDirs) {
    PlayerFolders folders;
    folders.data = Join(BaseFolder(env, "XDG_DATA_HOME", ".local/share"), "skarnfell");
    const std::string configBase = BaseFolder(env, "XDG_CONFIG_HOME", ".config");
    folders.config = Join(configBase, "skarnfell");
    folders.userDirsFile = Join(configBase, "user-dirs.dirs");
    std::string pictures = Lookup(env, "XDG_PICTURES_DIR");
    // An XDG_PICTURES_DIR that is not absolute is ignored in favour of the desktop's user-dirs
    // text.
    if (pictures.empty() || pictures[0] != '/') pictures = PicturesFromUserDirs(userDirs, Lookup(env, "HOME"));
    // With no picture folder, HOME=/home/p gives /home/p/.local/share/skarnfell/screenshots; if
    // the data folder is empty, so is this.
    folders.screenshots = pictures.empty() ? Join(folders.data, "screenshots") : pictures + "/Skarnfell";
    return folders;
}

EnvLookup HomeFromPasswordDatabase(const EnvLookup& env) {
    return [env](const char* name) -> const char* {
        const char* value = env(name);
        // Only HOME is patched, and only when unset or relative; the password entry is taken only
        // when its home is absolute, else HOME stays unset.
        if (std::strcmp(name, "HOME") != 0 || (value && value[0] == '/')) return value;
        const passwd* entry = getpwuid(getuid());
        return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : nullptr;
    };
}

PlayerFolders PlayerFoldersFromEnvironment() {
    const EnvLookup env = HomeFromPasswordDatabase([](const char* name) -> const char* { return std::getenv(name); });
    // userDirsFile is empty when there is no config base, and then no file is read.
    const PlayerFolders withoutUserDirs = ComputePlayerFolders(env, {});
    if (withoutUserDirs.userDirsFile.empty()) return withoutUserDirs;
    return ComputePlayerFolders(env, ReadFile(withoutUserDirs.userDirsFile));
}

}  // namespace app
