/*
 * Gives a physics object its common behaviour: holding, dragging, scaling, gravity switching, a
 * highlight and auto-aim. OnCreated stores the starting mass, layer and scale that later methods
 * return to, so it has to run before them. Mass is shared by many paths: pickup, drop, resize,
 * gravity switching and Clear all set it. An auto-aim run consists of an AutoAimClosure, a joint
 * and a timer; disabling the object stops only the timer, and enabling it starts a new one. The
 * world is looked up at each use and may be absent.
 */
#include "game/objects/base/BaseObjectController.h"
#include <cmath>
#include <unordered_map>
#include "game/objects/base/ObjectOps.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameLayers.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/ragdolls/ILiveObject.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Tumblewick {

using ObjectOps::DestroyJoint;

namespace {

GameplayMgr* World() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameplayMgr.Get() : nullptr;
}

const DataWeapon* RecordOf(ObjectId id) {
    GameMgr* game = GameMgr::instance;
    return game && game->gameDataMgr ? game->gameDataMgr->GetWeaponData(id) : nullptr;
}

// +1 for a scale above 0, else -1.
float SignOfScale(float v) { return v > 0 ? 1.0f : -1.0f; }

// The white silhouettes made for highlights, one per source sprite while anything uses it:
// every object of an item shares the copy of its sprite.
std::shared_ptr<engine::Sprite> WhiteSilhouette(const std::shared_ptr<engine::Sprite>& source) {
    // Both pointers are weak, so the cache keeps no sprite alive: a silhouette lives as long as
    // something uses it and is made anew after that.
    struct Entry {
        std::weak_ptr<engine::Sprite> source;
        std::weak_ptr<engine::Sprite> tinted;
    };
    static std::unordered_map<const engine::Sprite*, Entry> cache;
    auto it = cache.find(source.get());
    // The key is a bare address, which a new sprite can get once the old one is freed. Comparing
    // the locked source with the one asked for keeps an old silhouette from being handed out for
    // another sprite.
    if (it != cache.end() && it->second.source.lock() == source)
        if (std::shared_ptr<engine::Sprite> tinted = it->second.tinted.lock()) return tinted;
    std::shared_ptr<engine::Sprite> tinted = GameUtils::TintSprite(*source, engine::Color::White(), 100);
    // Above 256 entries, those whose silhouette is gone are removed before the new one goes in.
    // Entries in use stay, so the cache can still grow past 256.
    if (cache.size() > 256) std::erase_if(cache, [](const auto& e) { return e.second.tinted.expired(); });
    cache[source.get()] = Entry{source, tinted};
    return tinted;
}

}  // namespace

BaseObjectController::BaseObjectController() = default;
BaseObjectController::~BaseObjectController() = default;

// ------------------------------------------------------------------ life cycle

void BaseObjectController::OnCreated() {
    // 1
    ApplyOffBloomColor();
    // 2
    for (ObjectAction action : kInitialActions) dictStatusActions.Add(action, false);
    // 3-4
    mRigidbody2D = GetComponent<engine::Rigidbody2D>();
    // A record's mass replaces the one set on the body and becomes the base for later scaling;
    // without a record the body's own mass is the base. mRigidbody2D must be set before this,
    // because SetBodyMass goes through it.
    if (const DataWeapon* record = RecordOf(objectID)) {
        initMass = record->mass;
        damage = record->damage;
        SetBodyMass(initMass);
    } else if (engine::Rigidbody2D* body = mRigidbody2D.Get()) {
        initMass = body->mass();
    }
    initLayer = gameObject()->layer();
    // 5
    InitHighlight();
    // 6
    initScale = transform()->localScale();
}

void BaseObjectController::OnEnabled() {
    // Owned timers end while the object is inactive; an aiming object aims again.
    if (aimClosure && GetStateAction(ObjectAction::AutoAim) && !tweenAim.IsActive()) StartAimTimer();
}

void BaseObjectController::OnStarted() {}

