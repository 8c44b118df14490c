// The device's cheaper paths must give the very pixels of the straightforward one: each case is drawn over the same
// busy background with `optimise` off and on, and the whole window is compared.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "tests/graphics/device_fixture.h"

namespace {
using gfxtest::DeviceTest;

// Compares the optimised and straightforward drawing paths by drawing each case over one shared
// background and reading back the whole window.
class OptimiseTest : public DeviceTest {
protected:
    // A background with every kind of pixel under the case: translucent and opaque colours, a texture.
    void Background() {
        // Blend, scissor and matrix are reset before the clear because the previous case or run
        // may have changed them. Every third rectangle is opaque, the rest range in alpha from
        // 0.35 to 0.85, and the textured quad is at 0.6 alpha on fractional coordinates.
        device.SetBlend(0);
        device.SetScissor(0, 0, 640, 480);
        device.SetMatrix(1, 0, 0, 1, 0, 0);
        device.Cls(10, 20, 30);
        for (int i = 0; i < 12; ++i) {
            device.SetColor(20 * i, 255 - 20 * i, 90);
            device.SetAlpha(i % 3 == 0 ? 1.0f : 0.3f + 0.05f * i);
            device.DrawRect(50.0f * i - 7.3f, 13.0f * i, 71.6f, 300.5f);
        }
        device.SetAlpha(0.6f);
        device.DrawSurface(surface.get(), 300.5f, 200.25f);
    }

    std::vector<int> Draw(bool optimise, const std::function<void(gxtkGraphics&)>& draw,
                          const gxtkGraphics::Passes& passes = {}) {
        // Both flags are set before Background, so the background also goes through the path being
        // tested.
        device.optimise = optimise;
        device.passes = passes;
        Background();
        draw(device);
        std::vector<int> pixels(640 * 480);
        device.ReadPixels(pixels.data(), 0, 0, 640, 480, 0, 640);
        // State is restored after the read-back so the next run starts from the same settings,
        // with passes back to a value-initialised Passes.
        device.SetScissor(0, 0, 640, 480);
        device.SetBlend(0);
        device.SetMatrix(1, 0, 0, 1, 0, 0);
        device.passes = {};
        return pixels;
    }

