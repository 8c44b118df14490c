/*
 * Filters desktop keys before the game sees them and acts on the shared `window`. HandleKey passes
 * each event through Take, which toggles fullscreen, flags a screenshot or asks the window to
 * close, and records in consumed_ which presses were taken so their repeats stay hidden. Entering
 * fullscreen saves the windowed position and size, which leaving fullscreen and Geometry then use.
 * F12 only sets screenshotPending; AfterRender, run once a frame is drawn, reads that frame back
 * and writes it as a PNG.
 */
#include "shell/window_comforts.h"

#include <GLFW/glfw3.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "base/runtime.h"
#include "base/safe_file.h"
#include "base/window.h"
#include "graphics/render_device.h"

namespace app {

// consumed_ is declared with a literal 349 entries, so this check stops a GLFW with more keys from
// indexing past its end.
static_assert(GLFW_KEY_LAST + 1 == 349, "the consumed-key table covers every GLFW key");

namespace {
// The monitor holding the point, or the primary one.
GLFWmonitor* MonitorAt(int cx, int cy) {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        int mx, my;
        glfwGetMonitorPos(monitors[i], &mx, &my);
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        // Bounds are half-open, so a point on the shared edge of two side-by-side monitors belongs
        // to the right one; monitors without a video mode are skipped.
        if (mode && cx >= mx && cx < mx + mode->width && cy >= my && cy < my + mode->height) return monitors[i];
    }
    return glfwGetPrimaryMonitor();
}

// The monitor holding the window's centre, or the primary one.
GLFWmonitor* CurrentMonitor() {
    int x, y, w, h;
    glfwGetWindowPos(window, &x, &y);
    glfwGetWindowSize(window, &w, &h);
    return MonitorAt(x + w / 2, y + h / 2);
}

void FillMonitor(GLFWmonitor* monitor) {
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // A null monitor or one without a video mode leaves the window unchanged.
    if (mode) glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

std::string ScreenshotName(const std::string& folder) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = (folder.empty() ? std::string() : folder + "/") + "skarnfell-" + stamp;
    std::string name = base + ".png";
    // Each existing file moves on to the next suffix: if the plain name and "-2" exist, the result
    // ends in "-3.png".
    for (int n = 2; std::FILE* f = std::fopen(name.c_str(), "rb"); ++n) {
        std::fclose(f);
        name = base + "-" + std::to_string(n) + ".png";
    }
    return name;
}
}  // namespace

bool IsQuitChord(int glfwKey, int mods, const char* keyName) {
    if (!(mods & GLFW_MOD_CONTROL)) return false;
    // Only one-character names count; OR-ing 0x20 lowercases an ASCII capital, so "Q" becomes 'q'.
    // Longer or missing names give 0 and fall through to the key code.
    const char letter = keyName && keyName[0] && !keyName[1] ? static_cast<char>(keyName[0] | 0x20) : 0;
    if (letter >= 'a' && letter <= 'z') return letter == 'q';
    // Layouts without Latin letters keep the key where Q is on a US keyboard.
    return glfwKey == GLFW_KEY_Q;
}

bool WindowComforts::HandleKey(int glfwKey, int action, int mods) {
    // Out-of-range codes such as GLFW_KEY_UNKNOWN are still passed to Take but never recorded.
    const bool known = glfwKey >= 0 && glfwKey <= GLFW_KEY_LAST;
    // A key taken by a comfort stays taken until its release: Alt let go before Enter must not turn Enter's
    // repeats into a press the game sees.
    if (known && action == GLFW_REPEAT && consumed_[glfwKey]) return true;
    const bool taken = Take(glfwKey, action, mods);
    // A taken press sets the entry, and any release or untaken press clears it.
    if (known && action != GLFW_REPEAT) consumed_[glfwKey] = taken && action == GLFW_PRESS;
    return taken;
}

