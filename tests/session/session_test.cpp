// One whole session of the real program, recorded and replayed: the menu and the credits, five rounds with held
// fire, hits on the eye, the dragon's fire bringing the plane down, pauses and resumes, a minimised window, every
// sound mode, a window resized in the middle of a round, quits from the pause panel with the mouse and the keys,
// game over and back to the menu. The digest of every update (mode, score, plane, shots, skyline, the generator's
// seed and the music's row, bar and section) pins the order of every random draw across the whole game; its last
// columns hold what the player sees and hears: the display list each render replayed (hashed) and the render's view,
// every call made on the audio device and every note the sequencer started or cut.
//
// The stored digest is tests/session/session_digest.txt. When a change alters the game's behaviour on purpose (a new
// tune, a draw added or moved, a new rule), regenerate it with
//
//     scripts/regenerate-session-digest
//
// and say in the commit which change moved it and why. Never regenerate to make an unexplained difference go away:
// the first differing update and field, reported below, point at the draw that moved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "framework/globals.h"
#include "framework/my_app.h"
#include "graphics/graphics.h"
#include "shell/main_loop.h"
#include "shell/session_recording.h"
#include "tests/game/app_fixture.h"
#include "tests/session/session_digest.h"
#include "tests/session/session_listener.h"
#include "tests/session/session_script.h"
#include "tests/session/watched_graphics.h"
#include "tests/support/gl_window.h"

namespace session {
namespace {

struct ResizeAt {
    long update;
    int width, height;
};

// Stands between the shell and the game to take the digest after every update, with what the renders after it
// showed and what was heard since the update before. It resizes the window where the script asks (noting the update)
// or where the recording did (replaying), and keeps the display list of the first row that differs from the
// expected rows, for the report.
class DigestingApp : public App {
public:
    explicit DigestingApp(MyApp& game) : game_(game), listener_(game) {}
    int OnCreate() override { return game_.OnCreate(); }
    int OnUpdate() override {
        Finish();
        Resize();
        game_.OnUpdate();
        state_ = DigestRow(game_);
        return 0;
    }
    int OnSuspend() override { return game_.OnSuspend(); }
    int OnResume() override { return game_.OnResume(); }
    int OnRender() override {
        game_.OnRender();
        listener_.Rendered();
        return 0;
    }

    // Completes the row of the last update.
    void Finish() {
        if (state_.empty()) return;
        const SessionListener::Columns c = listener_.Take();
        rows.push_back(state_ + " " + c.screen + " " + c.view + " " + c.drawn + " " + c.sound + " " + c.notes);
        state_.clear();
        const std::size_t i = rows.size() - 1;
        if (expected && firstDifferentEntries.empty() && (i >= expected->size() || (*expected)[i] != rows[i]))
            firstDifferentEntries = listener_.Entries();
    }
    void RequestResize(int width, int height) { request_ = {0, width, height}; }
    void Watch(WatchedGraphics& device) { listener_.Watch(device); }

    std::vector<std::string> rows;
    // The resizes done while recording, or to do while replaying.
    std::vector<ResizeAt> resizes;
    const std::vector<std::string>* expected = nullptr;
    std::vector<float> firstDifferentEntries;

private:
    void Resize() {
        const long update = static_cast<long>(rows.size()) + 1;
        if (request_.width > 0) resizes.push_back({update, request_.width, request_.height});
        request_ = {};
        for (const ResizeAt& r : resizes)
            if (r.update == update) testsupport::ResizeWindow(r.width, r.height);
    }

    MyApp& game_;
    SessionListener listener_;
    std::string state_;
    ResizeAt request_{};
};

// The program as process start builds it, in a scratch folder of its own (no saved state, nothing left behind).
class Program {
public:
    Program() {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            setenv(name, scratch.path().c_str(), 1);
        testsupport::ResizeWindow(640, 480);
        initModules();
        game = std::make_unique<MyApp>();
        digest = std::make_unique<DigestingApp>(*game);
        device = std::make_unique<AppDevice>(digest.get());
        device->inputDevice->pollPlatform = false;
        // The loop and the graphics module draw through a render device that hashes what it is given.
        auto* watched = new WatchedGraphics();
        delete device->graphicsDevice;
        device->graphicsDevice = watched;
        graphics::SetGraphicsDevice(watched);
        digest->Watch(*watched);
    }
    ~Program() {
        device.reset();
        digest.reset();
        game.reset();
    }

