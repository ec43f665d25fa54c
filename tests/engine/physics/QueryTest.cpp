// Ray casts, overlaps and shape casts on a real world.
#include <cmath>
#include "PhysicsTestUtil.h"
#include "engine/core/Layers.h"

using namespace engine;
using namespace physics_test;

namespace {
// Static boxes along +x at x = 2, 4, 6 (1 wide), plus a trigger at x = 8.
struct Row {
    Collider2D* a;
    Collider2D* b;
    Collider2D* c;
    Collider2D* trigger;
};
// With the default 1 by 1 box the colliders span x 1.5 to 2.5, 3.5 to 4.5, 5.5 to 6.5 and 7.5 to
// 8.5, all with y from -0.5 to 0.5. The distances and counts expected below follow from these
// faces.
Row MakeRow() {
    auto make = [](const char* name, float x) {
        GameObject* g = CreateObject(name);
        g->transform()->SetPosition(Vec2{x, 0});
        return static_cast<Collider2D*>(g->AddComponent<BoxCollider2D>());
    };
    // Braced initialisers are evaluated left to right, so creation order is a, b, c, trigger. The
    // tests on ties and on overlap order depend on that.
    Row r{make("a", 2), make("b", 4), make("c", 6), make("t", 8)};
    r.trigger->SetTrigger(true);
    return r;
}
}  // namespace

TEST_F(PhysicsTest, RaycastReturnsTheNearestHitWithFullRecord) {
    Row r = MakeRow();
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), r.a);
    EXPECT_EQ(hit.gameObject.Get(), r.a->gameObject());
    EXPECT_EQ(hit.bodyObject.Get(), r.a->gameObject());
    // The row has colliders without a Rigidbody2D, so the body reference is empty while bodyObject
    // falls back to the collider's own object.
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    // Fraction is distance over the ray's length: 1.5 / 100 = 0.015.
    EXPECT_NEAR(hit.fraction, 0.015f, 1e-5f);
    // Records compare field by field.
    EXPECT_TRUE(hit == Physics2D::Raycast({0, 0}, {1, 0}, 100));
    // This ray meets the same face at the same distance, but its hit point lies 0.1 higher, which
    // is enough to make the records differ.
    EXPECT_FALSE(hit == Physics2D::Raycast({0, 0.1f}, {1, 0}, 100));
    // The direction need not be normalised; too short a ray misses.
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {5, 0}, 100).distance, 1.5f, 1e-4f);
    // The nearest face is at x = 1.5, so a length of 1.4 stops 0.1 short of it.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

TEST_F(PhysicsTest, RaycastAllIsSortedByDistanceWithTiesByCreation) {
    Row r = MakeRow();
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider.Get(), r.a);
    EXPECT_EQ(hits[1].collider.Get(), r.b);
    EXPECT_EQ(hits[2].collider.Get(), r.c);
    EXPECT_EQ(hits[3].collider.Get(), r.trigger);
    // Two colliders at the same place: the older one first.
    GameObject* twin = CreateObject("twin");
    twin->transform()->SetPosition(Vec2{2, 0});
    auto* twinCol = twin->AddComponent<BoxCollider2D>();
    hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].collider.Get(), r.a);
    EXPECT_EQ(hits[1].collider.Get(), twinCol);
    // The single-hit query has to settle the tie the same way as the first entry of RaycastAll.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider.Get(), r.a);
}

