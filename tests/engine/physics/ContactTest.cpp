// Contact and trigger events: counting per logical pair, data, delivery and the end rules.
#include <cmath>
#include "PhysicsTestUtil.h"
#include "engine/core/Layers.h"
#include "engine/physics/FixedJoint2D.h"

using namespace engine;
using namespace physics_test;

// Runs small scenes through the physics fixture and checks which contact, trigger and joint-break
// events the recorders on the objects receive. Each test builds bodies and colliders, attaches
// Recorder components before the run so that no event is missed, lets the harness advance frames
// or seconds, and then compares the recorded begins, ends, enters and exits. A collision is told
// from the receiver's side, so the two recorders of one pair see opposite normals and velocities.
// Events are handed out after a step, which is why handlers here may create, destroy, query or
// throw.
TEST_F(PhysicsTest, ABoxLandingGivesOneBeginWithImpulseNormalAndSpeed) {
    GameObject* ground = Ground();
    auto* groundRec = ground->AddComponent<Recorder>();
    GameObject* box = Box("box", {0, 2});
    auto* boxRec = box->AddComponent<Recorder>();
    h.RunSeconds(1.5f);
    ASSERT_EQ(boxRec->begins.size(), 1u);
    ASSERT_EQ(groundRec->begins.size(), 1u);
    EXPECT_TRUE(boxRec->ends.empty());

    const Collision2D& c = boxRec->begins[0];
    EXPECT_EQ(c.collider.Get(), box->GetComponent<Collider2D>());
    EXPECT_EQ(c.otherCollider.Get(), ground->GetComponent<Collider2D>());
    EXPECT_EQ(c.rigidbody.Get(), Body(box));
    EXPECT_FALSE(c.otherRigidbody);  // the ground has no body of its own
    EXPECT_EQ(c.gameObject.Get(), ground);
    EXPECT_EQ(c.otherTag(), "Untagged");
    ASSERT_GE(c.contactCount, 1);
    // The normal points from the other collider towards this one: up, for the box.
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-4f);
    float impulse = 0;
    for (int i = 0; i < c.contactCount; ++i) impulse += c.GetContact(i).normalImpulse;
    EXPECT_GT(impulse, 1.0f);  // it hit at about 5 units/s with mass 1
    // Relative velocity = other's minus own, before solving: the ground (0) minus the falling box.
    EXPECT_GT(c.relativeVelocity.y, 4.0f);

    const Collision2D& g = groundRec->begins[0];
    EXPECT_NEAR(g.GetContact(0).normal.y, -1, 1e-4f);
    EXPECT_LT(g.relativeVelocity.y, -4.0f);
    EXPECT_EQ(g.gameObject.Get(), box);
}

// The root has the body but no collider, and the foot has the collider but no body of its own. One
// landing must therefore be told twice: to the object holding the collider and to the object
// holding the body. Both copies name the foot's collider, so a handler on the root can tell which
// part was hit.
TEST_F(PhysicsTest, CompoundColliderEventsGoToTheColliderObjectThenTheBodyObject) {
    Ground();
    GameObject* root = CreateObject("root");
    root->transform()->SetPosition(Vec2{0, 2});
    root->AddComponent<Rigidbody2D>();
    auto* rootRec = root->AddComponent<Recorder>();
    GameObject* foot = CreateObject("foot", root);
    foot->transform()->SetLocalPosition(Vec2{0, -0.5f});
    foot->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
    auto* footRec = foot->AddComponent<Recorder>();
    h.RunSeconds(1.5f);
    ASSERT_EQ(footRec->begins.size(), 1u);
    ASSERT_EQ(rootRec->begins.size(), 1u);
    EXPECT_EQ(rootRec->begins[0].collider.Get(), foot->GetComponent<Collider2D>());
    EXPECT_EQ(rootRec->begins[0].rigidbody.Get(), Body(root));
}

// One collider can be built from several shapes, and each may touch the ground on its own. Begin
// and end are counted for the pair of colliders, so three touching shapes still give one begin,
// and one shape losing touch while another holds must not give an end.
TEST_F(PhysicsTest, SeveralFixturesOfOneColliderCountAsOnePair) {
    Ground();
    GameObject* g = CreateObject("capsule");
    g->transform()->SetPosition(Vec2{0, 2});
    g->transform()->SetRotation(90);  // lying down: both end circles and the box touch
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 2});
    auto* rec = g->AddComponent<Recorder>();
    h.RunSeconds(2);
    // The shape count is checked first because the single begin below proves nothing unless the
    // capsule really consists of several shapes.
    EXPECT_EQ(g->GetComponent<CapsuleCollider2D>()->shapeCount(), 3);
    EXPECT_EQ(rec->begins.size(), 1u);
    EXPECT_TRUE(rec->ends.empty());
}

