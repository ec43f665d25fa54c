/*
 * Runs one body part of a human: its health, hinge, picture, clothes, saved state and the actions
 * a player can use on it. OnCreated() records the template's joint limits and picture, OnEnabled()
 * loads health, mass and joint strength from the game data, and OnStarted() maps where the
 * neighbours attach. From then on damage flows through TakeDamage() to SetHealth(), which also
 * weakens the hinge, and a broken hinge ends in BreakOff(). Actions on the whole body go to
 * humanController, and spreading ones walk partsConnected. Both hold references that can be empty,
 * so each use checks them.
 */
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include <algorithm>
#include <cmath>
#include "game/objects/base/ObjectOps.h"
#include "game/core/data/DataModPart.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/events/GameEvents.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameLayers.h"
#include "game/core/utils/GameUtils.h"
#include "game/ragdolls/bodyparts/BodyPartNames.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/FrictionJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/serial/Number.h"
#include "engine/tween/Tween.h"

namespace Tumblewick {

using ObjectOps::DestroyJoint;

namespace {

// Gives null when there is no game or no world, so callers must test the result.
GameplayMgr* World() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameplayMgr.Get() : nullptr;
}

GameDataMgr* Data() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameDataMgr.get() : nullptr;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

BaseBodyPartController::BaseBodyPartController() = default;
BaseBodyPartController::~BaseBodyPartController() = default;

// ------------------------------------------------------------------ life cycle

void BaseBodyPartController::OnCreated() {
    // 1-2
    initScale = transform()->localScale();
    // Seeds an explicit false for these actions; Clear() later resets whatever entries the
    // dictionary holds.
    for (ObjectAction action : kInitialActions) dictStatusActions.Add(action, false);
    // 3
    hingeJoint2d = GetComponent<engine::HingeJoint2D>();
    frictionJointDefault = GetComponent<engine::FrictionJoint2D>();
    mRigidbody2D = GetComponent<engine::Rigidbody2D>();
    defCollider2D = GetComponent<engine::Collider2D>();
    engine::Rigidbody2D* body = mRigidbody2D.Get();
    if (body) {
        // The base drag for any part. The switch on bodyType below overrides it for legs and feet,
        // so this has to come first.
        body->SetLinearDrag(kLinearDrag);
        body->SetAngularDrag(kAngularDrag);
    }
    // 4
    defLowerAngle = defUpperAngle = 0;
    if (engine::HingeJoint2D* hinge = hingeJoint2d.Get()) {
        // SetHealth() and FlipHingeJointLimit() overwrite the hinge's limits later, so the
        // template's values are saved while the hinge is still untouched.
        useLimitHingeJoint = hinge->useLimits();
        defLowerAngle = hinge->lowerAngle();
        defUpperAngle = hinge->upperAngle();
        // The distance at rest between the two transforms. OnResumeGame() divides the current
        // distance by it to find an overstretched joint.
        if (engine::Rigidbody2D* other = hinge->connectedBody())
            defDistaneHingeJointConnected = (transform()->position().xy() - other->transform()->position().xy()).Length();
    }
    // 5
    float span = 180;
    switch (bodyType) {
        case BodyPartType::UpperBody:
        case BodyPartType::MiddleBody:
        case BodyPartType::LowerBody: span = 90; break;
        case BodyPartType::UpperLeg:
            span = 120;
            if (body) body->SetLinearDrag(0.5f), body->SetAngularDrag(0.5f);
            break;
        case BodyPartType::LowerLeg:
        case BodyPartType::Foot:
            if (body) body->SetLinearDrag(1), body->SetAngularDrag(1);
            break;
        default: break;
    }
    // The widest limits, reached when the health is gone, lie span degrees either side of the
    // middle of the template's limits. For a middle body with limits -20 and 60 the middle is 20
    // and the span 90, which gives -70 and 110.
    const float middle = (defLowerAngle + defUpperAngle) / 2;
    maxLowerAngle = middle - span;
    maxUpperAngle = middle + span;
    // 6-8
    ReadPicture();
}

// Rebuilds the picture as a sprite that covers the whole of textureSprite, then makes its
// highlight. Without a renderer, sprite or texture it stops early, and the fields it has not
// reached keep their values.
void BaseBodyPartController::ReadPicture() {
    engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    pictureRenderer = renderer;
    colorRenderer = renderer;
    if (!renderer || !renderer->sprite()) return;
    spriteOrigin = renderer->sprite();
    textureSprite = GameUtils::TextureFromSprite(*spriteOrigin);
    if (!textureSprite) return;
    const engine::Vec2 pivot = spriteOrigin->pivot();
    texWidth = textureSprite->width();
    texHeight = textureSprite->height();
    // Turns the pivot from pixels into a share from 0 to 1: pixel 16 of 64 gives 0.25. A side of
    // length 0 falls back to 0.5, which avoids a division by zero.
    const engine::Vec2 pivotNorm{texWidth > 0 ? pivot.x / static_cast<float>(texWidth) : 0.5f,
                                 texHeight > 0 ? pivot.y / static_cast<float>(texHeight) : 0.5f};
    mSprite = std::make_shared<engine::Sprite>(
        textureSprite, engine::Rect{0, 0, static_cast<float>(texWidth), static_cast<float>(texHeight)}, pivotNorm,
        spriteOrigin->pixelsPerUnit());
    // The same pivot as a whole pixel position: 0.25 of 64 is 16. It belongs to the texture now in
    // use, so ApplyModData() sets it again for a custom picture.
    pivotMatrixTexture = {static_cast<int>(std::lround(pivotNorm.x * static_cast<float>(texWidth))),
                          static_cast<int>(std::lround(pivotNorm.y * static_cast<float>(texHeight)))};
    renderer->SetSprite(mSprite);
    renderer->SetColor32(GameConst::ColorOffBloom);
    CreateHighlight(mSprite, 100);
}

void BaseBodyPartController::CreateHighlight(const std::shared_ptr<engine::Sprite>& sprite, float ppu) {
    // The old highlight is switched off before it is destroyed, so it cannot show beside the new
    // one even if the destroy takes effect later.
    if (engine::GameObject* old = goHighlight.Get()) {
        old->SetActive(false);
        engine::Destroy(old);
    }
    goHighlight.Reset();
    if (!sprite) return;
    engine::GameObject* child = engine::CreateObject(BodyPartNames::kHighlight, gameObject());
    child->SetLayer(gameObject()->layer());
    engine::Transform* t = child->transform();
    const float spritePpu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
    // The child's scale follows the sprite's pixels per unit: 100 gives 1 and 50 gives 2. A value
    // of 0 or less counts as 100, so the division is always defined.
    const float s = 100 / spritePpu;
    t->SetLocalPosition(engine::Vec3{0, 0, 0});
    t->SetLocalRotation(0);
    t->SetLocalScale(engine::Vec3{s, s, s});
    auto* copy = child->AddComponent<engine::SpriteRenderer>();
    copy->SetSprite(GameUtils::TintSprite(*sprite, engine::Color::White(), ppu));
    copy->SetColor32(GameConst::ColorHighlightYellow);
    copy->SetSortingLayerName(BodyPartNames::kHighlightSortingLayer);
    copy->SetSortingOrder(BodyPartNames::kHighlightSortingOrder);
    child->SetActive(false);
    goHighlight = child;
}

// Runs at each enabling, so with a data record the health goes back to full and the mass to the
// record's value each time.
void BaseBodyPartController::OnEnabled() {
    if (!humanController) humanController = GetComponentInParent<HumanController>();
    HumanController* human = humanController.Get();
    GameDataMgr* data = Data();
    // A part without a human uses the records of TomatoMan2.
    const ObjectId character = human ? human->characterType : ObjectId::TomatoMan2;
    const DataCharacter* record = data ? data->GetBodyPartData(character, bodyType) : nullptr;
    if (record) {
        currentHealth = maxHealth = record->health;
        SetBodyMass(record->mass);
    } else {
        engine::Log::Error("Body part: no data record for " + engine::ToString(character) + " / " +
                               engine::ToString(bodyType) + "; it keeps its health",
                           gameObject());
    }
    // Joint strength grows with the mass of the whole character, not of this part: with a total of
    // 10, the hinge breaks at 10 times kHingeBreakForcePerMass. The results are kept in fields
    // because SetHealth() scales the hinge's strength from them.
    const float total = data ? data->GetTotalMass(character) : 0;
    if (engine::HingeJoint2D* hinge = hingeJoint2d.Get()) {
        defHingeJointBreakForce = kHingeBreakForcePerMass * total;
        defHingeJointBreakTorque = kHingeBreakTorquePerMass * total;
        hinge->SetBreakForce(defHingeJointBreakForce);
        hinge->SetBreakTorque(defHingeJointBreakTorque);
    }
    if (engine::SpringJoint2D* spring = GetComponent<engine::SpringJoint2D>()) {
        defHingeJointBreakForce = kSpringBreakForcePerMass * total;
        defHingeJointBreakTorque = kSpringBreakTorquePerMass * total;
        spring->SetBreakForce(defHingeJointBreakForce);
        spring->SetBreakTorque(defHingeJointBreakTorque);
    }
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        tokenPause_ = game->gameEvents->onPauseGame.Add(engine::WeakRef(this), [] {});
        // The callback holds a Ref rather than a bare this, so a part destroyed in the meantime is
        // skipped. The tokens are kept because OnDisabled() needs them to unsubscribe.
        engine::Ref<BaseBodyPartController> self(this);
        tokenResume_ = game->gameEvents->onResumeGame.Add(engine::WeakRef(this), [self] {
            if (BaseBodyPartController* part = self.Get()) part->OnResumeGame();
        });
    }
}

