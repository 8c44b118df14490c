#include "bench/paced_run.h"

#include "bench/measure.h"
#include "framework/modes.h"

namespace bench {
namespace {
// The title is timed from a second after it is ready: the title tune's start is start-up work, like the peers'
// warm-up frames.
constexpr int kTitleStartUpdates = 60;
}

PacedRun::Mark PacedRun::Now() const {
    return {WallSeconds(), ProcessCpuSeconds(), loop_.updateCount, loop_.renderCount};
}

PhaseResult PacedRun::Since(const Mark& m) const {
    Mark n = Now();
    return {n.wall - m.wall, n.cpu - m.cpu, n.updates - m.updates, n.renders - m.renders, {}};
}

void PacedRun::BeforeUpdate(MyApp& game, gxtkInput& input) {
    probe.UpdateStart();
    if (phase_ == kRoundTimed) busy_.BeforeUpdate(game, input);
}

void PacedRun::AfterUpdate(MyApp& game) {
    probe.UpdateEnd();
    if (phase_ == kLoading && game.loadStage == 0) {
        titleReady = SecondsSinceExec();
        phase_ = kTitleStarts;
    } else if (phase_ == kTitleStarts && ++startingUpdates_ == kTitleStartUpdates) {
        phase_ = kTitleTimed;
        probe.Take();
        mark_ = Now();
    } else if (phase_ == kTitleTimed && WallSeconds() - mark_.wall >= seconds_) {
        title = Since(mark_);
        title.frames = probe.Take();
        phase_ = kRoundTimed;
        game.mode = kEnterRound;
        mark_ = Now();
    } else if (phase_ == kRoundTimed && WallSeconds() - mark_.wall >= seconds_) {
        round = Since(mark_);
        round.frames = probe.Take();
        phase_ = kDone;
        window_.closed = true;
    }
}

void PacedRun::BeforeRender(MyApp&) { probe.RenderStart(); }

void PacedRun::AfterRender(MyApp&) {
    probe.RenderEnd();
    // The frame's list has been submitted; the loop flushes and swaps right after.
    if (firstFrame < 0) firstFrame = SecondsSinceExec();
}

}  // namespace bench