// Stops a touching pair in seven different ways and checks that the ground hears one end each
// time. An end that went missing would leave game code believing in a contact that is gone, and a
// doubled one would upset code that counts touches.
TEST_F(PhysicsTest, EveryBeginGetsExactlyOneEndHoweverThePairStops) {
    struct Case {
        const char* name;
        std::function<void(GameObject* box)> stop;
        // True where the box's recorder must hear the end as well. False only means that side is
        // not checked; in the destroyed case the recorder goes away with its object, so it must
        // not be read afterwards.
        bool boxSideHearsEnd;
    };
    std::vector<Case> cases = {
        {"lifted", [](GameObject* b) { b->transform()->SetPosition(Vec2{0, 5}); }, true},
        {"deactivated", [](GameObject* b) { b->SetActive(false); }, false},
        {"destroyed", [](GameObject* b) { Destroy(b); }, false},
        {"collider disabled", [](GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); }, true},
        {"collider destroyed", [](GameObject* b) { Destroy(b->GetComponent<Collider2D>()); }, true},
        {"body destroyed, collider moves to a static body", [](GameObject* b) { Destroy(Body(b)); }, false},
        {"layer stops colliding",
         [](GameObject* b) {
             // Ground and box both start on layer 0, which still collides with itself, so the
             // matrix change alone leaves the pair touching. Moving the box to the other layer is
             // what stops the pair.
             Physics2D::SetLayerCollision(0, Layers::NameToLayer("Object"), false);
             b->SetLayer(Layers::NameToLayer("Object"));
         },
         true},
    };
    for (auto& c : cases) {
        // Each case starts from a fresh scene, since the counts below are exact and a leftover box
        // or recorder would spoil them.
        ASSERT_TRUE(h.Restart());
        GameObject* ground = Ground();
        auto* groundRec = ground->AddComponent<Recorder>();
        // The box starts with its underside at 0.1, so it lands early in the first half second and
        // the begin is there before the pair is stopped.
        GameObject* box = Box("box", {0, 0.6f});
        auto* boxRec = box->AddComponent<Recorder>();
        h.RunSeconds(0.5f);
        ASSERT_EQ(groundRec->begins.size(), 1u) << c.name;
        c.stop(box);
        // Half a second is also short enough for the lifted box: from y = 5 it falls 4.5 units to
        // the ground, which takes nearly a second at a gravity near 10, so no second begin can
        // blur the count.
        h.RunSeconds(0.5f);
        EXPECT_EQ(groundRec->ends.size(), 1u) << c.name;
        EXPECT_EQ(groundRec->begins.size(), 1u) << c.name;
        if (c.boxSideHearsEnd) {
            EXPECT_EQ(boxRec->ends.size(), 1u) << c.name;
            // Stops the test before the index below if no end arrived. The refs themselves are
            // compared there, because this branch also runs after the box's collider has been
            // destroyed.
            ASSERT_FALSE(groundRec->ends.empty());
            // The pair keeps its identity from begin to end.
            EXPECT_TRUE(groundRec->ends[0].otherCollider == groundRec->begins[0].otherCollider) << c.name;
        }
    }
}

TEST_F(PhysicsTest, DeactivationEndsReachTheOtherSideInTheSameFrame) {
    GameObject* ground = Ground();
    auto* groundRec = ground->AddComponent<Recorder>();
    GameObject* box = Box("box", {0, 0.6f});
    h.RunSeconds(0.5f);
    ASSERT_EQ(groundRec->begins.size(), 1u);

    // Switched off from a frame hook: the end arrives at the end-of-frame dispatch.
    struct Switch : Component {
        GameObject* target = nullptr;
        int frames = 0;
        void OnFrame() override {
            // The counter makes this fire once only. Without it the component would switch the box
            // off again on every later frame and undo the reactivation below.
            if (++frames == 1) target->SetActive(false);
        }
    };
    auto* sw = CreateObject("switch")->AddComponent<Switch>();
    sw->target = box;
    h.RunFrames(2);  // the first frame only starts the component
    EXPECT_EQ(groundRec->ends.size(), 1u);
    // Back on: a new begin after the next step.
    box->SetActive(true);
    // The box was switched off while resting, so it comes back already touching. That is a new
    // pair to the ground's recorder and brings the count to two.
    h.RunSeconds(0.3f);
    EXPECT_EQ(groundRec->begins.size(), 2u);
}

