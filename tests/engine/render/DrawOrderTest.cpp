// The draw list, overlay passes on top of the world, clipping and the rasteriser's fill rule.
#include "RenderTestUtil.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRasterizer.h"

using namespace engine;
using rtest::Hex;

// Sort keys are compared in turn: layer, then order, then serial, then submission. Entry 5 has the
// highest order and serial but comes first because its layer 0 is the lowest. In layer 1, entries
// 3, 4 and 2 have order 0 and so precede entry 1 with order 9, and serial 3 goes before serial 7.
TEST(DrawList, SortedOrderIsLayerOrderSerialThenSubmission) {
    DrawList list;
    // Every entry gets the same rectangle and colour, so only the three keys and the moment of the
    // call can affect the result. The numbers beside the calls are the indices that SortedOrder
    // returns.
    auto add = [&](int layer, int order, uint64_t serial) {
        DrawState s;
        s.sortingLayer = layer;
        s.sortingOrder = order;
        s.serial = serial;
        list.AddRect(s, Rect{0, 0, 1, 1}, Color::White());
    };
    add(2, 0, 5);   // 0
    add(1, 9, 1);   // 1
    add(1, 0, 7);   // 2
    add(1, 0, 3);   // 3
    add(1, 0, 3);   // 4 (same key as 3: submission decides)
    add(0, 50, 9);  // 5
    std::vector<uint32_t> order;
    list.SortedOrder(order);
    EXPECT_EQ(order, (std::vector<uint32_t>{5, 3, 4, 2, 1, 0}));
}

TEST(DrawList, GeometryDropsTrianglesWithBadIndices) {
    DrawList list;
    std::vector<Vertex> v(3);
    // With three vertices the valid indices are 0 to 2. The second triangle names vertex 7 and is
    // dropped whole, including its valid corners 0 and 1, which leaves three indices in the entry.
    list.AddGeometry(DrawState{}, nullptr, v, {0, 1, 2, 0, 1, 7});
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.entries()[0].indexCount, 3u);
    list.AddGeometry(DrawState{}, nullptr, v, {5, 6, 7});
    EXPECT_EQ(list.Size(), 1u);  // nothing valid: no entry
}

TEST(Overlay, PassesDrawAfterTheWorldInTheirOrderWithClipping) {
    test::Harness h;
    GameObject* camObj = CreateObject("Cam");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(1);
    cam->SetBackgroundColor(Color(0, 0, 0, 1));
    // The world sprite gets a named layer and a very high order, while the overlay rectangles keep
    // default sorting. They must still cover it, so overlay drawing cannot simply be sorted in
    // with the world.
    auto* world = rtest::AddSprite("World", rtest::SolidSprite(400, 400, Hex("#0000ff")));
    world->SetSortingLayerName("Foreground");
    world->SetSortingOrder(10000);
    std::vector<int> calls;
    // The pass with order 5 is registered before the one with order 1, so the expected call
    // sequence {1, 5} can only come from the order number, not from registration.
    int late = Render::AddOverlayPass(5, [&](DrawList& screen) {
        calls.push_back(5);
        DrawState clip;
        clip.clip = true;
        clip.clipRect = {0, 0, 20, 20};
        screen.AddRect(clip, Rect{0, 0, 100, 100}, Color(0, 1, 0, 1));
    });
    int early = Render::AddOverlayPass(1, [&](DrawList& screen) {
        calls.push_back(1);
        screen.AddRect(DrawState{}, Rect{0, 0, 50, 50}, Color(1, 0, 0, 1));
    });
    h.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 5}));
    auto shot = Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    EXPECT_RGBA_NEAR(shot->GetPixel(10, 10), Hex("#00ff00"), 0);  // later pass on top
    EXPECT_RGBA_NEAR(shot->GetPixel(30, 30), Hex("#ff0000"), 0);  // clipped away from the green
    EXPECT_RGBA_NEAR(shot->GetPixel(70, 70), Hex("#0000ff"), 0);  // the world beneath
    EXPECT_RGBA_NEAR(shot->GetPixel(Screen::width() / 2, Screen::height() / 2), Hex("#0000ff"), 0);
    // Both passes capture the local vector by reference, so they must be removed before the test
    // returns. The empty vector after another frame shows that the returned ids removed the right
    // passes.
    Render::RemoveOverlayPass(late);
    Render::RemoveOverlayPass(early);
    calls.clear();
    h.RunFrames(1);
    EXPECT_TRUE(calls.empty());
}

