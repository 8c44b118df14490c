// Process entry: the command line, the data and player folders, the window, the OpenAL device, the module start,
// then the main loop until the window closes.
#include <AL/al.h>
#include <AL/alc.h>
#include <GLFW/glfw3.h>
#include <stb/stb_image.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/data_root.h"
#include "shell/main_loop.h"
#include "base/paths.h"
#include "base/player_folders.h"
#include "base/state_migration.h"
#include "base/runtime.h"
#include "base/window.h"
#include "base/window_memory.h"
#include "framework/globals.h"
#include "framework/my_app.h"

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

// Picks the data root; false (after saying where it looked) when there is no data/ anywhere.
bool FindData() {
    const std::string executable = app::ExecutablePath();
    auto isDirectory = [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_directory(path, ec);
    };
    if (auto root = app::ChooseDataRoot(executable, isDirectory)) {
        SetDataRoot(*root);
        return true;
    }
    std::string searched;
    for (const std::string& root : app::DataRootCandidates(executable)) {
        std::error_code ec;
        std::string shown = (root == "." ? std::filesystem::current_path(ec).string() : root) + "/data";
        // The executable's own folder may be the current one.
        if (searched.find(shown) == std::string::npos) searched += (searched.empty() ? "" : ", ") + shown;
    }
    std::fprintf(stderr, "skarnfell: no game data found; looked for %s\n", searched.c_str());
    return false;
}

// Scores move to the player's data folder; a state file left by an older run is copied there once. Empty when
// there is no data folder: the state file then stays in the current folder.
std::string UsePlayerFolders(const app::PlayerFolders& folders, const std::string& dataRoot) {
    if (folders.data.empty()) return {};
    const std::string stateFile = folders.data + "/.marmostate";
    app::MigrateStateFile(stateFile, {dataRoot + "/.marmostate", "./.marmostate"});
    return stateFile;
}

std::vector<app::MonitorArea> Monitors() {
    std::vector<app::MonitorArea> areas;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        if (!mode) continue;
        app::MonitorArea area{0, 0, mode->width, mode->height};
        glfwGetMonitorPos(monitors[i], &area.x, &area.y);
        areas.push_back(area);
    }
    return areas;
}

// Where the window goes: as it was last time, else 640x480 centred on the desktop.
app::WindowGeometry ChoosePlace(const std::string& memoryFile) {
    const GLFWvidmode* desktop = glfwGetVideoMode(glfwGetPrimaryMonitor());
    const app::MonitorArea primary{0, 0, desktop ? desktop->width : 640, desktop ? desktop->height : 480};
    return app::PlaceWindow(app::ReadWindowMemory(memoryFile), Monitors(), primary);
}

bool OpenWindow(const app::WindowGeometry& placed) {
    const GLFWvidmode* desktop = glfwGetVideoMode(glfwGetPrimaryMonitor());
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // No depth or stencil buffer: nothing uses them, and the software rasterizer pays for them every frame.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // The desktop file's StartupWMClass matches this, so launchers put the window under the game's icon.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "Skarnfell");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "skarnfell");
    app::window = glfwCreateWindow(placed.width, placed.height, "Skarnfell", nullptr, nullptr);
    if (!app::window) return false;
    if (desktop) glfwSetWindowPos(app::window, placed.x, placed.y);
    glfwSetWindowTitle(app::window, "Skarnfell");
    glfwMakeContextCurrent(app::window);
    return true;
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
    const std::string stateFile = UsePlayerFolders(folders, DataRoot());

    glfwSetErrorCallback([](int, const char* description) { lastGlfwError = description; });
    if (!glfwInit()) {
        Print(u"glfwInit failed");
        std::fprintf(stderr, "skarnfell: no display found (%s); start the game from a desktop session\n",
                     lastGlfwError.c_str());
        return -1;
    }
    const std::string memoryFile = folders.config.empty() ? std::string() : folders.config + "/window";
    const app::WindowGeometry placed = ChoosePlace(memoryFile);
    if (!OpenWindow(placed)) {
        Print(u"glfwOpenWindow failed");
        glfwTerminate();
        return -1;
    }
    SetWindowIcon();
    OpenAudio();
    try {
        startProgram(argc, argv);
        gxtkApp::app->comforts.screenshotFolder = folders.screenshots;
        gxtkApp::app->settingsFolder = folders.config;
        if (!stateFile.empty()) gxtkApp::app->stateFile.path = stateFile;
        if (placed.fullscreen) gxtkApp::app->comforts.StartFullscreen(placed);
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
