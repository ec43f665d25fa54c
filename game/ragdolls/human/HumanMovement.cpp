// Standing and balance, walking, sitting, crawling, jumping, turning, gravity and dragging.
//
// A human has no animation: it stands, walks, sits and crawls only through the constant forces
// of its parts. Standing balances an upward push on the head against a downward pull on the
// feet, eased every 0.02 s toward targets that follow health and whether the feet touch
// anything. Walking is a cycle of leg torques driven by a value animation.
#include <cmath>
#include "game/core/utils/GameLayers.h"
#include "game/core/utils/GameUtils.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ragdolls/human/HumanInternal.h"
#include "game/tools/JetpackController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {

using namespace HumanDetail;

namespace {

// Walk step timing: the legs hold their opening torques, then swing through.
constexpr float kWalkHold = 0.4f;
// A step lasts 0.4 s of hold plus 0.15 s of swing, so each leg leads for 0.55 s and a full
// left-right cycle takes 1.1 s.
constexpr float kWalkSwing = 0.15f;
// Crawl step timing and forces.
constexpr float kCrawlDelay = 0.5f;
constexpr float kCrawlDuration = 0.5f;
// The chest force slides between 0 and this value; the sign makes it a push downward.
constexpr float kCrawlChest = -150;

// Overwrites torque, relative force and force together, so nothing from an earlier step stays on
// the part. A constant force keeps acting until it is rewritten. A part without the component is
// passed over.
void SetTorqueRelForce(engine::ConstantForce2D* f, float torque, engine::Vec2 relative, engine::Vec2 force) {
    if (!f) return;
    f->SetTorque(torque);
    f->SetRelativeForce(relative);
    f->SetForce(force);
}

void SetAllJointsEnabled(engine::GameObject* root, bool on) {
    for (engine::Joint2D* joint : root->GetComponentsInChildren<engine::Joint2D>(true)) joint->SetEnabled(on);
}

}  // namespace

// ------------------------------------------------------------------ standing and balance

void HumanController::KillStandLoops() {
    // The two timers live and die together; a ground check without the easing would move targets
    // that nothing follows.
    tweenCheckOnGround.Kill();
    tweenUpdateForceHead.Kill();
}

void HumanController::StartStandLoops() {
    // A flying or seated human is not held up by head and feet, so no timers are started for it.
    // Whoever ends such a state must clear its flag before calling this.
    if (isUsingJetpack || isConnectedChair) return;
    // Makes a repeated call replace the timers instead of adding a second pair, which would ease
    // the forces twice per period.
    KillStandLoops();
    tweenCheckOnGround = engine::Tweens::Timer(delayChangeState, [this] { CheckOnGround(); }, gameObject());
    tweenUpdateForceHead = engine::Tweens::Timer(kBalancePeriod, [this] { EaseStandForces(); }, gameObject());
}

void HumanController::CheckOnGround() {
    if (!trFootFront || !trFootBack) tweenCheckOnGround.Kill();
    // One contact of either foot is enough to count as standing.
    SetOnGround(totalFootCollision > 0);
}

void HumanController::SetOnGround(bool on) {
    // Only a change gets past this line. The targets below are therefore written once per landing
    // or take-off, and values set by sitting or walking survive the polls in between.
    if (_isOnGround == on) return;
    _isOnGround = on;
    CheckActiveParachute();
    lastTimeChangeState = static_cast<float>(engine::Time::time());
    // Only the targets change here; EaseStandForces brings the real forces there gradually, so
    // leaving the ground fades the push and pull out instead of cutting them.
    dictTargetForceParts[BodyPartType::Foot] = on ? ScaledDefault(BodyPartType::Foot) : 0;
    dictTargetForceParts[BodyPartType::Head] = on ? ScaledDefault(BodyPartType::Head) : 0;
}

