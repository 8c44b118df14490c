/*
 * Wraps the game's update and render in the optional script's before and after hooks.
 */
#include "bench/bench_game.h"

#include "bench/measure.h"
#include "input/input_device.h"

namespace bench {

int BenchGame::OnUpdate() {
    if (script) script->BeforeUpdate(*this, *input::device);
    double c0 = ProcessCpuSeconds();
    MyApp::OnUpdate();
    // Only the base update is timed, so the script's hooks stay out of updateCpu.
    updateCpu += ProcessCpuSeconds() - c0;
    if (script) script->AfterUpdate(*this);
    return 0;
}

int BenchGame::OnRender() {
    if (script) script->BeforeRender(*this);
    MyApp::OnRender();
    if (script) script->AfterRender(*this);
    return 0;
}

}  // namespace bench
