#pragma once
// The render device: coloured and textured primitives through OpenGL 1.1 client-side arrays, consecutive primitives
// of one kind (and one texture) batched into a single draw call. Window pixels, origin top-left, y down. Everything
// stored on the card is premultiplied by alpha.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/gxtk_object.h"
#include "base/text.h"

class gxtkSurface : public gxtkObject {
public:
    ~gxtkSurface() override;

    virtual int Discard();
    virtual int Width();
    virtual int Height();
    virtual int Loaded();
    // Uploads the pixels into a texture (premultiplied, nearest filtering); false when the driver refuses it.
    virtual bool OnUnsafeLoadComplete();

    unsigned char* pixels = nullptr;  // freed with stbi_image_free, null once uploaded
    int width = 0;
    int height = 0;
    int depth = 0;
    unsigned int texture = 0;
    float uScale = 0;
    float vScale = 0;

    // Texels in cells of 8 by 8, row by row: 1 where a cell holds a texel of alpha above 0. Kept from the upload so
    // the device can leave out the parts of a large quad that cannot change a pixel; empty when unknown (no alpha
    // channel, or pixels written since).
    static constexpr int kCellSize = 8;
    std::vector<std::uint8_t> visibleCells;
    int cellColumns = 0;
    // A new number at every upload, so coverage the device remembers never outlives the pixels it describes.
    unsigned int serial = 0;
};

using SurfacePtr = std::shared_ptr<gxtkSurface>;

class gxtkGraphics : public gxtkObject {
public:
    gxtkGraphics();

    virtual int Mode();
    virtual int Width();
    virtual int Height();
    virtual SurfacePtr LoadSurface(const String& path);
    virtual SurfacePtr LoadSurface__UNSAFE__(SurfacePtr surface, const String& path);
    virtual SurfacePtr CreateSurface(int w, int h);
    virtual int Cls(float r, float g, float b);
    virtual int SetAlpha(float a);
    virtual int SetColor(float r, float g, float b);
    virtual int SetBlend(int mode);
    virtual int SetScissor(int x, int y, int w, int h);
    virtual int SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty);
    virtual int DrawPoint(float x, float y);
    virtual int DrawRect(float x, float y, float w, float h);
    virtual int DrawLine(float x1, float y1, float x2, float y2);
    virtual int DrawOval(float x, float y, float w, float h);
    virtual int DrawPoly(const float* points, int length);
    virtual int DrawSurface(gxtkSurface* surface, float x, float y);
    virtual int DrawSurface2(gxtkSurface* surface, float x, float y, int srcX, int srcY, int srcW, int srcH);
    virtual int ReadPixels(int* pixels, int x, int y, int w, int h, int offset, int pitch);
    virtual int WritePixels2(gxtkSurface* surface, const int* pixels, int x, int y, int w, int h, int offset,
                             int pitch);

    int BeginRender();
    int EndRender();
    void Flush();
    // Reads the framebuffer size into width and height; true when both are positive.
    bool Validate();

    struct Vertex {
        float x, y, u, v;
        std::uint32_t color;
    };

    int deviceMode = 1;
    int width = 0;
    int height = 0;
    std::uint32_t packedColor = 0;
    float colorR = 0, colorG = 0, colorB = 0;
    float alpha = 0;
    float ix = 1, iy = 0, jx = 0, jy = 1, tx = 0, ty = 0;
    bool isTransformed = false;
    Vertex vertices[1024];
    // Enough for the visible parts of a batch of rectangles, which can outnumber the rectangles.
    static constexpr int kMaxParts = 1024;
    std::uint16_t quadIndices[6 * kMaxParts];
    int primKind = 0;
    int primCount = 0;
    gxtkSurface* primSurface = nullptr;
    // Every pending primitive is untextured with alpha 255: blending would leave exactly its colour.
    bool primOpaque = false;
    bool blendEnabled = false;
    bool alphaTestEnabled = false;
    bool blendAdditive = false;
    // The game's own scissor box is on (the device's bands below use the scissor only while it is off).
    bool scissorOn = false;

    // Draw calls issued since construction (every glDrawArrays / glDrawElements), for tests and benchmarks.
    long drawCalls = 0;

    // Cheaper ways to the same pixels: untextured batches of opaque colour drawn without blending, textured fragments
    // of alpha 0 discarded before blending, a full-window opaque rectangle turned into a clear, batches of opaque
    // rectangles drawn as their visible parts only, and large sprites drawn in bands that leave out their invisible
    // columns. Off draws everything the straightforward way (for comparisons).
    bool optimise = true;

private:
    // The vertices of one more primitive, after flushing when it cannot join the pending batch.
    Vertex* NextPrimitive(int kind, int capacity, int verticesEach, gxtkSurface* surface);
    void PutVertex(Vertex* v, float x, float y, float u, float tv) const;
    // src: the texel rectangle of a textured quad (x, y, width, height), null for a rectangle.
    void PutQuad(gxtkSurface* surface, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const int* src);
    // A rectangle that covers the whole window in opaque colour is a clear to that colour; true when it was one.
    bool RectAsClear(float x0, float y0, float x1, float y1);
    void UseBlending(bool on);
    void UseAlphaTest(bool on);
    // Draws a pending batch of opaque upright rectangles as the parts of them that stay visible (render_parts.cpp);
    // false, having drawn nothing, when the batch holds any other quad or has too many parts.
    bool DrawVisibleParts();
    Vertex partVertices[4 * kMaxParts];

    // A large textured quad alone in its batch is drawn in horizontal bands, each scissored to the columns where
    // its texels can be visible: the same quad each time, so every pixel drawn gets exactly the colour it would have
    // had. Only alone: the rasterizer's result for a quad can depend on the other quads of its draw call (a mirrored
    // quad drawn with one that reaches beyond the window comes out differently), so no batch is ever split.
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
    const FrameCoverage& CoverageOf(const gxtkSurface& surface, int srcX, int srcY, int srcW, int srcH);
    // The bands of an upright quad (window corners) when they leave out enough of it; -1 when it is better drawn
    // whole, 0 when none of its texels can be seen.
    int QuadBands(const gxtkSurface& surface, const float* x, const float* y, const int* src, Band* bands);
    // Draws the pending quad band by band.
    void DrawBands();
    FrameCoverage coverage_[8];
    int nextCoverage_ = 0;
    Band bands_[kBands];
    int bandCount_ = -1;  // bands of the one pending quad; -1 when the batch is drawn whole
};

// Decodes an image file opened through fopenFile; null when it cannot be opened or decoded.
unsigned char* loadImage(const String& path, int* width, int* height, int* depth);
