#pragma once
// A recorded batch and the state it was recorded under: what the planner and every pass read at flush.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/render_device.h"

using RenderVertex = gxtkGraphics::Vertex;

enum RenderKind { kPoints = 1, kLines = 2, kQuads = 4, kFan = 5 };

struct RenderBatch {
    int kind = 0;
    // Primitives [first, first + count) of `vertices` (quads are 4 vertices each).
    int first = 0;
    int count = 0;
    const RenderVertex* vertices = nullptr;
    gxtkSurface* surface = nullptr;
    bool additive = false;
    bool scissorOn = false;
    int width = 0;
    int height = 0;
    // The texel rectangle (x, y, width, height) of primitive 0, when it is a textured quad.
    const int* source = nullptr;

    const RenderVertex* Quad(int q) const { return vertices + 4 * (first + q); }
};

inline bool OpaqueColor(std::uint32_t color) { return color >> 24 == 255; }

// Finite and well inside what the rasterizer's clipping keeps exact; a pass leaves anything else to plain drawing.
inline bool WithinReach(float v) { return std::fabs(v) <= 4194304.0f; }

// Corners in the order the device writes them: top-left, top-right, bottom-right, bottom-left, on a box's edges.
inline bool AxisAligned(const RenderVertex* v) {
    return v[0].x == v[3].x && v[1].x == v[2].x && v[0].y == v[1].y && v[2].y == v[3].y;
}

// Reaches across an edge of the window: partly inside, partly beyond.
inline bool CrossesWindowEdge(const RenderVertex* v, float width, float height) {
    float left = std::min(v[0].x, v[1].x), right = std::max(v[0].x, v[1].x);
    float top = std::min(v[0].y, v[2].y), bottom = std::max(v[0].y, v[2].y);
    bool inside = left >= 0 && top >= 0 && right <= width && bottom <= height;
    bool beyond = right <= 0 || bottom <= 0 || left >= width || top >= height;
    return !inside && !beyond;
}

// The rasterizer snaps vertices to 1/256 of a pixel, and on llvmpipe how it breaks an exact tie (a coordinate
// halfway between two steps) depends on the other quads of the draw call: a quad reaching across the window's edge
// can turn it. A coordinate farther from a tie than the projection's rounding (two units in the last place of the
// coordinate or of the window's size, whichever is larger) snaps the same way whatever the draw call.
inline bool NearTie(float v, float windowSize) {
    const float steps = v * 256.0f;
    const float fraction = steps - std::floor(steps);
    const float scale = std::max(std::fabs(v), windowSize);
    const float margin = 2 * 256.0f * (std::nextafter(scale, 2 * scale) - scale);
    return std::fabs(fraction - 0.5f) <= margin;
}

inline bool QuadWithinReach(const RenderVertex* v) {
    return WithinReach(v[0].x) && WithinReach(v[1].x) && WithinReach(v[0].y) && WithinReach(v[2].y) &&
           WithinReach(v[2].x) && WithinReach(v[3].x) && WithinReach(v[1].y) && WithinReach(v[3].y);
}
