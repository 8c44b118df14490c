#pragma once
// The window's size, position and fullscreen state, kept between runs in a one-line text file, and where a
// remembered window may go on the monitors there are now.
#include <optional>
#include <string>
#include <vector>

namespace app {

// Position and size of the window in its windowed state (also while fullscreen), in screen pixels.
struct WindowGeometry {
    int x = 0, y = 0, width = 640, height = 480;
    bool fullscreen = false;
};

struct MonitorArea {
    int x, y, width, height;
};

// "x y width height fullscreen", one line.
std::string FormatWindowGeometry(const WindowGeometry& geometry);
// Nothing for text that is not such a line or holds a size below 1 or beyond any screen.
std::optional<WindowGeometry> ParseWindowGeometry(const std::string& text);

// The remembered geometry where enough of it shows on a current monitor to be grabbed; otherwise (or with nothing
// remembered) the size centred on the primary monitor, as a first start places the window.
WindowGeometry PlaceWindow(const std::optional<WindowGeometry>& remembered, const std::vector<MonitorArea>& monitors,
                           const MonitorArea& primary);

std::optional<WindowGeometry> ReadWindowMemory(const std::string& path);
// Creates the folder when needed; a failure is silent (the next run just starts centred).
void WriteWindowMemory(const std::string& path, const WindowGeometry& geometry);

}  // namespace app