    testsupport::ScratchFolder scratch;
    std::unique_ptr<MyApp> game;
    std::unique_ptr<DigestingApp> digest;
    std::unique_ptr<AppDevice> device;
};

struct SessionRun {
    std::vector<std::string> rows;
    std::vector<ResizeAt> resizes;
    // The display list replayed at the first row that differs from the rows the run was compared with.
    std::vector<float> firstDifferentEntries;
    app::Session session;
    std::string scriptFailure;
    std::string replayDivergence;
    bool replayFinished = false;
};

void Collect(Program& program, SessionRun& run) {
    program.digest->Finish();
    run.rows = program.digest->rows;
    run.resizes = program.digest->resizes;
    run.firstDifferentEntries = program.digest->firstDifferentEntries;
}

// Played by the script; the rows are compared with the stored ones as they come.
SessionRun Record(const std::vector<std::string>& stored) {
    SessionRun run;
    Program program;
    program.digest->expected = &stored;
    ScriptClock clock;
    ScriptedPlayer player(*program.game, *program.device->inputDevice, clock);
    player.resize = [&program](int width, int height) { program.digest->RequestResize(width, height); };
    app::SessionRecorder recorder(clock, player);
    recorder.Attach(*program.device);
    program.device->Run();
    Collect(program, run);
    run.session = std::move(recorder.session);
    run.scriptFailure = player.failure;
    return run;
}

SessionRun Replay(const SessionRun& recorded) {
    SessionRun run;
    Program program;
    program.digest->expected = &recorded.rows;
    program.digest->resizes = recorded.resizes;
    app::SessionPlayer player(recorded.session);
    player.Attach(*program.device);
    program.device->Run();
    Collect(program, run);
    run.replayDivergence = player.divergence;
    run.replayFinished = player.Finished();
    return run;
}

std::string StoredDigestPath() {
    const char* source = std::getenv("SKARNFELL_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/session/session_digest.txt";
}

class RecordedSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!testsupport::EnsureWindow()) return;
        testsupport::ResizeWindow(640, 480);
        testsupport::EnsureAudio();
        // The loaders' log lines would bury the test's own output.
        const bool quiet = !std::getenv("SKARNFELL_SESSION_LOG");
        if (quiet) testing::internal::CaptureStdout();
        stored = new std::vector<std::string>(ReadDigest(StoredDigestPath()));
        recorded = new SessionRun(Record(*stored));
        replayed = new SessionRun(Replay(*recorded));
        testsupport::ResizeWindow(640, 480);
        if (quiet) testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() {
        delete stored;
        delete recorded;
        delete replayed;
        stored = nullptr;
        recorded = replayed = nullptr;
    }
    void SetUp() override {
        if (!recorded) GTEST_SKIP() << "no display";
        ASSERT_EQ(recorded->scriptFailure, "");
    }

