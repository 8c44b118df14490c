// Random scenes drawn by the straightforward path and through the flush planner must give the very same pixels.
// Each scene is a run of batches: rectangles, sprites and small textured quads under rotated, mirrored and scaled
// matrices, at sub-pixel and tie positions, past the window edges, with -0.0, huge and non-finite coordinates, in
// both blend modes, tints and partial alpha, batches of opaque rectangles longer than 32 quads, now and then a
// scissor box. The suite runs a fixed seed; SKARNFELL_RANDOM_SCENES=N and SKARNFELL_RANDOM_SEED=S run more (see
// bench/README.md).
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/graphics/device_fixture.h"
#include "tests/support/gl_window.h"

namespace {
using gfxtest::DeviceTest;

unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

class SceneMaker {
public:
    SceneMaker(unsigned seed, int width, int height, gxtkSurface* sprite, gxtkSurface* small)
        : random_(seed), w_(static_cast<float>(width)), h_(static_cast<float>(height)), sprite_(sprite),
          small_(small) {}

    void Draw(gxtkGraphics& d) {
        d.SetBlend(0);
        d.SetScissor(0, 0, d.Width(), d.Height());
        d.SetMatrix(1, 0, 0, 1, 0, 0);
        d.Cls(Below(256), Below(256), Below(256));
        const int batches = 3 + Below(6);
        for (int b = 0; b < batches; ++b) {
            if (Chance(0.15f)) d.SetBlend(Below(2));
            if (Chance(0.08f)) {
                d.SetScissor(Below(d.Width() / 2), Below(d.Height() / 2), 1 + Below(d.Width() / 2),
                             1 + Below(d.Height() / 2));
            } else if (Chance(0.2f)) {
                d.SetScissor(0, 0, d.Width(), d.Height());
            }
            switch (Below(6)) {
            case 0:
            case 1: Rectangles(d, 1 + Below(120)); break;
            case 2: Sprite(d); break;
            case 3: SmallQuads(d, 1 + Below(40)); break;
            case 4: WindowFilling(d); break;
            default: Others(d); break;
            }
        }
        d.SetMatrix(1, 0, 0, 1, 0, 0);
    }

private:
    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

    // A coordinate along an axis of `size` pixels: anywhere from well before to well past the window, on whole
    // pixels, on pixel centres, on ties of the rasterizer's sub-pixel grid, -0.0, huge or not a number.
    float Coordinate(float size) {
        switch (Below(20)) {
        case 3: return -0.0f;
        case 4: return Chance(0.5f) ? 0.0f : size;
        case 5: return Chance(0.5f) ? -1e30f : 1e30f;
        case 6: return Chance(0.5f) ? -3e6f : 3e6f;
        case 7:
            if (Chance(0.5f)) return std::numeric_limits<float>::quiet_NaN();
            return Chance(0.5f) ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        default: return TameCoordinate(size);
        }
    }

    // Finite, within a quarter of the window beyond its edges.
    float TameCoordinate(float size) {
        switch (Below(8)) {
        case 0: return static_cast<float>(Below(static_cast<int>(size) + 1));
        case 1: return static_cast<float>(Below(static_cast<int>(size))) + 0.5f;
        case 2: return static_cast<float>(Below(static_cast<int>(size) * 256)) / 256 + 1.0f / 512;
        // A pixel centre give or take a tie: the rasterizer rounds these to a sub-pixel step either way.
        case 3: return static_cast<float>(Below(static_cast<int>(size))) + 0.5f + (Chance(0.5f) ? 1 : -1) / 512.0f;
        default: return Uniform(-0.25f * size, 1.25f * size);
        }
    }

    float Extent(float size) {
        switch (Below(8)) {
        case 0: return -Uniform(1, size / 4);
        case 1: return static_cast<float>(Below(static_cast<int>(size / 2))) + 0.5f;
        case 2: return size + Uniform(0, 40);
        case 3: return static_cast<float>(Below(4 * 256)) / 256 + 1.0f / 512;
        default: return Uniform(1, size / 3);
        }
    }

