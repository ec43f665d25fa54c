// Camera conversions between world, screen pixels (origin bottom-left) and viewport.
#include "RenderTestUtil.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
// Checks how Camera maps points between world, screen and viewport, and how cameras are chosen and
// drawn. The conversions rest on one rule: the orthographic size is half the view's height in
// world units, and the width follows from the aspect. Points converted to world land on z = 0,
// whatever depth is passed in, while the other direction returns the distance in front of the
// camera as z. Each test creates its Harness before any object, and drawing is checked by running
// a frame and then reading the target back.
void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Camera, ScreenConversionsUseTheScreenSize) {
    test::Harness h;
    GameObject* g = CreateObject("Cam");
    g->transform()->SetPosition(Vec3{2, 1, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->SetOrthographicSize(2.5f);
    const float w = float(Screen::width()), hh = float(Screen::height());
    ASSERT_EQ(cam->pixelWidth(), Screen::width());
    // Size 2.5 makes the view 5 units high, so this is the number of pixels per world unit.
    const float ppu = hh / 5.0f;
    // Centre, two opposite corners, then one unit right and two down: (2 + 1, 1 - 2) = (3, -1).
    struct Case { Vec2 screen; Vec3 world; } cases[] = {
        {{w / 2, hh / 2}, {2, 1, 0}},
        {{0, 0}, {2 - w / 2 / ppu, 1 - 2.5f, 0}},
        {{w, hh}, {2 + w / 2 / ppu, 1 + 2.5f, 0}},
        {{w / 2 + ppu, hh / 2 - 2 * ppu}, {3, -1, 0}},
    };
    for (const Case& c : cases) {
        ExpectVec(cam->ScreenToWorld(Vec3{c.screen, 123.0f}), c.world);  // lands on z = 0
        Vec3 s = cam->WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(s.z, 10.0f, 1e-4f);  // distance in front of the camera
    }
}

TEST(Camera, ViewportIsZeroToOneOverTheView) {
    test::Harness h;
    auto view = rtest::MakeView(400, 200, 100);  // 4 x 2 units
    Camera* cam = view.camera;
    ExpectVec(cam->WorldToViewport(Vec3{0, 0, 0}), {0.5f, 0.5f, 10});
    ExpectVec(cam->WorldToViewport(Vec3{-2, -1, 0}), {0, 0, 10});
    // x is 0.5 + 1 / 4 and y is 0.5 + 0.5 / 2, both 0.75.
    ExpectVec(cam->WorldToViewport(Vec3{1, 0.5f, 0}), {0.75f, 0.75f, 10});
    ExpectVec(cam->ViewportToWorld(Vec3{1, 1, 0}), {2, 1, 0});
    // (0.25 - 0.5) * 4 = -1, and the z of 5 has no effect.
    ExpectVec(cam->ViewportToWorld(Vec3{0.25f, 0.5f, 5}), {-1, 0, 0});
    EXPECT_EQ(cam->pixelWidth(), 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST(Camera, ConversionsWorkOnADisabledCamera) {
    test::Harness h;
    GameObject* g = CreateObject("camStatic");
    auto* cam = g->AddComponent<Camera>();
    cam->SetOrthographicSize(1);
    g->transform()->SetPosition(Vec3{5, 0, -10});
    cam->SetEnabled(false);
    Vec3 w = cam->ScreenToWorld(Vec2{Screen::width() / 2.0f, Screen::height() / 2.0f});
    ExpectVec(w, {5, 0, 0});
    // Conversions must also work once the whole object is inactive; the top edge is the size, 1,
    // above the centre.
    g->SetActive(false);
    ExpectVec(cam->ViewportToWorld(Vec3{0.5f, 1, 0}), {5, 1, 0});
}

TEST(Camera, RotatedCameraRoundTrips) {
    test::Harness h;
    auto view = rtest::MakeView(300, 200, 50);
    view.object->transform()->SetRotation(30);
    view.object->transform()->SetPosition(Vec2{1, -2});
    // The third point lies above the top edge of the rotated view, so conversions must not clamp
    // to the view.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, -2, 0}, Vec3{2.5f, 1.5f, 0}, Vec3{-1, -3, 0}}) {
        Vec3 back = view.camera->ScreenToWorld(view.camera->WorldToScreen(p));
        ExpectVec(back, p);
    }
    // The camera's own up axis points to the top of the view.
    Vec3 up = view.camera->ViewportToWorld(Vec3{0.5f, 1, 0});
    // The view is 200 / 50 = 4 units high, so its top edge is 2 units from the centre along the
    // turned axis.
    Vec2 expected = Vec2{1, -2} + Vec2{0, 2}.Rotated(30);
    EXPECT_NEAR(up.x, expected.x, 1e-3f);
    EXPECT_NEAR(up.y, expected.y, 1e-3f);
}

TEST(Camera, SizeRejectsBadValuesAndMainIsTheTaggedCamera) {
    test::Harness h;
    GameObject* g = CreateObject("Main Camera");
    auto* cam = g->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    g->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    // A valid size goes in first, so each bad value can be seen to leave it at 3.
    cam->SetOrthographicSize(3);
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
        cam->SetOrthographicSize(bad);
        EXPECT_EQ(cam->orthographicSize(), 3.0f);
    }
    // The tag alone is not enough: a disabled camera is not the main one.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, CamerasDrawInDepthOrderAndClearWithTheirColour) {
    test::Harness h;
    auto back = rtest::MakeView(50, 50, 100, Color(0, 0, 1, 1));
    GameObject* g = CreateObject("Overlay Camera");
    auto* front = g->AddComponent<Camera>();
    front->SetTargetTexture(back.target);
    // Half of 50 pixels at 100 per unit, so both cameras cover the same area of the shared target.
    front->SetOrthographicSize(0.25f);
    front->SetBackgroundColor(Color(1, 0, 0, 1));
    front->SetDepth(1);
    h.RunFrames(1);
    EXPECT_RGBA_NEAR(back.Read()->GetPixel(10, 10), rtest::Hex("#ff0000"), 0);
    // Now the red camera draws first and the blue clear paints over it.
    front->SetDepth(-1);
    h.RunFrames(1);
    EXPECT_RGBA_NEAR(back.Read()->GetPixel(10, 10), rtest::Hex("#0000ff"), 0);
    // Without its clear, the later camera leaves the red from the earlier one in place.
    back.camera->SetClearFlags(CameraClearFlags::Nothing);
    h.RunFrames(1);
    EXPECT_RGBA_NEAR(back.Read()->GetPixel(10, 10), rtest::Hex("#ff0000"), 0);
}
