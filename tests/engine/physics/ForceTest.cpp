// Constant forces, the surface effector and the layer collision matrix.
#include <cmath>
#include "PhysicsTestUtil.h"
#include "engine/core/Layers.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/SurfaceEffector2D.h"

using namespace engine;
using namespace physics_test;

// Checks what drives bodies steadily, namely constant forces and surface effectors, and which
// layers may collide at all. The tests set forces or belt speeds, run the simulation for a known
// time and compare velocities with values worked out by hand, mostly for a unit box of mass 1. The
// layer tests read the matrix directly and also watch bodies pass through or stop at each other.
// Gravity and the matrix are reached through static Physics2D calls rather than through an object
// in the scene.
TEST_F(PhysicsTest, ConstantForceAppliesEveryStepUntilDisabled) {
    Physics2D::SetGravity({0, 0});
    GameObject* g = Box("rocket", {0, 0});
    g->transform()->SetRotation(90);
    auto* cf = g->AddComponent<ConstantForce2D>();
    cf->SetForce({1, 0});
    cf->SetRelativeForce({2, 0});  // body +x is world +y at 90 degrees
    h.RunSeconds(1);
    // With mass 1, one second of force adds its own value to the velocity: 1 along x from the
    // world force, and 2 along y from the relative one after the turn.
    EXPECT_NEAR(Body(g)->velocity().x, 1, 1e-3f);
    EXPECT_NEAR(Body(g)->velocity().y, 2, 1e-3f);
    cf->SetEnabled(false);
    h.RunSeconds(0.5f);
    // Disabling the component stops the push but leaves the speed already gained.
    EXPECT_NEAR(Body(g)->velocity().x, 1, 1e-3f);
    cf->SetEnabled(true);
    cf->SetForce({0, 0});
    cf->SetRelativeForce({0, 0});
    // Degree-based torque: 60 on I = 1/6 spins up at 360 deg/s^2, so at most 180 deg/s in 0.5 s.
    cf->SetTorque(60);
    h.RunSeconds(0.5f);
    EXPECT_GT(Body(g)->angularVelocity(), 100);
    EXPECT_LE(Body(g)->angularVelocity(), 181);
    Destroy(cf);
    h.RunFrames(1);
    // The speed is read one frame after the destruction, so any last push of the torque is already
    // included and the next five frames can be compared with it.
    float w = Body(g)->angularVelocity();
    h.RunFrames(5);
    EXPECT_NEAR(Body(g)->angularVelocity(), w, std::fabs(w) * 0.02f);  // only drag slows it now
}

// A sleeping body is skipped by the simulation, so a force set on it must wake it or nothing would
// move. A force of 20 on mass 1 beats gravity clearly enough to lift the box well past 0.6 in half
// a second.
TEST_F(PhysicsTest, ConstantForceWakesASleepingBody) {
    Ground();
    GameObject* g = Box("box", {0, 0.5f});
    h.RunSeconds(2);
    ASSERT_FALSE(Body(g)->IsAwake());
    g->AddComponent<ConstantForce2D>()->SetForce({0, 20});
    h.RunSeconds(0.5f);
    EXPECT_GT(g->transform()->position().y, 0.6f);
}

TEST_F(PhysicsTest, ABoxOnASpeedTwoBeltReachesTwoUnitsPerSecondWithinOneSecond) {
    for (float facing : {1.0f, -1.0f}) {
        ASSERT_TRUE(h.Restart());
        GameObject* belt = CreateObject("belt");
        // Half the thickness of 0.5 below zero puts the belt's surface at y = 0, so a unit box at
        // y = 0.5 starts resting on it.
        belt->transform()->SetPosition(Vec2{0, -0.25f});
        belt->transform()->SetLocalScale(Vec2{facing, 1});  // mirroring flips the drive
        auto* col = belt->AddComponent<BoxCollider2D>();
        col->SetSize({40, 0.5f});
        col->SetUsedByEffector(true);
        GameObject* box = Box("box", {0, 0.5f});
        h.RunSeconds(2);
        ASSERT_FALSE(Body(box)->IsAwake());  // asleep on a belt that is not running yet
        // The effector is added only once the box sleeps, so starting the belt must also wake what
        // lies on it.
        auto* eff = belt->AddComponent<SurfaceEffector2D>();
        eff->SetSpeed(2);
        h.RunSeconds(1);
        EXPECT_NEAR(Body(box)->velocity().x, 2 * facing, 0.2f) << facing;
        // Deactivating the belt's object stops it: friction brings the box to rest.
        belt->SetActive(false);
        // Deactivating the belt takes its collider away too. The floor replaces it before the next
        // step, so the box slides to a stop instead of falling.
        GameObject* floor = Ground(100, "floor");
        (void)floor;
        h.RunSeconds(1);
        EXPECT_NEAR(Body(box)->velocity().x, 0, 0.05f) << facing;
    }
}

