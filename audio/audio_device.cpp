// The 33 channels and their state rules. Sources are created on a channel's first use and kept; state 1 is only a
// belief until the source is asked, because a one-shot sample stops by itself.
#include <AL/al.h>

#include <cmath>

#include "audio/audio_device.h"
#include "audio/audio_observer.h"
#include "audio/sound_file.h"

namespace {

// Without a context OpenAL leaves the value untouched; stopped is then the truth.
ALint SourceState(unsigned int source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

ALenum BufferFormat(int bytes, int channels) {
    if (bytes == 1 && channels == 1) return AL_FORMAT_MONO8;
    if (bytes == 1 && channels == 2) return AL_FORMAT_STEREO8;
    if (bytes == 2 && channels == 1) return AL_FORMAT_MONO16;
    if (bytes == 2 && channels == 2) return AL_FORMAT_STEREO16;
    return 0;
}

// A channel that no longer sounds lets go of its sample and of the buffer on its source, so samples the game has
// dropped (an asset reload) can go; deleting the buffer is left to the discard flush.
void GoIdle(gxtkChannel& chan) {
    alSourcei(chan.source, AL_BUFFER, 0);
    chan.sample.reset();
    chan.state = 0;
}

}  // namespace

unsigned int gxtkChannel::AL_Source() {
    if (source == 0) alGenSources(1, &source);
    return source;
}

gxtkAudio::gxtkAudio() { alDistanceModel(AL_NONE); }

gxtkChannel* gxtkAudio::Channel(int channel) {
    return channel >= 0 && channel < kChannels ? &channels[channel] : nullptr;
}

SamplePtr gxtkAudio::LoadSample__UNSAFE__(SamplePtr sample, const String& path) {
    int length = 0, chans = 0, bytes = 0, hertz = 0;
    void* data = loadSound(path, &length, &chans, &bytes, &hertz);
    if (!data) return nullptr;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, BufferFormat(bytes, chans), data, length * chans * bytes, hertz);
    const auto* first = static_cast<const unsigned char*>(data);
    sample->pcm = SamplePcm{{first, first + static_cast<size_t>(length) * chans * bytes}, chans, bytes, hertz};
    unloadSound(data);
    sample->SetBuffer(buffer);
    return sample;
}

SamplePtr gxtkAudio::LoadSample(const String& path) {
    FlushDiscarded(this);
    return LoadSample__UNSAFE__(std::make_shared<gxtkSample>(), path);
}

int gxtkAudio::PlaySample(gxtkSample* sample, int channel, int flags) {
    audio::Observe({AudioCall::kPlay, channel, sample, static_cast<float>(flags)});
    FlushDiscarded(this);
    gxtkChannel* chan = Channel(channel);
    if (!chan || !sample) return 0;
    const ALuint source = chan->AL_Source();
    tails.Stop(channel, source, chan->sample ? &chan->sample->pcm : nullptr);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sample->buffer));
    alSourcei(source, AL_LOOPING, flags != 0 ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    // The channel shares the sample so it outlives the game's last reference while it sounds.
    chan->sample = sample->weak_from_this().lock();
    chan->flags = flags;
    chan->state = 1;
    return 0;
}

int gxtkAudio::StopChannel(int channel) {
    audio::Observe({AudioCall::kStop, channel});
    gxtkChannel* chan = Channel(channel);
    if (!chan || chan->state == 0) return 0;
    tails.Stop(channel, chan->source, chan->sample ? &chan->sample->pcm : nullptr);
    GoIdle(*chan);
    return 0;
}

int gxtkAudio::PauseChannel(int channel) {
    audio::Observe({AudioCall::kPause, channel});
    gxtkChannel* chan = Channel(channel);
    if (!chan || chan->state != 1) return 0;
    if (SourceState(chan->source) == AL_STOPPED) {
        GoIdle(*chan);
        return 0;
    }
    alSourcePause(chan->source);
    chan->state = 2;
    return 0;
}

int gxtkAudio::ResumeChannel(int channel) {
    audio::Observe({AudioCall::kResume, channel});
    gxtkChannel* chan = Channel(channel);
    if (!chan || chan->state != 2) return 0;
    alSourcePlay(chan->source);
    chan->state = 1;
    return 0;
}

int gxtkAudio::ChannelState(int channel) {
    gxtkChannel* chan = Channel(channel);
    if (!chan) return 0;
    if (chan->state == 1 && SourceState(chan->source) == AL_STOPPED) GoIdle(*chan);
    return chan->state;
}

int gxtkAudio::SetVolume(int channel, float volume) {
    audio::Observe({AudioCall::kVolume, channel, nullptr, volume});
    gxtkChannel* chan = Channel(channel);
    if (!chan) return 0;
    const ALuint source = chan->AL_Source();
    if (chan->state == 1) {
        tails.GainChanging(channel, source);
        if (volume <= 0 && tails.Silence(channel, source, chan->sample ? &chan->sample->pcm : nullptr)) return 0;
    }
    alSourcef(source, AL_GAIN, volume);
    return 0;
}

// A source on the x axis alone is heard fully on that side whatever its distance, so the pan places it on the unit
// circle in front of the listener instead: pan 0 is straight ahead, +-1 hard right or left, 0.35 a partial pan.
int gxtkAudio::SetPan(int channel, float pan) {
    audio::Observe({AudioCall::kPan, channel, nullptr, pan});
    gxtkChannel* chan = Channel(channel);
    if (!chan) return 0;
    const ALuint source = chan->AL_Source();
    const float ahead = pan * pan < 1.0f ? std::sqrt(1.0f - pan * pan) : 0.0f;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, pan, 0, -ahead);
    return 0;
}

int gxtkAudio::SetRate(int channel, float rate) {
    audio::Observe({AudioCall::kRate, channel, nullptr, rate});
    if (gxtkChannel* chan = Channel(channel)) alSourcef(chan->AL_Source(), AL_PITCH, rate);
    return 0;
}

int gxtkAudio::PlayMusic(const String& path, int flags) {
    StopMusic();
    SamplePtr sample = LoadSample(path);
    if (!sample) return -1;
    PlaySample(sample.get(), kMusicChannel, flags);
    return 0;
}

int gxtkAudio::StopMusic() { return StopChannel(kMusicChannel); }
int gxtkAudio::PauseMusic() { return PauseChannel(kMusicChannel); }
int gxtkAudio::ResumeMusic() { return ResumeChannel(kMusicChannel); }
int gxtkAudio::MusicState() { return ChannelState(kMusicChannel); }
int gxtkAudio::SetMusicVolume(float volume) { return SetVolume(kMusicChannel, volume); }

// Suspension pauses sources behind the channels' backs: state stays 1, so channels the game paused (state 2) are
// left alone on resume.
int gxtkAudio::OnSuspend() {
    audio::Observe({AudioCall::kSuspendAll});
    PauseFaded(SourcesIn(AL_PLAYING));
    return 0;
}

int gxtkAudio::OnResume() {
    audio::Observe({AudioCall::kResumeAll});
    ResumeFaded(SourcesIn(AL_PAUSED));
    return 0;
}

std::vector<unsigned int> gxtkAudio::SourcesIn(int alState) {
    std::vector<unsigned int> sources;
    for (auto& chan : channels) {
        if (chan.state == 1 && SourceState(chan.source) == alState) sources.push_back(chan.source);
    }
    return sources;
}