    void Colour(gxtkGraphics& d, float opaqueShare) {
        d.SetColor(Below(256), Below(256), Below(256));
        float a = Chance(opaqueShare) ? 1.0f : Chance(0.2f) ? 0.0f : Chance(0.2f) ? 0.999f : Uniform(0, 1);
        d.SetAlpha(a);
    }

    // Mostly none; else moved, scaled, mirrored or rotated.
    void Matrix(gxtkGraphics& d) {
        switch (Below(10)) {
        case 0: {
            float s = Chance(0.5f) ? 0.75f : Uniform(0.3f, 4);
            d.SetMatrix(Chance(0.3f) ? -s : s, 0, 0, s, Coordinate(w_), Coordinate(h_));
            break;
        }
        case 1: {
            float a = Uniform(-3.2f, 3.2f), s = Uniform(0.5f, 2);
            d.SetMatrix(s * std::cos(a), s * std::sin(a), -s * std::sin(a), s * std::cos(a), Coordinate(w_),
                        Coordinate(h_));
            break;
        }
        case 2: d.SetMatrix(1, 0, 0, Chance(0.5f) ? -1.0f : 1.5f, Uniform(-50, w_), Uniform(-50, h_)); break;
        default: d.SetMatrix(1, 0, 0, 1, 0, 0); break;
        }
    }

    // Kept inside the window: ties and all.
    float Inside(float size, float& extent) {
        float from = TameCoordinate(size);
        from = std::fmin(std::fmax(from, 0.0f), size - 1);
        extent = std::fmin(std::fabs(extent), size - from);
        return from;
    }

    // On a grid of 1/64 pixel, as the game's scaled positions are, anywhere from before to past the window.
    float OnGrid(float size) { return static_cast<float>(Below(static_cast<int>(size * 1.5f) * 64)) / 64 - size / 4; }

    void Rectangles(gxtkGraphics& d, int count) {
        // Often a tidy batch, as the skyline is: opaque upright rectangles of finite size, some past the edges,
        // inside the window or on a grid or anywhere.
        const bool tidy = Chance(0.6f);
        const int where = Below(3);
        const float opaque = tidy || Chance(0.6f) ? 1.0f : 0.7f;
        const bool plain = tidy || Chance(0.7f);
        for (int i = 0; i < count; ++i) {
            Colour(d, opaque);
            if (plain) {
                d.SetMatrix(1, 0, 0, 1, 0, 0);
            } else {
                Matrix(d);
            }
            if (tidy && where == 0) {
                float w = Extent(w_), h = Extent(h_);
                float x = Inside(w_, w), y = Inside(h_, h);
                d.DrawRect(x, y, w, h);
            } else if (tidy && where == 1) {
                d.DrawRect(OnGrid(w_), OnGrid(h_), 1 + Below(static_cast<int>(w_ / 2) * 64) / 64.0f,
                           1 + Below(static_cast<int>(h_ / 2) * 64) / 64.0f);
            } else if (tidy) {
                d.DrawRect(TameCoordinate(w_), TameCoordinate(h_), std::fabs(Extent(w_)), std::fabs(Extent(h_)));
            } else {
                d.DrawRect(Coordinate(w_), Coordinate(h_), Extent(w_), Extent(h_));
            }
        }
    }

    // A large sprite, often alone in its batch between rectangles, as the game draws its large pictures.
    void Sprite(gxtkGraphics& d) {
        const int count = Chance(0.7f) ? 1 : 2 + Below(3);
        for (int i = 0; i < count; ++i) {
            Colour(d, 0.7f);
            float s = Chance(0.5f) ? 0.75f * (1 + Below(5)) : Uniform(0.5f, 5);
            if (Chance(0.6f)) {
                d.SetMatrix(s, 0, 0, s, Uniform(-0.3f * w_, w_), Uniform(-0.3f * h_, h_));
            } else {
                Matrix(d);
            }
            if (Chance(0.5f)) {
                d.DrawSurface(sprite_, Chance(0.8f) ? 0.0f : Coordinate(w_), 0);
            } else {
                int x = Below(sprite_->width / 2), y = Below(sprite_->height / 2);
                d.DrawSurface2(sprite_, 0, 0, x, y, 1 + Below(sprite_->width - x), 1 + Below(sprite_->height - y));
            }
        }
        if (Chance(0.6f)) {
            d.SetMatrix(1, 0, 0, 1, 0, 0);
            d.DrawRect(0, 0, 4, 4);
        }
    }

