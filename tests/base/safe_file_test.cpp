// Replacing and reading the player's files: through a link to its target, never through a planted name, keeping
// permission bits, private folders, and the lock two copies share.
#include "base/safe_file.h"
#include "base/window_memory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "scratch_dir.h"

namespace {
namespace fs = std::filesystem;

// Adds a permission reader to ScratchDirTest; every path in these tests is relative to the current
// directory.
class SafeFileTest : public ScratchDirTest {
protected:
    // Masks st_mode with 07777 so the file-type bits drop out and only permission, setuid, setgid
    // and sticky bits are compared. A failed stat gives 0xFFFF, which no masked mode can equal.
    // stat follows links, so a link reports its target's mode.
    static unsigned Mode(const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
    }
};

// The cases run in order in one folder, each under its own letter, so one case's files never feed
// another. The written field names the file the replace must actually fill, which differs from
// path whenever path is a link.
TEST_F(SafeFileTest, ReplacingWritesTheFileALinkLeadsToAndNothingElse) {
    fs::create_directories("synced");
    fs::create_directories("game");
    const struct {
        const char* what;
        std::string path;
        void (*make)();
        std::string written;  // where the new bytes must end up
    } cases[] = {
        {"new file", "game/a", [] {}, "game/a"},
        {"link to an existing file", "game/b",
         [] {
             WriteBytes("synced/b", "old");
             // A relative target is read from the link's own folder: game plus ../synced/b is
             // synced/b.
             fs::create_symlink("../synced/b", "game/b");
         },
         "synced/b"},
        {"link to a link to a file", "game/c",
         [] {
             WriteBytes("synced/c", "old");
             fs::create_symlink("c", "synced/c-link");
             // This makes two hops: game/c holds an absolute path to synced/c-link, whose relative
             // target c resolves beside it to synced/c.
             fs::create_symlink(fs::absolute("synced/c-link"), "game/c");
         },
         "synced/c"},
        {"link to a file not yet there", "game/d", [] { fs::create_symlink("../synced/d", "game/d"); }, "synced/d"},
        // The old fixed temporary name, planted as a link to a file the player cares about.
        {"planted temporary link", "game/e",
         [] {
             WriteBytes("precious", "keep me");
             WriteBytes("game/e", "old");
             // Both plausible temporary names point at precious; the check after the loop proves
             // the replace wrote through neither of them.
             fs::create_symlink("../precious", "game/e.tmp");
             fs::create_symlink("../precious", "game/.e.tmp");
         },
         "game/e"},
    };
    for (const auto& c : cases) {
        c.make();
        // Taken before the call, so the check below compares with what the case built; a new file
        // must not turn into a link.
        const bool wasLink = fs::is_symlink(c.path);
        ASSERT_EQ(app::ReplacePlayerFile(c.path, "new"), 0) << c.what << ": " << std::strerror(errno);
        EXPECT_EQ(ReadBytes(c.written), "new") << c.what;
        EXPECT_EQ(fs::is_symlink(c.path), wasLink) << c.what << ": the link stays a link";
    }
    EXPECT_EQ(ReadBytes("precious"), "keep me");
    // Any leftover temporary would carry .tmp- in its name. The planted e.tmp and .e.tmp lack the
    // dash, so they do not trip this scan.
    for (const char* folder : {"game", "synced"}) {
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// A file that existed keeps its exact mode, even the group-writable 0660, while a file that did
// not exist gets 0600.
TEST_F(SafeFileTest, PermissionBitsAreKeptAndNewFilesArePrivate) {
    const struct {
        const char* what;
        int before;  // -1: no file yet
        unsigned after;
    } cases[] = {
        {"new file", -1, 0600},
        {"the player's 0600", 0600, 0600},
        {"a shared 0644", 0644, 0644},
        {"group-writable 0660", 0660, 0660},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = "f" + std::to_string(n++);
        if (c.before >= 0) {
            WriteBytes(path, "old");
            // Set after writing, so the umask in force during WriteBytes does not decide the
            // starting mode.
            ASSERT_EQ(chmod(path.c_str(), c.before), 0);
        }
        ASSERT_EQ(app::ReplacePlayerFile(path, "new"), 0) << c.what;
        EXPECT_EQ(Mode(path), c.after) << c.what;
    }
}

// Each failure must return a negative code and leave errno set. The expected code is -1 where the
// path cannot be reached at all, and -2 where a folder sits in the file's place.
TEST_F(SafeFileTest, AFailedReplaceLeavesTheOldFileAndNoTemporary) {
    const struct {
        const char* what;
        std::string path;
        int result;
    } cases[] = {
        {"folder missing", "missing/a", -1},
        {"a folder in the file's place", "taken", -2},
        {"links in a circle", "loop", -1},
    };
    fs::create_directories("taken/keep");
    // The link names itself, so following it fails with ELOOP.
    fs::create_symlink("loop", "loop");
    for (const auto& c : cases) {
        // Cleared first, so a nonzero value afterwards can only come from the call.
        errno = 0;
        EXPECT_EQ(app::ReplacePlayerFile(c.path, "new"), c.result) << c.what;
        EXPECT_NE(errno, 0) << c.what << ": the reason is kept";
    }
    EXPECT_TRUE(fs::exists("taken/keep"));
    // Only the two entries made above remain: no case left a temporary, and no missing/ folder was
    // created.
    EXPECT_EQ(Listing(), "loop taken ");
}

// ReadPlayerFile returns 0 or an errno value. A dangling link reads as ENOENT, like a missing
// name, and a FIFO is refused with EINVAL.
TEST_F(SafeFileTest, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    WriteBytes("file", "bytes");
    WriteBytes("plain", "x");
    fs::create_directories("folder");
    fs::create_symlink("loop", "loop");
    fs::create_symlink("nowhere", "dangling");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const struct {
        std::string path;
        int error;
        std::string bytes;
    } cases[] = {
        {"file", 0, "bytes"}, {"missing", ENOENT, ""}, {"dangling", ENOENT, ""}, {"folder", EISDIR, ""},
        {"loop", ELOOP, ""},  {"plain/x", ENOTDIR, ""}, {"pipe", EINVAL, ""},
    };
    for (const auto& c : cases) {
        // Preset to stale so that each case proves the buffer is emptied on failure rather than
        // left as it was.
        std::string bytes = "stale";
        EXPECT_EQ(app::ReadPlayerFile(c.path, bytes), c.error) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
    }
}

// CreatePlayerFolder makes every missing level 0700 and leaves a folder that was already there
// alone. It returns true when the folder already exists and fails with ENOTDIR when a file stands
// in the path.
TEST_F(SafeFileTest, FoldersAreCreatedPrivateAndOnlyWhereNothingElseIs) {
    WriteBytes("file", "x");
    fs::create_directories("shared");
    ASSERT_EQ(chmod("shared", 0755), 0);
    EXPECT_TRUE(app::CreatePlayerFolder("shared/a/b"));
    EXPECT_EQ(Mode("shared/a"), 0700u);
    EXPECT_EQ(Mode("shared/a/b"), 0700u);
    EXPECT_EQ(Mode("shared"), 0755u) << "a folder that was there keeps its mode";
    EXPECT_TRUE(app::CreatePlayerFolder("shared/a/b"));
    EXPECT_FALSE(app::CreatePlayerFolder("file/a"));
    EXPECT_EQ(errno, ENOTDIR);

    const struct {
        std::string folder;
        bool usable;
    } cases[] = {{"shared", true}, {"new/deeper", true}, {"file", false}, {"file/a", false}};
    for (const auto& c : cases) EXPECT_EQ(app::PlayerFolderUsable(c.folder), c.usable) << c.folder;
}

// flock locks belong to an open file, so a second lock in the same process waits on the first as another copy would.
TEST_F(SafeFileTest, TheLockIsExclusiveAndNeverFollowsALink) {
    {
        app::PlayerFileLock first("state.lock");
        EXPECT_TRUE(first.Held());
        // Same name in the same process: the second lock opens its own file and so waits on the
        // first.
        app::PlayerFileLock second("state.lock");
        EXPECT_FALSE(second.Held()) << "given up after a short wait";
    }
    // Both locks above have gone out of scope, so this one must succeed at once.
    app::PlayerFileLock again("state.lock");
    EXPECT_TRUE(again.Held()) << "released with its holder";
    EXPECT_EQ(Mode("state.lock"), 0600u);

    WriteBytes("precious", "keep me");
    // The lock name is a link to precious; the lock refuses it, and the target's bytes stay
    // untouched.
    fs::create_symlink("precious", "planted.lock");
    app::PlayerFileLock planted("planted.lock");
    EXPECT_FALSE(planted.Held());
    EXPECT_EQ(ReadBytes("precious"), "keep me");
}

// Copies that reach one state file by different roads must wait on one lock, or both save and one loses its rounds.
TEST_F(SafeFileTest, EveryRoadToOneFileTakesOneLock) {
    fs::create_directories("synced/deep");
    fs::create_directories("game");
    WriteBytes("synced/state", "scores");
    fs::create_symlink("../synced/state", "game/relative");
    fs::create_symlink(fs::absolute("synced/state"), "game/absolute");
    fs::create_symlink("relative", "game/chain");
    // The lock lives in the canonical folder of the resolved file, named after that file plus
    // .lock. For example, game/chain leads to relative, then to ../synced/state, giving the
    // canonical synced folder plus /state.lock.
    const std::string lock = app::PlayerFileLockPath("synced/state");
    EXPECT_EQ(lock, fs::canonical("synced").string() + "/state.lock");
    for (const char* road : {"game/relative", "game/absolute", "game/chain", "synced/deep/../state", "./synced/state"})
        EXPECT_EQ(app::PlayerFileLockPath(road), lock) << road;
    // A plain name with no file behind it still gets its folder made canonical.
    EXPECT_EQ(app::PlayerFileLockPath("game/other"), fs::canonical("game").string() + "/other.lock");
    // When the folder itself is missing, the path is kept as given.
    EXPECT_EQ(app::PlayerFileLockPath("nowhere/state"), "nowhere/state.lock") << "a folder not there yet";

    app::PlayerFileLock first(app::PlayerFileLockPath("game/relative"));
    ASSERT_TRUE(first.Held());
    // Reached directly instead of through a link, yet it is the same lock, so it is refused.
    app::PlayerFileLock second(app::PlayerFileLockPath("synced/state"));
    EXPECT_FALSE(second.Held());
}

// The window memory is written the same way: its folder private, through the player's link, past a planted name.
TEST_F(SafeFileTest, TheWindowMemoryIsWrittenTheSameWay) {
    fs::create_directories("conf/skarnfell");
    WriteBytes("dotfiles/window", "1 2 300 200 0\n");
    fs::create_symlink("../../dotfiles/window", "conf/skarnfell/window");
    WriteBytes("precious", "keep me");
    // Planted beside the real link under a name a temporary might take, pointing two levels up at
    // precious.
    fs::create_symlink("../../precious", "conf/skarnfell/window.tmp");
    // The five values come back in the order given, as the read below shows.
    app::WriteWindowMemory("conf/skarnfell/window", app::WindowGeometry{5, 6, 700, 500, false});
    EXPECT_EQ(ReadBytes("dotfiles/window"), "5 6 700 500 0\n");
    EXPECT_TRUE(fs::is_symlink("conf/skarnfell/window"));
    EXPECT_EQ(ReadBytes("precious"), "keep me");

    // Writes the default geometry into a tree that does not exist: each new folder must be made
    // 0700 and the file 0600.
    app::WriteWindowMemory("new/skarnfell/window", app::WindowGeometry{});
    EXPECT_EQ(Mode("new"), 0700u);
    EXPECT_EQ(Mode("new/skarnfell"), 0700u);
    EXPECT_EQ(Mode("new/skarnfell/window"), 0600u);
}
}  // namespace
