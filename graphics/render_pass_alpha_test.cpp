// Alpha test (alpha > 0) on textured batches in normal blending. Texels and vertex colours are premultiplied, so a
// fragment of alpha 0 has colour 0 and blending it would leave the destination exactly as it was; failing the test
// skips the blend and the store instead.
#include "graphics/render_passes.h"

bool AlphaTestApplies(const RenderBatch& batch) { return batch.surface && !batch.additive; }