bool WindowComforts::Take(int glfwKey, int action, int mods) {
    bool fullscreenKey = glfwKey == GLFW_KEY_F11 || (glfwKey == GLFW_KEY_ENTER && (mods & GLFW_MOD_ALT));
    if (fullscreenKey) {
        if (action == GLFW_PRESS) ToggleFullscreen();
        // Release and repeats are taken too, so the game never sees half of the chord.
        return true;
    }
    if (glfwKey == GLFW_KEY_F12) {
        if (action == GLFW_PRESS) screenshotPending = true;
        return true;
    }
    // The release goes on to the key table like any other, so no key is left held there.
    if (action != GLFW_RELEASE && IsQuitChord(glfwKey, mods, glfwGetKeyName(glfwKey, 0))) {
        if (window) glfwSetWindowShouldClose(window, GLFW_TRUE);
        return true;
    }
    return false;
}

void WindowComforts::ToggleFullscreen() {
    if (!window) return;
    if (glfwGetWindowMonitor(window)) {
        glfwSetWindowMonitor(window, nullptr, windowedX_, windowedY_, windowedW_, windowedH_, 0);
        return;
    }
    // The windowed geometry is saved before filling the monitor; leaving fullscreen restores
    // exactly these values.
    glfwGetWindowPos(window, &windowedX_, &windowedY_);
    glfwGetWindowSize(window, &windowedW_, &windowedH_);
    FillMonitor(CurrentMonitor());
}

void WindowComforts::AfterRender(gxtkGraphics& device) {
    if (!screenshotPending) return;
    // Cleared before saving, so a failed write is reported once and not retried every frame.
    screenshotPending = false;
    std::string name = SaveScreenshot(device);
    if (name.empty()) {
        std::fprintf(stderr, "skarnfell: could not save a screenshot in %s\n", screenshotFolder.c_str());
    } else if (!Quiet()) {
        std::printf("Screenshot %s\n", name.c_str());
        std::fflush(stdout);
    }
}

std::string WindowComforts::SaveScreenshot(gxtkGraphics& device) {
    int w = device.width, h = device.height;
    if (w <= 0 || h <= 0) return {};
    std::vector<int> argb(static_cast<size_t>(w) * h);
    // Each pixel arrives as one int with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
    // 7; the top byte is dropped below.
    device.ReadPixels(argb.data(), 0, 0, w, h, 0, w);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < argb.size(); ++i) {
        unsigned v = static_cast<unsigned>(argb[i]);
        rgb[i * 3] = (v >> 16) & 255;
        rgb[i * 3 + 1] = (v >> 8) & 255;
        rgb[i * 3 + 2] = v & 255;
    }
    std::error_code ec;
    if (!screenshotFolder.empty()) CreatePlayerFolder(screenshotFolder);
    std::string name = ScreenshotName(screenshotFolder);
    if (!stbi_write_png(name.c_str(), w, h, 3, rgb.data(), w * 3)) return {};
    // Errors from absolute() go to ec and are ignored, leaving the path as written.
    return std::filesystem::absolute(name, ec).lexically_normal().string();
}

WindowGeometry WindowComforts::Geometry() {
    // While fullscreen, the saved windowed values are returned instead of the monitor's size.
    WindowGeometry g{windowedX_, windowedY_, windowedW_, windowedH_, false};
    if (!window) return g;
    g.fullscreen = glfwGetWindowMonitor(window) != nullptr;
    if (!g.fullscreen) {
        glfwGetWindowPos(window, &g.x, &g.y);
        glfwGetWindowSize(window, &g.width, &g.height);
    }
    return g;
}

void WindowComforts::StartFullscreen(const WindowGeometry& windowed) {
    if (!window) return;
    windowedX_ = windowed.x;
    windowedY_ = windowed.y;
    windowedW_ = windowed.width;
    windowedH_ = windowed.height;
    // The saved geometry's centre picks the monitor, as CurrentMonitor does for a live window.
    FillMonitor(MonitorAt(windowed.x + windowed.width / 2, windowed.y + windowed.height / 2));
}

}  // namespace app
