/*
 * Tests where the player's files live and how they are kept. The data, config and screenshot
 * folders are computed from an environment lookup and the text of user-dirs.dirs. An old state
 * file is copied once into the new folder, with fallbacks when that folder cannot be used.
 * PlayerStateFile loads, saves and merges the state; a file that exists but cannot be read is
 * never replaced, and a failing save reports once on stderr. The state tests run in a scratch
 * folder.
 */
#include "base/player_folders.h"
#include "base/player_state.h"
#include "base/state_migration.h"
#include "base/user_dirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "scratch_dir.h"

namespace {
using app::ComputePlayerFolders;
using app::PicturesFromUserDirs;

// The lambda holds its own copy of the map, so the c_str pointers it returns stay valid for as
// long as the lookup lives.
app::EnvLookup Env(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

// Data goes under XDG_DATA_HOME or HOME/.local/share, and config under XDG_CONFIG_HOME or
// HOME/.config, each with /skarnfell appended. An XDG value counts only when it is absolute and
// non-empty. Screenshots go to the pictures folder plus /Skarnfell, with XDG_PICTURES_DIR in the
// environment winning over user-dirs.dirs, and otherwise to data/screenshots. Without HOME or XDG
// folders all three are empty.
TEST(PlayerFolders, FollowTheXdgVariablesWithHomeDefaults) {
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        std::string userDirs;
        std::string data, config, screenshots;
    } cases[] = {
        {"defaults under HOME", {{"HOME", "/home/p"}}, "",
         "/home/p/.local/share/skarnfell", "/home/p/.config/skarnfell", "/home/p/.local/share/skarnfell/screenshots"},
        {"XDG folders set",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/conf"}}, "",
         "/x/data/skarnfell", "/x/conf/skarnfell", "/x/data/skarnfell/screenshots"},
        {"relative or empty XDG values are ignored",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_CONFIG_HOME", ""}}, "",
         "/home/p/.local/share/skarnfell", "/home/p/.config/skarnfell", "/home/p/.local/share/skarnfell/screenshots"},
        {"picture folder from the environment",
         {{"HOME", "/home/p"}, {"XDG_PICTURES_DIR", "/home/p/Bilder"}}, "XDG_PICTURES_DIR=\"$HOME/Other\"",
         "/home/p/.local/share/skarnfell", "/home/p/.config/skarnfell", "/home/p/Bilder/Skarnfell"},
        {"picture folder from user-dirs.dirs", {{"HOME", "/home/p"}}, "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
         "/home/p/.local/share/skarnfell", "/home/p/.config/skarnfell", "/home/p/Pictures/Skarnfell"},
        {"no HOME and no XDG folders", {}, "", "", "", ""},
    };
    for (const auto& c : cases) {
        app::PlayerFolders f = ComputePlayerFolders(Env(c.env), c.userDirs);
        EXPECT_EQ(f.data, c.data) << c.what;
        EXPECT_EQ(f.config, c.config) << c.what;
        EXPECT_EQ(f.screenshots, c.screenshots) << c.what;
    }
    // The user-dirs.dirs path follows the config home, even when HOME is unset.
    EXPECT_EQ(ComputePlayerFolders(Env({{"XDG_CONFIG_HOME", "/x/conf"}}), "").userDirsFile, "/x/conf/user-dirs.dirs");
}

// Leading spaces and a trailing \r are ignored, $HOME is expanded, a trailing slash is dropped,
// and the last assignment wins. A value that is the home folder itself, a relative path, a
// commented-out line or a missing entry gives "".
TEST(PlayerFolders, ReadThePictureFolderAsTheDesktopWritesIt) {
    const struct {
        std::string userDirs, pictures;
    } cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
         "/home/p/Pictures"},
        {"XDG_PICTURES_DIR=\"/srv/photos/\"", "/srv/photos"},
        {"  XDG_PICTURES_DIR=\"$HOME/Bilder\"\r\n", "/home/p/Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"", "/home/p/B"},  // the last one counts
        {"XDG_PICTURES_DIR=\"$HOME/\"", ""},                                       // the home folder: none
        {"XDG_PICTURES_DIR=\"$HOME\"", ""},
        {"XDG_PICTURES_DIR=\"relative\"", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PicturesFromUserDirs(c.userDirs, "/home/p"), c.pictures) << c.userDirs;
}

class PlayerStateTest : public ScratchDirTest {
protected:
    app::PlayerStateFile state;
};

// The first existing source in list order is copied, so build/.marmostate wins over .marmostate.
// The source is kept, and an existing target is never overwritten.
TEST_F(PlayerStateTest, MigrationCopiesTheFirstOldStateFileOnce) {
    using app::MigrationResult;
    WriteBytes("build/.marmostate", "from the data root");
    WriteBytes(".marmostate", "from the starting folder");
    const std::vector<std::string> sources{"build/.marmostate", ".marmostate"};

    EXPECT_EQ(app::MigrateStateFile("xdg/skarnfell/.marmostate", sources).outcome, MigrationResult::kCopied);
    EXPECT_EQ(ReadBytes("xdg/skarnfell/.marmostate"), "from the data root");
    EXPECT_EQ(ReadBytes("build/.marmostate"), "from the data root") << "the old file stays";

    // Once there, the player's own file is never overwritten.
    WriteBytes("xdg/skarnfell/.marmostate", "newer scores");
    EXPECT_EQ(app::MigrateStateFile("xdg/skarnfell/.marmostate", sources).outcome, MigrationResult::kNothingToDo);
    EXPECT_EQ(ReadBytes("xdg/skarnfell/.marmostate"), "newer scores");

    // A missing source is skipped: the first entry is absent, so the second is copied.
    EXPECT_EQ(app::MigrateStateFile("other/.marmostate", {"missing/.marmostate", ".marmostate"}).outcome,
              MigrationResult::kCopied);
    EXPECT_EQ(ReadBytes("other/.marmostate"), "from the starting folder");
    EXPECT_EQ(app::MigrateStateFile("third/.marmostate", {"missing/.marmostate"}).outcome,
              MigrationResult::kNothingToDo);
    // With no source to copy, not even the target's folder is created.
    EXPECT_FALSE(std::filesystem::exists("third")) << "no folder without a file to put in it";
}

// Root reads any file whatever its permission bits, so an old file that will not open is made of links that lead
// round in a circle; a folder of that name is no state file at all and is passed over.
TEST_F(PlayerStateTest, AnOldFileThatCannotBeReadIsNotMigratedAndNothingIsWritten) {
    std::filesystem::create_symlink("loop", "loop");
    std::filesystem::create_directories("folder/.marmostate");
    WriteBytes("later/.marmostate", "later scores");

    // An unreadable source stops the migration instead of falling through to the later file. The
    // result names the failing source and gives a reason, and nothing is written.
    const app::MigrationResult failed = app::MigrateStateFile("xdg/s/.marmostate", {"loop", "later/.marmostate"});
    EXPECT_EQ(failed.outcome, app::MigrationResult::kFailed);
    EXPECT_EQ(failed.source, "loop");
    EXPECT_NE(failed.reason, "");
    EXPECT_FALSE(std::filesystem::exists("xdg")) << "the next start tries again";

    // Unlike the looping link, a folder in the source's place does not stop the search, so the
    // later file is copied.
    EXPECT_EQ(app::MigrateStateFile("xdg/s/.marmostate", {"folder/.marmostate", "later/.marmostate"}).outcome,
              app::MigrationResult::kCopied);
    EXPECT_EQ(ReadBytes("xdg/s/.marmostate"), "later scores");
}

// SettleStateFile uses the data folder's .marmostate when that folder can be made, migrating
// first. Otherwise it uses the first existing old file where it lies, and otherwise ./.marmostate;
// both fallbacks come with a notice. An unreadable old file keeps the new path but sets
// keepUnwritten, which happens in no other case here.
TEST_F(PlayerStateTest, WhereTheStateIsKeptWhenTheDataFolderCannotBeUsed) {
    WriteBytes("old/.marmostate", "old scores");
    WriteBytes("file-home", "not a folder");
    std::filesystem::create_symlink("loop", "loop");
    const struct {
        const char* what;
        std::string dataFolder;
        std::vector<std::string> oldFiles;
        std::string path;
        bool notice, keepUnwritten;
    } cases[] = {
        {"usable folder, old file copied", "xdg/skarnfell", {"old/.marmostate"}, "xdg/skarnfell/.marmostate",
         false, false},
        {"data folder is a file: the old file where it is", "file-home", {"none/.marmostate", "old/.marmostate"},
         "old/.marmostate", true, false},
        {"a parent is a file, no old file", "file-home/skarnfell", {"none/.marmostate"}, "./.marmostate", true,
         false},
        {"old file unreadable", "xdg2/skarnfell", {"loop"}, "xdg2/skarnfell/.marmostate", false, true},
    };
    for (const auto& c : cases) {
        const app::StateLocation location = app::SettleStateFile(c.dataFolder, c.oldFiles);
        EXPECT_EQ(location.path, c.path) << c.what;
        EXPECT_EQ(!location.notice.empty(), c.notice) << c.what << ": " << location.notice;
        EXPECT_EQ(!location.keepUnwritten.empty(), c.keepUnwritten) << c.what << ": " << location.keepUnwritten;
    }
    // Only the usable case copies, and the file standing where the data folder should be is left
    // unchanged.
    EXPECT_EQ(ReadBytes("xdg/skarnfell/.marmostate"), "old scores");
    EXPECT_EQ(ReadBytes("file-home"), "not a folder");
}

TEST_F(PlayerStateTest, SavesCreateTheFolderAndLoadsReadFromIt) {
    // Loading a missing file gives empty text. The save creates the missing xdg/skarnfell folders
    // and writes UTF-8, so é becomes the bytes C3 A9.
    state.path = "xdg/skarnfell/.marmostate";
    EXPECT_EQ(state.Load(), u"");
    EXPECT_EQ(state.Save(u"1|2|\u00e9|"), 0);
    EXPECT_EQ(ReadBytes("xdg/skarnfell/.marmostate"), "1|2|\xC3\xA9|");
    EXPECT_EQ(state.Load(), u"1|2|\u00e9|");
    // Listing shows only xdg, so the save's lock and temporary files sit beside the state file,
    // not in the current folder.
    EXPECT_EQ(Listing(), "xdg ") << "nothing else is written into the current folder";
}

// A save killed mid-write leaves its temporary file; the next save, holding the lock, clears such leftovers and
// nothing else.
TEST_F(PlayerStateTest, ASaveClearsTheTemporaryFilesOfSavesThatDied) {
    // Only a regular file named .marmostate.tmp- plus six characters is removed: a1b2c3 goes and
    // longer-name stays. A link with such a name is kept, and so is the file it points to.
    WriteBytes(".marmostate.tmp-a1b2c3", "half a save");
    WriteBytes(".marmostate.tmp-longer-name", "not ours");
    WriteBytes("precious", "keep me");
    std::filesystem::create_symlink("precious", ".marmostate.tmp-zzzzzz");
    EXPECT_EQ(state.Save(u"1|"), 0);
    // With the default path the state lands in the current folder, and the lock file remains there
    // after the save.
    EXPECT_EQ(Listing(), ".marmostate .marmostate.lock .marmostate.tmp-longer-name .marmostate.tmp-zzzzzz precious ");
    EXPECT_EQ(ReadBytes("precious"), "keep me");
}

// Both saves return non-zero, but stderr gets a single line naming the path, so the object
// remembers that it has already reported.
TEST_F(PlayerStateTest, AFailedSaveIsReportedOnce) {
    // A file where the folder should be: no save can succeed, whoever runs the test (root ignores permissions).
    WriteBytes("blocked", "a file");
    state.path = "blocked/skarnfell/.marmostate";
    testing::internal::CaptureStderr();
    EXPECT_NE(state.Save(u"1|"), 0);
    EXPECT_NE(state.Save(u"2|"), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("blocked/skarnfell/.marmostate"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(ReadBytes("blocked"), "a file");
}

// Root reads any file whatever its permission bits, so the files that exist but cannot be read are a folder in the
// file's place, links that lead round in a circle, and a file where the file's folder should be.
TEST_F(PlayerStateTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // Load gives empty text in every case, and only the missing file lets the saves succeed, the
    // second overwriting the first. For the unreadable ones both saves fail, one line says the
    // scores cannot be read from the path, and whatever stands in the file's place is left as it
    // was.
    const struct {
        const char* what;
        std::string path;
        void (*make)();
        bool unreadable;
    } cases[] = {
        {"missing", "a/.marmostate", [] {}, false},
        {"a folder in its place", "b/.marmostate", [] { std::filesystem::create_directories("b/.marmostate/x"); },
         true},
        {"links in a circle", "c/.marmostate",
         [] {
             std::filesystem::create_directories("c");
             std::filesystem::create_symlink(".marmostate", "c/.marmostate");
         },
         true},
        {"a file where its folder should be", "d/.marmostate", [] { WriteBytes("d", "a file"); }, true},
    };
    for (const auto& c : cases) {
        c.make();
        app::PlayerStateFile file;
        file.path = c.path;
        testing::internal::CaptureStderr();
        EXPECT_EQ(file.Load(), u"") << c.what;
        // Both saves run before stderr is read, so the line count shows that the report is not
        // repeated.
        const int first = file.Save(u"1|"), second = file.Save(u"2|");
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.unreadable) {
            EXPECT_NE(first, 0) << c.what;
            EXPECT_NE(second, 0) << c.what;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
            EXPECT_NE(said.find("cannot read scores and settings from " + c.path), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "") << c.what;
            EXPECT_EQ(ReadBytes(c.path), "2|") << c.what;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory("b/.marmostate/x"));
    EXPECT_TRUE(std::filesystem::is_symlink("c/.marmostate"));
    EXPECT_EQ(ReadBytes("d"), "a file");
}

// Readability is checked again at save time: a successful earlier load does not let the save
// replace a folder that has since taken the file's place.
TEST_F(PlayerStateTest, AFileThatTurnsUnreadableBeforeASaveIsLeftAlone) {
    state.path = ".marmostate";
    WriteBytes(".marmostate", "1|");
    EXPECT_EQ(state.Load(), u"1|");
    std::filesystem::remove(".marmostate");
    std::filesystem::create_directories(".marmostate/keep");
    testing::internal::CaptureStderr();
    EXPECT_NE(state.Save(u"2|"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(std::filesystem::is_directory(".marmostate/keep"));
}

// What a save hands its merge: the file's text now (read quietly: undecodable bytes say nothing on the second
// reading), or nothing when there is no file.
TEST_F(PlayerStateTest, UpdateMergesWithTheFileAsItIsNow) {
    // The recorder notes whether Update passed the file's text or null, and returns fixed text for
    // Update to write.
    struct Recorder : app::StateMerge {
        bool hadFile = false;
        String seen;
        String Merge(const String* onDisk) override {
            hadFile = onDisk != nullptr;
            if (onDisk) seen = *onDisk;
            return u"merged|";
        }
    } merge;
    state.path = "xdg/.marmostate";
    // With no file present, Merge receives null and its result becomes the new file.
    EXPECT_EQ(state.Update(merge), 0);
    EXPECT_FALSE(merge.hadFile);
    EXPECT_EQ(ReadBytes("xdg/.marmostate"), "merged|");

    // A lone 0xC8 byte is not valid UTF-8, yet it reaches the merge as the single code unit 200,
    // the byte's own value.
    WriteBytes("xdg/.marmostate", "\xC8|");
    testing::internal::CaptureStdout();
    EXPECT_EQ(state.Update(merge), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(merge.hadFile);
    EXPECT_EQ(merge.seen, String(1, char16_t(200)) + u"|");
}
}  // namespace
