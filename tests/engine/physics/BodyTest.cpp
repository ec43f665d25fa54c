// World stepping, bodies, teleports and refusals of bad input.
#include <cmath>
#include <limits>
#include "PhysicsTestUtil.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace physics_test;

namespace {
// NaN compares false with everything, so a range test such as x < min lets it slip through, while
// infinity does compare; the refusal cases need both values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST_F(PhysicsTest, GravityDefaultsAndABodyFallsAccordingly) {
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    GameObject* g = Box("box", {0, 10});
    h.RunSeconds(1);
    // Semi-implicit Euler over 50 steps of 0.02 s: v = g t exactly, y close to 10 - g t^2 / 2.
    EXPECT_NEAR(Body(g)->velocity().y, -9.81f, 1e-3f);
    // The stepped fall is n(n + 1) / 2 * g * dt^2 = 1275 * 9.81 * 0.0004 = 5.00 against the exact
    // 4.905, so the box ends about 0.1 lower than the formula says. The tolerance of 0.15 covers
    // that gap.
    EXPECT_NEAR(g->transform()->position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(g->transform()->position().x, 0, 1e-5f);

    Physics2D::SetGravity({0, 0});
    // Switching gravity off leaves the fall speed of about -9.81 in place, which would carry the
    // box almost 2 units in the 10 frames below.
    Body(g)->SetVelocity({0, 0});
    float y = g->transform()->position().y;
    h.RunFrames(10);
    EXPECT_NEAR(g->transform()->position().y, y, 1e-5f);
}

TEST_F(PhysicsTest, WorldIsFreshAfterEveryBoot) {
    Physics2D::SetGravity({1, 2});
    Physics2D::SetLayerCollision(0, 0, false);
    Box("box", {0, 0});
    h.RunFrames(2);
    ASSERT_TRUE(h.Restart());
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    EXPECT_TRUE(Physics2D::GetLayerCollision(0, 0));
    // Two steps under gravity {1, 2} move the box by less than 0.01, so it would still cover the
    // origin if it had outlived the restart.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, ForcesAddUpForOneStepAndAreThenCleared) {
    Physics2D::SetGravity({0, 0});
    GameObject* g = Box("box", {0, 0});
    Rigidbody2D* rb = Body(g);
    rb->AddForce({10, 0});
    rb->AddForce({10, 0});
    h.RunFrames(1);
    // mass 1: dv = F dt = 20 * 0.02
    EXPECT_NEAR(rb->velocity().x, 0.4f, 1e-4f);
    // No force is added for these three steps. If the first pair were still applied, the speed
    // would gain 0.4 a step and reach 1.6.
    h.RunFrames(3);
    EXPECT_NEAR(rb->velocity().x, 0.4f, 1e-4f);

    rb->AddForce({0, 3}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().y, 3.0f, 1e-4f);  // impulses act at once
    rb->AddTorque(2, ForceMode2D::Impulse);
    // I of a unit box of mass 1 is 1/6, and torques are degree-based: w = 2 / (1/6) deg/s.
    EXPECT_NEAR(rb->angularVelocity(), 12.0f, 0.01f);
}

TEST_F(PhysicsTest, ForceAtAPointOffTheCentreSpinsTheBody) {
    Physics2D::SetGravity({0, 0});
    GameObject* g = Box("box", {0, 0});
    // The lever arm of 0.5 along x gives a torque of 0.5 * 10 = 5, positive and so
    // counter-clockwise. The linear part is the same as for a central force: 10 * 0.02 = 0.2.
    Body(g)->AddForceAtPosition({0, 10}, {0.5f, 0});
    h.RunFrames(1);
    EXPECT_GT(Body(g)->angularVelocity(), 0);
    EXPECT_NEAR(Body(g)->velocity().y, 0.2f, 1e-4f);
}

TEST_F(PhysicsTest, AnglesAreDegreesAndRotationIsUnwrapped) {
    Physics2D::SetGravity({0, 0});
    GameObject* g = Box("spinner", {0, 0});
    Rigidbody2D* rb = Body(g);
    // Drag would slow the spin during the second, and the angle summed up below would fall short
    // of 725.
    rb->SetAngularDrag(0);
    // 725 is two full turns plus 5 degrees, so the body's running total and the transform's
    // wrapped angle must read differently.
    rb->SetAngularVelocity(725);
    EXPECT_NEAR(rb->angularVelocity(), 725, 1e-3f);
    h.RunSeconds(1);
    EXPECT_NEAR(rb->rotation(), 725, 0.5f);
    // The transform reads the same angle wrapped into [0, 360).
    EXPECT_NEAR(g->transform()->rotation(), 5, 0.5f);
}

TEST_F(PhysicsTest, BodyPositionIsTheObjectOriginNotTheCentreOfMass) {
    Physics2D::SetGravity({0, 0});
    GameObject* g = CreateObject("offset");
    g->transform()->SetPosition(Vec2{2, 3});
    g->AddComponent<Rigidbody2D>();
    // The offset box is the one source of mass here, so it pulls the centre of mass to local x =
    // 1, world x = 2 + 1 = 3, while the body position stays at the transform's (2, 3).
    g->AddComponent<BoxCollider2D>()->SetOffset({1, 0});
    Rigidbody2D* rb = Body(g);
    EXPECT_EQ(rb->position(), (Vec2{2, 3}));
    EXPECT_NEAR(rb->worldCenterOfMass().x, 3, 1e-5f);
    EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-5f);
}