    void SmallQuads(gxtkGraphics& d, int count) {
        for (int i = 0; i < count; ++i) {
            Colour(d, 0.5f);
            Matrix(d);
            d.DrawSurface(small_, Coordinate(w_), Coordinate(h_));
        }
    }

    // The window's fill, exactly, short, beyond it or through a matrix, among other rectangles.
    void WindowFilling(gxtkGraphics& d) {
        Rectangles(d, Below(4));
        Colour(d, 0.8f);
        const float out = Chance(0.5f) ? 0 : Uniform(0, 3);
        const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 1e30f};
        float x = -out, y = -out, w = w_ + 2 * out, h = h_ + 2 * out;
        switch (Below(8)) {
        case 0: w -= 1; break;
        case 1: x = bad[Below(4)]; break;
        case 2: w = bad[Below(4)]; break;
        case 3: Matrix(d); break;
        case 4: x = -0.0f; break;
        default: break;
        }
        d.DrawRect(x, y, w, h);
        d.SetMatrix(1, 0, 0, 1, 0, 0);
        Rectangles(d, Below(4));
    }

    void Others(gxtkGraphics& d) {
        Colour(d, 0.6f);
        Matrix(d);
        switch (Below(4)) {
        case 0: d.DrawLine(Coordinate(w_), Coordinate(h_), Coordinate(w_), Coordinate(h_)); break;
        case 1: d.DrawPoint(Coordinate(w_), Coordinate(h_)); break;
        case 2: d.DrawOval(Coordinate(w_), Coordinate(h_), Extent(w_), Extent(h_)); break;
        default: {
            const float points[] = {Coordinate(w_), Coordinate(h_), Coordinate(w_), Coordinate(h_),
                                    Coordinate(w_), Coordinate(h_), Coordinate(w_), Coordinate(h_)};
            d.DrawPoly(points, 8);
        }
        }
        d.SetMatrix(1, 0, 0, 1, 0, 0);
    }

    std::mt19937 random_;
    float w_, h_;
    gxtkSurface* sprite_;
    gxtkSurface* small_;
};

class RandomScenes : public DeviceTest {
protected:
    void TearDown() override {
        DeviceTest::TearDown();
        testsupport::ResizeWindow(640, 480);
    }

    std::vector<int> Draw(bool optimise, unsigned seed) {
        device.optimise = optimise;
        SceneMaker(seed, device.width, device.height, sprite.get(), small.get()).Draw(device);
        std::vector<int> pixels(static_cast<size_t>(device.width) * device.height);
        device.ReadPixels(pixels.data(), 0, 0, device.width, device.height, 0, device.width);
        device.SetScissor(0, 0, device.width, device.height);
        device.SetBlend(0);
        device.optimise = true;
        return pixels;
    }

    SurfacePtr sprite, small;
};

TEST_F(RandomScenes, ThePlannerDrawsTheStraightforwardPixels) {
    sprite = gfxtest::LoadSprite(device, "random_sprite.png", 200, 4);
    small = gfxtest::LoadSprite(device, "random_small.png", 24, 4);
    ASSERT_TRUE(sprite && small);
    const unsigned long scenes = EnvNumber("SKARNFELL_RANDOM_SCENES", 40);
    const unsigned long seed = EnvNumber("SKARNFELL_RANDOM_SEED", 20261212);
    struct Size {
        int width, height;
    };
    for (Size size : {Size{640, 480}, Size{1000, 700}, Size{1920, 1080}}) {
        testsupport::ResizeWindow(size.width, size.height);
        ASSERT_TRUE(device.Validate());
        device.BeginRender();
        for (unsigned long scene = 0; scene < scenes; ++scene) {
            const unsigned sceneSeed = static_cast<unsigned>(seed + scene * 7919 + size.width);
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", scene seed " +
                         std::to_string(sceneSeed));
            std::vector<int> straight = Draw(false, sceneSeed);
            std::vector<int> planned = Draw(true, sceneSeed);
            EXPECT_EQ(gfxtest::Differing(straight, planned), 0);
        }
    }
}

}  // namespace
