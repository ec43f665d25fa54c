// Collider kinds, compound bodies, scale and mirror rebuilds, degenerate input and materials.
#include <cmath>
#include <random>
#include "PhysicsTestUtil.h"
#include "engine/physics/PhysicsMaterial2D.h"

using namespace engine;
using namespace physics_test;

namespace {
Vec2 Pos(GameObject* g) { return g->transform()->position().xy(); }
void ExpectBounds(const Bounds& b, Vec2 min, Vec2 max, float tol = 1e-3f) {
    EXPECT_NEAR(b.min.x, min.x, tol);
    EXPECT_NEAR(b.min.y, min.y, tol);
    EXPECT_NEAR(b.max.x, max.x, tol);
    EXPECT_NEAR(b.max.y, max.y, tol);
}
}  // namespace

TEST_F(PhysicsTest, EachKindReportsItsBounds) {
    GameObject* g = CreateObject("shapes");
    g->transform()->SetPosition(Vec2{10, 0});
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetOffset({1, 0});
    // Position 10 plus offset 1 puts the centre at x = 11, and half the width of 2 on either side
    // gives 10 to 12.
    ExpectBounds(box->bounds(), {10, -0.5f}, {12, 0.5f});

    GameObject* c = CreateObject("circle");
    auto* circle = c->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.25f);
    ExpectBounds(circle->bounds(), {-0.25f, -0.25f}, {0.25f, 0.25f});

    GameObject* cap = CreateObject("capsule");
    cap->transform()->SetPosition(Vec2{0, 5});
    auto* capsule = cap->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    ExpectBounds(capsule->bounds(), {-0.5f, 3.5f}, {0.5f, 6.5f});
    // Size stays width by height in both directions, and the direction picks the long axis. That
    // is why the size is swapped as well, giving 3 wide and 1 high.
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({3, 1});
    ExpectBounds(capsule->bounds(), {-1.5f, 4.5f}, {1.5f, 5.5f});

    GameObject* p = CreateObject("poly");
    p->transform()->SetPosition(Vec2{0, -5});
    auto* poly = p->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {2, 0}, {0, 1}});
    ExpectBounds(poly->bounds(), {0, -5}, {2, -4});

    GameObject* e = CreateObject("edge");
    auto* edge = e->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-3, 1}, {0, 2}, {3, 1}});
    ExpectBounds(edge->bounds(), {-3, 1}, {3, 2});
}

TEST_F(PhysicsTest, ConcaveOutlinesSplitIntoConvexPiecesActingAsOne) {
    // An L with a notch: not convex.
    GameObject* g = CreateObject("L");
    auto* poly = g->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    // Two rectangles are enough for this L, but another split is just as valid, so the test sets a
    // lower bound and not an exact count.
    EXPECT_GE(poly->pieceCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 2.5f}));
    EXPECT_TRUE(poly->OverlapPoint({2.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({2, 2}));  // inside the notch
    // A 12-sided convex outline is split too (at most 8 vertices per piece).
    std::vector<Vec2> ring;
    for (int i = 0; i < 12; ++i) ring.push_back(Vec2{1, 0}.Rotated(30.0f * i) + Vec2{10, 0});
    poly->SetPoints(ring);
    // Cutting a convex outline along a diagonal gives its two end points to both pieces: 12 + 2 =
    // 14 vertices, which fit into two pieces of at most 8, for example 8 and 6.
    EXPECT_EQ(poly->pieceCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({10, 0}));
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}).size(), 1u);  // one logical collider
}

