// Batching: which submissions share a draw call, and when the pending batch is drawn or dropped.
#include <GL/gl.h>

#include <functional>

#include "tests/graphics/device_fixture.h"

namespace {
using gfxtest::DeviceTest;

// Provides two separate 4x4 surfaces so tests can switch textures between draws.
class BatchingTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // A skipped base SetUp has no usable device, so no surfaces are made.
        if (IsSkipped()) return;
        surfaceA = device.CreateSurface(4, 4);
        surfaceB = device.CreateSurface(4, 4);
        ASSERT_TRUE(surfaceA && surfaceB);
    }
    // Draw calls made by `draw` plus the final flush.
    long CallsFor(const std::function<void()>& draw) {
        // The count includes the final Flush, so anything still pending after draw() counts as one
        // call.
        long before = device.drawCalls;
        draw();
        device.Flush();
        return device.drawCalls - before;
    }
    SurfacePtr surfaceA, surfaceB;
};

// Per-kind capacities are 1024 points, 512 lines, 256 rects and 256 surface quads. Exactly a
// capacity's worth is one call and leaves primCount 0 after the flush; one more primitive makes it
// two calls.
TEST_F(BatchingTest, EachKindFillsOneCallUpToItsCapacity) {
    struct Case {
        const char* kind;
        int capacity;
        std::function<void(gxtkGraphics&, int)> submit;
    };
    gxtkSurface* a = surfaceA.get();
    const Case cases[] = {
        {"points", 1024, [](gxtkGraphics& d, int i) { d.DrawPoint(i % 600 + 0.5f, 10.5f); }},
        {"lines", 512, [](gxtkGraphics& d, int i) { d.DrawLine(0, i % 400, 50, i % 400); }},
        {"rects", 256, [](gxtkGraphics& d, int i) { d.DrawRect(i, 0, 2, 2); }},
        {"surface quads", 256, [a](gxtkGraphics& d, int i) { d.DrawSurface(a, i, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(CallsFor([&] { for (int i = 0; i < c.capacity; ++i) c.submit(device, i); }), 1);
        EXPECT_EQ(device.primCount, 0);
        EXPECT_EQ(CallsFor([&] { for (int i = 0; i <= c.capacity; ++i) c.submit(device, i); }), 2);
    }
}

TEST_F(BatchingTest, OpaqueRectanglesDrawnAsVisiblePartsStayOneCall) {
    // Twenty rows under twenty columns leave 440 visible parts: more than one batch of quads holds.
    long calls = CallsFor([this] {
        device.SetAlpha(1);
        for (int i = 0; i < 20; ++i) {
            device.SetColor(200, 10 * i, 40);
            device.DrawRect(0, 20.0f * i + 5, 640, 10);
        }
        for (int i = 0; i < 20; ++i) {
            device.SetColor(40, 10 * i, 200);
            device.DrawRect(30.0f * i + 7, 0, 12, 480);
        }
    });
    // There are 440 visible parts, more than the 256 a quad batch holds, yet they are still
    // submitted as one call.
    EXPECT_EQ(calls, 1);
}

// The 257th rectangle draws the full batch of 256 before it is queued itself, giving one call with
// one primitive pending.
TEST_F(BatchingTest, TheQuadAfterAFullBatchStartsTheNextOne) {
    for (int i = 0; i < 256; ++i) device.DrawRect(i, 0, 1, 1);
    EXPECT_EQ(device.drawCalls, 0);
    EXPECT_EQ(device.primCount, 256);
    device.DrawRect(0, 10, 1, 1);
    EXPECT_EQ(device.drawCalls, 1);
    EXPECT_EQ(device.primCount, 1);
}

// Colour, alpha and matrix go into each vertex, so changing them between rectangles does not split
// the batch.
TEST_F(BatchingTest, ColourAndMatrixChangesStayInOneBatch) {
    EXPECT_EQ(CallsFor([&] {
                  for (int i = 0; i < 100; ++i) {
                      device.SetColor(i, 255 - i, 0);
                      device.SetAlpha(i / 100.0f);
                      device.SetMatrix(1, 0, 0, 1, i, 0);
                      device.DrawRect(0, 0, 1, 1);
                  }
              }),
              1);
}

// A new kind or texture starts a new batch: rect, line, rect is three calls, and alternating
// surfaces give eight. A textured quad after a rectangle splits even on the same surface.
TEST_F(BatchingTest, AChangeOfKindOrTextureSplits) {
    gxtkSurface* a = surfaceA.get();
    gxtkSurface* b = surfaceB.get();
    EXPECT_EQ(CallsFor([&] {
                  device.DrawRect(0, 0, 1, 1);
                  device.DrawLine(0, 0, 1, 1);
                  device.DrawRect(0, 0, 1, 1);
              }),
              3);
    EXPECT_EQ(CallsFor([&] {
                  for (int i = 0; i < 8; ++i) device.DrawSurface(i % 2 ? b : a, 0, 0);
              }),
              8);
    EXPECT_EQ(CallsFor([&] {
                  device.DrawSurface(a, 0, 0);
                  device.DrawRect(0, 0, 1, 1);
                  device.DrawSurface2(a, 0, 0, 0, 0, 2, 2);
              }),
              3);
}

// Each of these calls draws the pending rectangle at once, before any explicit Flush, and leaves
// nothing queued.
TEST_F(BatchingTest, StateChangesThatTouchGlDrawWhatIsPending) {
    const std::function<void()> changes[] = {
        [&] { device.SetBlend(0); },
        [&] { device.SetScissor(1, 1, 5, 5); },
        [&] {
            int p;
            device.ReadPixels(&p, 0, 0, 1, 1, 0, 1);
        },
        [&] {
            const int p = 0;
            device.WritePixels2(surfaceA.get(), &p, 0, 0, 1, 1, 0, 1);
        },
    };
    for (const auto& change : changes) {
        device.DrawRect(0, 0, 1, 1);
        long before = device.drawCalls;
        change();
        EXPECT_EQ(device.drawCalls, before + 1);
        EXPECT_EQ(device.primCount, 0);
    }
}

// A batch of opaque colour is drawn without blending whatever the batch before it held, across every call that
// draws what is pending without changing the kind.
TEST_F(BatchingTest, AnOpaqueBatchSkipsBlendingAfterEveryFlushingCall) {
    const std::function<void()> flushes[] = {
        [&] { device.SetBlend(0); },
        [&] { device.SetScissor(0, 0, 640, 480); },
        [&] {
            int p;
            device.ReadPixels(&p, 0, 0, 1, 1, 0, 1);
        },
        [&] {
            device.Flush();
            device.BeginRender();
        },
    };
    int which = 0;
    for (const auto& flush : flushes) {
        SCOPED_TRACE(which++);
        // A half-transparent batch is drawn first, so blending is on when the flushing call runs;
        // the opaque batch after it must still end with GL_BLEND off.
        device.SetAlpha(0.5f);
        device.DrawRect(0, 0, 10, 10);
        flush();
        device.SetAlpha(1);
        device.DrawRect(0, 0, 10, 10);
        device.DrawRect(5, 5, 10, 10);
        device.Flush();
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

// The ten red rectangles are dropped, not drawn: no draw call happens and the pixel shows the blue
// clear colour.
TEST_F(BatchingTest, ClsDropsWhatIsPending) {
    device.SetColor(255, 0, 0);
    for (int i = 0; i < 10; ++i) device.DrawRect(0, 0, 50, 50);
    device.Cls(0, 0, 255);
    device.Flush();
    EXPECT_EQ(device.drawCalls, 0);
    EXPECT_EQ(Rgb(10, 10), 0x0000FFu);
}

// The translation (100, 200) plus the position (10, 20) puts the top-left corner at (110, 220).
// The 3x2 source region from (1, 2) adds 3 and 2 to reach (113, 222), and its texture coordinates
// are texel positions divided by 4.
TEST_F(BatchingTest, QuadCornersRunClockwiseFromTopLeftWithMatchingTexels) {
    device.SetMatrix(1, 0, 0, 1, 100, 200);
    device.DrawSurface2(surfaceA.get(), 10, 20, 1, 2, 3, 2);
    const float u = 0.25f, v = 0.25f;  // 1 / texture size of a 4x4 surface
    struct Corner {
        float x, y, u, v;
    };
    const Corner expected[] = {
        {110, 220, 1 * u, 2 * v},
        {113, 220, 4 * u, 2 * v},
        {113, 222, 4 * u, 4 * v},
        {110, 222, 1 * u, 4 * v},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(device.vertices[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(device.vertices[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(device.vertices[i].u, expected[i].u);
        EXPECT_FLOAT_EQ(device.vertices[i].v, expected[i].v);
        // Every corner carries the current packed colour.
        EXPECT_EQ(device.vertices[i].color, device.packedColor);
    }
    device.Flush();
}

}  // namespace
