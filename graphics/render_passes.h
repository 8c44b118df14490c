#pragma once
// The planner's passes (see render_plan.h), each defined in its own file beside its precondition.
#include <cstdint>

#include "graphics/render_batch.h"
#include "graphics/render_gl_state.h"

// Full-window clear (render_pass_clear.cpp): the last quad of the batch that replaces every pixel of the window,
// -1 when none does.
int WindowFillingQuad(const RenderBatch& batch);

// Opaque without blending (render_pass_opaque.cpp).
bool OpaqueApplies(const RenderBatch& batch);

// Alpha test (render_pass_alpha_test.cpp).
bool AlphaTestApplies(const RenderBatch& batch);

// Bands (render_pass_bands.cpp).
class BandsPass {
public:
    // Works out the bands of the batch's one quad; false when the pass does not apply or the quad is better drawn
    // whole.
    bool Plan(const RenderBatch& batch);
    // Draws the planned bands with the scissor box; returns the draw calls made.
    int Draw(const RenderBatch& batch, RenderGlState& gl, const std::uint16_t* quadIndices);

private:
    struct Band {
        int left, top, right, bottom;  // window pixels, right and bottom exclusive
    };
    static constexpr int kBands = 4;
    static constexpr int kMaxCellRows = 258;
    // For the cell rows around a frame: the texel columns from the first to past the last visible cell.
    struct FrameCoverage {
        unsigned int serial = 0;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        int firstCellRow = 0, cellRows = 0;
        std::int16_t from[kMaxCellRows], to[kMaxCellRows];
    };
    const FrameCoverage& CoverageOf(const gxtkSurface& surface, const int* src);
    // The bands of an upright quad inside a width x height window; -1 when it is better drawn whole, 0 when none of
    // its texels can be seen.
    int QuadBands(const gxtkSurface& surface, const RenderVertex* v, const int* src);

    FrameCoverage coverage_[8];
    int nextCoverage_ = 0;
    Band bands_[kBands];
    int bandCount_ = 0;
};

// Visible parts (render_pass_parts.cpp).
class VisiblePartsPass {
public:
    VisiblePartsPass();
    // Draws the batch as its visible parts in one draw call; false, having drawn nothing, when the pass does not
    // apply or the parts would not fit.
    bool Draw(const RenderBatch& batch, RenderGlState& gl);

private:
    // Enough for the visible parts of a batch of rectangles, which can outnumber the rectangles.
    static constexpr int kMaxParts = 1024;
    RenderVertex vertices_[4 * kMaxParts];
    std::uint16_t indices_[6 * kMaxParts];
};

// The six indices of quads [0, count) as two triangles each, clockwise from the top-left corner.
void FillQuadIndices(std::uint16_t* indices, int count);
