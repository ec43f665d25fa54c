// Sprite renderers drawn by the software renderer into a 200 x 200 render texture at 100
// pixels per unit: placement, rotation, mirroring, sorting, culling, the draw modes and bounds.
#include "RenderTestUtil.h"
#include "engine/core/Layers.h"
#include "engine/render/SortingLayers.h"

using namespace engine;
using rtest::Hex;

namespace {
// These are set by calling Hex before main starts, so Color::FromHex has to work with no harness
// running.
const Rgba8 kRed = Hex("#ff0000"), kBlue = Hex("#0000ff"), kGreen = Hex("#00ff00"), kBlack = Hex("#000000");

// Members are built in the order they are declared and destroyed in reverse. The harness must
// therefore stay above the view, because MakeView creates a game object and a camera.
class SpriteRendererTest : public ::testing::Test {
protected:
    test::Harness h;
    rtest::View view = rtest::MakeView();
    // Changes to the scene become visible only through a new frame, so each call runs one and then
    // returns a new copy of the target. Textures from earlier calls keep their old picture.
    std::shared_ptr<Texture> Frame() {
        h.RunFrames(1);
        return view.Read();
    }
};
}  // namespace

TEST_F(SpriteRendererTest, DrawsAtItsPositionAndSizeInPixels) {
    rtest::AddSprite("Box", rtest::SolidSprite(20, 10, kRed), {0.5f, -0.25f});
    auto f = Frame();
    // Centre (150, 75), 20 x 10 pixels: x 140..159, y 70..79.
    EXPECT_RGBA_NEAR(f->GetPixel(140, 70), kRed, 0);
    // The first two probes are opposite corner pixels of the box; the other four lie one pixel
    // outside each side, so an error of a single pixel in place or size fails.
    EXPECT_RGBA_NEAR(f->GetPixel(159, 79), kRed, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(139, 75), kBlack, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(160, 75), kBlack, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(150, 80), kBlack, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(150, 69), kBlack, 0);
}

