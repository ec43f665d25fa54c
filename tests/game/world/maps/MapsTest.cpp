#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>
#include "game/core/assets/PrefabPaths.h"
#include "game/core/startup/MapSlot.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/Golden.h"
#include "support/Harness.h"

using namespace Tumblewick;
using engine::Vec2;

namespace Tumblewick {
// Test names and failure lines show the map by name.
void PrintTo(MapSlot slot, std::ostream* os) { *os << engine::ToString(slot); }
}  // namespace Tumblewick

namespace {

// The gameplay camera's zoom range and the size a map opens at.
constexpr float kSizes[] = {0.5f, 2.5f, 5.0f};
constexpr float kOpeningSize = 2.5f;
// Nothing in a map is this colour: wherever it shows, the camera looked past the map's art.
const engine::Rgba8 kClear{255, 0, 255, 255};

std::string MapPath(MapSlot slot) { return PrefabPaths::PrefabPath().at(EnumKey(slot)); }

std::string ShotFolder() {
    auto dir = std::filesystem::temp_directory_path() / "tw-maps";
    std::filesystem::create_directories(dir);
    return dir.string();
}

engine::Bounds ColliderBounds(engine::GameObject* map) {
    engine::Bounds box{{0, 0}, {0, 0}};
    for (auto* c : map->GetComponentsInChildren<engine::Collider2D>()) box.Encapsulate(c->bounds());
    return box;
}

uint32_t GroundMask() { return engine::Layers::Mask(engine::Layers::NameToLayer("Ground")); }

// The height of the topmost ground under x, by a ray from above the map.
bool SurfaceAt(float x, float fromY, float& y) {
    auto hit = engine::Physics2D::Raycast({x, fromY}, {0, -1}, 100.0f, engine::QueryFilter2D(GroundMask(), false));
    if (!hit) return false;
    y = hit.point.y;
    return true;
}

struct Basin {
    float x = 0, depth = 0, width = 0;
};

// The deepest dip: a point whose ground lies lowest under the lower of the highest ground
// within 4 units on either side.
Basin DeepestDip(const std::vector<Vec2>& profile) {
    Basin best;
    for (size_t i = 0; i < profile.size(); ++i) {
        float left = -1e9f, right = -1e9f;
        for (size_t j = 0; j < profile.size(); ++j) {
            float dx = profile[j].x - profile[i].x;
            if (dx < 0 && dx >= -4) left = std::max(left, profile[j].y);
            if (dx > 0 && dx <= 4) right = std::max(right, profile[j].y);
        }
        float depth = std::min(left, right) - profile[i].y;
        if (depth > best.depth) best = {profile[i].x, depth, 0};
    }
    // Its width: how far the ground stays under the lower rim on either side.
    for (size_t i = 0; i < profile.size(); ++i) {
        if (profile[i].x != best.x) continue;
        const float rim = profile[i].y + best.depth - 0.05f;
        size_t a = i, b = i;
        while (a > 0 && profile[a - 1].y < rim) --a;
        while (b + 1 < profile.size() && profile[b + 1].y < rim) ++b;
        best.width = profile[b].x - profile[a].x;
    }
    return best;
}

engine::test::HarnessOptions WithRenderer(const char* renderer) {
    engine::test::HarnessOptions o;
    o.renderer = renderer;
    return o;
}

// One map, instantiated at the origin under a camera at the opening size. The ground and
// physics checks run without drawing (MapsTest); the picture checks draw (MapArtTest).
class MapFixture : public ::testing::TestWithParam<MapSlot> {
protected:
    explicit MapFixture(const char* renderer) : harness(WithRenderer(renderer)) {}

    void SetUp() override {
        ASSERT_TRUE(harness.booted());
        auto* camObj = engine::CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition(engine::Vec3{0, 0, -10});
        camera = camObj->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(kOpeningSize);
        camera->SetBackgroundColor(engine::Color(1, 0, 1, 1));

        const auto t0 = std::chrono::steady_clock::now();
        prototype = engine::Resources::Load<engine::GameObject>(MapPath(GetParam()));
        ASSERT_TRUE(prototype) << MapPath(GetParam());
        map = engine::Instantiate(prototype.get(), engine::Vec3{0, 0, 0}, 0);
        ASSERT_NE(map, nullptr);
        harness.RunFrames(1);
        loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        bounds = ColliderBounds(map);
    }

    void LookAt(Vec2 p, float size) {
        camera->transform()->SetPosition(engine::Vec3{p.x, p.y, -10});
        camera->SetOrthographicSize(size);
        harness.RunFrames(1);
    }

