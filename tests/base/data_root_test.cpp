/*
 * Tests how the game's data root is chosen. Candidate folders come from the executable path, and a
 * probe answers whether a folder exists and whether it holds the stamp. An override, when given,
 * replaces the search, and the not-found message lists the folders that were looked at. The probe
 * lets most cases run without touching the disk; the stamp cases write real files in a scratch
 * folder and use the file-system probe instead.
 */
#include "base/data_root.h"

#include <gtest/gtest.h>

#include <set>

#include "scratch_dir.h"

namespace {
// A file system made of data folders, some holding the stamp.
app::DataProbe Probe(const std::set<std::string>& folders, const std::set<std::string>& stamped) {
    // The first function reports existence, and a folder in either set counts, so stamped folders
    // exist too; the second reports the stamp. Capturing by value keeps both sets alive after
    // Probe returns.
    return {[=](const std::string& p) { return folders.count(p) > 0 || stamped.count(p) > 0; },
            [=](const std::string& p) { return stamped.count(p) > 0; }};
}

// Candidates are tried in the order ".", the executable's folder, then share/skarnfell beside the
// executable's parent, and only a data/ holding the stamp counts. An override is used alone and
// only needs to exist. It may name the folder holding data/ or data/ itself, a trailing slash is
// ignored, and a missing override gives no root without searching further.
TEST(DataRoot, TakesTheFirstFolderHoldingTheGamesData) {
    const std::string exe = "/opt/sk/bin/skarnfell";
    const struct {
        const char* what;
        const char* override;
        std::set<std::string> plain, stamped;
        std::string root;  // "" when none is found
    } cases[] = {
        {"current folder first", nullptr, {}, {"./data", "/opt/sk/bin/data"}, "."},
        {"beside the executable", nullptr, {}, {"/opt/sk/bin/data", "/opt/sk/share/skarnfell/data"}, "/opt/sk/bin"},
        {"the installed share folder", nullptr, {}, {"/opt/sk/share/skarnfell/data"}, "/opt/sk/share/skarnfell"},
        {"a stray data/ in the current folder is passed over", nullptr, {"./data"}, {"/opt/sk/share/skarnfell/data"},
         "/opt/sk/share/skarnfell"},
        {"stray data/ everywhere", nullptr, {"./data", "/opt/sk/bin/data", "/opt/sk/share/skarnfell/data"}, {}, ""},
        {"data elsewhere does not count", nullptr, {}, {"/opt/sk/data", "/opt/sk/share/data"}, ""},
        {"nothing anywhere", nullptr, {}, {}, ""},
        {"an empty override is no override", "", {}, {"./data"}, "."},
        {"the override names the folder holding data/", "/games/sk", {"/games/sk/data"}, {"./data"}, "/games/sk"},
        {"the override needs no stamp", "/games/sk/", {"/games/sk/data"}, {}, "/games/sk"},
        {"the override names data/ itself", "/games/sk/data/", {"/games/sk/data"}, {}, "/games/sk"},
        {"a relative override", "data", {"data"}, {}, "."},
        {"a missing override is not searched past", "/nowhere", {}, {"./data"}, ""},
        {"an override not called data holding no data/", "/games/sk", {"/games/sk"}, {}, ""},
    };
    for (const auto& c : cases) {
        // value_or("") turns "no root found" into the empty string that the table uses for that
        // outcome.
        auto root = app::ChooseDataRoot(exe, c.override, Probe(c.plain, c.stamped));
        EXPECT_EQ(root.value_or(""), c.root) << c.what;
    }
}

// The share candidate is the parent of the executable's folder plus share/skarnfell. For example,
// /home/p/.local/bin gives /home/p/.local/share/skarnfell.
TEST(DataRoot, CandidatesFollowTheExecutablesFolder) {
    EXPECT_EQ(app::DataRootCandidates("/usr/bin/skarnfell"),
              (std::vector<std::string>{".", "/usr/bin", "/usr/share/skarnfell"}));
    EXPECT_EQ(app::DataRootCandidates("/home/p/.local/bin/skarnfell"),
              (std::vector<std::string>{".", "/home/p/.local/bin", "/home/p/.local/share/skarnfell"}));
    // Without /proc the current folder is all there is to search.
    EXPECT_EQ(app::DataRootCandidates(""), (std::vector<std::string>{"."}));
}

// Relative candidates are made absolute against the current folder, each gets /data appended, and
// duplicates are listed once. Starting in /opt/sk/bin makes "." and the executable's folder the
// same, so two folders are shown instead of three. An override is listed alone, without /data, and
// made absolute when it is relative.
TEST(DataRoot, TheMessageNamesEachFolderLookedAtOnce) {
    using List = std::vector<std::string>;
    const struct {
        const char* what;
        std::string exe;
        const char* override;
        std::string current;
        List shown;
    } cases[] = {
        {"three places", "/opt/sk/bin/skarnfell", nullptr, "/home/p",
         {"/home/p/data", "/opt/sk/bin/data", "/opt/sk/share/skarnfell/data"}},
        {"started from the executable's folder", "/opt/sk/bin/skarnfell", nullptr, "/opt/sk/bin",
         {"/opt/sk/bin/data", "/opt/sk/share/skarnfell/data"}},
        // A path that is part of another path is still its own folder.
        {"one path inside another", "/x/bin/skarnfell", nullptr, "/home/p/x/bin",
         {"/home/p/x/bin/data", "/x/bin/data", "/x/share/skarnfell/data"}},
        {"the override alone", "/opt/sk/bin/skarnfell", "/games/sk/", "/home/p", {"/games/sk"}},
        {"a relative override", "/opt/sk/bin/skarnfell", "sk", "/home/p", {"/home/p/sk"}},
    };
    for (const auto& c : cases) EXPECT_EQ(app::SearchedDataFolders(c.exe, c.override, c.current), c.shown) << c.what;
}

class DataStamp : public ScratchDirTest {};

// A stamp counts only under kDataStampName and only when its text reads as the cases show for the
// asset build. An empty file, or another program's file of that name, does not count.
TEST_F(DataStamp, OnlyTheAssetBuildsStampCounts) {
    const struct {
        const char* what;
        const char* name;
        std::string text;
        bool counts;
    } cases[] = {
        {"the stamp", app::kDataStampName, "skarnfell data 1.0.0\n", true},
        {"a later version", app::kDataStampName, "skarnfell data 2.3\n", true},
        {"another program's file of that name", app::kDataStampName, "name,value\n", false},
        {"empty", app::kDataStampName, "", false},
        {"the stamp under another name", "stamp.txt", "skarnfell data 1.0.0\n", false},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty data/ so that the previous case's stamp cannot make this
        // one count.
        std::filesystem::remove_all("data");
        WriteBytes(std::string("data/") + c.name, c.text);
        EXPECT_EQ(app::HasDataStamp("data"), c.counts) << c.what;
        // With an empty executable path only "." is searched, so the full search finds a root
        // exactly when the scratch folder's data/ holds a valid stamp.
        EXPECT_EQ(app::ChooseDataRoot("", nullptr, app::FileSystemProbe()).has_value(), c.counts) << c.what;
    }
}

// The path must be absolute and must name the test binary, base_tests.
TEST(DataRoot, ExecutablePathIsTheRunningProgram) {
    std::string exe = app::ExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    EXPECT_NE(exe.find("base_tests"), std::string::npos) << exe;
}
}  // namespace
