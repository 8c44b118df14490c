/*
 * Sets the fixed-function GL state the device draws with and remembers each flag it set, so a
 * setter skips GL when the value is unchanged. Begin starts each frame by setting every flag
 * directly and forgetting the array pointer and scissor box, so the next Arrays and Scissor calls
 * reach GL. BlendAdditive, Clear and the texture bind go to GL on every call.
 */
#include "graphics/render_gl_state.h"

#include <GL/gl.h>

namespace {
void Enable(GLenum what, bool on) {
    if (on) {
        glEnable(what);
    } else {
        glDisable(what);
    }
}
}  // namespace

void RenderGlState::Begin(int width, int height, const RenderVertex* vertices) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top at 0 and bottom at height put the origin at the top-left with y down, as the device's
    // vertices are written.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Forgotten so the Arrays call below sets the pointers even when the buffer is unchanged from
    // last frame.
    arrays_ = nullptr;
    Arrays(vertices);

    glEnable(GL_BLEND);
    blending_ = true;
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_ALPHA_TEST);
    alphaTest_ = false;
    // Set once per frame; AlphaTest only switches the test, which passes alpha above 0.
    glAlphaFunc(GL_GREATER, 0);
    glDisable(GL_TEXTURE_2D);
    texturing_ = false;
    // The scissor stays as the game set it, perhaps through another device on the same context: read back, not set.
    scissor_ = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    // Forgotten, so the first Scissor call with the test on sets the box in GL.
    for (int& side : box_) side = -1;
}

void RenderGlState::Blending(bool on) {
    if (on == blending_) return;
    blending_ = on;
    Enable(GL_BLEND, on);
}

void RenderGlState::BlendAdditive(bool additive) {
    glBlendFunc(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void RenderGlState::AlphaTest(bool on) {
    if (on == alphaTest_) return;
    alphaTest_ = on;
    Enable(GL_ALPHA_TEST, on);
}

void RenderGlState::Texture(const gxtkSurface* surface) {
    // Bound even when texturing is already on, since consecutive batches can use different
    // textures.
    if (surface) glBindTexture(GL_TEXTURE_2D, surface->texture);
    const bool on = surface != nullptr;
    if (on == texturing_) return;
    texturing_ = on;
    Enable(GL_TEXTURE_2D, on);
}

void RenderGlState::Scissor(bool on, int x, int y, int w, int h) {
    if (on != scissor_) {
        scissor_ = on;
        Enable(GL_SCISSOR_TEST, on);
    }
    if (!on) return;
    const int box[4] = {x, y, w, h};
    if (box[0] == box_[0] && box[1] == box_[1] && box[2] == box_[2] && box[3] == box_[3]) return;
    for (int i = 0; i < 4; ++i) box_[i] = box[i];
    glScissor(box[0], box[1], box[2], box[3]);
}

void RenderGlState::Arrays(const RenderVertex* vertices) {
    if (vertices == arrays_) return;
    arrays_ = vertices;
    glVertexPointer(2, GL_FLOAT, sizeof(RenderVertex), &vertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(RenderVertex), &vertices[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(RenderVertex), &vertices[0].color);
}

void RenderGlState::Clear(float r, float g, float b) {
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}