TEST_F(SpriteRendererTest, RotationAndNegativeScaleMoveTheHalves) {
    // Positive angles turn counter-clockwise and the scale applies before the rotation. At 90
    // degrees the red left half ends up below the centre, at y 92; mirrored first, it is on the
    // right and then turns to the top, at y 108. In the doubled case x 82 and 118 lie outside the
    // 90 to 109 that an unscaled sprite covers, so they test the size too.
    struct Case {
        const char* name;
        float rotation;
        Vec2 scale;
        Vec2 redProbe, blueProbe;  // pixels
    } cases[] = {
        {"plain", 0, {1, 1}, {92, 100}, {108, 100}},
        {"rotated 90", 90, {1, 1}, {100, 92}, {100, 108}},
        {"rotated 180", 180, {1, 1}, {108, 100}, {92, 100}},
        {"mirrored x", 0, {-1, 1}, {108, 100}, {92, 100}},
        {"mirrored and rotated 90", 90, {-1, 1}, {100, 108}, {100, 92}},
        {"scaled twice", 0, {2, 2}, {82, 100}, {118, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sr = rtest::AddSprite("Split", rtest::SplitSprite(20, 20, kRed, kBlue));
        sr->transform()->SetRotation(c.rotation);
        sr->transform()->SetLocalScale(c.scale);
        auto f = Frame();
        EXPECT_RGBA_NEAR(f->GetPixel(int(c.redProbe.x), int(c.redProbe.y)), kRed, 0);
        EXPECT_RGBA_NEAR(f->GetPixel(int(c.blueProbe.x), int(c.blueProbe.y)), kBlue, 0);
        Destroy(sr->gameObject());
        // A frame runs after Destroy so that the old sprite is gone before the next case puts its
        // own in the same place.
        h.RunFrames(1);
    }
}

TEST_F(SpriteRendererTest, MirroredParentMirrorsItsChildren) {
    GameObject* parent = CreateObject("Holder");
    parent->transform()->SetLocalScale(Vec2{-1, 1});
    auto* sr = rtest::AddSprite("Split", rtest::SplitSprite(20, 20, kRed, kBlue), {0.3f, 0}, nullptr);
    sr->gameObject()->SetParent(parent, false);
    // The local position is set again after the parent changes, so the result does not depend on
    // what SetParent did with the old one. The parent's scale turns it into -1 * 0.3 = -0.3, and
    // the sprite covers x 60 to 79.
    sr->transform()->SetLocalPosition(Vec2{0.3f, 0});
    auto f = Frame();
    // The child sits at x -0.3 (pixel 70) with its halves swapped.
    EXPECT_RGBA_NEAR(f->GetPixel(65, 100), kBlue, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(75, 100), kRed, 0);
}

TEST_F(SpriteRendererTest, SortsByLayerThenOrderThenCreation) {
    struct Entry { const char* layer; int order; Rgba8 color; };
    // A is created before B in every case, so creation order favours blue. Where red is expected
    // on top, the sorting order or the layer must have overruled it; the Foreground case also
    // gives red the much lower order, to show that the layer is compared first.
    struct Case { const char* name; Entry a, b; Rgba8 top; } cases[] = {
        {"later creation on top", {"Default", 0, kRed}, {"Default", 0, kBlue}, kBlue},
        {"higher order wins over creation", {"Default", 5, kRed}, {"Default", 0, kBlue}, kRed},
        {"negative order goes under", {"Default", 0, kRed}, {"Default", -1, kBlue}, kRed},
        {"layer beats order", {"Foreground", -100, kRed}, {"Background", 100, kBlue}, kRed},
        {"layer list order", {"Effects", 0, kRed}, {"Characters", 0, kBlue}, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = rtest::AddSprite("A", rtest::SolidSprite(20, 20, c.a.color));
        a->SetSortingLayerName(c.a.layer);
        a->SetSortingOrder(c.a.order);
        auto* b = rtest::AddSprite("B", rtest::SolidSprite(20, 20, c.b.color));
        b->SetSortingLayerName(c.b.layer);
        b->SetSortingOrder(c.b.order);
        EXPECT_RGBA_NEAR(Frame()->GetPixel(100, 100), c.top, 0);
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        h.RunFrames(1);
    }
}

TEST_F(SpriteRendererTest, SortingLayerNamesComeFromTheProjectList) {
    auto* sr = rtest::AddSprite("A", rtest::SolidSprite(4, 4, kRed));
    EXPECT_EQ(sr->sortingLayerName(), "Default");
    sr->SetSortingLayerName("Highlight");
    EXPECT_EQ(sr->sortingLayerName(), "Highlight");
    EXPECT_EQ(sr->sortingLayer(), SortingLayers::IndexOf("Highlight"));
    LogCapture log;
    // An unknown name leaves the current layer in place and logs one warning.
    sr->SetSortingLayerName("NoSuchLayer");
    EXPECT_EQ(sr->sortingLayerName(), "Highlight");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // A lower index is drawn further back, so these comparisons pin down parts of the stacking
    // order.
    EXPECT_LT(SortingLayers::IndexOf("Background"), SortingLayers::IndexOf("Default"));
    EXPECT_LT(SortingLayers::IndexOf("Highlight"), SortingLayers::IndexOf("Foreground"));
}

// Each sprite is hidden in a different way (component disabled, object inactive, layer masked out,
// alpha zero) and has a place of its own, so a failing probe tells which way broke.
TEST_F(SpriteRendererTest, HiddenRenderersDrawNothing) {
    auto* off = rtest::AddSprite("Disabled", rtest::SolidSprite(20, 20, kRed), {-0.5f, 0});
    off->SetEnabled(false);
    auto* inactive = rtest::AddSprite("Inactive", rtest::SolidSprite(20, 20, kRed), {0.5f, 0});
    inactive->gameObject()->SetActive(false);
    auto* culled = rtest::AddSprite("Culled", rtest::SolidSprite(20, 20, kRed), {0, 0.5f});
    culled->gameObject()->SetLayer(Layers::NameToLayer("Effect"));
    // Only the bit of the Effect layer is cleared, so the other three sprites are not hidden by
    // the mask.
    view.camera->SetCullingMask(~Layers::Mask(Layers::NameToLayer("Effect")));
    auto* clear = rtest::AddSprite("Transparent", rtest::SolidSprite(20, 20, kRed), {0, -0.5f});
    clear->SetColor(Color(1, 1, 1, 0));
    auto f = Frame();
    for (auto [x, y] : {std::pair{50, 100}, {150, 100}, {100, 150}, {100, 50}}) EXPECT_RGBA_NEAR(f->GetPixel(x, y), kBlack, 0);

    // Switching them back on shows them.
    off->SetEnabled(true);
    inactive->gameObject()->SetActive(true);
    view.camera->SetCullingMask(~0u);
    f = Frame();
    // The probe at (100, 50) is left out here because the transparent sprite keeps its zero alpha.
    for (auto [x, y] : {std::pair{50, 100}, {150, 100}, {100, 150}}) EXPECT_RGBA_NEAR(f->GetPixel(x, y), kRed, 0);
}

TEST_F(SpriteRendererTest, ColourTintsAndConvertsToEightBit) {
    auto* sr = rtest::AddSprite("Tinted", rtest::SolidSprite(20, 20, Hex("#ffffff")));
    sr->SetColor(Color(1, 0.5f, 0, 1));
    // 0.5 * 255 = 127.5 is rounded up to 128.
    EXPECT_EQ(sr->color32(), (Rgba8{255, 128, 0, 255}));
    EXPECT_RGBA_NEAR(Frame()->GetPixel(100, 100), (Rgba8{255, 128, 0, 255}), 1);
    sr->SetColor32(Rgba8{0, 0, 255, 128});
    EXPECT_NEAR(sr->color().a, 128 / 255.0f, 1e-6f);
    // Half-transparent blue over black.
    EXPECT_RGBA_NEAR(Frame()->GetPixel(100, 100), (Rgba8{0, 0, 128, 255}), 2);
    // Each channel is judged by itself: NaN and infinity leave red and blue as the previous colour
    // had them, while the finite green is taken over and goes from 0 to 1.
    sr->SetColor(Color(NAN, 1, INFINITY, 1));
    EXPECT_EQ(sr->color().r, 0.0f);  // kept
    EXPECT_EQ(sr->color().b, 1.0f);  // kept
    EXPECT_EQ(sr->color().g, 1.0f);
}

TEST_F(SpriteRendererTest, SpriteCanBeSwappedAtRunTime) {
    auto* sr = rtest::AddSprite("Swap", rtest::SolidSprite(20, 20, kRed));
    EXPECT_RGBA_NEAR(Frame()->GetPixel(100, 100), kRed, 0);
    sr->SetSprite(rtest::SolidSprite(40, 40, kGreen));
    auto f = Frame();
    EXPECT_RGBA_NEAR(f->GetPixel(100, 100), kGreen, 0);
    // The 40-pixel sprite covers x 80 to 119 and the old one only 90 to 109, so x 82 shows that
    // the size changed along with the picture.
    EXPECT_RGBA_NEAR(f->GetPixel(82, 100), kGreen, 0);
    // A renderer without a sprite is allowed and draws nothing.
    sr->SetSprite(nullptr);
    EXPECT_RGBA_NEAR(Frame()->GetPixel(100, 100), kBlack, 0);
}

TEST_F(SpriteRendererTest, SlicedModeKeepsBordersAndStretchesTheMiddle) {
    // 12 x 12 texels: a 3-texel red frame around a blue middle.
    auto tex = Texture::Create(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) tex->SetPixel(x, y, (x < 3 || y < 3 || x >= 9 || y >= 9) ? kRed : kBlue);
    auto sp = std::make_shared<Sprite>(tex, Rect{0, 0, 12, 12}, Vec2{0.5f, 0.5f}, 100.0f, SpriteBorder{3, 3, 3, 3});
    auto* sr = rtest::AddSprite("Panel", sp);
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    // No size has been set yet, so switching the mode gives the sprite's own 12 / 100 = 0.12
    // units.
    EXPECT_EQ(sr->size(), (Vec2{0.12f, 0.12f}));  // took the sprite's size
    sr->SetSize({1.0f, 0.5f});
    auto f = Frame();
    // 100 x 50 pixels centred: x 50..149, y 75..124; the frame stays 3 pixels wide.
    EXPECT_RGBA_NEAR(f->GetPixel(51, 100), kRed, 0);
    // Pixel 54 is the fifth from the left edge and so just past the 3-pixel frame. If the whole
    // sprite were stretched evenly, the frame would be 100 * 3 / 12 = 25 pixels wide and this
    // pixel would be red.
    EXPECT_RGBA_NEAR(f->GetPixel(54, 100), kBlue, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(148, 100), kRed, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(145, 100), kBlue, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(100, 76), kRed, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(100, 79), kBlue, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(49, 100), kBlack, 0);
    // The bounds follow the size set on the renderer, not the sprite's: half of 1.0 by 0.5 on
    // either side of the origin.
    Bounds b = sr->GetRendererBounds();
    EXPECT_NEAR(b.min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(b.max.y, 0.25f, 1e-5f);
}

TEST_F(SpriteRendererTest, NegativeDrawnSizeMirrors) {
    auto* sr = rtest::AddSprite("Split", rtest::SplitSprite(20, 20, kRed, kBlue));
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    // The picture is 40 pixels wide, x 80 to 119, with its halves swapped by the negative width.
    sr->SetSize({-0.4f, 0.2f});
    auto f = Frame();
    EXPECT_RGBA_NEAR(f->GetPixel(85, 100), kBlue, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(115, 100), kRed, 0);
    EXPECT_RGBA_NEAR(f->GetPixel(79, 100), kBlack, 0);
    Bounds b = sr->GetRendererBounds();
    // The bounds stay in order, with min below max, although the width is negative.
    EXPECT_NEAR(b.min.x, -0.2f, 1e-5f);
    EXPECT_NEAR(b.max.x, 0.2f, 1e-5f);
}

TEST_F(SpriteRendererTest, TiledModeRepeatsFromTheLowerLeft) {
    auto* sr = rtest::AddSprite("Tiles", rtest::SplitSprite(20, 20, kRed, kBlue));
    sr->SetDrawMode(SpriteDrawMode::Tiled);
    sr->SetSize({0.5f, 0.2f});  // two and a half tiles across
    auto f = Frame();
    // Drawn x 75..124: tiles start at 75, 95, 115 (the last one cut after 10 pixels).
    const struct { int x; Rgba8 c; } probes[] = {{76, kRed}, {90, kBlue}, {96, kRed}, {110, kBlue}, {120, kRed}, {124, kRed}, {126, kBlack}};
    for (auto p : probes) EXPECT_RGBA_NEAR(f->GetPixel(p.x, 100), p.c, 0) << "x " << p.x;
}

TEST_F(SpriteRendererTest, BoundsFollowTheTransform) {
    auto* sr = rtest::AddSprite("Box", rtest::SolidSprite(40, 20, kRed), {1, 2});
    Bounds b = sr->GetRendererBounds();
    // The sprite is 40 / 100 = 0.4 units wide around x 1, which gives 0.8 to 1.2.
    EXPECT_NEAR(b.min.x, 0.8f, 1e-5f);
    EXPECT_NEAR(b.max.x, 1.2f, 1e-5f);
    EXPECT_NEAR(b.min.y, 1.9f, 1e-5f);
    sr->transform()->SetRotation(90);
    sr->transform()->SetLocalScale(Vec2{-2, 1});
    // No frame has run since the transform changed, so the bounds must come from its current
    // values. The scale makes the box 0.8 x 0.2 and the quarter turn swaps the sides; the negative
    // scale must not give a negative size.
    b = sr->GetRendererBounds();
    EXPECT_NEAR(b.size().x, 0.2f, 1e-5f);
    EXPECT_NEAR(b.size().y, 0.8f, 1e-5f);
    EXPECT_NEAR(b.center().x, 1.0f, 1e-5f);
    sr->SetSprite(nullptr);
    // Without a sprite the bounds shrink to a point at the object's position.
    b = sr->GetRendererBounds();
    EXPECT_EQ(b.size(), (Vec2{0, 0}));
    EXPECT_NEAR(b.center().y, 2.0f, 1e-5f);
}

TEST_F(SpriteRendererTest, CameraMovesTheView) {
    rtest::AddSprite("Box", rtest::SolidSprite(20, 20, kRed), {3, 0});
    // The camera sees one unit to each side of its centre, so a box at x 3 is out of view until
    // the camera moves there.
    EXPECT_RGBA_NEAR(Frame()->GetPixel(100, 100), kBlack, 0);
    view.object->transform()->SetPosition(Vec2{3, 0});
    EXPECT_RGBA_NEAR(Frame()->GetPixel(100, 100), kRed, 0);
    // Setting the position from a Vec2 leaves z alone, so the camera keeps its distance from the
    // sprites.
    EXPECT_EQ(view.object->transform()->position().z, -10.0f);
}
