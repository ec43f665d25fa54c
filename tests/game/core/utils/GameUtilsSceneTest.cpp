/*
 * Exercises the game helpers that need engine objects, pictures, physics or a running clock, along
 * with some plain angle, grid and vector helpers. Tests on the fixture have a harness and can
 * create objects and run frames; the others call the helpers directly on values and textures they
 * build themselves. Picture tests paint a few known pixels, pass the texture or a sprite made from
 * it to a helper, and read single pixels back. Pixel row 0 is the bottom row throughout.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/CommaLocale.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextTexture.h"
#include "engine/render/Texture.h"
#include "support/Harness.h"

using namespace Tumblewick;
using engine::Rgba8;

namespace {

const Rgba8 kClear{0, 0, 0, 0};
const Rgba8 kRed{255, 0, 0, 255};

// A texture filled with one colour, with a few pixels set.
std::shared_ptr<engine::Texture> Picture(int w, int h, Rgba8 fill,
                                         std::initializer_list<std::pair<engine::Vec2, Rgba8>> pixels = {}) {
    auto t = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, fill);
    // The listed pixels are written after the fill and so replace it. Positions come as floats and
    // are cut to whole numbers; they have to lie inside the texture.
    for (auto& [at, c] : pixels) t->SetPixel(static_cast<int>(at.x), static_cast<int>(at.y), c);
    t->Apply();
    return t;
}

// Gives each test its own harness. The time scale goes back to 1 in TearDown, which runs before
// the harness member is destroyed, so a test that stopped the clock does not slow or stop the next
// one.
class GameUtilsSceneTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Time::SetTimeScale(1); }
    engine::test::Harness harness;
};

}  // namespace

TEST_F(GameUtilsSceneTest, TimeScaleSetsThePhysicsStepAndHoldsAudioAtZero) {
    struct Case {
        float scale, step;
        bool audioHeld;
    };
    // The physics step is 0.02 times the scale, so 0.2 gives 0.004. At scale 0 that product would
    // be a step of 0, so the normal 0.02 is expected instead. Zero comes both first and last to
    // show that audio is released when time runs and held again afterwards.
    for (const Case& c : {Case{0, 0.02f, true}, Case{0.2f, 0.004f, false}, Case{1, 0.02f, false}, Case{0, 0.02f, true}}) {
        SCOPED_TRACE(c.scale);
        GameUtils::SetTimeScale(c.scale);
        // Read after the scale is set but before the frames run, so the comparison covers only
        // time passed at this scale.
        const double before = engine::Time::time();
        harness.RunFrames(2);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), c.step);
        EXPECT_EQ(engine::Audio::paused(), c.audioHeld);
        EXPECT_EQ(engine::Time::time() > before, c.scale > 0) << "the game clock stands still only at 0";
    }
}

TEST(GameUtilsAngles, WholeTurnsAreTakenOffThenTheAngleIsBroughtIntoRange) {
    struct Case {
        float angle, min, max, from, inRange;
    };
    // WrapAngleFrom gives the same angle within one turn starting at min: 725 - 720 = 5, and
    // -900.5 + 1080 = 179.5. The upper end is kept, so 180 does not become -180. WrapAngleInRange
    // also compares with max. In the last case 30 is above 20, so a turn comes off and the result
    // is -330, below min: a range narrower than a full turn does not guarantee a result inside it.
    const Case cases[] = {
        {725, -180, 180, 5, 5},
        {-190, -180, 180, 170, 170},
        {270, -180, 180, -90, -90},
        {180, -180, 180, 180, 180},
        {-900.5f, 0, 360, 179.5f, 179.5f},
        {30, 0, 20, 30, 30 - 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(GameUtils::WrapAngleFrom(c.angle, c.min), c.from, 1e-4f);
        EXPECT_NEAR(GameUtils::WrapAngleInRange(c.angle, c.min, c.max), c.inRange, 1e-4f);
    }
}

TEST(GameUtilsGrids, BoundsAndClamping) {
    EXPECT_TRUE(GameUtils::IsInGrid(0, 0, 4, 3));
    // The sizes are counts, so in a grid of 4 by 3 the last cell is (3, 2).
    EXPECT_TRUE(GameUtils::IsInGrid(3, 2, 4, 3));
    EXPECT_FALSE(GameUtils::IsInGrid(4, 0, 4, 3));
    EXPECT_FALSE(GameUtils::IsInGrid(0, 3, 4, 3));
    EXPECT_FALSE(GameUtils::IsInGrid(-1, 0, 4, 3));
    // Each axis is clamped separately: -3 goes up to 0 and 8 goes down to 2, the last row.
    EXPECT_EQ(GameUtils::ClampToGrid(-3, 3 + 5, 4, 3), (IntPoint{0, 2}));
    EXPECT_EQ(GameUtils::ClampToGrid(9, -1, 4, 3), (IntPoint{3, 0}));
    EXPECT_EQ(GameUtils::ClampToGrid(1, 1, 4, 3), (IntPoint{1, 1}));
}

TEST(GameUtilsVectors, ParseVector3ReadsBracketedDecimalPointText) {
    engine::Vec3 v, comma;
    {
        // The comma locale is in force only while this object lives. The same text is parsed
        // inside the block and again after it, and the results must agree; number reading that
        // follows the locale would stop at the point and take 1.5 as 1.
        twtest::CommaLocale locale;
        TW_REQUIRE_COMMA_LOCALE(locale);
        comma = GameUtils::ParseVector3("(1.5,2,-3)");
    }
    v = GameUtils::ParseVector3("(1.5,2,-3)");
    EXPECT_EQ(v, (engine::Vec3{1.5f, 2, -3}));
    EXPECT_EQ(comma, v) << "the decimal point whatever the locale";
    // Spaces after the commas are accepted and a fourth number is ignored.
    EXPECT_EQ(GameUtils::ParseVector3("(0.25, -1, 4, 9)"), (engine::Vec3{0.25f, -1, 4}));
    EXPECT_EQ(GameUtils::ComponentProduct({2, 3, -4}), -24.0f);

    engine::LogCapture log;
    // Numbers read before the bad part are kept and the rest stay 0. The two bad texts give two
    // warnings together, not one for each component that is missing.
    EXPECT_EQ(GameUtils::ParseVector3("(1,x)"), (engine::Vec3{1, 0, 0}));
    EXPECT_EQ(GameUtils::ParseVector3(""), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);

    auto list = GameUtils::ParseVector3List("(1,2,3);(4,5,6)", ';');
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], (engine::Vec3{4, 5, 6}));
}

TEST_F(GameUtilsSceneTest, LoadingSpritesAndTexts) {
    EXPECT_EQ(GameUtils::LoadSprite(""), nullptr);
    // The part before the comma names the sheet and the part after it the sprite inside. Both ways
    // of asking must return the same sprite, not an equal copy.
    auto green = GameUtils::LoadSprite("UI/flags,flags_green");
    ASSERT_TRUE(green);
    EXPECT_EQ(green->name(), "flags_green");
    EXPECT_EQ(GameUtils::LoadSpriteFromSheet("UI/flags", "flags_green"), green);
    EXPECT_EQ(GameUtils::LoadSpriteFromSheet("UI/flags", "flags_purple"), nullptr);
    EXPECT_TRUE(GameUtils::LoadSprite("UI/gold"));

    const std::string actions = GameUtils::LoadTextResource("Data/Actions");
    // rfind with start 0 can only match at the very beginning, so this is a starts-with test that
    // does not search the whole table.
    EXPECT_EQ(actions.rfind("actionId", 0), 0u) << actions.substr(0, 40);
    engine::LogCapture log;
    EXPECT_EQ(GameUtils::LoadTextResource("Data/NoSuchTable"), "");
    // A path that climbs out of the resource folder gives empty text, just as a missing table
    // does.
    EXPECT_EQ(GameUtils::LoadTextResource("../outside"), "");
}

TEST(GameUtilsPictures, TintMakesAOneColourSilhouette) {
    // The second pixel has alpha 1, the smallest value that is not fully transparent. Its colour
    // differs from the first, yet both must come out as the same solid green.
    auto source = Picture(4, 2, kClear, {{{0, 0}, kRed}, {{3, 1}, Rgba8{10, 20, 30, 1}}});
    auto sprite = engine::SpriteFromTexture(source, {}, {0.25f, 0.5f});
    auto tinted = GameUtils::TintSprite(*sprite, engine::Color(0, 1, 0, 1), 50);
    ASSERT_TRUE(tinted);
    const engine::Texture& t = *tinted->texture();
    ASSERT_EQ(t.width(), 4);
    ASSERT_EQ(t.height(), 2);
    EXPECT_EQ(t.filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(t.GetPixel(0, 0), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(t.GetPixel(3, 1), (Rgba8{0, 255, 0, 255})) << "any alpha above 0 counts";
    EXPECT_EQ(t.GetPixel(1, 0), kClear);
    // Pixels per unit come from the argument, while the pivot is carried over from the source
    // sprite.
    EXPECT_FLOAT_EQ(tinted->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(tinted->pivotNormalized(), (engine::Vec2{0.25f, 0.5f}));
}

TEST(GameUtilsPictures, FillRepeatsThePatternOverOpaquePixelsOnly) {
    // One opaque pixel at (1, 0), enlarged by 2, covers x 2 to 3 and y 0 to 1 of the 4 by 4
    // result.
    auto source = Picture(2, 2, kClear, {{{1, 0}, kRed}});
    auto sprite = engine::SpriteFromTexture(source);
    auto pattern = engine::Texture::Create(4, 4);
    // Every pattern pixel has its own colour, (3, 1) being {30, 10, 7, 255}, so a shifted or
    // enlarged pattern would show up.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pattern->SetPixel(x, y, Rgba8{static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 7, 255});
    auto filled = GameUtils::FillSpriteWithTexture(*sprite, *pattern, 2, 100);
    ASSERT_TRUE(filled);
    const engine::Texture& t = *filled->texture();
    ASSERT_EQ(t.width(), 4);
    ASSERT_EQ(t.height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool underOpaque = x >= 2 && y < 2;
            EXPECT_EQ(t.GetPixel(x, y), underOpaque ? pattern->GetPixel(x, y) : kClear);
        }
    EXPECT_EQ(filled->pivotNormalized(), (engine::Vec2{0.5f, 0.5f}));
    engine::LogCapture log;
    // A factor of 0 would leave a picture without pixels, so no sprite is made.
    EXPECT_EQ(GameUtils::FillSpriteWithTexture(*sprite, *pattern, 0, 100), nullptr);
}

TEST(GameUtilsPictures, OverlayBlendsTheBlockAtItsAnchor) {
    auto base = Picture(4, 4, kRed);
    auto block = Picture(2, 2, Rgba8{0, 0, 255, 128});
    struct Case {
        engine::TextAnchor anchor;
        int x, y;  // lower-left corner of the block
    };
    // The free space is 4 - 2 = 2 pixels on each axis. An anchor puts none, half or all of it
    // before the block, which gives corners at 0, 1 or 2.
    for (const Case& c : {Case{engine::TextAnchor::UpperRight, 2, 2}, Case{engine::TextAnchor::LowerLeft, 0, 0},
                          Case{engine::TextAnchor::MiddleCenter, 1, 1}, Case{engine::TextAnchor::UpperLeft, 0, 2}}) {
        SCOPED_TRACE(engine::ToString(c.anchor));
        auto out = GameUtils::OverlayTexture(*base, *block, c.anchor);
        ASSERT_TRUE(out);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool covered = x >= c.x && x < c.x + 2 && y >= c.y && y < c.y + 2;
                const Rgba8 p = out->GetPixel(x, y);
                if (!covered) {
                    EXPECT_EQ(p, kRed) << x << "," << y;
                    continue;
                }
                // The block's alpha is 128 / 255, about 0.502. Red is 255 * 0.498 = 127, blue 255
                // * 0.502 = 128, and alpha 128 * 0.502 + 255 * 0.498 = 191. The tolerance of 1
                // allows for rounding either way.
                EXPECT_NEAR(p.r, 127, 1) << x << "," << y;
                EXPECT_NEAR(p.b, 128, 1) << x << "," << y;
                EXPECT_NEAR(p.a, 191, 1) << "alpha blends too";
            }
    }
    EXPECT_EQ(base->GetPixel(3, 3), kRed) << "the base is copied, not changed";
}

TEST(GameUtilsPictures, OpaqueNeighboursWithinTheGrid) {
    auto t = Picture(3, 3, kClear, {{{0, 0}, kRed}});
    // From (1, 1) the red pixel is a diagonal neighbour; from (0, 1) it is straight below, and
    // part of the surroundings lies outside the grid.
    EXPECT_TRUE(GameUtils::HasOpaqueNeighbour(1, 1, 3, 3, *t));
    EXPECT_TRUE(GameUtils::HasOpaqueNeighbour(0, 1, 3, 3, *t));
    EXPECT_FALSE(GameUtils::HasOpaqueNeighbour(0, 0, 3, 3, *t)) << "the pixel itself is not its neighbour";
    EXPECT_FALSE(GameUtils::HasOpaqueNeighbour(2, 2, 3, 3, *t));
    auto corner = Picture(3, 3, kClear, {{{2, 2}, kRed}});
    EXPECT_TRUE(GameUtils::HasOpaqueNeighbour(1, 1, 3, 3, *corner));
    // The red pixel at (2, 2) exists in the texture, but a 2 by 2 grid ends at (1, 1). The size
    // passed in sets the limit, not the texture's own.
    EXPECT_FALSE(GameUtils::HasOpaqueNeighbour(1, 1, 2, 2, *corner)) << "neighbours outside the grid do not count";
}

TEST(GameUtilsPictures, SpritesTexturesAndBytes) {
    auto sheet = Picture(4, 4, kClear, {{{2, 1}, kRed}, {{3, 2}, Rgba8{1, 2, 3, 4}}});
    // The sprite starts at sheet pixel (2, 1), so (0, 0) of the copy is that pixel and (1, 1) is
    // sheet pixel (3, 2). Rounding 2.7 up to 3 would reach past the sheet's right edge.
    auto part = engine::SpriteFromTexture(sheet, engine::Rect{2, 1, 2.7f, 2});
    auto copy = GameUtils::TextureFromSprite(*part);
    ASSERT_EQ(copy->width(), 2) << "the rectangle's size, truncated";
    ASSERT_EQ(copy->height(), 2);
    EXPECT_EQ(copy->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(copy->GetPixel(0, 0), kRed);
    EXPECT_EQ(copy->GetPixel(1, 1), (Rgba8{1, 2, 3, 4}));

    const std::vector<uint8_t> png = Picture(3, 2, kRed)->EncodePNG();
    // Both loaders must give the same 3 by 2 picture, although the second is also passed a size of
    // 8 by 8. PNG is lossless, so the red can be compared exactly.
    for (auto sprite : {GameUtils::SpriteFromBytes(png), GameUtils::SpriteFromBytesSized(png, 8, 8)}) {
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture()->width(), 3) << "the picture sets the size";
        EXPECT_EQ(sprite->texture()->height(), 2);
        EXPECT_EQ(sprite->texture()->filterMode(), engine::FilterMode::Point);
        EXPECT_EQ(sprite->pivotNormalized(), (engine::Vec2{0.5f, 0.5f}));
        EXPECT_EQ(sprite->texture()->GetPixel(2, 1), kRed);
    }
    engine::LogCapture log;
    // Bytes that are no picture, and no bytes, give a null sprite that callers have to check for.
    EXPECT_EQ(GameUtils::SpriteFromBytes({1, 2, 3}), nullptr);
    EXPECT_EQ(GameUtils::SpriteFromBytes({}), nullptr);

    auto ppu = GameUtils::SpriteFromTextureWithPpu(sheet, 25);
    EXPECT_FLOAT_EQ(ppu->pixelsPerUnit(), 25.0f);
    EXPECT_EQ(GameUtils::SpriteFromTextureWithPivot(sheet, {0, 1})->pivotNormalized(), (engine::Vec2{0, 1}));
}

TEST(GameUtilsPictures, ResizeScalesThePictureAndSetsTheFilter) {
    auto t = Picture(2, 2, kClear, {{{1, 1}, kRed}});
    GameUtils::ResizeTexture(*t, 4, 6, false, engine::FilterMode::Bilinear);
    ASSERT_EQ(t->width(), 4);
    ASSERT_EQ(t->height(), 6);
    EXPECT_EQ(t->filterMode(), engine::FilterMode::Bilinear);
    // Only opposite corners are checked: the smooth filter may mix the colours of pixels between
    // them.
    EXPECT_EQ(t->GetPixel(3, 5), kRed);
    EXPECT_EQ(t->GetPixel(0, 0).a, 0);
    // The name is set because the error text ends with it, which tells a reader of the log which
    // texture was refused.
    t->SetName("wound");
    engine::LogCapture log;
    GameUtils::ResizeTexture(*t, 0, 3, false, engine::FilterMode::Point);
    EXPECT_EQ(t->width(), 4) << "left as it was";
    EXPECT_TRUE(log.Contains(std::string(GameUtils::kResizeTextureError) + "wound"));
}

TEST(GameUtilsPhysics, CollisionImpulseSumsNormalAndTangentParts) {
    // The tangent is the normal turned a quarter clockwise, (x, y) to (y, -x). The first contact
    // gives (1, 2) and the second (3, 2), so the sum is (4, 4).
    engine::Collision2D c;
    c.contactCount = 2;
    c.contacts[0] = {{0, 0}, {0, 1}, 2, 1};   // (0, 2) + (1, 0)
    c.contacts[1] = {{1, 0}, {1, 0}, 3, -2};  // (3, 0) + (0, -1) * -2
    const engine::Vec2 impulse = GameUtils::GetCollisionImpulse(c);
    EXPECT_NEAR(impulse.x, 4.0f, 1e-6f);
    EXPECT_NEAR(impulse.y, 4.0f, 1e-6f);
    // The contact entries are still filled in, so this shows that contactCount alone decides how
    // many are added.
    c.contactCount = 0;
    EXPECT_EQ(GameUtils::GetCollisionImpulse(c), (engine::Vec2{0, 0}));
}

namespace {
// Keeps the impulse of the first contact its object gets.
class ImpactProbe final : public engine::Component {
public:
    bool hit = false;
    engine::Vec2 impulse;
    void OnContactBegin(const engine::Collision2D& c) override {
        // Later contacts, such as those after a small bounce, must not replace the landing
        // impulse.
        if (hit) return;
        hit = true;
        impulse = GameUtils::GetCollisionImpulse(c);
    }
};
}  // namespace

TEST_F(GameUtilsSceneTest, AFallingBoxLandsWithAnUpwardImpulse) {
    auto* ground = engine::CreateObject("Ground");
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
    auto* box = engine::CreateObject("Crate");
    box->transform()->SetPosition(engine::Vec3{0, 3, 0});
    box->AddComponent<engine::Rigidbody2D>()->SetMass(2);
    box->AddComponent<engine::BoxCollider2D>();
    auto* probe = box->AddComponent<ImpactProbe>();
    // Stops at the first contact, or fails after 500 frames so that the impulse is not judged for
    // a crate that never landed.
    ASSERT_TRUE(harness.RunUntil([&] { return probe->hit; }, 500));
    // The limits check the direction of the push, not its exact strength, which depends on the
    // speed at landing.
    EXPECT_GT(probe->impulse.y, 1.0f) << "the ground pushes the crate up";
    EXPECT_NEAR(probe->impulse.x, 0.0f, 0.2f);
}

TEST_F(GameUtilsSceneTest, BoundsBodiesAndContainment) {
    auto* root = engine::CreateObject("Root");
    root->transform()->SetPosition(engine::Vec3{1, 1, 0});
    auto* picture = engine::CreateObject("Picture", root);
    picture->transform()->SetLocalPosition(engine::Vec3{2, 0, 0});
    // The picture's centre is at x = 1 + 2 = 3. At 100 pixels per unit it is 1 wide and 0.5 high,
    // so it spans x 2.5 to 3.5 and y 0.75 to 1.25. The lower x limit is still 1 because the bounds
    // start from the root's position.
    picture->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::SpriteFromTexture(Picture(100, 50, kRed)));
    auto* hidden = engine::CreateObject("Hidden", root);
    // If this inactive picture counted, the lower x limit would fall to -8.5.
    hidden->transform()->SetLocalPosition(engine::Vec3{-9, 0, 0});
    hidden->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::SpriteFromTexture(Picture(100, 100, kRed)));
    hidden->SetActive(false);
    const engine::Bounds b = GameUtils::GetRendererBounds(root);
    EXPECT_NEAR(b.min.x, 1.0f, 1e-4f) << "grown from the object's own position";
    EXPECT_NEAR(b.max.x, 3.5f, 1e-4f);
    EXPECT_NEAR(b.min.y, 0.75f, 1e-4f);
    EXPECT_NEAR(b.max.y, 1.25f, 1e-4f);

    auto* body = root->AddComponent<engine::Rigidbody2D>();
    auto* childBody = picture->AddComponent<engine::Rigidbody2D>();
    auto* offBody = hidden->AddComponent<engine::Rigidbody2D>();
    GameUtils::SetBodyTypeInChildren(root->transform(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(childBody->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(offBody->bodyType(), engine::RigidbodyType2D::Dynamic) << "only active bodies";

    auto* outer = engine::CreateObject("Outer")->AddComponent<engine::BoxCollider2D>();
    // The outer box spans -2 to 2 on both axes. Moved to x = 1.8, the inner one sticks out on the
    // right, and overlapping is not enough to count as inside.
    outer->SetSize({4, 4});
    auto* inner = engine::CreateObject("Inner")->AddComponent<engine::BoxCollider2D>();
    // A frame runs after the boxes are made, and again after the move, before the question is
    // asked.
    harness.RunFrames(1);
    EXPECT_TRUE(GameUtils::IsColliderInside(*inner, *outer));
    inner->transform()->SetPosition(engine::Vec3{1.8f, 0, 0});
    harness.RunFrames(1);
    EXPECT_FALSE(GameUtils::IsColliderInside(*inner, *outer));
    EXPECT_FALSE(GameUtils::IsColliderInside(*outer, *inner));
}

TEST_F(GameUtilsSceneTest, TouchesOffTheInterfaceAndTheDpiSize) {
    // The test makes no touches, so this covers the answer for a touch that does not exist, by
    // number as well.
    EXPECT_TRUE(GameUtils::IsFirstTouchOffUI()) << "no touch is over nothing";
    EXPECT_TRUE(GameUtils::IsTouchOffUI(3));
    const float scale = engine::Screen::dpi() / 160.0f;
    ASSERT_GT(scale, 0.0f);
    const float height = static_cast<float>(engine::Screen::height()) / scale;
    // The screen height without its density picks the base size. A screen 1280 pixels high at 320
    // dpi has scale 2 and height 640, so the base is 50 and the result 100. The limits are strict:
    // a height of exactly 720 also gets 50.
    const float base = height > 920 ? 92.0f : height > 720 ? 62.0f : height > 400 ? 50.0f : 32.0f;
    EXPECT_FLOAT_EQ(GameUtils::GetDpiScaledSize(), scale * base);
}
