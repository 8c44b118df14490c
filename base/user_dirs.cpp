/*
 * Reads user-dirs.dirs text line by line, keeps the last picture-folder assignment with $HOME
 * expanded, and rejects a relative result or one naming the home folder itself.
 */
#include "base/user_dirs.h"

#include <filesystem>
#include <sstream>

namespace app {
namespace {
std::string Trimmed(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    // Only spaces, tabs and carriage returns are trimmed; a line of nothing else becomes empty.
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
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
        // Quotes are removed only when both ends have one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) {
            // With no home to expand, the line is skipped, so an earlier assignment still stands.
            if (home.empty()) continue;
            value = home + value.substr(5);
        }
        found = value;  // the last assignment wins, as when the shell reads the file
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    if (found.empty() || found[0] != '/') return {};
    namespace fs = std::filesystem;
    // Normalised so that "/home/p/." or "/home//p" still compares equal to "/home/p".
    if (fs::path(found).lexically_normal() == fs::path(home).lexically_normal()) return {};
    return found;
}

}  // namespace app