void BaseBodyPartController::OnDisabled() {
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) {
        game->gameEvents->onPauseGame.Remove(tokenPause_);
        game->gameEvents->onResumeGame.Remove(tokenResume_);
    }
}

// Records where the joint to each connected part sits, as GetLocalPosInMatrix() gives it for both
// sides. A neighbour adds one entry to each list, so the same index in pointsConnectedOtherPart
// and mappingPointsConnected means the same neighbour. Empty references, and links for which no
// hinge is found, are left out of both.
void BaseBodyPartController::OnStarted() {
    mappingPointsConnected.clear();
    pointsConnectedOtherPart.clear();
    engine::Rigidbody2D* body = mRigidbody2D.Get();
    engine::HingeJoint2D* own = hingeJoint2d.Get();
    for (const auto& ref : partsConnected) {
        BaseBodyPartController* other = ref.Get();
        if (!other) continue;
        engine::HingeJoint2D* theirs = other->hingeJoint2d.Get();
        IntPoint mine, theirPoint;
        // A hinge belongs to one part and points at the other. When the neighbour's hinge is
        // attached to this body, its connectedAnchor lies on this part and its anchor on the
        // neighbour.
        if (theirs && body && theirs->connectedBody() == body) {
            mine = GetLocalPosInMatrix(theirs->connectedAnchor());
            theirPoint = other->GetLocalPosInMatrix(theirs->anchor());
        } else if (own) {
            // Otherwise the link is taken to be this part's own hinge, and the anchors swap roles:
            // anchor is on this part, connectedAnchor on the neighbour.
            mine = GetLocalPosInMatrix(own->anchor());
            theirPoint = other->GetLocalPosInMatrix(own->connectedAnchor());
        } else {
            continue;
        }
        pointsConnectedOtherPart.push_back(mine);
        mappingPointsConnected.push_back({ref, theirPoint});
    }
}

