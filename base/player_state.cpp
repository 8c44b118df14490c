/*
 * Reads and writes the player's state file, refusing to write once a read has failed for any
 * reason but the file's absence, so an unreadable file is never overwritten. Save wraps its text
 * in a merge that ignores the disk copy and goes through Update, which creates the folder, takes
 * the lock, rereads the file and replaces it with the merge's result. Each failure kind is
 * reported on standard error at most once.
 */
#include "base/player_state.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/safe_file.h"
#include "base/state_file.h"

namespace app {
namespace {
class Replace : public StateMerge {
public:
    explicit Replace(const String& text) : text_(text) {}
    String Merge(const String*) override { return text_; }

private:
    // A reference: Replace must not outlive the text it was given, which Save keeps in scope.
    const String& text_;
};

std::string Unreadable(const std::string& path, int error) {
    return "cannot read scores and settings from " + path + " (" + std::strerror(error) +
           "); playing with defaults and leaving the file as it is";
}
}  // namespace

int PlayerStateFile::Save(const String& text) {
    Replace replace(text);
    return Update(replace);
}

int PlayerStateFile::Update(StateMerge& merge) {
    if (keepUnwritten) return -1;
    auto reportFailure = [this](const char* reason) {
        if (saveFailureReported) return;
        saveFailureReported = true;
        std::fprintf(stderr, "skarnfell: cannot save scores and settings to %s (%s); playing on with them in memory\n",
                     path.c_str(), reason);
    };
    if (!CreateFolderFor(path)) {
        reportFailure(std::strerror(errno));
        return -1;
    }
    PlayerFileLock lock(PlayerFileLockPath(path));
    // Leftover temporaries are cleared only with the lock held; the save goes on even when it is
    // not.
    if (lock.Held()) RemoveLeftoverTemporaries(path);
    std::string bytes;
    const int readError = ReadPlayerFile(path, bytes);
    // A missing file is an empty start; any other read error stops this and every later save.
    if (readError != 0 && readError != ENOENT) {
        KeepUnwritten(Unreadable(path, readError));
        return -1;
    }
    const String onDisk = statefile::DecodeText(bytes, false);
    // Cleared so that a failed write that sets no errno is reported as a short write.
    errno = 0;
    // The merge sees the disk text only when the read succeeded; ENOENT gives it null.
    int result = ReplacePlayerFile(path, statefile::EncodeUtf8(merge.Merge(readError == 0 ? &onDisk : nullptr)));
    if (result != 0) reportFailure(errno ? std::strerror(errno) : "short write");
    return result;
}

String PlayerStateFile::Load() {
    std::string bytes;
    const int error = ReadPlayerFile(path, bytes);
    if (error == 0) return statefile::DecodeText(bytes);
    if (error != ENOENT) KeepUnwritten(Unreadable(path, error));
    return String();
}

void PlayerStateFile::KeepUnwritten(const std::string& why) {
    if (!keepUnwritten) std::fprintf(stderr, "skarnfell: %s\n", why.c_str());
    keepUnwritten = true;
}

}  // namespace app
