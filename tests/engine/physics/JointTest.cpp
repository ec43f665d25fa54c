// Every joint kind on a real world, break limits and the common joint rules.
#include <cmath>
#include "PhysicsTestUtil.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/FrictionJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RelativeJoint2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/TargetJoint2D.h"

using namespace engine;
using namespace physics_test;

namespace {
// A static anchor block and a dynamic box hanging to its right.
struct Pair2 {
    GameObject* anchor;
    GameObject* box;
};
Pair2 MakePair(Vec2 boxPos = {2, 5}) {
    GameObject* a = Box("anchor", {0, 5}, {0.5f, 0.5f}, RigidbodyType2D::Static);
    GameObject* b = Box("box", boxPos, {0.5f, 0.5f});
    return {a, b};
}
Vec2 Pos(GameObject* g) { return g->transform()->position().xy(); }
}  // namespace

TEST_F(PhysicsTest, FixedJointHoldsTheRelativePose) {
    auto [a, b] = MakePair();
    Body(b)->SetRotation(30);
    auto* j = b->AddComponent<FixedJoint2D>();
    j->SetConnectedBody(Body(a));
    h.RunSeconds(2);
    EXPECT_NEAR(Pos(b).x, 2, 0.05f);
    EXPECT_NEAR(Pos(b).y, 5, 0.05f);
    EXPECT_NEAR(Body(b)->rotation(), 30, 1.0f);
    // The auto-configured connected anchor is the owner's anchor in the connected body's space.
    EXPECT_NEAR(j->connectedAnchor().x, 2, 1e-3f);
}

TEST_F(PhysicsTest, FixedJointToTheWorldPinsInPlace) {
    GameObject* b = Box("box", {1, 3});
    b->AddComponent<FixedJoint2D>();
    h.RunSeconds(1);
    EXPECT_NEAR(Pos(b).y, 3, 0.02f);
}

TEST_F(PhysicsTest, HingeSwingsAndKeepsItsLimits) {
    auto [a, b] = MakePair();
    auto* hinge = b->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(Body(a));
    hinge->SetAnchor({-2, 0});  // pinned at the anchor block's centre
    hinge->SetAutoConfigureConnectedAnchor(true);
    h.RunSeconds(3);
    // Free, the box swings down on a 2-unit arm; its distance from the pin stays 2.
    EXPECT_NEAR(Vec2::Distance(Pos(b), {0, 5}), 2, 0.05f);
    EXPECT_LT(Pos(b).y, 4.5f);

    ASSERT_TRUE(h.Restart());
    auto p = MakePair();
    auto* limited = p.box->AddComponent<HingeJoint2D>();
    limited->SetConnectedBody(Body(p.anchor));
    limited->SetAnchor({-2, 0});
    limited->SetUseLimits(true);
    limited->SetLimits(10, -10);  // either order
    EXPECT_FLOAT_EQ(limited->lowerAngle(), 10);
    h.RunSeconds(2);
    // The limit is on the connected body's angle relative to the owner: the anchor block is
    // static, so the box may turn at most 10 degrees from where it started.
    EXPECT_LE(std::fabs(limited->jointAngle()), 12.5f);  // Box2D allows 2 degrees of slop
    EXPECT_GT(Pos(p.box).y, 4.4f);
}

TEST_F(PhysicsTest, DistanceJointKeepsLengthOrActsAsRope) {
    for (bool rope : {false, true}) {
        ASSERT_TRUE(h.Restart());
        auto [a, b] = MakePair({0, 2});
        auto* j = b->AddComponent<DistanceJoint2D>();
        j->SetConnectedBody(Body(a));
        j->SetAutoConfigureConnectedAnchor(false);
        j->SetConnectedAnchor({0, 0});
        j->SetMaxDistanceOnly(rope);
        h.RunFrames(1);
        EXPECT_NEAR(j->distance(), 3, 1e-3f);  // auto distance: the anchors' distance at creation
        Body(b)->SetVelocity({0, 6});          // thrown up towards the anchor
        h.RunFrames(10);
        float d = Vec2::Distance(Pos(b), {0, 5});
        if (rope) EXPECT_LT(d, 2.9f) << "a rope goes slack";
        else EXPECT_NEAR(d, 3, 0.05f);
        h.RunSeconds(3);
        EXPECT_NEAR(Vec2::Distance(Pos(b), {0, 5}), 3, 0.05f);
        j->SetDistance(1.5f);
        h.RunSeconds(2);
        EXPECT_NEAR(Vec2::Distance(Pos(b), {0, 5}), 1.5f, 0.05f);
    }
}

