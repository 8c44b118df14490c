#pragma once
// What a player hears and sees in a session, gathered between two updates: every call made on the audio device, the
// sequencer's note events, each render's display list and view, and what the render device was given. The digest
// turns them into its last columns.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/audio_observer.h"
#include "music/note_observer.h"

class MyApp;

namespace session {

class WatchedGraphics;

class SessionListener final : public AudioObserver, public NoteObserver {
public:
    // Installs itself on the audio module and the game's sequencer until destroyed.
    explicit SessionListener(MyApp& game);
    ~SessionListener() override;

    void OnAudioCall(const AudioCall& call) override;
    void OnNote(const NoteEvent& note) override;
    // After a render: takes the display list as it was replayed and the view the render fitted it to.
    void Rendered();
    // The render device whose calls make the drawn column.
    void Watch(WatchedGraphics& device) { device_ = &device; }

    // The columns gathered since the last call ("-" for nothing heard or no render), then starts afresh.
    struct Columns {
        std::string screen, view, drawn, sound, notes;
    };
    Columns Take();

    // The display-list entries of the last render taken, 15 floats each.
    const std::vector<float>& Entries() const { return entries_; }

private:
    std::string NameOf(const gxtkSample* sample) const;
    void Add(std::string& column, const std::string& item);

    MyApp& game_;
    WatchedGraphics* device_ = nullptr;
    std::unordered_map<const gxtkSample*, std::string> names_;
    std::string sound_, notes_, view_;
    std::uint32_t screen_ = 0;
    bool rendered_ = false;
    std::vector<float> entries_;
};

// FNV-1a over the floats' bit patterns, continuing from h: any change of any float changes it.
std::uint32_t HashFloats(const float* values, std::size_t count, std::uint32_t h = 2166136261u);

}  // namespace session
