/*
 * Picks where this run keeps the player's state file and copies an old one there once.
 * SettleStateFile first asks whether the data folder can exist at all; when it cannot, it falls
 * back to the first old file that is a regular file, else ./.marmostate, and sets a notice.
 * Otherwise MigrateStateFile copies the first old file that is present into the folder, but only
 * when nothing stands at the target yet. A failed copy sets keepUnwritten, and the old file is
 * never moved or deleted.
 */
#include "base/state_migration.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/safe_file.h"

namespace app {
namespace {
// lstat does not follow links, so a link to nowhere still counts as present.
bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// stat follows links: an old file reached through a link counts when the link leads to a regular
// file.
bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

MigrationResult MigrateStateFile(const std::string& target, const std::vector<std::string>& sources) {
    MigrationResult result;
    // Anything there, even a link to nowhere, is the player's own and stays.
    if (target.empty() || Exists(target)) return result;
    for (const std::string& source : sources) {
        // A folder is no state file; a file that is there but will not open is, and fails the copy.
        struct stat info;
        // A folder or a missing path is skipped; a stat failure for any other reason, such as no
        // permission, is tried, so its error is reported.
        if (stat(source.c_str(), &info) == 0 ? S_ISDIR(info.st_mode) : errno == ENOENT) continue;
        // Recorded before the copy, so a failure can name the file.
        result.source = source;
        std::string bytes;
        int error = ReadPlayerFile(source, bytes);
        if (error == 0 && !CreateFolderFor(target)) error = errno;
        if (error == 0 && ReplacePlayerFile(target, bytes) != 0) error = errno;
        result.outcome = error == 0 ? MigrationResult::kCopied : MigrationResult::kFailed;
        if (error != 0) result.reason = std::strerror(error);
        // Only the first present source is tried; when it fails, the later ones are not used as a
        // substitute.
        return result;
    }
    return result;
}

StateLocation SettleStateFile(const std::string& dataFolder, const std::vector<std::string>& oldFiles) {
    StateLocation location;
    if (!PlayerFolderUsable(dataFolder)) {
        location.path = "./.marmostate";
        for (const std::string& old : oldFiles) {
            if (IsFile(old)) {
                location.path = old;
                break;
            }
        }
        location.notice = "cannot use " + dataFolder + " for scores and settings (something else is in its place); " +
                          "keeping them in " + location.path;
        return location;
    }
    location.path = dataFolder + "/.marmostate";
    const MigrationResult migration = MigrateStateFile(location.path, oldFiles);
    // Both kNothingToDo and kCopied leave keepUnwritten empty.
    if (migration.outcome == MigrationResult::kFailed) {
        location.keepUnwritten = "cannot copy the old scores and settings from " + migration.source + " (" +
                                 migration.reason + "); playing with defaults, and trying again at the next start";
    }
    return location;
}

}  // namespace app
