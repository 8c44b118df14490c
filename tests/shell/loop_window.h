#pragma once
// What every test of the real loop starts from: the test window at 640x480 with a drawing context published, and a
// device that reads the test's clock and window.
#include <memory>

#include "base/clock.h"
#include "base/window_state.h"
#include "graphics/graphics.h"
#include "shell/app.h"
#include "shell/main_loop.h"
#include "tests/support/gl_window.h"

namespace shelltest {

// False when there is no display (the caller skips).
inline bool PrepareLoopWindow() {
    if (!testsupport::EnsureWindow()) return false;
    testsupport::ResizeWindow(640, 480);
    static GraphicsContext context;
    graphics::context = &context;
    return true;
}

inline std::unique_ptr<AppDevice> DeviceOn(App& game, app::Clock& clock, app::WindowState& window) {
    auto device = std::make_unique<AppDevice>(&game);
    device->clock = &clock;
    device->windowState = &window;
    return device;
}

}  // namespace shelltest
