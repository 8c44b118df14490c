// Process entry: the command line, the data and player folders, the window, the OpenAL device, the module start,
// then the main loop until the window closes.
#include <AL/al.h>
#include <AL/alc.h>
#include <GLFW/glfw3.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/data_root.h"
#include "base/paths.h"
#include "base/player_folders.h"
#include "base/runtime.h"
#include "base/state_migration.h"
#include "base/window.h"
#include "base/window_memory.h"
#include "framework/globals.h"
#include "framework/my_app.h"
#include "shell/main_loop.h"

#ifndef SKARNFELL_VERSION
#define SKARNFELL_VERSION "unknown"
#endif

namespace {
int storedArgc = 0;
char** storedArgv = nullptr;
ALCdevice* alDevice = nullptr;
ALCcontext* alContext = nullptr;
std::string lastGlfwError;

void runMain() {
    // Both live for the whole run.
    MyApp* game = new MyApp();
    new AppDevice(game);
}

void startProgram(int argc, char** argv) {
    storedArgc = argc;
    storedArgv = argv;
    std::signal(SIGSEGV, sighandler);
    std::signal(SIGILL, sighandler);
    std::signal(SIGFPE, sighandler);
    initModules();
    runMain();
}

// Picks the data root; false (after saying where it looked) when there is no game data anywhere.
bool FindData() {
    const std::string executable = app::ExecutablePath();
    const char* override = std::getenv("SKARNFELL_DATA");
    if (auto root = app::ChooseDataRoot(executable, override, app::FileSystemProbe())) {
        SetDataRoot(*root);
        return true;
    }
    std::error_code ec;
    std::string searched;
    for (const std::string& folder : app::SearchedDataFolders(executable, override, std::filesystem::current_path(ec)))
        searched += (searched.empty() ? "" : ", ") + folder;
    std::fprintf(stderr, "skarnfell: no game data found; looked for %s%s\n", searched.c_str(),
                 override && *override ? " (SKARNFELL_DATA)" : "");
    return false;
}

// Scores move to the player's data folder; a state file left by an older run is copied there once. Empty when
// there is no data folder: the state file then stays in the current folder.
app::StateLocation UsePlayerFolders(const app::PlayerFolders& folders, const std::string& dataRoot) {
    if (folders.data.empty()) return {};
    app::StateLocation location = app::SettleStateFile(folders.data, {dataRoot + "/.marmostate", "./.marmostate"});
    if (!location.notice.empty()) std::fprintf(stderr, "skarnfell: %s\n", location.notice.c_str());
    return location;
}

app::MonitorArea WorkArea(GLFWmonitor* monitor) {
    app::MonitorArea area{0, 0, 0, 0};
    glfwGetMonitorWorkarea(monitor, &area.x, &area.y, &area.width, &area.height);
    return area;
}

app::MonitorArea ScreenArea(GLFWmonitor* monitor) {
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    app::MonitorArea area{0, 0, mode ? mode->width : 0, mode ? mode->height : 0};
    glfwGetMonitorPos(monitor, &area.x, &area.y);
    return area;
}

std::vector<app::MonitorArea> WorkAreas() {
    std::vector<app::MonitorArea> areas;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) areas.push_back(WorkArea(monitors[i]));
    return areas;
}

// The primary monitor's work area, else its whole screen; 640x480 at the origin without a monitor.
app::MonitorArea CentringArea() {
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    if (!primary) return {0, 0, 640, 480};
    const app::MonitorArea work = WorkArea(primary);
    return work.width > 0 && work.height > 0 ? work : ScreenArea(primary);
}

// As it was last time when that still fits the monitors there are, else a first window sized for the monitor.
app::Placement ChoosePlace(const std::string& memoryFile) {
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    if (!primary) return app::PlaceWindow(std::nullopt, {}, CentringArea(), {640, 480});
    float scaleX = 1, scaleY = 1;
    glfwGetMonitorContentScale(primary, &scaleX, &scaleY);
    const app::WindowSize first =
        app::FirstWindowSize(ScreenArea(primary), WorkArea(primary), std::max(scaleX, scaleY));
    const auto remembered = memoryFile.empty() ? std::nullopt : app::ReadWindowMemory(memoryFile);
    return app::PlaceWindow(remembered, WorkAreas(), CentringArea(), first);
}

bool OpenWindow(const app::Placement& placed) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // No depth or stencil buffer: nothing uses them, and the software rasterizer pays for them every frame.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // A first window keeps its apparent size on a HiDPI monitor; a remembered one is already in screen pixels.
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, placed.remembered ? GLFW_FALSE : GLFW_TRUE);
    // The desktop file's StartupWMClass matches this, so launchers put the window under the game's icon.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "Skarnfell");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "skarnfell");
    app::window = glfwCreateWindow(placed.geometry.width, placed.geometry.height, "Skarnfell", nullptr, nullptr);
    if (!app::window) return false;
    glfwSetWindowSizeLimits(app::window, app::kMinimumWindowSize.width, app::kMinimumWindowSize.height,
                            GLFW_DONT_CARE, GLFW_DONT_CARE);
    app::WindowGeometry at = placed.geometry;
    if (!placed.remembered) {
        // Centred at the size GLFW made it, which the content scale may have changed.
        int width = at.width, height = at.height;
        glfwGetWindowSize(app::window, &width, &height);
        at = app::CentredIn(CentringArea(), width, height);
    }
    if (glfwGetPrimaryMonitor()) glfwSetWindowPos(app::window, at.x, at.y);
    glfwSetWindowTitle(app::window, "Skarnfell");
    glfwMakeContextCurrent(app::window);
    return true;
}

