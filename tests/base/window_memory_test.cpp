#include "base/window_memory.h"

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace {
using app::MonitorArea;
using app::WindowGeometry;

std::string Text(const std::optional<WindowGeometry>& g) {
    return g ? app::FormatWindowGeometry(*g) : "nothing";
}

TEST(WindowMemory, ReadsOnlyWhatItWrites) {
    const struct {
        std::string text, read;
    } cases[] = {
        {"10 20 800 600 0\n", "10 20 800 600 0\n"},
        {"-1900 0 640 480 1", "-1900 0 640 480 1\n"},
        {"10 20 800 600", "nothing"},
        {"10 20 800 600 0 7", "nothing"},
        {"10 20 0 600 0", "nothing"},
        {"10 20 800 99999 0", "nothing"},
        {"10 20 800 600 2", "nothing"},
        {"ten 20 800 600 0", "nothing"},
        {"", "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(app::ParseWindowGeometry(c.text)), c.read) << c.text;
}

TEST(WindowMemory, KeepsAPlaceOnACurrentMonitorElseCentres) {
    const MonitorArea primary{0, 0, 1920, 1200};
    const std::vector<MonitorArea> two{primary, {1920, 0, 1280, 1024}};
    const struct {
        const char* what;
        std::optional<WindowGeometry> remembered;
        std::vector<MonitorArea> monitors;
        std::string placed;
    } cases[] = {
        {"first start: 640x480 centred", std::nullopt, two, "640 360 640 480 0\n"},
        {"on the primary monitor", WindowGeometry{100, 50, 800, 600, false}, two, "100 50 800 600 0\n"},
        {"on the second monitor", WindowGeometry{2000, 100, 800, 600, true}, two, "2000 100 800 600 1\n"},
        {"second monitor unplugged", WindowGeometry{2000, 100, 800, 600, false}, {primary}, "560 300 800 600 0\n"},
        {"barely showing", WindowGeometry{1900, 100, 800, 600, false}, {primary}, "560 300 800 600 0\n"},
        {"enough showing to grab", WindowGeometry{1856, 1136, 800, 600, false}, {primary}, "1856 1136 800 600 0\n"},
        {"above the screen", WindowGeometry{100, -700, 800, 600, false}, {primary}, "560 300 800 600 0\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(app::PlaceWindow(c.remembered, c.monitors, primary)), c.placed) << c.what;
}

class WindowMemoryFile : public ScratchDirTest {};

TEST_F(WindowMemoryFile, WritesTheFolderAndReadsBack) {
    EXPECT_EQ(Text(app::ReadWindowMemory("conf/skarnfell/window")), "nothing");
    app::WriteWindowMemory("conf/skarnfell/window", WindowGeometry{5, 6, 700, 500, true});
    EXPECT_EQ(Text(app::ReadWindowMemory("conf/skarnfell/window")), "5 6 700 500 1\n");
    EXPECT_EQ(ReadBytes("conf/skarnfell/window"), "5 6 700 500 1\n");
}
}  // namespace
