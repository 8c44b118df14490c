#include "base/window_memory.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/safe_file.h"

namespace app {
namespace {
// Sizes past this are a damaged file, not a screen.
constexpr int kLargestSide = 32768;
// How much of the window must show on one monitor for it to stay where it was.
constexpr int kGrabbable = 64;

int Overlap(int start, int length, int areaStart, int areaLength) {
    return std::min(start + length, areaStart + areaLength) - std::max(start, areaStart);
}

bool ShowsOn(const WindowGeometry& window, const MonitorArea& monitor) {
    return Overlap(window.x, window.width, monitor.x, monitor.width) >= std::min(kGrabbable, window.width) &&
           Overlap(window.y, window.height, monitor.y, monitor.height) >= std::min(kGrabbable, window.height);
}
}  // namespace

std::string FormatWindowGeometry(const WindowGeometry& g) {
    std::ostringstream line;
    line << g.x << ' ' << g.y << ' ' << g.width << ' ' << g.height << ' ' << (g.fullscreen ? 1 : 0) << '\n';
    return line.str();
}

std::optional<WindowGeometry> ParseWindowGeometry(const std::string& text) {
    std::istringstream line(text);
    WindowGeometry g;
    int fullscreen = 0;
    if (!(line >> g.x >> g.y >> g.width >> g.height >> fullscreen)) return std::nullopt;
    std::string rest;
    if (line >> rest) return std::nullopt;
    if (g.width < 1 || g.height < 1 || g.width > kLargestSide || g.height > kLargestSide) return std::nullopt;
    if (fullscreen != 0 && fullscreen != 1) return std::nullopt;
    g.fullscreen = fullscreen == 1;
    return g;
}

WindowGeometry PlaceWindow(const std::optional<WindowGeometry>& remembered, const std::vector<MonitorArea>& monitors,
                           const MonitorArea& primary) {
    WindowGeometry placed = remembered.value_or(WindowGeometry{});
    for (const MonitorArea& monitor : monitors)
        if (remembered && ShowsOn(placed, monitor)) return placed;
    // Centred as on a first start; the division truncates toward zero like the first start's.
    placed.x = primary.x + (primary.width - placed.width) / 2;
    placed.y = primary.y + (primary.height - placed.height) / 2;
    return placed;
}

std::optional<WindowGeometry> ReadWindowMemory(const std::string& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::string line;
    std::getline(file, line);
    return ParseWindowGeometry(line);
}

void WriteWindowMemory(const std::string& path, const WindowGeometry& geometry) {
    if (CreateFolderFor(path)) ReplacePlayerFile(path, FormatWindowGeometry(geometry));
}

}  // namespace app