TEST_F(PhysicsTest, SpringJointOscillatesTowardsItsRestLength) {
    auto [a, b] = MakePair({0, 2});
    auto* j = b->AddComponent<SpringJoint2D>();
    j->SetConnectedBody(Body(a));
    j->SetAutoConfigureConnectedAnchor(false);
    j->SetAutoConfigureDistance(false);
    j->SetDistance(1);
    j->SetFrequency(2);
    j->SetDampingRatio(1);
    Physics2D::SetGravity({0, 0});
    h.RunSeconds(3);
    EXPECT_NEAR(Vec2::Distance(Pos(b), {0, 5}), 1, 0.05f);
    // Stiffness follows the mass: a heavier box settles the same way.
    Body(b)->SetMass(10);
    Body(b)->SetPosition({0, 1});
    h.RunSeconds(4);
    EXPECT_NEAR(Vec2::Distance(Pos(b), {0, 5}), 1, 0.05f);
}

TEST_F(PhysicsTest, SliderMovesAlongItsAxisWithinLimits) {
    GameObject* rail = Box("rail", {0, 5}, {0.5f, 0.5f}, RigidbodyType2D::Static);
    GameObject* cart = Box("cart", {0, 5}, {0.5f, 0.5f});
    auto* s = cart->AddComponent<SliderJoint2D>();
    s->SetConnectedBody(Body(rail));
    s->SetAngle(90);  // the owner's local up
    s->SetUseLimits(true);
    s->SetLimits(-0.5f, 1);
    h.RunSeconds(2);
    // Gravity pulls the cart down its vertical axis to the limit; it cannot move sideways. The
    // translation is the connected body's along the owner's axis: the rail is 1 above the cart.
    EXPECT_NEAR(Pos(cart).x, 0, 0.01f);
    EXPECT_NEAR(s->jointTranslation(), 1, 0.05f);
    EXPECT_NEAR(Pos(cart).y, 4, 0.05f);
}

TEST_F(PhysicsTest, FrictionJointSlowsRelativeMotion) {
    Physics2D::SetGravity({0, 0});
    GameObject* b = Box("box", {0, 0});
    auto* f = b->AddComponent<FrictionJoint2D>();
    f->SetMaxForce(5);
    f->SetMaxTorque(1);
    Body(b)->SetVelocity({2, 0});
    h.RunSeconds(0.2f);
    // 5 N on mass 1 for 0.2 s takes 1 unit/s off.
    EXPECT_NEAR(Body(b)->velocity().x, 1, 0.05f);
    f->SetMaxForce(1000);
    h.RunFrames(2);
    EXPECT_NEAR(Body(b)->velocity().x, 0, 1e-3f);
}

