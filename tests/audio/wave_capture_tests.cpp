// Listening test: OpenAL Soft's wave backend writes its real mix to a file, proving that volume, pan and rate set on
// channels reach the output. The backend is chosen when OpenAL starts, so the playing half runs in a child process
// (this program again, filtered to the child test) with its own configuration.
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "audio/audio_device.h"
#include "temp_dir.h"
#include "wav_builder.h"

namespace {

constexpr int kRate = 44100;
constexpr const char* kChildVar = "SKARNFELL_WAVE_CAPTURE";

std::string Sine(double hertz, int frames) {
    std::string pcm;
    for (int i = 0; i < frames; ++i) {
        pcm += wavbuild::Le16(static_cast<int>(std::lround(10000 * std::sin(2 * M_PI * hertz * i / kRate))) & 0xFFFF);
    }
    return pcm;
}

// The default device and its context, current while the object lives; closing the device finalises the capture's
// header.
struct WaveDevice {
    WaveDevice() : dev(alcOpenDevice(nullptr)) {
        if (!dev) return;
        ctx = alcCreateContext(dev, nullptr);
        alcMakeContextCurrent(ctx);
    }
    ~WaveDevice() {
        if (!dev) return;
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(ctx);
        alcCloseDevice(dev);
    }
    ALCdevice* dev;
    ALCcontext* ctx = nullptr;
};

// Plays one 440 Hz tone on two channels: channel 0 full left at double rate, channel 1 full right at half volume.
TEST(WaveCaptureChild, Play) {
    if (!std::getenv(kChildVar)) GTEST_SKIP() << "runs only inside WaveCapture.VolumePanAndRateReachTheMix";
    WaveDevice device;
    ASSERT_NE(device.dev, nullptr);
    {
        TempDir dir;
        gxtkAudio audio;
        SamplePtr tone = audio.LoadSample(dir.Write("tone.wav", wavbuild::Wav({1, 1, kRate, 16}, Sine(440, kRate))));
        ASSERT_NE(tone, nullptr);
        audio.SetPan(0, -1);
        audio.SetRate(0, 2);
        audio.SetPan(1, 1);
        audio.SetVolume(1, 0.5f);
        audio.PlaySample(tone.get(), 0, 1);
        audio.PlaySample(tone.get(), 1, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the backend records in real time
        audio.StopChannel(0);
        audio.StopChannel(1);
    }
}

// Three tones at once, each on its own channel: 441 Hz panned -0.35, 882 Hz centred, 1323 Hz panned +0.35 (whole
// cycles in every 100 ms, so one DFT bin measures each exactly).
TEST(WaveCaptureChild, PlayPartialPans) {
    if (!std::getenv(kChildVar)) GTEST_SKIP() << "runs only inside WaveCapture.PartialPansStayPartial";
    WaveDevice device;
    ASSERT_NE(device.dev, nullptr);
    {
        TempDir dir;
        gxtkAudio audio;
        const std::pair<double, float> tones[] = {{441, -0.35f}, {882, 0.0f}, {1323, 0.35f}};
        std::vector<SamplePtr> samples;
        for (int c = 0; c < 3; ++c) {
            samples.push_back(audio.LoadSample(dir.Write("t" + std::to_string(c) + ".wav",
                                                         wavbuild::Wav({1, 1, kRate, 16}, Sine(tones[c].first, kRate)))));
            ASSERT_NE(samples.back(), nullptr);
            audio.SetPan(c, tones[c].second);
            audio.PlaySample(samples.back().get(), c, 1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (int c = 0; c < 3; ++c) audio.StopChannel(c);
    }
}

// Ends sounding channels every way the device can, each followed by silence: a stop, a new (silent) sound on the
// channel, a suspend and resume of the whole device, a volume set to 0 (and later back); before them, a silent
// note is cut. A tone at 441 Hz, -10 dBFS, whose own steps are larger than -40 dBFS, so only a fade brings a stop's
// last steps under it; the volume's part plays one at 2 kHz, whose steps are so large that the mixer's own ramp of
// a gain change, one update long, leaves a step.
TEST(WaveCaptureChild, PlayStops) {
    if (!std::getenv(kChildVar)) GTEST_SKIP() << "runs only inside WaveCapture.StopsFadeOut";
    WaveDevice device;
    ASSERT_NE(device.dev, nullptr);
    {
        TempDir dir;
        gxtkAudio audio;
        SamplePtr tone = audio.LoadSample(dir.Write("tone.wav", wavbuild::Wav({1, 1, kRate, 16}, Sine(441, kRate))));
        SamplePtr hush = audio.LoadSample(dir.Write("hush.wav", wavbuild::Wav({1, 1, kRate, 16}, Sine(0, 4410))));
        SamplePtr bright =
            audio.LoadSample(dir.Write("bright.wav", wavbuild::Wav({1, 1, kRate, 16}, Sine(2000, kRate))));
        ASSERT_TRUE(tone && hush && bright);
        auto wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
        // A silent note given its next level just before it is cut (the sequencer's order) stays unheard.
        audio.SetVolume(3, 0);
        audio.PlaySample(tone.get(), 3, 1);
        wait(200);
        audio.SetVolume(3, 1);
        audio.StopChannel(3);
        wait(200);
        audio.PlaySample(tone.get(), 0, 1);
        wait(300);
        audio.StopChannel(0);
        EXPECT_EQ(audio.ChannelState(0), 0) << "the game sees the stop at once";
        wait(300);
        audio.SetRate(1, 1.5f);
        audio.SetVolume(1, 0.8f);
        audio.SetPan(1, 0.35f);
        audio.PlaySample(tone.get(), 1, 1);
        wait(300);
        audio.PlaySample(hush.get(), 1, 0);
        EXPECT_EQ(audio.ChannelState(1), 1);
        wait(300);
        audio.PlaySample(tone.get(), 2, 0);
        wait(300);
        audio.OnSuspend();
        wait(300);
        audio.OnResume();
        wait(300);
        audio.StopChannel(2);
        wait(300);
        // The sequencer silences a voice by its volume: the note plays on, unheard, until its next note cuts it.
        audio.PlaySample(bright.get(), 4, 1);
        wait(300);
        audio.SetVolume(4, 0);
        wait(300);
        // ...and is heard again when a later row gives it a volume.
        audio.SetVolume(4, 1);
        wait(300);
        audio.StopChannel(4);
        wait(200);
    }
}

// Amplitude of one frequency in a run of samples (a single DFT bin).
double Amplitude(const std::vector<short>& s, int channel, double hertz, int from, int count) {
    double re = 0, im = 0;
    for (int i = 0; i < count; ++i) {
        const double v = s[(from + i) * 2 + channel];
        re += v * std::cos(2 * M_PI * hertz * i / kRate);
        im += v * std::sin(2 * M_PI * hertz * i / kRate);
    }
    return 2 * std::hypot(re, im) / count;
}

std::vector<short> CapturedFrames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = bytes.find("data");
    if (at == std::string::npos) return {};
    std::vector<short> samples((bytes.size() - at - 8) / 2);
    std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
    return samples;
}

// Runs one child test of this program with OpenAL Soft writing its mix to a file, and returns the recorded frames.
std::vector<short> CaptureOf(const std::string& childTest) {
    TempDir dir;
    const std::string capture = dir.Path("capture.wav");
    dir.Write("alsoft.conf", "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
                             "[wave]\nfile=" + capture + "\n");
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return {};
    const std::string cmd = "env -u ALSOFT_DRIVERS ALSOFT_CONF='" + dir.Path("alsoft.conf") + "' " + kChildVar +
                            "=1 '" + self + "' --gtest_filter=" + childTest + " > /dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    return CapturedFrames(capture);
}

TEST(WaveCapture, VolumePanAndRateReachTheMix) {
    const std::vector<short> s = CaptureOf("WaveCaptureChild.Play");
    const int from = kRate / 10, count = kRate / 5;  // past the start, well before the stop
    ASSERT_GE(static_cast<int>(s.size()), (from + count) * 2);
    const double left880 = Amplitude(s, 0, 880, from, count), left440 = Amplitude(s, 0, 440, from, count);
    const double right880 = Amplitude(s, 1, 880, from, count), right440 = Amplitude(s, 1, 440, from, count);
    EXPECT_GT(left880, 1000);             // the doubled-rate tone, on the left
    EXPECT_LT(left440, left880 / 10);     // the other channel did not leak into it
    EXPECT_LT(right880, right440 / 10);
    EXPECT_NEAR(right440 / left880, 0.5, 0.1);  // half volume, same panning law
}

// A pan of 0.35 leans toward its side without leaving the other ear; 0 stays in the middle.
TEST(WaveCapture, PartialPansStayPartial) {
    const std::vector<short> s = CaptureOf("WaveCaptureChild.PlayPartialPans");
    const int from = kRate / 10, count = kRate / 5;
    ASSERT_GE(static_cast<int>(s.size()), (from + count) * 2);
    auto leftOverRightDb = [&](double hertz) {
        return 20 * std::log10(Amplitude(s, 0, hertz, from, count) / Amplitude(s, 1, hertz, from, count));
    };
    ASSERT_GT(Amplitude(s, 0, 441, from, count), 500);
    const double leftPan = leftOverRightDb(441), centre = leftOverRightDb(882), rightPan = leftOverRightDb(1323);
    EXPECT_GT(leftPan, 1.0) << "pan -0.35 leans left";
    EXPECT_LT(leftPan, 10.0) << "pan -0.35 must not be (nearly) hard left";
    EXPECT_LT(rightPan, -1.0) << "pan +0.35 leans right";
    EXPECT_GT(rightPan, -10.0) << "pan +0.35 must not be (nearly) hard right";
    EXPECT_NEAR(centre, 0.0, 0.5);
    EXPECT_NEAR(leftPan, -rightPan, 0.5) << "the two sides mirror each other";
}

// Stretches of sound between silences of at least 50 ms, as [first, end) frame ranges.
std::vector<std::pair<int, int>> Sounding(const std::vector<short>& s) {
    std::vector<std::pair<int, int>> parts;
    const int frames = static_cast<int>(s.size() / 2), gap = kRate / 20;
    int quiet = gap, start = -1;
    for (int i = 0; i < frames; ++i) {
        const bool loud = std::abs(s[i * 2]) > 2 || std::abs(s[i * 2 + 1]) > 2;
        if (loud && start < 0) start = i;
        quiet = loud ? 0 : quiet + 1;
        if (start >= 0 && quiet == gap) {
            parts.push_back({start, i - gap + 1});
            start = -1;
        }
    }
    return parts;
}

// The largest step between neighbouring frames of either side, in dBFS.
double LargestStepDb(const std::vector<short>& s, int from, int to) {
    int step = 0;
    for (int i = std::max(1, from); i < to; ++i) {
        for (int c = 0; c < 2; ++c) step = std::max(step, std::abs(s[i * 2 + c] - s[(i - 1) * 2 + c]));
    }
    return 20 * std::log10(std::max(step, 1) / 32768.0);
}

TEST(WaveCapture, StopsFadeOut) {
    const std::vector<short> s = CaptureOf("WaveCaptureChild.PlayStops");
    const auto parts = Sounding(s);
    // Stop, new sound, suspend, resume and stop, a volume of 0, a volume again and stop; nothing from the silent
    // notes.
    ASSERT_EQ(parts.size(), 6u);
    const int fiveMs = kRate / 200;
    const char* names[] = {"stop", "new sound on the channel", "suspend", "stop after resume", "volume 0",
                           "stop after the volume came back"};
    for (size_t p = 0; p < parts.size(); ++p) {
        const auto [first, end] = parts[p];
        ASSERT_GT(end - first, kRate / 5) << names[p];
        EXPECT_LT(LargestStepDb(s, end - fiveMs, end + 1), -40.0) << names[p] << " ends with a step";
        // The hand-over to the fading tail continues the wave: no step larger than the tone's own.
        const double steady = LargestStepDb(s, first + kRate / 10, first + kRate / 5);
        EXPECT_LT(LargestStepDb(s, first + kRate / 10, end), steady + 1.0) << names[p];
        // A fade, not a long release: from the last frame at half the steady level to silence within 30 ms.
        int peak = 0;
        for (int i = first + kRate / 10; i < first + kRate / 5; ++i) peak = std::max(peak, std::abs(s[i * 2]));
        int half = end;
        while (half > first && std::abs(s[(half - 1) * 2]) < peak / 2) --half;
        EXPECT_LT(end - half, kRate * 3 / 100) << names[p];
    }
    EXPECT_LT(LargestStepDb(s, parts[3].first, parts[3].first + fiveMs), -40.0) << "the resume starts with a step";
}

}  // namespace
