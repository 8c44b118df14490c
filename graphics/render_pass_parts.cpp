// Visible parts. Without blending each opaque rectangle replaces every pixel under it, so what a pixel ends up
// showing is the last rectangle over it; the parts (visible_parts.h) give every pixel that colour once. Their edges
// are the rectangles' own edges and the window's, which the rasterizer fills the same way whichever rectangle they
// belong to, and every vertex of a rectangle has the one colour, so the pixels are those of the whole batch.
#include <GL/gl.h>

#include <algorithm>

#include "graphics/render_passes.h"
#include "graphics/visible_parts.h"

namespace {
// Upright: corners in the order the device writes them for a rectangle of positive size.
bool Upright(const RenderVertex* v) { return AxisAligned(v) && v[0].x <= v[1].x && v[0].y <= v[2].y; }

bool Outside(const RenderVertex* v, float width, float height) {
    float left = std::min(v[0].x, v[1].x), right = std::max(v[0].x, v[1].x);
    float top = std::min(v[0].y, v[2].y), bottom = std::max(v[0].y, v[2].y);
    return right <= 0 || bottom <= 0 || left >= width || top >= height;
}

void PutPart(const PaintedRect& r, RenderVertex* v) {
    v[0] = {r.left, r.top, 0, 0, r.color};
    v[1] = {r.right, r.top, 0, 0, r.color};
    v[2] = {r.right, r.bottom, 0, 0, r.color};
    v[3] = {r.left, r.bottom, 0, 0, r.color};
}

bool Applies(const RenderBatch& batch) {
    // Opaque colour in normal blending: each rectangle replaces the pixels under it, blended or not.
    if (batch.kind != kQuads || batch.count < 2 || batch.count > kMaxPainted || !OpaqueApplies(batch)) return false;
    const float w = static_cast<float>(batch.width), h = static_cast<float>(batch.height);
    bool crossing = false, ties = false;
    for (int q = 0; q < batch.count; ++q) {
        const RenderVertex* v = batch.Quad(q);
        // Upright rectangles; a mirrored or negative quad is left to the rasterizer, unless it lies wholly beyond the
        // window (the ground below a wide screen's bottom edge is one).
        if (!QuadWithinReach(v) || !AxisAligned(v) || !(Upright(v) || Outside(v, w, h))) return false;
        crossing = crossing || CrossesWindowEdge(v, w, h);
        ties = ties || NearTie(v[0].x, w) || NearTie(v[0].y, h) || NearTie(v[2].x, w) || NearTie(v[2].y, h);
    }
    // The parts never cross the window's edges; the batch's own draw call may, and then its ties may be broken
    // the other way.
    return !(crossing && ties);
}
}  // namespace

VisiblePartsPass::VisiblePartsPass() { FillQuadIndices(indices_, kMaxParts); }

bool VisiblePartsPass::Draw(const RenderBatch& batch, RenderGlState& gl) {
    if (!Applies(batch)) return false;
    const float w = static_cast<float>(batch.width), h = static_cast<float>(batch.height);
    // Splitting pays for large rectangles painted over each other; small ones after the last large one are drawn
    // as they are, over the parts, which keeps the sweep short (each edge is one more slab).
    const float large = w * h / 256;
    PaintedRect rects[kMaxPainted];
    int n = 0, split = 0;
    for (int q = 0; q < batch.count; ++q) {
        const RenderVertex* v = batch.Quad(q);
        if (!Upright(v)) continue;
        PaintedRect& r = rects[n++];
        r = {v[0].x, v[0].y, v[1].x, v[2].y, v[0].color};
        float across = std::min(r.right, w) - std::max(r.left, 0.0f);
        float down = std::min(r.bottom, h) - std::max(r.top, 0.0f);
        if (across > 0 && down > 0 && across * down >= large) split = n;
    }
    PaintedRect parts[kMaxParts];
    int count = VisibleParts(rects, split, w, h, parts, kMaxParts - (n - split));
    if (count < 0) return false;
    for (int p = 0; p < count; ++p) PutPart(parts[p], &vertices_[p * 4]);
    for (int q = split; q < n; ++q) PutPart(rects[q], &vertices_[count++ * 4]);
    if (count > 0) {
        gl.Arrays(vertices_);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, indices_);
        gl.Arrays(batch.vertices);
    }
    return true;
}
