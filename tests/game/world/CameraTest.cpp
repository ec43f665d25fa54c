// The gameplay camera: panning inside the map's bounds at every zoom, and following objects.
#include "WorldFixture.h"
#include "engine/render/Screen.h"

using namespace worldtest;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class GameplayCamera : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        EnterMap();
    }
    engine::Camera& Cam() { return *World().mainCam; }
    Vec3 CamPos() { return Cam().transform()->position(); }
    Vec2 ScreenCentre() {
        return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f};
    }
    // The finger goes down in the middle of the screen and moves by `pixels` per step.
    void Drag(Vec2 pixelsPerStep, int steps, const std::function<void()>& afterEachStep = nullptr) {
        TouchState s = PressEmpty(Cam().ScreenToWorld(ScreenCentre()).xy());
        for (int i = 1; i <= steps; ++i) {
            World().OnTouchMoveAt(s, ScreenCentre() + pixelsPerStep * static_cast<float>(i));
            if (afterEachStep) afterEachStep();
        }
    }
};

}  // namespace

TEST_F(GameplayCamera, PansStayInsideTheMapAtEveryZoom) {
    const Vec2 lo = World().minBoundMap, hi = World().maxBoundMap;
    ASSERT_EQ(lo, (Vec2{-12, -3}));
    ASSERT_EQ(hi, (Vec2{12, 9}));
    const float ratio = World().screenRatio;
    for (float size : {0.5f, 2.5f, 5.0f}) {
        // Dragging the finger one way moves the view the other way, up to the edge.
        const struct {
            Vec2 pixels;
            int axis;
            bool towardMax;
        } drags[] = {{{-60, 0}, 0, true}, {{60, 0}, 0, false}, {{0, -60}, 1, true}, {{0, 60}, 1, false}};
        for (const auto& d : drags) {
            SCOPED_TRACE("size " + std::to_string(size) + " axis " + std::to_string(d.axis) +
                         (d.towardMax ? " up" : " down"));
            Cam().SetOrthographicSize(size);
            Cam().transform()->SetPosition(Vec3{0, 3, -10});
            // Far enough at every size: the same distance in world units per step.
            Drag(d.pixels * (2.5f / size), 80, [&] {
                const engine::Bounds view = Cam().ViewBounds();
                EXPECT_GE(view.min.x, lo.x - 1e-3f);
                EXPECT_LE(view.max.x, hi.x + 1e-3f);
                EXPECT_GE(view.min.y, lo.y - 1e-3f);
                EXPECT_LE(view.max.y, hi.y + 1e-3f);
                EXPECT_FLOAT_EQ(CamPos().z, -10);
            });
            const float limitX = d.towardMax ? hi.x - size * ratio : lo.x + size * ratio;
            const float limitY = d.towardMax ? hi.y - size : lo.y + size;
            if (d.axis == 0) EXPECT_NEAR(CamPos().x, limitX, 1e-3f) << "stops at the edge";
            else EXPECT_NEAR(CamPos().y, limitY, 1e-3f) << "stops at the edge";
        }
    }
}

TEST_F(GameplayCamera, APanStepGoesEightyPercentOfTheWayToTheFinger) {
    Cam().SetOrthographicSize(2.5f);
    Cam().transform()->SetPosition(Vec3{0, 3, -10});
    TouchState s = PressEmpty(Cam().ScreenToWorld(ScreenCentre()).xy());
    const float unitsPerPixel = 2 * 2.5f / static_cast<float>(engine::Screen::height());
    World().OnTouchMoveAt(s, ScreenCentre() + Vec2{-100, -50});
    // The world moves with the finger: the target is 100 px right and 50 px up of the start.
    EXPECT_NEAR(s.currentPosCam.x, 100 * unitsPerPixel, 1e-3f);
    EXPECT_NEAR(s.currentPosCam.y, 3 + 50 * unitsPerPixel, 1e-3f);
    EXPECT_FLOAT_EQ(s.currentPosCam.z, -10);
    EXPECT_NEAR(CamPos().x, 0.8f * 100 * unitsPerPixel, 1e-3f);
    EXPECT_NEAR(CamPos().y, 3 + 0.8f * 50 * unitsPerPixel, 1e-3f);
}