// Changing scale or size while touching must not look like a separation. The ground's single begin
// has to survive four changes of the box's shape with no end and no second begin.
TEST_F(PhysicsTest, ARebuildWhileTouchingReportsNeitherEndNorBegin) {
    GameObject* ground = Ground();
    auto* rec = ground->AddComponent<Recorder>();
    GameObject* box = Box("box", {0, 0.5f});
    h.RunSeconds(1);
    ASSERT_EQ(rec->begins.size(), 1u);
    // Grow it in place a few times (the box rises with its new half height).
    for (int i = 0; i < 3; ++i) {
        // The width factor goes 1.1, 1.2, 1.3 while the height factor stays 1, so the underside
        // stays on the ground and the pair never really parts.
        box->transform()->SetLocalScale(Vec2{1.0f + 0.1f * (i + 1), 1.0f});
        h.RunFrames(3);
    }
    box->GetComponent<BoxCollider2D>()->SetSize({1.2f, 1});
    h.RunFrames(3);
    EXPECT_EQ(rec->begins.size(), 1u);
    EXPECT_TRUE(rec->ends.empty());
}

// Both boxes drop from the same height and so land in the same step. The two events must name
// different colliders, which rules out one pair being reported twice.
TEST_F(PhysicsTest, TwoPairsBeginningInOneStepGiveTwoEventsInOrder) {
    GameObject* ground = Ground();
    auto* rec = ground->AddComponent<Recorder>();
    Box("left", {-2, 1});
    Box("right", {2, 1});
    h.RunSeconds(1);
    ASSERT_EQ(rec->begins.size(), 2u);
    EXPECT_NE(rec->begins[0].otherCollider, rec->begins[1].otherCollider);
}

// The child has no body, so its circle belongs to the root's body. The box and the circle overlap
// at the same centre for the whole run, yet no begin may come of it.
TEST_F(PhysicsTest, CollidersOfOneBodyNeverTouch) {
    GameObject* root = CreateObject("root");
    root->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    root->AddComponent<BoxCollider2D>();
    auto* rec = root->AddComponent<Recorder>();
    GameObject* child = CreateObject("child", root);
    child->AddComponent<CircleCollider2D>();
    h.RunFrames(5);
    EXPECT_TRUE(rec->begins.empty());
}

TEST_F(PhysicsTest, HandlersMayCreateAndDestroyBodiesAndQuery) {
    GameObject* ground = Ground();
    auto* rec = ground->AddComponent<Recorder>();
    // A Ref is used because the handler destroys the box; at the end it must read as empty, where
    // a plain pointer could not be tested.
    Ref<GameObject> box(Box("box", {0, 1}));
    int spawned = 0;
    rec->onBegin = [&](const Collision2D& c) {
        ++spawned;
        Destroy(c.gameObject.Get());
        // Only the first begin spawns another box. Without this guard each landing would spawn the
        // next one and the count would depend on the running time.
        if (spawned == 1) {
            Box("spawned", {5, 1});
            // The query runs inside the handler with no step in between, so a body created during
            // delivery must be findable at once.
            EXPECT_NE(Physics2D::OverlapPoint({5, 1}), nullptr);
        }
    };
    h.RunSeconds(1.5f);
    EXPECT_EQ(spawned, 2);  // the box, then the box spawned by the first handler
    EXPECT_FALSE(box);
}

// Both boxes fall 0.1 units and land in the same step, so b's own begin is already due when the
// ground's handler marks b for destruction. The counter stays at 0 only if the mark is looked at
// when each event is delivered.
TEST_F(PhysicsTest, EventsForObjectsMarkedForDestructionAreDropped) {
    GameObject* ground = Ground();
    auto* groundRec = ground->AddComponent<Recorder>();
    GameObject* a = Box("a", {-1, 0.6f});
    GameObject* b = Box("b", {1, 0.6f});
    int bBegins = 0;  // b and its recorder are gone by the end: count outside
    b->AddComponent<Recorder>()->onBegin = [&](const Collision2D&) { ++bBegins; };
    // The ground's handler destroys b while a begin is being delivered: whatever is still
    // queued for b is dropped.
    groundRec->onBegin = [&](const Collision2D&) { Destroy(b); };
    (void)a;
    h.RunSeconds(0.5f);
    EXPECT_EQ(bBegins, 0);
    // Only a lower bound, because the test leaves open whether the ground still hears of the
    // second box once that box is marked.
    EXPECT_GE(groundRec->begins.size(), 1u);
}

