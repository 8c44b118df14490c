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

app::EnvLookup Env(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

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
    EXPECT_EQ(ComputePlayerFolders(Env({{"XDG_CONFIG_HOME", "/x/conf"}}), "").userDirsFile, "/x/conf/user-dirs.dirs");
}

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

TEST_F(PlayerStateTest, MigrationCopiesTheFirstOldStateFileOnce) {
    WriteBytes("build/.marmostate", "from the data root");
    WriteBytes(".marmostate", "from the starting folder");
    const std::vector<std::string> sources{"build/.marmostate", ".marmostate"};

    EXPECT_TRUE(app::MigrateStateFile("xdg/skarnfell/.marmostate", sources));
    EXPECT_EQ(ReadBytes("xdg/skarnfell/.marmostate"), "from the data root");
    EXPECT_EQ(ReadBytes("build/.marmostate"), "from the data root") << "the old file stays";

    // Once there, the player's own file is never overwritten.
    WriteBytes("xdg/skarnfell/.marmostate", "newer scores");
    EXPECT_FALSE(app::MigrateStateFile("xdg/skarnfell/.marmostate", sources));
    EXPECT_EQ(ReadBytes("xdg/skarnfell/.marmostate"), "newer scores");

    EXPECT_TRUE(app::MigrateStateFile("other/.marmostate", {"missing/.marmostate", ".marmostate"}));
    EXPECT_EQ(ReadBytes("other/.marmostate"), "from the starting folder");
    EXPECT_FALSE(app::MigrateStateFile("third/.marmostate", {"missing/.marmostate"}));
    EXPECT_FALSE(std::filesystem::exists("third")) << "no folder without a file to put in it";
}

TEST_F(PlayerStateTest, SavesCreateTheFolderAndLoadsReadFromIt) {
    state.path = "xdg/skarnfell/.marmostate";
    EXPECT_EQ(state.Load(), u"");
    EXPECT_EQ(state.Save(u"1|2|\u00e9|"), 0);
    EXPECT_EQ(ReadBytes("xdg/skarnfell/.marmostate"), "1|2|\xC3\xA9|");
    EXPECT_EQ(state.Load(), u"1|2|\u00e9|");
    EXPECT_EQ(Listing(), "xdg ") << "nothing else is written into the current folder";
}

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
}  // namespace
