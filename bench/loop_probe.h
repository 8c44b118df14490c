#pragma once
// Per-frame timing of the paced loop, the benchmark's own instrument: the shipped game prints none of it.
//
// A frame is one burst: the loop wakes, polls events, runs the updates that are due and renders once. For each it
// keeps how late the wake was against the scheduled time of the burst's first update, how long the updates (with
// the poll), the render, the flush and the swap took, and how many updates it ran. A frame counts as late when its
// swap ends one period or more after the scheduled time of its last update: the test the peers apply to their own
// frames (their next frame is then already due), so "late or dropped per 1,000 updates" means the same for both.
#include <string>
#include <vector>

#include "base/clock.h"

class gxtkApp;

namespace bench {

class LoopProbe {
public:
    LoopProbe(gxtkApp& loop, int expectedFrames);

    // Timestamps on the loop's own clock, in the order the loop passes them.
    void BurstStart();
    void PollEnd();
    void UpdateStart();
    void UpdateEnd();
    void RenderStart();
    void RenderEnd();
    void SwapStart();
    void SwapEnd();
    // How much later than asked a sleep ended.
    void Slept(double overshoot);

    // The distribution of the frames since the last Take, as key=value pairs for a RESULT line; then starts afresh.
    std::string Take();

private:
    struct Frame {
        double due, wake, pollEnd, updateStart, updates_s, lastDue, renderStart, renderEnd, swapStart, swapEnd;
        int updates;
    };
    double Now() const;

    gxtkApp& loop_;
    std::vector<Frame> frames_;
    std::vector<double> sleepOvershoot_;
    Frame current_{};
    bool inBurst_ = false;
};

// The loop's clock with each sleep's overshoot reported to a probe.
class ProbeClock final : public app::Clock {
public:
    ProbeClock(app::Clock& real, LoopProbe& probe) : real_(real), probe_(probe) {}
    double Now() override { return real_.Now(); }
    void Sleep(double seconds) override;
    void SleepUntil(double deadline) override;

private:
    app::Clock& real_;
    LoopProbe& probe_;
};

}  // namespace bench
