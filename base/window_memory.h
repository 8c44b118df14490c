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

struct WindowSize {
    int width, height;
};

// The window is never made smaller than this, nor is a smaller remembered size taken.
constexpr WindowSize kMinimumWindowSize{320, 240};

// "x y width height fullscreen", one line.
std::string FormatWindowGeometry(const WindowGeometry& geometry);
// Nothing for text that is not such a line (each number an int, sizes at least 1, fullscreen 0 or 1).
std::optional<WindowGeometry> ParseWindowGeometry(const std::string& text);

// The size of a first window, before GLFW scales it by the content scale (GLFW_SCALE_TO_MONITOR): the largest whole
// multiple of 640x480 whose scaled size fits in about two thirds of the work area; on a small screen 640x480, or
// less to fit the work area, never below the minimum. The monitor's size stands in for a work area GLFW could not
// tell.
WindowSize FirstWindowSize(const MonitorArea& monitor, const MonitorArea& workArea, float contentScale);

// A size centred in an area (the primary monitor's work area, wherever that monitor is).
WindowGeometry CentredIn(const MonitorArea& area, int width, int height);

// Where the window opens. A remembered size is kept when it lies between the minimum and the largest work area,
// and its place too when enough of it shows on one work area to be grabbed (else it is centred); anything else (or
// nothing remembered) gives the first window's size centred on the primary monitor's work area.
struct Placement {
    WindowGeometry geometry;
    bool remembered = false;  // the size came from the memory file, in screen pixels
};
Placement PlaceWindow(const std::optional<WindowGeometry>& remembered, const std::vector<MonitorArea>& workAreas,
                      const MonitorArea& primaryWorkArea, WindowSize first);

std::optional<WindowGeometry> ReadWindowMemory(const std::string& path);
// Creates the folder when needed; a failure is silent (the next run just starts centred).
void WriteWindowMemory(const std::string& path, const WindowGeometry& geometry);

}  // namespace app
