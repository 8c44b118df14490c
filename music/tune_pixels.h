#pragma once
// The tune image's blue values, kept between loader steps so each step decodes one frame straight from memory. They
// are those of the file, exactly what drawing the frame and reading it back would give.
#include <vector>

#include "base/text.h"
#include "graphics/graphics.h"

class TunePixels {
public:
    // Reads the picture (a data path, as LoadImage takes it) once, through the game's guarded picture reader, keeps
    // its blue values and returns it cut into 64 frames of 64 by 64 with a centred handle; null when it cannot be read.
    ImagePtr Load(const String& path);
    void Clear();
    bool Loaded() const { return width_ > 0; }
    // Callers stay inside the image (frame rectangles are checked when the frames are cut).
    int Blue(int x, int y) const { return blue_[static_cast<size_t>(y) * width_ + x]; }

private:
    std::vector<unsigned char> blue_;
    int width_ = 0;
};
