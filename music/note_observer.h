#pragma once
// A listener for the sequencer's note events, for tests that follow the music note by note. The player holds none
// unless a test installs one: each event then costs one pointer test.
class gxtkSample;

struct NoteEvent {
    int channel;
    int voice;
    const gxtkSample* instrument;  // the sample the note starts; null for a release or an empty slot
    float pitch;                   // the playback rate the note starts at
    int volume;                    // the cell's volume value, 0 when the cell gives none
    bool release;                  // the voice's sound is cut (a stop), not started
};

class NoteObserver {
public:
    virtual ~NoteObserver() = default;
    virtual void OnNote(const NoteEvent& note) = 0;
};
