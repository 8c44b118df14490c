// skarnfell_tunepreview <name> <tempo> <seed> <seconds> [--wav OUT]: plays a tune from ./data with the game's
// sequencer and prints the arrangement of every bar to standard error. Without --wav it plays in real time on the
// default OpenAL device; with it, OpenAL Soft mixes into OUT (16-bit stereo at 44.1 kHz) through a loopback device
// while the sequencer's clock is stepped, so a minute of music renders in a moment and the same every time.
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "music/nuv_player.h"
#include "shell/app.h"
#include "shell/main_loop.h"

namespace {

class SteadyClock : public app::Clock {
public:
    double Now() override { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
    void Sleep(double seconds) override { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A clock the render loop moves on by hand: sleeping is moving on.
class SteppedClock : public app::Clock {
public:
    double Now() override { return now; }
    void Sleep(double seconds) override { now += seconds; }
    double now = 0;
};

constexpr int kRate = 44100;

// The mix of a loopback device, written as a WAV file once the render is over.
struct LoopbackMix {
    ALCdevice* device = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::vector<int16_t> frames;  // interleaved left, right
    long rendered = 0;

    // Mixes up to the given time.
    void RenderTo(double seconds) {
        const long until = static_cast<long>(seconds * kRate);
        if (until <= rendered) return;
        const std::size_t at = frames.size();
        frames.resize(at + 2 * static_cast<std::size_t>(until - rendered));
        render(device, frames.data() + at, static_cast<ALCsizei>(until - rendered));
        rendered = until;
    }

    bool Write(const char* path) const {
        FILE* f = std::fopen(path, "wb");
        if (!f) return false;
        const uint32_t data = static_cast<uint32_t>(frames.size() * 2);
        auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
        auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
        std::fwrite("RIFF", 1, 4, f);
        u32(36 + data);
        std::fwrite("WAVEfmt ", 1, 8, f);
        u32(16);
        u16(1);
        u16(2);
        u32(kRate);
        u32(kRate * 4);
        u16(4);
        u16(16);
        std::fwrite("data", 1, 4, f);
        u32(data);
        std::fwrite(frames.data(), 2, frames.size(), f);
        return std::fclose(f) == 0;
    }
};

ALCdevice* OpenLoopback(LoopbackMix& mix) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    mix.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !mix.render) return nullptr;
    mix.device = open(nullptr);
    return mix.device;
}

// Tune images decode without a GL context; nothing is drawn.
class DecodeOnlyGraphics : public gxtkGraphics {
public:
    SurfacePtr LoadSurface(const String& path) override { return LoadSurface__UNSAFE__(std::make_shared<gxtkSurface>(), path); }
    int Cls(float, float, float) override { return 0; }
};

void PrintBar(const NuvPlayer& p, int bar) {
    std::fprintf(stderr, "bar %2d section %d chord %c patterns", bar, p.section, static_cast<char>(p.chordQueue[0]));
    for (int v = 0; v < p.voiceCount; ++v) std::fprintf(stderr, " %d%s", p.voicePattern[v], p.voiceMuted[v] ? "m" : "");
    std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
    const bool offline = argc == 7 && std::strcmp(argv[5], "--wav") == 0;
    if (argc != 5 && !offline) {
        std::fprintf(stderr, "usage: %s <tune name> <tempo> <seed> <seconds> [--wav OUT]\n", argv[0]);
        return 2;
    }
    LoopbackMix mix;
    ALCdevice* alDevice = offline ? OpenLoopback(mix) : alcOpenDevice(nullptr);
    if (!alDevice) {
        std::fprintf(stderr, "no OpenAL %sdevice\n", offline ? "loopback " : "");
        return 1;
    }
    const ALCint loopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                     ALC_FREQUENCY, kRate, 0};
    ALCcontext* alContext = alcCreateContext(alDevice, offline ? loopbackFormat : nullptr);
    alcMakeContextCurrent(alContext);
    {
        App game;
        SteadyClock realClock;
        SteppedClock steppedClock;
        AppDevice device(&game);
        device.clock = offline ? static_cast<app::Clock*>(&steppedClock) : &realClock;
        DecodeOnlyGraphics graphicsDevice;
        GraphicsContext context;
        graphics::context = &context;
        graphics::SetGraphicsDevice(&graphicsDevice);
        graphics::renderDevice = &graphicsDevice;

        NuvPlayer player;
        player.Nuv_Init(32, 4, 3, 3, 4);
        player.Nuv_StartTune(FromAscii(argv[1]), std::atoi(argv[3]), std::atoi(argv[2]));
        while (player.loadStep > 0) player.Nuv_Alive_R();
        const int end = app::Millisecs() + static_cast<int>(std::atof(argv[4]) * 1000);
        int bar = 0;
        PrintBar(player, bar);
        while (app::Millisecs() < end) {
            int row = player.row;
            player.Nuv_Alive_U(0, 1);
            if (row == 63 && player.row == 0) PrintBar(player, ++bar);
            if (offline) {
                steppedClock.now += 0.002;
                mix.RenderTo(steppedClock.now);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        player.Nuv_Stop(1);
        for (auto& chan : device.AudioDevice()->channels) chan.sample.reset();
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(alContext);
    alcCloseDevice(alDevice);
    if (offline && !mix.Write(argv[6])) {
        std::fprintf(stderr, "cannot write %s\n", argv[6]);
        return 1;
    }
    return 0;
}
