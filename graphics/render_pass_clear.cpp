// Full-window clear. An untextured quad of alpha 255 in normal blending whose corners reach past every window edge
// replaces every pixel of the window (of the scissor box, which limits a clear just as it limits the quad), so the
// quads before it in the batch cannot be seen: the planner clears to its colour and draws only the quads after it.
// This is the sky's fill, every frame: a full-window shading pass saved.
#include <algorithm>

#include "graphics/render_passes.h"

namespace {
bool FillsWindow(const RenderVertex* v, float width, float height) {
    // Finite corners only: a quad with a corner that is not a number or infinite draws nothing, or something else.
    if (!OpaqueColor(v[0].color) || !QuadWithinReach(v) || !AxisAligned(v)) return false;
    return std::min(v[0].x, v[1].x) <= 0 && std::max(v[0].x, v[1].x) >= width && std::min(v[0].y, v[2].y) <= 0 &&
           std::max(v[0].y, v[2].y) >= height;
}
}  // namespace

int WindowFillingQuad(const RenderBatch& batch) {
    if (batch.kind != kQuads || batch.surface || batch.additive) return -1;
    const float w = static_cast<float>(batch.width), h = static_cast<float>(batch.height);
    int fill = batch.count - 1;
    while (fill >= 0 && !FillsWindow(batch.Quad(fill), w, h)) --fill;
    if (fill < 0) return -1;
    // The quads after it are drawn without those left out. When one of those reached across the window's edge,
    // the rasterizer may break ties the other way in the shorter draw call (see NearTie).
    bool crossing = false, ties = false;
    for (int q = 0; q <= fill; ++q) crossing = crossing || CrossesWindowEdge(batch.Quad(q), w, h);
    for (int q = fill + 1; q < batch.count && crossing && !ties; ++q) {
        const RenderVertex* v = batch.Quad(q);
        for (int i = 0; i < 4; ++i) ties = ties || NearTie(v[i].x, w) || NearTie(v[i].y, h);
    }
    return crossing && ties ? -1 : fill;
}