// aimClosure and the joint stay, so OnEnabled can carry on with the same range and angles.
void BaseObjectController::OnDisabled() { tweenAim.Kill(); }

void BaseObjectController::OnDestroyed() {
    tweenAim.Kill();
    // Closes the menu that HoldObject opened, which would otherwise stay up for an object that is
    // gone.
    if (isHolding)
        if (GameplayMgr* world = World())
            if (world->screen.hideMenuMiniAction) world->screen.hideMenuMiniAction();
    if (onDestroyThis.Count() > 0) onDestroyThis.Raise(gameObject());
}

// ------------------------------------------------------------------ creation steps

void BaseObjectController::ApplyOffBloomColor() {
    // Only Bloom renderers that are still exactly white change, so a colour chosen for a
    // particular object is kept.
    const engine::Color white{1, 1, 1, 1};
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (r->gameObject()->CompareTag(GameTags::Bloom) && r->color() == white)
            r->SetColor32(GameConst::ColorOffBloom);
}

void BaseObjectController::InitHighlight() {
    // The object's own renderer comes first; the child named kMainSpriteName is searched for only
    // without one. With neither, no highlight is made.
    engine::SpriteRenderer* source = GetComponent<engine::SpriteRenderer>();
    if (!source)
        if (engine::Transform* main = TransformExt::FindDeep(transform(), kMainSpriteName))
            source = main->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!source) return;
    // A copy of a live object brings the original's highlight along: it is replaced.
    if (engine::GameObject* old = source->gameObject()->FindChild(kHighlightName)) {
        old->SetActive(false);
        engine::Destroy(old);
    }
    goHighlight = CreateHighlight(source);
    HideHighLight();
}

engine::GameObject* BaseObjectController::CreateHighlight(engine::SpriteRenderer* renderer) {
    if (!renderer) return nullptr;
    const std::shared_ptr<engine::Sprite>& sprite = renderer->sprite();
    if (!sprite) {
        engine::Log::Warning("CreateHighlight: the renderer has no sprite; no highlight made", renderer->gameObject());
        return nullptr;
    }
    engine::GameObject* child = engine::CreateObject(kHighlightName, renderer->gameObject());
    child->SetLayer(renderer->gameObject()->layer());
    engine::Transform* t = child->transform();
    // The child's scale is 100 / ppu: a source with 50 pixels per unit gives 2, one with 200 gives
    // 0.5. A value of 0 or less counts as 100, which gives 1 and avoids a division by zero.
    const float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
    const float s = 100 / ppu;
    t->SetLocalPosition(engine::Vec3{0, 0, 0});
    t->SetLocalRotation(0);
    t->SetLocalScale(engine::Vec3{s, s, s});
    auto* copy = child->AddComponent<engine::SpriteRenderer>();
    // Other objects may share this sprite, so the yellow is set on the renderer and not on the
    // sprite.
    copy->SetSprite(WhiteSilhouette(sprite));
    copy->SetColor32(GameConst::ColorHighlightYellow);
    copy->SetSortingLayerName(kHighlightSortingLayer);
    copy->SetSortingOrder(kHighlightSortingOrder);
    return child;
}

// ------------------------------------------------------------------ holding

void BaseObjectController::HoldObject() {
    // The player's hold, separate from isHumanHolding, which HumanPickup sets. AutoAim reads it to
    // decide whether its new joint starts switched off.
    isHolding = true;
    if (engine::DistanceJoint2D* joint = jointAutoAim.Get()) joint->SetEnabled(false);
    if (GameplayMgr* world = World())
        if (world->screen.showMenuMiniAction)
            world->screen.showMenuMiniAction(GetCategoryItem(), static_cast<IObjectActions*>(this),
                                             static_cast<IObjectItem*>(this));
}

void BaseObjectController::DropObject() {
    isHolding = false;
    if (engine::DistanceJoint2D* joint = jointAutoAim.Get()) joint->SetEnabled(true);
    if (GameplayMgr* world = World())
        if (world->screen.hideMenuMiniAction) world->screen.hideMenuMiniAction();
}

