#pragma once
// The render device with every call the graphics module gives it folded into a hash on the way: what a render
// finally draws, so a fault between the display list and the device (the fill, the scale, an entry replayed wrongly)
// shows in the digest too.
#include <cstdint>

#include "graphics/render_device.h"

namespace session {

class WatchedGraphics final : public gxtkGraphics {
public:
    // The hash of the calls since the last Take, and whether there were any; then starts afresh.
    bool Take(std::uint32_t& hash);

    int Cls(float r, float g, float b) override;
    int SetAlpha(float a) override;
    int SetColor(float r, float g, float b) override;
    int SetBlend(int mode) override;
    int SetScissor(int x, int y, int w, int h) override;
    int SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty) override;
    int DrawPoint(float x, float y) override;
    int DrawRect(float x, float y, float w, float h) override;
    int DrawLine(float x1, float y1, float x2, float y2) override;
    int DrawOval(float x, float y, float w, float h) override;
    int DrawPoly(const float* points, int length) override;
    int DrawSurface(gxtkSurface* surface, float x, float y) override;
    int DrawSurface2(gxtkSurface* surface, float x, float y, int srcX, int srcY, int srcW, int srcH) override;

private:
    // One call: its kind and its arguments, in order.
    void Note(float kind, const float* values, int count);

    std::uint32_t hash_ = 0;
    bool any_ = false;
};

}  // namespace session