// Each tick covers the fraction kBalanceEase of the gap that remains, so a force moves fast at
// first and slows near its target. With a fraction of 0.1, a gap of 100 would shrink to 90, then
// 81.
void HumanController::EaseStandForces() {
    engine::ConstantForce2D* head = GetConstantForce(kHead);
    // Without a head force there is nothing left to balance, so the timer ends itself.
    if (!head) {
        tweenUpdateForceHead.Kill();
        return;
    }
    // StepCrawl sets its own head force once per step; easing here would drag it back to the
    // standing value in between.
    if (!isCrawling)
        head->SetForce(engine::Vec2::Lerp(head->force(), {0, TargetForce(BodyPartType::Head)}, kBalanceEase));
    // During a walk the steps decide which foot is pressed down, and easing both feet to one value
    // would cancel that.
    if (isWalking) return;
    const engine::Vec2 foot{0, TargetForce(BodyPartType::Foot)};
    for (PartKey key : {kFootFront, kFootBack})
        if (engine::ConstantForce2D* f = GetConstantForce(key)) f->SetForce(engine::Vec2::Lerp(f->force(), foot, kBalanceEase));
}

void HumanController::ReleaseStandForces() {
    // The timers go first, since a later tick would ease the forces back up from zero. The targets
    // stay as they are, ready for the next StartStandLoops.
    KillStandLoops();
    for (PartKey key : {kHead, kFootFront, kFootBack})
        if (engine::ConstantForce2D* f = GetConstantForce(key)) f->SetForce({0, 0});
}

// ------------------------------------------------------------------ walking

void HumanController::RunAnimWalk() {
    if (isDied) return;
    // Ends whatever was running and clears isWalking and isCrawling, which is why the walk flag
    // and status are set only at the end of this method.
    CleanAnim();
    if (isUsingJetpack) {
        // With a jetpack, walking means flying forward: the legs get no step and no tween is
        // started.
        if (JetpackController* jetpack = FirstAccessoryWith<JetpackController>()) jetpack->isFlyingForward = true;
    } else {
        StepWalk();
        if (dictTargetForceParts.contains(BodyPartType::Head))
            dictTargetForceParts[BodyPartType::Head] = ScaledDefault(BodyPartType::Head);
        if (dictTargetForceParts.contains(BodyPartType::Foot))
            dictTargetForceParts[BodyPartType::Foot] = ScaledDefault(BodyPartType::Foot);
    }
    isWalking = true;
    SetStatusActionAllParts(ObjectAction::Walk, true);
}

// Starts one step: the legs get opposite torques, and isWalkLegRight picks the signs. With mL * s
// * g * w = 10 and the flag set, the back upper leg gets 27, the back lower leg -1.2, the front
// upper leg -27 and the front lower leg 1.2.
void HumanController::StepWalk() {
    // Returning here schedules no further step, so a human seated in mid-walk finishes the current
    // step and the cycle ends.
    if (isConnectedChair) return;
    tweenAnimation.Kill();
    // The scale carries the facing in its sign, so the torques mirror when the human turns around.
    const float s = ScaleX();
    const float w = scaleForceWalk;
    const float mL = massLeg;
    const bool R = isWalkLegRight;
    const float g = kWalkGravity;
    const float tF = TargetForce(BodyPartType::Foot);
    // A walk already under way when the jetpack starts still comes through here; thighs and feet
    // then get no new opening forces.
    if (!isUsingJetpack)
        SetTorqueRelForce(GetConstantForce(kUpperLegBack), (R ? 1 : -1) * mL * s * g * 2.7f * w,
                          {0, R ? w * mL * s * g * 0.1f : 0}, {0, 0});
    SetTorqueRelForce(GetConstantForce(kLowerLegBack), (R ? -1 : 1) * mL * s * g * 0.12f * w, {0, 0}, {0, 0});
    if (!isUsingJetpack)
        SetTorqueRelForce(GetConstantForce(kUpperLegFront), (R ? -1 : 1) * mL * s * g * 2.7f * w,
                          {0, R ? 0 : w * mL * s * g * 0.1f}, {0, 0});
    SetTorqueRelForce(GetConstantForce(kLowerLegFront), (R ? 1 : -1) * mL * s * g * 0.12f * w, {0, 0}, {0, 0});
    if (!isUsingJetpack) {
        // Only the foot of the supporting leg is pressed down, and only on the ground: the front
        // foot while isWalkLegRight is set, the back foot otherwise. The other is free to lift.
        SetTorqueRelForce(GetConstantForce(kFootBack), 0, {0, 0}, {0, (!R && _isOnGround) ? tF : 0});
        SetTorqueRelForce(GetConstantForce(kFootFront), 0, {0, 0}, {0, (R && _isOnGround) ? tF : 0});
    }
    // The value falls from 1 to -1, which turns the thigh torques from this step's opening values
    // into their opposites. Those are the opening values of the next step, so the thighs change
    // over without a jump.
    tweenAnimation = engine::Tweens::ToFloat([] { return 1.0f; }, [this](float v) { SwingWalkStep(v); }, -1, kWalkSwing)
                         .SetEase(engine::Ease::Linear)
                         .SetDelay(kWalkHold)
                         .SetOwner(gameObject())
                         .OnComplete([this] { NextWalkStep(); });
    if (isLostControll)
        if (engine::ConstantForce2D* head = GetConstantForce(kHead)) {
            const int n = engine::Random::Range(0, 100);
            // A human out of control has its head shoved toward the side it faces and down. Facing
            // left with n = 40 gives (-40, -160).
            head->SetRelativeForce({static_cast<float>(n) * (s > 0 ? 1.0f : -1.0f), -160});
            // In the air the shove is taken back, as there are no feet on the ground to stumble
            // on.
            if (!_isOnGround) head->SetRelativeForce({0, 0});
        }
}