void BaseObjectController::HumanPickup(int layer, HumanController*) {
    gameObject()->SetLayerRecursively(layer);
    isHumanHolding = true;
    // A carried object has mass 1 whatever its size. Resize respects this while isHumanHolding is
    // set, and HumanDrop works out the scaled mass.
    SetBodyMass(1);
}

void BaseObjectController::HumanDrop() {
    isHumanHolding = false;
    // Flip can make the x scale negative, hence the absolute value: initMass 4 at x scale -1.5
    // gives 6.
    SetBodyMass(initMass * std::fabs(transform()->localScale().x));
}

engine::Vec2 BaseObjectController::GetOffsetHumanHold() {
    engine::Transform* grip = TransformExt::FindDeep(transform(), kGripName);
    if (!grip) return {0, 0};
    const engine::Vec3 scale = transform()->localScale();
    const engine::Vec3 p = grip->localPosition();
    // Only the sign of the scale counts, not its size: a grip at (0.3, -0.1) on an object scaled
    // (-1.5, 1.5) gives (-0.3, -0.1).
    return {p.x * SignOfScale(scale.x), p.y * SignOfScale(scale.y)};
}

float BaseObjectController::GetAngleOffsetHumanHold() {
    engine::Transform* marker = TransformExt::FindDeep(transform(), kGripAngleName);
    return marker ? marker->localEulerAngles().z : 0;
}

// ------------------------------------------------------------------ dragging

void BaseObjectController::BeginDrag() {
    const int dragLayer = engine::Layers::NameToLayer(kDragLayerName);
    if (dragLayer >= 0) gameObject()->SetLayerRecursively(dragLayer);
    // Forces and gravity do not move kinematic bodies, so physics does not pull against the drag.
    GameUtils::SetBodyTypeInChildren(transform(), engine::RigidbodyType2D::Kinematic);
}

void BaseObjectController::EndDrag() {
    // The whole tree gets the root's layer from creation, children included, and not the layer
    // each had before BeginDrag.
    gameObject()->SetLayerRecursively(initLayer);
    GameUtils::SetBodyTypeInChildren(transform(), engine::RigidbodyType2D::Dynamic);
}

// ------------------------------------------------------------------ queries

MaterialType BaseObjectController::GetMaterialObject() { return MaterialType::Concrete; }

CategoryId BaseObjectController::GetCategoryItem() {
    GameMgr* game = GameMgr::instance;
    return game && game->gameDataMgr ? game->gameDataMgr->GetCategory(objectID) : CategoryId::FireArm;
}

float BaseObjectController::GetCurrentGravity() { return ObjectOps::GravityOf(mRigidbody2D.Get()); }

float BaseObjectController::GetMassObject() { return ObjectOps::MassOf(mRigidbody2D.Get()); }

float BaseObjectController::GetWeightObject() { return GetMassObject() * GetCurrentGravity() * kGravityAcceleration; }

float BaseObjectController::GetCurrentRadiusAttack() {
    engine::Log::Error("GetCurrentRadiusAttack is not supported by objects (only body parts have an attack radius)",
                       gameObject());
    return 0;
}

bool BaseObjectController::GetStateAction(ObjectAction action) { return ObjectOps::StateOf(dictStatusActions, action); }

void BaseObjectController::SetStateAction(ObjectAction action, bool on) { dictStatusActions.Set(action, on); }

// ------------------------------------------------------------------ highlight

void BaseObjectController::ShowHighLight(engine::Rgba8 color) { ObjectOps::ShowHighlight(goHighlight.Get(), color); }

void BaseObjectController::HideHighLight() { ObjectOps::HideHighlight(goHighlight.Get()); }

// ------------------------------------------------------------------ pin and gravity

void BaseObjectController::Pin(bool on) { ObjectOps::Pin(gameObject(), dictStatusActions, fixedJointPin, on); }