TEST_F(PhysicsTest, TransformWritesTeleportBodiesAndKeepVelocity) {
    Physics2D::SetGravity({0, 0});
    GameObject* root = CreateObject("root");
    GameObject* a = Box("a", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic, root);
    GameObject* b = Box("b", {3, 0}, {1, 1}, RigidbodyType2D::Dynamic, root);
    Body(a)->SetVelocity({1, 0});
    h.RunFrames(1);
    // The root has no body of its own; moving it has to carry the bodies of both children, b going
    // from (3, 0) to (3, 10).
    root->transform()->SetPosition(Vec2{0, 10});
    // Seen by the very next query and by the bodies themselves.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 10}), b->GetComponent<Collider2D>());
    EXPECT_NEAR(Body(b)->position().y, 10, 1e-5f);
    EXPECT_NEAR(Body(a)->velocity().x, 1, 1e-5f);
    // Stepping writes body poses back to the transforms, so a body left at its old pose would show
    // up here as a y near 0.
    h.RunFrames(1);
    EXPECT_NEAR(a->transform()->position().y, 10, 1e-4f);
}

TEST_F(PhysicsTest, BodyPositionAndRotationSettersTeleportAndWake) {
    GameObject* ground = Ground();
    (void)ground;
    GameObject* g = Box("box", {0, 0.5f});
    h.RunSeconds(2);
    // Box2D puts a body to sleep after about half a second at rest. This is an ASSERT because the
    // wake-up check after the teleport proves nothing on a body that never slept.
    ASSERT_FALSE(Body(g)->IsAwake());
    Body(g)->SetPosition({5, 4});
    EXPECT_TRUE(Body(g)->IsAwake());
    EXPECT_NEAR(g->transform()->position().x, 5, 1e-5f);
    // 450 is 360 + 90: the body keeps the full value and the transform reads 90.
    Body(g)->SetRotation(450);
    EXPECT_NEAR(Body(g)->rotation(), 450, 1e-3f);
    EXPECT_NEAR(g->transform()->rotation(), 90, 1e-3f);
    // One step of gravity lowers the box by about 0.004, which happens only if it is awake and
    // being simulated.
    h.RunFrames(1);
    EXPECT_LT(g->transform()->position().y, 4);
}