TEST_F(PhysicsTest, DegenerateShapesAreClampedOrRefusedNeverHandedToBox2D) {
    GameObject* g = CreateObject("bad");
    // The body makes the broken shapes count towards a simulated body's mass as well as towards
    // its collisions.
    g->AddComponent<Rigidbody2D>();
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    auto* box = g->AddComponent<BoxCollider2D>();
    auto* circle = g->AddComponent<CircleCollider2D>();
    auto* capsule = g->AddComponent<CapsuleCollider2D>();
    auto* poly = g->AddComponent<PolygonCollider2D>();
    auto* edge = g->AddComponent<EdgeCollider2D>();
    // The rows write to five colliders on one object, and their effects remain: the sizes checked
    // after the loop come from the last write to each collider.
    std::vector<Case> cases = {
        {"box of zero size", [&] { box->SetSize({0, 0}); }},
        {"negative box", [&] { box->SetSize({-1, 2}); }},
        {"zero radius", [&] { circle->SetRadius(0); }},
        {"flat capsule", [&] { capsule->SetSize({0, 0}); }},
        {"polygon with two points", [&] { poly->SetPoints({{0, 0}, {1, 1}}); }},
        {"collinear polygon", [&] { poly->SetPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}}); }},
        {"repeated points", [&] { poly->SetPoints({{0, 0}, {0, 0}, {0, 0}}); }},
        {"self-crossing polygon", [&] { poly->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}}); }},
        {"one-point edge", [&] { edge->SetPoints({{0, 0}}); }},
        {"edge with points too close", [&] { edge->SetPoints({{0, 0}, {0.001f, 0}, {0.002f, 0}}); }},
        {"closed edge of two points", [&] {
             // Two points are enough for an open edge but a Box2D loop needs three, so it is
             // closing it that leaves this edge with no shapes at the end.
             edge->SetPoints({{0, 0}, {1, 0}});
             edge->SetClosed(true);
         }},
    };
    for (auto& c : cases) {
        LogCapture log;
        c.write();
        h.RunFrames(1);  // built and stepped: Box2D would abort on a bad shape
        // Counting after the frame accepts a message from the setter as well as one from a later
        // rebuild.
        EXPECT_GE(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1u) << c.name;
    }
    // The negative width is clamped to the minimum of 0.005, not mirrored to 1, and the valid
    // height of 2 is kept.
    EXPECT_EQ(box->size(), (Vec2{0.005f, 2}));
    // The minimum radius is half of 0.005, so the smallest circle is as wide as the smallest box.
    EXPECT_FLOAT_EQ(circle->radius(), 0.0025f);
    EXPECT_EQ(capsule->size(), (Vec2{0.005f, 0.005f}));
    EXPECT_EQ(edge->shapeCount(), 0);
    // A zero scale squashes everything to the minimum size rather than to nothing.
    g->transform()->SetLocalScale(Vec2{0, 0});
    h.RunFrames(2);
    EXPECT_GE(box->shapeCount(), 1);
}

TEST_F(PhysicsTest, EdgeChainsAreSolidFromBothSides) {
    GameObject* ground = CreateObject("line");
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    // At x = 1 the line is at y = 0.16, so the rising ball of radius 0.25 should stop with its
    // centre near -0.09. With nothing in the way it would be above y = 17 after two seconds.
    edge->SetPoints({{-5, 0}, {0, 0.2f}, {5, 0}});
    GameObject* above = Ball("above", {0, 2}, 0.25f);
    GameObject* below = Ball("below", {1, -2}, 0.25f);
    Body(below)->SetGravityScale(-1);  // falls upwards into the underside
    h.RunSeconds(2);
    EXPECT_GT(Pos(above).y, 0.2f);
    EXPECT_LT(Pos(below).y, 0.2f);
    EXPECT_GT(Pos(below).y, -1);

    // A closed chain holds a ball inside it.
    GameObject* roomObj = CreateObject("room");
    auto* room = roomObj->AddComponent<EdgeCollider2D>();
    // The corners run counter-clockwise, the winding for which a one-sided Box2D loop pushes
    // outwards. Holding a ball inside therefore needs the inner side to be solid too.
    room->SetPoints({{20, 0}, {24, 0}, {24, 4}, {20, 4}});
    // Closing adds the fourth wall, from (20, 4) back to (20, 0).
    room->SetClosed(true);
    GameObject* inside = Ball("inside", {22, 2}, 0.25f);
    // 0.4 units a step, more than its radius: only a flagged (continuous) body is kept from
    // crossing a one-sided edge at this speed.
    Body(inside)->SetBullet(true);
    Body(inside)->SetVelocity({0, -20});
    h.RunSeconds(2);
    EXPECT_GT(Pos(inside).y, 0);
    EXPECT_LT(Pos(inside).y, 4);
}

