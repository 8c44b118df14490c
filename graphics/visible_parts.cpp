// Sweeps the window from left to right, stopping at every rectangle edge. Between two edges the column looks the
// same all the way across: runs of rows, each shown by the last painted rectangle that spans them. At an edge only
// the rows of the rectangle that begins or ends there can change hands: where it begins it takes the rows of every
// earlier rectangle, and where it ends only the rows it showed need a new owner. A run that comes out the same
// goes on as the same part, so a long rectangle stays one part. This runs for every frame's skyline, so the work
// stays on the few runs an edge touches.
#include "graphics/visible_parts.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kMostRuns = 2 * kMaxPainted + 2;

// A rectangle's left or right edge as one sortable number: the edge's bits (never negative, so they sort as the
// floats do), then the rectangle.
std::uint64_t EdgeKey(float x, int rect, bool right) {
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<std::uint64_t>(bits) << 32 | static_cast<std::uint32_t>(rect) << 1 | (right ? 1u : 0u);
}

float EdgeX(std::uint64_t key) {
    std::uint32_t bits = static_cast<std::uint32_t>(key >> 32);
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

int EdgeRect(std::uint64_t key) { return static_cast<int>(key >> 1 & 0x7FFFFFFF); }

// Rows [top, bottom) shown by one rectangle (`owner`, -1 for none), and the part drawing them (-1 until given one).
struct Run {
    float top, bottom;
    int owner, part;
};

class Sweep {
public:
    Sweep(const float* top, const float* bottom, const std::uint32_t* color, PaintedRect* parts, int capacity)
        : top_(top), bottom_(bottom), color_(color), parts_(parts), capacity_(capacity) {}

    // Rectangle `rect` begins (or ends) at x. False when the parts would not fit.
    bool Begin(int rect, float x) {
        int k = 0;
        while (k < activeCount_ && active_[k] > rect) ++k;
        for (int j = activeCount_; j > k; --j) active_[j] = active_[j - 1];
        active_[k] = rect;
        ++activeCount_;
        return Change(rect, true, x);
    }

    // False too for a rectangle that has not begun.
    bool End(int rect, float x) {
        int k = 0;
        while (k < activeCount_ && active_[k] != rect) ++k;
        if (k == activeCount_) return false;
        for (int j = k + 1; j < activeCount_; ++j) active_[j - 1] = active_[j];
        --activeCount_;
        return Change(rect, false, x);
    }

    int made() const { return made_; }

private:
    // Works out the rows of `rect` again, replaces the runs that reach into them, and closes and opens parts where
    // the runs changed.
    bool Change(int rect, bool begins, float x) {
        const float t = top_[rect], b = bottom_[rect];
        int w0 = 0;
        while (w0 < runCount_ && runs_[w0].bottom <= t) ++w0;
        int w1 = w0;
        while (w1 < runCount_ && runs_[w1].top < b) ++w1;
        freshCount_ = 0;
        float y = t;
        for (int o = w0; o < w1; ++o) {
            const Run& old = runs_[o];
            if (old.top > y) Owned(y, old.top, begins ? rect : -1, rect);
            float from = std::max(old.top, y), to = std::min(old.bottom, b);
            int owner = old.owner;
            if (begins && owner < rect) owner = rect;
            if (!begins && owner == rect) owner = -1;
            Owned(from, to, owner, rect);
            y = to;
        }
        if (y < b) Owned(y, b, begins ? rect : -1, rect);
        int count = Join(w0, w1, t, b);
        return Replace(w0, w1, count, x);
    }

    // Rows [from, to) go to `owner`; with no owner (the rectangle that showed them has ended, or nothing was
    // there) the last painted active rectangle below `rect` that spans them takes them.
    void Owned(float from, float to, int owner, int rect) {
        if (from >= to) return;
        if (owner >= 0) {
            Put(fresh_, freshCount_, {from, to, owner, -1});
            return;
        }
        // The rows still to give out, from the top; rectangles are tried from the last painted down.
        float openTop[kMostRuns], openBottom[kMostRuns];
        int open = 1;
        openTop[0] = from;
        openBottom[0] = to;
        int first = freshCount_;
        for (int a = 0; a < activeCount_ && open > 0; ++a) {
            const int r = active_[a];
            if (r > rect) continue;
            const float t = top_[r], b = bottom_[r];
            for (int k = 0; k < open;) {
                float f = std::max(t, openTop[k]), e = std::min(b, openBottom[k]);
                if (f >= e) {
                    ++k;
                    continue;
                }
                fresh_[freshCount_++] = {f, e, r, -1};
                if (f > openTop[k] && e < openBottom[k]) {
                    for (int j = open; j > k + 1; --j) openTop[j] = openTop[j - 1], openBottom[j] = openBottom[j - 1];
                    ++open;
                    openTop[k + 1] = e;
                    openBottom[k + 1] = openBottom[k];
                    openBottom[k] = f;
                    k += 2;
                } else if (f > openTop[k]) {
                    openBottom[k++] = f;
                } else if (e < openBottom[k]) {
                    openTop[k++] = e;
                } else {
                    for (int j = k + 1; j < open; ++j) openTop[j - 1] = openTop[j], openBottom[j - 1] = openBottom[j];
                    --open;
                }
            }
        }
        // What was found comes in painting order: put it in row order.
        for (int i = first + 1; i < freshCount_; ++i) {
            Run run = fresh_[i];
            int j = i;
            for (; j > first && fresh_[j - 1].top > run.top; --j) fresh_[j] = fresh_[j - 1];
            fresh_[j] = run;
        }
    }

    // Appends a run, joining it to the one before when it goes on with the same rectangle.
    static void Put(Run* runs, int& count, const Run& run) {
        if (count > 0 && runs[count - 1].owner == run.owner && runs[count - 1].bottom == run.top) {
            runs[count - 1].bottom = run.bottom;
        } else {
            runs[count++] = run;
        }
    }

    // The runs that replace runs_[w0..w1) into next_: the old ones' rows above t and from b on, the fresh ones in
    // between, rows of no rectangle left out. Returns how many.
    int Join(int w0, int w1, float t, float b) {
        int count = 0;
        if (w0 < w1 && runs_[w0].top < t) Put(next_, count, {runs_[w0].top, t, runs_[w0].owner, -1});
        for (int f = 0; f < freshCount_; ++f) {
            if (fresh_[f].owner >= 0) Put(next_, count, fresh_[f]);
        }
        if (w0 < w1 && runs_[w1 - 1].bottom > b) Put(next_, count, {b, runs_[w1 - 1].bottom, runs_[w1 - 1].owner, -1});
        return count;
    }

    // Swaps next_[0..count) in for runs_[w0..w1): an unchanged run keeps its part, the others' parts end at x and
    // new runs open parts at x.
    bool Replace(int w0, int w1, int count, float x) {
        int o = w0;
        for (int k = 0; k < count; ++k) {
            Run& run = next_[k];
            while (o < w1 && runs_[o].top < run.top) parts_[runs_[o++].part].right = x;
            if (o < w1 && runs_[o].top == run.top && runs_[o].bottom == run.bottom && runs_[o].owner == run.owner) {
                run.part = runs_[o++].part;
                continue;
            }
            if (made_ == capacity_) return false;
            run.part = made_;
            parts_[made_++] = {x, run.top, x, run.bottom, color_[run.owner]};
        }
        while (o < w1) parts_[runs_[o++].part].right = x;
        const int shift = count - (w1 - w0);
        if (shift > 0) {
            for (int j = runCount_ - 1; j >= w1; --j) runs_[j + shift] = runs_[j];
        } else if (shift < 0) {
            for (int j = w1; j < runCount_; ++j) runs_[j + shift] = runs_[j];
        }
        for (int k = 0; k < count; ++k) runs_[w0 + k] = next_[k];
        runCount_ += shift;
        return true;
    }

    const float* top_;
    const float* bottom_;
    const std::uint32_t* color_;
    PaintedRect* parts_;
    int capacity_;
    int made_ = 0;
    // The rectangles spanning the column, the last painted first.
    int active_[kMaxPainted];
    int activeCount_ = 0;
    Run runs_[kMostRuns];
    int runCount_ = 0;
    Run fresh_[kMostRuns];
    int freshCount_ = 0;
    Run next_[kMostRuns];
};
}  // namespace

