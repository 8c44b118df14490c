/*
 * Defines the module configuration globals. initModules puts them, the device pointers and the
 * random seed back to these same defaults, and it can run more than once.
 */
#include "framework/globals.h"

#include "audio/audio_device.h"
#include "base/random.h"
#include "graphics/graphics.h"
#include "input/input_device.h"
#include "shell/main_loop.h"

int HasMusic = 1;
int DebugMode = 0;
int iCadeControls = 0;
int OnScreenControls = 0;
int AccelerometerControls = 0;
float rawscrw = 640.0f;
float rawscrh = 480.0f;
float jscrw = 640.0f;
float jscrh = 480.0f;

void initModules() {
    graphics::device = nullptr;
    input::device = nullptr;
    audio::device = nullptr;
    app::device = nullptr;
    // The context is kept across calls so that each call frees the context made by the previous
    // call before making a new one; on the first call the delete is of null.
    static GraphicsContext* context = nullptr;
    delete context;
    context = new GraphicsContext();
    graphics::context = context;
    Image::DefaultFlags = 0;
    graphics::renderDevice = nullptr;
    HasMusic = 1;
    DebugMode = 0;
    rawscrw = 640.0f;
    rawscrh = 480.0f;
    jscrw = 640.0f;
    jscrh = 480.0f;
    iCadeControls = 0;
    rng::Seed = 1234;
    OnScreenControls = 0;
    AccelerometerControls = 0;
}