void BaseBodyPartController::OnDestroyed() {
    // A part destroyed while held may get no DropObject(), so the menu that HoldObject() opened is
    // closed here.
    if (isHolding)
        if (GameplayMgr* world = World())
            if (world->screen.hideMenuMiniAction) world->screen.hideMenuMiniAction();
}

void BaseBodyPartController::OnResumeGame() {
    engine::Rigidbody2D* body = mRigidbody2D.Get();
    // Brings the physics body to the transform's position before the joint is tested for stretch.
    if (body) body->SetPosition(transform()->position().xy());
    engine::HingeJoint2D* hinge = hingeJoint2d.Get();
    if (!hinge || defDistaneHingeJointConnected <= 0) return;
    engine::Rigidbody2D* other = hinge->connectedBody();
    if (!other) return;
    // A part 0.5 away at rest and now 2 away has a ratio of 4; above kStretchTearRatio the joint
    // is torn. The check further up keeps a rest distance of 0 out of the division.
    const float distance = (transform()->position().xy() - other->transform()->position().xy()).Length();
    if (distance / defDistaneHingeJointConnected > kStretchTearRatio) RunHingeBroken();
}

// ------------------------------------------------------------------ contacts and joints

void BaseBodyPartController::OnContactBegin(const engine::Collision2D&) {
    if (bodyType != BodyPartType::Foot) return;
    // Counts contacts over all feet of the human, so two feet on one floor give 2. OnContactEnd()
    // has to use the same bodyType test, or the count drifts.
    if (HumanController* human = humanController.Get()) ++human->totalFootCollision;
}

void BaseBodyPartController::OnContactEnd(const engine::Collision2D&) {
    if (bodyType != BodyPartType::Foot) return;
    if (HumanController* human = humanController.Get()) --human->totalFootCollision;
}

void BaseBodyPartController::OnJointBroken(engine::Joint2D& joint) {
    // A part can own other joints, such as the friction joint or the pin; only the loss of the
    // hinge separates it from the body.
    if (&joint != static_cast<engine::Joint2D*>(hingeJoint2d.Get())) return;
    BreakOff();
}

// Tears the joint on demand, by the same path as a break reported by the physics. Without a hinge
// nothing happens, so a repeated call does no harm.
void BaseBodyPartController::RunHingeBroken() {
    if (engine::HingeJoint2D* hinge = hingeJoint2d.Get()) OnJointBroken(*hinge);
}

// Separates the part from its neighbour. The connected body has to be read before the hinge is
// destroyed, and the emptied hingeJoint2d makes a second call return at once.
void BaseBodyPartController::BreakOff() {
    engine::HingeJoint2D* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    isBreaked = true;
    engine::ConstantForce2D* ownForce = GetComponent<engine::ConstantForce2D>();
    if (ownForce) engine::Destroy(ownForce);
    if (engine::Rigidbody2D* other = hinge->connectedBody()) {
        if (auto* theirForce = other->gameObject()->GetComponent<engine::ConstantForce2D>()) {
            if (auto* neighbour = other->gameObject()->GetComponent<BaseBodyPartController>()) {
                // Both parts forget each other, so walks over partsConnected, such as the gravity
                // switch or a spreading effect, no longer cross this joint. Entries whose part is
                // gone are dropped on the way.
                std::erase_if(partsConnected, [&](const auto& r) { return r.Get() == neighbour || !r; });
                std::erase_if(neighbour->partsConnected, [&](const auto& r) { return r.Get() == this || !r; });
            }
            engine::Destroy(theirForce);
        }
    }
    DestroyJoint(hinge);
    // With the reference empty, SetHealth() on the loose part changes the health alone and leaves
    // joints out.
    hingeJoint2d.Reset();
    DestroyJoint(frictionJointDefault.Get());
    frictionJointDefault.Reset();
    HumanController* human = humanController.Get();
    // Losing a part kills the human, except when the part is a hand or the human is a ZombieMan.
    if (human && bodyType != BodyPartType::Hand && human->characterType != ObjectId::ZombieMan) human->Dead();
    if (ownForce) ownForce->SetEnabled(false);
    if (human) human->isBreakedPart = true;
}

// ------------------------------------------------------------------ health

void BaseBodyPartController::TakeDamage(float damage, engine::Vec2, DamageType) {
    // Armour with health left takes the whole hit and passes no remainder on: 5 armour health
    // against 30 damage still leaves the part unhurt.
    if (ClothesPartController* piece = armor.Get(); piece && piece->currentHealth > 0) {
        piece->SetHealth(piece->currentHealth - damage);
        return;
    }
    SetHealth(currentHealth - damage);
}

