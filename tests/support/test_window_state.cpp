/*
 * Counts each poll and swap, runs the test's duringPoll hook after glfwPollEvents, and swaps only
 * when app::window exists.
 */
#include "tests/support/test_window_state.h"

#include <GLFW/glfw3.h>

#include "base/window.h"

namespace testsupport {

void TestWindowState::PollEvents() {
    ++polls;
    glfwPollEvents();
    if (duringPoll) duringPoll();
}

void TestWindowState::SwapBuffers() {
    ++swaps;
    if (app::window) glfwSwapBuffers(app::window);
}

}  // namespace testsupport
