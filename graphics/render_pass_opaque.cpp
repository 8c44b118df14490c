// Opaque without blending. With (ONE, ONE_MINUS_SRC_ALPHA) a source of alpha 1 writes its own colour exactly, so a
// batch whose every vertex is untextured with alpha byte 255, in normal blending, is drawn with blending off.
// Textured batches stay blended: their texels may be translucent.
#include "graphics/render_passes.h"

bool OpaqueApplies(const RenderBatch& batch) {
    if (batch.surface || batch.additive) return false;
    const int each = batch.kind == kQuads ? 4 : batch.kind == kLines ? 2 : 1;
    const RenderVertex* v = batch.vertices + each * batch.first;
    // Every vertex of a primitive has its one colour.
    for (int p = 0; p < batch.count; ++p) {
        if (!OpaqueColor(v[p * each].color)) return false;
    }
    return true;
}
