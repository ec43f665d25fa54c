// Bodies under mirrored (negative-scale) parents: the simulated pose and the drawn pose agree.
#include <cmath>
#include "PhysicsTestUtil.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"

using namespace engine;
using namespace physics_test;

namespace {

// The axis-aligned box around a local rectangle drawn through the object's world matrix.
Bounds DrawnBounds(const Transform& t, Vec2 halfSize) {
    const Affine2& m = t.localToWorld();
    Bounds b{m.Apply({-halfSize.x, -halfSize.y}), m.Apply({-halfSize.x, -halfSize.y})};
    for (Vec2 c : {Vec2{halfSize.x, -halfSize.y}, Vec2{halfSize.x, halfSize.y}, Vec2{-halfSize.x, halfSize.y}})
        b.Encapsulate(m.Apply(c));
    return b;
}

void ExpectSameBounds(const Bounds& a, const Bounds& b, float tol = 2e-3f) {
    EXPECT_NEAR(a.min.x, b.min.x, tol);
    EXPECT_NEAR(a.min.y, b.min.y, tol);
    EXPECT_NEAR(a.max.x, b.max.x, tol);
    EXPECT_NEAR(a.max.y, b.max.y, tol);
}

// Direction of the object's drawn x axis, in degrees.
float DrawnAxisAngle(const Transform& t) {
    Vec2 x = t.localToWorld().ApplyVector({1, 0});
    return std::atan2(x.y, x.x) * kRad2Deg;
}

// A long thin dynamic box under `parent`, at local (1, 0) turned by 30 degrees.
GameObject* Plank(GameObject* parent) {
    GameObject* g = CreateObject("plank", parent);
    g->transform()->SetLocalPosition(Vec3{1, 0, 0});
    g->transform()->SetLocalRotation(30);
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f});
    return g;
}

}  // namespace

TEST_F(PhysicsTest, BodyUnderMirroredParentTurnsTheWayItIsDrawn) {
    Physics2D::SetGravity({0, 0});
    for (Vec2 mirror : {Vec2{-1, 1}, Vec2{1, -1}, Vec2{-2, 2}}) {
        SCOPED_TRACE(testing::Message() << "parent scale " << mirror.x << "," << mirror.y);
        GameObject* root = CreateObject("root");
        root->transform()->SetRotation(10);
        root->transform()->SetLocalScale(mirror);
        GameObject* plank = Plank(root);
        Transform* t = plank->transform();
        Rigidbody2D* rb = Body(plank);
        auto* box = plank->GetComponent<BoxCollider2D>();
        h.RunFrames(1);
        // Syncing the pose neither moves nor turns the object.
        EXPECT_NEAR(Mathf::DeltaAngle(t->localRotation(), 30), 0, 1e-3f);
        EXPECT_NEAR(t->localPosition().x, 1, 1e-4f);
        EXPECT_NEAR(t->localPosition().y, 0, 1e-4f);
        ExpectSameBounds(box->bounds(), DrawnBounds(*t, {1, 0.1f}));
        EXPECT_NEAR(rb->angularVelocity(), 0, 1e-4f);

        // Counter-clockwise spin in the simulation turns the drawing counter-clockwise too.
        float before = DrawnAxisAngle(*t);
        float bodyBefore = rb->rotation();
        rb->SetAngularDrag(0);
        rb->SetAngularVelocity(90);
        h.RunSeconds(0.5f);
        EXPECT_NEAR(rb->rotation() - bodyBefore, 45, 0.05f);
        EXPECT_NEAR(Mathf::DeltaAngle(before, DrawnAxisAngle(*t)), 45, 0.05f);
        ExpectSameBounds(box->bounds(), DrawnBounds(*t, {1, 0.1f}));

        // Writing the body's rotation places the drawing at that angle (relative to the mirror).
        rb->SetAngularVelocity(0);
        rb->SetRotation(bodyBefore);
        h.RunFrames(1);
        EXPECT_NEAR(Mathf::DeltaAngle(before, DrawnAxisAngle(*t)), 0, 0.05f);
        ExpectSameBounds(box->bounds(), DrawnBounds(*t, {1, 0.1f}));
        Destroy(root);
        h.RunFrames(1);
    }
}