// Runs on each update of the tween and rewrites the torques of both legs in proportion to v.
// Halfway, at v = 0, the legs are free of torque. The relative lift given to one thigh at the
// start of the step ends with the first call.
void HumanController::SwingWalkStep(float v) {
    const float s = ScaleX();
    const float w = scaleForceWalk;
    const float mL = massLeg;
    const float r = isWalkLegRight ? 1.0f : -1.0f;
    const float g = kWalkGravity;
    SetTorqueRelForce(GetConstantForce(kUpperLegBack), mL * r * v * s * g * 2.7f * w, {0, 0}, {0, 0});
    SetTorqueRelForce(GetConstantForce(kLowerLegBack), mL * r * v * s * g * 0.12f * w, {0, 0}, {0, 0});
    SetTorqueRelForce(GetConstantForce(kUpperLegFront), mL * -r * v * s * g * 2.7f * w, {0, 0}, {0, 0});
    SetTorqueRelForce(GetConstantForce(kLowerLegFront), mL * -r * v * s * g * 0.12f * w, {0, 0}, {0, 0});
    // The shove from StepWalk thus lasts only for the hold and is gone once the legs swing.
    ResetLostControlHead();
}

void HumanController::ResetLostControlHead() {
    if (!isLostControll) return;
    if (engine::ConstantForce2D* head = GetConstantForce(kHead)) head->SetRelativeForce({0, 0});
}

void HumanController::NextWalkStep() {
    // The leg must change before StepWalk, which reads it for all its signs. The loop keeps itself
    // going this way until CleanAnim kills the tween.
    isWalkLegRight = !isWalkLegRight;
    StepWalk();
}

// ------------------------------------------------------------------ sit

void HumanController::RunAnimSit() {
    if (isDied) return;
    CleanAnim();
    // Placed after CleanAnim, so a request to sit while flying still stops the forward flight but
    // folds no legs.
    if (isUsingJetpack) return;
    // The torque equals the total mass of the character, so heavier bodies fold their thighs with
    // more force. Missing data gives 0 and the legs stay slack.
    const float total = TotalMass(characterType);
    for (PartKey key : {kUpperLegFront, kUpperLegBack})
        if (engine::ConstantForce2D* f = GetConstantForce(key)) f->SetTorque(total);
    for (PartKey key : {kLowerLegFront, kLowerLegBack})
        if (engine::ConstantForce2D* f = GetConstantForce(key)) f->SetTorque(0);
    SetStatusActionAllParts(ObjectAction::Sit, true);
    if (_isOnGround) {
        // Sitting keeps a reduced push on the head, enough to hold the torso up without standing:
        // a default of 350 becomes 100. The force eases down to it.
        dictTargetForceParts[BodyPartType::Head] = DefaultForce(BodyPartType::Head) / 3.5f;
        if (engine::ConstantForce2D* f = GetConstantForce(kMiddleBody))
            f->SetRelativeForce({0, DefaultForce(BodyPartType::MiddleBody)});
    } else {
        dictTargetForceParts[BodyPartType::Head] = 0;
        dictTargetForceParts[BodyPartType::Foot] = 0;
    }
}

// ------------------------------------------------------------------ crawl