    SurfacePtr surface;
    SurfacePtr holed;
};

TEST_F(OptimiseTest, EveryCaseGivesTheStraightforwardPixels) {
    std::vector<int> texels(16 * 16);
    // Every fifth texel has alpha 0x80 and the others are opaque, with colour bits spread by i *
    // 977.
    for (int i = 0; i < 256; ++i) texels[i] = (i % 5 ? 0xFF000000 : 0x80000000) | (i * 977 & 0xFFFFFF);
    surface = device.CreateSurface(16, 16);
    ASSERT_TRUE(surface);
    device.WritePixels2(surface.get(), texels.data(), 0, 0, 16, 16, 0, 16);
    // Holes of alpha 0 whose colour bytes are not zero (premultiplying clears them), low alphas, and opaque texels.
    const unsigned alphas[] = {0x00000000, 0x02000000, 0xFF000000};
    // Alphas cycle through 0, 2 and 255 across neighbouring texels, so holes, near-holes and
    // opaque texels sit side by side.
    for (int i = 0; i < 256; ++i) texels[i] = static_cast<int>(alphas[i % 3] | (i * 7919 & 0xFFFFFF));
    holed = device.CreateSurface(16, 16);
    ASSERT_TRUE(holed);
    device.WritePixels2(holed.get(), texels.data(), 0, 0, 16, 16, 0, 16);
    // A 320-pixel RGBA sprite and a 120-pixel grey-and-alpha one. Both are mostly transparent
    // margin around a diamond.
    SurfacePtr sprite = gfxtest::LoadSprite(device, "optimise_sprite.png", 320, 4);
    SurfacePtr greySprite = gfxtest::LoadSprite(device, "optimise_grey_sprite.png", 120, 2);
    ASSERT_TRUE(sprite && greySprite);

    auto colour = [](gxtkGraphics& d, float r, float g, float b, float a) {
        d.SetColor(r, g, b);
        d.SetAlpha(a);
    };
    // `count` opaque rows across the window, then as many columns down it over them.
    auto rowsUnderColumns = [&](gxtkGraphics& d, int count, float rowStep, float firstRow, float rowHeight,
                                float columnStep, float firstColumn, float columnWidth) {
        for (int i = 0; i < count; ++i) {
            // Rows are opaque, with green rising by 200 / count per row; columns repeat the ramp
            // with red and blue swapped.
            colour(d, 200, 200.0f * i / count, 40, 1);
            d.DrawRect(0, rowStep * i + firstRow, 640, rowHeight);
        }
        for (int i = 0; i < count; ++i) {
            colour(d, 40, 200.0f * i / count, 200, 1);
            d.DrawRect(columnStep * i + firstColumn, 0, columnWidth, 480);
        }
    };
    struct Case {
        const char* name;
        std::function<void(gxtkGraphics&)> draw;
    };
    const Case cases[] = {
        {"opaque rectangles, one batch",
         [&](gxtkGraphics& d) {
             for (int i = 0; i < 40; ++i) {
                 colour(d, 6 * i, 100, 200 - 4 * i, 1);
                 d.DrawRect(15.5f * i, 7.25f * i, 60, 90.7f);
             }
         }},
        {"opaque and translucent rectangles mixed in one batch",
         [&](gxtkGraphics& d) {
             for (int i = 0; i < 40; ++i) {
                 colour(d, 200, 6 * i, 50, i % 4 ? 1.0f : 0.5f);
                 d.DrawRect(15.5f * i, 300 - 7.25f * i, 60, 90.7f);
             }
         }},
        {"alpha just under one",
         [&](gxtkGraphics& d) {
             colour(d, 250, 250, 10, 0.999f);
             d.DrawRect(100, 100, 300, 200);
         }},
        {"a window-filling rectangle over pending ones",
         [&](gxtkGraphics& d) {
             colour(d, 255, 0, 0, 1);
             d.DrawRect(10, 10, 50, 50);
             colour(d, 30, 60, 90, 1);
             // This rectangle covers the whole window, from -1 to 641 and -1 to 481, over a
             // pending red one, and a translucent rectangle then goes on top of it.
             d.DrawRect(-1, -1, 642, 482);
             colour(d, 0, 255, 0, 0.5f);
             d.DrawRect(20, 20, 50, 50);
         }},
        {"a window-filling rectangle exactly on the edges", [&](gxtkGraphics& d) {
             colour(d, 77, 88, 99, 1);
             d.DrawRect(0, 0, 640, 480);
         }},
        {"a translucent window-filling rectangle", [&](gxtkGraphics& d) {
             colour(d, 0, 0, 0, 0.4f);
             d.DrawRect(0, 0, 640, 480);
         }},
        {"a window-filling rectangle one pixel short", [&](gxtkGraphics& d) {
             colour(d, 40, 200, 40, 1);
             // One row short of the bottom, so the background must stay visible there.
             d.DrawRect(0, 0, 640, 479);
         }},
        {"a window-filling rectangle under the scissor", [&](gxtkGraphics& d) {
             // The rectangle covers the window, but the scissor limits what it may change to
             // 200x100 pixels.
             d.SetScissor(100, 50, 200, 100);
             colour(d, 200, 40, 40, 1);
             d.DrawRect(-5, -5, 700, 500);
         }},
        {"a window-filling rectangle through a matrix", [&](gxtkGraphics& d) {
             // Scaling by 2 and shifting by -10 maps 0..330 to -10..650 and 0..250 to -10..490,
             // which covers the window only through the matrix.
             d.SetMatrix(2, 0, 0, 2, -10, -10);
             colour(d, 10, 40, 200, 1);
             d.DrawRect(0, 0, 330, 250);
         }},
        {"additive blending keeps adding", [&](gxtkGraphics& d) {
             // Under additive blending, even a window-covering opaque rectangle adds to what is
             // below, and the second rectangle adds again.
             d.SetBlend(1);
             colour(d, 60, 60, 60, 1);
             d.DrawRect(-1, -1, 642, 482);
             d.DrawRect(100, 100, 200, 200);
         }},
        {"nothing to draw: zero alpha, and quads beyond every edge", [&](gxtkGraphics& d) {
             // Zero alpha and quads wholly outside the window must leave every pixel unchanged.
             colour(d, 255, 255, 255, 0);
             d.DrawRect(10, 10, 300, 300);
             d.DrawSurface(surface.get(), 50, 50);
             colour(d, 255, 0, 255, 1);
             d.DrawRect(-50, 10, 50, 50);
             d.DrawRect(640, 10, 50, 50);
             d.DrawRect(10, -50, 50, 50);
             d.DrawRect(10, 480, 50, 50);
             d.DrawSurface(surface.get(), -16, -16);
         }},
        {"quads straddling the edges", [&](gxtkGraphics& d) {
             colour(d, 255, 128, 0, 1);
             // These quads reach half a pixel into the window on the left and right, and the
             // textured one covers the bottom-right corner.
             d.DrawRect(-49.5f, 10, 50, 50);
             d.DrawRect(639.5f, 100, 50, 50);
             d.DrawSurface(surface.get(), 630, 470);
         }},
        {"a rotated quad whose box reaches into the window", [&](gxtkGraphics& d) {
             // A 45-degree rotation: the quads' boxes reach the window although their corners do
             // not line up with it.
             d.SetMatrix(0.7071f, 0.7071f, -0.7071f, 0.7071f, -5, 200);
             colour(d, 0, 200, 200, 1);
             d.DrawRect(0, 0, 40, 40);
             d.DrawSurface(surface.get(), -20, -5);
         }},
        {"opaque lines, ovals and polygons", [&](gxtkGraphics& d) {
             colour(d, 255, 255, 0, 1);
             d.DrawLine(0, 0, 640, 480);
             d.DrawOval(100, 100, 120, 80);
             const float tri[] = {300, 300, 400, 320, 350, 420};
             d.DrawPoly(tri, 6);
             d.DrawPoint(5.5f, 5.5f);
         }},
        {"textured quads in full colour stay blended", [&](gxtkGraphics& d) {
             colour(d, 255, 255, 255, 1);
             for (int i = 0; i < 20; ++i) d.DrawSurface2(surface.get(), 30.0f * i, 400, 0, 0, 16, 16);
         }},
        {"overlapping opaque blocks in depth order, like a skyline", [&](gxtkGraphics& d) {
             for (int i = 0; i < 120; ++i) {
                 colour(d, 40 + i, 90 + (i * 37) % 120, 200 - i, 1);
                 // Heights run 96 to 256 and widths 64 to 128 in steps of 16, with offsets of
                 // quarter and half pixels, so later blocks partly hide earlier ones.
                 float h = 16.0f * (6 + (i * 7) % 11), w = 16.0f * (4 + (i * 5) % 5);
                 d.DrawRect(-100.0f + (i * 173) % 800 + 0.25f * (i % 4), 260 - h + 6.5f * (i % 9), w, h);
             }
         }},
        {"opaque rectangles meeting and crossing on half-pixel edges, where pixel centres lie", [&](gxtkGraphics& d) {
             for (int i = 0; i < 30; ++i) {
                 colour(d, 9 * i, 255 - 7 * i, 60 + 5 * i, 1);
                 // Edges that land on .5 fall on pixel centres, where it is easy for two paths to
                 // round a shared edge differently.
                 d.DrawRect(20.5f * (i % 10) + 0.5f, 40.5f + 11.5f * (i / 10) + 0.5f * (i % 3), 31.5f, 60.5f);
                 d.DrawRect(20.5f * (i % 10) + 31.5f, 300.5f, 20.5f, 30.5f + i);
             }
         }},
        {"rows under columns: more visible parts than a batch of quads",
         [&](gxtkGraphics& d) { rowsUnderColumns(d, 20, 20, 5.5f, 10, 30, 7.25f, 12); }},
        {"too many visible parts to draw them: thin rows under thin columns",
         [&](gxtkGraphics& d) { rowsUnderColumns(d, 100, 4.5f, 0, 2, 6.25f, 0, 3); }},
        {"small opaque rectangles under and over large ones in one batch", [&](gxtkGraphics& d) {
             for (int i = 0; i < 60; ++i) {
                 // One rectangle in four up to index 44 is large, and the rest are 12.5 pixels
                 // square, so small ones fall both under and over large ones.
                 bool small = i % 4 != 0 || i > 44;
                 colour(d, small ? 250 : 40, 4 * i, small ? 40 : 220, 1);
                 float x = (i * 97) % 560 + 0.25f * (i % 4), y = (i * 53) % 380 + 0.5f * (i % 2);
                 d.DrawRect(x, y, small ? 12.5f : 150, small ? 12.5f : 120);
             }
         }},
        {"opaque rectangles with one of negative size below the window", [&](gxtkGraphics& d) {
             for (int i = 0; i < 20; ++i) {
                 colour(d, 12 * i, 180, 90, 1);
                 d.DrawRect(30.0f * i - 5, 200 + 3.5f * i, 90, 260);
             }
             colour(d, 0, 0, 0, 1);
             // A negative height places this rectangle from 495 up to 485, entirely below the
             // window.
             d.DrawRect(-2, 495, 644, -10);
         }},
        {"opaque rectangles over translucent ones: inside, each side, straddling, one short", [&](gxtkGraphics& d) {
             // The boxes go in pairs: each translucent box at an even index is followed by an
             // opaque one that covers it, sits beside it, straddles it, or falls short by a
             // fraction.
             const float boxes[][4] = {{100, 100, 80, 60},      {90.5f, 95, 100, 80},   {300, 100, 80, 60},
                                       {340.3f, 90, 100, 80.5f}, {300, 250, 80, 60},    {250, 240, 60.7f, 80},
                                       {100, 250, 80, 60},       {90, 280, 100, 50.2f}, {500, 250, 80, 60},
                                       {490, 230, 100, 40},      {100, 380, 80, 60},    {120, 370, 30, 80},
                                       {300, 380, 80, 60},       {290, 380, 100, 59.9f}};
             for (int i = 0; i < 14; ++i) {
                 colour(d, 30 + 15 * i, 200, 255 - 15 * i, i % 2 ? 1.0f : 0.45f);
                 d.DrawRect(boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3]);
             }
         }},
        {"covering rectangles through a scaling matrix, and of negative size", [&](gxtkGraphics& d) {
             // A non-uniform scale with fractional offsets. One rectangle in five is translucent.
             d.SetMatrix(1.5625f, 0, 0, 1.4583f, 3.3f, -1.7f);
             for (int i = 0; i < 30; ++i) {
                 colour(d, 8 * i, 250 - 8 * i, 120, i % 5 ? 1.0f : 0.6f);
                 d.DrawRect(13.0f * i - 20, 150 - 3.0f * i, 64, 96 + 2.0f * i);
             }
             d.SetMatrix(1, 0, 0, 1, 0, 0);
             colour(d, 250, 250, 250, 1);
             // Width -200 and height -50 make this rectangle span 400..600 by 350..400.
             d.DrawRect(600, 400, -200, -50);
         }},
        {"an opaque rectangle over the top-left corner after quads that have no box", [&](gxtkGraphics& d) {
             colour(d, 255, 0, 0, 1);
             // A negative-size rectangle and a rotated one are queued before the opaque rectangle
             // over the top-left corner.
             d.DrawRect(400, 300, -50, -50);
             d.SetMatrix(0.8f, 0.6f, -0.6f, 0.8f, 500, 150);
             d.DrawRect(0, 0, 60, 40);
             d.SetMatrix(1, 0, 0, 1, 0, 0);
             colour(d, 0, 0, 255, 1);
             d.DrawRect(-10, -10, 110, 110);
         }},
        {"an opaque rectangle over a rotated one", [&](gxtkGraphics& d) {
             // The rotated rectangle is partly overlapped by the axis-aligned one drawn after it,
             // which uses the same colour.
             d.SetMatrix(0.8f, 0.6f, -0.6f, 0.8f, 200, 100);
             colour(d, 200, 0, 100, 1);
             d.DrawRect(0, 0, 100, 60);
             d.SetMatrix(1, 0, 0, 1, 0, 0);
             d.DrawRect(150, 90, 120, 200);
         }},
        {"textured holes in every vertex alpha, scaled and rotated", [&](gxtkGraphics& d) {
             // Vertex alphas fall to tiny values, so texels of alpha 2 become close to invisible
             // while the alpha-0 holes must stay untouched.
             const float alphas[] = {1.0f, 0.7f, 0.2f, 0.004f, 0.0021f};
             for (int i = 0; i < 5; ++i) {
                 colour(d, 255, 200 - 30 * i, 255, alphas[i]);
                 d.DrawSurface(holed.get(), 40.0f * i + 0.3f, 60);
                 d.DrawSurface2(holed.get(), 40.0f * i, 120, 3, 2, 9, 11);
             }
             // Scaled about 3x and rotated, so each holed texel spans many pixels at an angle.
             d.SetMatrix(3.1f, 0.9f, -0.9f, 3.1f, 320, 150);
             colour(d, 255, 255, 255, 1);
             d.DrawSurface(holed.get(), 0, 0);
             colour(d, 90, 255, 30, 0.35f);
             d.DrawSurface(holed.get(), -20, 10);
         }},
        {"textured holes under additive blending", [&](gxtkGraphics& d) {
             // Additive blending with holes: the alpha-0 texels must add nothing.
             d.SetBlend(1);
             colour(d, 255, 255, 255, 1);
             for (int i = 0; i < 10; ++i) d.DrawSurface(holed.get(), 55.0f * i, 250.5f);
             colour(d, 255, 255, 255, 0.004f);
             d.DrawSurface(holed.get(), 100, 300);
         }},
        {"large sprites with transparent margins, at scales that put pixel centres on texel edges",
         [&](gxtkGraphics& d) {
             // Each sprite alone in its batch, between rectangles, as the game draws its large pictures.
             const float scales[][3] = {{0.75f, 3, 2}, {1.5f, 101.25f, 40.5f}, {1.3333f, 280.4f, 7.9f}};
             for (const auto& s : scales) {
                 // Each of the three scales is followed by a 4x4 rectangle, so every sprite ends
                 // its own batch.
                 d.SetMatrix(s[0], 0, 0, s[0], s[1], s[2]);
                 colour(d, 255, 255, 255, 1);
                 d.DrawSurface(sprite.get(), 0, 0);
                 d.DrawRect(0, 0, 4, 4);
             }
             d.SetMatrix(3, 0, 0, 3, 20.5f, 30);
             colour(d, 200, 120, 255, 0.8f);
             // A subregion of the sprite at 3x, in a tinted colour with 0.8 alpha.
             d.DrawSurface2(sprite.get(), 0, 0, 100, 150, 150, 120);
             d.DrawRect(0, 0, 4, 4);
             d.SetMatrix(4.37f, 0, 0, 4.37f, 100, 120);
             // The grey-and-alpha sprite at a non-integer scale of 4.37.
             d.DrawSurface(greySprite.get(), 0, 0);
         }},
        {"large sprites partly outside the window, mirrored, rotated, and under additive blending",
         [&](gxtkGraphics& d) {
             colour(d, 255, 255, 255, 1);
             // The sprite starts 200.5 pixels left of the window, and the next one is mirrored by
             // a negative x scale.
             d.SetMatrix(1.5f, 0, 0, 1.5f, -200.5f, 250);
             d.DrawSurface(sprite.get(), 0, 0);
             d.DrawRect(0, 0, 4, 4);
             d.SetMatrix(-1.5f, 0, 0, 1.5f, 700, -100);
             d.DrawSurface(sprite.get(), 0, 0);
             d.DrawRect(0, 0, 4, 4);
             d.SetMatrix(1.2f, 0.3f, -0.3f, 1.2f, 300, 0);
             d.DrawSurface(sprite.get(), 0, 0);
             d.SetBlend(1);
             d.SetMatrix(1, 0, 0, 1, 0, 0);
             d.DrawSurface(sprite.get(), 150.5f, 100.25f);
         }},
        {"large sprites sharing a batch, one reaching beyond the window and one mirrored", [&](gxtkGraphics& d) {
             colour(d, 255, 255, 255, 1);
             // The same three sprites as before with no rectangles between them, so they can share
             // one batch.
             d.SetMatrix(1.5f, 0, 0, 1.5f, -200.5f, 250);
             d.DrawSurface(sprite.get(), 0, 0);
             d.SetMatrix(-1.5f, 0, 0, 1.5f, 700, -100);
             d.DrawSurface(sprite.get(), 0, 0);
             d.SetMatrix(1, 0, 0, 1, 0, 0);
             d.DrawSurface(sprite.get(), 150.5f, 100.25f);
         }},
        {"a sprite reaching beyond the window, an invisible rectangle, then a mirrored sprite", [&](gxtkGraphics& d) {
             colour(d, 255, 255, 255, 1);
             d.SetMatrix(1.5f, 0, 0, 1.5f, -200.5f, 250);
             d.DrawSurface(sprite.get(), 0, 0);
             // The 4x4 rectangle here falls outside the window, so it draws nothing between the
             // two sprites.
             d.DrawRect(0, 0, 4, 4);
             d.SetMatrix(-1.5f, 0, 0, 1.5f, 700, -100);
             d.DrawSurface(sprite.get(), 0, 0);
         }},
        {"a large sprite under the game's scissor", [&](gxtkGraphics& d) {
             // The scissor cuts the scaled sprite to a 300x200 region.
             d.SetScissor(100, 80, 300, 200);
             colour(d, 255, 255, 255, 1);
             d.SetMatrix(1.25f, 0, 0, 1.25f, 50, 40);
             d.DrawSurface(sprite.get(), 0, 0);
         }},
        {"an opaque rectangle whose left edge is -0.0, among others", [&](gxtkGraphics& d) {
             colour(d, 250, 120, 20, 1);
             // An edge of -0.0 compares equal to 0 but has its sign bit set. The last rectangle
             // also has a width of -0.0.
             d.DrawRect(-0.0f, 0, 100, 50);
             colour(d, 20, 120, 250, 1);
             d.DrawRect(300, 200, 100, 50);
             d.DrawRect(-0.0f, -0.0f, -0.0f, 30);
         }},
        {"opaque rectangles on a sub-pixel tie in a batch with one reaching past the window", [&](gxtkGraphics& d) {
             colour(d, 200, 30, 30, 1);
             d.DrawRect(-20, 300, 30, 3);
             for (int i = 0; i < 30; ++i) {
                 colour(d, 8 * i, 250 - 8 * i, 90, 1);
                 d.DrawRect(20.0f * i + 3, 420, 11, 7);
             }
             colour(d, 30, 200, 200, 1);
             // 1/512 past the half pixel, a sub-pixel tie, with a thin rectangle earlier in the
             // batch reaching past the left edge.
             d.DrawRect(274.5f + 1.0f / 512, 40, 137, 100);
         }},
        {"window-filling rectangles with corners that are not numbers or infinite", [&](gxtkGraphics& d) {
             // Each covering rectangle has a NaN or infinite corner and is followed by a
             // translucent one, whose pixels show whether the bad rectangle was taken to cover the
             // window.
             const float nan = std::nanf(""), inf = INFINITY;
             const float rects[][4] = {{nan, 0, 640, 480}, {0, nan, 640, 480}, {-1, -1, nan, 482},
                                       {-inf, -inf, inf, inf}, {0, 0, inf, 480}, {-inf, 0, 640, 480}};
             for (const auto& r : rects) {
                 colour(d, 90, 200, 40, 1);
                 d.DrawRect(r[0], r[1], r[2], r[3]);
                 colour(d, 200, 20, 20, 0.5f);
                 d.DrawRect(10, 10, 5, 5);
             }
         }},
        {"textured and untextured batches taking turns", [&](gxtkGraphics& d) {
             // Textured and untextured batches alternate, with alpha varying between them.
             for (int i = 0; i < 8; ++i) {
                 colour(d, 255, 255, 255, i % 2 ? 1.0f : 0.6f);
                 d.DrawSurface(holed.get(), 70.0f * i, 330);
                 colour(d, 30 * i, 90, 160, i % 3 ? 1.0f : 0.5f);
                 d.DrawRect(70.0f * i + 8, 338, 10, 10);
             }
         }},
    };
    // Member pointers to the five pass flags, so each pass can be switched on by itself.
    bool gxtkGraphics::Passes::*const onePass[] = {&gxtkGraphics::Passes::opaque, &gxtkGraphics::Passes::clear,
                                                    &gxtkGraphics::Passes::alphaTest, &gxtkGraphics::Passes::bands,
                                                    &gxtkGraphics::Passes::visibleParts};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run with optimise off is the reference, and the run with optimise on uses the
        // default passes.
        std::vector<int> straight = Draw(false, c.draw);
        EXPECT_EQ(gfxtest::Differing(straight, Draw(true, c.draw)), 0);
        // And each pass alone, so one cannot hide another's fault.
        for (bool gxtkGraphics::Passes::*pass : onePass) {
            // All five flags start off before one is turned on.
            gxtkGraphics::Passes passes{false, false, false, false, false};
            passes.*pass = true;
            EXPECT_EQ(gfxtest::Differing(straight, Draw(true, c.draw, passes)), 0);
        }
    }
}

}  // namespace
