// One whole session of the real program, recorded and replayed: the menu, three rounds with held fire, hits on the
// eye, the dragon's fire bringing the plane down, a pause and resume, a minimised window, the sound modes, a quit,
// game over and back to the menu. The digest of every update (mode, score, plane, shots, skyline, the generator's
// seed and the music's row, bar and section) pins the order of every random draw across the whole game.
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
#include "shell/main_loop.h"
#include "shell/session_recording.h"
#include "framework/globals.h"
#include "framework/my_app.h"
#include "tests/game/app_fixture.h"
#include "tests/session/session_digest.h"
#include "tests/session/session_script.h"
#include "tests/support/gl_window.h"

namespace session {
namespace {

// Stands between the shell and the game to take the digest after every update.
class DigestingApp : public App {
public:
    explicit DigestingApp(MyApp& game) : game_(game) {}
    int OnCreate() override { return game_.OnCreate(); }
    int OnUpdate() override {
        game_.OnUpdate();
        rows.push_back(DigestRow(game_));
        return 0;
    }
    int OnSuspend() override { return game_.OnSuspend(); }
    int OnResume() override { return game_.OnResume(); }
    int OnRender() override { return game_.OnRender(); }

    std::vector<std::string> rows;

private:
    MyApp& game_;
};

// The program as process start builds it, in a scratch folder of its own (no saved state, nothing left behind).
class Program {
public:
    Program() {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            setenv(name, scratch.path().c_str(), 1);
        initModules();
        game = std::make_unique<MyApp>();
        digest = std::make_unique<DigestingApp>(*game);
        device = std::make_unique<AppDevice>(digest.get());
        device->inputDevice->pollPlatform = false;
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
    app::Session session;
    std::string scriptFailure;
    std::string replayDivergence;
    bool replayFinished = false;
};

SessionRun Record() {
    SessionRun run;
    Program program;
    ScriptClock clock;
    ScriptedPlayer player(*program.game, *program.device->inputDevice, clock);
    app::SessionRecorder recorder(clock, player);
    recorder.Attach(*program.device);
    program.device->Run();
    run.rows = program.digest->rows;
    run.session = std::move(recorder.session);
    run.scriptFailure = player.failure;
    return run;
}

SessionRun Replay(const app::Session& session) {
    SessionRun run;
    Program program;
    app::SessionPlayer player(session);
    player.Attach(*program.device);
    program.device->Run();
    run.rows = program.digest->rows;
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
        recorded = new SessionRun(Record());
        replayed = new SessionRun(Replay(recorded->session));
        if (quiet) testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() {
        delete recorded;
        delete replayed;
        recorded = replayed = nullptr;
    }
    void SetUp() override {
        if (!recorded) GTEST_SKIP() << "no display";
        ASSERT_EQ(recorded->scriptFailure, "");
    }

    static SessionRun* recorded;
    static SessionRun* replayed;
};

SessionRun* RecordedSession::recorded = nullptr;
SessionRun* RecordedSession::replayed = nullptr;

TEST_F(RecordedSession, ReplayRunsTheLoopAndTheGameExactlyAsRecorded) {
    EXPECT_EQ(replayed->replayDivergence, "");
    EXPECT_TRUE(replayed->replayFinished) << "the replay ended before the recording did";
    EXPECT_EQ(FirstDifference(recorded->rows, replayed->rows), "");
}

TEST_F(RecordedSession, EveryUpdateMatchesTheStoredDigest) {
    const std::string path = StoredDigestPath();
    if (std::getenv("SKARNFELL_WRITE_SESSION_DIGEST")) {
        // Only a session that replays exactly may become the reference.
        ASSERT_EQ(FirstDifference(recorded->rows, replayed->rows), "");
        ASSERT_EQ(replayed->replayDivergence, "");
        const std::string moved = FirstDifference(ReadDigest(path), recorded->rows);
        std::cout << "session digest: " << (moved.empty() ? "unchanged" : "first change at " + moved) << "\n";
        ASSERT_TRUE(WriteDigest(path,
                                {"Digest of every update of the recorded session (tests/session/session_test.cpp).",
                                 "Regenerate with scripts/regenerate-session-digest, only for an intended change "
                                 "of behaviour, named in the commit."},
                                recorded->rows))
            << path;
        return;
    }
    const std::vector<std::string> stored = ReadDigest(path);
    ASSERT_FALSE(stored.empty()) << "no stored digest at " << path;
    EXPECT_EQ(FirstDifference(stored, recorded->rows), "")
        << "the session no longer plays as stored; if the change is intended, regenerate with "
           "scripts/regenerate-session-digest and say why in the commit";
}

TEST(SessionDigest, ADifferenceNamesTheFirstUpdateAndItsFields) {
    const std::vector<std::string> stored = {"1 0 0 0 aa bb 1234 0 0 0", "10 3 500 134 aa bb 99 5 4 0",
                                             "10 3 500 134 aa bb 77 6 4 0"};
    struct Case {
        std::vector<std::string> now;
        std::string report;
    } cases[] = {
        {stored, ""},
        {{stored[0], "10 3 500 134 aa bb 98 5 4 0", "10 3 500 134 aa bb 70 6 4 0"},
         "update 2: seed 98, expected 99;"},
        {{stored[0], "10 4 500 134 ab bb 99 5 4 0", stored[2]},
         "update 2: score 4, expected 3; shots ab, expected aa;"},
        {{stored[0], stored[1]}, "the session has 2 updates, expected 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstDifference(stored, c.now), c.report);
}

}  // namespace
}  // namespace session
