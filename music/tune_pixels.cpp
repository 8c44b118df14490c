#include "music/tune_pixels.h"

#include <stb/stb_image.h>

#include <memory>

#include "base/paths.h"
#include "graphics/render_device.h"

namespace {
constexpr int kFrameSide = 64, kFrames = 64;
}  // namespace

ImagePtr TunePixels::Load(const String& path) {
    Clear();
    int w = 0, h = 0, depth = 0;
    unsigned char* pixels = loadImage(FixDataPath(path), &w, &h, &depth);
    if (!pixels) return nullptr;
    // A grey picture drawn shows its grey in every channel.
    const int blueAt = depth >= 3 ? 2 : 0;
    blue_.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < blue_.size(); ++i) blue_[i] = pixels[i * depth + blueAt];
    stbi_image_free(pixels);
    width_ = w;

    // The game never draws a tune, so its frames are cut from a surface that holds only the picture's size; a
    // picture too small for the frames stops with the frame error as any other image would.
    auto surface = std::make_shared<gxtkSurface>();
    surface->width = w;
    surface->height = h;
    surface->depth = depth;
    auto sheet = std::make_shared<Image>();
    sheet->Init(std::move(surface), 1, 0);
    return sheet->GrabImage(0, 0, kFrameSide, kFrameSide, kFrames, Image::CentreHandle);
}

void TunePixels::Clear() {
    blue_.clear();
    blue_.shrink_to_fit();
    width_ = 0;
}