TEST_F(PhysicsTest, CollidersAttachToTheNearestBodyAboveThem) {
    GameObject* root = CreateObject("root");
    root->AddComponent<Rigidbody2D>();
    GameObject* arm = CreateObject("arm", root);
    arm->transform()->SetLocalPosition(Vec2{1, 0});
    auto* armCol = arm->AddComponent<BoxCollider2D>();
    GameObject* hand = CreateObject("hand", arm);
    hand->transform()->SetLocalPosition(Vec2{1, 0});
    auto* handCol = hand->AddComponent<CircleCollider2D>();
    // The search for a body climbs from the collider's own object through its parents: the arm
    // finds the root one level up, the hand two levels up.
    EXPECT_EQ(armCol->attachedRigidbody(), Body(root));
    EXPECT_EQ(handCol->attachedRigidbody(), Body(root));
    EXPECT_EQ(handCol->bodyObject(), root);

    // A body added on the arm takes the arm and the hand.
    auto* armBody = arm->AddComponent<Rigidbody2D>();
    EXPECT_EQ(armCol->attachedRigidbody(), armBody);
    EXPECT_EQ(handCol->attachedRigidbody(), armBody);
    // Removing it hands them back up, keeping their place.
    Destroy(armBody);
    // The frame lets the destruction be carried out before the colliders are asked for their body
    // again.
    h.RunFrames(1);
    EXPECT_EQ(armCol->attachedRigidbody(), Body(root));
    EXPECT_EQ(handCol->attachedRigidbody(), Body(root));
    // Two nested offsets of 1 put the hand at x = 2; a collider attached without its offset from
    // the root would sit at 0.
    EXPECT_NEAR(handCol->bounds().center().x, 2, 0.05f);
    // Removing the last body leaves each collider on its own hidden static body.
    Destroy(Body(root));
    h.RunFrames(1);
    EXPECT_EQ(armCol->attachedRigidbody(), nullptr);
    EXPECT_EQ(handCol->bodyObject(), hand);
    // The point is read from the transform because the root has been falling for a few frames. The
    // arm's box ends half a unit short of it, so the hand is the one collider that can answer.
    EXPECT_EQ(Physics2D::OverlapPoint(hand->transform()->position().xy()), handCol);
}

TEST_F(PhysicsTest, CompoundCollidersMoveToTheNextBodyWhenABodyIsDestroyed) {
    // A jetpack (child with its own body and a collider) on a torso.
    Ground();
    GameObject* torso = Box("torso", {0, 1}, {1, 1});
    GameObject* pack = CreateObject("jetpack", torso);
    pack->transform()->SetLocalPosition(Vec2{-0.75f, -0.1f});
    auto* packBody = pack->AddComponent<Rigidbody2D>();
    auto* packCol = pack->AddComponent<BoxCollider2D>();
    packCol->SetSize({0.5f, 1.0f});  // reaches a little below the torso
    auto* packRec = pack->AddComponent<Recorder>();
    h.RunSeconds(1);
    Destroy(packBody);
    h.RunFrames(1);
    EXPECT_EQ(packCol->attachedRigidbody(), Body(torso));
    // Measured after the handover, because during the first second the pack had its own body and
    // could shift against the torso.
    Vec2 rel = pack->transform()->position().xy() - torso->transform()->position().xy();
    h.RunSeconds(1);
    // It rides along with the torso now, and its events still reach the jetpack object.
    Vec2 rel2 = pack->transform()->position().xy() - torso->transform()->position().xy();
    EXPECT_NEAR(rel.x, rel2.x, 1e-3f);
    EXPECT_NEAR(rel.y, rel2.y, 1e-3f);
    // The pack has already touched the ground, so earlier contacts must be wiped for the count
    // below to mean this one landing.
    packRec->Clear();
    torso->transform()->SetPosition(Vec2{0, 3});
    // The fall from y = 3 to rest at 0.5 takes about 0.7 s, so 1.5 s covers the landing. Exactly
    // one begin is expected, on the pack that owns the collider, although the body is the torso's.
    h.RunSeconds(1.5f);
    EXPECT_EQ(packRec->begins.size(), 1u);
}

