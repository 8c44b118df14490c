// Large textured quads in bands. Most of a sprite's quad can be texels of alpha 0 (a third of the dragon's frame is
// visible), which add nothing to any pixel in either blend mode but still cost the software rasterizer a texture
// fetch and a blend each. A quad alone in its batch is drawn once per band of its pixel rows, scissored to the
// columns where a texel of alpha above 0 can be sampled. Each band draws the very same quad in the same draw
// setting, so the rasterizer interpolates the texture coordinates exactly as for the whole quad; the bands share out
// the pixel rows without overlap, so no pixel is blended twice.
#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "graphics/render_device.h"

namespace {
constexpr int Cell = gxtkSurface::kCellSize;
// Bands cost a draw call each: only quads this large (window pixels) are split, and only when the bands leave out
// at least this share of the quad.
constexpr float kMinBandedArea = 40000;
constexpr float kMinSavedShare = 0.15f;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

const gxtkGraphics::FrameCoverage& gxtkGraphics::CoverageOf(const gxtkSurface& surface, int srcX, int srcY, int srcW,
                                                           int srcH) {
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

int gxtkGraphics::QuadBands(const gxtkSurface& surface, const float* x, const float* y, const int* src, Band* bands) {
    bool upright = x[0] == x[3] && x[1] == x[2] && y[0] == y[1] && y[2] == y[3] && x[0] < x[1] && y[0] < y[2];
    // Within the window: a quad the rasterizer has to clip, drawn in bands, changes how it draws a mirrored quad
    // that comes after (seen on llvmpipe), so those are drawn whole.
    bool inside = x[0] >= 0 && y[0] >= 0 && x[1] <= width && y[2] <= height;
    if (!upright || !inside || surface.visibleCells.empty() || src[2] <= 0 || src[3] <= 0) return -1;
    float area = (x[1] - x[0]) * (y[2] - y[0]);
    if (area < kMinBandedArea) return -1;
    // Pixels whose centres lie inside the quad.
    int left = static_cast<int>(std::ceil(x[0] - 0.5f)), right = static_cast<int>(std::ceil(x[1] - 0.5f));
    int top = static_cast<int>(std::ceil(y[0] - 0.5f)), bottom = static_cast<int>(std::ceil(y[2] - 0.5f));
    if (left >= right || top >= bottom) return -1;
    const FrameCoverage& c = CoverageOf(surface, src[0], src[1], src[2], src[3]);
    if (c.cellRows <= 0) return -1;
    const float texelsPerRow = static_cast<float>(src[3]) / (y[2] - y[0]);
    const float pixelsPerTexel = (x[1] - x[0]) / static_cast<float>(src[2]);
    int count = 0;
    float kept = 0;
    for (int b = 0; b < kBands; ++b) {
        int rowA = top + (bottom - top) * b / kBands, rowB = top + (bottom - top) * (b + 1) / kBands;
        if (rowA >= rowB) continue;
        // Texel rows the band's pixel centres sample, one more each way for rounding.
        int texelA = static_cast<int>(std::floor(src[1] + (rowA + 0.5f - y[0]) * texelsPerRow)) - 1;
        int texelB = static_cast<int>(std::floor(src[1] + (rowB - 0.5f - y[0]) * texelsPerRow)) + 1;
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
        int colA = static_cast<int>(std::floor(x[0] + (from - 1 - src[0]) * pixelsPerTexel - 0.5f)) - 1;
        int colB = static_cast<int>(std::ceil(x[0] + (to + 1 - src[0]) * pixelsPerTexel + 0.5f)) + 1;
        colA = std::max(colA, left);
        colB = std::min(colB, right);
        if (colA >= colB) continue;
        bands[count++] = {colA, rowA, colB, rowB};
        kept += static_cast<float>((colB - colA) * (rowB - rowA));
    }
    float whole = static_cast<float>((right - left) * (bottom - top));
    if (count > 0 && kept > whole * (1 - kMinSavedShare)) return -1;
    return count;
}

void gxtkGraphics::DrawBands() {
    // Counted as one draw call with the others; each band is one more.
    drawCalls += bandCount_ - 1;
    if (bandCount_ == 0) return;
    glEnable(GL_SCISSOR_TEST);
    for (int b = 0; b < bandCount_; ++b) {
        const Band& band = bands_[b];
        glScissor(band.left, height - band.bottom, band.right - band.left, band.bottom - band.top);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, quadIndices);
    }
    glDisable(GL_SCISSOR_TEST);
}
