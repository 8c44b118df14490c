#pragma once
// Ending a sound without a step. OpenAL Soft 1.19 stops and pauses a source between two samples; a waveform cut
// mid-swing is heard as a click. A stopped channel therefore hands what it was playing to a spare source, which
// plays on from the same frame with a short fade built into its own buffer, while the channel itself is free at once.
#include <vector>

// A copy of a sample's frames, kept so that its tail can be rebuilt from wherever a stop finds it.
struct SamplePcm {
    std::vector<unsigned char> bytes;
    int channels = 0;
    int bytesPerSample = 0;
    int hertz = 0;

    int Frames() const;
    // One channel of one frame as a value in [-1, 1]; frames beyond the end wrap when looping, else are silent.
    float At(long frame, int channel, bool looping) const;
};

class StopTails {
public:
    static constexpr int kTails = 16;
    // 16 ms, falling as the fourth power: by the last 5 ms the level is 40 dB down, so even the noise of a hat cut
    // at full swing steps by less than -40 dBFS there; short enough that a stop still sounds immediate and a note
    // cut by the next one on its voice does not smear into it.
    static constexpr float kFadeSeconds = 0.016f;

    static constexpr int kChannels = 33;

    ~StopTails();
    // Stops `source`, channel `channel`'s. When it is sounding a sample we hold the frames of, a spare source plays on
    // from the same frame with the gain last heard, the same rate and place, fading out.
    void Stop(int channel, unsigned int source, const SamplePcm* pcm);
    // Silences a sounding channel whose gain is set to zero, which the mixer would otherwise ramp down within one
    // update (a step at a short update): the sound goes on unheard from the same frame, so a later gain brings it
    // back, while a spare source fades out what was heard. False when there was nothing to hand over.
    bool Silence(int channel, unsigned int source, const SamplePcm* pcm);
    // Called before a channel's gain changes: until the mixer has mixed the source again, the old gain is the one
    // heard (the sequencer sets a voice's new level just before it cuts the old note).
    void GainChanging(int channel, unsigned int source);

private:
    struct Tail {
        unsigned int source = 0;
        unsigned int buffer = 0;
    };
    Tail& Spare();
    bool Fill(Tail& tail, unsigned int from, const SamplePcm& pcm);
    // Starts a spare source on what `source` plays, from its next frame at `gain`, fading out.
    bool HandOver(unsigned int source, const SamplePcm* pcm, float gain);

    float HeardGain(int channel, unsigned int source);

    struct Gain {
        float gain = 0;
        float offset = -1;  // the source's offset when the gain changed; -1 when no change waits
    };
    Gain before[kChannels];
    Tail tails[kTails];
    int next = 0;
    std::vector<short> scratch;
};

// The whole device's pause and resume: the given sources' gains ramp to zero before they pause, and up again after
// they resume, each ramp one mixer update long (the mixer spreads a gain change over the update that follows it).
void PauseFaded(const std::vector<unsigned int>& sources);
void ResumeFaded(const std::vector<unsigned int>& sources);