TEST_F(PhysicsTest, ScaleAndMirrorRebuildTheFixtures) {
    GameObject* g = CreateObject("g");
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize({1, 2});
    box->SetOffset({1, 0});
    auto* circle = g->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetOffset({0, 3});
    auto* poly = g->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{5, 0}, {6, 0}, {5, 1}});

    struct Case {
        Vec2 scale;
        Vec2 boxMin, boxMax;
        // A circle can't become an ellipse, so its radius grows by the larger absolute factor: 0.5
        // * max(|-2|, |-0.5|) = 1 in the last row, while its centre scales per axis to 3 * -0.5 =
        // -1.5.
        float circleRadius;
        Vec2 circleCenter;
        Vec2 polyInside, polyOutside;
    };
    // In the first row the box centre goes from 1 to 2 and its width from 1 to 2, hence x from 1
    // to 3. The rows with one negative factor reverse the triangle's point order, while two
    // negative factors keep it, so both windings reach the polygon code. The outside points lie
    // where an unmirrored or unscaled triangle would be.
    std::vector<Case> cases = {
        {{2, 1}, {1, -1}, {3, 1}, 1.0f, {0, 3}, {10.5f, 0.2f}, {5.5f, 0.2f}},
        {{-1, 1}, {-1.5f, -1}, {-0.5f, 1}, 0.5f, {0, 3}, {-5.2f, 0.2f}, {5.2f, 0.2f}},
        {{1, -2}, {0.5f, -2}, {1.5f, 2}, 1.0f, {0, -6}, {5.2f, -0.5f}, {5.2f, 0.5f}},
        {{-2, -0.5f}, {-3, -0.5f}, {-1, 0.5f}, 1.0f, {0, -1.5f}, {-10.5f, -0.1f}, {10.5f, 0.1f}},
    };
    for (auto& c : cases) {
        // The scale is set, not multiplied, so each row must be rebuilt from the stored size,
        // offset and points and not from the previous row's result.
        g->transform()->SetLocalScale(c.scale);
        std::string label = std::to_string(c.scale.x) + "," + std::to_string(c.scale.y);
        ExpectBounds(box->bounds(), c.boxMin, c.boxMax);
        Bounds cb = circle->bounds();
        EXPECT_NEAR(cb.size().x, 2 * c.circleRadius, 1e-3f) << label;
        EXPECT_NEAR(cb.center().x, c.circleCenter.x, 1e-3f) << label;
        EXPECT_NEAR(cb.center().y, c.circleCenter.y, 1e-3f) << label;
        EXPECT_TRUE(poly->OverlapPoint(c.polyInside)) << label;
        EXPECT_FALSE(poly->OverlapPoint(c.polyOutside)) << label;
    }
}

