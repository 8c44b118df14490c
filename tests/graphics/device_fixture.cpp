/*
 * Sets up a real render device on a 640x480 test window, with small picture-file helpers for
 * loading tests. Each test skips when there is no display. Otherwise SetUp resizes the window,
 * checks the device's size and starts a frame that is white, opaque, unscissored and cleared to
 * black, and TearDown fails any test that leaves a GL error behind. The picture helpers write PNGs
 * into one temporary folder that is made on the first call and removed when the program exits.
 * LoadSprite builds an image in memory, writes it there and loads it back through the device.
 */
#include "tests/graphics/device_fixture.h"

#include <GL/gl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/gl_window.h"

namespace gfxtest {

void DeviceTest::SetUp() {
    // GTEST_SKIP only ends SetUp, so a subclass's SetUp must check IsSkipped before touching the
    // device.
    if (!testsupport::EnsureWindow()) GTEST_SKIP() << "no display";
    testsupport::ResizeWindow(640, 480);
    ASSERT_TRUE(device.Validate());
    ASSERT_EQ(device.Width(), 640);
    ASSERT_EQ(device.Height(), 480);
    device.BeginRender();
    device.SetColor(255, 255, 255);
    device.SetAlpha(1);
    device.SetScissor(0, 0, 640, 480);
    device.Cls(0, 0, 0);
}

void DeviceTest::TearDown() { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

unsigned DeviceTest::Pixel(int x, int y) {
    int p = 0;
    device.ReadPixels(&p, x, y, 1, 1, 0, 1);
    return static_cast<unsigned>(p);
}

namespace {
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = "/tmp/skarnfell-graphics-XXXXXX";
        // mkdtemp fills in the XXXXXX in place. If it fails, path stays empty and the destructor
        // removes nothing.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};
}  // namespace

std::string PictureDir() {
    // A function-local static is built on the first call, and its destructor deletes the folder
    // and its files at program exit.
    static ScratchFolder folder;
    return folder.path;
}

String WritePng(const std::string& name, int w, int h, int depth, const std::vector<unsigned char>& pixels) {
    std::string path = PictureDir() + "/" + name;
    // The row stride is w * depth bytes, so pixels must hold at least w * h * depth bytes.
    EXPECT_NE(stbi_write_png(path.c_str(), w, h, depth, pixels.data(), w * depth), 0) << path;
    return FromAscii(path);
}

std::vector<unsigned char> Solid(int w, int h, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, a});
    return pixels;
}

SurfacePtr LoadSprite(gxtkGraphics& device, const char* name, int size, int depth) {
    std::vector<unsigned char> texels(static_cast<size_t>(size) * size * depth, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // d is the Manhattan distance from (size/2, 3*size/5), so equal values of d trace a
            // diamond. With size 320 the centre is (160, 192), texels with d < 80 are opaque, d
            // from 80 to 84 gives alpha 90, and a hole clears d < 20.
            int d = std::abs(x - size / 2) + std::abs(y - size * 3 / 5);
            int alpha = d < size / 4 ? 255 : d < size / 4 + 5 ? 90 : 0;
            if (d < size / 16) alpha = 0;
            // A strip of x between 4*size/5 and 4*size/5 + 6 gets alpha 160 on a scattered subset
            // of texels, independent of the diamond.
            if (x > size * 4 / 5 && x < size * 4 / 5 + 6 && (x * 7 + y * 13) % 5 == 0) alpha = 160;
            unsigned char* t = &texels[(static_cast<size_t>(y) * size + x) * depth];
            t[depth - 1] = static_cast<unsigned char>(alpha);
            // The last component of each texel is alpha, and the others get a colour pattern from
            // its position.
            for (int c = 0; c < depth - 1; ++c) t[c] = static_cast<unsigned char>((x * 5 + y * 3 + c * 70) & 255);
        }
    }
    return device.LoadSurface(WritePng(name, size, size, depth, texels));
}

int Differing(const std::vector<int>& a, const std::vector<int>& b) {
    // A size mismatch counts as one difference; only the shared leading pixels are then compared.
    int differing = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) differing += a[i] != b[i];
    return differing;
}

}  // namespace gfxtest