TEST_F(PhysicsTest, ARayStartingInsideReportsThatColliderAtDistanceZero) {
    Row r = MakeRow();
    RaycastHit2D hit = Physics2D::Raycast({2.2f, 0.1f}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), r.a);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.fraction, 0);
    // With no surface crossed, the record is filled from the ray itself: the point is the origin
    // and the normal is the reversed direction.
    EXPECT_EQ(hit.point, (Vec2{2.2f, 0.1f}));
    EXPECT_EQ(hit.normal, (Vec2{-1, 0}));
    EXPECT_EQ(hit.closestPoint, (Vec2{2.2f, 0.1f}));
    auto all = Physics2D::RaycastAll({2.2f, 0.1f}, {1, 0}, 100);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider.Get(), r.a);
    // A shooter skips its own collider through the ignore list.
    QueryFilter2D f;
    f.Ignore(r.a->gameObject());
    // With a ignored, the next surface is b's left face at x = 3.5.
    EXPECT_EQ(Physics2D::Raycast({2.2f, 0.1f}, {1, 0}, 100, f).collider.Get(), r.b);
    // A zero-length ray is a point test.
    EXPECT_EQ(Physics2D::Raycast({4, 0}, {1, 0}, 0).collider.Get(), r.b);
    // The normal for a start inside is the reversed direction, so a zero direction yields a zero
    // normal and no NaN from normalising it.
    EXPECT_EQ(Physics2D::Raycast({4, 0}, {0, 0}, 10).normal, (Vec2{0, 0}));
}

TEST_F(PhysicsTest, QueryFiltersMaskTriggersAndIgnoredBodies) {
    Row r = MakeRow();
    int water = Layers::NameToLayer("Water");
    r.b->gameObject()->SetLayer(water);
    QueryFilter2D noWater(~Layers::Mask(water));
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 100, noWater);
    // Left are a, c and the trigger, since triggers are included unless the filter turns them off;
    // that moves c up to index 1.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].collider.Get(), r.c);
    QueryFilter2D onlyWater(Layers::Mask(water));
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, onlyWater).collider.Get(), r.b);

    QueryFilter2D solid;
    solid.includeTriggers = false;
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, solid).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0}, solid), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), r.trigger);

    // Ignoring a body skips every collider attached to it.
    GameObject* gun = CreateObject("gun");
    // Placed at y = 5, well above the row, so that only the barrel can be hit by the rays below.
    gun->transform()->SetPosition(Vec2{0, 5});
    auto* rb = gun->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* barrel = CreateObject("barrel", gun);
    barrel->transform()->SetLocalPosition(Vec2{1, 0});
    // The barrel has no Rigidbody2D, so its collider attaches to the gun's body. A hit therefore
    // names two objects: gameObject is the barrel that owns the collider, bodyObject the gun that
    // owns the body.
    barrel->AddComponent<BoxCollider2D>();
    QueryFilter2D skipGun;
    skipGun.Ignore(rb);
    EXPECT_EQ(Physics2D::Raycast({-1, 5}, {1, 0}, 10).gameObject.Get(), barrel);
    EXPECT_FALSE(Physics2D::Raycast({-1, 5}, {1, 0}, 10, skipGun));
    EXPECT_EQ(Physics2D::Raycast({-1, 5}, {1, 0}, 10).bodyObject.Get(), gun);
    EXPECT_EQ(Physics2D::Raycast({-1, 5}, {1, 0}, 10).rigidbody.Get(), rb);
}

TEST_F(PhysicsTest, LayersLeftOutOfDefaultQueriesAreSkippedUnlessAsked) {
    Row r = MakeRow();
    int ui = Layers::NameToLayer("UI");
    r.a->gameObject()->SetLayer(ui);
    Layers::SetExcludedFromDefaultQueries(ui, true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider.Get(), r.b);
    // Naming the layer in an explicit mask overrides its exclusion, so a is found again.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, QueryFilter2D(Layers::Mask(ui))).collider.Get(), r.a);
    // The flag belongs to the layer and is set through a static call, not on the row, so the test
    // puts it back itself.
    Layers::SetExcludedFromDefaultQueries(ui, false);
}