TEST_F(PhysicsTest, ScaleOfAnAncestorUpToTheBodyRebuildsChildColliders) {
    GameObject* root = CreateObject("root");
    root->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject* mid = CreateObject("mid", root);
    GameObject* leaf = CreateObject("leaf", mid);
    leaf->transform()->SetLocalPosition(Vec2{1, 0});
    auto* col = leaf->AddComponent<BoxCollider2D>();
    ExpectBounds(col->bounds(), {0.5f, -0.5f}, {1.5f, 0.5f});
    mid->transform()->SetLocalScale(Vec2{2, 2});
    // The scale of mid doubles both the leaf's local offset and its box: centre 1 * 2 = 2, half
    // width 1, so x runs from 1 to 3. The object scaled has neither a body nor a collider itself.
    ExpectBounds(col->bounds(), {1, -1}, {3, 1});
    // Moving the child relative to its body rebuilds it too.
    leaf->transform()->SetLocalPosition(Vec2{0, 1});
    // The local (0, 1) is doubled to (0, 2), and the 2 by 2 box around it spans y from 1 to 3.
    ExpectBounds(col->bounds(), {-1, 1}, {1, 3});
}

TEST_F(PhysicsTest, DisabledCollidersLeaveAtOnceIncludingForQueries) {
    GameObject* g = CreateObject("light");
    auto* col = g->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), col);
    col->SetEnabled(false);
    // No frame runs between the switch and the queries, so the change can't wait for the next
    // step.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 10));
    col->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), col);
}

TEST_F(PhysicsTest, AColliderWithoutABodyFollowsItsTransform) {
    GameObject* gate = CreateObject("gate");
    auto* col = gate->AddComponent<BoxCollider2D>();
    gate->transform()->SetPosition(Vec2{7, 7});
    gate->transform()->SetRotation(45);
    // Without the rotation the box would end at y = 7.5 and miss this point, so the hit proves
    // that both position and angle were followed.
    EXPECT_EQ(Physics2D::OverlapPoint({7, 7.6f}), col);  // the rotated corner reaches up to 0.707
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, ClosestPointAndOverlapPoint) {
    GameObject* g = CreateObject("box");
    g->transform()->SetPosition(Vec2{1, 1});
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    EXPECT_TRUE(box->OverlapPoint({1.5f, 1.5f}));
    EXPECT_FALSE(box->OverlapPoint({3, 1}));
    // A point inside is its own closest point; it is not pushed out to the nearest side.
    Vec2 inside = box->ClosestPoint({1.5f, 1.5f});
    EXPECT_EQ(inside, (Vec2{1.5f, 1.5f}));
    // The box covers 0 to 2 on both axes, so x is clamped from 5 to 2 and y stays 1.
    Vec2 p = box->ClosestPoint({5, 1});
    EXPECT_NEAR(p.x, 2, 1e-3f);
    EXPECT_NEAR(p.y, 1, 1e-3f);
    GameObject* c = CreateObject("circle");
    auto* circle = c->AddComponent<CircleCollider2D>();
    Vec2 q = circle->ClosestPoint({0, -3});
    EXPECT_NEAR(q.y, -0.5f, 1e-3f);
}

