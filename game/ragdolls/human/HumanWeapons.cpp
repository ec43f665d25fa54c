// Picking up, holding, aiming and dropping a weapon, and the auto attack.
#include <cmath>
#include "game/core/utils/GameLayers.h"
#include "game/objects/base/BaseObjectController.h"
#include "game/objects/base/IConnectPoint.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ragdolls/human/HumanInternal.h"
#include "game/objects/base/ObjectOps.h"
#include "game/tools/JetpackController.h"
#include "game/weapons/melee/AquilaController.h"
#include "game/weapons/melee/IMagicWeapon.h"
#include "game/weapons/melee/LightSaberController.h"
#include "game/weapons/melee/WukongStaffController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RelativeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"

namespace Tumblewick {

using namespace HumanDetail;
using ObjectOps::DestroyJoint;

namespace {

// Relative joint of the staff.
constexpr float kStaffMaxTorque = 1;
// A huge force with almost no torque: the staff is held firmly to the hand's position but can turn
// there nearly freely.
constexpr float kStaffMaxForce = 1000000;
// Aim joint anchor: the weapon point this far short of the aimed distance.
constexpr float kAimShorten = 0.2f;
// Speed of the back hand when it throws a blade.
constexpr float kThrowHandSpeed = 5;

}  // namespace

// ------------------------------------------------------------------ picking up

void HumanController::PickWeaponNearest(float radius) {
    // The hands must be empty; changing weapons takes a DropWeapon first.
    if (isHoldWeapon || IsPaused()) return;
    engine::Transform* lower = trLowerBody.Get();
    if (lower) {
        // The search box sits around the lower body, but nearness is measured from the root, which
        // is the head. Of two weapons in the box, the one closer to the head wins.
        const auto best = NearestInReach(
            gameObject(), lower->position().xy(), transform()->position().xy(), radius,
            [](const engine::RaycastHit2D& hit, engine::GameObject* object) -> engine::Rigidbody2D* {
                // A null answer makes the search pass over the object: no item, not meant for
                // humans, or frozen.
                auto* item = object->GetComponent<IObjectItem>();
                if (!item || !item->IsHumanCanHold()) return nullptr;
                auto* actions = object->GetComponent<IObjectActions>();
                if (actions && actions->GetStateAction(ObjectAction::Freeze)) return nullptr;
                // The body that was hit is preferred; the object's own body is the fallback when
                // the hit carries none.
                engine::Rigidbody2D* body = hit.rigidbody.Get();
                return body ? body : object->GetComponent<engine::Rigidbody2D>();
            });
        if (best.found) HoldWeapon(best.found);
    }
    // Reached whether or not a weapon was found, so the same action also starts a worn jetpack.
    StartJetpack();
}

// ------------------------------------------------------------------ holding

void HumanController::HoldWeapon(engine::Rigidbody2D* weapon) {
    // Holding is refused while another weapon is held, because its joints and its destroy
    // subscription would be overwritten without being released.
    if (isDied || isHoldWeapon || !weapon) return;
    engine::GameObject* object = weapon->gameObject();
    auto* item = object->GetComponent<IObjectItem>();
    if (!item) {
        engine::Log::Warning("HoldWeapon: " + object->name() + " is not an object a human can take", gameObject());
        return;
    }
    item->HumanPickup(gameObject()->layer(), this);
    holdingWeapon = object;
    const float s = ScaleX();
    const bool vertical = item->IsVerticleObject();
    // The item is mirrored on one axis only. Facing left, an upright item gets (true, false) and a
    // lying one (false, true); facing right, both get (true, true).
    item->ForceSetScale(vertical || s > 0, !vertical || s > 0);
    const float sigma = FacingSign();
    engine::Transform* handBack = trHandBackHoldWeapon.Get();
    engine::Transform* handFront = trHandFrontHoldWeapon.Get();
    engine::Transform* pointBack = trPointBackHoldWeapon.Get();
    engine::Transform* pointFront = trPointFrontHoldWeapon.Get();
    // Either hand may be missing. A null body only skips its joint; the weapon still counts as
    // held.
    engine::Rigidbody2D* handBackBody = handBack ? handBack->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr;
    engine::Rigidbody2D* handFrontBody =
        handFront ? handFront->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr;

    // Moves the weapon to the grip point of the back hand, with the item's own offset and angle
    // added. Transform and body get the same pose, so the joint made next does not start from the
    // old place and jerk the arm.
    auto place = [&] {
        if (!pointBack || !handBack) return;
        const engine::Vec2 offset = item->GetOffsetHumanHold();
        const engine::Vec2 p = pointBack->position().xy() + offset;
        const float angle = handBack->eulerAngles().z + item->GetAngleOffsetHumanHold();
        object->transform()->SetPosition(p);
        object->transform()->SetRotation(angle);
        weapon->SetPosition(p);
        weapon->SetRotation(angle);
    };

    // There are three ways of holding. An ordinary weapon is fixed to the back hand and, if it has
    // a second grip, hinged to the front one. The staff hangs on a relative joint. Other magic
    // weapons are neither moved nor joined.
    const bool magic = object->GetComponent<IMagicWeapon>() != nullptr;
    if (!magic) {
        place();
        if (handBackBody) {
            const engine::Vec2 offset = item->GetOffsetHumanHold();
            engine::Ref<engine::FixedJoint2D> joint = engine::Joint2D::Connect<engine::FixedJoint2D>(object, handBackBody);
            if (engine::FixedJoint2D* j = joint.Get()) {
                j->SetEnableCollision(true);
                // Switched off so that the anchors set here count instead of ones worked out from
                // the current poses.
                j->SetAutoConfigureConnectedAnchor(false);
                if (pointBack) j->SetConnectedAnchor(pointBack->localPosition().xy());
                // The offset turns with the facing: (0.3, 0.1) with a sigma of -1 gives (-0.3,
                // -0.1).
                j->SetAnchor({sigma * offset.x, sigma * offset.y});
                // The list is what DropWeapon goes through to destroy the joints; one left out of
                // it would keep the weapon tied to the hand.
                jointConnectWeapons.emplace_back(j);
            }
        }
        if (auto* grip = object->GetComponent<IConnectPoint>(); grip && handFrontBody) {
            // A hinge rather than a fixed joint: the back hand already sets the weapon's angle,
            // and the front hand has to be able to turn around its grip.
            engine::Ref<engine::HingeJoint2D> joint = engine::Joint2D::Connect<engine::HingeJoint2D>(object, handFrontBody);
            if (engine::HingeJoint2D* j = joint.Get()) {
                const engine::Vec2 offset = grip->GetOffsetPoint2Connected();
                j->SetEnableCollision(true);
                j->SetAutoConfigureConnectedAnchor(false);
                if (pointFront) j->SetConnectedAnchor(pointFront->localPosition().xy());
                j->SetAnchor({sigma * offset.x, sigma * offset.y});
                jointConnectWeapons.emplace_back(j);
            }
        }
    } else if (object->GetComponent<WukongStaffController>()) {
        place();
        if (handBackBody) {
            engine::Ref<engine::RelativeJoint2D> joint =
                engine::Joint2D::Connect<engine::RelativeJoint2D>(object, handBackBody);
            if (engine::RelativeJoint2D* j = joint.Get()) {
                j->SetEnableCollision(true);
                j->SetAutoConfigureOffset(false);
                // Keeps the staff centred on the hand's body, with automatic offsets off so that
                // its pose at pickup does not matter.
                j->SetLinearOffset({0, 0});
                j->SetMaxTorque(kStaffMaxTorque);
                j->SetMaxForce(kStaffMaxForce);
                jointConnectWeapons.emplace_back(j);
            }
        }
    }
    // Whatever the kind, a destroyed weapon is let go of.
    if (auto* base = object->GetComponent<BaseObjectController>())
        tokenWeaponDestroyed =
            base->onDestroyThis.Add(engine::WeakRef(this), [this](engine::GameObject* gone) { OnWeaponDestroyed(gone); });
    SetStatusActionAllParts(ObjectAction::Active, true);
    // Set last, once joints and subscription exist. DropWeapon undoes its weapon part only when
    // this flag is on.
    isHoldWeapon = true;
}

// Answers from the weapon reference, not from isHoldWeapon, which is the flag that guards pickup
// and release.
bool HumanController::IsHoldingWeapon() const { return holdingWeapon.Get() != nullptr; }

void HumanController::OnWeaponDestroyed(engine::GameObject*) {
    // The weapon's own destroy event is being raised: the subscription goes with it.
    tokenWeaponDestroyed = {};
    DropWeapon();
}

void HumanController::DropWeapon() {
    if (isHoldWeapon) {
        // Must run while holdingWeapon is still set, since it uses that reference to tell the
        // weapon that aiming is over.
        StopAimTarget();
        engine::GameObject* weapon = holdingWeapon.Get();
        if (weapon) {
            if (auto* item = weapon->GetComponent<IObjectItem>()) {
                item->HumanDrop();
                item->StopHoldActive();
            }
            // Without this the dropped weapon would still call back when destroyed, and the human
            // would let go of whatever it holds by then.
            if (auto* base = weapon->GetComponent<BaseObjectController>()) base->onDestroyThis.Remove(tokenWeaponDestroyed);
        }
        tokenWeaponDestroyed = {};
        holdingWeapon.Reset();
        for (auto& joint : jointConnectWeapons) DestroyJoint(joint.Get());
        jointConnectWeapons.clear();
        isHoldWeapon = false;
        SetStatusActionAllParts(ObjectAction::Active, false);
        StopAttack();
    }
    // Outside the condition, so a human with empty hands can still switch off its jetpack this
    // way, just as PickWeaponNearest starts it.
    StopJetpack();
}

// ------------------------------------------------------------------ aiming

namespace {

// True for the weapons that are not steered by a joint, and also for null or an object that is no
// item, so callers need no separate check before they skip the joint.
bool AimsWithoutJoint(engine::GameObject* weapon) {
    auto* item = weapon ? weapon->GetComponent<IObjectItem>() : nullptr;
    if (!item) return true;
    const ObjectId id = item->GetObjectId();
    return id == ObjectId::Magicbook || id == ObjectId::WukongStaff;
}

}  // namespace

void HumanController::StartAimTarget() {
    engine::GameObject* weapon = holdingWeapon.Get();
    if (isDied || !weapon) return;
    // Comes before the joint test, so weapons that aim without a joint are switched on as well.
    if (auto* actions = weapon->GetComponent<IObjectActions>()) {
        actions->Active();
        actions->HoldActive();
    }
    // A second call in the same aim keeps the existing joint instead of adding another that would
    // pull against it.
    if (AimsWithoutJoint(weapon) || targetJointAim) return;
    // Connected to no body: the joint pulls the weapon toward a point in the world, and the arms
    // follow through the holding joints.
    engine::Ref<engine::TargetJoint2D> joint = engine::Joint2D::Connect<engine::TargetJoint2D>(weapon, nullptr);
    if (engine::TargetJoint2D* j = joint.Get()) {
        j->SetAutoConfigureConnectedAnchor(false);
        // The first target is where the weapon already is, so nothing moves until AimTarget gives
        // a real point.
        j->SetTarget(weapon->transform()->position().xy());
    }
    targetJointAim = joint;
}

void HumanController::AimTarget(engine::Vec2 worldPoint) {
    engine::GameObject* weapon = holdingWeapon.Get();
    if (isDied || !weapon) return;
    engine::TargetJoint2D* joint = targetJointAim.Get();
    if (joint) joint->SetTarget(worldPoint);
    if (AimsWithoutJoint(weapon) || !joint) return;
    engine::Transform* lower = GetPart(kLowerBody);
    const engine::Vec2 from = lower ? lower->position().xy() : transform()->position().xy();
    // Distance from the hips to the aimed point, less 0.2: a point 3 away gives 2.8. Closer than
    // 0.2 the difference turns negative and the absolute value is used, so 0.1 away gives 0.1.
    const float d = std::fabs(engine::Vec2::Distance(worldPoint, from) - kAimShorten);
    auto* item = weapon->GetComponent<IObjectItem>();
    // The anchor is the spot on the weapon that gets pulled to the target. Setting it d out, along
    // y for upright items and along x for others, makes the weapon swing round to point there.
    joint->SetAnchor(item && item->IsVerticleObject() ? engine::Vec2{0, d} : engine::Vec2{d, 0});
}

void HumanController::StopAimTarget() {
    // Done before the weapon is looked at, so the joint reference is cleared even when the weapon
    // is already gone.
    if (engine::TargetJoint2D* joint = targetJointAim.Get()) DestroyJoint(joint);
    targetJointAim.Reset();
    engine::GameObject* weapon = holdingWeapon.Get();
    if (!weapon) return;
    if (auto* actions = weapon->GetComponent<IObjectActions>()) {
        // A light saber stays switched on after aiming; only its hold ends.
        if (!weapon->GetComponent<LightSaberController>()) actions->Deactive();
        actions->StopHoldActive();
    }
}

// ------------------------------------------------------------------ auto attack

void HumanController::AutoAttack(bool on) {
    engine::GameObject* weapon = holdingWeapon.Get();
    // A throwing blade is thrown when the attack is switched on; switching off keeps it in hand.
    if (on && weapon)
        if (auto* blade = weapon->GetComponent<AquilaController>()) {
            const float s = ScaleX();
            blade->Throw(s);
            // The hand is pushed toward the facing side along with the blade, which gives the
            // throw a visible arm movement.
            if (engine::Transform* hand = trHandBackHoldWeapon.Get())
                if (auto* body = hand->gameObject()->GetComponent<engine::Rigidbody2D>())
                    body->SetVelocity({(s > 0 ? 1.0f : -1.0f) * kThrowHandSpeed, 0});
            // The blade has left the hand, so the hold ends here. This also stops a running
            // attack, and the return below keeps a new one from starting.
            DropWeapon();
            return;
        }
    SetStatusActionAllParts(ObjectAction::AutoAttack, on);
    // Handled before the check for death, so an attack can still be switched off on a dead human.
    if (!on) {
        StopAttack();
        return;
    }
    if (isDied) return;
    if (engine::GameObject* range = goRangeAttack.Get()) {
        range->SetActive(true);
        // The circle is scaled by the same radius the target search uses: a radius of 3 gives a
        // scale of 3 on each axis.
        range->transform()->SetLocalScale(engine::Vec3{1, 1, 1} * currentRadiusAttack);
    }
    for (auto& [part, accessory] : dictAccessoriesBody) {
        engine::GameObject* object = accessory.Get();
        if (!object) continue;
        if (auto* jetpack = object->GetComponent<JetpackController>()) {
            jetpack->AutoAttack(true);
        } else if (auto* actions = object->GetComponent<IObjectActions>()) {
            actions->Active();
            actions->HoldActive();
        }
    }
    // The attack includes walking, so the human moves on its own; in flight the jetpack's own auto
    // attack takes that part.
    if (!isUsingJetpack) RunAnimWalk();
    if (weapon) {
        if (auto* actions = weapon->GetComponent<IObjectActions>()) {
            if (weapon->GetComponent<IMagicWeapon>()) actions->AutoAttack(true);
            else actions->Active();
        }
    }
    // Keeps a single routine running when the attack is switched on twice; two would swap the arm
    // swing back and forth between them.
    StopCoroutine(corouAutoAttack);
    corouAutoAttack = StartCoroutine(AutoAttackRoutine());
}

// Looks for a target, turns toward it and makes one arm step per period. The loop has no end of
// its own; StopAttack stops it from outside.
engine::Routine HumanController::AutoAttackRoutine() {
    if (IObjectItem* item = HeldItem()) item->HoldActive();
    for (;;) {
        engine::Transform* target = nullptr;
        if (GameplayMgr* world = World())
            target = world->FindNearestLiveObject(transform(), currentRadiusAttack, gameObject(), currentTeam, true);
        if (target) {
            const float mine = transform()->position().x;
            const float theirs = target->position().x;
            const bool facingRight = ScaleX() > 0;
            // Facing right at x = 5, a target at 3 is behind and the human turns left. Equal
            // positions count as behind only when facing right, so a target straight above causes
            // one turn at most, not one per period.
            const bool behind = facingRight ? theirs <= mine : theirs > mine;
            if (behind) FlipAllPart(theirs > mine);
        }
        if (IObjectItem* item = HeldItem()) {
            // The weapon's action is held only while there is a target in range; the arms below
            // move either way.
            if (target) item->HoldActive();
            else item->StopHoldActive();
        }
        if (IObjectItem* item = HeldItem()) {
            const CategoryId category = item->GetCategoryItem();
            if (category == CategoryId::Stabbing) AttackMeleeStep();
            else if (category == CategoryId::FireArm) AttackFirearmStep();
            else AttackOtherStep();
        } else {
            // Empty hands still swing, with the arm mass alone.
            AttackMeleeStep();
        }
        co_await engine::Seconds(kAutoAttackPeriod);
    }
}

// Missing data gives 0, which makes the torques built on it 0 and leaves those arms still.
float HumanController::GetArmMass() {
    GameDataMgr* data = Data();
    return data ? data->GetArmMass(characterType) : 0;
}

// The weight of the weapon is added so that a heavy one is still lifted by the arm that carries
// it.
float HumanController::GetArmMassWithWeapon() {
    const float arm = GetArmMass();
    IObjectItem* item = HeldItem();
    return item ? arm + item->GetMassObject() : arm;
}

namespace {

// Four factors that are multiplied by a mass, and the seconds until the next swing.
struct ArmTorques {
    float handBack, armBack, handFront, armFront, delay;
};

}  // namespace

// One swing of the arms; the next one is scheduled in real time.
static void ApplyArmStep(HumanController& h, const ArmTorques& t, float mW, float mA, float sigma) {
    // The back arm carries the weapon and is scaled by mW, the front arm by mA. With an arm mass
    // of 4, a weapon of 2 and factors 15 and 8, the back hand gets 90 and the front hand 32; a
    // sigma of -1 reverses both.
    if (auto* f = h.GetConstantForce({BodyPartType::Hand, false})) f->SetTorque(mW * sigma * t.handBack);
    if (auto* f = h.GetConstantForce({BodyPartType::Arm, false})) f->SetTorque(mW * sigma * t.armBack);
    if (auto* f = h.GetConstantForce({BodyPartType::Hand, true})) f->SetTorque(mA * sigma * t.handFront);
    if (auto* f = h.GetConstantForce({BodyPartType::Arm, true})) f->SetTorque(mA * sigma * t.armFront);
}

void HumanController::AttackMeleeStep() {
    // Both the routine and the delayed call below lead here. Killing the pending call first keeps
    // only one next swing waiting.
    tweenAttack.Kill();
    const bool p = isAddForceBackToHand;
    // Alternates the two poses. Starting from false, the back arm gets the strong 15 and 40 for
    // 0.5 s; the next swing gives them to the front arm for 1.5 s.
    isAddForceBackToHand = !p;
    const ArmTorques t = p ? ArmTorques{8, -8, 15, 40, 1.5f} : ArmTorques{15, 40, 8, -8, 0.5f};
    ApplyArmStep(*this, t, GetArmMassWithWeapon(), GetArmMass(), FacingSign());
    tweenAttack = engine::Tweens::DelayedCall(t.delay, [this] { AttackMeleeStep(); }, gameObject())
                      .SetUpdate(engine::TweenUpdate::FrameUnscaled);
}

void HumanController::AttackFirearmStep() {
    tweenAttack.Kill();
    const bool p = isAddForceBackToHand;
    isAddForceBackToHand = !p;
    // Works like the melee pair but with a largest factor of 8 instead of 40, so the gun arm moves
    // far less.
    const ArmTorques t = p ? ArmTorques{6, -6, 8, 8, 1.0f} : ArmTorques{8, 8, 6, -6, 0.8f};
    ApplyArmStep(*this, t, GetArmMassWithWeapon(), GetArmMass(), FacingSign());
    tweenAttack = engine::Tweens::DelayedCall(t.delay, [this] { AttackMeleeStep(); }, gameObject())
                      .SetUpdate(engine::TweenUpdate::FrameUnscaled);
}

// Lets the arms hang: the pending swing is cancelled first, or it would set the torques again.
// Serves weapons that need no swing and the end of an attack.
void HumanController::AttackOtherStep() {
    tweenAttack.Kill();
    for (PartKey key : {kHandFront, kHandBack, kArmFront, kArmBack}) ClearConstantForce(GetConstantForce(key));
}

void HumanController::StopAttack() {
    if (engine::GameObject* weapon = holdingWeapon.Get()) {
        if (auto* item = weapon->GetComponent<IObjectItem>()) item->StopHoldActive();
        if (weapon->GetComponent<IMagicWeapon>())
            if (auto* actions = weapon->GetComponent<IObjectActions>()) actions->AutoAttack(false);
    }
    // The routine is stopped before the arms are cleared, so no further pass can start a new
    // swing.
    StopCoroutine(corouAutoAttack);
    corouAutoAttack = {};
    AttackOtherStep();
    // Worn things were switched on by AutoAttack and are switched off here. The range circle is
    // left alone; HideRangeAttack does that separately.
    for (auto& [part, accessory] : dictAccessoriesBody) {
        engine::GameObject* object = accessory.Get();
        if (!object) continue;
        if (auto* actions = object->GetComponent<IObjectActions>()) {
            actions->Deactive();
            actions->StopHoldActive();
        }
    }
}

void HumanController::HideRangeAttack() {
    if (engine::GameObject* range = goRangeAttack.Get()) range->SetActive(false);
}

bool HumanController::DirectActive() {
    if (isDied) return false;
    auto* part = GetComponent<BaseBodyPartController>();
    if (!part) return false;
    if (part->GetStateAction(ObjectAction::Active)) part->Deactive();
    else part->Active();
    // The state is read back after the switch, so the answer is what the part really does, even if
    // it did not follow the request.
    return part->GetStateAction(ObjectAction::Active);
}

// ------------------------------------------------------------------ jetpack

void HumanController::StartJetpack() {
    JetpackController* jetpack = FirstAccessoryWith<JetpackController>();
    // A jetpack already in use is not started again.
    if (!jetpack || isUsingJetpack) return;
    // The head and foot forces must go, or they would keep stretching the body between them in
    // flight.
    ReleaseStandForces();
    jetpack->Active();
    jetpack->HoldActive();
    isUsingJetpack = true;
    SetStatusActionAllParts(ObjectAction::Active, true);
}

void HumanController::StopJetpack() {
    for (auto& [part, accessory] : dictAccessoriesBody)
        if (engine::GameObject* object = accessory.Get()) engine::Log::Info("Worn: " + object->name(), gameObject());
    JetpackController* jetpack = FirstAccessoryWith<JetpackController>();
    // DropWeapon calls this for every human, so one without a jetpack must leave here with its
    // standing timers untouched.
    if (!jetpack) return;
    jetpack->Deactive();
    // Cleared before StartStandLoops, which would otherwise return at once and leave the human
    // without balance after landing.
    isUsingJetpack = false;
    StartStandLoops();
    SetStatusActionAllParts(ObjectAction::Active, false);
}

}  // namespace Tumblewick
