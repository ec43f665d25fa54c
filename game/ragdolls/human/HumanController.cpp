// Creation, life cycle and part look-ups of a human.
#include "game/ragdolls/human/HumanController.h"
#include <cctype>
#include "game/core/utils/TransformExt.h"
#include "game/objects/base/BaseObjectController.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanInternal.h"
#include "game/weapons/melee/IMagicWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serial/Enum.h"

namespace Tumblewick {

using namespace HumanDetail;

namespace {

// The fourteen parts that carry a constant force, in the order the table is filled.
constexpr PartKey kForceTableOrder[] = {
    {BodyPartType::Foot, true},      {BodyPartType::Foot, false},      {BodyPartType::LowerLeg, true},
    {BodyPartType::LowerLeg, false}, {BodyPartType::UpperLeg, true},   {BodyPartType::UpperLeg, false},
    {BodyPartType::UpperBody, true}, {BodyPartType::MiddleBody, true}, {BodyPartType::LowerBody, true},
    {BodyPartType::Head, true},      {BodyPartType::Arm, true},        {BodyPartType::Arm, false},
    {BodyPartType::Hand, true},      {BodyPartType::Hand, false},
};

// A material named by its enumeration name (any case); numbers do not count.
std::optional<MaterialType> MaterialFromText(const std::string& text) {
    // A first character that is a digit or a minus sign is refused before ParseEnum sees the text,
    // so "2" and "-1" give no value. The cast to unsigned char is needed because isdigit is
    // undefined for negative char values.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-') return std::nullopt;
    return engine::ParseEnum<MaterialType>(text);
}

}  // namespace

HumanController::HumanController() = default;
HumanController::~HumanController() = default;

// Decides in OnCreated whether the force tables are filled at all. For a material not listed here
// both stay empty, and DefaultForce and TargetForce then answer 0.
bool HumanController::IsStandingMaterial(MaterialType material) {
    return material == MaterialType::Meat || material == MaterialType::Plastic || material == MaterialType::Wood ||
           material == MaterialType::Metal;
}

// ------------------------------------------------------------------ creation

void HumanController::OnCreated() {
    engine::Transform* root = transform();
    // 1. The body's material.
    bodyMaterial = MaterialType::None;
    // Without game data or without a row for the character the material silently stays None; only
    // a row whose para4 does not parse is logged.
    if (GameDataMgr* data = Data()) {
        if (const DataWeapon* record = data->GetWeaponData(characterType)) {
            if (auto material = MaterialFromText(record->para4)) bodyMaterial = *material;
            else
                engine::Log::Warning("Human " + engine::ToString(characterType) + ": para4 \"" + record->para4 +
                                         "\" names no material; the body gets no standing forces",
                                     gameObject());
        }
    }
    // 2-4. Default and target standing forces.
    dictDefaultForceParts.clear();
    dictTargetForceParts.clear();
    if (IsStandingMaterial(bodyMaterial)) {
        const float m = TotalMass(characterType);
        // The forces grow with the body's size and mass. Gravity's y is taken as a magnitude, so
        // the sign of each result comes from the factors below: positive lifts the head, negative
        // presses the feet down.
        const float s = root->localScale().x;
        const float g = std::fabs(engine::Physics2D::gravity().y);
        // These are the Meat factors; the branches below replace them for the other materials.
        // With m = 10, s = 1 and g = 9.81, Meat gets 98.1 for the head and -58.86 for the foot
        // kind, Plastic 88.29 and about -53.96.
        float head = 1, foot = -0.6f;
        scaleForceWalk = 1.1f;
        if (bodyMaterial == MaterialType::Plastic || bodyMaterial == MaterialType::Wood) {
            head = 0.9f;
            foot = -0.55f;
            scaleForceWalk = 1.2f;
        } else if (bodyMaterial == MaterialType::Metal) {
            head = 0.93f;
            foot = -0.55f;
            scaleForceWalk = 1.2f;
        }
        dictDefaultForceParts[BodyPartType::Head] = m * s * g * head;
        dictDefaultForceParts[BodyPartType::Foot] = m * s * g * foot;
        // The targets start equal to the defaults, which stay untouched as the full-health
        // reference; SetHealth later rewrites only the targets.
        dictTargetForceParts[BodyPartType::Head] = dictDefaultForceParts[BodyPartType::Head];
        dictTargetForceParts[BodyPartType::Foot] = dictDefaultForceParts[BodyPartType::Foot];
        // The torso kinds get a default but no target, so a change of health never rewrites a
        // target for them. A part of mass 2 gets 16, whatever the gravity or scale.
        for (BodyPartType torso : {BodyPartType::UpperBody, BodyPartType::MiddleBody, BodyPartType::LowerBody})
            dictDefaultForceParts[torso] = 8 * PartMassOf(characterType, torso);
    }
    // 5. The constant-force table.
    dictConstantForceParts.clear();
    for (PartKey key : kForceTableOrder) {
        engine::ConstantForce2D* force = nullptr;
        // The head is the root object itself, so its force is read from this object instead of
        // being searched for by child name.
        if (key.bodyType == BodyPartType::Head) {
            force = GetComponent<engine::ConstantForce2D>();
        } else if (engine::Transform* part = TransformExt::FindDeep(root, HumanNames::ChildNameOf(key))) {
            force = part->gameObject()->GetComponent<engine::ConstantForce2D>();
        }
        // The entry is written even when no component was found, so the table holds every key of
        // kForceTableOrder and a null reference marks the gap.
        dictConstantForceParts[key] = force;
    }
    // 6. The feet.
    trFootFront = TransformExt::FindDeep(root, HumanNames::FootFront);
    trFootBack = TransformExt::FindDeep(root, HumanNames::FootBack);
    // 7. The body parts (the copy is not active yet while it is created).
    bodyParts.clear();
    for (BaseBodyPartController* part : gameObject()->GetComponentsInChildren<BaseBodyPartController>(true))
        bodyParts.emplace_back(part);
    // 8. The feet pull down.
    for (PartKey foot : {PartKey{BodyPartType::Foot, true}, PartKey{BodyPartType::Foot, false}})
        if (engine::ConstantForce2D* force = GetConstantForce(foot)) {
            // Needs the target table and the force table from the steps above. Each foot gets the
            // whole foot force, not half of it, and a body without standing forces gets 0 here.
            force->SetTorque(0);
            force->SetRelativeForce({0, 0});
            force->SetForce({0, TargetForce(BodyPartType::Foot)});
        }
    // 9. The part graph.
    for (auto& ref : bodyParts) {
        BaseBodyPartController* part = ref.Get();
        if (!part) continue;
        part->humanController = this;
    }
    for (auto& ref : bodyParts) {
        BaseBodyPartController* part = ref.Get();
        if (!part) continue;
        // Each part contributes at most the one hinge found on it, and the link is entered on both
        // ends so the graph can be walked either way. If a foot is hinged to a lower leg and that
        // to an upper leg, the lower leg lists two neighbours although it has one hinge.
        engine::HingeJoint2D* hinge = part->GetComponent<engine::HingeJoint2D>();
        engine::Rigidbody2D* other = hinge ? hinge->connectedBody() : nullptr;
        BaseBodyPartController* neighbour = other ? other->GetComponent<BaseBodyPartController>() : nullptr;
        // Parts without a hinge, and hinges tied to a body that is no body part, add no link.
        if (!neighbour) continue;
        part->partsConnected.emplace_back(neighbour);
        neighbour->partsConnected.emplace_back(part);
    }
    // 10. One leg's mass.
    massLeg = PartMassOf(characterType, BodyPartType::UpperLeg) + PartMassOf(characterType, BodyPartType::LowerLeg) +
              PartMassOf(characterType, BodyPartType::Foot);
    // 11. The lower body, the hands and the grips.
    trLowerBody = TransformExt::FindDeep(root, HumanNames::LowerBody);
    trHandBackHoldWeapon = TransformExt::FindDeep(root, HumanNames::HandBack);
    trHandFrontHoldWeapon = TransformExt::FindDeep(root, HumanNames::HandFront);
    // Both grip points are searched below the back hand, the front one too; without that hand both
    // references stay as they were.
    if (engine::Transform* hand = trHandBackHoldWeapon.Get()) {
        trPointBackHoldWeapon = TransformExt::FindDeep(hand, HumanNames::PointHoldBack);
        trPointFrontHoldWeapon = TransformExt::FindDeep(hand, HumanNames::PointHoldFront);
    }
    // 12. The flag, hidden, no side.
    currentTeam = TeamType::None;
    // The renderer is kept before the flag is switched off, so it can be reached later without
    // another search.
    if (engine::Transform* flag = TransformExt::FindDeep(root, HumanNames::Flag)) {
        spriteTeamFlag = flag->gameObject()->GetComponent<engine::SpriteRenderer>();
        flag->gameObject()->SetActive(false);
    }
    // 13. The range circle.
    if (engine::Transform* range = TransformExt::FindDeep(root, HumanNames::RangeAttack))
        goRangeAttack = range->gameObject();
    // 14. The hub's hide request.
    if (GameEvents* events = Events())
        tokenHideRangeAttack = events->onHideRangeAttack.Add(engine::WeakRef(this), [this] { HideRangeAttack(); });
    // 15.
    currentRadiusAttack = kDefaultRadiusAttack;

    // A template that lacks a part the controller looks up still builds; it is reported once.
    if (!trFootFront || !trFootBack || !trLowerBody || !trHandBackHoldWeapon || !trHandFrontHoldWeapon)
        engine::Log::Warning("Human " + gameObject()->name() + ": the template lacks feet, lower body or hands",
                             gameObject());
}

// ------------------------------------------------------------------ life cycle

void HumanController::OnEnabled() {
    // Switching the object off and on again therefore brings the human back alive with full
    // health.
    ResetLife();
    HideRangeAttack();
}

void HumanController::OnDisabled() {
    // Must come before ResetLife, while the human's state is still the one the weapon was held in.
    // Other weapons get no call from here.
    if (HeldIsMagicWeapon())
        if (IObjectItem* item = HeldItem()) item->HumanDrop();
    ResetLife();
}

// The order matters at the end: maxHealth has to be set before SetHealth, which divides by it. The
// ratio is then 1, so no death is triggered and the stand targets return to their full defaults.
void HumanController::ResetLife() {
    StopAllCoroutines();
    // The handle is emptied along with the stopped routines so that it does not keep naming an
    // auto attack that has ended.
    corouAutoAttack = {};
    // A countdown left from an earlier loss of control would otherwise kill the human after its
    // reset.
    tweenDelayDead.Kill();
    isDied = false;
    isLostControll = false;
    maxHealth = TotalHealth(characterType);
    SetHealth(maxHealth);
}

void HumanController::OnDestroyed() {
    // The attack is stopped while the joints still exist, because they are taken apart right
    // below.
    if (!jointConnectWeapons.empty()) StopAttack();
    for (size_t i = 0; i < jointConnectWeapons.size(); ++i) {
        engine::Joint2D* joint = jointConnectWeapons[i].Get();
        // The weapon is reached through its joint. One token covers the whole hold, so it is
        // removed once, at the first joint, and before that joint is destroyed; otherwise the
        // weapon's event could still call into a destroyed human.
        if (i == 0 && joint)
            if (auto* weapon = joint->gameObject()->GetComponent<BaseObjectController>())
                weapon->onDestroyThis.Remove(tokenWeaponDestroyed);
        if (joint) {
            // Switching the joint off first releases the weapon at once, even if the destruction
            // takes effect later. The weapon object itself is left in the world.
            joint->SetEnabled(false);
            engine::Destroy(joint);
        }
    }
    jointConnectWeapons.clear();
    if (GameEvents* events = Events()) events->onHideRangeAttack.Remove(tokenHideRangeAttack);
    // Worn accessories, unlike the weapon, are destroyed together with the human. Some may already
    // be gone, hence the test.
    for (auto& [part, accessory] : dictAccessoriesBody)
        if (engine::GameObject* object = accessory.Get()) engine::Destroy(object);
    dictAccessoriesBody.Clear();
}

// ------------------------------------------------------------------ look-ups

engine::Vec3 HumanController::GetRandomPosBody() {
    const engine::Vec3 from = transform()->position();
    engine::Transform* lower = trLowerBody.Get();
    const engine::Vec3 to = lower ? lower->position() : from;
    const float t = engine::Mathf::Clamp01(engine::Random::Value());
    const engine::Vec3 p = engine::Vec3::LerpUnclamped(from, to, t);
    return {p.x, p.y, 0};
}

// Tries the force table first and searches the hierarchy by name only when that gives nothing. The
// head test ignores isFront, so {Head, false}, which is not in the table, still yields the root.
engine::Transform* HumanController::GetPart(PartKey key) const {
    engine::ConstantForce2D* force = GetConstantForce(key);
    if (force) return force->transform();
    // The component may be gone (a torn joint takes it) while the part itself is still there.
    if (key.bodyType == BodyPartType::Head) return transform();
    if (const char* name = HumanNames::ChildNameOf(key)) return TransformExt::FindDeep(transform(), name);
    return nullptr;
}

engine::ConstantForce2D* HumanController::GetConstantForce(PartKey key) const {
    // Uses find so that an unknown key is answered without adding an entry. An entry whose
    // component is missing also reads as null, so callers need only one test.
    auto it = dictConstantForceParts.find(key);
    return it == dictConstantForceParts.end() ? nullptr : it->second.Get();
}

// Goes through GetPart, so a part that has lost its constant force is still found.
BaseBodyPartController* HumanController::GetBodyPart(PartKey key) const {
    engine::Transform* part = GetPart(key);
    return part ? part->gameObject()->GetComponent<BaseBodyPartController>() : nullptr;
}

float HumanController::ScaleX() const { return transform()->localScale().x; }

// A scale of 0 counts as facing right; -0.4 gives -1, without the size.
float HumanController::FacingSign() const { return ScaleX() < 0 ? -1.0f : 1.0f; }

float HumanController::DefaultForce(BodyPartType kind) const {
    auto it = dictDefaultForceParts.find(kind);
    return it == dictDefaultForceParts.end() ? 0 : it->second;
}

// Only Head and Foot can have a target, so a torso kind returns 0 here even when DefaultForce has
// a value for it.
float HumanController::TargetForce(BodyPartType kind) const {
    auto it = dictTargetForceParts.find(kind);
    return it == dictTargetForceParts.end() ? 0 : it->second;
}

float HumanController::HealthRatio() const {
    // Before the first ResetLife maxHealth is 0; answering 1 avoids the division and leaves the
    // forces unscaled.
    if (maxHealth <= 0) return 1;
    return engine::Mathf::Clamp01(currentHealth / maxHealth);
}

float HumanController::ScaledDefault(BodyPartType kind) const {
    // The sign survives the scaling: a foot default of -58.86 at half health becomes -29.43.
    return engine::Mathf::Lerp(0, DefaultForce(kind), HealthRatio());
}

// Leaves the component's enabled state alone, so it can be given new forces without being switched
// on again.
void HumanController::ClearConstantForce(engine::ConstantForce2D* force) {
    if (!force) return;
    force->SetForce({0, 0});
    force->SetRelativeForce({0, 0});
    force->SetTorque(0);
}

void HumanController::SetStatusActionAllParts(ObjectAction action, bool on) {
    for (auto& ref : bodyParts)
        if (BaseBodyPartController* part = ref.Get()) part->SetStatusAction(action, on);
}

IObjectItem* HumanController::HeldItem() const {
    // Relies on the reference alone, not on isHoldWeapon, so a weapon that was destroyed while
    // held reads as nothing held.
    engine::GameObject* weapon = holdingWeapon.Get();
    return weapon ? weapon->GetComponent<IObjectItem>() : nullptr;
}

IObjectActions* HumanController::HeldActions() const {
    engine::GameObject* weapon = holdingWeapon.Get();
    return weapon ? weapon->GetComponent<IObjectActions>() : nullptr;
}

// Being magic is a separate interface from IObjectItem, which is why callers still test HeldItem
// for null after this returns true.
bool HumanController::HeldIsMagicWeapon() const {
    engine::GameObject* weapon = holdingWeapon.Get();
    return weapon && weapon->GetComponent<IMagicWeapon>() != nullptr;
}

TW_REGISTER_COMPONENT(HumanController)

}  // namespace Tumblewick
