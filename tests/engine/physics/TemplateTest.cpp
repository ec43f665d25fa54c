// Physics components built from templates and copied by Instantiate.
#include <cmath>
#include "PhysicsTestUtil.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateLoader.h"

using namespace engine;
using namespace physics_test;

namespace {
// Turns JSON templates into GameObjects, copies them into the scene with Instantiate, and checks
// that every physics setting tested arrives on the copy. TemplateLoader::Build returns a prototype
// that stays out of the simulation; only its copies take part, so queries and stepping come after
// Instantiate. A "connectedBody" of "@" names the template's root body, and each copy must resolve
// it to its own root. The same registered field lists that name the JSON keys also write a joint
// out and read it back.
const char* kRagdollArm = R"({
  "name": "Arm", "layer": "Human3",
  "components": [
    {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5, "angularDrag": 1},
    {"type": "BoxCollider2D", "size": {"x": 0.5, "y": 0.5}}
  ],
  "children": [
    {"name": "Hand", "position": {"x": 1, "y": 0}, "layer": "Human3",
     "components": [
       {"type": "Rigidbody2D", "mass": 0.5},
       {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": false, "offset": {"x": 0.1, "y": 0}},
       {"type": "HingeJoint2D", "connectedBody": "@", "anchor": {"x": -0.5, "y": 0},
        "useLimits": true, "lowerAngle": -45, "upperAngle": 30, "breakForce": 220}
     ]}
  ]
})";
}  // namespace

TEST_F(PhysicsTest, PhysicsComponentsAreRegisteredWithTheirFields) {
    for (const char* name : {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D",
                             "PolygonCollider2D", "EdgeCollider2D", "FixedJoint2D", "HingeJoint2D",
                             "DistanceJoint2D", "SpringJoint2D", "SliderJoint2D", "FrictionJoint2D",
                             "RelativeJoint2D", "TargetJoint2D", "ConstantForce2D", "SurfaceEffector2D"}) {
        // Find gives null for an unknown type, so the assertion must stop the test before the
        // field list is dereferenced.
        const ComponentType* t = ComponentRegistry::Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->fields->empty()) << name;
    }
    const FieldList& hinge = *ComponentRegistry::Find("HingeJoint2D")->fields;
    // These are the keys a template may use; a field missing from the list could not be set from
    // JSON.
    for (const char* f : {"connectedBody", "anchor", "connectedAnchor", "breakForce", "breakTorque", "useLimits",
                          "lowerAngle", "upperAngle", "enableCollision", "autoConfigureConnectedAnchor"})
        EXPECT_NE(hinge.Find(f), nullptr) << f;
    const FieldList& box = *ComponentRegistry::Find("BoxCollider2D")->fields;
    for (const char* f : {"size", "offset", "isTrigger", "usedByEffector", "density", "sharedMaterial"})
        EXPECT_NE(box.Find(f), nullptr) << f;
}

