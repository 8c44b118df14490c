// Tails of stopped sounds and the faded pause of the whole device.
#include "audio/channel_fade.h"

#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

ALint SourceState(unsigned int source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

float SourceFloat(unsigned int source, ALenum param, float otherwise) {
    float v = otherwise;
    alGetSourcef(source, param, &v);
    return v;
}

// The mixer moves a source's offset once per update, so a change of offset means an update has been mixed. Gives
// up after a tenth of a second (a device that does not mix).
void WaitForUpdates(unsigned int source, int updates) {
    float last = SourceFloat(source, AL_SAMPLE_OFFSET, 0);
    for (int waited = 0; updates > 0 && waited < 100; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (SourceState(source) != AL_PLAYING) return;
        const float now = SourceFloat(source, AL_SAMPLE_OFFSET, 0);
        if (now != last) --updates;
        last = now;
    }
}

}  // namespace

int SamplePcm::Frames() const {
    const int frameBytes = channels * bytesPerSample;
    return frameBytes > 0 ? static_cast<int>(bytes.size()) / frameBytes : 0;
}

float SamplePcm::At(long frame, int channel, bool looping) const {
    const long frames = Frames();
    if (frames == 0) return 0;
    if (looping) {
        frame %= frames;
    } else if (frame >= frames) {
        return 0;
    }
    const size_t at = (static_cast<size_t>(frame) * channels + channel) * bytesPerSample;
    if (bytesPerSample == 1) return (bytes[at] - 128) / 128.0f;
    return static_cast<short>(bytes[at] | bytes[at + 1] << 8) / 32768.0f;
}

StopTails::~StopTails() {
    for (Tail& t : tails) {
        if (t.source) alDeleteSources(1, &t.source);
        if (t.buffer) alDeleteBuffers(1, &t.buffer);
    }
}

// The least recently started tail; all of them have long finished unless sixteen stops came within one fade.
StopTails::Tail& StopTails::Spare() {
    Tail& t = tails[next];
    next = (next + 1) % kTails;
    if (t.source == 0) {
        alGenSources(1, &t.source);
        alGenBuffers(1, &t.buffer);
    }
    alSourceStop(t.source);
    alSourcei(t.source, AL_BUFFER, 0);
    return t;
}

// The frames that follow the one `from` will mix next, read between frames at its fractional offset (so the tail,
// resampled at the same rate, continues the same wave) and shaped by a quartic fade that starts without a step.
bool StopTails::Fill(Tail& tail, unsigned int from, const SamplePcm& pcm) {
    ALint looping = AL_FALSE;
    alGetSourcei(from, AL_LOOPING, &looping);
    const float pitch = std::clamp(SourceFloat(from, AL_PITCH, 1), 0.25f, 4.0f);
    const double offset = SourceFloat(from, AL_SAMPLE_OFFSET, 0);
    const int frames = std::max(2, static_cast<int>(kFadeSeconds * pcm.hertz * pitch));
    const long whole = static_cast<long>(offset);
    const float frac = static_cast<float>(offset - whole);
    scratch.resize(static_cast<size_t>(frames) * pcm.channels);
    for (int i = 0; i < frames; ++i) {
        const float x = 1.0f - static_cast<float>(i) / frames;
        const float fade = x * x * x * x;
        for (int c = 0; c < pcm.channels; ++c) {
            const float a = pcm.At(whole + i, c, looping), b = pcm.At(whole + i + 1, c, looping);
            const float v = (a + (b - a) * frac) * fade;
            scratch[static_cast<size_t>(i) * pcm.channels + c] = static_cast<short>(std::lround(v * 32767.0f));
        }
    }
    // A mix between reading the offset and now would have moved the sound on; the tail would then repeat it.
    if (SourceFloat(from, AL_SAMPLE_OFFSET, 0) != offset) return false;
    alBufferData(tail.buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch.data(),
                 static_cast<ALsizei>(scratch.size() * sizeof(short)), pcm.hertz);
    return true;
}

void StopTails::GainChanging(int channel, unsigned int source) {
    if (channel < 0 || channel >= kChannels) return;
    Gain& g = before[channel];
    // Only the first change since the last mix counts: that gain is still the one heard.
    const float offset = SourceFloat(source, AL_SAMPLE_OFFSET, 0);
    if (g.offset == offset) return;
    g.gain = SourceFloat(source, AL_GAIN, 1);
    g.offset = offset;
}