TEST_F(PhysicsTest, MirroringAParentAtRunTimeFlipsItsBodiesWithoutSpin) {
    Physics2D::SetGravity({0, 0});
    GameObject* root = CreateObject("root");
    root->AddComponent<Rigidbody2D>();
    root->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    GameObject* plank = Plank(root);
    h.RunFrames(2);
    Transform* t = plank->transform();
    float drawnBefore = DrawnAxisAngle(*t);  // 30
    root->transform()->SetLocalScale(Vec2{-1, 1});
    h.RunFrames(1);
    // The local pose is kept; the drawing is mirrored (x axis at 180 - 30) and so is the body.
    EXPECT_NEAR(Mathf::DeltaAngle(t->localRotation(), 30), 0, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(DrawnAxisAngle(*t), 180 - drawnBefore), 0, 0.05f);
    EXPECT_NEAR(t->position().x, -1, 1e-3f);
    ExpectSameBounds(plank->GetComponent<BoxCollider2D>()->bounds(), DrawnBounds(*t, {1, 0.1f}));
    EXPECT_NEAR(Body(plank)->angularVelocity(), 0, 1e-4f);
    h.RunFrames(20);
    EXPECT_NEAR(Mathf::DeltaAngle(t->localRotation(), 30), 0, 1e-3f);
    ExpectSameBounds(plank->GetComponent<BoxCollider2D>()->bounds(), DrawnBounds(*t, {1, 0.1f}));

    // Flipping back restores the original pose.
    root->transform()->SetLocalScale(Vec2{1, 1});
    h.RunFrames(1);
    EXPECT_NEAR(Mathf::DeltaAngle(DrawnAxisAngle(*t), drawnBefore), 0, 0.05f);
    ExpectSameBounds(plank->GetComponent<BoxCollider2D>()->bounds(), DrawnBounds(*t, {1, 0.1f}));
}

TEST_F(PhysicsTest, TurningARagdollRoundMirrorsItsJointsReferenceAngles) {
    // A root body with two limbs held at 30 degrees: one welded, one on a hinge with tight limits.
    Physics2D::SetGravity({0, 0});
    GameObject* root = CreateObject("root");
    root->AddComponent<Rigidbody2D>();
    root->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    Physics2D::SetLayerCollision(0, 0, false);
    GameObject* welded = Plank(root);
    auto* weld = welded->AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(Body(root));
    GameObject* hinged = Plank(root);
    hinged->transform()->SetLocalPosition(Vec3{0, 1, 0});
    auto* hinge = hinged->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(Body(root));
    hinge->SetLimits(-5, 5);
    hinge->SetUseLimits(true);
    h.RunFrames(5);
    EXPECT_NEAR(hinge->jointAngle(), 0, 0.1f);

    // Turning round: the root's x scale goes negative and the hinge limits are mirrored.
    root->transform()->SetLocalScale(Vec2{-1, 1});
    hinge->SetLimits(5, -5);
    h.RunFrames(50);
    for (GameObject* limb : {welded, hinged}) {
        SCOPED_TRACE(limb == welded ? "welded" : "hinged");
        EXPECT_NEAR(Mathf::DeltaAngle(limb->transform()->localRotation(), 30), 0, 0.5f);
        EXPECT_NEAR(Body(limb)->angularVelocity(), 0, 0.5f);
        ExpectSameBounds(limb->GetComponent<BoxCollider2D>()->bounds(), DrawnBounds(*limb->transform(), {1, 0.1f}), 0.02f);
    }
    EXPECT_NEAR(hinge->jointAngle(), 0, 0.5f);
    EXPECT_NEAR(Body(root)->angularVelocity(), 0, 0.5f);

    // And back again.
    root->transform()->SetLocalScale(Vec2{1, 1});
    h.RunFrames(50);
    for (GameObject* limb : {welded, hinged})
        EXPECT_NEAR(Mathf::DeltaAngle(limb->transform()->localRotation(), 30), 0, 0.5f);
    EXPECT_NEAR(hinge->jointAngle(), 0, 0.5f);
}