    // The camera positions a pan can reach at this size, as the gameplay camera clamps them.
    std::vector<Vec2> PanLimits(float size) const {
        const float ratio = float(engine::Screen::width()) / float(engine::Screen::height());
        const float xl = bounds.min.x + size * ratio, xh = bounds.max.x - size * ratio;
        const float yl = bounds.min.y + size, yh = bounds.max.y - size;
        std::vector<Vec2> out;
        for (float x : {xl, 0.0f, xh})
            for (float y : {yl, 0.0f, yh}) out.push_back({std::clamp(x, xl, xh), std::clamp(y, yl, yh)});
        return out;
    }

    engine::test::Harness harness;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::GameObject> prototype;
    engine::GameObject* map = nullptr;
    engine::Bounds bounds;
    double loadMs = 0;
};

class MapsTest : public MapFixture {
protected:
    MapsTest() : MapFixture("null") {}
};

class MapArtTest : public MapFixture {
protected:
    MapArtTest() : MapFixture("software") {}
};

std::string SlotName(const ::testing::TestParamInfo<MapSlot>& info) { return engine::ToString(info.param); }

}  // namespace

// Every collider is solid static ground on the "Ground" layer, and together they make a box
// that holds the origin and is larger than the widest view, so a pan fits at every zoom.
TEST_P(MapsTest, GroundIsStaticAndFramesTheView) {
    auto colliders = map->GetComponentsInChildren<engine::Collider2D>();
    ASSERT_FALSE(colliders.empty());
    const int ground = engine::Layers::NameToLayer("Ground");
    for (auto* c : colliders) {
        SCOPED_TRACE(c->gameObject()->name());
        EXPECT_EQ(c->gameObject()->layer(), ground);
        EXPECT_EQ(c->gameObject()->tag(), "Ground");
        EXPECT_FALSE(c->isTrigger());
        EXPECT_TRUE(c->IsSimulated()) << "a piece of ground that builds no shapes";
        auto* body = c->attachedRigidbody();
        EXPECT_TRUE(!body || body->bodyType() == engine::RigidbodyType2D::Static);
    }
    const float ratio = float(engine::Screen::width()) / float(engine::Screen::height());
    EXPECT_LE(bounds.min.x, -18.0f);
    EXPECT_GE(bounds.max.x, 18.0f);
    EXPECT_GE(bounds.max.x - bounds.min.x, 2 * kSizes[2] * ratio) << "the widest view must fit";
    EXPECT_GE(bounds.max.y - bounds.min.y, 2 * kSizes[2]) << "the tallest view must fit";
    EXPECT_TRUE(bounds.Contains(Vec2{0, 0}));
    std::printf("%s: bounds (%.2f, %.2f) to (%.2f, %.2f), %zu colliders, load %.0f ms\n", MapPath(GetParam()).c_str(),
                bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y, colliders.size(), loadMs);
}

// The whole map draws on the first sorting layer, so whatever the player puts on it (on
// "Default" or a later layer) draws in front of the ground and the backdrop alike.
TEST_P(MapsTest, DrawsBehindEverythingPlacedOnIt) {
    auto renderers = map->GetComponentsInChildren<engine::Renderer>();
    ASSERT_FALSE(renderers.empty());
    for (auto* r : renderers) EXPECT_EQ(r->sortingLayerName(), "Background") << r->gameObject()->name();
    EXPECT_EQ(engine::SortingLayers::IndexOf("Background"), 0);
}

// Something spawned at the origin lands a short drop below it, the ground is solid there (a
// point just under the surface counts as inside ground), and somewhere away from the origin
// a basin dips deep enough to hold a pool.
TEST_P(MapsTest, TerrainHasItsSpawnGroundAndABasin) {
    float y0 = 0;
    ASSERT_TRUE(SurfaceAt(0, 5, y0)) << "a ray down from (0, 5) hits no ground";
    EXPECT_LT(y0, 0.0f);
    EXPECT_GT(y0, -2.0f);
    // A map opens where the home screen left the camera (size 1.3 on the origin): the ground
    // must show in that first view, with room to see what lands on it.
    EXPECT_GT(y0, -1.3f + 0.3f) << "the ground is out of the opening view";
    EXPECT_NE(engine::Physics2D::OverlapPoint({0, y0 - 0.3f}, engine::QueryFilter2D(GroundMask(), false)), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, y0 + 0.3f}, engine::QueryFilter2D(GroundMask(), false)), nullptr);

    std::vector<Vec2> profile;
    for (float x = bounds.min.x + 0.3f; x < bounds.max.x - 0.3f; x += 0.1f) {
        float y = 0;
        ASSERT_TRUE(SurfaceAt(x, bounds.max.y + 1, y)) << "a hole at x = " << x;
        profile.push_back({x, y});
    }
    Basin basin = DeepestDip(profile);
    EXPECT_GE(basin.depth, 0.8f);
    EXPECT_LE(basin.depth, 2.0f);
    EXPECT_GE(basin.width, 3.5f);
    EXPECT_LE(basin.width, 6.5f);
    EXPECT_GE(std::fabs(basin.x), 3.0f) << "the basin lies away from the origin";
    std::printf("%s: ground at the origin %.2f, basin at x = %.2f, %.2f deep, %.2f wide\n",
                MapPath(GetParam()).c_str(), y0, basin.x, basin.depth, basin.width);
}

