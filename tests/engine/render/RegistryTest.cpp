// Rendering components copy with Instantiate and load from templates through the registry.
#include "RenderTestUtil.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

using namespace engine;

// The four components sit on one object and are copied by a single Instantiate call. Each is then
// fetched from the copy and checked before use, since a missing component would be a null pointer.
TEST(RenderRegistry, InstantiateCopiesEveryRenderingComponent) {
    test::Harness h;
    for (const char* name : {"SpriteRenderer", "Camera", "LineRenderer", "TrailRenderer"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    GameObject* src = CreateObject("Prop");
    auto* sr = src->AddComponent<SpriteRenderer>();
    sr->SetSprite(LoadSprite("Sprites/Tests/Box"));
    sr->SetColor(Color(0.5f, 0.25f, 1, 0.75f));
    sr->SetDrawMode(SpriteDrawMode::Tiled);
    // The negative width is deliberate input: the copy must keep the sign rather than clamp it.
    sr->SetSize({-1, 2});
    sr->SetSortingLayerName("Weapons");
    sr->SetSortingOrder(7);
    auto* lr = src->AddComponent<LineRenderer>();
    lr->SetPositions({{0, 0, 0}, {1, 1, 0}});
    lr->SetBezier(true);
    // The second offset is the one read back through inOffset(1) on the copy.
    lr->SetControlOffsets(1, {0, 0}, {0.5f, -0.5f});
    lr->SetWidth(0.01f);
    auto* tr = src->AddComponent<TrailRenderer>();
    tr->SetTime(2);
    tr->SetEmitting(false);
    auto* cam = src->AddComponent<Camera>();
    cam->SetOrthographicSize(4);
    cam->SetCullingMask(0x5);
    cam->SetClearFlags(CameraClearFlags::Nothing);
    // The copy must point at this same render texture, not at a duplicate of it. The final
    // comparison checks this, just as the sprite comparison does for the sprite.
    cam->SetTargetTexture(RenderTexture::Create(8, 8));

    GameObject* copy = Instantiate(src);
    ASSERT_TRUE(copy);
    auto* sr2 = copy->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr2);
    EXPECT_EQ(sr2->sprite(), sr->sprite());
    EXPECT_EQ(sr2->color(), sr->color());
    EXPECT_EQ(sr2->drawMode(), SpriteDrawMode::Tiled);
    EXPECT_EQ(sr2->size(), (Vec2{-1, 2}));
    EXPECT_EQ(sr2->sortingLayerName(), "Weapons");
    EXPECT_EQ(sr2->sortingOrder(), 7);
    auto* lr2 = copy->GetComponent<LineRenderer>();
    ASSERT_TRUE(lr2);
    EXPECT_EQ(lr2->positions(), lr->positions());
    EXPECT_TRUE(lr2->bezier());
    EXPECT_EQ(lr2->inOffset(1), (Vec2{0.5f, -0.5f}));
    // SetWidth was called on the source, and the start width is read back here to see that it
    // arrived.
    EXPECT_EQ(lr2->startWidth(), 0.01f);
    auto* tr2 = copy->GetComponent<TrailRenderer>();
    ASSERT_TRUE(tr2);
    EXPECT_EQ(tr2->time(), 2.0f);
    EXPECT_FALSE(tr2->emitting());
    auto* cam2 = copy->GetComponent<Camera>();
    ASSERT_TRUE(cam2);
    EXPECT_EQ(cam2->orthographicSize(), 4.0f);
    EXPECT_EQ(cam2->cullingMask(), 0x5u);
    EXPECT_EQ(cam2->clearFlags(), CameraClearFlags::Nothing);
    EXPECT_EQ(cam2->targetTexture(), cam->targetTexture());
}

TEST(RenderRegistry, RenderTexturesLoadAsResources) {
    test::Harness h;
    auto rt = Resources::Load<RenderTexture>("Sprites/Tests/Capture");
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->width(), 128);
    EXPECT_EQ(rt->height(), 64);
    // Loading the same path again must return the same object, so both callers share one render
    // texture.
    EXPECT_EQ(Resources::Load<RenderTexture>("Sprites/Tests/Capture"), rt);
    // The capture has to exist before the load, because the message is logged during it. A bad
    // description gives a null result and a line that mentions the width.
    LogCapture log;
    EXPECT_EQ(Resources::Load<RenderTexture>("Sprites/Tests/BadCapture"), nullptr);
    EXPECT_TRUE(log.Contains("width"));
}