// Hurts the part and then takes the same damage from the human's own health. It returns the human
// only when the hit got that far; null means that armour took it or that there is no human.
HumanController* BaseBodyPartController::TakeDamageToHuman(float damage, engine::Vec2 point, DamageType type) {
    // Asked before the damage, because the hit may use up the armour. The hit that finishes the
    // armour must still not reach the human.
    const bool covered = IsArmorCovering();
    // The qualified name calls this class's version directly, so an overriding TakeDamage() that
    // uses this method does not end up calling itself.
    BaseBodyPartController::TakeDamage(damage, point, type);
    if (covered) return nullptr;
    HumanController* human = humanController.Get();
    if (human) human->Health(human->Health() - damage);
    return human;
}

// Runs step on the connected parts after the delay, leaving out source, the part the effect came
// from. The next part receives this one as its source, so an effect that started in a hand moves
// on up the arm and does not turn back to the hand.
void BaseBodyPartController::SpreadToConnectedLater(float delay, BaseBodyPartController* source,
                                                    void (*step)(BaseBodyPartController& next,
                                                                 BaseBodyPartController* from)) {
    // Either part can be destroyed during the delay, so both are held as Refs, and the call ends
    // if this part is gone.
    engine::Ref<BaseBodyPartController> self(this);
    engine::Ref<BaseBodyPartController> from(source);
    engine::Tweens::DelayedCall(delay, [self, from, step] {
        BaseBodyPartController* part = self.Get();
        if (!part) return;
        // Loops over a copy, because step may tear a joint, and BreakOff() erases entries from
        // partsConnected.
        for (const auto& r : std::vector(part->partsConnected))
            if (BaseBodyPartController* next = r.Get(); next && next != from.Get()) step(*next, part);
    }, gameObject());
}

void BaseBodyPartController::SetHealth(float value) {
    // std::clamp does not filter out NaN, which would then reach the joint's limits, so such a
    // value is refused and the old health stays.
    if (!std::isfinite(value)) {
        engine::Log::Warning("Body part: a health that is not a number is ignored", gameObject());
        return;
    }
    // Health runs from -1 to maxHealth. The inner max keeps the upper bound from falling below -1,
    // since std::clamp needs its bounds in order.
    currentHealth = std::clamp(value, -1.0f, std::max(maxHealth, -1.0f));
    engine::HingeJoint2D* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    // The share of health left drives the hinge. With maxHealth 100 and health 25, r is 0.25: a
    // lower limit of -20 with a widest value of -70 becomes -57.5, and the break force drops to a
    // quarter. At 0 the limits are widest and the break force is 0.
    const float r = Clamp01(maxHealth > 0 ? currentHealth / maxHealth : 0);
    hinge->SetLimits(engine::Mathf::Lerp(maxLowerAngle, defLowerAngle, r),
                     engine::Mathf::Lerp(maxUpperAngle, defUpperAngle, r));
    hinge->SetBreakForce(engine::Mathf::Lerp(0, defHingeJointBreakForce, r));
    hinge->SetBreakTorque(engine::Mathf::Lerp(0, defHingeJointBreakTorque, r));
}

// Moves the maximum as well, which SetHealth() cannot do because it clamps to the present
// maxHealth. The hinge is left as it is.
void BaseBodyPartController::SetStartHealth(float value) { currentHealth = maxHealth = value; }

// The ratio is not clamped: health -1 with a maximum of 100 gives -0.01. A maximum of 0 gives 0
// instead of a division by zero.
float BaseBodyPartController::HealthRatio() const { return maxHealth != 0 ? currentHealth / maxHealth : 0; }

HumanController* BaseBodyPartController::GetHumanControll() const { return humanController.Get(); }

bool BaseBodyPartController::IsParentDied() {
    HumanController* human = humanController.Get();
    return human && human->isDied;
}

TeamType BaseBodyPartController::HumanTeam() const {
    HumanController* human = humanController.Get();
    return human ? human->currentTeam : TeamType::None;
}

void BaseBodyPartController::HumanTeam(TeamType team) {
    if (HumanController* human = humanController.Get()) human->ChangeTeam(team);
}

void BaseBodyPartController::Register(HumanController* human) { humanController = human; }

bool BaseBodyPartController::IsArmorCovering() const {
    ClothesPartController* piece = armor.Get();
    return piece && piece->currentHealth > 0;
}

// Reads the mass from the data record, not from the body, so Resize() and Clear() start from a
// value that earlier changes have not touched. Without a human, data or record it is 1.
float BaseBodyPartController::DataMass() const {
    HumanController* human = humanController.Get();
    GameDataMgr* data = Data();
    const DataCharacter* record = human && data ? data->GetBodyPartData(human->characterType, bodyType) : nullptr;
    return record ? record->mass : 1;
}

