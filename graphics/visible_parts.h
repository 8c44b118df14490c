#pragma once
// The parts of opaque rectangles, painted one over another, that stay visible. The skyline alone paints each pixel
// of the window more than twice over; the software rasterizer pays for every one of those pixels.
#include <cstdint>

struct PaintedRect {
    float left, top, right, bottom;  // window pixels; right and bottom exclusive
    std::uint32_t color;
};

// Writes to `parts` rectangles that do not overlap, each inside one of `rects` and of its colour, that together
// cover exactly what painting `rects` in order inside the window [0, width) x [0, height) leaves of each. Every cut
// lies on an edge of one of the rectangles or of the window, so a rasterizer that fills shared edges once gives the
// very same pixels. Returns how many parts, or -1 when there are more than `capacity` or more than kMaxPainted rects.
constexpr int kMaxPainted = 256;
int VisibleParts(const PaintedRect* rects, int count, float width, float height, PaintedRect* parts, int capacity);
