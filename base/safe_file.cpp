#include "base/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace app {
namespace {
// As many links as the kernel follows before it gives up.
constexpr int kMaxLinks = 40;
constexpr int kLockTries = 200;
constexpr long kLockWaitNs = 10 * 1000 * 1000;

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symlinks ends at (itself when it is no link; the last name when the chain ends nowhere).
int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
        char buffer[4096];
        ssize_t n = readlink(target.c_str(), buffer, sizeof buffer - 1);
        if (n < 0) return errno;
        std::string next(buffer, static_cast<std::size_t>(n));
        target = next[0] == '/' ? next : FolderOf(target) + "/" + next;
    }
    return ELOOP;
}

template <typename T>
T Failed(T result, int error) {
    errno = error;
    return result;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is on disk only once the folder is.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Hidden, beside the file: ".marmostate.tmp-" for ".marmostate", ".window.tmp-" for "window".
std::string TemporaryPrefix(const std::string& target) {
    const std::string name = NameOf(target);
    return (name[0] == '.' ? "" : ".") + name + ".tmp-";
}
constexpr std::size_t kTemporarySuffix = 6;  // mkstemp's XXXXXX

// Written and flushed to disk before it replaces the real file, so a killed process or a full disk leaves either
// the old contents or the new, never a truncated file.
int WriteTemporary(int fd, const std::string& bytes, mode_t mode) {
    int error = 0;
    if (fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || fsync(fd) != 0) error = errno ? errno : EIO;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}
}  // namespace

int ReadPlayerFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Non-blocking, so a pipe in the file's place cannot stall the start.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat info;
    int error = 0;
    if (fstat(fd, &info) != 0) error = errno;
    else if (S_ISDIR(info.st_mode)) error = EISDIR;
    else if (!S_ISREG(info.st_mode)) error = EINVAL;
    char block[4096];
    while (error == 0) {
        ssize_t n = read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        bytes.append(block, static_cast<std::size_t>(n));
    }
    close(fd);
    if (error != 0) bytes.clear();
    return error;
}

int ReplacePlayerFile(const std::string& path, const std::string& bytes) {
    std::string target;
    if (int error = FollowLinks(path, target)) return Failed(-1, error);
    mode_t mode = 0600;
    struct stat info;
    if (stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return Failed(-2, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        mode = info.st_mode & 07777;
    }
    const std::string folder = FolderOf(target);
    // mkstemp makes a new file of its own (O_EXCL): a name planted in the folder is never written through.
    std::string temp = folder + "/" + TemporaryPrefix(target) + std::string(kTemporarySuffix, 'X');
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    int error = WriteTemporary(fd, bytes, mode);
    if (error == 0 && rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temp.c_str());
        return Failed(-2, error);
    }
    SyncFolder(folder);
    return 0;
}

void RemoveLeftoverTemporaries(const std::string& path) {
    std::string target;
    if (FollowLinks(path, target) != 0) return;
    const std::string folder = FolderOf(target), prefix = TemporaryPrefix(target);
    DIR* listing = opendir(folder.c_str());
    if (!listing) return;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTemporarySuffix || name.compare(0, prefix.size(), prefix) != 0) continue;
        struct stat info;
        const std::string leftover = folder + "/" + name;
        if (lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(leftover.c_str());
    }
    closedir(listing);
}

bool CreatePlayerFolder(const std::string& folder) {
    struct stat info;
    if (folder.empty()) return Failed(false, ENOENT);
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode) || Failed(false, ENOTDIR);
    const std::string parent = FolderOf(folder);
    if (parent != folder && !CreatePlayerFolder(parent)) return false;
    if (mkdir(folder.c_str(), 0700) == 0) return true;
    // Another copy may have made it in the meantime.
    return errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolderFor(const std::string& file) {
    return file.find('/') == std::string::npos || CreatePlayerFolder(FolderOf(file));
}

bool PlayerFolderUsable(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    return errno == ENOENT && (FolderOf(folder) == folder || PlayerFolderUsable(FolderOf(folder)));
}

std::string PlayerFileLockPath(const std::string& path) {
    std::string target;
    if (FollowLinks(path, target) != 0) target = path;
    char* folder = realpath(FolderOf(target).c_str(), nullptr);
    if (folder == nullptr) return target + ".lock";
    const std::string canonical = std::string(folder) + (folder[1] == '\0' ? "" : "/") + NameOf(target) + ".lock";
    free(folder);
    return canonical;
}

PlayerFileLock::PlayerFileLock(const std::string& lockPath) {
    fd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    const timespec wait{0, kLockWaitNs};
    for (int i = 0; i < kLockTries && !held_; ++i) {
        held_ = flock(fd_, LOCK_EX | LOCK_NB) == 0;
        if (!held_) nanosleep(&wait, nullptr);
    }
}

PlayerFileLock::~PlayerFileLock() {
    // Closing the file releases the lock.
    if (fd_ >= 0) close(fd_);
}

}  // namespace app