// Boxes thrown at either end from all over the map stay inside it, and one dropped at the
// origin comes to rest on the ground there.
TEST_P(MapsTest, ThingsStayOnTheMap) {
    std::vector<engine::Rigidbody2D*> boxes;
    auto add = [&](Vec2 at, Vec2 velocity) {
        auto* g = engine::CreateObject("Box");
        g->transform()->SetPosition(engine::Vec3{at.x, at.y, 0});
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        body->SetVelocity(velocity);
        boxes.push_back(body);
    };
    add({0, 0}, {0, 0});
    for (float x = -20; x <= 20; x += 4) add({x, 5.2f}, {x < 0 ? -14.0f : 14.0f, 4.0f});
    harness.RunSeconds(5);
    float rest = 0;
    ASSERT_TRUE(SurfaceAt(0, 5, rest));
    EXPECT_NEAR(boxes[0]->position().x, 0.0f, 0.3f);
    EXPECT_NEAR(boxes[0]->position().y, rest + 0.25f, 0.1f);
    for (auto* b : boxes) {
        Vec2 p = b->position();
        EXPECT_TRUE(bounds.Contains(p)) << "a box left the map at (" << p.x << ", " << p.y << ")";
    }
}

// Wherever a pan can take the camera, at every zoom, the map's own art fills the view: the
// camera's clear colour never shows. The opening view is kept as a reference picture.
TEST_P(MapArtTest, ArtFillsEveryView) {
    const std::string name = engine::ToString(GetParam());
    for (float size : kSizes) {
        for (Vec2 p : PanLimits(size)) {
            LookAt(p, size);
            auto shot = engine::Render::CaptureScreenshot();
            ASSERT_TRUE(shot);
            int clear = 0;
            for (const auto& px : shot->GetPixels())
                if (px.r == kClear.r && px.g == kClear.g && px.b == kClear.b) ++clear;
            EXPECT_EQ(clear, 0) << "size " << size << " at (" << p.x << ", " << p.y << ")";
        }
    }
    // Pictures to look at: the whole middle, both ends, the top and the opening view.
    const std::string folder = ShotFolder();
    LookAt({0, 0}, kSizes[2]);
    engine::Render::SaveScreenshot(folder + "/" + name + "-size5.png");
    auto limits = PanLimits(kOpeningSize);
    LookAt({limits.front().x, 0}, kOpeningSize);
    engine::Render::SaveScreenshot(folder + "/" + name + "-left.png");
    LookAt({limits.back().x, 0}, kOpeningSize);
    engine::Render::SaveScreenshot(folder + "/" + name + "-right.png");
    LookAt({0, limits.back().y}, kOpeningSize);
    engine::Render::SaveScreenshot(folder + "/" + name + "-top.png");
    LookAt({0, 0}, kOpeningSize);
    ASSERT_TRUE(engine::Render::SaveScreenshot(folder + "/" + name + ".png"));
    std::printf("%s: pictures in %s\n", MapPath(GetParam()).c_str(), folder.c_str());
    auto shot = engine::Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    engine::test::ExpectMatchesGolden(*shot, engine::test::GoldenPath(__FILE__, (name + ".png").c_str()), 40,
                                      "the opening view", (name + "-actual.png").c_str());
}

#define TW_ALL_MAPS ::testing::Values(MapSlot::Map1, MapSlot::Map2, MapSlot::Map3, MapSlot::Map4, MapSlot::Map5)
INSTANTIATE_TEST_SUITE_P(AllMaps, MapsTest, TW_ALL_MAPS, SlotName);
INSTANTIATE_TEST_SUITE_P(AllMaps, MapArtTest, TW_ALL_MAPS, SlotName);
