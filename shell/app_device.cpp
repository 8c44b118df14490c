/*
 * Connects the shell to the game object: the constructor hands this app's graphics, input and
 * audio devices to their modules and records itself in app::device, and every shell event is
 * passed on to the game. The free functions in namespace app forward through app::device, so an
 * AppDevice must exist before they are called. Rendering and loading both run the game between
 * BeginRender and clearing graphics::renderDevice.
 */
#include "audio/audio_device.h"
#include "graphics/graphics.h"
#include "input/input_device.h"
#include "shell/app.h"
#include "shell/main_loop.h"

namespace app {
AppDevice* device = nullptr;

int SetUpdateRate(int hz) { return device->SetUpdateRate(hz); }
int Millisecs() { return device->MilliSecs(); }
String LoadState() { return device->LoadState(); }
int SaveState(const String& text) { return device->SaveState(text); }
int UpdateState(StateMerge& merge) { return device->UpdateState(merge); }
}  // namespace app

AppDevice::AppDevice(App* gameObject) : game(gameObject) {
    graphics::SetGraphicsDevice(GraphicsDevice());
    input::SetInputDevice(InputDevice());
    audio::SetAudioDevice(AudioDevice());
    app::device = this;
}

int AppDevice::SetUpdateRate(int hz) { return gxtkApp::SetUpdateRate(hz); }

int AppDevice::OnCreate() {
    graphics::SetFont(nullptr, 32);
    return game->OnCreate();
}

int AppDevice::OnUpdate() { return game->OnUpdate(); }
int AppDevice::OnSuspend() { return game->OnSuspend(); }
int AppDevice::OnResume() { return game->OnResume(); }
int AppDevice::OnFocusLost() { return game->OnFocusLost(); }
int AppDevice::OnClose() { return game->OnClose(); }

int AppDevice::OnRender() {
    graphics::BeginRender();
    game->OnRender();
    // The render device is reset once the game has drawn; OnLoading does the same after its own
    // BeginRender.
    graphics::renderDevice = nullptr;
    return 0;
}

int AppDevice::OnLoading() {
    graphics::BeginRender();
    game->OnLoading();
    graphics::renderDevice = nullptr;
    return 0;
}