void HumanController::RunAnimCrawl() {
    if (isDied) return;
    CleanAnim();
    // From here on EaseStandForces leaves the head alone, so the force set in StepCrawl holds for
    // the whole step.
    isCrawling = true;
    SetStatusActionAllParts(ObjectAction::Crawl, true);
    StepCrawl();
}

void HumanController::StepCrawl() {
    if (engine::ConstantForce2D* f = GetConstantForce(kHead)) f->SetForce({100, 200});
    // The chest starts at the same value the tween below begins with, so it does not jump when the
    // delay is over.
    if (engine::ConstantForce2D* f = GetConstantForce(kUpperBody)) f->SetForce({0, isCrawlDown ? 0 : kCrawlChest});
    for (PartKey key : {kArmFront, kArmBack})
        if (engine::ConstantForce2D* f = GetConstantForce(key)) {
            f->SetRelativeForce({-50, 0});
            f->SetTorque(0);
        }
    for (PartKey key : {kHandFront, kHandBack})
        if (engine::ConstantForce2D* f = GetConstantForce(key)) f->SetRelativeForce({50, 0});
    if (engine::ConstantForce2D* f = GetConstantForce(kMiddleBody)) f->SetForce({0, 150});
    // Each step begins where the last one ended: with isCrawlDown set the chest goes from 0 to
    // -150, and the next step brings it from -150 back to 0. With 0.5 s of delay and 0.5 s of
    // movement, a full down-and-up takes 2 s.
    const float from = isCrawlDown ? 0 : kCrawlChest;
    const float to = isCrawlDown ? kCrawlChest : 0;
    tweenAnimation.Kill();
    tweenAnimation = engine::Tweens::ToFloat([from] { return from; }, [this](float v) { MoveCrawlStep(v); }, to,
                                             kCrawlDuration)
                         .SetEase(engine::Ease::Linear)
                         .SetDelay(kCrawlDelay)
                         .SetOwner(gameObject())
                         .OnComplete([this] { NextCrawlStep(); });
}

void HumanController::MoveCrawlStep(float v) {
    // Only the chest changes during a step; the head, arm, hand and middle forces keep what
    // StepCrawl gave them.
    if (engine::ConstantForce2D* f = GetConstantForce(kUpperBody)) f->SetForce({0, v});
}

void HumanController::NextCrawlStep() {
    isCrawlDown = !isCrawlDown;
    StepCrawl();
}

// ------------------------------------------------------------------ stop

void HumanController::CleanAnim() {
    // Every animation starts through this reset, so at most one of walk, sit and crawl is on. With
    // both flags cleared, EaseStandForces takes over head and feet again.
    isWalking = false;
    isCrawling = false;
    tweenAnimation.Kill();
    if (isUsingJetpack)
        if (JetpackController* jetpack = FirstAccessoryWith<JetpackController>()) jetpack->isFlyingForward = false;
    SetStatusActionAllParts(ObjectAction::Walk, false);
    SetStatusActionAllParts(ObjectAction::Sit, false);
    SetStatusActionAllParts(ObjectAction::Crawl, false);
    // The dead stop here: tween and statuses are cleared, but no standing force is given back to
    // the body.
    if (isDied) return;
    // Settled before the feet are written below, because TargetForce reads this entry: the scaled
    // default on the ground, 0 in the air.
    dictTargetForceParts[BodyPartType::Foot] = ScaledDefault(BodyPartType::Foot);
    if (!_isOnGround) {
        dictTargetForceParts[BodyPartType::Foot] = 0;
        dictTargetForceParts[BodyPartType::Head] = 0;
    }
    if (!isUsingJetpack) {
        const engine::Vec2 foot{0, TargetForce(BodyPartType::Foot)};
        SetTorqueRelForce(GetConstantForce(kFootBack), 0, {0, 0}, foot);
        SetTorqueRelForce(GetConstantForce(kFootFront), 0, {0, 0}, foot);
    }
    // Written at once rather than eased, and weakened by damage: a default of 400 at half health
    // gives 200.
    if (engine::ConstantForce2D* head = GetConstantForce(kHead))
        head->SetForce({0, DefaultForce(BodyPartType::Head) * HealthRatio()});
    // Constant forces do not fade by themselves, so without this the legs would keep turning after
    // the walk ends.
    for (PartKey key : {kUpperLegBack, kLowerLegBack, kUpperLegFront, kLowerLegFront})
        ClearConstantForce(GetConstantForce(key));
    if (dictDefaultForceParts.contains(BodyPartType::Head))
        dictTargetForceParts[BodyPartType::Head] = ScaledDefault(BodyPartType::Head);
    if (dictDefaultForceParts.contains(BodyPartType::Foot))
        dictTargetForceParts[BodyPartType::Foot] = ScaledDefault(BodyPartType::Foot);
}

