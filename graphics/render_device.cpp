// The render device's frame control and recording. Drawing calls only record: consecutive primitives of one kind
// and one texture share a batch until the 1024-vertex buffer is full (1024 points, 512 lines, 256 quads). Colour
// travels with every vertex and the matrix is applied here on the CPU, so neither a colour nor a matrix change
// splits a batch; a change of kind or texture does, and so does every call that changes GL state or reads pixels.
// Ovals and polygons are triangle fans drawn at once. What a flush draws is planned in one place
// (render_plan.cpp).
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdlib>

#include "base/window.h"
#include "graphics/render_device.h"
#include "graphics/render_plan.h"

namespace {
constexpr int VertexCapacity = 1024;

static_assert(sizeof(gxtkGraphics::Vertex) == 20, "the client arrays use a 20-byte stride");

int OvalSegments(float xr, float yr, const gxtkGraphics& g) {
    int n;
    if (g.isTransformed) {
        n = static_cast<int>(std::hypot(xr * g.ix, xr * g.iy) + std::hypot(yr * g.jx, yr * g.jy));
    } else {
        n = std::abs(static_cast<int>(xr)) + std::abs(static_cast<int>(yr));
    }
    if (n <= 11) return 12;
    if (n > VertexCapacity) return VertexCapacity;
    return n & ~3;
}
}  // namespace

gxtkGraphics::gxtkGraphics() : planner_(std::make_unique<RenderPlanner>()) { FillQuadIndices(quadIndices, 256); }

gxtkGraphics::~gxtkGraphics() = default;

int gxtkGraphics::Mode() { return deviceMode; }
int gxtkGraphics::Width() { return width; }
int gxtkGraphics::Height() { return height; }

bool gxtkGraphics::Validate() {
    width = height = 0;
    glfwGetFramebufferSize(app::window, &width, &height);
    return width > 0 && height > 0;
}

int gxtkGraphics::BeginRender() {
    if (!deviceMode) return 0;
    planner_->gl.Begin(width, height, vertices);
    additive_ = false;
    primCount = 0;
    return 0;
}

int gxtkGraphics::EndRender() {
    Flush();
    glfwSwapBuffers(app::window);
    return 0;
}

void gxtkGraphics::Flush() {
    if (!primCount) return;
    RenderBatch batch;
    batch.kind = primKind;
    batch.count = primCount;
    batch.vertices = vertices;
    batch.surface = primSurface;
    batch.additive = additive_;
    batch.scissorOn = scissorOn_;
    batch.width = width;
    batch.height = height;
    batch.source = primKind == kQuads && primSurface ? firstSource_ : nullptr;
    const Passes none{false, false, false, false, false};
    planner_->Flush(batch, optimise ? passes : none, quadIndices, drawCalls);
    primCount = 0;
}

gxtkGraphics::Vertex* gxtkGraphics::NextPrimitive(int kind, int capacity, int verticesEach, gxtkSurface* surface) {
    if (primKind != kind || primCount >= capacity || primSurface != surface) {
        Flush();
        primKind = kind;
        primSurface = surface;
    }
    return &vertices[primCount++ * verticesEach];
}

void gxtkGraphics::PutVertex(Vertex* v, float x, float y, float u, float tv) const {
    if (isTransformed) {
        v->x = ix * x + jx * y + tx;
        v->y = iy * x + jy * y + ty;
    } else {
        v->x = x;
        v->y = y;
    }
    v->u = u;
    v->v = tv;
    v->color = packedColor;
}

void gxtkGraphics::PutQuad(gxtkSurface* surface, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                           float v1, const int* src) {
    Vertex* v = NextPrimitive(kQuads, 256, 4, surface);
    if (src && primCount == 1) {
        for (int i = 0; i < 4; ++i) firstSource_[i] = src[i];
    }
    PutVertex(&v[0], x0, y0, u0, v0);
    PutVertex(&v[1], x1, y0, u1, v0);
    PutVertex(&v[2], x1, y1, u1, v1);
    PutVertex(&v[3], x0, y1, u0, v1);
}

int gxtkGraphics::DrawPoint(float x, float y) {
    PutVertex(NextPrimitive(kPoints, VertexCapacity, 1, nullptr), x, y, 0, 0);
    return 0;
}

int gxtkGraphics::DrawLine(float x1, float y1, float x2, float y2) {
    Vertex* v = NextPrimitive(kLines, VertexCapacity / 2, 2, nullptr);
    PutVertex(v, x1, y1, 0, 0);
    PutVertex(v + 1, x2, y2, 0, 0);
    return 0;
}

int gxtkGraphics::DrawRect(float x, float y, float w, float h) {
    PutQuad(nullptr, x, y, x + w, y + h, 0, 0, 0, 0, nullptr);
    return 0;
}

int gxtkGraphics::DrawSurface(gxtkSurface* surface, float x, float y) {
    float w = static_cast<float>(surface->width), h = static_cast<float>(surface->height);
    const int src[4] = {0, 0, surface->width, surface->height};
    PutQuad(surface, x, y, x + w, y + h, 0, 0, w * surface->uScale, h * surface->vScale, src);
    return 0;
}

int gxtkGraphics::DrawSurface2(gxtkSurface* surface, float x, float y, int srcX, int srcY, int srcW, int srcH) {
    float u = surface->uScale, v = surface->vScale;
    const int src[4] = {srcX, srcY, srcW, srcH};
    PutQuad(surface, x, y, x + srcW, y + srcH, srcX * u, srcY * v, (srcX + srcW) * u, (srcY + srcH) * v, src);
    return 0;
}

gxtkGraphics::Vertex* gxtkGraphics::StartFan() {
    Flush();
    primKind = kFan;
    primSurface = nullptr;
    return vertices;
}

void gxtkGraphics::DrawFan(int n) {
    primCount = n;
    Flush();
}

int gxtkGraphics::DrawOval(float x, float y, float w, float h) {
    Vertex* v = StartFan();
    float xr = w * 0.5f, yr = h * 0.5f;
    float cx = x + xr, cy = y + yr;
    int n = OvalSegments(xr, yr, *this);
    // Starts at the rightmost point and runs counter-clockwise on screen (y grows downwards).
    for (int i = 0; i < n; ++i) {
        float angle = static_cast<float>(i) * 6.2831855f / static_cast<float>(n);
        PutVertex(&v[i], cx + std::cos(angle) * xr, cy - std::sin(angle) * yr, 0, 0);
    }
    DrawFan(n);
    return 0;
}

int gxtkGraphics::DrawPoly(const float* points, int length) {
    int n = length / 2;
    if (n < 3 || n > VertexCapacity) return 0;
    Vertex* v = StartFan();
    for (int i = 0; i < n; ++i) PutVertex(&v[i], points[i * 2], points[i * 2 + 1], 0, 0);
    DrawFan(n);
    return 0;
}