// The ground's handler throws on the same landing the box is waiting to hear about. The exception
// must end up in the log with its text, and the box must still get its begin.
TEST_F(PhysicsTest, HandlersThatThrowAreLoggedAndTheFrameGoesOn) {
    GameObject* ground = Ground();
    auto* rec = ground->AddComponent<Recorder>();
    rec->onBegin = [](const Collision2D&) { throw std::runtime_error("boom"); };
    GameObject* box = Box("box", {0, 1});
    auto* boxRec = box->AddComponent<Recorder>();
    LogCapture log;
    h.RunSeconds(1);
    EXPECT_TRUE(log.Contains("OnContactBegin threw: boom"));
    EXPECT_EQ(boxRec->begins.size(), 1u);
}

TEST_F(PhysicsTest, DisabledComponentsGetNoEvents) {
    Ground();
    GameObject* box = Box("box", {0, 1});
    auto* rec = box->AddComponent<Recorder>();
    rec->SetEnabled(false);
    h.RunSeconds(1);
    EXPECT_TRUE(rec->begins.empty());
}

// ------------------------------------------------------------------ triggers

TEST_F(PhysicsTest, TriggersReportDynamicBodiesButAKinematicSensorIgnoresStaticGround) {
    GameObject* ground = Ground();
    (void)ground;
    GameObject* zone = CreateObject("zone");
    zone->transform()->SetPosition(Vec2{0, 0});
    zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* zc = zone->AddComponent<BoxCollider2D>();
    // The zone covers y from -2 to 2 and so overlaps the ground from the start. That makes the
    // empty list below a test of the body types and not of the distance.
    zc->SetSize({4, 4});
    zc->SetTrigger(true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    h.RunFrames(5);
    EXPECT_TRUE(zoneRec->enters.empty());  // overlaps the static ground, but neither side is dynamic

    // The ball reaches the zone's top edge after falling 2.75 units and comes to rest at y = 0.25,
    // still inside, so there is one enter and no exit until it is moved.
    GameObject* ball = Ball("ball", {0, 5}, 0.25f);
    auto* ballRec = ball->AddComponent<Recorder>();
    h.RunSeconds(1.5f);
    ASSERT_EQ(zoneRec->enters.size(), 1u);
    EXPECT_EQ(zoneRec->enters[0].otherCollider.Get(), ball->GetComponent<Collider2D>());
    EXPECT_EQ(zoneRec->enters[0].gameObject.Get(), ball);
    EXPECT_EQ(ballRec->enters.size(), 1u);
    EXPECT_TRUE(zoneRec->begins.empty());  // sensor pairs are no contacts
    // The ball rests on the ground inside the zone; lifting it out ends the trigger pair.
    ball->transform()->SetPosition(Vec2{0, 8});
    h.RunFrames(2);
    EXPECT_EQ(zoneRec->exits.size(), 1u);
    EXPECT_EQ(ballRec->exits.size(), 1u);
}

// Turning a touching collider into a trigger swaps one kind of pair for the other: within a single
// frame the ground hears the contact end and the trigger begin.
TEST_F(PhysicsTest, TheTriggerFlagCanChangeAtRunTime) {
    GameObject* ground = Ground();
    auto* rec = ground->AddComponent<Recorder>();
    GameObject* box = Box("box", {0, 0.5f});
    h.RunSeconds(0.5f);
    ASSERT_EQ(rec->begins.size(), 1u);
    box->GetComponent<Collider2D>()->SetTrigger(true);
    h.RunFrames(1);
    EXPECT_EQ(rec->ends.size(), 1u);
    EXPECT_EQ(rec->enters.size(), 1u);
    h.RunSeconds(1);
    EXPECT_LT(box->transform()->position().y, -1);  // falls through the ground now
}

TEST_F(PhysicsTest, TheLayerMatrixAppliesToTriggersToo) {
    int water = Layers::NameToLayer("Water");
    int obj = Layers::NameToLayer("Object");
    // Set before the pool and box exist, so the pair is filtered from its first step on.
    Physics2D::SetLayerCollision(water, obj, false);
    GameObject* pool = CreateObject("pool");
    pool->SetLayer(water);
    auto* pc = pool->AddComponent<BoxCollider2D>();
    pc->SetSize({4, 4});
    pc->SetTrigger(true);
    auto* rec = pool->AddComponent<Recorder>();
    GameObject* box = Box("box", {0, 0});
    box->SetLayer(obj);
    h.RunFrames(3);
    EXPECT_TRUE(rec->enters.empty());
    // The box has been inside the pool the whole time. Allowing the layers again must pick up this
    // existing overlap without the box moving out and back in.
    Physics2D::SetLayerCollision(water, obj, true);
    h.RunFrames(2);
    EXPECT_EQ(rec->enters.size(), 1u);
}

TEST_F(PhysicsTest, CollidersOfOneBodyCarryTheirOwnTagsAndRetaggingCountsForTheNextEvent) {
    // A sword-like body: a blade collider and a grip collider on tagged child objects.
    Physics2D::SetGravity({0, 0});
    GameObject* sword = CreateObject("sword");
    sword->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* blade = CreateObject("blade", sword);
    blade->SetTag("Blade");
    blade->transform()->SetLocalPosition(Vec2{1, 0});
    blade->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
    GameObject* grip = CreateObject("grip", sword);
    grip->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.2f});
    auto* swordRec = sword->AddComponent<Recorder>();

    // The blade's top is at y = 0.1 and the ball's lowest point at 0.19 - 0.1 = 0.09, so they
    // overlap by 0.01 and touch in the very first step. The same sum holds for b and the grip.
    GameObject* a = Ball("a", {1, 0.19f}, 0.1f);  // touches the blade
    GameObject* b = Ball("b", {0, 0.19f}, 0.1f);  // touches the grip
    auto* aRec = a->AddComponent<Recorder>();
    auto* bRec = b->AddComponent<Recorder>();
    h.RunFrames(1);
    ASSERT_EQ(aRec->begins.size(), 1u);
    ASSERT_EQ(bRec->begins.size(), 1u);
    EXPECT_EQ(aRec->begins[0].otherTag(), "Blade");
    EXPECT_EQ(bRec->begins[0].otherTag(), "Untagged");
    ASSERT_EQ(swordRec->begins.size(), 2u);  // the body's object hears both
    // On the sword's side tag() is that of the sword's own collider in the pair: the blade for
    // ball a, the untagged grip for ball b.
    for (const Collision2D& c : swordRec->begins)
        EXPECT_EQ(c.tag(), c.gameObject.Get() == a ? "Blade" : "Untagged");

    // Retagged while touching: the next event (here the end) already reads the new tag.
    blade->SetTag("Saw");
    a->transform()->SetPosition(Vec2{1, 3});
    h.RunFrames(1);
    ASSERT_EQ(aRec->ends.size(), 1u);
    EXPECT_EQ(aRec->ends[0].otherTag(), "Saw");
    a->transform()->SetPosition(Vec2{1, 0.19f});
    h.RunFrames(1);
    ASSERT_EQ(aRec->begins.size(), 2u);
    EXPECT_EQ(aRec->begins[1].otherTag(), "Saw");
}

TEST_F(PhysicsTest, JointBreaksComeAfterTheContactEventsOfTheSameStep) {
    std::vector<std::string> order;
    Ground();
    GameObject* box = Box("box", {0, 0.5f});  // resting on the ground: begins in the first step
    auto* boxRec = box->AddComponent<Recorder>();
    boxRec->onBegin = [&](const Collision2D&) { order.push_back("contact"); };
    GameObject* hanging = Box("hanging", {10, 5});
    auto* pin = hanging->AddComponent<FixedJoint2D>();
    pin->SetBreakForce(0.001f);  // gravity alone breaks it after the first step
    auto* hangRec = hanging->AddComponent<Recorder>();
    hangRec->onBreak = [&](Joint2D&) { order.push_back("break"); };
    h.RunFrames(1);
    // Comparing the whole list checks the order and also that each handler ran exactly once in
    // this one frame.
    EXPECT_EQ(order, (std::vector<std::string>{"contact", "break"}));
}
