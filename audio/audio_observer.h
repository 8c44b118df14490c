#pragma once
// A listener for the calls made on the audio device, for tests that hear a whole session call by call. Nothing is
// installed in the game: each entry point then costs one pointer test.
#include "base/text.h"

class gxtkSample;

struct AudioCall {
    enum Kind { kLoad, kDiscard, kPlay, kStop, kPause, kResume, kVolume, kPan, kRate, kSuspendAll, kResumeAll };
    Kind kind;
    int channel = -1;
    const gxtkSample* sample = nullptr;  // the sample played, loaded (null when the load failed) or let go
    float value = 0;                     // volume, pan or rate; the flags of a play
    const String* path = nullptr;        // the file of a load
};

class AudioObserver {
public:
    virtual ~AudioObserver() = default;
    virtual void OnAudioCall(const AudioCall& call) = 0;
};

namespace audio {
extern AudioObserver* observer;

inline void Observe(const AudioCall& call) {
    if (observer) observer->OnAudioCall(call);
}
}  // namespace audio