// A remembered geometry that the window system refuses gets one more try as a first window.
bool OpenWindowOrFirst(app::Placement& placed) {
    if (OpenWindow(placed)) return true;
    if (!placed.remembered) return false;
    std::fprintf(stderr, "skarnfell: the remembered window could not open (%s); opening a new one\n",
                 lastGlfwError.c_str());
    placed = ChoosePlace("");
    return OpenWindow(placed);
}

// The icons drawn by the asset generator; any that are missing are left out, and with none the window keeps the
// desktop's default.
void SetWindowIcon() {
    std::vector<GLFWimage> images;
    for (const char16_t* name : {u"icons/skarnfell-48.png", u"icons/skarnfell-128.png", u"icons/skarnfell-256.png"}) {
        std::FILE* file = fopenFile(FixDataPath(name), u"rb");
        if (!file) continue;
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load_from_file(file, &w, &h, &n, 4);
        std::fclose(file);
        if (pixels) images.push_back(GLFWimage{w, h, pixels});
    }
    if (!images.empty()) glfwSetWindowIcon(app::window, static_cast<int>(images.size()), images.data());
    for (GLFWimage& image : images) stbi_image_free(image.pixels);
}

void OpenAudio() {
    alDevice = alcOpenDevice(nullptr);
    if (!alDevice) {
        Print(u"alcOpenDevice failed");
        return;
    }
    alContext = alcCreateContext(alDevice, nullptr);
    if (!alContext) {
        Print(u"alcCreateContext failed");
        return;
    }
    if (!alcMakeContextCurrent(alContext)) Print(u"alcMakeContextCurrent failed");
}

// Remembered unless the window was iconified when it closed (its place then says nothing useful).
void RememberWindow(const std::string& memoryFile) {
    if (memoryFile.empty() || !gxtkApp::app || glfwGetWindowAttrib(app::window, GLFW_ICONIFIED)) return;
    app::WriteWindowMemory(memoryFile, gxtkApp::app->comforts.Geometry());
}
}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine options = app::ParseCommandLine(argc, argv);
    const app::PlayerFolders folders = app::PlayerFoldersFromEnvironment();
    switch (options.action) {
        case app::CommandLine::kHelp: std::fputs(app::HelpText(folders).c_str(), stdout); return 0;
        case app::CommandLine::kVersion: std::puts("skarnfell " SKARNFELL_VERSION); return 0;
        case app::CommandLine::kUnknownOption:
            std::fprintf(stderr, "skarnfell: unknown option '%s' (try skarnfell --help)\n",
                         options.unknownOption.c_str());
            return 2;
        case app::CommandLine::kPlay: break;
    }
    SetQuiet(options.quiet);
    if (!FindData()) return 1;
    const app::StateLocation stateFile = UsePlayerFolders(folders, DataRoot());

    glfwSetErrorCallback([](int, const char* description) { lastGlfwError = description; });
    if (!glfwInit()) {
        Print(u"glfwInit failed");
        std::fprintf(stderr, "skarnfell: no display found (%s); start the game from a desktop session\n",
                     lastGlfwError.c_str());
        return -1;
    }
    const std::string memoryFile = folders.config.empty() ? std::string() : folders.config + "/window";
    app::Placement placed = ChoosePlace(memoryFile);
    if (!OpenWindowOrFirst(placed)) {
        Print(u"glfwOpenWindow failed");
        std::fprintf(stderr, "skarnfell: the window could not open (%s)\n", lastGlfwError.c_str());
        glfwTerminate();
        return -1;
    }
    SetWindowIcon();
    OpenAudio();
    try {
        startProgram(argc, argv);
        gxtkApp::app->comforts.screenshotFolder = folders.screenshots;
        gxtkApp::app->settingsFolder = folders.config;
        if (!stateFile.path.empty()) gxtkApp::app->stateFile.path = stateFile.path;
        if (!stateFile.keepUnwritten.empty()) gxtkApp::app->stateFile.KeepUnwritten(stateFile.keepUnwritten);
        if (placed.geometry.fullscreen) gxtkApp::app->comforts.StartFullscreen(placed.geometry);
        if (runner) runner();
        RememberWindow(memoryFile);
    } catch (const char*) {
        // A plain text thrown by the runtime ends the loop quietly.
    } catch (...) {
        Print(u"Marmo Runtime Error : Uncaught Marmo Exception");
    }
    if (alContext) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(alContext);
    }
    if (alDevice) alcCloseDevice(alDevice);
    glfwTerminate();
    return 0;
}
