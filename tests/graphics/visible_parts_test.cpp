// The visible parts of painted rectangles must show, at every point of the window, the colour the last rectangle
// painted over it has, and each point at most once. Points are taken on every edge and between every two edges, so
// a part one edge too wide or too narrow is caught, with edges half-open as a rasterizer fills them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "graphics/visible_parts.h"

namespace {
bool Holds(const PaintedRect& r, float x, float y) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }

// Every edge, every point halfway between two edges, and a point beyond each end.
std::vector<float> Samples(std::set<float> edges) {
    std::vector<float> at(edges.begin(), edges.end());
    std::vector<float> samples = at;
    for (size_t i = 0; i + 1 < at.size(); ++i) samples.push_back((at[i] + at[i + 1]) / 2);
    samples.push_back(at.front() - 1);
    samples.push_back(at.back() + 1);
    return samples;
}

// Compares parts with painting; returns the number of points that differ (0 when the parts are right).
int Differences(const std::vector<PaintedRect>& rects, float width, float height, const PaintedRect* parts, int count) {
    std::set<float> xs{0, width}, ys{0, height};
    for (const PaintedRect& r : rects) {
        xs.insert({r.left, r.right});
        ys.insert({r.top, r.bottom});
    }
    const PaintedRect window{0, 0, width, height, 0};
    int differing = 0;
    for (float y : Samples(ys)) {
        for (float x : Samples(xs)) {
            long painted = -1;
            for (const PaintedRect& r : rects) {
                if (Holds(r, x, y) && Holds(window, x, y)) painted = r.color;
            }
            long shown = -1;
            int showing = 0;
            for (int p = 0; p < count; ++p) {
                if (Holds(parts[p], x, y)) shown = parts[p].color, ++showing;
            }
            differing += painted != shown || showing > 1;
        }
    }
    return differing;
}

struct Case {
    const char* name;
    std::vector<PaintedRect> rects;
    int mostParts;  // the parts it should take at most
};

TEST(VisibleParts, ShowWhatPaintingShows) {
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one rectangle", {{10, 10, 50, 30, 1}}, 1},
        {"a corner painted over", {{10, 10, 50, 30, 1}, {40, 20, 70, 60, 2}}, 3},
        {"a hole punched in the middle", {{10, 10, 50, 50, 1}, {20, 20, 30, 30, 2}}, 5},
        {"wholly hidden behind a later one", {{20, 20, 30, 30, 1}, {10, 10, 50, 50, 2}}, 1},
        {"a later one behind nothing: both whole", {{10, 10, 20, 20, 1}, {30, 30, 40, 40, 2}}, 2},
        {"the same rectangle twice", {{10, 10, 20, 20, 1}, {10, 10, 20, 20, 2}}, 1},
        {"sharing edges exactly", {{10, 10, 20, 20, 1}, {20, 10, 30, 20, 2}, {10, 20, 30, 30, 3}}, 3},
        {"edges on half pixels", {{10.5f, 3.5f, 20.5f, 40, 1}, {15, 3.5f, 30.5f, 20.5f, 2}, {0.5f, 20.5f, 15, 22, 3}}, 6},
        {"reaching beyond every window edge", {{-20, -5, 30, 20, 1}, {90, 50, 130, 90, 2}, {-1, -1, 101, 81, 3}}, 1},
        {"wholly beyond the window", {{-20, 10, -5, 30, 1}, {100, 10, 120, 30, 2}, {10, 80, 20, 90, 3}}, 0},
        {"edges of -0.0", {{-0.0f, 10, 50, 30, 1}, {20, -0.0f, 60, 40, 2}, {-0.0f, -0.0f, 5, 5, 3}}, 5},
        {"empty and inside out", {{10, 10, 10, 30, 1}, {10, 10, 30, 10, 2}, {30, 30, 10, 10, 3}}, 0},
        {"a long strip under blocks stays one part",
         {{0, 50, 100, 60, 1}, {5, 10, 15, 40, 2}, {25, 5, 40, 45, 3}, {60, 20, 90, 50, 4}}, 4},
        {"a skyline: blocks in depth order over ground",
         {{-10, 20, 25, 48, 1}, {12, 10, 40, 52, 2}, {30, 28, 55, 56, 3}, {50, 6, 70, 60, 4}, {65, 30, 110, 64, 5},
          {-2, 64, 102, 70, 6}, {-2, 70, 102, 80, 7}},
         14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedRect parts[64];
        int count = VisibleParts(c.rects.data(), static_cast<int>(c.rects.size()), 100, 80, parts, 64);
        ASSERT_GE(count, 0);
        EXPECT_EQ(Differences(c.rects, 100, 80, parts, count), 0);
        EXPECT_LE(count, c.mostParts);
    }
}

TEST(VisibleParts, ShowWhatPaintingShowsForRandomPiles) {
    std::mt19937 random(20261212);
    std::vector<PaintedRect> parts(4096);
    for (int pile = 0; pile < 200; ++pile) {
        SCOPED_TRACE(pile);
        std::vector<PaintedRect> rects;
        int count = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            // Edges on whole and half units, so edges meet and pass through the points between them often.
            float x = static_cast<float>(random() % 180) / 2 - 10, y = static_cast<float>(random() % 140) / 2 - 10;
            float w = static_cast<float>(random() % 60) / 2, h = static_cast<float>(random() % 60) / 2;
            rects.push_back({x, y, x + w, y + h, static_cast<std::uint32_t>(i + 1)});
        }
        int made = VisibleParts(rects.data(), count, 80, 60, parts.data(), static_cast<int>(parts.size()));
        ASSERT_GE(made, 0);
        ASSERT_EQ(Differences(rects, 80, 60, parts.data(), made), 0);
    }
}

TEST(VisibleParts, RefusesWhatItCannotHold) {
    // Thin rows crossed by thin columns: far more parts than rectangles.
    std::vector<PaintedRect> grid;
    for (int i = 0; i < 40; ++i) grid.push_back({0, 2.0f * i, 100, 2.0f * i + 1, 1});
    for (int i = 0; i < 40; ++i) grid.push_back({2.0f * i + 0.5f, 0, 2.0f * i + 1.5f, 80, 2});
    PaintedRect parts[200];
    EXPECT_EQ(VisibleParts(grid.data(), static_cast<int>(grid.size()), 100, 80, parts, 200), -1);

    std::vector<PaintedRect> many(kMaxPainted + 1, PaintedRect{1, 1, 2, 2, 1});
    EXPECT_EQ(VisibleParts(many.data(), static_cast<int>(many.size()), 100, 80, parts, 200), -1);
}
}  // namespace