TEST_F(PhysicsTest, MaterialsMixAndRemovingThemRestoresDefaults) {
    // A box given a push slides to a stop: farther on slippery ice than with default friction.
    auto slide = [&](std::shared_ptr<PhysicsMaterial2D> mat) {
        // EXPECT is used because a gtest ASSERT returns without a value, which doesn't compile in
        // a lambda that returns one. The restart gives each slide a world without the previous
        // ground and box.
        EXPECT_TRUE(h.Restart());
        GameObject* ground = Ground();
        if (mat) ground->GetComponent<Collider2D>()->SetSharedMaterial(mat);
        GameObject* b = Box("box", {0, 0.5f});
        // A few frames let the contact with the ground form before the push, so that friction acts
        // from the start.
        h.RunFrames(5);
        Body(b)->SetVelocity({3, 0});
        h.RunSeconds(3);
        return Pos(b).x;
    };
    float normal = slide(nullptr);
    float icy = slide(std::make_shared<PhysicsMaterial2D>(0.01f, 0));
    // Friction mixes to sqrt(0.4 * 0.01) = 0.063 on ice, so after 3 s the box is still sliding,
    // about 6.2 units out, against 1.15 with the default.
    EXPECT_GT(icy, normal * 3);
    // sqrt(0.4 * 0.4) = 0.4: v^2 / (2 mu g) = 9 / (2 * 0.4 * 9.81).
    EXPECT_NEAR(normal, 9 / (2 * 0.4f * 9.81f), 0.1f);

    ASSERT_TRUE(h.Restart());
    auto bouncy = std::make_shared<PhysicsMaterial2D>(0.4f, 0.8f);
    GameObject* ground = Ground();
    auto* gc = ground->GetComponent<Collider2D>();
    gc->SetSharedMaterial(bouncy);
    EXPECT_FLOAT_EQ(gc->bounciness(), 0.8f);
    // Clearing the material must bring back the defaults and not keep the last values; it is then
    // set again for the bounce.
    gc->SetSharedMaterial(nullptr);
    EXPECT_FLOAT_EQ(gc->friction(), 0.4f);
    EXPECT_FLOAT_EQ(gc->bounciness(), 0.0f);
    gc->SetSharedMaterial(bouncy);
    GameObject* ball = Ball("ball", {3, 3});
    float peak = 0;
    // Sampling must begin after the landing, or the starting height of 3 would be taken as the
    // peak.
    h.RunSeconds(0.9f);  // it lands at about 0.7 s
    for (int i = 0; i < 60; ++i) {
        h.RunFrames(1);
        peak = std::max(peak, Pos(ball).y);
    }
    // A bounciness of 0.8 returns 0.64 of the 2.5 drop, a centre height near 2.1. Averaging with
    // the ball's 0 would give 0.4 and a peak of about 0.9.
    EXPECT_GT(peak, 1.5f);  // the larger bounciness of the pair wins
}

TEST_F(PhysicsTest, RandomOutlinesAndScalesNeverTripBox2D) {
    // Whatever the mod data says, Box2D only ever sees shapes it accepts (its asserts are on).
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> coord(-2, 2), tiny(-0.004f, 0.004f), scale(-3, 3);
    GameObject* g = CreateObject("fuzz");
    g->AddComponent<Rigidbody2D>();
    auto* poly = g->AddComponent<PolygonCollider2D>();
    auto* edge = g->AddComponent<EdgeCollider2D>();
    Ground();
    LogCapture quiet;
    for (int round = 0; round < 300; ++round) {
        // Gives 3 to 16 points, which goes past the limit of 8 vertices per piece and so forces
        // splits.
        int n = 3 + static_cast<int>(rng() % 14);
        bool small = rng() % 4 == 0;
        std::vector<Vec2> pts;
        // A quarter of the rounds squeeze the outline into less than 0.008 units, close to the
        // minimum size, where points merge. Braces evaluate left to right, so x is drawn before y.
        for (int i = 0; i < n; ++i) pts.push_back(small ? Vec2{tiny(rng), tiny(rng)} : Vec2{coord(rng), coord(rng)});
        if (rng() % 5 == 0) pts.push_back(pts.front());  // repeated closing point
        poly->SetPoints(pts);
        edge->SetPoints(pts);
        edge->SetClosed(rng() % 2 == 0);
        // One round in six has a zero factor, and a third of the rounds use the same factor on
        // both axes, so shapes collapse in one direction or in both.
        float s = rng() % 6 == 0 ? 0.0f : scale(rng);
        g->transform()->SetLocalScale(Vec2{s, rng() % 3 == 0 ? s : scale(rng)});
        // Lifting the body back up each round stops it from settling or drifting away over the 300
        // frames.
        g->transform()->SetPosition(Vec2{coord(rng), 3});
        h.RunFrames(1);
        // The points are local but used here as world positions, so hits are a matter of chance.
        // The results are dropped because the calls matter only for reaching the asserts.
        for (const Vec2& p : pts) {
            (void)poly->OverlapPoint(p);
            (void)Physics2D::Raycast(p, {0, -1}, 5);
        }
    }
    // Getting here is the result: a tripped assert would have aborted the process before this
    // line.
    SUCCEED();
}
