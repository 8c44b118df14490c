// How the virtual screen sits in windows of every shape: the usual fit wherever it keeps the play field on
// screen, and bars past that, so the dragon's eye, the ground line and the plane's half stay in view.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/view_fit.h"
#include "tests/game/game_round_fixture.h"

namespace {

struct Shape {
    int w, h;
};

// The play field: the eye with the reach of a hit around it, the ground line with room for the sliding plane
// below it, and the plane's half of the screen right of the eye.
void ExpectPlayFieldInView(const ViewFit& fit, const Shape& s) {
    const float eyeX = 174, eyeY = fit.height * 0.5f - 106, reach = 32;
    EXPECT_GE(eyeX - reach, 0);
    EXPECT_LE(eyeX + reach, fit.width);
    EXPECT_GE(eyeY - reach, 0);
    const float ground = fit.height * 0.5f + 128;
    EXPECT_LE(ground + 12, fit.height) << "the ground line and the plane on it";
    EXPECT_GE(fit.width, kMinVisibleWidth) << "the plane's half reaches past the eye";
    EXPECT_GE(fit.height, kMinVisibleHeight);
    // The visible part lies in the window, centred, filling one side.
    EXPECT_GE(fit.left, 0);
    EXPECT_GE(fit.top, 0);
    EXPECT_NEAR(2 * fit.left + fit.width * fit.scale, s.w, 0.01f);
    EXPECT_NEAR(2 * fit.top + fit.height * fit.scale, s.h, 0.01f);
    EXPECT_LE(fit.width, 640.01f);
    EXPECT_LE(fit.height, 480.01f);
}

TEST(ViewFit, CommonShapesKeepTheDesignsFit) {
    const Shape shapes[] = {{640, 480}, {320, 240}, {800, 600}, {1024, 768}, {1280, 720}, {1366, 768},
                            {1920, 1080}, {1920, 1200}, {2560, 1440}, {480, 640}, {768, 1024}, {1280, 1000}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const ViewFit fit = FitView(s.w, s.h, 640, 480);
        const float design = std::max(s.w / 640.0f, s.h / 480.0f);
        EXPECT_EQ(fit.scale, design);
        EXPECT_EQ(fit.width, s.w / design);
        EXPECT_EQ(fit.height, s.h / design);
        EXPECT_EQ(fit.left, 0);
        EXPECT_EQ(fit.top, 0);
        ExpectPlayFieldInView(fit, s);
    }
}

TEST(ViewFit, ExtremeShapesGetBarsAndKeepThePlayField) {
    const struct {
        Shape shape;
        bool sideBars;
    } cases[] = {
        {{300, 900}, false}, {{1080, 1920}, false}, {{320, 1200}, false},
        {{1900, 300}, true}, {{2560, 1080}, true},  {{3840, 600}, true},
    };
    for (const auto& c : cases) {
        const Shape& s = c.shape;
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const ViewFit fit = FitView(s.w, s.h, 640, 480);
        ExpectPlayFieldInView(fit, s);
        EXPECT_EQ(fit.left > 0, c.sideBars);
        EXPECT_EQ(fit.top > 0, !c.sideBars);
    }
}

// In a real window: the picture is drawn inside the bars and the pointer is read relative to it.
class BarsInAWindow : public gametest::RoundFixture {};

TEST_F(BarsInAWindow, ThePointerAndThePictureFollowTheBars) {
    const struct {
        Shape shape;
    } cases[] = {{{1900, 300}}, {{300, 900}}};
    FinishLoading();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape.w);
        Resize(c.shape.w, c.shape.h);
        Update(2);
        const ViewFit fit = FitView(c.shape.w, c.shape.h, 640, 480);
        ASSERT_EQ(game->viewX, fit.left);
        ASSERT_EQ(game->viewY, fit.top);
        EXPECT_EQ(jscrw, fit.width);
        EXPECT_EQ(jscrh, fit.height);
        // The eye, on screen, under the pointer.
        MoveMouse(fit.left + 174 * fit.scale, fit.top + (jscrh * 0.5f - 106) * fit.scale);
        Step();
        EXPECT_NEAR(game->mouseX, 174, 1);
        EXPECT_NEAR(game->mouseY, jscrh * 0.5f - 106, 1);
        // The bars are black; the picture inside is not. Drawn without the swap, so the frame can be read back.
        device->graphicsDevice->Validate();
        device->graphicsDevice->BeginRender();
        device->OnRender();
        device->graphicsDevice->Flush();
        std::vector<int> pixels(static_cast<size_t>(c.shape.w) * c.shape.h);
        device->graphicsDevice->ReadPixels(pixels.data(), 0, 0, c.shape.w, c.shape.h, 0, c.shape.w);
        auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * c.shape.w + x] & 0xffffff; };
        const int barX = fit.left > 0 ? static_cast<int>(fit.left / 2) : c.shape.w / 2;
        const int barY = fit.top > 0 ? static_cast<int>(fit.top / 2) : c.shape.h / 2;
        EXPECT_EQ(at(barX, barY), 0) << "inside a bar";
        EXPECT_EQ(at(c.shape.w - 1 - barX, c.shape.h - 1 - barY), 0) << "inside the other bar";
        EXPECT_NE(at(c.shape.w / 2, c.shape.h / 2), 0) << "the middle of the picture";
    }
    Resize(640, 480);
}

}  // namespace