TEST_F(PhysicsTest, RelativeJointDrivesTheConnectedBodyToItsOffset) {
    Physics2D::SetGravity({0, 0});
    GameObject* owner = Box("owner", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* follower = Box("follower", {1, 0}, {0.5f, 0.5f});
    auto* j = owner->AddComponent<RelativeJoint2D>();
    j->SetConnectedBody(Body(follower));
    h.RunFrames(1);
    EXPECT_NEAR(j->linearOffset().x, 1, 1e-4f);  // auto offset from the pose at creation
    j->SetLinearOffset({0, 2});
    j->SetAngularOffset(45);
    h.RunSeconds(3);
    EXPECT_NEAR(Pos(follower).x, 0, 0.05f);
    EXPECT_NEAR(Pos(follower).y, 2, 0.05f);
    EXPECT_NEAR(Body(follower)->rotation(), 45, 1);
}

TEST_F(PhysicsTest, TargetJointPullsItsAnchorToTheTarget) {
    GameObject* b = Box("held", {0, 0});
    auto* t = b->AddComponent<TargetJoint2D>();
    EXPECT_FLOAT_EQ(t->maxForce(), 10000);
    EXPECT_FLOAT_EQ(t->frequency(), 5);
    EXPECT_FLOAT_EQ(t->dampingRatio(), 1);
    t->SetAnchor({0.5f, 0});
    t->SetTarget({3, 2});
    h.RunSeconds(3);
    Vec2 anchorWorld = b->transform()->TransformPoint(Vec3{0.5f, 0, 0}).xy();
    EXPECT_NEAR(anchorWorld.x, 3, 0.05f);
    EXPECT_NEAR(anchorWorld.y, 2, 0.1f);  // gravity sags it a little against the spring
}

TEST_F(PhysicsTest, JointsBreakWhenTheReactionExceedsTheLimitButNotAtEqual) {
    // Hanging 1 kg at rest: the joint carries about 9.81 N.
    auto measure = [&]() {
        auto [a, b] = MakePair({0, 4});
        auto* j = b->AddComponent<FixedJoint2D>();
        j->SetConnectedBody(Body(a));
        h.RunSeconds(1);
        return j;
    };
    FixedJoint2D* probe = measure();
    float force = probe->reactionForce().Length();
    EXPECT_NEAR(force, 9.81f, 0.05f);

    struct Case {
        float limit;
        bool breaks;
    };
    for (Case c : {Case{100, false}, Case{5, true}}) {
        ASSERT_TRUE(h.Restart());
        auto [a, b] = MakePair({0, 4});
        auto* rec = b->AddComponent<Recorder>();
        Ref<FixedJoint2D> j(b->AddComponent<FixedJoint2D>());
        j->SetConnectedBody(Body(a));
        j->SetBreakForce(c.limit);
        bool validInHandler = false;
        rec->onBreak = [&](Joint2D& broken) { validInHandler = (&broken == j.Get()) && broken.IsSimulated(); };
        h.RunSeconds(1);
        EXPECT_EQ(!rec->breaks.empty(), c.breaks) << c.limit;
        EXPECT_EQ(!j, c.breaks) << "a broken joint is gone by the end of the frame";
        if (c.breaks) {
            EXPECT_TRUE(validInHandler);
            EXPECT_LT(Pos(b).y, 3);
        }
    }
}

TEST_F(PhysicsTest, AJointAtExactlyItsBreakForceHolds) {
    // With no gravity and a kinematic pull the reaction is steady: set the limit to it exactly.
    Physics2D::SetGravity({0, 0});
    auto [a, b] = MakePair({0, 4});
    auto* j = b->AddComponent<FixedJoint2D>();
    j->SetConnectedBody(Body(a));
    auto* push = b->AddComponent<Recorder>();
    h.RunFrames(1);
    Body(b)->AddForce({3, 0});
    h.RunFrames(1);
    float f = j->reactionForce().Length();
    ASSERT_GT(f, 0.5f);
    // Recreate the same situation and give it that limit.
    ASSERT_TRUE(h.Restart());
    Physics2D::SetGravity({0, 0});
    auto p = MakePair({0, 4});
    auto* j2 = p.box->AddComponent<FixedJoint2D>();
    j2->SetConnectedBody(Body(p.anchor));
    auto* rec = p.box->AddComponent<Recorder>();
    h.RunFrames(1);
    Body(p.box)->AddForce({3, 0});
    j2->SetBreakForce(f);
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(j2->reactionForce().Length(), f);
    EXPECT_TRUE(rec->breaks.empty());
    (void)push;
}

TEST_F(PhysicsTest, BreakTorqueIsCheckedToo) {
    auto [a, b] = MakePair({1, 5});
    auto* rec = b->AddComponent<Recorder>();
    auto* j = b->AddComponent<FixedJoint2D>();
    j->SetConnectedBody(Body(a));
    j->SetAnchor({-1, 0});  // welded at the anchor block: gravity gives about 9.81 N m
    j->SetBreakTorque(5);
    h.RunSeconds(0.5f);
    EXPECT_EQ(rec->breaks.size(), 1u);
}

TEST_F(PhysicsTest, AJointFromABodyToItselfIsRefused) {
    GameObject* b = Box("box", {0, 0});
    {
        LogCapture log;
        Ref<HingeJoint2D> j = Joint2D::Connect<HingeJoint2D>(b, Body(b));
        EXPECT_FALSE(j);
        EXPECT_TRUE(log.Contains("cannot connect a body to itself"));
        EXPECT_EQ(b->GetComponent<HingeJoint2D>(), nullptr);
    }
    auto* j = b->AddComponent<HingeJoint2D>();
    LogCapture log;
    j->SetConnectedBody(Body(b));
    EXPECT_TRUE(log.Contains("cannot connect a body to itself"));
    EXPECT_EQ(j->connectedBody(), nullptr);
    GameObject* other = Box("other", {2, 0});
    Ref<HingeJoint2D> ok = Joint2D::Connect<HingeJoint2D>(other, Body(b));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->connectedBody(), Body(b));
    EXPECT_TRUE(ok->IsSimulated());
}