TEST_F(PhysicsTest, OverlapsReturnEveryLogicalColliderOnceInCreationOrder) {
    Row r = MakeRow();
    // The circle covers x 1.8 to 6.2: it reaches into a and c from either side of b and stops
    // short of the trigger at 7.5.
    auto inCircle = Physics2D::OverlapCircleAll({4, 0}, 2.2f);
    ASSERT_EQ(inCircle.size(), 3u);
    EXPECT_EQ(inCircle[0], r.a);
    EXPECT_EQ(inCircle[1], r.b);
    EXPECT_EQ(inCircle[2], r.c);
    // The single-result form returns the oldest collider, not the nearest: b sits at the circle's
    // centre, yet a is the answer.
    EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 2.2f), r.a);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({4, 3}, 0.5f).empty());

    // The box covers x 3.9 to 6.1, which overlaps b up to 4.5 and c from 5.5.
    EXPECT_EQ(Physics2D::OverlapBoxAll({5, 0}, {2.2f, 0.5f}, 0).size(), 2u);
    // Turned 90 degrees the same box only reaches its centre's neighbourhood.
    EXPECT_EQ(Physics2D::OverlapBoxAll({4, 0}, {2.2f, 0.5f}, 90).size(), 1u);

    auto points = Physics2D::OverlapPointAll({6.2f, 0.3f});
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], r.c);

    // A capsule counts once however many fixtures overlap.
    GameObject* cap = CreateObject("cap");
    cap->transform()->SetPosition(Vec2{0, 10});
    cap->AddComponent<CapsuleCollider2D>()->SetSize({1, 3});
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 10}, 3).size(), 1u);
}

TEST_F(PhysicsTest, OverlapColliderFillsUpToCapacity) {
    Row r = MakeRow();
    GameObject* flash = CreateObject("flash");
    flash->transform()->SetPosition(Vec2{5, 0});
    flash->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* light = flash->AddComponent<BoxCollider2D>();
    // Centred on x = 5 and 8 wide, it spans 1 to 9 and so covers the whole row, trigger included.
    light->SetSize({8, 1});
    light->SetTrigger(true);
    flash->AddComponent<CircleCollider2D>()->SetRadius(0.1f);  // same body: never reported
    std::vector<Collider2D*> found;
    QueryFilter2D solid;
    solid.includeTriggers = false;
    EXPECT_EQ(Physics2D::OverlapCollider(*light, solid, found, 60), 3);
    EXPECT_EQ(found[0], r.a);
    EXPECT_EQ(found[2], r.c);
    // Four colliders qualify here, but the last argument caps the result at 2. The vector held
    // three entries from the previous call, so the size check also shows that old results are
    // replaced, not appended to.
    EXPECT_EQ(Physics2D::OverlapCollider(*light, QueryFilter2D(), found, 2), 2);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCollider(*light, QueryFilter2D(), found, 0), 0);
}

TEST_F(PhysicsTest, CircleAndBoxCastsFindTheFirstSurface) {
    Row r = MakeRow();
    RaycastHit2D c = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 100);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.collider.Get(), r.a);
    EXPECT_NEAR(c.distance, 1.0f, 0.02f);  // the circle's edge touches the box at x = 1.5
    EXPECT_NEAR(c.point.x, 1.5f, 0.02f);
    EXPECT_NEAR(c.normal.x, -1, 1e-3f);

    RaycastHit2D b = Physics2D::BoxCast({2, 5}, {0.4f, 0.4f}, 0, {0, -1}, 10);
    ASSERT_TRUE(b);
    EXPECT_EQ(b.collider.Get(), r.a);
    // Distance is how far the box's centre travels: from y = 5 down to a's top at 0.5, less the
    // half height of 0.2, gives 4.3.
    EXPECT_NEAR(b.distance, 4.3f, 0.02f);
    EXPECT_NEAR(b.normal.y, 1, 1e-3f);

    auto all = Physics2D::BoxCastAll({-2, 0}, {0.2f, 0.2f}, 0, {1, 0}, 20);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].collider.Get(), r.trigger);
    EXPECT_LT(all[0].distance, all[1].distance);
    // The filter accepts all layers but no triggers, which leaves a, b and c.
    EXPECT_EQ(Physics2D::CircleCastAll({-2, 0}, 0.1f, {1, 0}, 20, QueryFilter2D(0xFFFFFFFFu, false)).size(), 3u);
    // The circle's lowest point is y = 2.5, so it passes over the row, whose top is at 0.5.
    EXPECT_FALSE(Physics2D::CircleCast({0, 3}, 0.5f, {1, 0}, 100));
}

