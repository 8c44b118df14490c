#include "base/data_root.h"

#include <gtest/gtest.h>

#include <set>

namespace {
TEST(DataRoot, TakesTheFirstFolderHoldingData) {
    const std::string exe = "/opt/sk/bin/skarnfell";
    const struct {
        const char* what;
        std::set<std::string> dataFolders;
        std::string root;  // "" when none is found
    } cases[] = {
        {"current folder first, even with data beside the executable", {"./data", "/opt/sk/bin/data"}, "."},
        {"beside the executable", {"/opt/sk/bin/data", "/opt/sk/share/skarnfell/data"}, "/opt/sk/bin"},
        {"the installed share folder", {"/opt/sk/share/skarnfell/data"}, "/opt/sk/share/skarnfell"},
        {"data elsewhere does not count", {"/opt/sk/data", "/opt/sk/share/data"}, ""},
        {"nothing anywhere", {}, ""},
    };
    for (const auto& c : cases) {
        auto root = app::ChooseDataRoot(exe, [&](const std::string& p) { return c.dataFolders.count(p) > 0; });
        EXPECT_EQ(root.value_or(""), c.root) << c.what;
    }
}

TEST(DataRoot, CandidatesFollowTheExecutablesFolder) {
    EXPECT_EQ(app::DataRootCandidates("/usr/bin/skarnfell"),
              (std::vector<std::string>{".", "/usr/bin", "/usr/share/skarnfell"}));
    EXPECT_EQ(app::DataRootCandidates("/home/p/.local/bin/skarnfell"),
              (std::vector<std::string>{".", "/home/p/.local/bin", "/home/p/.local/share/skarnfell"}));
    // Without /proc the current folder is all there is to search.
    EXPECT_EQ(app::DataRootCandidates(""), (std::vector<std::string>{"."}));
}

TEST(DataRoot, ExecutablePathIsTheRunningProgram) {
    std::string exe = app::ExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    EXPECT_NE(exe.find("base_tests"), std::string::npos) << exe;
}
}  // namespace
