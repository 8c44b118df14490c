// Samples and the discard list: a buffer is deleted only by a flush that finds no source holding it.
// Flushes are run directly here: a load would hand the freed name straight out again and blur what was deleted.
#include <functional>
#include <string>

#include "al_fixture.h"

namespace {

class Discard : public OpenALTest {
protected:
    void Flush() { FlushDiscarded(audio.get()); }
};

ALint AttachedBuffer(const gxtkChannel& chan) {
    ALint buffer = -1;
    alGetSourcei(chan.source, AL_BUFFER, &buffer);
    return buffer;
}

TEST_F(Discard, FlushDeletesOnlyUnattachedBuffers) {
    SamplePtr playing = Load(40, "a.wav");
    SamplePtr idle = Load(40, "b.wav");
    const unsigned playingBuffer = playing->buffer, idleBuffer = idle->buffer;
    audio->PlaySample(playing.get(), 0, 1);
    playing.reset();  // the channel still holds it: the sound goes on
    idle.reset();
    EXPECT_EQ(discarded, std::vector<unsigned>{idleBuffer});

    Flush();
    EXPECT_FALSE(alIsBuffer(idleBuffer));
    EXPECT_TRUE(discarded.empty());

    audio->channels[0].sample->Discard();
    Flush();
    EXPECT_TRUE(alIsBuffer(playingBuffer));
    EXPECT_EQ(SourceState(audio->channels[0]), AL_PLAYING);
    EXPECT_EQ(discarded, std::vector<unsigned>{playingBuffer});

    // Stopped by the game: the channel lets go of the buffer, so the next flush deletes it.
    audio->StopChannel(0);
    Flush();
    EXPECT_FALSE(alIsBuffer(playingBuffer));
    EXPECT_TRUE(discarded.empty());
}

// A channel that was stopped, or found finished, lets go of its sample: once the game drops its own reference (an
// asset reload) the sample is gone and the next flush deletes its buffer. A channel still sounding keeps both.
TEST_F(Discard, ChannelsLetGoOfSamplesThatNoLongerSound) {
    const auto finished = [this](int ch) { WaitFor([&] { return SourceState(audio->channels[ch]) == AL_STOPPED; }); };
    const struct {
        const char* how;
        int flags;
        std::function<void(int)> end;
        bool released;
    } cases[] = {
        {"stopped while looping", 1, [this](int ch) { audio->StopChannel(ch); }, true},
        {"stopped while paused", 1, [this](int ch) { audio->PauseChannel(ch), audio->StopChannel(ch); }, true},
        {"finished, then asked for its state", 0, [&](int ch) { finished(ch), audio->ChannelState(ch); }, true},
        {"finished, then paused", 0, [&](int ch) { finished(ch), audio->PauseChannel(ch); }, true},
        {"finished, not yet asked", 0, finished, false},
        {"looping", 1, [this](int ch) { audio->ChannelState(ch); }, false},
        {"paused", 1, [this](int ch) { audio->PauseChannel(ch); }, false},
    };
    int channel = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SamplePtr sample = Load(40, "s" + std::to_string(channel) + ".wav");
        const unsigned buffer = sample->buffer;
        std::weak_ptr<gxtkSample> watch = sample;
        audio->PlaySample(sample.get(), channel, c.flags);
        c.end(channel);
        sample.reset();
        Flush();
        EXPECT_EQ(watch.expired(), c.released);
        EXPECT_EQ(!alIsBuffer(buffer), c.released);
        ++channel;
    }
}

TEST_F(Discard, FinishedOneShotReleasesItsBufferAtTheNextFlush) {
    SamplePtr s = Load(40);
    const unsigned buffer = s->buffer;
    audio->PlaySample(s.get(), 6, 0);
    ASSERT_TRUE(WaitFor([&] { return SourceState(audio->channels[6]) == AL_STOPPED; }));

    // Nothing waits for deletion: the flush asks no source and detaches nothing.
    Flush();
    EXPECT_EQ(AttachedBuffer(audio->channels[6]), static_cast<ALint>(buffer));

    audio->channels[6].sample->Discard();
    s.reset();
    Flush();
    EXPECT_EQ(AttachedBuffer(audio->channels[6]), 0);
    EXPECT_EQ(audio->channels[6].state, 1);  // the flush does not touch states
    EXPECT_FALSE(alIsBuffer(buffer));
    EXPECT_TRUE(discarded.empty());
}

// A 24-bit file loads but its upload is refused; that unread error must not make the flush keep a buffer it did
// delete (the name could be handed out again and later deleted under a new owner).
TEST_F(Discard, EarlierErrorDoesNotKeepDeletedBuffer) {
    SamplePtr doomed = Load(40, "a.wav");
    const unsigned buffer = doomed->buffer;
    SamplePtr deep = audio->LoadSample(dir.Write("deep.wav", wavbuild::Wav(wavbuild::Fmt{1, 1, 8000, 24}, "abcdef")));
    ASSERT_NE(deep, nullptr);
    EXPECT_NE(deep->buffer, 0u);
    doomed.reset();
    Flush();
    EXPECT_FALSE(alIsBuffer(buffer));
    EXPECT_TRUE(discarded.empty());
}

TEST_F(Discard, LoadAndPlayFlush) {
    SamplePtr kept = Load(40, "a.wav");
    Load(40, "b.wav");  // dropped at once
    EXPECT_EQ(discarded.size(), 1u);
    SamplePtr again = Load(40, "c.wav");
    EXPECT_EQ(discarded.size(), 0u);
    again.reset();
    audio->PlaySample(kept.get(), 0, 0);
    EXPECT_TRUE(discarded.empty());
}

TEST_F(Discard, DiscardTwiceQueuesOnce) {
    SamplePtr s = Load(40);
    const unsigned buffer = s->buffer;
    s->Discard();
    s->Discard();
    s.reset();
    EXPECT_EQ(discarded, std::vector<unsigned>{buffer});
}

}  // namespace