TEST_F(PhysicsTest, DisablingAJointKeepsItsDefinitionAndEnablingRecreatesIt) {
    auto [a, b] = MakePair({0, 4});
    auto* j = b->AddComponent<DistanceJoint2D>();
    j->SetConnectedBody(Body(a));
    j->SetAutoConfigureConnectedAnchor(false);
    j->SetAutoConfigureDistance(false);
    j->SetDistance(1);
    h.RunSeconds(1);
    EXPECT_NEAR(Vec2::Distance(Pos(b), {0, 5}), 1, 0.05f);
    j->SetEnabled(false);
    EXPECT_FALSE(j->IsSimulated());
    h.RunSeconds(0.5f);
    EXPECT_LT(Pos(b).y, 3.5f);
    j->SetEnabled(true);
    EXPECT_TRUE(j->IsSimulated());
    EXPECT_FLOAT_EQ(j->distance(), 1);
    h.RunSeconds(3);
    EXPECT_NEAR(Vec2::Distance(Pos(b), {0, 5}), 1, 0.1f);
}

TEST_F(PhysicsTest, JointsOnInactiveObjectsComeBackOnActivation) {
    auto [a, b] = MakePair({2, 5});
    auto* j = b->AddComponent<HingeJoint2D>();
    j->SetConnectedBody(Body(a));
    h.RunFrames(1);
    ASSERT_TRUE(j->IsSimulated());
    a->SetActive(false);  // the connected end leaves
    EXPECT_FALSE(j->IsSimulated());
    a->SetActive(true);
    EXPECT_TRUE(j->IsSimulated());
    b->SetActive(false);
    EXPECT_FALSE(j->IsSimulated());
    b->SetActive(true);
    EXPECT_TRUE(j->IsSimulated());
}

TEST_F(PhysicsTest, DestroyingEitherBodyRemovesTheJointWithoutABreakNotice) {
    auto [a, b] = MakePair({2, 5});
    auto* rec = b->AddComponent<Recorder>();
    auto* j = b->AddComponent<HingeJoint2D>();
    j->SetConnectedBody(Body(a));
    j->SetBreakForce(1e6f);
    h.RunFrames(2);
    Destroy(a);
    h.RunFrames(2);
    EXPECT_FALSE(j->IsSimulated());
    EXPECT_TRUE(rec->breaks.empty());
    EXPECT_LT(Pos(b).y, 5);
}

TEST_F(PhysicsTest, JointAnchorsScaleWithTheirEnds) {
    // A box pinned by a fixed joint at a point on a sword: resizing the sword moves the pin.
    Physics2D::SetGravity({0, 0});
    GameObject* sword = Box("sword", {0, 0}, {2, 0.2f}, RigidbodyType2D::Kinematic);
    GameObject* impaled = Box("impaled", {1, 0}, {0.2f, 0.2f});
    auto* j = impaled->AddComponent<FixedJoint2D>();
    j->SetConnectedBody(Body(sword));
    h.RunFrames(2);
    EXPECT_NEAR(j->connectedAnchor().x, 1, 1e-4f);
    sword->transform()->SetLocalScale(Vec2{2, 1});
    h.RunSeconds(2);
    EXPECT_NEAR(Pos(impaled).x, 2, 0.05f);
    EXPECT_NEAR(j->connectedAnchor().x, 1, 1e-4f);
}
