// One flush, from recorded batch to draw calls.
#include "graphics/render_plan.h"

#include <GL/gl.h>

#include <cstring>

// Quad q uses vertices 4q to 4q+3 as triangles (0,1,2) and (0,2,3); for q = 2 the indices are 8,
// 9, 10, 8, 10, 11.
void FillQuadIndices(std::uint16_t* indices, int count) {
    for (int q = 0; q < count; ++q) {
        std::uint16_t* i = &indices[q * 6];
        const std::uint16_t v = static_cast<std::uint16_t>(q * 4);
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v;
        i[4] = v + 2;
        i[5] = v + 3;
    }
}

RenderPlanner::RenderPlanner() = default;

void RenderPlanner::Flush(RenderBatch batch, const gxtkGraphics::Passes& on, const std::uint16_t* quadIndices,
                          long& drawCalls) {
    if (on.clear) {
        const int fill = WindowFillingQuad(batch);
        if (fill >= 0) {
            unsigned char rgba[4];
            // Memory order is red, green, blue, alpha, so the first three bytes are the clear
            // colour; FillsWindow has already required alpha 255.
            std::memcpy(rgba, &batch.Quad(fill)->color, sizeof rgba);
            gl.Clear(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f);
            // Skip the filling quad and every quad before it; with fill 3 and count 10, first
            // grows by 4 and count becomes 6.
            batch.first += fill + 1;
            batch.count -= fill + 1;
            batch.source = nullptr;
            if (batch.count == 0) return;
        }
    }
    // This is decided on what is left of the batch after the clear, so the hidden quads cannot
    // keep blending on.
    const bool opaque = on.opaque && OpaqueApplies(batch);
    gl.Blending(!opaque);
    gl.AlphaTest(on.alphaTest && AlphaTestApplies(batch));
    gl.Texture(batch.surface);
    // A pass that returns false has drawn nothing, so the next one or the plain draw still
    // produces the same pixels.
    if (on.visibleParts && parts_.Draw(batch, gl)) {
        ++drawCalls;
    } else if (on.bands && bands_.Plan(batch)) {
        drawCalls += bands_.Draw(batch, gl, quadIndices);
    } else {
        DrawPlainly(batch, quadIndices, drawCalls);
    }
    if (batch.surface) gl.Texture(nullptr);
}

void RenderPlanner::DrawPlainly(const RenderBatch& batch, const std::uint16_t* quadIndices, long& drawCalls) {
    switch (batch.kind) {
    case kPoints: glDrawArrays(GL_POINTS, batch.first, batch.count); break;
    // Each line takes two vertices, so first and count are doubled.
    case kLines: glDrawArrays(GL_LINES, 2 * batch.first, 2 * batch.count); break;
    case kQuads:
        // Each quad's six indices start at 6 * first in the shared table, and they name its own
        // vertices.
        glDrawElements(GL_TRIANGLES, 6 * batch.count, GL_UNSIGNED_SHORT, quadIndices + 6 * batch.first);
        break;
    case kFan: glDrawArrays(GL_TRIANGLE_FAN, batch.first, batch.count); break;
    default: return;
    }
    ++drawCalls;
}
