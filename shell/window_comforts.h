#pragma once
// Desktop comforts outside the game's own controls: F11 or Alt+Enter toggles fullscreen on the window's monitor and
// back to the previous window size; F12 saves a screenshot of the next rendered frame into the screenshot folder;
// Ctrl+Q closes the window as its close button does.
#include <string>

#include "base/window_memory.h"

class gxtkGraphics;

namespace app {

// Ctrl with the key labelled Q in the player's layout (keyName: GLFW's name of the key there, null when it has
// none), so that Ctrl+A on an AZERTY keyboard does not quit.
bool IsQuitChord(int glfwKey, int mods, const char* keyName);

class WindowComforts {
public:
    // True when the key was one of ours; the game never sees it then.
    bool HandleKey(int glfwKey, int action, int mods);
    // Called after a frame is drawn and before it is shown.
    void AfterRender(gxtkGraphics& device);

    void ToggleFullscreen();
    // Writes the current frame as a PNG; returns the file's path, or empty on failure.
    std::string SaveScreenshot(gxtkGraphics& device);

    // The windowed geometry (kept while fullscreen) and whether the window is fullscreen, to remember between runs.
    WindowGeometry Geometry();
    // Fullscreen on the monitor under the windowed geometry, which leaving fullscreen then returns to.
    void StartFullscreen(const WindowGeometry& windowed);

    bool screenshotPending = false;
    // Created when the first screenshot is saved; empty means the current folder.
    std::string screenshotFolder;

private:
    bool Take(int glfwKey, int action, int mods);

    // Keys whose press a comfort took, until their release (indexed by GLFW key number).
    bool consumed_[349] = {};
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 640, windowedH_ = 480;
};

}  // namespace app
