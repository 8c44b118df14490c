#pragma once
// The paced game: the real main loop on the real clock. Measures start-up (process start to the first rendered
// frame and to the title menu being ready), then the title menu (from a second after it is ready) and a busy round
// for a number of seconds each, with the loop's per-frame timing, and then closes the window through the window
// seam so the loop returns.
#include <string>

#include "base/window_state.h"
#include "bench/busy_round.h"
#include "bench/loop_probe.h"
#include "shell/main_loop.h"

namespace bench {

// The real window, except that the benchmark decides when it has been closed.
class ClosingWindow final : public app::WindowState {
public:
    bool IsOpen() override { return !closed && real.IsOpen(); }
    bool Iconified() override { return real.Iconified(); }
    bool Focused() override { return real.Focused(); }
    void PollEvents() override {
        if (probe) probe->BurstStart();
        real.PollEvents();
        if (probe) probe->PollEnd();
    }
    void WaitEvents() override { real.WaitEvents(); }
    void SwapBuffers() override {
        if (probe) probe->SwapStart();
        real.SwapBuffers();
        if (probe) probe->SwapEnd();
    }

    app::GlfwWindowState real;
    bool closed = false;
    LoopProbe* probe = nullptr;
};

struct PhaseResult {
    double wall = 0, cpu = 0;
    long updates = 0, renders = 0;
    std::string frames;  // the probe's distribution, key=value pairs
};

class PacedRun final : public Script {
public:
    PacedRun(gxtkApp& loop, ClosingWindow& window, double seconds)
        : probe(loop, static_cast<int>(seconds * 60 * 2) + 600), loop_(loop), window_(window), seconds_(seconds) {
        window_.probe = &probe;
    }

    void BeforeUpdate(MyApp& game, gxtkInput& input) override;
    void AfterUpdate(MyApp& game) override;
    void BeforeRender(MyApp& game) override;
    void AfterRender(MyApp& game) override;

    LoopProbe probe;

    // Seconds since process start (see SecondsSinceExec), -1 until seen.
    double firstFrame = -1;
    double titleReady = -1;
    PhaseResult title, round;

private:
    struct Mark {
        double wall, cpu;
        long updates, renders;
    };
    Mark Now() const;
    PhaseResult Since(const Mark& m) const;

    gxtkApp& loop_;
    ClosingWindow& window_;
    double seconds_;
    enum Phase { kLoading, kTitleStarts, kTitleTimed, kRoundTimed, kDone };
    Phase phase_ = kLoading;
    int startingUpdates_ = 0;
    Mark mark_{};
    BusyRound busy_;
};

}  // namespace bench