// The same belt as above, but its collider is not flagged with SetUsedByEffector. The effector
// runs at speed 3 and the box must still stay where it is.
TEST_F(PhysicsTest, AnEffectorOnlyDrivesCollidersFlaggedForIt) {
    GameObject* belt = CreateObject("belt");
    belt->transform()->SetPosition(Vec2{0, -0.25f});
    belt->AddComponent<BoxCollider2D>()->SetSize({40, 0.5f});
    belt->AddComponent<SurfaceEffector2D>()->SetSpeed(3);
    GameObject* box = Box("box", {0, 0.5f});
    h.RunSeconds(1);
    EXPECT_NEAR(Body(box)->velocity().x, 0, 1e-3f);
}

TEST_F(PhysicsTest, TheShippedMatrixSeparatesOneRagdollsLimbsOnly) {
    int h1 = Layers::NameToLayer("Human1");
    int h2 = Layers::NameToLayer("Human2");
    int h13 = Layers::NameToLayer("Human13");
    EXPECT_FALSE(Physics2D::GetLayerCollision(h1, h1));
    EXPECT_FALSE(Physics2D::GetLayerCollision(h13, h13));
    EXPECT_TRUE(Physics2D::GetLayerCollision(h1, h2));
    EXPECT_TRUE(Physics2D::GetLayerCollision(0, 0));
    EXPECT_TRUE(Physics2D::GetLayerCollision(Layers::NameToLayer("Human"), Layers::NameToLayer("Human")));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(h1) & Layers::Mask(h1), 0u);

    // Two limbs of one ragdoll pass through each other; another ragdoll's limb does not.
    Physics2D::SetGravity({0, 0});
    GameObject* a = Box("a", {0, 0});
    GameObject* b = Box("b", {3, 0});
    GameObject* c = Box("c", {0, 3});
    a->SetLayer(h1);
    b->SetLayer(h1);
    c->SetLayer(h2);
    auto* rec = a->AddComponent<Recorder>();
    // From x = 3 at speed 3, b reaches about 0 after one second if nothing stops it, while c meets
    // a from above and gives the only begin.
    Body(b)->SetVelocity({-3, 0});
    Body(c)->SetVelocity({0, -3});
    h.RunSeconds(1);
    ASSERT_EQ(rec->begins.size(), 1u);
    EXPECT_EQ(rec->begins[0].gameObject.Get(), c);
    EXPECT_LT(b->transform()->position().x, 0.5f);  // blocked, it would have stopped at 1
}

TEST_F(PhysicsTest, ChangingALayerRefiltersAtOnce) {
    int h1 = Layers::NameToLayer("Human1");
    GameObject* ground = Ground();
    auto* rec = ground->AddComponent<Recorder>();
    GameObject* box = Box("box", {0, 0.5f});
    h.RunSeconds(0.5f);
    ASSERT_EQ(rec->begins.size(), 1u);
    // Both objects move to a layer that ignores itself while they are touching. The existing
    // contact has to be filtered anew, so its end must come within one frame.
    ground->SetLayer(h1);
    box->SetLayer(h1);
    h.RunFrames(1);
    EXPECT_EQ(rec->ends.size(), 1u);
    h.RunSeconds(0.5f);
    EXPECT_LT(box->transform()->position().y, 0);  // falling through now
    // SetLayerRecursively reaches inactive children too and they filter by it once active.
    GameObject* parent = Box("parent", {5, 3});
    GameObject* child = CreateObject("child", parent);
    child->SetActive(false);
    child->AddComponent<BoxCollider2D>();
    parent->SetLayerRecursively(Layers::NameToLayer("Weapon"));
    EXPECT_EQ(child->layer(), Layers::NameToLayer("Weapon"));
    child->SetActive(true);
    QueryFilter2D weaponOnly(Layers::Mask(Layers::NameToLayer("Weapon")));
    // Parent and child boxes share one centre, so the point lies in both and the count is 2. No
    // step runs after the child is activated, so the query must already see its new collider and
    // layer.
    EXPECT_EQ(Physics2D::OverlapPointAll(child->transform()->position().xy(), weaponOnly).size(), 2u);
}

TEST_F(PhysicsTest, CollisionSettingsLoadByLayerName) {
    LogCapture log;
    // An unknown layer name is logged and its pair skipped, but the call still succeeds and the
    // valid pair is applied. The check below asks with the two layers swapped, since a pair holds
    // in both directions.
    EXPECT_TRUE(Physics2D::ApplySettings(
        R"({"gravity":{"x":1,"y":-5},"ignoreLayerCollisions":[["Water","Object"],["Nope","Default"]]})"));
    EXPECT_EQ(Physics2D::gravity(), (Vec2{1, -5}));
    EXPECT_FALSE(Physics2D::GetLayerCollision(Layers::NameToLayer("Object"), Layers::NameToLayer("Water")));
    EXPECT_TRUE(log.Contains("unknown layer"));
    // Text that does not parse and a value of the wrong type both make the call fail, and the
    // gravity set before must remain.
    EXPECT_FALSE(Physics2D::ApplySettings("{not json"));
    EXPECT_FALSE(Physics2D::ApplySettings(R"({"gravity":{"x":"a"}})"));
    EXPECT_EQ(Physics2D::gravity(), (Vec2{1, -5}));
    Physics2D::ResetLayerCollisions();
    EXPECT_TRUE(Physics2D::GetLayerCollision(Layers::NameToLayer("Object"), Layers::NameToLayer("Water")));
}