// ------------------------------------------------------------------ jump, joystick, turning

void HumanController::Jump() {
    if (isDied || !_isOnGround) return;
    // The whole body leaves the ground together: launching the head alone would tear it off at
    // the neck.
    for (const auto& part : bodyParts)
        if (BaseBodyPartController* p = part.Get())
            if (!p->IsBreakedPart())
                if (auto* body = p->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({body->velocity().x, kJumpSpeed});
}

void HumanController::OnJoystickHold(engine::Vec2 direction, float magnitude) {
    if (isDied) return;
    const float s = ScaleX();
    // The product is negative when the stick points against the facing: x = -0.5 with a scale of 1
    // turns the human left. A stick held straight up or down gives 0 and turns nothing.
    if (direction.x * s < 0) FlipAllPart(s < 0);
    if (magnitude > kJoystickWalkThreshold) {
        auto* rootPart = GetComponent<BaseBodyPartController>();
        // A walk that is already running is left alone. Starting it again on each call would
        // restart the hold, and the legs would never reach their swing.
        if (rootPart && rootPart->GetStateAction(ObjectAction::Walk)) return;
        if (!rootPart && isWalking) return;
        RunAnimWalk();
    } else {
        CleanAnim();
    }
}

void HumanController::FlipAllPart(bool faceRight) {
    for (auto& ref : bodyParts)
        if (BaseBodyPartController* part = ref.Get()) part->FlipHingeJointLimit(faceRight);
    if (IObjectItem* item = HeldItem()) {
        if (item->IsVerticleObject()) item->FlipVerticle();
        else if (IObjectActions* actions = HeldActions()) actions->Flip();
    }
    engine::Vec3 scale = transform()->localScale();
    // Taking the absolute value first makes the result depend only on faceRight: -1.2 becomes 1.2
    // when facing right, and a second call leaves it at 1.2.
    scale.x = faceRight ? std::fabs(scale.x) : -std::fabs(scale.x);
    transform()->SetLocalScale(scale);
}

// ------------------------------------------------------------------ gravity

void HumanController::TurnOnGravityAllPart() {
    for (auto& ref : bodyParts)
        if (BaseBodyPartController* part = ref.Get()) part->TurnOnGravityScale();
}

void HumanController::TurnOffGravityAllPart() {
    for (auto& ref : bodyParts)
        if (BaseBodyPartController* part = ref.Get()) part->TurnOffGravityScale();
}

// ------------------------------------------------------------------ dragging

void HumanController::BeginDrag() {
    const int dragLayer = engine::Layers::NameToLayer(kDragLayerName);
    // A negative answer means the layer does not exist; the drag then goes on with the human on
    // its present layers.
    if (dragLayer >= 0) gameObject()->SetLayerRecursively(dragLayer);
    // Kinematic bodies do not react to forces, so the standing forces cannot pull against the
    // drag.
    GameUtils::SetBodyTypeInChildren(transform(), engine::RigidbodyType2D::Kinematic);
    SetAllJointsEnabled(gameObject(), false);
}

void HumanController::EndDrag() {
    gameObject()->SetLayerRecursively(initLayer);
    // The joints come back while the bodies are still kinematic. Made dynamic first, the parts
    // would be loose for a moment.
    SetAllJointsEnabled(gameObject(), true);
    GameUtils::SetBodyTypeInChildren(transform(), engine::RigidbodyType2D::Dynamic);
    // The head starts at its full push and eases toward the zero target, which softens the drop
    // after release.
    if (engine::ConstantForce2D* head = GetConstantForce(kHead)) head->SetForce({0, DefaultForce(BodyPartType::Head)});
    dictTargetForceParts[BodyPartType::Head] = 0;
    dictTargetForceParts[BodyPartType::Foot] = 0;
    StartStandLoops();
    // Marks the human as airborne even if it was picked up standing. Otherwise the next ground
    // check would see no change, and the targets would stay at the zeros set above.
    SetOnGround(false);
}

}  // namespace Tumblewick
