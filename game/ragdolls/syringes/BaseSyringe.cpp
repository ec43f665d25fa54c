/*
 * Makes a syringe stick into whatever its needle touches and come loose again. A contact that
 * passes the tests in OnContactBegin injects the liquid, hangs the object on a slider joint,
 * records that joint in dictSliderJoints and starts a watch routine for it. The routine polls the
 * joint every frame and hands it to FreePierce once the needle has slid out or the object is gone.
 * The map is the shared record of what is stuck: it caps new pierces, blocks Active while filled
 * and decides when the friction joint goes.
 */
#include "game/ragdolls/syringes/BaseSyringe.h"
#include <cmath>
#include <vector>
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameLayers.h"
#include "game/ragdolls/bodyparts/IBodyPartEffects.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/FrictionJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"

namespace Tumblewick {
namespace {

// Null while there is no game manager or it has no gameplay manager; Active then finds no target
// and stops.
GameplayMgr* World() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameplayMgr.Get() : nullptr;
}

// Out of the simulation at once; the component goes at the end of the frame.
void RemoveJoint(engine::Joint2D* joint) {
    // Null is accepted, so callers can pass what a reference yields even when its joint is already
    // gone.
    if (!joint) return;
    joint->SetEnabled(false);
    engine::Destroy(joint);
}

}  // namespace

float BaseSyringe::ScaleSign() const { return transform()->localScale().y > 0 ? 1.0f : -1.0f; }

void BaseSyringe::ApplyLimits(engine::SliderJoint2D& joint) const {
    const float m = std::fabs(transform()->lossyScale().y);
    if (ScaleSign() > 0)
        joint.SetLimits(minLimitSlider * m, maxLimitSlider * m);
    else
        joint.SetLimits(-(maxLimitSlider * m), -(minLimitSlider * m));
}

// ------------------------------------------------------------------ the pierce

void BaseSyringe::OnContactBegin(const engine::Collision2D& collision) {
    // 1: only the needle pierces.
    engine::Collider2D* own = collision.collider.Get();
    if (!own || !own->gameObject()->CompareTag(GameTags::Needle)) return;
    // 2
    engine::GameObject* other = collision.gameObject.Get();
    IObjectItem* item = other ? other->GetComponent<IObjectItem>() : nullptr;
    if (!item || !item->IsCanPierce()) return;
    engine::Rigidbody2D* otherBody = collision.otherRigidbody.Get();
    if (!otherBody || collision.contactCount < 1) return;
    const engine::Vec2 point = collision.GetContact(0).point;
    // Taken before Inject, which may change the body. Both joints are anchored at this same spot.
    const engine::Vec2 localPoint = otherBody->transform()->InverseTransformPoint(engine::Vec3{point, 0}).xy();
    const engine::Ref<engine::GameObject> otherRef(other);
    // 3
    if (static_cast<int>(dictSliderJoints.size()) < maxObjectPirce && !dictSliderJoints.contains(otherRef)) {
        // 3.1
        Inject(other, point);  // first: the part may react by changing the body
        // 3.2-3.3
        engine::Ref<engine::SliderJoint2D> joint = engine::Joint2D::Connect<engine::SliderJoint2D>(gameObject(), otherBody);
        if (engine::SliderJoint2D* j = joint.Get()) {
            j->SetAutoConfigureConnectedAnchor(false);
            // The engine's slider axis mirrors with its owner; a flipped syringe turns it back so
            // that the axis is the unmirrored up the mirrored limits and break test are made for.
            j->SetAngle(kSliderAngle * ScaleSign());
            j->SetConnectedAnchor(localPoint);
            // The physics never breaks this joint by load; it goes only through FreePierce or
            // ReleaseAllPierces.
            j->SetBreakForce(engine::Joint2D::kInfinity);
            j->SetBreakTorque(engine::Joint2D::kInfinity);
            j->SetUseLimits(true);
            ApplyLimits(*j);
            // 3.4
            sliderJoint2D = joint;
            isPierce = true;
            dictSliderJoints[otherRef] = joint;
            StartCoroutine(PierceWatchRoutine(joint, otherRef));
        }
    }
    // 4
    if (!frictionJoint2D) {
        // Ties the syringe to the body of this contact. Later contacts find the joint present and
        // leave it alone until the last pierce is freed.
        frictionJoint2D = engine::Joint2D::Connect<engine::FrictionJoint2D>(gameObject(), otherBody);
        if (engine::FrictionJoint2D* f = frictionJoint2D.Get()) {
            f->SetAutoConfigureConnectedAnchor(false);
            f->SetConnectedAnchor(localPoint);
            f->SetBreakForce(engine::Joint2D::kInfinity);
            f->SetBreakTorque(engine::Joint2D::kInfinity);
            f->SetMaxForce(maxForce);
            f->SetMaxTorque(maxTorque);
        }
    }
}

