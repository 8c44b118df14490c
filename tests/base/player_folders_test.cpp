/*
 * Tests the lookup wrapper that supplies HOME from the password database. An unset, empty or
 * relative HOME is replaced by the current user's home directory from getpwuid, while a set
 * absolute HOME is kept. Other variables pass through, so XDG_DATA_HOME still decides the data
 * folder.
 */
#include "base/player_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <map>

namespace {
TEST(PlayerFolders, HomeComesFromThePasswordDatabaseWhenUnsetOrRelative) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::string own = entry->pw_dir;
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        std::string home, data;
    } cases[] = {
        {"HOME set", {{"HOME", "/home/p"}}, "/home/p", "/home/p/.local/share/skarnfell"},
        {"HOME unset", {}, own, own + "/.local/share/skarnfell"},
        {"HOME empty", {{"HOME", ""}}, own, own + "/.local/share/skarnfell"},
        {"HOME relative", {{"HOME", "p"}}, own, own + "/.local/share/skarnfell"},
        {"XDG_DATA_HOME still wins", {{"XDG_DATA_HOME", "/x/data"}}, own, "/x/data/skarnfell"},
    };
    for (const auto& c : cases) {
        // The inner lookup reads only the case's map, so XDG_CONFIG_HOME is never set there, and
        // the wrapper must pass its null through unchanged.
        const app::EnvLookup env = app::HomeFromPasswordDatabase([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        const char* home = env("HOME");
        // home may be null, and "(none)" stands in for it so the comparison can still print,
        // although every case here expects a home.
        EXPECT_EQ(home ? home : "(none)", c.home) << c.what;
        EXPECT_EQ(app::ComputePlayerFolders(env, "").data, c.data) << c.what;
        EXPECT_EQ(env("XDG_CONFIG_HOME"), nullptr) << c.what;
    }
}
}  // namespace