TEST_F(PhysicsTest, BodyTypeCanChangeAtRunTime) {
    GameObject* g = Box("box", {0, 5});
    Rigidbody2D* rb = Body(g);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({1, 0});
    // Ten frames of 0.02 s at 1 unit per second give the 0.2 expected in x.
    h.RunFrames(10);
    EXPECT_NEAR(g->transform()->position().y, 5, 1e-5f);  // no gravity on a kinematic body
    EXPECT_NEAR(g->transform()->position().x, 0.2f, 1e-4f);
    rb->SetBodyType(RigidbodyType2D::Static);
    h.RunFrames(5);
    EXPECT_NEAR(g->transform()->position().x, 0.2f, 1e-4f);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // Box2D stores a mass of zero for static and kinematic bodies, so the return to Dynamic has to
    // bring the 1 back.
    EXPECT_FLOAT_EQ(rb->mass(), 1);
    h.RunFrames(5);
    EXPECT_LT(g->transform()->position().y, 5);
}

TEST_F(PhysicsTest, MassIsAFieldKeptAcrossRebuildsUnlessAutoMass) {
    Physics2D::SetGravity({0, 0});
    GameObject* g = Box("box", {0, 0}, {2, 2});
    Rigidbody2D* rb = Body(g);
    EXPECT_FLOAT_EQ(rb->mass(), 1);
    rb->SetMass(4);
    float i4 = rb->inertia();
    // A solid box has inertia m (w^2 + h^2) / 12, here 4 * 8 / 12 = 2.67; after the resize to 4 by
    // 4 it is 4 * 32 / 12 = 10.67.
    EXPECT_NEAR(i4, 4 * (4 + 4) / 12.0f, 1e-4f);
    // A resize keeps the mass; inertia follows the new shape.
    g->GetComponent<BoxCollider2D>()->SetSize({4, 4});
    EXPECT_FLOAT_EQ(rb->mass(), 4);
    EXPECT_NEAR(rb->inertia(), 4 * (16 + 16) / 12.0f, 1e-3f);
    // Impulses see the mass set just before.
    rb->AddForce({8, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);

    // With auto mass on, area times density replaces the 4 set by hand: 4 * 4 * 0.5 = 8.
    rb->SetAutoMass(true);
    g->GetComponent<BoxCollider2D>()->SetDensity(0.5f);
    EXPECT_NEAR(rb->mass(), 8, 1e-4f);
}

TEST_F(PhysicsTest, BodiesSleepAndEveryWriteWakesThem) {
    Ground();
    GameObject* g = Box("box", {0, 0.5f});
    Rigidbody2D* rb = Body(g);
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    // The rows share one box and run in order, so the mass of 2 and the gravity scale of 1.5 stay
    // in force for later rows. The upward force of 1 is far below the weight of 9.81, so it is the
    // call, not a lift-off, that must wake the box.
    std::vector<Case> cases = {
        {"velocity", [&] { rb->SetVelocity({0, 0.1f}); }},
        {"force", [&] { rb->AddForce({0, 1}); }},
        {"mass", [&] { rb->SetMass(2); }},
        {"gravity scale", [&] { rb->SetGravityScale(1.5f); }},
        {"teleport", [&] { g->transform()->SetPosition(Vec2{0.5f, 0.5f}); }},
    };
    for (auto& c : cases) {
        // Two seconds let the box settle and fall asleep again after the previous write.
        h.RunSeconds(2);
        ASSERT_FALSE(rb->IsAwake()) << c.name;
        c.write();
        h.RunFrames(1);
        EXPECT_TRUE(rb->IsAwake()) << c.name;
    }
}

TEST_F(PhysicsTest, NonFiniteWritesAreRefusedWithALogLine) {
    Physics2D::SetGravity({0, 0});
    GameObject* g = Box("box", {1, 2});
    Rigidbody2D* rb = Body(g);
    rb->SetVelocity({1, 1});
    h.RunFrames(1);
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    // 1e30 and 1e-30 are finite, so those two rows need a limit on magnitude and not just a
    // finiteness test.
    std::vector<Case> cases = {
        {"SetVelocity", [&] { rb->SetVelocity({kNaN, 5}); }},
        {"SetAngularVelocity", [&] { rb->SetAngularVelocity(kInf); }},
        {"SetPosition", [&] { rb->SetPosition({kNaN, kNaN}); }},
        {"SetRotation", [&] { rb->SetRotation(kNaN); }},
        {"AddForce", [&] { rb->AddForce({kInf, 0}); }},
        {"AddForce", [&] { rb->AddForce({0, kNaN}, ForceMode2D::Impulse); }},
        {"AddForceAtPosition", [&] { rb->AddForceAtPosition({1, 0}, {kNaN, 0}); }},
        {"AddTorque", [&] { rb->AddTorque(kNaN); }},
        {"AddForce too large", [&] { rb->AddForce({1e30f, 0}); }},
        {"SetMass too small", [&] { rb->SetMass(1e-30f); }},
        {"SetMass", [&] { rb->SetMass(kNaN); }},
        {"SetMass", [&] { rb->SetMass(-1); }},
        {"SetGravityScale", [&] { rb->SetGravityScale(kInf); }},
        {"SetLinearDrag", [&] { rb->SetLinearDrag(kNaN); }},
        {"SetGravity", [&] { Physics2D::SetGravity({kNaN, 0}); }},
        {"SetOffset", [&] { g->GetComponent<BoxCollider2D>()->SetOffset({kNaN, 0}); }},
        {"SetSize", [&] { g->GetComponent<BoxCollider2D>()->SetSize({kInf, 1}); }},
    };
    for (auto& c : cases) {
        // A new capture per row keeps a message from one row from counting for the next.
        LogCapture log;
        c.write();
        EXPECT_GE(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1u) << c.name;
    }
    h.RunFrames(2);
    Vec2 v = rb->velocity();
    EXPECT_TRUE(v.IsFinite());
    // The {1, 0} force at a NaN point must be dropped whole; applied at the centre instead, it
    // would add 0.02 here.
    EXPECT_NEAR(v.x, 1, 1e-4f);
    EXPECT_NEAR(v.y, 5, 1e-4f);  // the finite component of a half-bad write is kept
    EXPECT_FLOAT_EQ(rb->mass(), 1);
    EXPECT_TRUE(g->transform()->position().IsFinite());
    EXPECT_TRUE(std::isfinite(rb->rotation()));
    EXPECT_EQ(g->GetComponent<BoxCollider2D>()->size(), (Vec2{1, 1}));
}

TEST_F(PhysicsTest, TemplateMastersAndInactiveObjectsMakeNoBodies) {
    GameObject* proto = CreatePrototype("master");
    proto->AddComponent<Rigidbody2D>();
    proto->AddComponent<BoxCollider2D>();
    GameObject* off = CreateObject("off");
    off->SetActive(false);
    off->AddComponent<Rigidbody2D>();
    off->AddComponent<BoxCollider2D>();
    h.RunFrames(2);
    EXPECT_FALSE(proto->GetComponent<Rigidbody2D>()->IsSimulated());
    EXPECT_FALSE(off->GetComponent<Rigidbody2D>()->IsSimulated());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Activation has to create the body at once: no frame runs before the checks that follow. The
    // prototype still stays out of the query.
    off->SetActive(true);
    EXPECT_TRUE(off->GetComponent<Rigidbody2D>()->IsSimulated());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), off->GetComponent<Collider2D>());
    DestroyPrototype(proto);
}

TEST_F(PhysicsTest, NestedBodiesAreSimulatedIndependently) {
    Ground();
    GameObject* root = Box("root", {0, 3}, {1, 1});
    GameObject* limb = Box("limb", {3, 3}, {1, 1}, RigidbodyType2D::Dynamic, root);
    Body(root)->SetBodyType(RigidbodyType2D::Kinematic);
    Body(root)->SetVelocity({1, 0});
    h.RunSeconds(1);
    // The kinematic root slid along; the limb fell on its own and did not follow.
    EXPECT_NEAR(root->transform()->position().x, 1, 1e-3f);
    // A limb carried along by its parent would have ended at x = 4.
    EXPECT_NEAR(limb->transform()->position().x, 3, 0.01f);
    EXPECT_LT(limb->transform()->position().y, 1);
}