TEST_F(PhysicsTest, OverlappingCastCandidatesAreHitsAtDistanceZeroWithTheirClosestPoint) {
    Row r = MakeRow();
    // Starts overlapping a (its right face is at 2.5) without containing the centre point.
    RaycastHit2D hit = Physics2D::CircleCast({2.8f, 0}, 0.5f, {1, 0}, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), r.a);
    EXPECT_EQ(hit.distance, 0);
    // For an initial overlap the point is the shape's starting centre, and closestPoint tells
    // where the collider's surface is. The circle reaches left to x = 2.3, past a's face at 2.5.
    EXPECT_EQ(hit.point, (Vec2{2.8f, 0}));
    EXPECT_EQ(hit.normal, (Vec2{-1, 0}));
    EXPECT_NEAR(hit.closestPoint.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.closestPoint.y, 0, 1e-3f);
    // Distance 0 is a pure overlap test; a zero direction gives a zero normal.
    auto touching = Physics2D::BoxCastAll({3, 0}, {1.2f, 0.5f}, 0, {0, 0}, 0);
    // The box spans x 2.4 to 3.6, so it dips 0.1 into both a and b.
    ASSERT_EQ(touching.size(), 2u);
    EXPECT_EQ(touching[0].collider.Get(), r.a);
    EXPECT_EQ(touching[1].collider.Get(), r.b);
    EXPECT_EQ(touching[0].normal, (Vec2{0, 0}));
    EXPECT_NEAR(touching[1].closestPoint.x, 3.5f, 1e-3f);
}

// No frame is run anywhere in this test, so each query has to pick up pending transform writes
// itself instead of waiting for the next physics step.
TEST_F(PhysicsTest, QueriesSeeTransformWritesMadeEarlierInTheFrame) {
    Row r = MakeRow();
    r.a->gameObject()->transform()->SetPosition(Vec2{0, 7});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider.Get(), r.b);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 7}), r.a);
    // Repeats the check for an object with a dynamic body; a has only a collider. The query must
    // find it at the second position, not where it was built.
    GameObject* bullet = Box("bullet", {-3, 7}, {0.1f, 0.1f});
    bullet->transform()->SetPosition(Vec2{-1, 7});
    EXPECT_EQ(Physics2D::OverlapPoint({-1, 7}), bullet->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, BadQueryInputIsRefusedWithALogLine) {
    // The row gives the bad queries something to find. The circle and box overlaps are centred on
    // a, for instance, so an empty answer there comes from the refusal and not from empty space.
    MakeRow();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<bool()> query;  // true when it (wrongly) found something
    };
    std::vector<Case> cases = {
        {"ray origin", [&] { return bool(Physics2D::Raycast({nan, 0}, {1, 0})); }},
        {"ray direction", [&] { return !Physics2D::RaycastAll({0, 0}, {nan, 1}).empty(); }},
        {"ray distance", [&] { return bool(Physics2D::Raycast({0, 0}, {1, 0}, nan)); }},
        {"point", [&] { return Physics2D::OverlapPoint({nan, nan}) != nullptr; }},
        {"circle radius", [&] { return !Physics2D::OverlapCircleAll({2, 0}, -1).empty(); }},
        {"box size", [&] { return Physics2D::OverlapBox({2, 0}, {nan, 1}, 0) != nullptr; }},
        {"box angle", [&] { return Physics2D::OverlapBox({2, 0}, {1, 1}, nan) != nullptr; }},
        {"circle cast", [&] { return bool(Physics2D::CircleCast({0, 0}, nan, {1, 0}, 5)); }},
        {"box cast", [&] { return bool(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, nan}, 5)); }},
    };
    for (auto& c : cases) {
        // A fresh capture for each case keeps one query's warning from being counted for the next.
        LogCapture log;
        EXPECT_FALSE(c.query()) << c.name;
        EXPECT_GE(log.Count(LogLevel::Warning), 1u) << c.name;
    }
}
