#pragma once
// Every piece of GL state the device changes, set here and only here: each setter changes GL only when the value
// differs from the one it last set, so what it remembers is always what GL has.
#include <cstdint>

#include "graphics/render_batch.h"

class RenderGlState {
public:
    // The state a frame starts from: projection for a width x height window, the client arrays on `vertices`,
    // blending on in normal mode (ONE, ONE_MINUS_SRC_ALPHA), alpha test (alpha > 0) off, texturing off. The scissor
    // box stays as the game set it.
    void Begin(int width, int height, const RenderVertex* vertices);
    void Blending(bool on);
    void BlendAdditive(bool additive);
    void AlphaTest(bool on);
    // Texturing on with the surface's texture bound, or off for null.
    void Texture(const gxtkSurface* surface);
    // The scissor box, as GL measures it (x, y from the bottom edge, w, h), or off.
    void Scissor(bool on, int x, int y, int w, int h);
    void ScissorOff() { Scissor(false, 0, 0, 0, 0); }
    // The client arrays read from `vertices`.
    void Arrays(const RenderVertex* vertices);
    // Clears the window (inside the scissor box, when on) to an opaque colour, channels 0..1.
    void Clear(float r, float g, float b);

private:
    bool blending_ = false;
    bool alphaTest_ = false;
    bool texturing_ = false;
    bool scissor_ = false;
    int box_[4] = {-1, -1, -1, -1};
    const RenderVertex* arrays_ = nullptr;
};
