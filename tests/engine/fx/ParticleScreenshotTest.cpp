#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "support/Golden.h"
#include "support/Harness.h"

using namespace engine;

namespace {

const Color kNight{0.08f, 0.10f, 0.16f, 1.0f};

// A campfire: a soft additive flame, grey smoke drifting up along the emitter's +x (turned to
// point up) and a few sparks that fall back under gravity.
void BuildCampfire() {
    auto* fire = CreateObject("Campfire");
    fire->transform()->SetPosition(Vec2{0, -0.75f});
    fire->transform()->SetRotation(90);

    auto* smokeObj = CreateObject("Smoke", fire);
    smokeObj->transform()->SetLocalPosition(Vec2{0.35f, 0});
    auto* smoke = smokeObj->AddComponent<ParticleSystem>();
    smoke->SetSortingLayerName("Effects");
    smoke->SetSortingOrder(0);
    smoke->simulationSpace = ParticleSimulationSpace::World;
    smoke->rateOverTime = 14;
    smoke->startLifetime = 2.2f;
    smoke->startSpeed = ParticleRange(0.35f, 0.6f);
    smoke->startSize = ParticleRange(0.25f, 0.4f);
    smoke->startColor = Color(0.55f, 0.55f, 0.6f, 0.35f);
    smoke->coneAngle = 12;
    smoke->radius = 0.08f;
    smoke->gravityModifier = -0.02f;
    smoke->colorOverLifetime.keys = {{0.0f, Color(1, 1, 1, 0)}, {0.2f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};
    smoke->sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 2.2f}};

    auto* flame = fire->AddComponent<ParticleSystem>();
    flame->SetSortingLayerName("Effects");
    flame->SetSortingOrder(1);
    flame->blendMode = BlendMode::Additive;
    flame->simulationSpace = ParticleSimulationSpace::World;
    // Flames puff out of a small circle and rise on their own heat (negative gravity), so the
    // column narrows to a tip as the particles shrink.
    flame->shape = ParticleShape::Circle;
    flame->rateOverTime = 150;
    flame->startLifetime = 0.8f;
    flame->startSpeed = ParticleRange(0.1f, 0.3f);
    flame->startSize = ParticleRange(0.22f, 0.32f);
    flame->startColor = Color(1.0f, 0.55f, 0.18f, 0.3f);
    flame->radius = 0.1f;
    flame->gravityModifier = -0.4f;
    flame->colorOverLifetime.keys = {{0.0f, Color(1, 1, 0.8f, 1)}, {0.5f, Color(1, 0.6f, 0.3f, 0.8f)},
                                     {1.0f, Color(0.8f, 0.15f, 0.05f, 0)}};
    flame->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.25f}};

    auto* sparksObj = CreateObject("Sparks", fire);
    auto* sparks = sparksObj->AddComponent<ParticleSystem>();
    sparks->SetSortingLayerName("Effects");
    sparks->SetSortingOrder(2);
    sparks->blendMode = BlendMode::Additive;
    sparks->softParticles = false;
    sparks->simulationSpace = ParticleSimulationSpace::World;
    sparks->rateOverTime = 10;
    sparks->startLifetime = 1.1f;
    sparks->startSpeed = ParticleRange(1.2f, 2.0f);
    sparks->startSize = ParticleRange(0.025f, 0.04f);
    sparks->startColor = Color(1.0f, 0.8f, 0.4f, 1);
    sparks->coneAngle = 30;
    sparks->radius = 0.1f;
    sparks->gravityModifier = 0.25f;
    sparks->colorOverLifetime.keys = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0.4f, 0.1f, 0)}};
}

double Luma(Rgba8 p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }

}  // namespace

