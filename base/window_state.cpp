/*
 * Forwards each window-state query and event-pump call to GLFW on the shared window handle; only
 * IsOpen checks that the handle is set before asking GLFW.
 */
#include "base/window_state.h"

#include <GLFW/glfw3.h>

#include "base/window.h"

namespace app {

bool GlfwWindowState::IsOpen() { return window && !glfwWindowShouldClose(window); }
bool GlfwWindowState::Iconified() { return glfwGetWindowAttrib(window, GLFW_ICONIFIED) != 0; }
bool GlfwWindowState::Focused() { return glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0; }
void GlfwWindowState::PollEvents() { glfwPollEvents(); }
void GlfwWindowState::WaitEvents() { glfwWaitEvents(); }
void GlfwWindowState::SwapBuffers() { glfwSwapBuffers(window); }

}  // namespace app