void BaseObjectController::ChangeGravity(float scale) {
    // While gravity is off the request is dropped, not stored; TurnOnGravityScale brings back the
    // value from before the switch-off.
    if (isOffGravity) return;
    if (!std::isfinite(scale)) {
        engine::Log::Warning("ChangeGravity: the gravity scale is not a number; kept", gameObject());
        return;
    }
    if (engine::Rigidbody2D* body = mRigidbody2D.Get()) body->SetGravityScale(scale);
}

void BaseObjectController::ShowChangeGravity(bool on) { SetStateAction(ObjectAction::ChangeGravity, on); }

void BaseObjectController::TurnOffGravityScale() {
    // A second call would save the switched-off values over the real ones.
    if (isOffGravity) return;
    isOffGravity = true;
    engine::Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    // With gravity scale 0.5 and mass 3, these are kept here, the body goes on with 0 and 1, and
    // TurnOnGravityScale puts 0.5 and 3 back.
    cacheGravity = body->gravityScale();
    cacheMass = body->mass();
    body->SetGravityScale(0);
    body->SetMass(1);
}

void BaseObjectController::TurnOnGravityScale() {
    // Nothing was saved unless gravity is off.
    if (!isOffGravity) return;
    isOffGravity = false;
    engine::Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    body->SetGravityScale(cacheGravity);
    body->SetMass(cacheMass);
}