TEST(Overlay, ThrowingPassIsLoggedAndTheFrameCarriesOn) {
    test::Harness h;
    int id = Render::AddOverlayPass(0, [](DrawList&) { throw std::runtime_error("broken widget"); });
    LogCapture log;
    // The pass throws in each frame, so the second frame shows that rendering goes on after an
    // earlier failure.
    h.RunFrames(2);
    EXPECT_TRUE(log.Contains("broken widget"));
    EXPECT_EQ(Render::framesDrawn(), 2);
    Render::RemoveOverlayPass(id);
}

TEST(Rasterizer, SharedQuadEdgesAreDrawnOnce) {
    // A half-transparent quad split into two triangles in every direction: no pixel may get
    // blended twice along the diagonal, and none may be skipped.
    std::vector<Rgba8> px(32 * 32);
    RasterTarget t{px.data(), 32, 32};
    for (float angle : {0.0f, 17.0f, 45.0f, 90.0f, 133.0f}) {
        // Blending accumulates in the pixel buffer, so it must start from opaque black for each
        // angle.
        SoftwareRasterizer::Clear(t, Rgba8{0, 0, 0, 255});
        Vec2 c{16, 16};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) {
            // The corners run round the square: (-10,-10), (10,-10), (10,10), (-10,10). Corners 0
            // and 2 are therefore opposite, and the edge between them is the diagonal that both
            // triangles share.
            Vec2 local{(i == 1 || i == 2) ? 10.0f : -10.0f, i >= 2 ? 10.0f : -10.0f};
            corners[i] = c + local.Rotated(angle);
        }
        Color half(1, 1, 1, 0.5f);
        Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {corners[i], half, {}};
        RasterClip clip = SoftwareRasterizer::ClipFor(t, nullptr);
        SoftwareRasterizer::DrawTriangle(t, nullptr, v[0], v[1], v[2], BlendMode::Alpha, clip);
        SoftwareRasterizer::DrawTriangle(t, nullptr, v[0], v[2], v[3], BlendMode::Alpha, clip);
        // Only the inner 12 x 12 pixels are checked, as they stay inside the square at any angle:
        // their farthest centres are 5.5 off in x and y, about 7.8 away, and the sides are 10
        // away. Half-transparent white over black gives 128 when blended once; a skipped pixel
        // would stay 0 and a doubled one would be near 192.
        for (int y = 10; y < 22; ++y)
            for (int x = 10; x < 22; ++x) EXPECT_EQ(px[size_t(y) * 32 + x].r, 128) << angle << " at " << x << "," << y;
    }
}

TEST(Overlay, SlicedSpritesKeepTheirBordersInScreenUnits) {
    test::Harness h;
    // 8 x 8 texels: a 2-texel red frame around green, drawn at 2 screen pixels per texel.
    auto tex = Texture::Create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, (x < 2 || y < 2 || x >= 6 || y >= 6) ? Hex("#ff0000") : Hex("#00ff00"));
    Sprite panel(tex, Rect{0, 0, 8, 8}, Vec2{0.5f, 0.5f}, 100.0f, SpriteBorder{2, 2, 2, 2});
    int id = Render::AddOverlayPass(0, [&](DrawList& screen) {
        // The last argument scales the borders only: 2 texels become 4 pixels however far the
        // panel is stretched. The right border thus covers x 296..299 and the upper one y
        // 156..159, which is why y 158 is red and y 155 already green.
        screen.AddSlicedSprite(DrawState{}, panel, Rect{100, 100, 200, 60}, Affine2{}, Color::White(), 2.0f);
    });
    h.RunFrames(1);
    auto shot = Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    EXPECT_RGBA_NEAR(shot->GetPixel(101, 130), Hex("#ff0000"), 0);  // border: x 100..103
    EXPECT_RGBA_NEAR(shot->GetPixel(103, 130), Hex("#ff0000"), 0);
    EXPECT_RGBA_NEAR(shot->GetPixel(105, 130), Hex("#00ff00"), 0);
    EXPECT_RGBA_NEAR(shot->GetPixel(296, 130), Hex("#ff0000"), 0);
    EXPECT_RGBA_NEAR(shot->GetPixel(200, 158), Hex("#ff0000"), 0);
    EXPECT_RGBA_NEAR(shot->GetPixel(200, 155), Hex("#00ff00"), 0);
    EXPECT_RGBA_NEAR(shot->GetPixel(99, 130), Hex("#000000"), 0);
    Render::RemoveOverlayPass(id);
}