float StopTails::HeardGain(int channel, unsigned int source) {
    const float gain = SourceFloat(source, AL_GAIN, 0);
    if (channel < 0 || channel >= kChannels) return gain;
    Gain& g = before[channel];
    const bool unmixed = g.offset >= 0 && g.offset == SourceFloat(source, AL_SAMPLE_OFFSET, 0);
    g.offset = -1;
    return unmixed ? g.gain : gain;
}

bool StopTails::HandOver(unsigned int source, const SamplePcm* pcm, float gain) {
    const bool audible = pcm && pcm->Frames() > 0 && (pcm->channels == 1 || pcm->channels == 2) &&
                         SourceState(source) == AL_PLAYING && gain > 1e-4f;
    if (!audible) return false;
    Tail& tail = Spare();
    bool filled = false;
    for (int tries = 0; tries < 3 && !filled; ++tries) filled = Fill(tail, source, *pcm);
    if (!filled) return false;
    float pos[3] = {0, 0, 0};
    alGetSourcefv(source, AL_POSITION, pos);
    ALint relative = AL_FALSE;
    alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
    alSourcei(tail.source, AL_BUFFER, static_cast<ALint>(tail.buffer));
    alSourcei(tail.source, AL_LOOPING, AL_FALSE);
    alSourcei(tail.source, AL_SOURCE_RELATIVE, relative);
    alSourcefv(tail.source, AL_POSITION, pos);
    alSourcef(tail.source, AL_GAIN, gain);
    alSourcef(tail.source, AL_PITCH, SourceFloat(source, AL_PITCH, 1));
    alSourcePlay(tail.source);
    return true;
}

void StopTails::Stop(int channel, unsigned int source, const SamplePcm* pcm) {
    // Starting the tail first: should an update fall between the two calls, it doubles the sound for one update
    // instead of dropping it.
    HandOver(source, pcm, HeardGain(channel, source));
    alSourceStop(source);
}

bool StopTails::Silence(int channel, unsigned int source, const SamplePcm* pcm) {
    if (channel < 0 || channel >= kChannels) return false;
    Gain& g = before[channel];
    const float offset = SourceFloat(source, AL_SAMPLE_OFFSET, 0);
    // Not mixed yet since it started: it has not been heard, and its first update takes the new gain whole.
    if (offset <= 0) return false;
    const float heard = g.offset == offset ? g.gain : SourceFloat(source, AL_GAIN, 0);
    if (!HandOver(source, pcm, heard)) return false;
    // A source played afresh takes its gain without a ramp (one paused and resumed between two updates would
    // still ramp): the sound goes on from the same frame, unheard.
    const float at = SourceFloat(source, AL_SAMPLE_OFFSET, offset);
    alSourceStop(source);
    alSourcef(source, AL_GAIN, 0);
    alSourcef(source, AL_SAMPLE_OFFSET, at);
    alSourcePlay(source);
    g.gain = 0;
    g.offset = SourceFloat(source, AL_SAMPLE_OFFSET, 0);
    return true;
}

void PauseFaded(const std::vector<unsigned int>& sources) {
    if (sources.empty()) return;
    std::vector<float> gains;
    for (unsigned int s : sources) {
        gains.push_back(SourceFloat(s, AL_GAIN, 1));
        alSourcef(s, AL_GAIN, 0);
    }
    // The change may land in an update already under way; the second one has surely ramped to silence.
    WaitForUpdates(sources.front(), 2);
    for (size_t i = 0; i < sources.size(); ++i) {
        alSourcePause(sources[i]);
        alSourcef(sources[i], AL_GAIN, gains[i]);
    }
}

void ResumeFaded(const std::vector<unsigned int>& sources) {
    if (sources.empty()) return;
    std::vector<float> gains;
    for (unsigned int s : sources) {
        gains.push_back(SourceFloat(s, AL_GAIN, 1));
        alSourcef(s, AL_GAIN, 0);
        alSourcePlay(s);
    }
    // A resumed source starts at its gain without a ramp, so it starts silent and its gain is given back once an
    // update has mixed it.
    WaitForUpdates(sources.front(), 2);
    for (size_t i = 0; i < sources.size(); ++i) alSourcef(sources[i], AL_GAIN, gains[i]);
}
