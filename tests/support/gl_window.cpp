/*
 * Creates one resizable GLFW window with a current GL context on first use and publishes it as
 * app::window, then lets tests resize it and wait until the framebuffer matches; both helpers
 * return quietly on failure.
 */
#include "tests/support/gl_window.h"

#include <GLFW/glfw3.h>

#include "base/window.h"

namespace testsupport {

GLFWwindow* EnsureWindow() {
    static GLFWwindow* window = nullptr;
    static bool tried = false;
    // The statics make later calls return the same window, or the same null after a failed
    // attempt, without retrying glfwInit.
    if (tried) return window;
    tried = true;
    if (!glfwInit()) return nullptr;
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    window = glfwCreateWindow(640, 480, "Skarnfell test", nullptr, nullptr);
    if (!window) return nullptr;
    glfwMakeContextCurrent(window);
    app::window = window;
    return window;
}

void ResizeWindow(int width, int height) {
    GLFWwindow* window = EnsureWindow();
    if (!window) return;
    glfwSetWindowSize(window, width, height);
    // Waits up to about 2 s (200 rounds of 10 ms), since the resize lands asynchronously.
    for (int i = 0; i < 200; ++i) {
        glfwPollEvents();
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        if (w == width && h == height) return;
        glfwWaitEventsTimeout(0.01);
    }
}

}  // namespace testsupport
