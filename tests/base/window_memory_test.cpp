/*
 * Tests the window memory in four parts: ParseWindowGeometry reads a one-line text of five
 * integers and FormatWindowGeometry writes it, PlaceWindow chooses where a remembered window opens
 * on the monitors present, FirstWindowSize picks a starting size for a monitor, and the last test
 * reads and writes the memory file in a scratch folder. The first three tests take plain values,
 * so each table pairs inputs with the expected formatted line or size.
 */
#include "base/window_memory.h"

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace {
using app::MonitorArea;
using app::WindowGeometry;

// Geometry is shown through the formatter, so every expectation is one formatted line, or nothing
// when parsing refused the text.
std::string Text(const std::optional<WindowGeometry>& g) {
    return g ? app::FormatWindowGeometry(*g) : "nothing";
}

// Only exactly five integers pass: the first two must fit in an int (2147483648 does not), width
// and height must be positive, and the last value must be 0 or 1. Fractions, words and a sixth
// field are refused. The formatter always ends the line with a newline, even when the input had
// none.
TEST(WindowMemory, ReadsOnlyWhatItWrites) {
    const struct {
        std::string text, read;
    } cases[] = {
        {"10 20 800 600 0\n", "10 20 800 600 0\n"},
        {"-1900 0 640 480 1", "-1900 0 640 480 1\n"},
        {"2147483600 -2147483648 1000 1000 0", "2147483600 -2147483648 1000 1000 0\n"},
        {"10 20 800 600", "nothing"},
        {"10 20 800 600 0 7", "nothing"},
        {"10 20 0 600 0", "nothing"},
        {"10 20 800 -600 0", "nothing"},
        {"10 20 800 600 2", "nothing"},
        {"2147483648 0 800 600 0", "nothing"},
        {"0 0 800 99999999999999999999 0", "nothing"},
        {"10 20 800.5 600 0", "nothing"},
        {"ten 20 800 600 0", "nothing"},
        {"\x7f\x45LF\x02\x01", "nothing"},
        {"", "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(app::ParseWindowGeometry(c.text)), c.read) << c.text;
}

// A failed parse or an out-of-range size gives the default 640x480, centred on the primary area,
// with kept false. A valid size keeps its size and flag; it stays put when enough of it shows on
// some monitor, otherwise it is centred with kept still true. On the primary area: (1920-640)/2 =
// 640 and (1200-480)/2 = 360. On offset: 1600+(1280-640)/2 = 1920 and 200+(994-480)/2 = 457. At x
// 1900, 20 columns show and the window is centred; at 1856,1136, 64 show each way and it stays.
TEST(WindowMemory, KeepsAFittingPlaceOnACurrentMonitorElseCentres) {
    const MonitorArea primary{0, 0, 1920, 1200};
    const std::vector<MonitorArea> two{primary, {1920, 0, 1280, 1024}};
    const MonitorArea small{0, 0, 1280, 1024};
    // The primary monitor right of and below another one, its panel taking the top 30 rows.
    const MonitorArea offset{1600, 200, 1280, 994};
    const std::vector<MonitorArea> pair{{0, 0, 1600, 1200}, offset};
    const struct {
        const char* what;
        std::string remembered;  // the memory file's line
        std::vector<MonitorArea> areas;
        MonitorArea primaryArea;
        std::string placed;
        bool kept;
    } cases[] = {
        {"first start: centred", "", two, primary, "640 360 640 480 0\n", false},
        {"on the primary monitor", "100 50 800 600 0", two, primary, "100 50 800 600 0\n", true},
        {"on the second monitor", "2000 100 800 600 1", two, primary, "2000 100 800 600 1\n", true},
        {"second monitor unplugged: the size stays", "2000 100 800 600 0", {primary}, primary, "560 300 800 600 0\n",
         true},
        {"barely showing", "1900 100 800 600 0", {primary}, primary, "560 300 800 600 0\n", true},
        {"enough showing to grab", "1856 1136 800 600 0", {primary}, primary, "1856 1136 800 600 0\n", true},
        {"above the screen", "100 -700 800 600 1", {primary}, primary, "560 300 800 600 1\n", true},
        {"the largest size there is", "0 0 1920 1200 0", two, primary, "0 0 1920 1200 0\n", true},
        {"the smallest size allowed", "5 5 320 240 0", two, primary, "5 5 320 240 0\n", true},
        {"narrower than the minimum", "5 5 319 480 0", two, primary, "640 360 640 480 0\n", false},
        {"shorter than the minimum", "5 5 640 239 0", two, primary, "640 360 640 480 0\n", false},
        {"taller than any monitor", "0 0 800 1201 0", two, primary, "640 360 640 480 0\n", false},
        {"the X server's limit", "0 0 32767 32767 0", two, primary, "640 360 640 480 0\n", false},
        {"past the X server's limit", "0 0 32768 32768 1", two, primary, "640 360 640 480 0\n", false},
        {"16000x12000 on a 1280x1024 screen", "0 0 16000 12000 0", {small}, small, "320 272 640 480 0\n", false},
        {"a position that would wrap around", "2147483600 2147483600 1000 1000 0", {small}, small,
         "140 12 1000 1000 0\n", true},
        {"far negative", "-2147483648 -2147483648 1000 1000 0", {small}, small, "140 12 1000 1000 0\n", true},
        {"garbage", "0 0 nine 9 0", two, primary, "640 360 640 480 0\n", false},
        {"first start on a primary monitor away from the origin", "", pair, offset, "1920 457 640 480 0\n", false},
        {"centred on a primary monitor away from the origin", "99999 0 800 600 0", pair, offset,
         "1840 397 800 600 0\n", true},
        {"kept on a primary monitor away from the origin", "1700 300 800 600 0", pair, offset,
         "1700 300 800 600 0\n", true},
        {"no monitors at all", "100 50 800 600 0", {}, {0, 0, 640, 480}, "0 0 640 480 0\n", false},
    };
    for (const auto& c : cases) {
        // {640, 480} is the size used when the memory is not kept. With no monitors, centring it
        // in a 640x480 primary area gives 0 0.
        const app::Placement placed =
            app::PlaceWindow(app::ParseWindowGeometry(c.remembered), c.areas, c.primaryArea, {640, 480});
        EXPECT_EQ(Text(placed.geometry), c.placed) << c.what;
        EXPECT_EQ(placed.remembered, c.kept) << c.what;
    }
}

// Sizes step through 640x480, 1280x960 and 1920x1440. For example, 960 rows are refused in a work
// area 1170 rows high but accepted in one 1413 rows high. The scale divides the monitor first, so
// 5120x2880 at scale 2 gets what 2560x1440 gets. A work area below 640x480 is filled at 4:3 (450
// rows give 600x450), and the size never goes below 320x240. An empty work area falls back to the
// monitor, and a scale of 0 counts as 1.
TEST(WindowMemory, FirstWindowFitsTheMonitor) {
    const struct {
        const char* what;
        MonitorArea monitor, work;
        float scale;
        int width, height;
    } cases[] = {
        {"1920x1200: 1280x960 would take four fifths of the height", {0, 0, 1920, 1200}, {0, 0, 1920, 1170}, 1, 640,
         480},
        {"1280x1024", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 1, 640, 480},
        {"2560x1440 with a panel", {0, 0, 2560, 1440}, {0, 27, 2560, 1413}, 1, 1280, 960},
        {"3840x2160", {0, 0, 3840, 2160}, {0, 0, 3840, 2120}, 1, 1920, 1440},
        {"3840x2160 at scale 2 keeps the apparent size of 1920x1080", {0, 0, 3840, 2160}, {0, 0, 3840, 2120}, 2, 640,
         480},
        {"5120x2880 at scale 2", {0, 0, 5120, 2880}, {0, 0, 5120, 2880}, 2, 1280, 960},
        {"3840x2160 at scale 1.5", {0, 0, 3840, 2160}, {0, 0, 3840, 2160}, 1.5f, 1280, 960},
        {"a wide monitor is limited by its height", {0, 0, 5120, 1440}, {0, 0, 5120, 1440}, 1, 1280, 960},
        {"800x600 still gets 640x480", {0, 0, 800, 600}, {0, 0, 800, 600}, 1, 640, 480},
        {"a work area smaller than 640x480 is filled at 4:3", {0, 0, 640, 480}, {0, 0, 640, 450}, 1, 600, 450},
        {"never below the minimum", {0, 0, 200, 100}, {0, 0, 200, 100}, 1, 320, 240},
        {"no work area: the monitor's size", {0, 0, 2560, 1440}, {0, 0, 0, 0}, 1, 1280, 960},
        {"nothing known", {0, 0, 0, 0}, {0, 0, 0, 0}, 1, 640, 480},
        {"a scale of 0 is taken as 1", {0, 0, 2560, 1440}, {0, 0, 2560, 1440}, 0, 1280, 960},
    };
    for (const auto& c : cases) {
        const app::WindowSize size = app::FirstWindowSize(c.monitor, c.work, c.scale);
        // Compared as one WxH string so that a failure shows both numbers alongside the case.
        EXPECT_EQ(std::to_string(size.width) + "x" + std::to_string(size.height),
                  std::to_string(c.width) + "x" + std::to_string(c.height))
            << c.what;
    }
}

class WindowMemoryFile : public ScratchDirTest {};

TEST_F(WindowMemoryFile, WritesTheFolderAndReadsBack) {
    // Nothing is there yet, so the read gives no geometry. The write must then create
    // conf/skarnfell itself and store exactly the formatted line.
    EXPECT_EQ(Text(app::ReadWindowMemory("conf/skarnfell/window")), "nothing");
    app::WriteWindowMemory("conf/skarnfell/window", WindowGeometry{5, 6, 700, 500, true});
    EXPECT_EQ(Text(app::ReadWindowMemory("conf/skarnfell/window")), "5 6 700 500 1\n");
    EXPECT_EQ(ReadBytes("conf/skarnfell/window"), "5 6 700 500 1\n");
}
}  // namespace
