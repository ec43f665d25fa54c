// Loading sprites, sheets and side-cars by resource path, and the resource module's loaders.
#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"

using namespace engine;
using rtest::Hex;

TEST(RenderAssets, SheetGivesItsNamedSprites) {
    test::Harness h;
    auto all = LoadAllSprites("Sprites/Tests/flags");
    ASSERT_EQ(all.size(), 3u);
    const char* names[] = {"flags_red", "flags_green", "flags_yellow"};
    const Rgba8 colors[] = {Hex("#ff0000"), Hex("#00ff00"), Hex("#ffff00")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i]->name(), names[i]);
        EXPECT_EQ(all[i]->rect(), (Rect{16.0f * i, 0, 16, 12}));
        EXPECT_EQ(all[i]->texture(), all[0]->texture());  // one shared sheet texture
        auto own = TextureFromSprite(*all[i]);
        EXPECT_EQ(own->width(), 16);
        EXPECT_EQ(own->GetPixel(0, 5), Hex("#2b2d42"));  // the pole
        EXPECT_EQ(own->GetPixel(8, 5), colors[i]);
        EXPECT_EQ(LoadSprite("Sprites/Tests/flags", names[i]), all[i]);
    }
    EXPECT_EQ(all[2]->pivotNormalized(), (Vec2{0, 0}));  // its own pivot
    EXPECT_EQ(all[1]->pivotNormalized(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(LoadSprite("Sprites/Tests/flags"), all[0]);
    LogCapture log;
    EXPECT_EQ(LoadSprite("Sprites/Tests/flags", "flags_blue"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(RenderAssets, SideCarSetsScalePivotAndBorders) {
    test::Harness h;
    auto sp = LoadSprite("Sprites/Tests/TwoRows");
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(sp->pivotNormalized(), (Vec2{0, 0}));
    EXPECT_EQ(sp->border(), (SpriteBorder{1, 0, 1, 0}));
    EXPECT_EQ(sp->size(), (Vec2{4 / 50.0f, 2 / 50.0f}));
    // The image's top row is blue: it ends up at y 1 (rows count from the bottom).
    EXPECT_EQ(sp->texture()->GetPixel(0, 1), Hex("#0000ff"));
    EXPECT_EQ(sp->texture()->GetPixel(0, 0), Hex("#ff0000"));
    auto plain = LoadSprite("Sprites/Tests/Plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(plain->pivotNormalized(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(plain->texture()->filterMode(), FilterMode::Point);
    EXPECT_EQ(plain->name(), "Plain");
}

TEST(RenderAssets, BadFilesGiveNullAndOneLogLine) {
    test::Harness h;
    for (const char* path : {"Sprites/Tests/NoSuchSprite", "Sprites/Tests/Corrupt", "Sprites/Tests/Broken"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(LoadSprite(path), nullptr);
        EXPECT_EQ(LoadSprite(path), nullptr);  // cached: no second report
        EXPECT_EQ(LoadTexture(path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1u);
    }
    // A broken side-car is reported and the defaults apply.
    LogCapture log;
    auto sp = LoadSprite("Sprites/Tests/BadSidecar");
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(RenderAssets, ResourceModuleLoadsTheSameObjects) {
    test::Harness h;
    auto viaResources = Resources::Load<Sprite>("Sprites/Tests/Box");
    ASSERT_TRUE(viaResources);
    EXPECT_EQ(viaResources, LoadSprite("Sprites/Tests/Box"));
    EXPECT_EQ(Resources::Load<Texture>("Sprites/Tests/Box"), viaResources->texture());
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Tests/flags"), LoadSprite("Sprites/Tests/flags"));
    // 0.5 units plus the 2 px outline and a pixel of margin each side, pivot at the centre.
    EXPECT_EQ(viaResources->texture()->width(), 54);
    EXPECT_EQ(viaResources->pivotNormalized(), (Vec2{0.5f, 0.5f}));
    LogCapture log;
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Tests/Missing"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}