void BaseBodyPartController::SetBodyMass(float mass) {
    if (engine::Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(mass);
}

// ------------------------------------------------------------------ object operations

void BaseBodyPartController::HoldObject() {
    isHolding = true;
    HumanController* human = humanController.Get();
    // A torn-off part can be held without its former human counting as held.
    if (!isBreaked && human) human->isPlayerHolding = true;
    if (GameplayMgr* world = World())
        if (world->screen.showMenuMiniAction)
            world->screen.showMenuMiniAction(GetCategoryItem(), static_cast<IObjectActions*>(this),
                                             static_cast<IObjectItem*>(this));
}

void BaseBodyPartController::DropObject() {
    isHolding = false;
    HumanController* human = humanController.Get();
    if (!isBreaked && human) {
        // Cleared before CheckActiveParachute(), so that call already sees the human as let go.
        human->isPlayerHolding = false;
        human->CheckActiveParachute();
    }
    if (GameplayMgr* world = World())
        if (world->screen.hideMenuMiniAction) world->screen.hideMenuMiniAction();
}

MaterialType BaseBodyPartController::GetMaterialObject() {
    // Follows the same rule as TakeDamage(): while the armour has health, it is the armour's
    // material that counts.
    if (ClothesPartController* piece = armor.Get(); piece && piece->currentHealth > 0) {
        const MaterialType m = piece->GetMaterialObject();
        engine::Log::Info("Body part material: the armour's " + engine::ToString(m), gameObject());
        return m;
    }
    return materialType;
}

float BaseBodyPartController::GetCurrentGravity() { return ObjectOps::GravityOf(mRigidbody2D.Get()); }

float BaseBodyPartController::GetMassObject() { return ObjectOps::MassOf(mRigidbody2D.Get()); }

// Mass times current gravity times the acceleration: mass 2 at gravity 0.5 weighs 1 times
// kGravityAcceleration.
float BaseBodyPartController::GetWeightObject() { return GetMassObject() * GetCurrentGravity() * kGravityAcceleration; }

void BaseBodyPartController::ShowHighLight(engine::Rgba8 color) { ObjectOps::ShowHighlight(goHighlight.Get(), color); }

void BaseBodyPartController::HideHighLight() { ObjectOps::HideHighlight(goHighlight.Get()); }

engine::Vec2 BaseBodyPartController::GetOffsetHumanHold() {
    engine::Log::Error("GetOffsetHumanHold is not supported by body parts", gameObject());
    return {};
}

float BaseBodyPartController::GetAngleOffsetHumanHold() {
    engine::Log::Error("GetAngleOffsetHumanHold is not supported by body parts", gameObject());
    return 0;
}

void BaseBodyPartController::SetTeam(TeamType) {
    engine::Log::Error("SetTeam is not supported by body parts (the side is the human's)", gameObject());
}

float BaseBodyPartController::GetCurrentRadiusAttack() {
    HumanController* human = humanController.Get();
    return human ? human->currentRadiusAttack : 0;
}

ObjectId BaseBodyPartController::GetObjectId() {
    HumanController* human = humanController.Get();
    return human ? human->characterType : ObjectId::None;
}

engine::GameObject* BaseBodyPartController::GetParentObject() {
    HumanController* human = humanController.Get();
    return human ? human->gameObject() : nullptr;
}

void BaseBodyPartController::ForceSetScale(bool positiveX, bool positiveY) {
    ObjectOps::ForceSetScale(transform(), positiveX, positiveY);
}

void BaseBodyPartController::TurnOffGravityScale() {
    // A second call must not save the switched-off values over the real ones.
    if (!isOffGravity) {
        isOffGravity = true;
        if (engine::Rigidbody2D* body = mRigidbody2D.Get()) {
            // The scale is saved before it is zeroed: a part at 1.5 goes to 0, and
            // TurnOnGravityScale() brings back 1.5.
            cacheGravity = body->gravityScale();
            cacheMass = body->mass();
            body->SetGravityScale(0);
        }
    }
    for (const auto& ref : partsConnected) {
        BaseBodyPartController* other = ref.Get();
        // The neighbour that started this call is skipped. Setting sourceChangeGravity on the next
        // part marks the way back, so in a chain A-B-C the walk goes from A to B to C and does not
        // return. This relies on the links forming no ring.
        if (!other || other == sourceChangeGravity) continue;
        other->sourceChangeGravity = this;
        other->TurnOffGravityScale();
        other->sourceChangeGravity = nullptr;
    }
}

void BaseBodyPartController::TurnOnGravityScale() {
    HumanController* human = humanController.Get();
    // Giving the weight back also ends a living human through Dead(), whether or not this part had
    // been switched off.
    if (human && !human->isDied) human->Dead();
    // Only a part whose gravity was switched off has a saved scale to go back to.
    if (isOffGravity) {
        isOffGravity = false;
        if (engine::Rigidbody2D* body = mRigidbody2D.Get()) body->SetGravityScale(cacheGravity);
    }
    // The same outward walk as in TurnOffGravityScale(). It passes through parts that were not
    // switched off, so those behind them are reached too.
    for (const auto& ref : partsConnected) {
        BaseBodyPartController* other = ref.Get();
        if (!other || other == sourceChangeGravity) continue;
        other->sourceChangeGravity = this;
        other->TurnOnGravityScale();
        other->sourceChangeGravity = nullptr;
    }
}

void BaseBodyPartController::Active() {
    HumanController* human = humanController.Get();
    if (!human) return;
    // An accessory comes first; a weapon is looked for only when no accessory was picked.
    if (!human->PickAccessoryNearest(kPickRadius)) human->PickWeaponNearest(kPickRadius);
}

void BaseBodyPartController::Deactive() {
    if (HumanController* human = humanController.Get()) human->DropWeapon();
}

void BaseBodyPartController::Pin(bool on) { ObjectOps::Pin(gameObject(), dictStatusActions, fixedJointPin, on); }

void BaseBodyPartController::ChangeGravity(float scale) {
    // Refused while gravity is off: a new scale would give the part weight at once, and
    // TurnOnGravityScale() would then replace it with the saved one.
    if (isOffGravity || !std::isfinite(scale)) return;
    if (engine::Rigidbody2D* body = mRigidbody2D.Get()) body->SetGravityScale(scale);
}

void BaseBodyPartController::ShowChangeGravity(bool on) { SetStatusAction(ObjectAction::ChangeGravity, on); }
void BaseBodyPartController::ShowResize(bool on) { SetStatusAction(ObjectAction::Resize, on); }

void BaseBodyPartController::Resize(float factor) {
    if (!std::isfinite(factor) || factor <= 0) {
        engine::Log::Warning("Resize: the scale must be a number above 0; the part keeps its size", gameObject());
        return;
    }
    if (bodyType == BodyPartType::Head) {
        // A head can be mirrored through a negative x scale, so the sign is kept: factor 1.5 on a
        // mirrored head gives x = -1.5. The head takes the factor as it is, other parts a clamped
        // one.
        const float sx = transform()->localScale().x < 0 ? -factor : factor;
        transform()->SetLocalScale(engine::Vec3{sx, factor, factor});
    } else {
        const float c = std::clamp(factor, kMinPartScale, kMaxPartScale);
        transform()->SetLocalScale(engine::Vec3{c, c, c});
    }
    // Starts from the record's mass, so repeated resizing does not pile up: mass 4 at factor 0.5
    // gives 2, and at 0.1 the result 0.4 is raised to 1. While gravity is switched off the mass
    // stays as it is.
    if (!isOffGravity) SetBodyMass(std::max(1.0f, DataMass() * factor));
}

void BaseBodyPartController::Flip() {
    // The whole human turns, not just this part; the argument is true for a human whose x scale is
    // negative now.
    if (HumanController* human = humanController.Get()) human->FlipAllPart(human->transform()->localScale().x < 0);
}

void BaseBodyPartController::Clear() {
    ClearAnim();
    // Resetting the flags does not release a pin by itself, which is why the pin joint is
    // destroyed below.
    for (auto& entry : dictStatusActions) entry.second = false;
    transform()->SetLocalScale(initScale);
    if (engine::Rigidbody2D* body = mRigidbody2D.Get()) {
        body->SetGravityScale(1);
        body->SetMass(DataMass());
    }
    DestroyJoint(fixedJointPin.Get());
    fixedJointPin.Reset();
    AutoAttack(false);
    if (HumanController* human = humanController.Get()) human->DropWeapon();
}

void BaseBodyPartController::AutoAttack(bool on) {
    if (HumanController* human = humanController.Get()) human->AutoAttack(on);
}

void BaseBodyPartController::CheckAutoAttack() {
    HumanController* human = humanController.Get();
    engine::GameObject* range = human ? human->goRangeAttack.Get() : nullptr;
    // The marker follows this part's own AutoAttack flag, so the flag has to be set before this
    // call.
    if (range) range->SetActive(GetStateAction(ObjectAction::AutoAttack));
}

void BaseBodyPartController::ChangeRangeAttack(float radius) {
    HumanController* human = humanController.Get();
    if (!human) return;
    // The radius belongs to the human, so a change made through one part holds for
    // GetCurrentRadiusAttack() on the others. The marker uses it directly as its scale: radius 3
    // gives scale 3.
    human->currentRadiusAttack = radius;
    if (engine::GameObject* range = human->goRangeAttack.Get()) {
        range->transform()->SetLocalScale(engine::Vec3{radius, radius, radius});
        if (auto* animator = range->GetComponent<engine::Animator>()) animator->Play(BodyPartNames::kRangeAttackState, 0, 0);
    }
}

void BaseBodyPartController::CameraFollow(bool on) { ObjectOps::CameraFollow(dictStatusActions, on); }

// Walk, sit and crawl share one pattern: start the human's animation or clean it, then record the
// flag on this part. Without a human the method returns before the flag, so no walk is recorded
// that nothing performs. Switching one off uses the same CleanAnim() as the other two.
void BaseBodyPartController::RunAnimWalk(bool on) {
    HumanController* human = humanController.Get();
    if (!human) return;
    on ? human->RunAnimWalk() : human->CleanAnim();
    SetStatusAction(ObjectAction::Walk, on);
}

void BaseBodyPartController::RunAnimSit(bool on) {
    HumanController* human = humanController.Get();
    if (!human) return;
    on ? human->RunAnimSit() : human->CleanAnim();
    SetStatusAction(ObjectAction::Sit, on);
}

void BaseBodyPartController::RunAnimCrawl(bool on) {
    HumanController* human = humanController.Get();
    if (!human) return;
    on ? human->RunAnimCrawl() : human->CleanAnim();
    SetStatusAction(ObjectAction::Crawl, on);
}

void BaseBodyPartController::ClearAnim() {
    if (HumanController* human = humanController.Get()) human->CleanAnim();
}

bool BaseBodyPartController::GetStateAction(ObjectAction action) {
    return ObjectOps::StateOf(dictStatusActions, action);
}

void BaseBodyPartController::SetStatusAction(ObjectAction action, bool value) { dictStatusActions.Set(action, value); }

// ------------------------------------------------------------------ hinge helpers

engine::Vec2 BaseBodyPartController::GetHingeJointAnchor() const {
    // A part without a hinge answers with the zero vector, which a caller cannot tell from a real
    // anchor at the origin.
    engine::HingeJoint2D* hinge = hingeJoint2d.Get();
    return hinge ? hinge->anchor() : engine::Vec2{};
}

engine::Vec2 BaseBodyPartController::GetHingeJointConnectAnchor() const {
    engine::HingeJoint2D* hinge = hingeJoint2d.Get();
    return hinge ? hinge->connectedAnchor() : engine::Vec2{};
}

bool BaseBodyPartController::IsPartTargetConnected(const engine::Rigidbody2D* body) const {
    engine::HingeJoint2D* hinge = hingeJoint2d.Get();
    return hinge ? hinge->connectedBody() != body : true;
}

void BaseBodyPartController::FlipHingeJointLimit(bool faceRight) {
    engine::HingeJoint2D* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    // A mirrored part bends the other way, so the limits are negated and also swapped to keep the
    // lower one below the upper: -10 and 40 become -40 and 10.
    if (faceRight) hinge->SetLimits(defLowerAngle, defUpperAngle);
    else hinge->SetLimits(-defUpperAngle, -defLowerAngle);
    hinge->SetUseLimits(useLimitHingeJoint);
}

bool BaseBodyPartController::IsInWater() const {
    // Only the transform's own point is tested, so a part whose edge is in the water but whose
    // origin is above it counts as dry.
    return engine::Physics2D::OverlapPoint(transform()->position().xy(),
                                           engine::QueryFilter2D(GameLayers::maskWater.value())) != nullptr;
}

// ------------------------------------------------------------------ clothes

void BaseBodyPartController::ApplyArmor(ClothesPartController* piece, ClothesSlot slot) {
    const bool trousersOnLowerBody = slot == ClothesSlot::Trousers && bodyType == BodyPartType::LowerBody;
    // Trousers on the lower body have a slot of their own, so another piece can be worn there too.
    // For them the method returns before it changes armor, so they do not count as cover in
    // IsArmorCovering().
    if (slot == ClothesSlot::Trousers && bodyType == BodyPartType::LowerBody) {
        // The comparison with piece lets the same trousers be applied twice without being
        // destroyed.
        if (ClothesPartController* old = lowerbodyTrousers.Get(); old && old != piece) engine::Destroy(old->gameObject());
        lowerbodyTrousers = piece;
    }
    if (slot == ClothesSlot::Full) {
        if (ClothesPartController* old = lowerbodyTrousers.Get()) engine::Destroy(old->gameObject());
        lowerbodyTrousers.Reset();
    }
    if (ClothesPartController* old = armor.Get()) {
        if (trousersOnLowerBody) return;
        if (old != piece) {
            engine::Log::Info("Body part: the armour it wore is replaced", gameObject());
            engine::Destroy(old->gameObject());
        }
    }
    if (trousersOnLowerBody) return;
    armor = piece;
    // A foot that wears a piece no longer collides with its own shape.
    if (bodyType == BodyPartType::Foot)
        if (engine::Collider2D* own = defCollider2D.Get()) own->SetEnabled(false);
}

// ------------------------------------------------------------------ saved values

std::optional<ParasList> BaseBodyPartController::GetParasObject() {
    // Writes a fixed layout: five state values, then x and y for each of kMaxBleedingPoints
    // places. Point i sits at 5 + 2i and 6 + 2i, so the second point is at 7 and 8.
    // SetParasObject() reads by position, so a change of order has to be made in both.
    ParasList out;
    out.reserve(15);
    out.emplace_back(isBreaked);
    out.emplace_back(currentHealth);
    out.emplace_back(isFreeze);
    out.emplace_back(isBurning);
    out.emplace_back(cntPosBleeding);
    for (int i = 0; i < kMaxBleedingPoints; ++i) {
        // Unused places are filled with zeros to keep the length fixed; the count at index 4 tells
        // how many are real.
        const engine::Vec2 p = i < cntPosBleeding ? posTriggerBleedings[static_cast<size_t>(i)] : engine::Vec2{};
        out.emplace_back(p.x);
        out.emplace_back(p.y);
    }
    return out;
}

void BaseBodyPartController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    // Everything is read and checked first; a bad list changes nothing.
    auto refuse = [this](const std::string& why) {
        engine::Log::Warning("Body part: saved values refused (" + why + "); the part keeps its state", gameObject());
    };
    if (paras.size() < 5) return refuse("fewer than 5 values");
    const std::optional<bool> broken = engine::ParseBool(paras[0]);
    const std::optional<float> health = engine::ParseFloat(paras[1]);
    const std::optional<bool> frozen = engine::ParseBool(paras[2]);
    const std::optional<bool> burning = engine::ParseBool(paras[3]);
    const std::optional<int> count = engine::ParseInt(paras[4]);
    if (!broken || !health || !frozen || !burning || !count) return refuse("a value does not read");
    // Clamping the count first keeps a negative or huge number out of the length check and the
    // loop. A count of 2 then needs at least 9 values.
    const int n = std::clamp(*count, 0, kMaxBleedingPoints);
    if (paras.size() < static_cast<size_t>(5 + 2 * n)) return refuse("too few bleeding points");
    std::vector<engine::Vec2> points;
    for (int i = 0; i < n; ++i) {
        const std::optional<float> x = engine::ParseFloat(paras[static_cast<size_t>(5 + 2 * i)]);
        const std::optional<float> y = engine::ParseFloat(paras[static_cast<size_t>(6 + 2 * i)]);
        if (!x || !y) return refuse("a bleeding point does not read");
        points.push_back({*x, *y});
    }
    // Tearing comes before the health: BreakOff() empties the hinge, so SetHealth() does not set
    // limits on a joint that is about to go. A part without a hinge is not torn again.
    if (*broken && hingeJoint2d) RunHingeBroken();
    SetHealth(*health);
    // The cast picks the overload that takes a source part; null means that no neighbour passed
    // the state on.
    if (*frozen) Freeze(static_cast<BaseBodyPartController*>(nullptr));
    if (*burning) StartBurn(static_cast<BaseBodyPartController*>(nullptr));
    // The points are saved in the part's local space, so they still fit after the part has moved
    // or turned.
    for (const engine::Vec2& local : points) BleedingEffect(LocalToWorld(local), 4, 0.6f);
}