TEST_F(GameplayCamera, OnAMapSmallerThanTheViewAPanEndsOnOneOfTheLimits) {
    UseTemplate(EnumKey(MapSlot::Map3), kMapSmall);
    EnterMap(2);
    Cam().SetOrthographicSize(2.5f);
    const float ratio = World().screenRatio;
    const float lowerX = World().minBoundMap.x + 2.5f * ratio, upperX = World().maxBoundMap.x - 2.5f * ratio;
    ASSERT_GT(lowerX, upperX);
    Drag({-30, 0}, 40);
    EXPECT_NEAR(CamPos().x, upperX, 1e-3f) << "not below the lower limit, so held at the upper one";
    Drag({30, 0}, 40);
    EXPECT_NEAR(CamPos().x, lowerX, 1e-3f);
}

TEST_F(GameplayCamera, FollowingEasesTowardTheObjectsThatStillExist) {
    GameObject* a = engine::CreateObject("A");
    GameObject* b = engine::CreateObject("B");
    a->transform()->SetPosition(Vec3{2, 1, 0});
    b->transform()->SetPosition(Vec3{4, 3, 0});
    Cam().transform()->SetPosition(Vec3{0, 0, -5});
    World().MakeCameraFollow({engine::Ref<GameObject>(a), engine::Ref<GameObject>(b)});
    EXPECT_TRUE(World().isCamFollowingObject);
    EXPECT_TRUE(World().corouCamFollow.IsRunning());
    // The first step runs at once: 90 % of the way to the midpoint, at depth -10.
    EXPECT_NEAR(CamPos().x, 2.7f, 1e-4f);
    EXPECT_NEAR(CamPos().y, 1.8f, 1e-4f);
    EXPECT_NEAR(CamPos().z, -9.5f, 1e-4f);
    h.RunFrames(1);
    EXPECT_NEAR(CamPos().x, 2.97f, 1e-4f);

    // No panning while following.
    const Vec3 before = CamPos();
    TouchState s = PressEmpty({0, 0});
    World().OnTouchMoveAt(s, ScreenCentre() + Vec2{-200, 0});
    EXPECT_EQ(CamPos(), before);

    // One object gone: the camera goes to the other, not toward the origin.
    engine::Destroy(b);
    h.RunFrames(12);
    EXPECT_NEAR(CamPos().x, 2, 1e-3f);
    EXPECT_NEAR(CamPos().y, 1, 1e-3f);
    EXPECT_TRUE(World().isCamFollowingObject);

    // None left: following ends by itself and the camera stays.
    engine::Destroy(a);
    h.RunFrames(2);
    EXPECT_FALSE(World().isCamFollowingObject);
    EXPECT_FALSE(World().corouCamFollow.IsRunning());
    EXPECT_NEAR(CamPos().x, 2, 1e-3f);
}

TEST_F(GameplayCamera, FollowingStartsAndStopsOnRequest) {
    World().MakeCameraFollow({});
    EXPECT_FALSE(World().isCamFollowingObject) << "an empty list ends at once";
    EXPECT_FALSE(World().corouCamFollow.IsRunning());

    GameObject* a = engine::CreateObject("A");
    World().MakeCameraFollow({engine::Ref<GameObject>(a)});
    const engine::RoutineHandle first = World().corouCamFollow;
    World().MakeCameraFollow({engine::Ref<GameObject>(a)});
    EXPECT_FALSE(first.IsRunning()) << "one follow routine at a time";
    EXPECT_TRUE(World().corouCamFollow.IsRunning());
    World().DisableCamFollow();
    EXPECT_FALSE(World().isCamFollowingObject);
    EXPECT_FALSE(World().corouCamFollow.IsRunning());

    World().MakeCameraFollow({engine::Ref<GameObject>(a)});
    World().ResetGame();
    EXPECT_FALSE(World().isCamFollowingObject);
    EXPECT_FALSE(World().corouCamFollow.IsRunning());
}
