/*
 * Every override folds one kind number and its arguments, as floats, into a running hash through
 * Note, then passes the call on unchanged to the base render device. Take hands out the hash of
 * the calls since the previous Take and marks it spent. The next Note then restarts the hash, so
 * each digest row covers only its own renders.
 */
#include "tests/session/watched_graphics.h"

#include "tests/session/session_listener.h"

namespace session {

namespace {
// A surface is told by its size: its place in memory differs from run to run.
float SurfaceSize(const gxtkSurface* surface) {
    // Width and height packed into one number, so a 32x16 surface reads as 32*65536+16 = 2097184;
    // a null surface reads as -1.
    return surface ? static_cast<float>(surface->width * 65536 + surface->height) : -1.0f;
}
}  // namespace

void WatchedGraphics::Note(float kind, const float* values, int count) {
    // The first call after a Take starts from the hash of no data rather than the old value. This
    // keeps one render's hash free of the calls before it.
    if (!any_) hash_ = HashFloats(nullptr, 0);
    any_ = true;
    hash_ = HashFloats(&kind, 1, hash_);
    hash_ = HashFloats(values, static_cast<std::size_t>(count), hash_);
}

bool WatchedGraphics::Take(std::uint32_t& hash) {
    hash = hash_;
    const bool any = any_;
    // hash_ itself is left as it is; clearing any_ is enough, because the next Note restarts the
    // hash.
    any_ = false;
    return any;
}

int WatchedGraphics::Cls(float r, float g, float b) {
    const float v[] = {r, g, b};
    // The kind numbers 1 to 13 keep calls apart when their values match, such as DrawRect and
    // DrawOval with the same four values.
    Note(1, v, 3);
    return gxtkGraphics::Cls(r, g, b);
}

int WatchedGraphics::SetAlpha(float a) {
    Note(2, &a, 1);
    return gxtkGraphics::SetAlpha(a);
}

int WatchedGraphics::SetColor(float r, float g, float b) {
    const float v[] = {r, g, b};
    Note(3, v, 3);
    return gxtkGraphics::SetColor(r, g, b);
}

int WatchedGraphics::SetBlend(int mode) {
    const float v = static_cast<float>(mode);
    Note(4, &v, 1);
    return gxtkGraphics::SetBlend(mode);
}

int WatchedGraphics::SetScissor(int x, int y, int w, int h) {
    const float v[] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    Note(5, v, 4);
    return gxtkGraphics::SetScissor(x, y, w, h);
}

int WatchedGraphics::SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty) {
    const float v[] = {ix, iy, jx, jy, tx, ty};
    Note(6, v, 6);
    return gxtkGraphics::SetMatrix(ix, iy, jx, jy, tx, ty);
}

int WatchedGraphics::DrawPoint(float x, float y) {
    const float v[] = {x, y};
    Note(7, v, 2);
    return gxtkGraphics::DrawPoint(x, y);
}

int WatchedGraphics::DrawRect(float x, float y, float w, float h) {
    const float v[] = {x, y, w, h};
    Note(8, v, 4);
    return gxtkGraphics::DrawRect(x, y, w, h);
}

int WatchedGraphics::DrawLine(float x1, float y1, float x2, float y2) {
    const float v[] = {x1, y1, x2, y2};
    Note(9, v, 4);
    return gxtkGraphics::DrawLine(x1, y1, x2, y2);
}

int WatchedGraphics::DrawOval(float x, float y, float w, float h) {
    const float v[] = {x, y, w, h};
    Note(10, v, 4);
    return gxtkGraphics::DrawOval(x, y, w, h);
}

int WatchedGraphics::DrawPoly(const float* points, int length) {
    // A negative length is hashed as no points, so Note is never given a negative count.
    Note(11, points, length > 0 ? length : 0);
    return gxtkGraphics::DrawPoly(points, length);
}

int WatchedGraphics::DrawSurface(gxtkSurface* surface, float x, float y) {
    const float v[] = {SurfaceSize(surface), x, y};
    Note(12, v, 3);
    return gxtkGraphics::DrawSurface(surface, x, y);
}

int WatchedGraphics::DrawSurface2(gxtkSurface* surface, float x, float y, int srcX, int srcY, int srcW, int srcH) {
    const float v[] = {SurfaceSize(surface),       x, y, static_cast<float>(srcX), static_cast<float>(srcY),
                       static_cast<float>(srcW), static_cast<float>(srcH)};
    Note(13, v, 7);
    return gxtkGraphics::DrawSurface2(surface, x, y, srcX, srcY, srcW, srcH);
}

}  // namespace session
