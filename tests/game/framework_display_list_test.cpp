// Recording into the display list (entry layout, drawing state, capacity) and the render step that fits the
// virtual screen to the window and replays the list.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/globals.h"
#include "framework/my_app.h"
#include "tests/game/framework_test_data.h"

namespace {

// Entry i starts 15 floats into the list per entry.
const float* Entry(const MyApp& app, int index) { return app.drawList.data() + index * 15; }

TEST(DisplayListRecording, Cls2dSetsTheFillOnlyWhenRedIsGiven) {
    MyApp app;
    app.CLS2D(0, 0, 80, 1);
    EXPECT_EQ(app.clsBlue, 80);
    EXPECT_EQ(app.clsAlpha, 1);

    app.SetCol(1, 2, 3, 0.5f);
    app.SetSize(4, 5);
    app.SetRot(10);
    app.Rect(0, 0, 1, 1);
    // With no colour, CLS2D keeps the fill. It still empties the list and resets the colour,
    // alpha, size and rotation, as the checks below show.
    app.CLS2D();
    EXPECT_EQ(app.clsBlue, 80) << "no colour keeps the previous fill";
    EXPECT_EQ(app.drawCount, 0);
    EXPECT_EQ(app.drawRed, 255);
    EXPECT_EQ(app.drawAlpha, 1);
    EXPECT_EQ(app.drawSizeX, 1);
    EXPECT_EQ(app.drawSizeY, 1);
    EXPECT_EQ(app.drawRotation, 0);

    // Only the first argument is tested for presence.
    app.CLS2D(10, kUnset, kUnset, kUnset);
    EXPECT_EQ(app.clsRed, 10);
    EXPECT_EQ(app.clsGreen, kUnset);
}

TEST(DisplayListRecording, OptionalArgumentsOfSetSizeAndSetCol) {
    MyApp app;
    app.ResetDraw();
    // With one argument, SetSize uses it for both axes.
    app.SetSize(2);
    EXPECT_EQ(app.drawSizeX, 2);
    EXPECT_EQ(app.drawSizeY, 2);
    app.SetSize(2, 3);
    EXPECT_EQ(app.drawSizeY, 3);

    app.Alpha(0.25f);
    // Without an alpha, SetCol keeps the alpha set by Alpha.
    app.SetCol(255, 0, 0);
    EXPECT_EQ(app.drawAlpha, 0.25f);
    app.SetCol(255, 0, 0, 0.5f);
    EXPECT_EQ(app.drawAlpha, 0.5f);
    // A value just above the marker counts as given.
    app.SetCol(255, 0, 0, -3716.5f);
    EXPECT_EQ(app.drawAlpha, -3716.5f);
}

// Entry layout: float 0 is the kind (kUnset for a rectangle, -3716 for an oval, or an image slot),
// 1-2 the position, 3 the negated rotation, 4-5 the size, 6 the frame, 7 the alpha, and 10-12 the
// colour.
TEST(DisplayListRecording, EntriesCaptureTheStateAtTheCall) {
    MyApp app;
    app.CLS2D();
    app.drawList[8] = 111;  // floats 8, 9, 13, 14 keep what an earlier entry left there
    app.SetCol(10, 20, 30, 0.5f);
    app.SetRot(30);
    app.SetSize(2, 3);
    app.Rect(1, 2, 3, 4);
    app.Oval(5, 6, 7, 8);
    app.DrawImg(42, 9, 10, 3);
    // Three entries of 15 floats each make 45.
    ASSERT_EQ(app.drawCount, 45);

    struct Case {
        int index;
        float expected[8];
    };
    // An image entry stores the size scale in floats 4-5 (2, 3) and its frame in float 6. Rotation
    // 30 is stored as -30.
    for (const Case& c : {Case{0, {kUnset, 1, 2, -30, 3, 4, 0, 0.5f}}, Case{1, {-3716, 5, 6, -30, 7, 8, 0, 0.5f}},
                          Case{2, {42, 9, 10, -30, 2, 3, 3, 0.5f}}}) {
        const float* e = Entry(app, c.index);
        for (int f = 0; f < 8; ++f) EXPECT_EQ(e[f], c.expected[f]) << "entry " << c.index << " float " << f;
        EXPECT_EQ(e[10], 10);
        EXPECT_EQ(e[11], 20);
        EXPECT_EQ(e[12], 30);
    }
    EXPECT_EQ(app.drawList[8], 111);
}

// After 2499 entries, further Rect, Oval and DrawImg calls are dropped without growing drawCount.
TEST(DisplayListRecording, HoldsAtMost2499EntriesUntilTheNextClear) {
    MyApp app;
    app.CLS2D();
    for (int i = 0; i < 2498; ++i) app.Rect(0, 0, 1, 1);
    app.Oval(1, 2, 3, 4);
    ASSERT_EQ(app.drawCount, 2499 * 15);
    // Entry 2498 is the oval, since -3716 marks ovals.
    EXPECT_EQ(Entry(app, 2498)[0], -3716);

    app.Rect(7, 7, 7, 7);
    app.Oval(7, 7, 7, 7);
    app.DrawImg(1, 7, 7, 0);
    EXPECT_EQ(app.drawCount, 2499 * 15);
    EXPECT_EQ(app.drawList[2499 * 15 + 1], 0) << "the last slot of the array is never written";

    // A clear resets the count, so recording works again.
    app.CLS2D();
    app.DrawImg(1, 7, 7, 0);
    EXPECT_EQ(app.drawCount, 15);
}

using DisplayListRender = FrameworkFixture;

// In these cases a landscape window is scaled to 640 virtual units across, and the portrait one to
// 480 units high. The other side is the window's size divided by the scale: 720/2 = 360 and
// 480/(4/3) = 360.
TEST_F(DisplayListRender, FitsTheVirtualScreenToTheWindow) {
    struct Case {
        int w, h;
        float scale, virtualW, virtualH;
        int landscape;
    };
    for (const Case& c : {Case{640, 480, 1, 640, 480, 1}, Case{1280, 720, 2, 640, 360, 1},
                          Case{480, 640, 640.0f / 480.0f, 360, 480, 0}, Case{960, 720, 1.5f, 640, 480, 1}}) {
        SetWindow(c.w, c.h);
        EXPECT_FLOAT_EQ(game->scaleX, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(game->scaleY, game->scaleX);
        EXPECT_FLOAT_EQ(jscrw, c.virtualW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(jscrh, c.virtualH) << c.w << "x" << c.h;
        EXPECT_EQ(game->landscape, c.landscape) << c.w << "x" << c.h;
    }
    SetWindow(640, 480);
}

// Render compares the window with lastDeviceWidth/Height. Only a change sets loadStage back to 1.
TEST_F(DisplayListRender, ANewWindowSizeRestartsTheLoader) {
    FinishLoading();
    ASSERT_EQ(game->loadStage, 0);
    Render();
    EXPECT_EQ(game->loadStage, 0) << "the same size does not reload";

    SetWindow(800, 600);
    EXPECT_EQ(game->loadStage, 1);
    EXPECT_EQ(game->lastDeviceWidth, 800);
    EXPECT_EQ(game->lastDeviceHeight, 600);
    UpdateOnly();
    EXPECT_EQ(game->loadStage, 2) << "the next update runs the loader's first step";
    SetWindow(640, 480);
}

// Each render comes 16 ms after the last, so fpsInstant is 1000/16, truncated to 62. fps moves a
// tenth of the way to it, dropping the fraction: 0+6, 6+5, 11+5, 16+4.
TEST_F(DisplayListRender, FrameRateMeterSmoothsOverTenRenders) {
    int start = app::Millisecs();
    game->fpsLastMillis = start;
    int expectedFps[] = {6, 11, 16, 20};
    for (int i = 0; i < 4; ++i) {
        int expected = expectedFps[i];
        // clock.now is in seconds.
        clock.now = (start + 16 * (i + 1) + 0.5) / 1000.0;  // half a millisecond in: no rounding at the edge
        Render();
        EXPECT_EQ(game->fpsInstant, 62);
        EXPECT_EQ(game->fps, expected);
    }
    game->fpsInstant = 50;
    Render();  // same millisecond: no division, the last measurement stays
    EXPECT_EQ(game->fpsInstant, 50);
}

TEST_F(DisplayListRender, ReplayScalesEntriesAndSkipsEmptySlots) {
    // At scale 2, virtual coordinates double in window pixels.
    SetWindow(1280, 720);
    game->CLS2D(0, 0, 80, 1);
    game->images[7].reset();
    game->DrawImg(7, 100, 100, 0);  // empty slot: nothing drawn, the entries after it still are
    game->SetCol(255, 0, 0);
    game->Rect(10, 20, 30, 40);
    game->SetCol(0, 255, 0);
    game->Oval(200, 100, 10, 5);
    RenderNoSwap();

    // The rectangle is placed by its top-left corner and spans (20, 40) to (80, 120) in the
    // window.
    EXPECT_EQ(Pixel(21, 41), 0xFF0000u) << "rectangle's top-left corner at twice its virtual position";
    EXPECT_EQ(Pixel(79, 119), 0xFF0000u);
    EXPECT_EQ(Pixel(81, 121), 0x000050u) << "screen fill just outside the rectangle";
    // The oval is placed by its centre: (200, 100) maps to (400, 200), and radius 10 spans 20
    // pixels, so x = 417 is inside and 423 is outside.
    EXPECT_EQ(Pixel(400, 200), 0x00FF00u) << "oval centred at twice its centre";
    EXPECT_EQ(Pixel(400 + 17, 200), 0x00FF00u);
    EXPECT_EQ(Pixel(400 + 23, 200), 0x000050u) << "horizontal radius 10 scaled to 20 pixels";
    // The empty image would have been centred at (200, 200).
    EXPECT_EQ(Pixel(200, 200), 0x000050u) << "the empty image slot drew nothing";
    Render();
    SetWindow(640, 480);
}

TEST_F(DisplayListRender, ReplayTurnsImagesByTheirRecordedRotationAndDrawsLineEntries) {
    fwtest::WriteGameData({4});
    SetWindow(1280, 720);
    game->ChooseResolution();
    game->LoadImg(97, u"common/icons", 32, 32, 16, 1);
    ASSERT_TRUE(game->images[97]);
    // SetWindow left the loader at step 1 (see ANewWindowSizeRestartsTheLoader). It is cleared by
    // hand so the frame holds only these entries.
    game->loadStage = 0;

    game->CLS2D(0, 0, 0, 1);
    game->SetRot(45);  // a 64-pixel square on its corner: its tips reach 45 pixels out along the axes
    game->DrawImg(97, 100, 100, 0);
    // No framework call records a line; the replay draws one all the same.
    float* line = &game->drawList[game->drawCount];
    // -3715 marks a line. It runs from virtual (200, 50.25) to (300, 50.25) at alpha 1 in red. The
    // other floats keep whatever the array held.
    line[0] = -3715;
    line[1] = 200;
    line[2] = 50.25f;
    line[4] = 300;
    line[5] = 50.25f;
    line[7] = 1;
    line[10] = 255, line[11] = 0, line[12] = 0;
    game->drawCount += 15;
    RenderNoSwap();

    EXPECT_EQ(Pixel(200 + 40, 200), 0x0000FFu) << "a tip of the turned square";
    EXPECT_EQ(Pixel(200, 200 - 40), 0x0000FFu);
    // The point (28, 28) from the centre has |x|+|y| = 56, beyond the diamond's 45-pixel tips, so
    // it stays black.
    EXPECT_EQ(Pixel(200 + 28, 200 + 28), 0x000000u) << "where an unturned square's corner would be";
    bool lineDrawn = false;
    // The line lies at window y 100.5, so rows 99 to 102 are searched.
    for (int y = 99; y <= 102; ++y) lineDrawn = lineDrawn || Pixel(500, y) == 0xFF0000u;
    EXPECT_TRUE(lineDrawn) << "the line from (400, 100) to (600, 100) in window pixels";
    EXPECT_EQ(Pixel(650, 100), 0x000000u) << "and not beyond its end";
    Render();
    SetWindow(640, 480);
}

TEST_F(DisplayListRender, ImagesCoverTheSameAreaAtEveryResolution) {
    fwtest::WriteGameData({4});
    SetWindow(1280, 720);
    game->ChooseResolution();
    ASSERT_EQ(game->hdLevel, 4);
    // A level-4 frame is 128 pixels wide. hdScale 0.25 brings it back to 32 virtual units, which
    // is 64 window pixels at scale 2.
    game->LoadImg(97, u"common/icons", 32, 32, 16, 1);
    ASSERT_TRUE(game->images[97]);

    game->CLS2D(0, 0, 0, 1);
    game->DrawImg(97, 100, 100, 0);  // 32 virtual units square, centred: 64 window pixels
    // This clears the loader stage that the window change set.
    game->loadStage = 0;
    RenderNoSwap();
    EXPECT_EQ(Pixel(200, 200), 0x0000FFu);
    // Both corners lie 31 pixels from the centre, inside the 64-pixel square, while 33 is just
    // past its edge.
    EXPECT_EQ(Pixel(200 - 31, 200 - 31), 0x0000FFu);
    EXPECT_EQ(Pixel(200 + 31, 200 + 31), 0x0000FFu);
    EXPECT_EQ(Pixel(200 + 33, 200), 0x000000u) << "an -hd2 file is quartered back to its design size";
    Render();
    SetWindow(640, 480);
}

}  // namespace