TEST_F(PhysicsTest, ATemplateBuildsBodiesCollidersAndJointsThatCopyIntoTheScene) {
    std::string error;
    std::shared_ptr<GameObject> proto = TemplateLoader::Build(kRagdollArm, "Tests/Arm", &error);
    // Build reports failure as a null pointer plus a message, and everything below dereferences
    // the prototype.
    ASSERT_TRUE(proto) << error;
    // The master copy is never simulated.
    EXPECT_FALSE(proto->GetComponent<Rigidbody2D>()->IsSimulated());
    // The root's 0.5-wide box would cover the origin if the prototype were in the physics world.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    // The two copies stand 5 units apart, so neither arm reaches the other and a query finds just
    // one of them.
    GameObject* a = Instantiate(proto.get(), Vec3{0, 5, 0}, 0);
    GameObject* b = Instantiate(proto.get(), Vec3{5, 5, 0}, 0);
    ASSERT_TRUE(a && b);
    Rigidbody2D* rb = a->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 1);
    GameObject* hand = a->FindChild("Hand");
    auto* hinge = hand->GetComponent<HingeJoint2D>();
    ASSERT_NE(hinge, nullptr);
    // The reference inside the template points at the copy's own root body.
    EXPECT_EQ(hinge->connectedBody(), rb);
    // The second copy shows that references are remapped per copy, not shared with the first copy
    // or the prototype.
    EXPECT_EQ(b->FindChild("Hand")->GetComponent<HingeJoint2D>()->connectedBody(), b->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_FLOAT_EQ(hinge->lowerAngle(), -45);
    EXPECT_FLOAT_EQ(hinge->breakForce(), 220);
    EXPECT_FLOAT_EQ(hand->GetComponent<CircleCollider2D>()->radius(), 0.2f);
    EXPECT_TRUE(hinge->IsSimulated());
    // The hand sits at (0 + 1, 5) and its circle is offset by 0.1, so the centre is (1.1, 5). The
    // root's box ends at x = 0.25 and cannot be the hit.
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 5}), hand->GetComponent<Collider2D>());
    // One ragdoll's parts share a Human layer: they never collide with each other.
    EXPECT_EQ(hand->layer(), a->layer());
    // The root is Kinematic and stays up while the hand falls. The hand's origin is 0.5 from the
    // pin, so a 30-degree drop ends at y = 5 - 0.5 * 0.5 = 4.75. The downward swing is bounded by
    // upperAngle; stopping at 45 degrees would give about 4.65.
    h.RunSeconds(1);
    // It swings down round the pin at (0.5, 5) until the 30-degree limit (plus Box2D's slop).
    EXPECT_NEAR(hand->transform()->position().y, 5 - 0.5f * std::sin(30 * kDeg2Rad), 0.02f);
}

TEST_F(PhysicsTest, InstantiatingALiveObjectCopiesItsPhysicsState) {
    GameObject* src = Box("src", {0, 0}, {2, 1});
    // These values are set on the live components, so the copy has to take them from the current
    // state and not from a template.
    Body(src)->SetMass(7);
    Body(src)->SetBullet(true);
    src->GetComponent<BoxCollider2D>()->SetSharedMaterial(std::make_shared<PhysicsMaterial2D>(0.1f, 0.5f));
    GameObject* copy = Instantiate(src, Vec3{10, 0, 0}, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(Body(copy)->mass(), 7);
    EXPECT_TRUE(Body(copy)->isBullet());
    EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->size(), (Vec2{2, 1}));
    // Bounciness is read through the collider, which shows that the shared material came along
    // with the copy.
    EXPECT_FLOAT_EQ(copy->GetComponent<BoxCollider2D>()->bounciness(), 0.5f);
    // The copy is 2 wide and centred on x = 10, so it covers 9 to 11. A box 1 wide would end at
    // 10.5 and miss this point.
    EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 0}), copy->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, PhysicsMaterialAssetsReadFromText) {
    auto m = PhysicsMaterial2D::FromJson(R"({"friction": 0.1, "bounciness": 0.6})", "Materials/Rubber");
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->friction(), 0.1f);
    EXPECT_FLOAT_EQ(m->bounciness(), 0.6f);
    // An empty object is valid: keys left out take their defaults, here a friction of 0.4.
    auto d = PhysicsMaterial2D::FromJson("{}", "Materials/Plain");
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->friction(), 0.4f);
    // The capture has to exist before the two refused reads, or their messages would be missed.
    LogCapture log;
    EXPECT_FALSE(PhysicsMaterial2D::FromJson(R"({"friction": -1})", "Materials/Bad"));
    // Well-formed JSON is still refused when its top level is an array and not an object.
    EXPECT_FALSE(PhysicsMaterial2D::FromJson("[1,2]", "Materials/Bad"));
    EXPECT_TRUE(log.Contains("Materials/Bad"));
}

