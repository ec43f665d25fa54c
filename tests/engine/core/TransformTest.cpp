/*
 * Checks that an object's world pose follows from its local values and its chain of parents, and
 * that conversions between the two spaces undo each other. Further tests cover odd input (zero
 * scales, angles beyond a full turn, NaN and infinity), moving objects between parents, and
 * finding objects and components in the tree. gtest builds a new fixture for each test, so its
 * harness is set up before any object is created and torn down after the test. Expected values are
 * mostly worked out by hand as scale first, then rotation, then translation.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <unordered_set>
#include "support/Harness.h"

using namespace engine;

namespace {
// Rotations go through sine and cosine in floats, so even a turn of 90 degrees is not exact and
// most poses are compared with this tolerance.
constexpr float kEps = 1e-4f;
// Compares x and y alone, so a test that cares about z checks it separately.
void ExpectNear(Vec2 a, Vec2 b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
class TransformTest : public ::testing::Test {
protected:
    test::Harness h;
};
}  // namespace

TEST_F(TransformTest, ChildWorldPoseFollowsParentRotationAndSignedScale) {
    auto* p = CreateObject("p");
    p->transform()->SetPosition(Vec3{1, 2, 0});
    p->transform()->SetRotation(90);
    p->transform()->SetLocalScale(Vec3{-2, 1, 1});  // mirrored and stretched
    auto* c = CreateObject("c", p);
    EXPECT_EQ(c->transform()->position(), (Vec3{1, 2, 0})) << "a new child sits at the parent's origin";
    c->transform()->SetLocalPosition(Vec3{1, 0, 3});
    // local (1,0) -> scaled (-2,0) -> rotated 90 -> (0,-2) -> +(1,2)
    ExpectNear(c->transform()->position(), Vec2{1, 0});
    EXPECT_NEAR(c->transform()->position().z, 3, kEps) << "z is kept";
    ExpectNear(p->transform()->TransformPoint(Vec3{1, 0, 0}), Vec2{1, 0});
    // The same steps backwards: (1,0) - (1,2) = (0,-2), turned by -90 gives (-2,0), divided by the
    // scale (-2,1) gives (1,0).
    ExpectNear(p->transform()->InverseTransformPoint(Vec3{1, 0, 0}), Vec2{1, 0});
    EXPECT_EQ(c->transform()->lossyScale(), (Vec3{-2, 1, 1}));
    // Axes come from the rotation only, whatever the sign of the scale.
    ExpectNear(p->transform()->right(), Vec2{0, 1});
    ExpectNear(p->transform()->up(), Vec2{-1, 0});
    // Directions follow the mirror too but keep their length; vectors take the whole scale.
    ExpectNear(p->transform()->TransformDirection(Vec2{1, 0}), Vec2{0, -1});
    // Scaling leaves (0,2) unchanged because y has scale 1, and the turn makes it (-2,0). The
    // length stays that of the input, 2, and is not reduced to 1.
    ExpectNear(p->transform()->TransformDirection(Vec2{0, 2}), Vec2{-2, 0});
    ExpectNear(p->transform()->InverseTransformDirection(Vec2{0, -1}), Vec2{1, 0});
    // The same input as for the direction above, but the stretch by 2 stays in the result: (0,-2)
    // instead of (0,-1).
    ExpectNear(p->transform()->TransformVector(Vec2{1, 0}), Vec2{0, -2});
    ExpectNear(p->transform()->InverseTransformVector(Vec2{0, -2}), Vec2{1, 0});
    // The mirror of a parent reaches the child's directions.
    c->transform()->SetLocalRotation(30);
    // The expected value comes from two transformed points, so it includes the parent's uneven
    // scale. (1,0) turned by 30 is (0.866,0.5), scaled (-1.732,0.5), turned by 90 (-0.5,-1.732),
    // and at length 1 about (-0.277,-0.961).
    ExpectNear(c->transform()->TransformDirection(Vec2{1, 0}),
               (c->transform()->TransformPoint(Vec3{1, 0, 0}).xy() - c->transform()->position().xy()).Normalized(),
               1e-3f);
}

// World poses are cached; every mix of writes and partial reads down a chain must still
// reach the deepest object (reads clean the chain above them, writes dirty the one below).
TEST_F(TransformTest, CachedWorldPosesFollowEveryWriteAlongAChain) {
    auto* a = CreateObject("a");
    auto* b = CreateObject("b", a);
    auto* c = CreateObject("c", b);
    auto* d = CreateObject("d", c);
    for (auto* g : {b, c, d}) g->transform()->SetLocalPosition(Vec3{1, 0, 0});
    ExpectNear(d->transform()->position(), Vec2{3, 0});
    // The read just above has left the whole chain clean, so this write has to mark all three
    // descendants again.
    a->transform()->SetLocalPosition(Vec3{10, 0, 0});
    ExpectNear(b->transform()->position(), Vec2{11, 0});  // b clean again, c and d not
    a->transform()->SetLocalPosition(Vec3{20, 0, 0});
    a->transform()->SetRotation(90);  // a second write while b's children are still dirty
    // The local offsets add up to 3 along x, which the turn of 90 points along y: (20,0) + (0,3).
    ExpectNear(d->transform()->position(), Vec2{20, 3});
    c->transform()->SetLocalPosition(Vec3{2, 0, 0});
    // Scaling b stretches what hangs below it but not its own offset. Along the chain c lies at 1
    // + 2*2 = 5 and d at 5 + 2*1 = 7.
    b->transform()->SetLocalScale(Vec3{2, 2, 1});
    ExpectNear(c->transform()->position(), Vec2{20, 5});
    ExpectNear(d->transform()->position(), Vec2{20, 7});
    // Moving a subtree under another parent and back.
    c->SetParent(a, false);
    // With local values kept, c leaves b's offset and scale behind: c is at 2 and d at 2 + 1 = 3
    // along the turned axis.
    ExpectNear(d->transform()->position(), Vec2{20, 3});
    c->SetParent(b, false);
    ExpectNear(d->transform()->position(), Vec2{20, 7});
    // A copy starts from the source's local pose wherever it is placed.
    GameObject* copy = Instantiate(b, Vec3{0, 0, 0}, 0.0f);
    ASSERT_NE(copy, nullptr);
    // The copy has no parent and no turn but keeps b's scale of 2, so d lies at 2*2 + 2*1 = 6
    // along x.
    ExpectNear(copy->FindPath("c/d")->transform()->position(), Vec2{6, 0});
}

TEST_F(TransformTest, DirectionsThroughAZeroScale) {
    auto* g = CreateObject("g");
    g->transform()->SetRotation(90);
    g->transform()->SetLocalScale(Vec3{0, 0, 1});
    // Nothing to point along: the rotation alone.
    ExpectNear(g->transform()->TransformDirection(Vec2{1, 0}), Vec2{0, 1});
    // A zero scale cannot be divided out, so the input comes back as it is, without even the
    // rotation undone.
    ExpectNear(g->transform()->InverseTransformDirection(Vec2{3, 4}), Vec2{3, 4});
    g->transform()->SetLocalScale(Vec3{3, 3, 0});  // a uniform scale only turns
    // A z scale of 0 does not count as a zero scale here, since directions live in the xy plane.
    ExpectNear(g->transform()->TransformDirection(Vec2{1, 0}), Vec2{0, 1});
    ExpectNear(g->transform()->InverseTransformDirection(Vec2{0, 1}), Vec2{1, 0});
}

TEST_F(TransformTest, EulerAnglesReadInZeroTo360AndKeepXY) {
    auto* g = CreateObject("g");
    // Whole turns are taken off or added: 725 - 720 = 5 and -90 + 360 = 270. A full 360 reads as
    // 0, so the upper end is excluded.
    struct Case { float write, read; } cases[] = {{-90, 270}, {725, 5}, {360, 0}, {0, 0}, {359.5f, 359.5f}};
    for (auto c : cases) {
        g->transform()->SetRotation(c.write);
        EXPECT_NEAR(g->transform()->rotation(), c.read, 1e-3f) << c.write;
        EXPECT_NEAR(g->transform()->localEulerAngles().z, c.read, 1e-3f) << c.write;
    }
    g->transform()->SetLocalEulerAngles(Vec3{10, 20, 30});
    // Just z is the rotation in the plane; x and y must come back as written.
    EXPECT_EQ(g->transform()->localEulerAngles(), (Vec3{10, 20, 30}));
}

TEST_F(TransformTest, NonFiniteComponentsKeepTheirValue) {
    auto* g = CreateObject("g");
    g->transform()->SetPosition(Vec3{1, 2, 3});
    // Each component is judged alone: y takes the new 5 while x and z keep 1 and 3.
    g->transform()->SetPosition(Vec3{NAN, 5, INFINITY});
    EXPECT_EQ(g->transform()->position(), (Vec3{1, 5, 3}));
    g->transform()->SetLocalScale(Vec3{NAN, 2, 1});
    EXPECT_EQ(g->transform()->localScale(), (Vec3{1, 2, 1}));
    g->transform()->SetRotation(NAN);
    EXPECT_NEAR(g->transform()->rotation(), 0, kEps);
    g->transform()->SetLocalPosition(Vec3{-INFINITY, NAN, 4});
    EXPECT_EQ(g->transform()->localPosition(), (Vec3{1, 5, 4}));
    g->transform()->SetLocalEulerAngles(Vec3{10, NAN, 20});
    // The NaN y of the first call left y at its 0; here y is set to 30, while x and z keep the 10
    // and 20 from that call.
    g->transform()->SetLocalEulerAngles(Vec3{NAN, 30, INFINITY});
    EXPECT_EQ(g->transform()->localEulerAngles(), (Vec3{10, 30, 20}));
    // Under a turned parent the kept component is the world one.
    auto* kid = CreateObject("kid", g);
    kid->transform()->SetPosition(Vec3{3, 3, 0});
    // The parent is turned by 20 degrees and scaled unevenly, so moving in world y alone changes
    // both local components. Keeping the local x instead would shift the world x away from 3.
    kid->transform()->SetPosition(Vec3{NAN, 7, 0});
    ExpectNear(kid->transform()->position(), Vec2{3, 7});
    EXPECT_TRUE(kid->transform()->localPosition().IsFinite());
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    auto* a = CreateObject("a");
    a->transform()->SetPosition(Vec3{5, 0, 0});
    a->transform()->SetRotation(45);
    auto* b = CreateObject("b");
    b->transform()->SetPosition(Vec3{6, 1, 0});
    b->transform()->SetRotation(10);
    b->SetParent(a);  // keep world
    ExpectNear(b->transform()->position(), Vec2{6, 1});
    // World rotation is kept too, so the local one has to make up for the parent's 45 degrees.
    EXPECT_NEAR(b->transform()->rotation(), 10, 1e-3f);
    auto* c = CreateObject("c");
    c->transform()->SetLocalPosition(Vec3{1, 0, 0});
    c->SetParent(a, false);  // keep local
    EXPECT_EQ(c->transform()->localPosition(), (Vec3{1, 0, 0}));
    // The local (1,0) is turned by 45 degrees into (0.707,0.707) and moved by the parent's (5,0).
    ExpectNear(c->transform()->position(), Vec2{5 + std::sqrt(0.5f), std::sqrt(0.5f)});
    c->SetParent(nullptr);
    ExpectNear(c->transform()->position(), Vec2{5 + std::sqrt(0.5f), std::sqrt(0.5f)});
    EXPECT_EQ(c->parent(), nullptr);
    // A cycle is refused.
    LogCapture log;
    // b is already a child of a, so this would close a loop. The call must leave a at the root and
    // log an error.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_GT(log.Count(LogLevel::Error), 0u);
}

TEST_F(TransformTest, ZeroScaleInverseReturnsInputAndZeroZScaleIsHarmless) {
    auto* g = CreateObject("g");
    g->transform()->SetLocalScale(Vec3{0.6f, 0.6f, 0});  // worn like the gauntlet
    ExpectNear(g->transform()->InverseTransformPoint(Vec3{0.6f, 0, 0}), Vec2{1, 0});
    g->transform()->SetLocalScale(Vec3{0, 1, 1});
    // One zero axis is enough to give up on the whole point: y comes back as 4 along with x, with
    // no partial inverse.
    EXPECT_EQ(g->transform()->InverseTransformPoint(Vec3{3, 4, 0}), (Vec3{3, 4, 0}));
}

TEST_F(TransformTest, HierarchyOrderAndSearches) {
    auto* root = CreateObject("root");
    auto* a = CreateObject("a", root);
    auto* b = CreateObject("b", root);
    // Puts the first "x" two levels down under a, so it comes before b's "x" in a depth-first walk
    // although it lies deeper.
    auto* deep = CreateObject("x", CreateObject("inner", a));
    auto* direct = CreateObject("x", b);
    EXPECT_EQ(root->FindDescendant("x"), deep) << "depth-first in child order after no direct hit";
    auto* directX = CreateObject("x", root);
    EXPECT_EQ(root->FindDescendant("x"), directX) << "a direct child wins";
    EXPECT_EQ(root->FindPath("b/x"), direct);
    EXPECT_EQ(root->FindPath("b/nothing"), nullptr);
    // The path leaves out the object it starts from, the form `FindPath` takes above.
    EXPECT_EQ(deep->PathFrom(root), "a/inner/x");
    // The order changes from a, b, x to b, a, x; the move to the end below makes it a, x, b.
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    b->transform()->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(root->childCount() - 1), b);
    // Scene-wide find includes inactive objects, roots in order.
    a->SetActive(false);
    EXPECT_EQ(FindObject("inner"), a->GetChild(0));
    // Destroying children from last to first while walking is safe.
    for (int i = root->childCount() - 1; i >= 0; --i) Destroy(root->GetChild(i));
    // The count is read after a frame has run, so the check does not depend on when within the
    // frame a destroyed child leaves its parent.
    h.RunFrames(1);
    EXPECT_EQ(root->childCount(), 0);
}

namespace {
// Not related to `Component`, so a lookup by this type has to go by the runtime class of each
// component.
struct IThing {
    virtual ~IThing() = default;
    virtual int Value() const = 0;
};
struct Thing : Component, IThing {
    int v = 0;
    int Value() const override { return v; }
};
struct Other : Component {};
}  // namespace

TEST_F(TransformTest, ComponentLookupsByClassAndInterface) {
    auto* root = CreateObject("root");
    auto* mid = CreateObject("mid", root);
    auto* leaf = CreateObject("leaf", mid);
    leaf->AddComponent<Thing>()->v = 3;
    mid->AddComponent<Other>();
    // Switches off leaf as well, since it lies below mid; that is why the default search from root
    // finds nothing.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<IThing>(), nullptr) << "inactive skipped by default";
    ASSERT_NE(root->GetComponentInChildren<IThing>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<IThing>(true)->Value(), 3);
    // Looking upwards finds the component on mid even though mid is inactive and no flag is
    // passed.
    EXPECT_EQ(leaf->GetComponentInParent<Other>(), mid->GetComponent<Other>());
    EXPECT_EQ(root->GetComponentsInChildren<Component>(true).size(), 5u);  // 3 transforms + 2
    Ref<IThing> ref(leaf->GetComponent<IThing>());
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->Value(), 3);
    std::unordered_set<Ref<IThing>> set{ref};
    // Built from a `Thing` pointer instead of the interface pointer. Both must hash and compare
    // alike, or one object could be in the set twice.
    EXPECT_EQ(set.count(Ref<IThing>(leaf->GetComponent<Thing>())), 1u);
    Destroy(leaf);
    h.RunFrames(1);
    // The reference must notice that its object is gone and read as false, so code holding one can
    // test it before use.
    EXPECT_FALSE(ref);
}

TEST_F(TransformTest, SettingRightOrUpTurnsTheZRotation) {
    auto* p = CreateObject("p");
    p->transform()->SetRotation(30);
    p->transform()->SetLocalScale(Vec3{-1, 1, 1});  // mirroring does not change the axes
    auto* g = CreateObject("g", p);
    // The expected rotations are world ones, so the parent's 30 must not show in them. Up lies 90
    // degrees ahead of right: pointing up along (1,0) means 0 - 90, read as 270. The length does
    // not matter, as (0,-3) shows.
    struct Case { Vec2 dir; bool right; float rotation; } cases[] = {
        {{0, 1}, true, 90}, {{-1, 0}, true, 180}, {{1, 1}, true, 45}, {{1, 0}, false, 270}, {{0, -3}, false, 180}};
    for (auto c : cases) {
        if (c.right) g->transform()->SetRight(c.dir);
        else g->transform()->SetUp(c.dir);
        EXPECT_NEAR(g->transform()->rotation(), c.rotation, 1e-3f) << c.dir.x << "," << c.dir.y;
        ExpectNear(c.right ? g->transform()->right() : g->transform()->up(), c.dir.Normalized());
    }
    g->transform()->SetRight(Vec2{0, 0});  // no direction: kept
    g->transform()->SetUp(Vec2{NAN, 1});
    // Still the 180 of the last case, so neither the zero vector nor the one with a NaN has turned
    // the object.
    EXPECT_NEAR(g->transform()->rotation(), 180, 1e-3f);
    EXPECT_EQ(g->transform()->forward(), (Vec3{0, 0, 1}));
}