void BaseObjectController::SetBodyMass(float mass) {
    if (engine::Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(mass);
}

// ------------------------------------------------------------------ scale

void BaseObjectController::Resize(float scale) {
    if (!std::isfinite(scale) || scale <= 0) {
        engine::Log::Warning("Resize: the scale must be a number above 0; the object keeps its size", gameObject());
        return;
    }
    // Keeps the facing that Flip gave: Resize(2) on an object with x scale -1 sets (-2, 2, 1).
    const float sx = SignOfScale(transform()->localScale().x);
    transform()->SetLocalScale(engine::Vec3{scale * sx, scale, 1});
    // The mass follows from initMass, not from the current mass, so repeated calls do not add up:
    // initMass 3 gives 6 at scale 2 and 3 again at scale 1.
    if (!isHumanHolding && !isOffGravity) SetBodyMass(initMass * scale);
}

void BaseObjectController::ShowResize(bool on) { SetStateAction(ObjectAction::Resize, on); }

void BaseObjectController::Flip() {
    engine::Vec3 scale = transform()->localScale();
    // Only the sign changes, so the size stays and a second call undoes the first.
    scale.x = -scale.x;
    transform()->SetLocalScale(scale);
}

void BaseObjectController::ForceSetScale(bool positiveX, bool positiveY) {
    ObjectOps::ForceSetScale(transform(), positiveX, positiveY);
}

// ------------------------------------------------------------------ reset and camera

void BaseObjectController::Clear() {
    for (auto& entry : dictStatusActions) entry.second = false;
    transform()->SetLocalScale(initScale);
    if (engine::Rigidbody2D* body = mRigidbody2D.Get()) {
        body->SetGravityScale(1);
        body->SetMass(initMass);
    }
    // The flags already read as off, so the pin joint and the aim run must go too, or the object
    // would still be held while its states deny it.
    DestroyJoint(fixedJointPin.Get());
    fixedJointPin.Reset();
    StopAutoAim();
}

void BaseObjectController::CameraFollow(bool on) { ObjectOps::CameraFollow(dictStatusActions, on); }

// ------------------------------------------------------------------ auto-aim

void BaseObjectController::AutoAim(bool on, float rangeAttack, float offsetAngle) {
    // A run already going would leave its joint holding the object for good.
    StopAutoAim();
    SetStateAction(ObjectAction::AutoAim, on);
    if (!on) return;

    // Shared, because the timer's callbacks hold the run as well: it stays valid for them even
    // after StopAutoAim has reset aimClosure.
    auto run = std::make_shared<AutoAimClosure>();
    run->owner = this;
    run->rangeAttack = rangeAttack;
    run->targetAngle = 0;
    // A mirrored object points the other way and needs half a turn more: offsetAngle 10 stays 10
    // for a positive x scale and becomes 190 for a negative one.
    run->offsetAngle = offsetAngle + (transform()->localScale().x > 0 ? 0.0f : 180.0f);
    aimClosure = run;

    engine::Ref<engine::DistanceJoint2D> joint = engine::Joint2D::Connect<engine::DistanceJoint2D>(gameObject(), nullptr);
    if (engine::DistanceJoint2D* j = joint.Get()) {
        j->SetEnableCollision(true);
        j->SetAutoConfigureConnectedAnchor(true);
        // The finger moves a held object; the joint takes hold when it lets go.
        if (isHolding) j->SetEnabled(false);
    }
    jointAutoAim = joint;
    StartAimTimer();
}

void BaseObjectController::StopAutoAim() {
    // Leaves the AutoAim flag to the callers: AutoAim sets it right after this call, and Clear has
    // already switched it off.
    DestroyJoint(jointAutoAim.Get());
    jointAutoAim.Reset();
    tweenAim.Kill();
    tweenAim = {};
    aimClosure.reset();
}

void BaseObjectController::StartAimTimer() {
    tweenAim.Kill();
    std::shared_ptr<AutoAimClosure> run = aimClosure;
    if (!run) return;
    // Two callbacks share the run: AcquireTarget picks a target and its angle, and
    // TurnTowardTarget turns the body during updates. Until the first pick targetAim is empty, so
    // nothing turns.
    tweenAim = engine::Tweens::Timer(kAimPeriod, [run] { AcquireTarget(*run); }, gameObject())
                   .SetEase(engine::Ease::Linear)
                   .SetUpdate(engine::TweenUpdate::Frame)
                   .OnUpdate([run] { TurnTowardTarget(*run); });
}

void BaseObjectController::AcquireTarget(AutoAimClosure& run) {
    BaseObjectController* owner = run.owner.Get();
    GameplayMgr* world = World();
    if (!owner || !world) return;
    engine::Transform* target =
        world->FindNearestLiveObject(owner->transform(), run.rangeAttack, nullptr, /*skipDead*/ true, /*onlyInFront*/ false);
    // Stored before the null check, so that finding nobody clears the old target and the turning
    // stops.
    run.targetAim = target;
    if (!target) return;
    ILiveObject* live = target->gameObject()->GetComponent<ILiveObject>();
    const engine::Vec2 point = live ? live->GetRandomPosBody().xy() : target->position().xy();
    engine::Rigidbody2D* body = owner->mRigidbody2D.Get();
    const engine::Vec2 from = body ? body->position() : owner->transform()->position().xy();
    // Measured from the positive x axis: from (1, 1) to (1, 4) the difference is (0, 3), which
    // gives 90. TurnTowardTarget uses this stored angle and does not look at the target's position
    // again.
    run.targetAngle = engine::Mathf::SignedAngle(engine::Vec2{1, 0}, point - from);
}

void BaseObjectController::TurnTowardTarget(AutoAimClosure& run) {
    if (!run.targetAim) return;
    BaseObjectController* owner = run.owner.Get();
    if (!owner) return;
    engine::Rigidbody2D* body = owner->mRigidbody2D.Get();
    if (!body) return;
    // Leftover spin, from a collision for example, would turn the body away from the angle set
    // next.
    body->SetAngularVelocity(0);
    // Covers a share of the remaining angle per update, so the turn slows near its goal. LerpAngle
    // takes the short way round: from 350 to 10 it goes up by 20, not down by 340.
    body->SetRotation(engine::Mathf::LerpAngle(body->rotation(), run.targetAngle + run.offsetAngle, kAimTurnFactor));
}

TW_REGISTER_COMPONENT(BaseObjectController)
TW_REGISTER_COMPONENT(BaseMechanicObject)

}  // namespace Tumblewick
