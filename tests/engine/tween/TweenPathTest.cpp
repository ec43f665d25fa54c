// Path tweens: the sampled Catmull-Rom curve and the tween that walks it.
#include <cmath>
#include <vector>
#include "TweenFixture.h"
#include "engine/tween/TweenPath.h"

using namespace engine;

namespace {

TEST(TweenPathTest, SamplesTenPointsPerSegmentThroughEveryPoint) {
    std::vector<Vec2> pts{{0, 0}, {1, 1}, {2, 0}, {4, 2}};
    TweenPath path(pts);
    // Four points make three segments; the extra sample is the end point, as neighbouring segments
    // share theirs.
    ASSERT_EQ(path.samples().size(), 3u * TweenPath::kSamplesPerSegment + 1);
    for (size_t i = 0; i < pts.size(); ++i) {
        // Each given point sits at the start of its segment's samples, so point 2 is sample 2 *
        // kSamplesPerSegment.
        Vec2 s = path.samples()[i * TweenPath::kSamplesPerSegment];
        EXPECT_NEAR(s.x, pts[i].x, 1e-5f);
        EXPECT_NEAR(s.y, pts[i].y, 1e-5f);
    }
    // The curve bulges above the chord between (0,0) and (1,1) on the way in.
    float straight = std::sqrt(2.0f) + std::sqrt(2.0f) + std::sqrt(8.0f);
    // The three chords add up to about 5.66; a curve through the same points must be longer.
    EXPECT_GT(path.length(), straight);
    EXPECT_EQ(path.PointAt(1), (Vec2{4, 2}));
    EXPECT_EQ(path.PointAt(0), (Vec2{0, 0}));
}

TEST(TweenPathTest, StraightPathsAreWalkedAtConstantSpeed) {
    // The segments are 1 and 2 long. Walking by distance must not speed up in the longer one, so
    // distance 1.7 has to give x = 1.7.
    TweenPath path({{0, 0}, {1, 0}, {3, 0}});
    EXPECT_NEAR(path.length(), 3, 1e-4f);
    for (float d : {0.0f, 0.5f, 1.0f, 1.7f, 2.9f}) {
        EXPECT_NEAR(path.PointAtDistance(d).x, d, 1e-3f);
        EXPECT_NEAR(path.PointAtDistance(d).y, 0, 1e-5f);
        EXPECT_EQ(path.DirectionAtDistance(d), (Vec2{1, 0}));
    }
    // Distances outside the path are held at its ends.
    EXPECT_EQ(path.PointAtDistance(-1), (Vec2{0, 0}));
    EXPECT_EQ(path.PointAtDistance(10), (Vec2{3, 0}));
}

TEST(TweenPathTest, DegenerateInputGivesAUsablePath) {
    TweenPath none(std::vector<Vec2>{});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.PointAt(0.5f), (Vec2{}));
    // Repeated points collapse into one sample. The path then has no length, and its direction
    // falls back to +x instead of dividing by zero.
    TweenPath dup({{1, 1}, {1, 1}, {1, 1}});
    EXPECT_EQ(dup.samples().size(), 1u);
    EXPECT_EQ(dup.length(), 0);
    EXPECT_EQ(dup.PointAt(0.5f), (Vec2{1, 1}));
    EXPECT_EQ(dup.DirectionAtDistance(0), (Vec2{1, 0}));
    // The point with a NaN is dropped, which leaves a straight line from (0,0) to (0,2) of length
    // 2.
    TweenPath bad({{0, 0}, {std::nanf(""), 1}, {0, 2}});
    EXPECT_NEAR(bad.length(), 2, 1e-4f);
}

class PathTweenTest : public engine::test::TweenFixture {};

TEST_F(PathTweenTest, StartsAtTheTargetAndEndsOnTheLastPoint) {
    Transform* t = CreateObject("Dart")->transform();
    t->SetPosition(Vec3{-1, 0, 5});
    // The object's own position is put in front of the points, so the route runs from (-1,0)
    // through (1,0) to (1,2).
    Tween tw = Tweens::Path(t, {{1, 0}, {1, 2}}, 0.2f).SetEase(Ease::Linear);
    harness.RunFrames(1);
    EXPECT_GT(t->position().x, -1);
    EXPECT_NEAR(t->position().y, 0, 0.05f);
    EXPECT_EQ(t->position().z, 5);  // z is kept
    harness.RunFrames(9);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t->position().xy(), (Vec2{1, 2}));
}

TEST_F(PathTweenTest, OrientsAlongThePathWithEitherForwardAxis) {
    struct Case {
        PathForward forward;
        Vec2 to;
        float angle;
    };
    // PlusX gives the angle of travel itself and MinusX turns it by 180 degrees: going up is 90
    // for the first and 90 + 180 = 270 for the second.
    const Case cases[] = {{PathForward::PlusX, {2, 0}, 0},   {PathForward::MinusX, {2, 0}, 180},
                          {PathForward::PlusX, {0, 2}, 90},  {PathForward::MinusX, {0, 2}, 270},
                          {PathForward::PlusX, {-2, 0}, 180}};
    for (const Case& c : cases) {
        Transform* t = CreateObject("Javelin")->transform();
        PathOptions o;
        o.orient = true;
        o.forward = c.forward;
        Tweens::Path(t, {c.to}, 1, o);
        harness.RunFrames(3);
        EXPECT_NEAR(t->rotation(), c.angle, 1e-3f);
    }
    Transform* still = CreateObject("Still")->transform();
    still->SetRotation(33);
    // Default options leave orient off, so the rotation set above must stay.
    Tweens::Path(still, {{2, 2}}, 1);
    harness.RunFrames(3);
    EXPECT_NEAR(still->rotation(), 33, 1e-4f);
}

TEST_F(PathTweenTest, SpeedBasedPathsTakeLengthOverSpeed) {
    Transform* t = CreateObject("Arrow")->transform();
    // With SetSpeedBased the 4 is units per second: a length of 2 takes 0.5 s, which is 25 frames.
    Tween tw = Tweens::Path(t, {{1, 0}, {2, 0}}, 4).SetSpeedBased();
    harness.RunFrames(24);
    EXPECT_TRUE(tw.IsActive());
    harness.RunFrames(1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t->position().xy(), (Vec2{2, 0}));
}

TEST_F(PathTweenTest, SettersTakeThePoseInsteadOfTheTransform) {
    Transform* t = CreateObject("Body")->transform();
    std::vector<Vec2> positions;
    std::vector<float> angles;
    PathOptions o;
    o.orient = true;
    // With setters given, the pose goes to them alone, and the transform must not move.
    o.setPosition = [&](Vec2 p) { positions.push_back(p); };
    o.setRotation = [&](float a) { angles.push_back(a); };
    Tween tw = Tweens::Path(t, {{0, 3}}, 0.1f, o).SetEase(Ease::Linear);
    harness.RunFrames(3);
    tw.Kill();  // cut short, as the dart is
    harness.RunFrames(5);
    ASSERT_EQ(positions.size(), 3u);
    // Three of five frames on a linear path of length 3: 0.6 * 3 = 1.8.
    EXPECT_NEAR(positions[2].y, 1.8f, 1e-3f);
    for (float a : angles) EXPECT_NEAR(a, 90, 1e-3f);
    EXPECT_EQ(t->position(), (Vec3{0, 0, 0}));
    // The tween was already killed by its handle, so none is left to match the target.
    EXPECT_EQ(Tweens::KillAll(t), 0);
}

}  // namespace
