#pragma once
// Reading and replacing the player's own files without harming them: a file that exists but cannot be read is told
// apart from a missing one, a replacement is written to a fresh temporary file beside the real one and renamed over
// it (through a symlink to its target, keeping its permission bits), and folders are created private.
#include <string>

namespace app {

// 0 with the whole file in bytes; ENOENT when there is no file; any other errno when it exists but cannot be read
// (no permission, a folder in its place, an I/O error).
int ReadPlayerFile(const std::string& path, std::string& bytes);

// Replaces the file at path with bytes. When path is a symlink, the file it leads to is replaced and the link stays.
// A new file gets mode 0600; an existing one keeps its permission bits. 0 on success, -1 when no temporary file can
// be made beside it, -2 when writing or replacing fails; errno then tells why and the old file is unchanged.
int ReplacePlayerFile(const std::string& path, const std::string& bytes);

// Removes what replacing path left behind when a process died mid-write: its temporary files. Only for a caller
// that holds the file's lock, since another copy's write in progress would look the same.
void RemoveLeftoverTemporaries(const std::string& path);

// Creates the folder and any missing parents with mode 0700; true when the folder is there afterwards.
bool CreatePlayerFolder(const std::string& folder);
// The same for the folder a file goes in (nothing to do for a bare name).
bool CreateFolderFor(const std::string& file);

// True when the folder is there or could be created: no file (or anything else) stands where it or a parent
// should be.
bool PlayerFolderUsable(const std::string& folder);

// An exclusive lock held while it lives: flock on a lock file (created 0600, never through a link). Waits a short
// while for another holder; without a lock (a read-only folder, a hung holder) the caller goes on unlocked, since
// refusing to save would lose more than the rare clash.
// The lock file for path: beside the file its links lead to, in that folder's canonical spelling, so copies that
// reach one state file through different links or different spellings of its folder share one lock.
std::string PlayerFileLockPath(const std::string& path);

class PlayerFileLock {
public:
    explicit PlayerFileLock(const std::string& lockPath);
    ~PlayerFileLock();
    PlayerFileLock(const PlayerFileLock&) = delete;
    PlayerFileLock& operator=(const PlayerFileLock&) = delete;
    bool Held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace app
