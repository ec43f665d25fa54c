// Line and trail renderers: their geometry, Bezier spans and what reaches the pixels.
#include "RenderTestUtil.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using rtest::Hex;

namespace {
LineRenderer* MakeLine(const std::vector<Vec3>& pts) {
    GameObject* g = CreateObject("Line");
    auto* lr = g->AddComponent<LineRenderer>();
    lr->SetPositions(pts);
    return lr;
}
}  // namespace

// Three points give 3 x 2 = 6 vertices, and the two spans between them give 2 x 2 triangles, or 12
// indices.
TEST(LineRenderer, StripHasTwoVerticesPerPointWithInterpolatedWidthAndColour) {
    test::Harness h;
    auto* lr = MakeLine({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    lr->SetStartWidth(0.2f);
    lr->SetEndWidth(0.6f);
    lr->SetStartColor(Color(1, 0, 0, 1));
    lr->SetEndColor(Color(0, 0, 1, 0));
    std::vector<Vertex> v;
    std::vector<int> idx;
    lr->BuildGeometry(v, idx);
    ASSERT_EQ(v.size(), 6u);
    ASSERT_EQ(idx.size(), 12u);
    // Widths follow the distance along the line: 0.2 at 0, 0.3 at 1 of 3, 0.6 at the end.
    const float widths[3] = {0.2f, 0.2f + 0.4f / 3, 0.6f};
    // Vertices 2i and 2i + 1 are the two sides of the line at point i, so their distance is the
    // width there and their average lies on the point.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Vec2::Distance(v[i * 2].position, v[i * 2 + 1].position), widths[i], 1e-4f) << i;
        EXPECT_NEAR((v[i * 2].position + v[i * 2 + 1].position).x * 0.5f, lr->GetPosition(i).x, 1e-5f);
    }
    // Vertex 2 belongs to the middle point, a third of the way along by distance, so red has
    // fallen from 1 to 2/3. Going by point index would give 1/2 instead.
    EXPECT_NEAR(v[2].color.r, 2.0f / 3, 1e-4f);
    EXPECT_NEAR(v[5].color.a, 0.0f, 1e-6f);
}

TEST(LineRenderer, RepeatedPointsAndShortLinesAreHandled) {
    test::Harness h;
    // A single point has no direction or length, so no triangles may come out.
    auto* lr = MakeLine({{1, 1, 0}});
    std::vector<Vertex> v;
    std::vector<int> idx;
    lr->BuildGeometry(v, idx);
    EXPECT_TRUE(idx.empty());
    // Neighbouring duplicates collapse: four points become two distinct ones, hence four vertices.
    // A zero-length span would have no direction to widen the line across.
    lr->SetPositions({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    lr->BuildGeometry(v, idx);
    EXPECT_EQ(v.size(), 4u);
    lr->SetPosition(7, {1, 1, 1});  // out of range: ignored
    // The NaN must not be stored, but the valid y of the same call is. Point 1 had x = 0 before,
    // so 0 is expected, and a stored NaN would fail because it equals nothing.
    lr->SetPosition(1, {NAN, 2, 0});
    EXPECT_EQ(lr->GetPosition(1), (Vec3{0, 2, 0}));
}

TEST(LineRenderer, BezierSpansUseSixteenSegmentsThroughTheControlOffsets) {
    test::Harness h;
    auto* lr = MakeLine({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    lr->SetBezier(true);
    // The first offset shapes the span leaving the point, the second the span arriving at it, both
    // relative to the point. Span 0 uses the first offset of point 0 and the second of point 1,
    // giving controls (0, 1) and (2, 1).
    lr->SetControlOffsets(0, {0, 1}, {0, 0});
    lr->SetControlOffsets(1, {0, -1}, {0, 1});
    std::vector<Vec2> pts = lr->BuildPolyline();
    // The spans share their joint, so it is counted once: the start plus 16 points per span. Index
    // 16 is the joint, and 8 and 24 are the midpoints.
    ASSERT_EQ(pts.size(), 1u + 2u * LineRenderer::kBezierSegments);
    EXPECT_EQ(pts.front(), (Vec2{0, 0}));
    EXPECT_NEAR(pts[16].x, 2, 1e-5f);
    EXPECT_NEAR(pts[16].y, 0, 1e-5f);
    // Midpoint of span 0: (p0 + 3 c1 + 3 c2 + p3) / 8 with c1 = (0, 1), c2 = (2, 1).
    EXPECT_NEAR(pts[8].x, (0 + 0 + 6 + 2) / 8.0f, 1e-5f);
    EXPECT_NEAR(pts[8].y, (0 + 3 + 3 + 0) / 8.0f, 1e-5f);
    // The second span has controls (2, -1) and (4, 0), so its midpoint has y = 3 * -1 / 8 =
    // -0.375.
    EXPECT_GT(pts[24].y, -1.0f);
    EXPECT_LT(pts[24].y, 0.0f);  // the second span sags below
    lr->SetBezier(false);
    EXPECT_EQ(lr->BuildPolyline().size(), 3u);
}

TEST(LineRenderer, LocalSpaceFollowsTheTransform) {
    test::Harness h;
    auto* lr = MakeLine({{0, 0, 0}, {1, 0, 0}});
    lr->SetUseWorldSpace(false);
    lr->transform()->SetPosition(Vec2{5, 5});
    lr->transform()->SetRotation(90);
    auto pts = lr->BuildPolyline();
    // The local point (1, 0) turned by 90 degrees is (0, 1), and moving it by (5, 5) gives (5, 6).
    // In world space the same stored point is used as it is, so x returns to 1.
    EXPECT_NEAR(pts[1].x, 5, 1e-5f);
    EXPECT_NEAR(pts[1].y, 6, 1e-5f);
    lr->SetUseWorldSpace(true);
    EXPECT_NEAR(lr->BuildPolyline()[1].x, 1, 1e-5f);
    Bounds b = lr->GetRendererBounds();
    EXPECT_NEAR(b.max.x, 1.05f, 1e-5f);
}

TEST(LineRenderer, DrawsIntoTheFrameWithItsSorting) {
    test::Harness h;
    auto view = rtest::MakeView(100, 100, 100);
    auto* lr = MakeLine({{-0.4f, 0, 0}, {0.4f, 0, 0}});
    lr->SetWidth(0.1f);
    lr->SetColor(Color(1, 0, 0, 1));
    lr->SetSortingOrder(1);
    auto* sr = rtest::AddSprite("Under", rtest::SolidSprite(20, 40, Hex("#0000ff")));
    h.RunFrames(1);
    auto f = view.Read();
    EXPECT_RGBA_NEAR(f->GetPixel(20, 50), Hex("#ff0000"), 0);
    EXPECT_RGBA_NEAR(f->GetPixel(50, 50), Hex("#ff0000"), 0);  // over the sprite
    EXPECT_RGBA_NEAR(f->GetPixel(50, 60), Hex("#0000ff"), 0);
    EXPECT_RGBA_NEAR(f->GetPixel(20, 58), Hex("#000000"), 0);  // 0.1 wide: rows 45..54
    // Raising the sprite above the line's order 1 must swap which of them covers the shared pixel,
    // although neither has moved.
    sr->SetSortingOrder(2);
    h.RunFrames(1);
    EXPECT_RGBA_NEAR(view.Read()->GetPixel(50, 50), Hex("#0000ff"), 0);
}

TEST(TrailRenderer, LeavesPointsThatAgeOutAndStopsWhenNotEmitting) {
    test::HarnessOptions opt;
    opt.frameDelta = 0.05f;
    test::Harness h(opt);
    GameObject* g = CreateObject("Blade");
    auto* tr = g->AddComponent<TrailRenderer>();
    tr->SetTime(0.5f);
    tr->SetStartWidth(0.2f);
    tr->SetStartColor(Color(1, 1, 1, 1));
    for (int i = 0; i < 5; ++i) {
        // The object moves before each frame, so each of the five frames finds it in a new place
        // and adds a point.
        g->transform()->SetPosition(Vec2{i * 0.1f, 0});
        h.RunFrames(1);
    }
    EXPECT_EQ(tr->pointCount(), 5);
    std::vector<Vertex> v;
    std::vector<int> idx;
    tr->BuildGeometry(v, idx);
    ASSERT_FALSE(v.empty());
    // Newest end opaque at the start width; the oldest (0.2 s of 0.5 s old) has faded and narrowed.
    EXPECT_NEAR(v.back().color.a, 1.0f, 1e-4f);
    EXPECT_NEAR(Vec2::Distance(v[v.size() - 1].position, v[v.size() - 2].position), 0.2f, 1e-4f);
    // The oldest point was added four frames ago, 4 x 0.05 = 0.2 s, which is 0.4 of its lifetime.
    // That leaves 0.6 of the alpha and 0.6 x 0.2 = 0.12 of the width.
    EXPECT_NEAR(v.front().color.a, 0.6f, 1e-3f);
    EXPECT_NEAR(Vec2::Distance(v[0].position, v[1].position), 0.12f, 1e-3f);

    tr->SetEmitting(false);
    g->transform()->SetPosition(Vec2{3, 0});
    h.RunFrames(1);
    // The oldest point is now 0.25 s old, still under 0.5 s, so the count would change only if a
    // point were added.
    EXPECT_EQ(tr->pointCount(), 5);  // nothing new while not emitting
    // Twelve frames last 0.6 s, longer than the lifetime, so even the newest point expires.
    h.RunFrames(12);
    EXPECT_EQ(tr->pointCount(), 0);  // all aged out

    tr->SetEmitting(true);
    h.RunFrames(1);
    EXPECT_EQ(tr->pointCount(), 1);
    tr->Clear();
    EXPECT_EQ(tr->pointCount(), 0);
}

TEST(TrailRenderer, StillObjectAddsOnePointAndFreezesAtTimeScaleZero) {
    test::Harness h;
    GameObject* g = CreateObject("Still");
    auto* tr = g->AddComponent<TrailRenderer>();
    tr->SetTime(0.1f);
    h.RunFrames(3);
    EXPECT_EQ(tr->pointCount(), 1);
    Time::SetTimeScale(0);
    // Moving still adds a point while game time is stopped; only ageing depends on the time scale.
    g->transform()->SetPosition(Vec2{1, 0});
    h.RunFrames(20);
    EXPECT_EQ(tr->pointCount(), 2);  // game time stands still, nothing ages out
    // The time scale is set through a static call and not on the harness, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1);
}