TEST(ParticleScreenshot, CampfireLooksLikeTheReference) {
    test::Harness h;
    ASSERT_EQ(Render::backendName(), "software");
    Screen::SetResolution(240, 240);
    auto* camObj = CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition(Vec3{0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(1.0f);
    cam->SetBackgroundColor(kNight);
    BuildCampfire();
    h.RunSeconds(2.5f);  // long enough for the smoke to reach its full height

    auto shot = Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 240);
    ASSERT_EQ(shot->height(), 240);

    // What any campfire must look like, whatever the reference says.
    Rgba8 corner = shot->GetPixel(2, shot->height() - 3);
    EXPECT_NEAR(corner.r, kNight.ToRgba8().r, 2);
    EXPECT_NEAR(corner.b, kNight.ToRgba8().b, 2);
    // The brightest spot is the flame: warm, low in the middle.
    int bx = 0, by = 0;
    double best = -1;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x)
            if (double l = Luma(shot->GetPixel(x, y)); l > best) {
                best = l;
                bx = x;
                by = y;
            }
    EXPECT_GT(best, 150);
    // Around the white-hot core the flame is orange: red over green over blue.
    double red = 0, green = 0, blue = 0;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
            Rgba8 p = shot->GetPixel(bx + dx, by + dy);
            red += p.r;
            green += p.g;
            blue += p.b;
        }
    EXPECT_GT(red, green * 1.05);
    EXPECT_GT(green, blue * 1.3);
    EXPECT_NEAR(bx, shot->width() / 2, shot->width() / 8);
    EXPECT_LT(by, shot->height() / 2);
    // Smoke above the flame: greyish and lighter than the night sky.
    Rgba8 smokePx = shot->GetPixel(shot->width() / 2, shot->height() * 3 / 4);
    EXPECT_GT(Luma(smokePx), Luma(kNight.ToRgba8()) + 15);

    // Tolerant comparison: small colour drift is fine, a changed picture is not.
    test::ExpectMatchesGolden(*shot, test::GoldenPath(__FILE__, "Campfire.png"), 40, "the picture",
                              "Campfire-actual.png");
}

TEST(ParticleScreenshot, BuiltInParticlesAreRoundSoftOrFlat) {
    test::Harness h;
    Screen::SetResolution(200, 100);
    auto* camObj = CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition(Vec3{0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(1.0f);  // 50 pixels per unit
    cam->SetBackgroundColor(Color::Black());
    // One still white particle of size 1.6 (radius 40 px) on each side: soft left, flat right.
    for (bool soft : {true, false}) {
        auto* g = CreateObject(soft ? "Soft" : "Flat");
        g->transform()->SetPosition(Vec2{soft ? -1.0f : 1.0f, 0});
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->softParticles = soft;
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->radius = 0;
        ps->startSize = 1.6f;
        ps->startLifetime = 100;
        ps->bursts = {{0.0f, 1}};
    }
    h.RunFrames(2);
    auto shot = Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    auto luma = [&](int x, int y) { return Luma(shot->GetPixel(x, y)); };
    const int softX = 50, flatX = 150, cy = 50;
    EXPECT_GT(luma(softX, cy), 240) << "opaque in the middle";
    EXPECT_GT(luma(flatX, cy), 240);
    // Round: the same brightness at the same distance across and diagonally.
    for (int r : {10, 20, 30}) {
        int d = static_cast<int>(std::lround(r / std::sqrt(2.0)));
        EXPECT_NEAR(luma(softX + r, cy), luma(softX + d, cy + d), 14) << r;
        EXPECT_NEAR(luma(softX - r, cy), luma(softX, cy - r), 14) << r;
    }
    // Soft: the brightness falls steadily to nothing at the rim, with no step.
    double last = luma(softX, cy);
    for (int x = softX + 1; x <= softX + 42; ++x) {
        double l = luma(x, cy);
        EXPECT_LE(l, last + 2) << x;
        EXPECT_LT(last - l, 25) << x;
        last = l;
    }
    EXPECT_LT(luma(softX + 41, cy), 5);
    EXPECT_GT(luma(softX + 20, cy), 60);
    EXPECT_LT(luma(softX + 20, cy), 230);
    // Flat: solid to the rim, then gone within a couple of pixels.
    EXPECT_GT(luma(flatX + 34, cy), 240);
    EXPECT_LT(luma(flatX + 40, cy), 10);
}
