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
// can turn it. Either way the edge moves by one step, which changes a pixel only when a pixel centre lies on one of
// the two steps. Whether a coordinate lands on such a tie is worked out as the pipeline does, in float: through the
// projection to clip space and the viewport back to window pixels, for either axis's signs and with or without
// fused multiply-adds.
inline bool OnTieAfter(float v, float size, float slope, float offset, float scale) {
    const float clips[2] = {v * slope + offset, std::fma(v, slope, offset)};
    for (float c : clips) {
        const float windows[2] = {c * scale + size / 2, std::fma(c, scale, size / 2)};
        for (float win : windows) {
            const float steps = win * 256.0f;
            // Pixel centres lie at 128 steps past a whole pixel.
            if (steps - std::floor(steps) == 0.5f && std::fabs(std::remainder(steps - 128, 256.0f)) <= 1) return true;
        }
    }
    return false;
}

inline bool NearTie(float v, float windowSize) {
    // Within a few window sizes the pipeline moves a coordinate by far less than 1/64 pixel.
    const float fromCentre = std::fabs(v - std::floor(v) - 0.5f);
    if (std::fabs(v) <= 4 * windowSize && fromCentre > 1.0f / 64) return false;
    const float slope = static_cast<float>(2.0 / windowSize);
    const float half = windowSize / 2;
    return OnTieAfter(v, windowSize, slope, -1, half) || OnTieAfter(v, windowSize, -slope, 1, -half) ||
           OnTieAfter(v, windowSize, -slope, 1, half);
}

inline bool QuadWithinReach(const RenderVertex* v) {
    return WithinReach(v[0].x) && WithinReach(v[1].x) && WithinReach(v[0].y) && WithinReach(v[2].y) &&
           WithinReach(v[2].x) && WithinReach(v[3].x) && WithinReach(v[1].y) && WithinReach(v[3].y);
}
