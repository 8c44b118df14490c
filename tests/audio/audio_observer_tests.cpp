// The observer hears every call made on the device as it was made, including calls that change nothing.
#include <vector>

#include "al_fixture.h"
#include "audio/audio_observer.h"

namespace {

// One recorded call, cut down to kind, channel, sample and value; equality compares the sample by
// address, so an expectation matches only the very gxtkSample that the load produced.
struct Heard {
    AudioCall::Kind kind;
    int channel;
    const gxtkSample* sample;
    float value;
    bool operator==(const Heard& o) const {
        return kind == o.kind && channel == o.channel && sample == o.sample && value == o.value;
    }
};

class Listener final : public AudioObserver {
public:
    // Appends each call in the order it arrives; a path is stored in a separate list only when the
    // call carries one, so an index into paths does not line up with one into heard.
    void OnAudioCall(const AudioCall& call) override {
        heard.push_back({call.kind, call.channel, call.sample, call.value});
        if (call.path) paths.push_back(*call.path);
    }
    std::vector<Heard> heard;
    std::vector<String> paths;
};

class Observed : public OpenALTest {
protected:
    void SetUp() override {
        OpenALTest::SetUp();
        // The global observer points at this fixture's member, so TearDown clears it before the
        // listener is destroyed along with the fixture.
        audio::SetAudioDevice(audio.get());
        audio::observer = &listener;
    }
    void TearDown() override {
        audio::observer = nullptr;
        audio::SetAudioDevice(nullptr);
        OpenALTest::TearDown();
    }
    Listener listener;
};

TEST_F(Observed, EveryEntryPointIsHeardWithItsChannelSampleAndArgument) {
    SoundPtr sound = audio::LoadSound(dir.Write("s.wav", wavbuild::Wav(wavbuild::Fmt{}, wavbuild::Pcm(80))));
    ASSERT_NE(sound, nullptr);
    const gxtkSample* sample = sound->sample.get();
    // Drops the load already heard, so the expectation starts at the first channel call.
    listener.heard.clear();

    audio->StopChannel(4);  // idle: no OpenAL call, still a call the game made
    audio->PlaySample(sound->sample.get(), 4, 1);
    audio->SetVolume(4, 0.25f);
    audio->SetPan(4, -0.5f);
    audio->SetRate(4, 1.5f);
    audio->PauseChannel(4);
    audio->ResumeChannel(4);
    audio->OnSuspend();
    audio->OnResume();
    audio->StopMusic();
    // Suspend and resume are heard with channel -1, and StopMusic as a stop on kMusicChannel. Only
    // play carries the sample, with its flags (1) as the value. The exact float comparison holds
    // because 0.25, -0.5 and 1.5 are representable exactly.
    const std::vector<Heard> expected = {
        {AudioCall::kStop, 4, nullptr, 0},       {AudioCall::kPlay, 4, sample, 1},
        {AudioCall::kVolume, 4, nullptr, 0.25f}, {AudioCall::kPan, 4, nullptr, -0.5f},
        {AudioCall::kRate, 4, nullptr, 1.5f},    {AudioCall::kPause, 4, nullptr, 0},
        {AudioCall::kResume, 4, nullptr, 0},     {AudioCall::kSuspendAll, -1, nullptr, 0},
        {AudioCall::kResumeAll, -1, nullptr, 0}, {AudioCall::kStop, gxtkAudio::kMusicChannel, nullptr, 0},
    };
    EXPECT_EQ(listener.heard, expected);
}

TEST_F(Observed, LoadsAreHeardWithTheirPathAndASoundLetGoAsDropped) {
    const std::string missing = dir.Path("missing.wav");
    EXPECT_EQ(audio::LoadSound(FromAscii(missing)), nullptr);
    SoundPtr sound = audio::LoadSound(dir.Write("s.wav", wavbuild::Wav(wavbuild::Fmt{}, wavbuild::Pcm(80))));
    ASSERT_NE(sound, nullptr);
    const gxtkSample* sample = sound->sample.get();
    // A channel still holding the sample does not delay the drop: it is the game letting go that is heard.
    audio->PlaySample(sound->sample.get(), 2, 1);
    sound.reset();
    // The failed load is heard with a null sample and the good one with its sample.
    const std::vector<Heard> expected = {
        {AudioCall::kLoad, -1, nullptr, 0},
        {AudioCall::kLoad, -1, sample, 0},
        {AudioCall::kPlay, 2, sample, 1},
        {AudioCall::kDiscard, -1, sample, 0},
    };
    EXPECT_EQ(listener.heard, expected);
    // Both loads gave a path, the missing file's first.
    ASSERT_EQ(listener.paths.size(), 2u);
    EXPECT_EQ(listener.paths[0], FromAscii(missing));
}

}  // namespace