// Reached only for an object with no entry in the map, so repeated contacts while stuck give no
// second dose; once freed, the object can be dosed again. An object without IBodyPartEffects is
// still pierced, just not injected.
void BaseSyringe::Inject(engine::GameObject* other, engine::Vec2 point) {
    IBodyPartEffects* part = other->GetComponent<IBodyPartEffects>();
    if (!part) return;
    switch (objectID) {
        case ObjectId::SyringeAcid: part->InjectAcid(engine::Vec3{point, 0}); break;
        case ObjectId::SyringeDead: part->InjectDead(engine::Vec3{point, 0}); break;
        case ObjectId::SyringeZombie: part->InjectZombie(engine::Vec3{point, 0}); break;
        case ObjectId::SyringeRevive: part->InjectRevive(engine::Vec3{point, 0}); break;
        default: break;  // sticks without a liquid
    }
}

// Both references are passed by value because the routine outlives the contact that started it;
// its frame keeps its own copies.
engine::Routine BaseSyringe::PierceWatchRoutine(engine::Ref<engine::SliderJoint2D> joint,
                                                engine::Ref<engine::GameObject> other) {
    // 1
    co_await engine::Seconds(kWatchDelay);
    // 2
    for (;;) {
        if (!joint) co_return;  // released meanwhile
        if (isPierce) {
            engine::GameObject* object = other.Get();
            const float scaleY = transform()->lossyScale().y;
            const float translation = joint->jointTranslation();
            // The limit carries the sign of the scale, so the comparison below turns round with
            // it. With a break distance of 1, scale 2 frees the needle above 2, and scale -2 frees
            // it below -2.
            const float limit = jointTranslationBreak * scaleY;
            const bool gone = !object || object->IsDestroying() || !object->activeInHierarchy();
            const bool slidOut = scaleY > 0 ? translation > limit : translation < limit;
            // 3
            if (gone || slidOut) {
                FreePierce(other, joint.Get());
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

void BaseSyringe::FreePierce(const engine::Ref<engine::GameObject>& other, engine::SliderJoint2D* joint) {
    dictSliderJoints.erase(other);
    // An entry whose object is gone keys on a dead handle: it goes too.
    std::erase_if(dictSliderJoints, [](const auto& entry) { return !entry.first || !entry.second; });
    // Tested after the erasures, so the friction joint stays while another object is still stuck.
    // An entry swept out above loses only its record here; its own watch routine still holds the
    // joint and removes it.
    if (dictSliderJoints.empty() && frictionJoint2D) {
        RemoveJoint(frictionJoint2D.Get());
        frictionJoint2D = nullptr;
    }
    RemoveJoint(joint);
}

void BaseSyringe::ReleaseAllPierces() {
    // The watches stop first, so none is left polling a joint that is removed below.
    StopAllCoroutines();
    for (auto& [object, joint] : dictSliderJoints) RemoveJoint(joint.Get());
    dictSliderJoints.clear();
    if (frictionJoint2D) {
        RemoveJoint(frictionJoint2D.Get());
        frictionJoint2D = nullptr;
    }
}

// ------------------------------------------------------------------ object operations

void BaseSyringe::OnDisabled() {
    BaseObjectController::OnDisabled();
    ReleaseAllPierces();
}

void BaseSyringe::HumanPickup(int layer, HumanController* human) {
    BaseObjectController::HumanPickup(layer, human);
    ReleaseAllPierces();
}

void BaseSyringe::Resize(float scale) {
    // The base goes first because ApplyLimits reads the scale from the transform.
    BaseObjectController::Resize(scale);
    for (auto& [object, joint] : dictSliderJoints)
        if (engine::SliderJoint2D* j = joint.Get()) ApplyLimits(*j);
}

void BaseSyringe::FlipVerticle() {
    BaseObjectController::FlipVerticle();
    engine::Vec3 scale = transform()->localScale();
    // The sign of y is the whole flip state: ScaleSign reads it when the next pierce sets its axis
    // and limits.
    scale.y = -scale.y;
    transform()->SetLocalScale(scale);
}

void BaseSyringe::Active() {
    BaseObjectController::Active();
    // 1
    if (!dictSliderJoints.empty()) return;
    // 2
    GameplayMgr* world = World();
    engine::Transform* human = world ? world->FindNearestHuman(transform(), kLaunchRange) : nullptr;
    if (!human) return;
    // 3
    world->ForceDropObject();
    // 4: the up axis (the needle's side) toward the human.
    engine::Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    engine::Vec2 direction = human->position().xy() - transform()->position().xy();
    // A human exactly at the syringe's position gives no direction to normalise, so there is no
    // launch.
    if (direction.SqrLength() <= 0) return;
    direction = direction.Normalized();
    // Old spin would turn the needle away from the heading set next.
    body->SetAngularVelocity(0);
    body->SetRotation(engine::Mathf::SignedAngle(engine::Vec2{0, 1}, direction));
    // For a human at offset (0.3, 0.4) the direction is (0.6, 0.8) and the velocity (3.6, 4.8).
    body->SetVelocity(direction * kLaunchSpeed);
}

TW_REGISTER_COMPONENT(BaseSyringe)

}  // namespace Tumblewick
