// Text rendered through SDL_ttf with DejaVu Sans into cached textures.
#include "RenderTestUtil.h"
#include "engine/render/Font.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextTexture.h"

using namespace engine;

namespace {
// Bounding box of the visibly drawn texels.
Rect InkBox(const Texture& t) {
    // The box starts inside out: any hit pulls x0 down and pushes x1 up from -1, so x1 still below
    // 0 after the loops means that no texel was visible.
    int x0 = t.width(), y0 = t.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.GetPixel(x, y).a > 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // Both ends are inclusive, so the size adds 1: ink from column 3 to column 7 is 5 wide.
    return x1 < 0 ? Rect{} : Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}
}  // namespace

// Update returns true when it had to render and false when text and style equal the last call;
// renderCount backs that up, so a needless render can't hide behind a correct return value.
TEST(Text, RendersInTheStyleColourAndOnlyAgainWhenSomethingChanges) {
    test::Harness h;
    TextTexture text;
    TextStyle style;
    style.size = 24;
    style.color = Color(1, 0, 0, 1);
    EXPECT_TRUE(text.Update("Hello", style));
    ASSERT_TRUE(text.texture());
    EXPECT_GT(text.size().x, 40);
    EXPECT_GE(text.size().y, 24);
    Rect ink = InkBox(*text.texture());
    EXPECT_GT(ink.width, 30);
    // Glyph edges have partial alpha, so the colour is taken from a fully opaque texel. If there
    // were none, solid would stay all zero and the comparison below would fail.
    Rgba8 solid{};
    for (auto p : text.texture()->GetPixels())
        if (p.a == 255) solid = p;
    EXPECT_EQ(solid, (Rgba8{255, 0, 0, 255}));

    EXPECT_FALSE(text.Update("Hello", style));
    EXPECT_FALSE(text.Update("Hello", style));
    EXPECT_EQ(text.renderCount(), 1);
    // The changes pile up: each is applied on top of the ones before it, so every step differs
    // from the last rendered state in a single property.
    struct Change { const char* what; std::function<void(std::string&, TextStyle&)> apply; } changes[] = {
        {"text", [](std::string& t, TextStyle&) { t = "Hello!"; }},
        {"size", [](std::string&, TextStyle& s) { s.size = 30; }},
        {"colour", [](std::string&, TextStyle& s) { s.color = Color(0, 1, 0, 1); }},
        {"bold", [](std::string&, TextStyle& s) { s.bold = true; }},
        {"wrap", [](std::string&, TextStyle& s) { s.wrapWidth = 50; }},
        {"alignment", [](std::string&, TextStyle& s) { s.alignment = TextAnchor::MiddleCenter; }},
    };
    std::string current = "Hello";
    int renders = 1;
    for (auto& c : changes) {
        c.apply(current, style);
        EXPECT_TRUE(text.Update(current, style)) << c.what;
        EXPECT_EQ(text.renderCount(), ++renders) << c.what;
        // The repeated call proves that the changed value was stored for the next comparison, not
        // merely noticed.
        EXPECT_FALSE(text.Update(current, style)) << c.what;
    }
}

TEST(Text, BiggerSizeBoldAndWrapChangeTheShape) {
    test::Harness h;
    TextStyle small;
    small.size = 14;
    TextStyle big = small;
    big.size = 28;
    Vec2 a = MeasureText("Tumblewick", small), b = MeasureText("Tumblewick", big);
    // Glyph widths need not scale exactly with the size, so any ratio from 1.75 to 2.25 passes.
    EXPECT_NEAR(b.x / a.x, 2.0f, 0.25f);
    TextStyle bold = small;
    bold.bold = true;
    EXPECT_GT(MeasureText("Tumblewick", bold).x, a.x);
    TextStyle wrapped = small;
    wrapped.wrapWidth = 60;
    Vec2 w = MeasureText("one two three four five", wrapped);
    EXPECT_LE(w.x, 60);
    // a.y is the height of one line in the same style. If it were 16, the wrapped text would have
    // to be taller than 40, which two such lines don't reach.
    EXPECT_GT(w.y, a.y * 2.5f);  // several lines
    Vec2 lines = MeasureText("one\ntwo", small);
    EXPECT_GT(lines.y, a.y * 1.5f);
    EXPECT_EQ(MeasureText("", small), (Vec2{0, 0}));
    TextTexture empty;
    // Empty text leaves texture() null, so callers have to test it before dereferencing.
    empty.Update("", small);
    EXPECT_EQ(empty.texture(), nullptr);
}

