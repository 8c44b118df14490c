/*
 * Test scaffolding for the music player. RecordingAudio logs each sample load and channel call
 * instead of playing sound, and DecodingGraphics logs the colours of screen clears.
 * MusicTest::SetUp moves into a fresh temporary directory, installs these fakes and the test
 * clock, and fixes the random seed. The helpers then write tune pictures and small WAV instruments
 * under the relative data paths the player reads, so they only work between SetUp and TearDown.
 * StartLoaded and PlayOneRow drive the player through a full load and one row of playback.
 */
#include "tests/music/music_fixture.h"

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <fstream>

#include "base/paths.h"
#include "base/random.h"
#include "graphics/graphics.h"

namespace musictest {

// The path is logged even when the file is missing. Returning null for an unopenable file is what
// leaves an instrument slot empty.
SamplePtr RecordingAudio::LoadSample(const String& path) {
    loaded.push_back(ToNarrow(path));
    // A sample object without an OpenAL buffer: these tests look at channel calls, not at sound.
    std::FILE* file = fopenFile(path, u"rb");
    if (!file) return nullptr;
    std::fclose(file);
    return std::make_shared<gxtkSample>();
}

// Flags are stored in the call's float value field.
int RecordingAudio::PlaySample(gxtkSample* sample, int channel, int flags) {
    calls.push_back({"play", channel, static_cast<float>(flags), sample});
    return 0;
}
int RecordingAudio::StopChannel(int channel) {
    calls.push_back({"stop", channel, 0, nullptr});
    return 0;
}
int RecordingAudio::SetVolume(int channel, float volume) {
    calls.push_back({"volume", channel, volume, nullptr});
    return 0;
}
int RecordingAudio::SetPan(int channel, float pan) {
    calls.push_back({"pan", channel, pan, nullptr});
    return 0;
}
int RecordingAudio::SetRate(int channel, float rate) {
    calls.push_back({"rate", channel, rate, nullptr});
    return 0;
}

// Returns the calls with the given op, in the order they were made.
std::vector<AudioCall> RecordingAudio::Calls(const std::string& op) const {
    std::vector<AudioCall> out;
    for (const AudioCall& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

// Each component is truncated to int, so Cls(1, 0, 0) logs "1,0,0" and a 0.5 component logs 0.
int DecodingGraphics::Cls(float r, float g, float b) {
    clears.push_back(std::to_string(static_cast<int>(r)) + "," + std::to_string(static_cast<int>(g)) + "," +
                     std::to_string(static_cast<int>(b)));
    return 0;
}

void MusicTest::SetUp() {
    previousDir = std::filesystem::current_path();
    // mkdtemp replaces the six X characters in place. The ASSERT ends SetUp if no directory could
    // be made.
    char pattern[] = "/tmp/skarnfell-music-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch = pattern;
    // From here on, relative paths such as data/tunes land in the scratch directory.
    std::filesystem::current_path(scratch);
    device = std::make_unique<AppDevice>(&game);
    device->clock = &clock;
    graphics::context = &context;
    graphics::SetGraphicsDevice(&graphicsSpy);
    graphics::renderDevice = &graphicsSpy;
    audio::SetAudioDevice(&audioSpy);
    // A fixed seed, so that draws made before a test's own starts are repeatable.
    rng::Seed = 1234;
    SetMillis(1000);
}

// Undoes SetUp in reverse. The working directory is restored before the scratch directory, which
// is still the current one until then, is removed.
void MusicTest::TearDown() {
    graphics::renderDevice = nullptr;
    graphics::SetGraphicsDevice(nullptr);
    graphics::context = nullptr;
    audio::SetAudioDevice(nullptr);
    device.reset();
    std::filesystem::current_path(previousDir);
    std::filesystem::remove_all(scratch);
}

void MusicTest::WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Frame f sits at column f % (side / 64) and row f / (side / 64) of a grid of 64-pixel frames;
// with side 512, frame 9 starts at (64, 64). Frames that would run past the bottom edge are not
// written.
void MusicTest::WriteTune(const std::string& name, TuneImage& tune, int blueOffset, int side) {
    std::vector<unsigned char> rgba(side * side * 4, 0);
    for (int f = 0; f < 64; ++f) {
        int fx = f % (side / 64) * 64, fy = f / (side / 64) * 64;
        if (fy + 64 > side) break;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                unsigned char* p = &rgba[((fy + y) * side + fx + x) * 4];
                p[0] = 200;  // red and green must not leak into the cells
                p[1] = 100;
                // Pixel x holds track x / 8 and column x % 8, and pixel y holds the row. Values 0
                // to 31 with an offset up to 7 stay within a byte: 31 * 8 + 7 = 255.
                p[2] = static_cast<unsigned char>(tune.At(f, x / 8, y, x % 8) * 8 + blueOffset);
                p[3] = 255;
            }
    }
    std::string path = "data/tunes/" + name + ".png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(stbi_write_png(path.c_str(), side, side, 4, rgba.data(), side * 4));
}

namespace {
// Little-endian bytes of v: Le(16, 4) gives 0x10, 0, 0, 0.
std::string Le(unsigned v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
// A mono 8-bit 8000 Hz PCM file of 64 samples at the unsigned midpoint 0x80. The RIFF size counts
// everything after its own field.
std::string TinyWav() {
    std::string pcm(64, '\x80');
    std::string fmt = "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(8000, 4) + Le(1, 2) + Le(8, 2);
    std::string body = "WAVE" + fmt + "data" + Le(static_cast<unsigned>(pcm.size()), 4) + pcm;
    return "RIFF" + Le(static_cast<unsigned>(body.size()), 4) + body;
}
}  // namespace

// Covers every instrument number the arrangement can draw: kits 1 to 4 with samples 1 to 8, and
// lead, accompany and bass 1 to 4.
void MusicTest::WriteInstruments() {
    const std::string wav = TinyWav();
    for (int kit = 1; kit <= 4; ++kit)
        for (int s = 1; s <= 8; ++s) WriteFile("data/inst/d" + std::to_string(kit) + "-" + std::to_string(s) + ".wav", wav);
    for (int n = 1; n <= 4; ++n) {
        WriteFile("data/inst/lead" + std::to_string(n) + ".wav", wav);
        WriteFile("data/inst/accompany" + std::to_string(n) + ".wav", wav);
        WriteFile("data/inst/bass" + std::to_string(n) + ".wav", wav);
    }
}

// Runs the whole load with its console output swallowed. The audio log is then cleared, so tests
// see only playback calls.
void MusicTest::StartLoaded(const std::string& name, int seed, int tempo) {
    player.Nuv_Init(32, 4, 3, 3, 4);
    testing::internal::CaptureStdout();
    player.Nuv_StartTune(FromAscii(name), seed, tempo);
    while (player.loadStep > 0) player.Nuv_LoadChunk();
    testing::internal::GetCapturedStdout();
    audioSpy.calls.clear();
}

// Sets the clock one past the due time, so that Nuv_MusicPlay finds a row ready.
void MusicTest::PlayOneRow() {
    SetMillis(player.nextRowTime + 1);
    player.Nuv_MusicPlay();
}

}  // namespace musictest
