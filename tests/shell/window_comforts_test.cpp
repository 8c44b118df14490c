// F11 / Alt+Enter fullscreen and the F12 screenshot, on the real window.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>

#include "base/runtime.h"
#include "base/window.h"
#include "graphics/render_device.h"
#include "shell/window_comforts.h"
#include "tests/support/gl_window.h"

namespace {

// Resizes and fullscreen switches reach the framebuffer asynchronously, so this polls for up to
// 300 rounds of about 10 ms each; on timeout it returns silently and the size checks that follow
// report the failure.
void WaitForFramebuffer(int w, int h) {
    for (int i = 0; i < 300; ++i) {
        glfwPollEvents();
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(app::window, &fw, &fh);
        if (fw == w && fh == h) return;
        glfwWaitEventsTimeout(0.01);
    }
}

TEST(WindowComforts, FullscreenTogglesToTheMonitorAndBack) {
    if (!testsupport::EnsureWindow()) GTEST_SKIP() << "no display";
    testsupport::ResizeWindow(640, 480);
    app::WindowComforts comforts;
    // The primary monitor's current video mode is the size a fullscreen framebuffer is expected to
    // reach.
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    ASSERT_NE(mode, nullptr);

    // HandleKey returns true when it consumes the key, so F11 never reaches the game.
    EXPECT_TRUE(comforts.HandleKey(GLFW_KEY_F11, GLFW_PRESS, 0));
    WaitForFramebuffer(mode->width, mode->height);
    int w = 0, h = 0;
    glfwGetFramebufferSize(app::window, &w, &h);
    EXPECT_EQ(w, mode->width);
    EXPECT_EQ(h, mode->height);

    // While fullscreen, the geometry to remember is the window's, to come back to.
    app::WindowGeometry remembered = comforts.Geometry();
    EXPECT_TRUE(remembered.fullscreen);
    EXPECT_EQ(remembered.width, 640);
    EXPECT_EQ(remembered.height, 480);

    // Alt+Enter is a second chord for the same toggle and brings back the remembered 640 by 480
    // window.
    EXPECT_TRUE(comforts.HandleKey(GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_ALT));
    WaitForFramebuffer(640, 480);
    glfwGetFramebufferSize(app::window, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(comforts.Geometry().fullscreen);

    // A run that ended fullscreen starts fullscreen, and F11 then gives back the window it had before.
    comforts.StartFullscreen(app::WindowGeometry{40, 30, 720, 400, true});
    // StartFullscreen is given {40, 30, 720, 400, true}; the check at 376 to 379 expects the 720
    // by 400 window from it, so the third and fourth fields are the size F11 returns to.
    WaitForFramebuffer(mode->width, mode->height);
    EXPECT_TRUE(comforts.Geometry().fullscreen);
    comforts.HandleKey(GLFW_KEY_F11, GLFW_PRESS, 0);
    WaitForFramebuffer(720, 400);
    glfwGetFramebufferSize(app::window, &w, &h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 400);
    // Leaves the shared window at 640 by 480 for the tests that follow.
    testsupport::ResizeWindow(640, 480);

    // Enter without Alt and the unbound F10 are not consumed.
    EXPECT_FALSE(comforts.HandleKey(GLFW_KEY_ENTER, GLFW_PRESS, 0));
    EXPECT_FALSE(comforts.HandleKey(GLFW_KEY_F10, GLFW_PRESS, 0));
}

TEST(WindowComforts, CtrlQClosesTheWindowAndLetsTheReleaseThrough) {
    if (!testsupport::EnsureWindow()) GTEST_SKIP() << "no display";
    app::WindowComforts comforts;
    EXPECT_FALSE(comforts.HandleKey(GLFW_KEY_Q, GLFW_PRESS, 0)) << "a plain Q is the game's";
    EXPECT_FALSE(glfwWindowShouldClose(app::window));
    // Ctrl with Shift still quits; the close flag is set rather than the window being destroyed.
    EXPECT_TRUE(comforts.HandleKey(GLFW_KEY_Q, GLFW_PRESS, GLFW_MOD_CONTROL | GLFW_MOD_SHIFT));
    EXPECT_TRUE(glfwWindowShouldClose(app::window));
    // The release is not consumed, so the game still sees Q go up.
    EXPECT_FALSE(comforts.HandleKey(GLFW_KEY_Q, GLFW_RELEASE, GLFW_MOD_CONTROL)) << "so no key stays held";
    // Clears the close flag so the shared window stays usable for later tests.
    glfwSetWindowShouldClose(app::window, GLFW_FALSE);
}

TEST(WindowComforts, CtrlQFollowsTheKeysLabelInThePlayersLayout) {
    // Each row gives a physical key, modifiers and the layout's name for that key; the rows expect
    // the name to decide when it is a Latin q, and the physical US Q position to decide when the
    // name is non-Latin or null.
    const struct {
        const char* what;
        int key, mods;
        const char* name;
        bool quits;
    } cases[] = {
        {"US layout", GLFW_KEY_Q, GLFW_MOD_CONTROL, "q", true},
        {"with Shift too", GLFW_KEY_Q, GLFW_MOD_CONTROL | GLFW_MOD_SHIFT, "Q", true},
        {"no Ctrl", GLFW_KEY_Q, GLFW_MOD_SHIFT, "q", false},
        {"AZERTY: Ctrl+A sits where US has Q", GLFW_KEY_Q, GLFW_MOD_CONTROL, "a", false},
        {"AZERTY: Ctrl+Q sits where US has A", GLFW_KEY_A, GLFW_MOD_CONTROL, "q", true},
        {"Dvorak: Q sits where US has X", GLFW_KEY_X, GLFW_MOD_CONTROL, "q", true},
        {"Cyrillic: the US position", GLFW_KEY_Q, GLFW_MOD_CONTROL, "\xd0\xb9", true},
        {"Cyrillic: another key", GLFW_KEY_A, GLFW_MOD_CONTROL, "\xd1\x84", false},
        {"no name known: the US position", GLFW_KEY_Q, GLFW_MOD_CONTROL, nullptr, true},
        {"a key without a name", GLFW_KEY_F5, GLFW_MOD_CONTROL, nullptr, false},
    };
    // A failing row is labelled with its description.
    for (const auto& c : cases) EXPECT_EQ(app::IsQuitChord(c.key, c.mods, c.name), c.quits) << c.what;
}

TEST(WindowComforts, F12SavesTheNextFrameAsAPicture) {
    if (!testsupport::EnsureWindow()) GTEST_SKIP() << "no display";
    testsupport::ResizeWindow(640, 480);
    auto previous = std::filesystem::current_path();
    char dir[] = "/tmp/skarnfell-shot-XXXXXX";
    // mkdtemp rewrites dir in place, so the relative screenshot folder lands in a fresh directory
    // that 469 removes.
    std::filesystem::current_path(mkdtemp(dir));

    gxtkGraphics device;
    ASSERT_TRUE(device.Validate());
    device.BeginRender();
    // A known clear colour lets the first saved pixel be checked as 10, 200, 30.
    device.Cls(10, 200, 30);
    app::WindowComforts comforts;
    comforts.screenshotFolder = "pictures/Skarnfell";
    // F12 only arms the shot; AfterRender writes the file once the frame is drawn.
    EXPECT_TRUE(comforts.HandleKey(GLFW_KEY_F12, GLFW_PRESS, 0));
    testing::internal::CaptureStdout();
    comforts.AfterRender(device);
    std::string out = testing::internal::GetCapturedStdout();

    std::filesystem::path shot;
    // Keeps the last entry; exactly one picture exists at this point.
    for (auto& entry : std::filesystem::directory_iterator("pictures/Skarnfell")) shot = entry.path();
    ASSERT_FALSE(shot.empty()) << out;
    for (const char* folder : {"pictures", "pictures/Skarnfell"}) {
        // owner_all is 0700: both created folders must be readable only by their owner.
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
            << folder << " is the player's own";
    }
    EXPECT_EQ(shot.filename().string().rfind("skarnfell-", 0), 0u);
    int w, h, n;
    // Asking for 3 channels makes stbi_load return tightly packed RGB bytes whatever the file
    // stores.
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(pixels[0], 10);
    EXPECT_EQ(pixels[1], 200);
    EXPECT_EQ(pixels[2], 30);
    stbi_image_free(pixels);
    // The printed path is absolute and normalised, not the relative folder given.
    EXPECT_EQ(out, "Screenshot " + std::filesystem::absolute(shot).lexically_normal().string() + "\n");

    // --quiet keeps the picture and drops the line.
    SetQuiet(true);
    comforts.HandleKey(GLFW_KEY_F12, GLFW_PRESS, 0);
    testing::internal::CaptureStdout();
    comforts.AfterRender(device);
    out = testing::internal::GetCapturedStdout();
    SetQuiet(false);
    EXPECT_EQ(out, "");
    int pictures = 0;
    for (auto& entry : std::filesystem::directory_iterator("pictures/Skarnfell"))
        pictures += entry.path().extension() == ".png";
    // The second shot must not overwrite the first, so two .png files are expected.
    EXPECT_EQ(pictures, 2);

    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

}  // namespace
