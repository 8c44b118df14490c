/*
 * Collects one timing record per paced burst. BurstStart opens the record, the update, render and
 * swap hooks stamp it on the loop's clock, and SwapEnd keeps it only when it ran updates inside a
 * burst and there is still room. ProbeClock wraps the real clock to report each sleep's overshoot.
 * Take turns the stored frames and overshoots into median, 99th-percentile and maximum figures
 * with late and dropped counts, then clears both vectors.
 */
#include "bench/loop_probe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "shell/main_loop.h"

namespace bench {
namespace {
struct Spread {
    double median, p99, max;
};

// Sorts in place.
Spread SpreadOf(std::vector<double>& xs) {
    if (xs.empty()) return {0, 0, 0};
    std::sort(xs.begin(), xs.end());
    // Rounds q times the last index to the nearest element: with 5 samples the median is index 2,
    // and p99 is round(3.96), index 4.
    auto at = [&](double q) { return xs[static_cast<size_t>(q * (xs.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.99), xs.back()};
}

void Append(std::string& out, const char* name, std::vector<double>& xs) {
    Spread s = SpreadOf(xs);
    char buf[160];
    std::snprintf(buf, sizeof buf, " %s_ms_med=%.3f %s_ms_p99=%.3f %s_ms_max=%.3f", name, 1000 * s.median, name,
                  1000 * s.p99, name, 1000 * s.max);
    out += buf;
}
}  // namespace

LoopProbe::LoopProbe(gxtkApp& loop, int expectedFrames) : loop_(loop) {
    // Capacity doubles as a cap: SwapEnd and Slept stop storing once it is reached, so no push
    // reallocates during the run.
    frames_.reserve(expectedFrames);
    sleepOvershoot_.reserve(2 * expectedFrames);
}

double LoopProbe::Now() const { return loop_.clock->Now(); }

void LoopProbe::BurstStart() {
    current_ = {};
    current_.wake = Now();
    // The loop polls once before the burst's first update, whose time is still the schedule's next.
    current_.due = loop_.nextTickTime;
    inBurst_ = true;
}

void LoopProbe::PollEnd() { current_.pollEnd = Now(); }

// Adds rather than assigns, so updates_s sums every update in the burst.
void LoopProbe::UpdateEnd() { current_.updates_s += Now() - current_.updateStart; }

void LoopProbe::UpdateStart() {
    current_.updateStart = Now();
    // The loop moves the schedule on before each update.
    current_.lastDue = loop_.nextTickTime - loop_.tickPeriod;
    ++current_.updates;
}

void LoopProbe::RenderStart() { current_.renderStart = Now(); }
void LoopProbe::RenderEnd() { current_.renderEnd = Now(); }
void LoopProbe::SwapStart() { current_.swapStart = Now(); }

void LoopProbe::SwapEnd() {
    current_.swapEnd = Now();
    // Renders outside a timed burst (the first frame, render on demand) are not paced frames.
    if (inBurst_ && current_.updates > 0 && frames_.size() < frames_.capacity()) frames_.push_back(current_);
    inBurst_ = false;
}

void LoopProbe::Slept(double overshoot) {
    if (sleepOvershoot_.size() < sleepOvershoot_.capacity()) sleepOvershoot_.push_back(overshoot);
}

std::string LoopProbe::Take() {
    const double period = loop_.tickPeriod;
    std::vector<double> wake, poll, update, render, flush, swap;
    // Setting SKARNFELL_BENCH_FRAMES appends one raw line per frame, in milliseconds except the
    // due time, before the vectors are cleared.
    if (const char* path = std::getenv("SKARNFELL_BENCH_FRAMES")) {
        if (std::FILE* f = std::fopen(path, "a")) {
            for (const Frame& fr : frames_)
                std::fprintf(f, "%.4f %d %.3f %.3f %.3f %.3f %.3f %.3f\n", fr.due, fr.updates, 1000 * (fr.wake - fr.due),
                             1000 * (fr.pollEnd - fr.wake), 1000 * fr.updates_s, 1000 * (fr.renderEnd - fr.renderStart),
                             1000 * (fr.swapEnd - fr.swapStart), 1000 * (fr.swapEnd - fr.lastDue));
            std::fclose(f);
        }
    }
    long updates = 0, late = 0, dropped = 0, bursts[8] = {};
    for (const Frame& f : frames_) {
        wake.push_back(f.wake - f.due);
        // This span runs from wake to render start, so it covers the poll as well as every update.
        update.push_back(f.renderStart - f.wake);
        render.push_back(f.renderEnd - f.renderStart);
        flush.push_back(f.swapStart - f.renderEnd);
        swap.push_back(f.swapEnd - f.swapStart);
        updates += f.updates;
        // A burst of 3 updates counts 2 as dropped; a burst of 1 drops none.
        dropped += f.updates - 1;
        // With a period of 1/60 s and lastDue 10.000, a swap ending at 10.017 counts as late.
        late += f.swapEnd >= f.lastDue + period;
        // Bursts of 7 or more share the last bucket; bucket 0 stays empty because only frames with
        // updates are kept.
        ++bursts[std::min(f.updates, 7)];
    }
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "probe_frames=%zu probe_updates=%ld late=%ld dropped=%ld late_or_dropped_per_1000=%.1f "
                  "bursts_of_1=%ld bursts_of_2=%ld bursts_of_3_or_more=%ld",
                  frames_.size(), updates, late, dropped, updates ? 1000.0 * (late + dropped) / updates : 0.0,
                  bursts[1], bursts[2], bursts[3] + bursts[4] + bursts[5] + bursts[6] + bursts[7]);
    std::string out = buf;
    Append(out, "wake_late", wake);
    Append(out, "poll_update", update);
    Append(out, "render", render);
    Append(out, "flush", flush);
    Append(out, "swap", swap);
    Append(out, "sleep_over", sleepOvershoot_);
    frames_.clear();
    sleepOvershoot_.clear();
    return out;
}

void ProbeClock::Sleep(double seconds) {
    double deadline = real_.Now() + seconds;
    real_.Sleep(seconds);
    // Sleeps of zero or less report nothing here, while SleepUntil reports even a deadline already
    // past.
    if (seconds > 0) probe_.Slept(real_.Now() - deadline);
}

void ProbeClock::SleepUntil(double deadline) {
    real_.SleepUntil(deadline);
    probe_.Slept(real_.Now() - deadline);
}

}  // namespace bench