TEST_F(PhysicsTest, UnbreakableJointLimitsSurviveTemplatesAndARoundTrip) {
    const char* kJoints = R"({
      "name": "Pair", "components": [{"type": "Rigidbody2D"}],
      "children": [
        {"name": "Default", "components": [{"type": "Rigidbody2D"},
          {"type": "HingeJoint2D", "connectedBody": "@"}]},
        {"name": "Spelled", "components": [{"type": "Rigidbody2D"},
          {"type": "HingeJoint2D", "connectedBody": "@", "breakForce": "Infinity", "breakTorque": null}]},
        {"name": "Finite", "components": [{"type": "Rigidbody2D"},
          {"type": "HingeJoint2D", "connectedBody": "@", "breakForce": 220, "breakTorque": 0}]}
      ]
    })";
    std::string error;
    std::shared_ptr<GameObject> proto = TemplateLoader::Build(kJoints, "Tests/Pair", &error);
    ASSERT_TRUE(proto) << error;
    GameObject* pair = Instantiate(proto.get(), Vec3{0, 0, 0}, 0);
    ASSERT_TRUE(pair);
    // Looks the joint up afresh on each call, so a call after the simulation has run sees the
    // joint's state at that time.
    auto joint = [&](const char* name) { return pair->transform()->FindChild(name)->gameObject()->GetComponent<HingeJoint2D>(); };
    // A limit that is left out means unbreakable, the same as "Infinity" or null spelled out. JSON
    // has no number for infinity, hence the text form.
    EXPECT_TRUE(std::isinf(joint("Default")->breakForce()));
    EXPECT_TRUE(std::isinf(joint("Spelled")->breakForce()));
    EXPECT_TRUE(std::isinf(joint("Spelled")->breakTorque()));
    EXPECT_EQ(joint("Finite")->breakForce(), 220);
    // Zero is a real limit and must not be taken for "no limit".
    EXPECT_EQ(joint("Finite")->breakTorque(), 0);

    // Written out and read back into another joint, every limit comes back as it was.
    const FieldList& fields = *ComponentRegistry::Find("HingeJoint2D")->fields;
    for (const char* name : {"Default", "Finite"}) {
        SCOPED_TRACE(name);
        JsonValue out;
        FieldWriteContext wctx;
        fields.Write(joint(name), out, wctx);
        // The reference belongs to the original pair; the copy is read without it, and just the
        // limits are compared.
        out.Remove("connectedBody");
        // Through text, as a saved file would go.
        std::optional<JsonValue> reread = JsonValue::Parse(out.Dump());
        ASSERT_TRUE(reread);
        out = *reread;
        GameObject* other = CreateObject("other");
        other->AddComponent<Rigidbody2D>();
        auto* copy = other->AddComponent<HingeJoint2D>();
        // 5 differs from every limit under test, so a field that was not written or not read would
        // show up as 5.
        copy->SetBreakForce(5);
        copy->SetBreakTorque(5);
        FieldReadContext rctx;
        ASSERT_TRUE(fields.Read(out, copy, rctx)) << rctx.error() << " in " << out.Dump();
        // Exact comparison suits infinity, which equals itself, while the difference of two
        // infinities is NaN.
        EXPECT_EQ(copy->breakForce(), joint(name)->breakForce()) << out.Dump();
        EXPECT_EQ(copy->breakTorque(), joint(name)->breakTorque()) << out.Dump();
    }
    h.RunFrames(5);  // the unbreakable ones hold
    // Looked up again after the frames have run: both joints must still be on their objects.
    EXPECT_TRUE(joint("Default") && joint("Spelled"));

    // Anything else as text is refused with the key in the message.
    std::shared_ptr<GameObject> bad = TemplateLoader::Build(
        R"({"name": "Bad", "components": [{"type": "HingeJoint2D", "breakForce": "strong"}]})", "Tests/Bad", &error);
    EXPECT_FALSE(bad);
    EXPECT_NE(error.find("breakForce"), std::string::npos) << error;
}
