// Bands. Most of a sprite's quad can be texels of alpha 0 (a third of the dragon's frame is visible), which add
// nothing to any pixel in either blend mode but still cost the software rasterizer a texture fetch and a blend each.
// A large upright textured quad alone in its batch, inside the window, is drawn once per band of its pixel rows,
// scissored to the columns where a texel of alpha above 0 can be sampled. Each band draws the very same quad in the
// same draw setting, so the rasterizer interpolates the texture coordinates exactly as for the whole quad; the bands
// share out the pixel rows without overlap, so no pixel is blended twice.
#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "graphics/render_passes.h"

namespace {
constexpr int Cell = gxtkSurface::kCellSize;
// Bands cost a draw call each: only quads this large (window pixels) are split, and only when the bands leave out
// at least this share of the quad.
constexpr float kMinBandedArea = 40000;
constexpr float kMinSavedShare = 0.15f;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool Applies(const RenderBatch& batch) {
    // Alone: the rasterizer's result for a quad can depend on the other quads of its draw call. The game's own
    // scissor box off: the bands use it.
    if (batch.kind != kQuads || batch.count != 1 || !batch.surface || !batch.source || batch.scissorOn) return false;
    const RenderVertex* v = batch.Quad(0);
    if (!QuadWithinReach(v) || !AxisAligned(v) || !(v[0].x < v[1].x && v[0].y < v[2].y)) return false;
    // Within the window: a quad the rasterizer has to clip, drawn in bands, changes how it draws a mirrored quad
    // that comes after (seen on llvmpipe).
    if (!(v[0].x >= 0 && v[0].y >= 0 && v[1].x <= batch.width && v[2].y <= batch.height)) return false;
    const int* src = batch.source;
    return !batch.surface->visibleCells.empty() && src[2] > 0 && src[3] > 0;
}
}  // namespace

bool BandsPass::Plan(const RenderBatch& batch) {
    if (!Applies(batch)) return false;
    bandCount_ = QuadBands(*batch.surface, batch.Quad(0), batch.source);
    return bandCount_ >= 0;
}

int BandsPass::Draw(const RenderBatch& batch, RenderGlState& gl, const std::uint16_t* quadIndices) {
    for (int b = 0; b < bandCount_; ++b) {
        const Band& band = bands_[b];
        gl.Scissor(true, band.left, batch.height - band.bottom, band.right - band.left, band.bottom - band.top);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, quadIndices + 6 * batch.first);
    }
    gl.ScissorOff();
    return bandCount_;
}

const BandsPass::FrameCoverage& BandsPass::CoverageOf(const gxtkSurface& surface, const int* src) {
    const int srcX = src[0], srcY = src[1], srcW = src[2], srcH = src[3];
    for (const FrameCoverage& c : coverage_) {
        if (c.serial == surface.serial && c.srcX == srcX && c.srcY == srcY && c.srcW == srcW && c.srcH == srcH)
            return c;
    }
    FrameCoverage& c = coverage_[nextCoverage_];
    nextCoverage_ = (nextCoverage_ + 1) % 8;
    c.serial = surface.serial;
    c.srcX = srcX, c.srcY = srcY, c.srcW = srcW, c.srcH = srcH;
    // One texel beyond the frame on every side: rounding at the quad's edge may sample it.
    int cellRowsAll = static_cast<int>(surface.visibleCells.size()) / surface.cellColumns;
    int rowFrom = std::max(0, FloorDiv(srcY - 1, Cell)), rowTo = std::min(cellRowsAll - 1, (srcY + srcH) / Cell);
    int colFrom = std::max(0, FloorDiv(srcX - 1, Cell)), colTo = std::min(surface.cellColumns - 1, (srcX + srcW) / Cell);
    c.firstCellRow = rowFrom;
    c.cellRows = rowTo - rowFrom + 1;
    // Taller than any texture the game loads: unknown, drawn whole.
    if (c.cellRows > kMaxCellRows) c.cellRows = 0;
    for (int r = 0; r < c.cellRows; ++r) {
        const std::uint8_t* row = &surface.visibleCells[static_cast<size_t>(rowFrom + r) * surface.cellColumns];
        int first = colFrom, last = colTo;
        while (first <= colTo && !row[first]) ++first;
        while (last >= first && !row[last]) --last;
        c.from[r] = static_cast<std::int16_t>(first * Cell);
        c.to[r] = static_cast<std::int16_t>(first <= last ? (last + 1) * Cell : first * Cell);
    }
    return c;
}

int BandsPass::QuadBands(const gxtkSurface& surface, const RenderVertex* v, const int* src) {
    const float x0 = v[0].x, x1 = v[1].x, y0 = v[0].y, y1 = v[2].y;
    float area = (x1 - x0) * (y1 - y0);
    if (area < kMinBandedArea) return -1;
    // Pixels whose centres lie inside the quad.
    int left = static_cast<int>(std::ceil(x0 - 0.5f)), right = static_cast<int>(std::ceil(x1 - 0.5f));
    int top = static_cast<int>(std::ceil(y0 - 0.5f)), bottom = static_cast<int>(std::ceil(y1 - 0.5f));
    if (left >= right || top >= bottom) return -1;
    const FrameCoverage& c = CoverageOf(surface, src);
    if (c.cellRows <= 0) return -1;
    const float texelsPerRow = static_cast<float>(src[3]) / (y1 - y0);
    const float pixelsPerTexel = (x1 - x0) / static_cast<float>(src[2]);
    int count = 0;
    float kept = 0;
    for (int b = 0; b < kBands; ++b) {
        int rowA = top + (bottom - top) * b / kBands, rowB = top + (bottom - top) * (b + 1) / kBands;
        if (rowA >= rowB) continue;
        // Texel rows the band's pixel centres sample, one more each way for rounding.
        int texelA = static_cast<int>(std::floor(src[1] + (rowA + 0.5f - y0) * texelsPerRow)) - 1;
        int texelB = static_cast<int>(std::floor(src[1] + (rowB - 0.5f - y0) * texelsPerRow)) + 1;
        int cellA = std::max(0, FloorDiv(texelA, Cell) - c.firstCellRow);
        int cellB = std::min(c.cellRows - 1, FloorDiv(texelB, Cell) - c.firstCellRow);
        int from = INT_MAX, to = INT_MIN;
        for (int r = cellA; r <= cellB; ++r) {
            if (c.from[r] >= c.to[r]) continue;
            from = std::min(from, static_cast<int>(c.from[r]));
            to = std::max(to, static_cast<int>(c.to[r]));
        }
        if (from >= to) continue;
        // Columns whose centres can sample texels from one before `from` to one past `to`, a pixel more each way.
        int colA = static_cast<int>(std::floor(x0 + (from - 1 - src[0]) * pixelsPerTexel - 0.5f)) - 1;
        int colB = static_cast<int>(std::ceil(x0 + (to + 1 - src[0]) * pixelsPerTexel + 0.5f)) + 1;
        colA = std::max(colA, left);
        colB = std::min(colB, right);
        if (colA >= colB) continue;
        bands_[count++] = {colA, rowA, colB, rowB};
        kept += static_cast<float>((colB - colA) * (rowB - rowA));
    }
    float whole = static_cast<float>((right - left) * (bottom - top));
    if (count > 0 && kept > whole * (1 - kMinSavedShare)) return -1;
    return count;
}