    static std::vector<std::string>* stored;
    static SessionRun* recorded;
    static SessionRun* replayed;
};

std::vector<std::string>* RecordedSession::stored = nullptr;
SessionRun* RecordedSession::recorded = nullptr;
SessionRun* RecordedSession::replayed = nullptr;

TEST_F(RecordedSession, ReplayRunsTheLoopAndTheGameExactlyAsRecorded) {
    EXPECT_EQ(replayed->replayDivergence, "");
    EXPECT_TRUE(replayed->replayFinished) << "the replay ended before the recording did";
    const std::string difference = FirstDifference(recorded->rows, replayed->rows, &replayed->firstDifferentEntries);
    EXPECT_TRUE(difference.empty()) << difference;
}

TEST_F(RecordedSession, EveryUpdateMatchesTheStoredDigest) {
    const std::string path = StoredDigestPath();
    if (std::getenv("SKARNFELL_WRITE_SESSION_DIGEST")) {
        // Only a session that replays exactly may become the reference.
        ASSERT_EQ(FirstDifference(recorded->rows, replayed->rows), "");
        ASSERT_EQ(replayed->replayDivergence, "");
        const std::string moved = FirstDifference(*stored, recorded->rows);
        std::cout << "session digest: " << (moved.empty() ? "unchanged" : "first change at " + moved) << "\n";
        ASSERT_TRUE(WriteDigest(path,
                                {"Digest of every update of the recorded session (tests/session/session_test.cpp).",
                                 "Regenerate with scripts/regenerate-session-digest, only for an intended change "
                                 "of behaviour, named in the commit."},
                                recorded->rows))
            << path;
        return;
    }
    ASSERT_FALSE(stored->empty()) << "no stored digest at " << path;
    const std::string difference = FirstDifference(*stored, recorded->rows, &recorded->firstDifferentEntries);
    EXPECT_TRUE(difference.empty())
        << difference << "\n"
        << "the session no longer plays as stored; if the change is intended, regenerate with "
           "scripts/regenerate-session-digest and say why in the commit";
}

TEST(SessionDigest, ADifferenceNamesTheFirstUpdateAndItsFields) {
    const std::vector<std::string> stored = {"1 0 0 0 aa bb 1234 0 0 0 - - - - -",
                                             "10 3 500 134 aa bb 99 5 4 0 0c0ffee0 640x480*1#0,0,0,1 - stop5 -",
                                             "10 3 500 134 aa bb 77 6 4 0 - - - - -"};
    struct Case {
        std::vector<std::string> now;
        std::string report;
    } cases[] = {
        {stored, ""},
        {{stored[0], "10 3 500 134 aa bb 98 5 4 0 0c0ffee0 640x480*1#0,0,0,1 - stop5 -", stored[2]},
         "update 2: seed 98, expected 99;"},
        {{stored[0], "10 4 500 134 ab bb 99 5 4 0 0c0ffee0 640x480*1#0,0,0,1 - stop5 -", stored[2]},
         "update 2: score 4, expected 3; shots ab, expected aa;"},
        {{stored[0], "10 3 500 134 aa bb 99 5 4 0 0c0ffee0 800x600*1.25#0,0,0,1 - stop5 -", stored[2]},
         "update 2: view 800x600*1.25#0,0,0,1, expected 640x480*1#0,0,0,1;"},
        {{stored[0], "10 3 500 134 aa bb 99 5 4 0 0c0ffee0 640x480*1#0,0,0,1 5eed0001 stop5 -", stored[2]},
         "update 2: drawn 5eed0001, expected -;"},
        {{stored[0], stored[1]}, "the session has 2 updates, expected 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstDifference(stored, c.now), c.report);
}

// Calls are lined up on what both runs share, so one call changed, added or left out reads as one marked line.
TEST(SessionDigest, SoundAndNotesThatDifferAreShownSideBySide) {
    const std::string state = "10 3 500 134 aa bb 99 5 4 0 - - - ";
    const std::vector<std::string> stored = {state + "stop5,play5:sfx/004,rate5=1,vol5=0.5 5:inst/lead1@1v20"};
    struct Case {
        std::string sound, notes, report;
    } cases[] = {
        {"stop5,play5:sfx/004,rate5=1.2,vol5=0.5", "5:inst/lead1@1v20",
         "update 1: sound differs;\n"
         "    sound now                     | expected\n"
         "    stop5                         | stop5\n"
         "    play5:sfx/004                 | play5:sfx/004\n"
         "  * rate5=1.2                     | rate5=1\n"
         "    vol5=0.5                      | vol5=0.5"},
        {"stop5,play5:sfx/004,play5:sfx/004,rate5=1,vol5=0.5", "-",
         "update 1: sound differs; notes differs;\n"
         "    sound now                     | expected\n"
         "    stop5                         | stop5\n"
         "    play5:sfx/004                 | play5:sfx/004\n"
         "  + play5:sfx/004                 |\n"
         "    rate5=1                       | rate5=1\n"
         "    vol5=0.5                      | vol5=0.5\n"
         "    notes now                     | expected\n"
         "  -                               | 5:inst/lead1@1v20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstDifference(stored, {state + c.sound + " " + c.notes}), c.report) << c.sound;
}

TEST(SessionDigest, AScreenThatDiffersListsTheEntriesReplayedNow) {
    const std::vector<std::string> stored = {"1 0 0 0 aa bb 1234 0 0 0 00000001 640x480*1#0,0,0,1 - - -"};
    std::vector<float> entries(15, 0.0f);
    const float rect[] = {-3717, 10, 20, 0, 30, 40, 0, 0.5f, 0, 0, 255, 128, 0};
    std::copy(std::begin(rect), std::end(rect), entries.begin());
    EXPECT_EQ(FirstDifference(stored, {"1 0 0 0 aa bb 1234 0 0 0 00000002 640x480*1#0,0,0,1 - - -"}, &entries),
              "update 1: screen 00000002, expected 00000001;\n"
              "  the display list replayed now (the digest keeps only its hash): kind x y rotation w h frame alpha "
              "red green blue\n"
              "      0: -3717 10 20 0 30 40 0 0.5 255 128 0");
}

}  // namespace
}  // namespace session