TEST(Text, PlaceAlignsInsideTheRectangleNineWays) {
    test::Harness h;
    TextTexture t;
    TextStyle s;
    s.size = 20;
    const Rect r{100, 50, 300, 200};
    // hx and vy index ex and ey below: 0 is left or bottom, 1 the middle, 2 right or top. Since y
    // grows upwards, the Upper anchors have vy 2.
    struct Case { TextAnchor a; int hx, vy; } cases[] = {
        {TextAnchor::UpperLeft, 0, 2},   {TextAnchor::UpperCenter, 1, 2}, {TextAnchor::UpperRight, 2, 2},
        {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 0},   {TextAnchor::LowerCenter, 1, 0}, {TextAnchor::LowerRight, 2, 0},
    };
    for (const Case& c : cases) {
        s.alignment = c.a;
        // The alignment reaches Place through the style given to Update, so Update has to run
        // first for each case.
        t.Update("Align", s);
        Rect p = t.Place(r);
        EXPECT_EQ(p.width, t.size().x);
        // With a text 60 wide the three left edges would be 100, 220 and 340.
        const float ex[3] = {r.x, r.x + (r.width - p.width) / 2, r.xMax() - p.width};
        const float ey[3] = {r.y, r.y + (r.height - p.height) / 2, r.yMax() - p.height};
        EXPECT_NEAR(p.x, ex[c.hx], 0.5f) << int(c.a);
        EXPECT_NEAR(p.y, ey[c.vy], 0.5f) << int(c.a);
    }
}

TEST(Text, DrawsIntoAScreenListAndCentredLinesShareACentre) {
    test::Harness h;
    TextStyle s;
    s.size = 18;
    s.alignment = TextAnchor::UpperCenter;
    TextTexture t;
    t.Update("short\na much longer line", s);
    const Texture& tex = *t.texture();
    // Ink of the top line (upper half) and of the bottom line share their centre.
    auto centreOfRows = [&](int y0, int y1) {
        int lo = tex.width(), hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < tex.width(); ++x)
                if (tex.GetPixel(x, y).a > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        return (lo + hi) / 2.0f;
    };
    EXPECT_NEAR(centreOfRows(tex.height() / 2, tex.height()), centreOfRows(0, tex.height() / 2), 3.0f);
    DrawList list(DrawList::Space::Screen);
    t.Draw(list, DrawState{}, Rect{0, 0, 400, 100});
    // Both lines of the text are in one texture, so a single quad draws them.
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.entries()[0].quad.texture, &tex);
}

TEST(Text, FontsLoadByPathAndMissingOnesLog) {
    test::Harness h;
    auto f = Font::Default(true);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->path(), Font::kDefaultBoldPath);
    EXPECT_GT(f->LineHeight(20), 18);
    auto byPath = LoadFont(Font::kDefaultPath);
    ASSERT_TRUE(byPath);
    EXPECT_EQ(LoadFont(Font::kDefaultPath), byPath);  // cached
    TextStyle s;
    s.font = byPath;
    EXPECT_GT(MeasureText("x", s).x, 0);
    // The capture begins after the successful loads, so the count covers the missing font alone.
    LogCapture log;
    EXPECT_EQ(LoadFont("Fonts/NoSuchFont"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}