// ------------------------------------------------------------------ mod-editor parts

void BaseBodyPartController::ApplyModData(const DataModPart& record) {
    float scale = record.scaleTexture;
    // std::clamp would let NaN through, so a scale that is not finite becomes 1 first.
    if (!std::isfinite(scale)) scale = 1;
    scale = std::clamp(scale, kMinModScale, kMaxModScale);
    // Fewer pixels per unit make a larger picture: scale 2 gives 50 pixels per unit and a sprite
    // twice the size.
    const float ppu = 100 / scale;

    auto texture = std::make_shared<engine::Texture>(1, 1);
    // The picture is decoded before a field changes, so bad data leaves the old sprite, pivot and
    // highlight together. The colliders below are applied either way.
    if (!record.textureData.empty() && texture->LoadImage(record.textureData) && texture->width() > 0 &&
        texture->height() > 0) {
        texture->SetFilterMode(engine::FilterMode::Point);
        textureSprite = texture;
        mSprite = GameUtils::SpriteFromTextureWithPpu(texture, ppu);
        texWidth = texture->width();
        texHeight = texture->height();
        pivotMatrixTexture = {static_cast<int>(std::lround(mSprite->pivot().x)),
                              static_cast<int>(std::lround(mSprite->pivot().y))};
        if (engine::SpriteRenderer* r = pictureRenderer.Get()) r->SetSprite(mSprite);
        if (engine::SpriteRenderer* r = colorRenderer.Get()) r->SetColor32(kModPartColor);
        CreateHighlight(mSprite, ppu);
    } else {
        engine::Log::Warning("Body part: the custom picture does not decode; the part keeps its own picture",
                             gameObject());
    }

    // Shapes: only sizes that make a real shape are taken; with none valid the part keeps its own.
    std::vector<const DataColliderSave*> valid;
    for (const DataColliderSave& c : record.colliders) {
        // para1 and para2 are the offset, para3 a width or radius and para4 a height. A circle
        // does not use para4, so a bad value there does not rule it out.
        const bool finite = std::isfinite(c.para1) && std::isfinite(c.para2) && std::isfinite(c.para3) &&
                            (c.type == ColliderShape::Circle || std::isfinite(c.para4));
        const bool positive = c.para3 > 0 && (c.type == ColliderShape::Circle || c.para4 > 0);
        if (finite && positive) valid.push_back(&c);
        else engine::Log::Warning("Body part: a custom collider with a bad size is skipped", gameObject());
    }
    // An empty list just means that the record brings no shapes, so it passes without the warning
    // given when all of them were refused.
    if (record.colliders.empty()) return;
    if (valid.empty()) {
        engine::Log::Warning("Body part: no custom collider has a usable size; the part keeps its own", gameObject());
        return;
    }
    // The old shapes go only once a usable one is known. They are disabled first, so they do not
    // collide beside the new ones if the destroy takes effect later.
    for (engine::Collider2D* old : GetComponents<engine::Collider2D>()) {
        old->SetEnabled(false);
        engine::Destroy(old);
    }
    engine::Collider2D* first = nullptr;
    for (const DataColliderSave* c : valid) {
        engine::Collider2D* added = nullptr;
        switch (c->type) {
            case ColliderShape::Box: {
                auto* box = gameObject()->AddComponent<engine::BoxCollider2D>();
                box->SetSize({c->para3, c->para4});
                added = box;
                break;
            }
            case ColliderShape::Circle: {
                auto* circle = gameObject()->AddComponent<engine::CircleCollider2D>();
                circle->SetRadius(c->para3);
                added = circle;
                break;
            }
            case ColliderShape::Capsule: {
                auto* capsule = gameObject()->AddComponent<engine::CapsuleCollider2D>();
                capsule->SetSize({c->para3, c->para4});
                // The capsule lies along its longer side: 3 by 1 is horizontal, while 1 by 3 and 2
                // by 2 are vertical.
                capsule->SetDirection(c->para3 > c->para4 ? engine::CapsuleDirection2D::Horizontal
                                                          : engine::CapsuleDirection2D::Vertical);
                added = capsule;
                break;
            }
        }
        if (!added) continue;
        added->SetOffset({c->para1, c->para2});
        if (!first) first = added;
    }
    // The old default shape is being destroyed, so the field has to move to a new one. With
    // several shapes it holds the first, and that is the one ApplyArmor() switches off on a foot.
    defCollider2D = first;
}

TW_REGISTER_COMPONENT(BaseBodyPartController)

}  // namespace Tumblewick
