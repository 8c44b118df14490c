#pragma once
// The flush planner: turns one recorded batch into draw calls. The straightforward draw call is always right; each
// named pass is a cheaper way to the very same pixels, taken only where the precondition next to it holds (and its
// switch is on):
//   clear          render_pass_clear.cpp       a window-filling opaque rectangle and what lies under it: a clear
//   opaque         render_pass_opaque.cpp      a batch of opaque colour without blending
//   alpha test     render_pass_alpha_test.cpp  textured fragments of alpha 0 skip blending
//   visible parts  render_pass_parts.cpp       opaque rectangles drawn as the parts of them that stay visible
//   bands          render_pass_bands.cpp       a large sprite alone in its batch, in bands around its visible texels
// Batches are never split or joined: the rasterizer's result for a quad can depend on the other quads of its draw
// call.
#include <cstdint>

#include "graphics/render_batch.h"
#include "graphics/render_gl_state.h"
#include "graphics/render_passes.h"

class RenderPlanner {
public:
    RenderPlanner();
    // Draws the batch; adds the draw calls made to drawCalls.
    void Flush(RenderBatch batch, const gxtkGraphics::Passes& on, const std::uint16_t* quadIndices, long& drawCalls);

    RenderGlState gl;

private:
    void DrawPlainly(const RenderBatch& batch, const std::uint16_t* quadIndices, long& drawCalls);

    BandsPass bands_;
    VisiblePartsPass parts_;
};