int VisibleParts(const PaintedRect* rects, int count, float width, float height, PaintedRect* parts, int capacity) {
    if (count > kMaxPainted) return -1;
    float top[kMaxPainted], bottom[kMaxPainted];
    std::uint32_t color[kMaxPainted];
    std::uint64_t edges[2 * kMaxPainted];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const PaintedRect& r = rects[i];
        // + 0.0f: an edge of -0.0 becomes +0, whose key sorts as the number does.
        float left = std::max(r.left, 0.0f) + 0.0f, right = std::min(r.right, width) + 0.0f;
        float t = std::max(r.top, 0.0f), b = std::min(r.bottom, height);
        if (!(left < right && t < b)) continue;
        top[n] = t;
        bottom[n] = b;
        color[n] = r.color;
        edges[2 * n] = EdgeKey(left, n, false);
        edges[2 * n + 1] = EdgeKey(right, n, true);
        ++n;
    }
    std::sort(edges, edges + 2 * n);
    Sweep sweep(top, bottom, color, parts, capacity);
    for (int e = 0; e < 2 * n; ++e) {
        const float x = EdgeX(edges[e]);
        const int rect = EdgeRect(edges[e]);
        if (!(edges[e] & 1 ? sweep.End(rect, x) : sweep.Begin(rect, x))) return -1;
    }
    // Several edges at one x can open a part and close it again there: those are empty.
    int kept = 0;
    for (int p = 0; p < sweep.made(); ++p) {
        if (parts[p].left < parts[p].right) parts[kept++] = parts[p];
    }
    return kept;
}
