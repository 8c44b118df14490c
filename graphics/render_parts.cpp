// A batch of opaque rectangles drawn as the parts of them that stay visible. Without blending each rectangle
// replaces every pixel under it, so what a pixel ends up showing is the last rectangle over it; the parts give every
// pixel that colour once. Their edges are the rectangles' own edges and the window's, which the rasterizer fills
// the same way whichever rectangle they belong to, and every vertex of a rectangle has the one colour, so the
// pixels are those of the whole batch.
#include <GL/gl.h>

#include <algorithm>

#include "graphics/render_device.h"
#include "graphics/visible_parts.h"

namespace {
bool AxisAligned(const gxtkGraphics::Vertex* v) {
    return v[0].x == v[3].x && v[1].x == v[2].x && v[0].y == v[1].y && v[2].y == v[3].y;
}

// Upright: corners in the order the device writes them for a rectangle of positive size.
bool Upright(const gxtkGraphics::Vertex* v) { return AxisAligned(v) && v[0].x <= v[1].x && v[0].y <= v[2].y; }

void PutPart(const PaintedRect& r, gxtkGraphics::Vertex* v) {
    v[0] = {r.left, r.top, 0, 0, r.color};
    v[1] = {r.right, r.top, 0, 0, r.color};
    v[2] = {r.right, r.bottom, 0, 0, r.color};
    v[3] = {r.left, r.bottom, 0, 0, r.color};
}

bool OutsideWindow(const gxtkGraphics::Vertex* v, float width, float height) {
    float left = std::min(v[0].x, v[1].x), right = std::max(v[0].x, v[1].x);
    float top = std::min(v[0].y, v[2].y), bottom = std::max(v[0].y, v[2].y);
    return right <= 0 || bottom <= 0 || left >= width || top >= height;
}
}  // namespace

bool gxtkGraphics::DrawVisibleParts() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Splitting pays for large rectangles painted over each other; small ones after the last large one are drawn
    // as they are, over the parts, which keeps the sweep short (each edge is one more slab).
    const float large = w * h / 256;
    PaintedRect rects[kMaxPainted];
    int n = 0, split = 0;
    for (int q = 0; q < primCount; ++q) {
        const Vertex* v = &vertices[q * 4];
        // A mirrored or negative quad is left to the rasterizer, unless it lies wholly beyond the window (the ground
        // below a wide screen's bottom edge is one).
        if (Upright(v)) {
            PaintedRect& r = rects[n++];
            r = {v[0].x, v[0].y, v[1].x, v[2].y, v[0].color};
            float across = std::min(r.right, w) - std::max(r.left, 0.0f);
            float down = std::min(r.bottom, h) - std::max(r.top, 0.0f);
            if (across > 0 && down > 0 && across * down >= large) split = n;
        } else if (!AxisAligned(v) || !OutsideWindow(v, w, h)) {
            return false;
        }
    }
    PaintedRect parts[kMaxParts];
    int count = VisibleParts(rects, split, w, h, parts, kMaxParts - (n - split));
    if (count < 0) return false;
    for (int p = 0; p < count; ++p) PutPart(parts[p], &partVertices[p * 4]);
    for (int q = split; q < n; ++q) PutPart(rects[q], &partVertices[count++ * 4]);
    if (count > 0) {
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &partVertices[0].x);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &partVertices[0].color);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, quadIndices);
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices[0].color);
    }
    return true;
}
