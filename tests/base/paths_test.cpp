#include "base/paths.h"

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace {
// A name is left unchanged when it starts with "./" or "/", or has ":/" before any "/", as in
// "C:/a.png" or an existing scheme. Every other name gets the prefix, the empty name included.
TEST(FixDataPath, PlacesBareNamesInTheDataScheme) {
    const struct {
        String name, fixed;
    } cases[] = {
        {u"common/icons.png", u"marmo://data/common/icons.png"},
        {u"./common/icons.png", u"./common/icons.png"},
        {u"/tmp/a.png", u"/tmp/a.png"},
        {u"C:/a.png", u"C:/a.png"},
        {u"marmo://data/x.png", u"marmo://data/x.png"},
        {u"marmo://other/x", u"marmo://other/x"},
        {u"a/b:/c", u"marmo://data/a/b:/c"},  // a "/" before the ":/" means no scheme
        {u"a:b/c", u"marmo://data/a:b/c"},
        {u"icons.png", u"marmo://data/icons.png"},
        {u".hidden", u"marmo://data/.hidden"},
        {u"", u"marmo://data/"},
    };
    for (const auto& c : cases) EXPECT_EQ(FixDataPath(c.name), c.fixed) << ToNarrow(c.name);
}

class FopenFileTest : public ScratchDirTest {
protected:
    // What the path opens, or "null".
    static std::string Opened(const String& path) {
        // Reads at most 64 bytes, which is enough for every fixture text here. A null from
        // fopenFile becomes "null" so that cases can compare it like file content.
        std::FILE* file = fopenFile(path, u"rb");
        if (!file) return "null";
        char buf[64] = {};
        std::size_t n = std::fread(buf, 1, sizeof buf, file);
        std::fclose(file);
        return std::string(buf, n);
    }
};

TEST_F(FopenFileTest, ResolvesSchemesToFoldersOfTheCurrentDirectory) {
    WriteBytes("data/common/icons.png", "icons");
    WriteBytes("internal/x", "internal");
    WriteBytes("external/y", "external");
    WriteBytes("other/x", "other");
    WriteBytes("plain.txt", "plain");
    // These are the UTF-8 bytes of é; the matching case opens the file through a UTF-16 path,
    // which checks the conversion to a file-system name.
    WriteBytes("data/caf\xC3\xA9.png", "cafe");
    const struct {
        String path;
        std::string opened;
    } cases[] = {
        {FixDataPath(u"common/icons.png"), "icons"},
        {u"marmo://data/common/icons.png", "icons"},
        {u"marmo://internal/x", "internal"},
        {u"marmo://external/y", "external"},
        {u"marmo://other/x", "null"},
        {u"marmo://data/missing.png", "null"},
        {u"marmo://", "null"},
        {u"plain.txt", "plain"},
        {u"./other/x", "other"},
        {u"marmo://data/caf\u00e9.png", "cafe"},
    };
    for (const auto& c : cases) EXPECT_EQ(Opened(c.path), c.opened) << ToNarrow(c.path);
}

TEST_F(FopenFileTest, UsesTheGivenMode) {
    // The mode is passed through, so "wb" can create a file, but fopenFile does not create a
    // missing folder for it.
    std::FILE* file = fopenFile(u"marmo://internal/new.txt", u"wb");
    EXPECT_EQ(file, nullptr) << "the folder does not exist yet";
    std::filesystem::create_directory("internal");
    file = fopenFile(u"marmo://internal/new.txt", u"wb");
    ASSERT_NE(file, nullptr);
    std::fputs("written", file);
    std::fclose(file);
    EXPECT_EQ(ReadBytes("internal/new.txt"), "written");
}
}  // namespace

namespace {
TEST_F(FopenFileTest, SchemesResolveUnderTheChosenDataRoot) {
    WriteBytes("install/share/skarnfell/data/common/icons.png", "installed");
    WriteBytes("data/common/icons.png", "current folder");
    WriteBytes("plain.txt", "plain");
    // SetDataRoot moves where the schemes resolve, while plain paths stay relative to the current
    // folder; setting it back to "." returns the schemes to the current folder.
    SetDataRoot("install/share/skarnfell");
    EXPECT_EQ(Opened(FixDataPath(u"common/icons.png")), "installed");
    EXPECT_EQ(Opened(u"plain.txt"), "plain") << "paths outside the schemes stay relative to the current folder";
    SetDataRoot(".");
    EXPECT_EQ(Opened(FixDataPath(u"common/icons.png")), "current folder");
}
}  // namespace
