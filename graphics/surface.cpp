// Surfaces: image files decoded with stb_image and kept as premultiplied OpenGL textures.
#include <GL/gl.h>
#include <GL/glext.h>
#include <stb_image.h>

#include "base/paths.h"
#include "graphics/image_file.h"
#include "graphics/render_device.h"
#include "graphics/texture_size.h"

namespace {
// The depth is the number of bytes per pixel; any depth other than 1, 2 or 3 uploads as RGBA.
GLenum TextureFormat(int depth) {
    switch (depth) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    default: return GL_RGBA;
    }
}

// Grey-alpha and RGBA pixels get their colour multiplied by alpha, in place; the other depths have no alpha.
void Premultiply(unsigned char* pixels, int count, int depth) {
    // Alpha is the last byte of each pixel. With colour 200 and alpha 128, 200 * 128 / 255 gives
    // 100.
    if (depth != 2 && depth != 4) return;
    int colours = depth - 1;
    for (unsigned char* p = pixels; count--; p += depth) {
        int a = p[colours];
        for (int c = 0; c < colours; ++c) p[c] = static_cast<unsigned char>(p[c] * a / 255);
    }
}

// Which cells of 8 by 8 texels hold a texel of alpha above 0; nothing for depths without alpha.
void FindVisibleCells(gxtkSurface& s) {
    s.visibleCells.clear();
    s.cellColumns = 0;
    // No cell columns and an empty list mean there is no cell information for this surface.
    if (!s.pixels || (s.depth != 2 && s.depth != 4) || s.width <= 0 || s.height <= 0) return;
    const int cell = gxtkSurface::kCellSize;
    // This rounds up so partial cells count: a width of 20 with 8-texel cells gives 3 columns.
    s.cellColumns = (s.width + cell - 1) / cell;
    s.visibleCells.assign(static_cast<size_t>(s.cellColumns) * ((s.height + cell - 1) / cell), 0);
    // This starts at the first pixel's alpha byte and steps one pixel at a time.
    const unsigned char* alpha = s.pixels + s.depth - 1;
    for (int y = 0; y < s.height; ++y) {
        std::uint8_t* row = &s.visibleCells[static_cast<size_t>(y / cell) * s.cellColumns];
        for (int x = 0; x < s.width; ++x, alpha += s.depth) {
            if (*alpha) row[x / cell] = 1;
        }
    }
}

bool TryTexImage(GLenum format, int w, int h) {
    // Earlier errors are drained so the check below sees only this allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Null data reserves storage at this size without uploading anything.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
    return glGetError() == GL_NO_ERROR;
}
}  // namespace

// The qualified call runs this class's Discard, which frees the texture and any pixels still held.
gxtkSurface::~gxtkSurface() { gxtkSurface::Discard(); }

int gxtkSurface::Discard() {
    if (texture) {
        glDeleteTextures(1, &texture);
        texture = 0;
    }
    if (pixels) {
        stbi_image_free(pixels);
        pixels = nullptr;
    }
    return 0;
}

int gxtkSurface::Width() { return width; }
int gxtkSurface::Height() { return height; }
int gxtkSurface::Loaded() { return 1; }

bool gxtkSurface::OnUnsafeLoadComplete() {
    GLenum format = TextureFormat(depth);
    // The cells must be found here, while the pixels are still held; they are freed below once
    // uploaded.
    if (pixels) Premultiply(pixels, width * height, depth);
    FindVisibleCells(*this);
    // Numbered across all surfaces, so a new surface at a freed one's address is never taken for it.
    static unsigned int uploads = 0;
    serial = ++uploads;

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    int texWidth = 0, texHeight = 0;
    // uScale and vScale below are taken from the size that was allocated, not from the image: a
    // texture 256 wide gives 1/256.
    bool allocated = AllocateTexture(width, height, &texWidth, &texHeight,
                                     [format](int w, int h) { return TryTexImage(format, w, h); });
    if (allocated && pixels) {
        // With an alignment of 1, rows of 1-, 2- or 3-byte pixels need no padding.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
    }
    if (pixels) {
        stbi_image_free(pixels);
        pixels = nullptr;
    }
    // On failure the surface is dropped by its callers, and its destructor deletes the generated
    // texture.
    if (!allocated) return false;
    uScale = 1.0f / static_cast<float>(texWidth);
    vScale = 1.0f / static_cast<float>(texHeight);
    return true;
}

SurfacePtr gxtkGraphics::LoadSurface(const String& path) {
    // The file is decoded first; the texture is made only once that succeeds.
    SurfacePtr surface = LoadSurface__UNSAFE__(std::make_shared<gxtkSurface>(), path);
    if (!surface || !surface->OnUnsafeLoadComplete()) return nullptr;
    return surface;
}

SurfacePtr gxtkGraphics::LoadSurface__UNSAFE__(SurfacePtr surface, const String& path) {
    unsigned char* pixels = loadImage(path, &surface->width, &surface->height, &surface->depth);
    if (!pixels) return nullptr;
    surface->pixels = pixels;
    return surface;
}

SurfacePtr gxtkGraphics::CreateSurface(int w, int h) {
    auto surface = std::make_shared<gxtkSurface>();
    surface->width = w;
    surface->height = h;
    surface->depth = 4;
    if (!surface->OnUnsafeLoadComplete()) return nullptr;
    return surface;
}

unsigned char* loadImage(const String& path, int* width, int* height, int* depth) {
    std::FILE* file = fopenFile(path, u"rb");
    // The file is closed whether or not decoding succeeds.
    if (!file) return nullptr;
    unsigned char* pixels = readImageFile(file, width, height, depth);
    std::fclose(file);
    return pixels;
}
