/*
 * Keeps the window's geometry between runs as one text line and decides where the next window
 * opens. ReadWindowMemory parses that line strictly. PlaceWindow then keeps a remembered size only
 * when it lies between the minimum and the largest work area, and keeps its position only when
 * enough of it shows on some work area; otherwise the window is centred on the primary work area.
 * FirstWindowSize gives the size used when nothing usable is remembered, and WriteWindowMemory
 * saves through ReplacePlayerFile.
 */
#include "base/window_memory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "base/safe_file.h"

namespace app {
namespace {
// How much of the window must show on one monitor for it to stay where it was.
constexpr std::int64_t kGrabbable = 64;
// The base size that first windows are multiples of, and the fallback when no area size is known.
constexpr WindowSize kUnit{640, 480};
// "About two thirds" of the work area, leaving room for the window's frame and the desktop's panels.
constexpr double kFirstWindowShare = 0.7;

// 64-bit: a remembered position near the int limits must not wrap around onto a monitor.
std::int64_t Overlap(std::int64_t start, std::int64_t length, std::int64_t areaStart, std::int64_t areaLength) {
    // Negative when the spans do not meet: window x = -100, width 200 against an area at 0 of
    // width 1920 gives min(100, 1920) - max(-100, 0) = 100.
    return std::min(start + length, areaStart + areaLength) - std::max(start, areaStart);
}

bool ShowsOn(const WindowGeometry& window, const MonitorArea& area) {
    // A window narrower or shorter than 64 must show its whole width or height.
    return Overlap(window.x, window.width, area.x, area.width) >= std::min<std::int64_t>(kGrabbable, window.width) &&
           Overlap(window.y, window.height, area.y, area.height) >= std::min<std::int64_t>(kGrabbable, window.height);
}

bool SizeFits(const WindowGeometry& window, const std::vector<MonitorArea>& areas) {
    // The widest and tallest are taken separately, so they may come from different monitors; with
    // no areas both stay 0 and no size fits.
    int widest = 0, tallest = 0;
    for (const MonitorArea& area : areas) {
        widest = std::max(widest, area.width);
        tallest = std::max(tallest, area.height);
    }
    return window.width >= kMinimumWindowSize.width && window.height >= kMinimumWindowSize.height &&
           window.width <= widest && window.height <= tallest;
}

bool ReadInt(std::istream& in, int& value) {
    // Read as long long so that an out-of-range number is refused instead of wrapping; text that
    // is not a number fails the extraction.
    long long read = 0;
    if (!(in >> read) || read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(read);
    return true;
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
    if (!ReadInt(line, g.x) || !ReadInt(line, g.y) || !ReadInt(line, g.width) || !ReadInt(line, g.height) ||
        !ReadInt(line, fullscreen))
        return std::nullopt;
    std::string rest;
    // Any further token after the five numbers rejects the line.
    if (line >> rest) return std::nullopt;
    if (g.width < 1 || g.height < 1) return std::nullopt;
    if (fullscreen != 0 && fullscreen != 1) return std::nullopt;
    g.fullscreen = fullscreen == 1;
    return g;
}

WindowSize FirstWindowSize(const MonitorArea& monitor, const MonitorArea& workArea, float contentScale) {
    const MonitorArea& area = workArea.width > 0 && workArea.height > 0 ? workArea : monitor;
    if (area.width <= 0 || area.height <= 0) return kUnit;
    const double scale = contentScale > 0 ? contentScale : 1.0;
    // In the units GLFW is asked for, before it scales them.
    const double width = area.width / scale, height = area.height / scale;
    const int multiple = static_cast<int>(std::min(width * kFirstWindowShare / kUnit.width,
                                                   height * kFirstWindowShare / kUnit.height));
    if (multiple >= 1) return {kUnit.width * multiple, kUnit.height * multiple};
    // When no whole multiple fits, the base size is shrunk to fit, by a factor from 0.5 to 1: a
    // 500x300 area gives min(0.78, 0.625) = 0.625, so 400x300.
    const double fit = std::max(0.5, std::min(1.0, std::min(width / kUnit.width, height / kUnit.height)));
    return {std::max(kMinimumWindowSize.width, static_cast<int>(kUnit.width * fit)),
            std::max(kMinimumWindowSize.height, static_cast<int>(kUnit.height * fit))};
}

WindowGeometry CentredIn(const MonitorArea& area, int width, int height) {
    // Truncated toward zero, as the window has always been centred.
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height, false};
}

Placement PlaceWindow(const std::optional<WindowGeometry>& remembered, const std::vector<MonitorArea>& workAreas,
                      const MonitorArea& primaryWorkArea, WindowSize first) {
    // A size outside the bounds is discarded entirely, and remembered is false, so the result is
    // the first-window size.
    if (!remembered || !SizeFits(*remembered, workAreas))
        return {CentredIn(primaryWorkArea, first.width, first.height), false};
    for (const MonitorArea& area : workAreas)
        if (ShowsOn(*remembered, area)) return {*remembered, true};
    // No work area shows enough of it: the position is dropped, but the size and fullscreen state
    // are kept.
    WindowGeometry placed = CentredIn(primaryWorkArea, remembered->width, remembered->height);
    placed.fullscreen = remembered->fullscreen;
    return {placed, true};
}

std::optional<WindowGeometry> ReadWindowMemory(const std::string& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::string line;
    // Only the first line is read, and it need not end in a newline.
    std::getline(file, line);
    return ParseWindowGeometry(line);
}

void WriteWindowMemory(const std::string& path, const WindowGeometry& geometry) {
    // The result of ReplacePlayerFile is dropped, and nothing is written when the folder cannot be
    // made.
    if (CreateFolderFor(path)) ReplacePlayerFile(path, FormatWindowGeometry(geometry));
}

}  // namespace app
