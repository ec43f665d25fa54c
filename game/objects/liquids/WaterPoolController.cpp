/*
 * Raises and lowers a pool of liquid by scaling its body along y, and reacts to whatever enters
 * its trigger. A click on a level item decides by tag whether a pool's body is active, and level
 * changes then set the height of an active one. Both subscriptions last from creation to
 * destruction, because a click has to reach a pool whose body is switched off. Contacts pass from
 * OnTriggerEntered to ReactEnter, which the acid and lava pools replace with their own effects.
 */
#include "game/objects/liquids/WaterPoolController.h"
#include <cmath>
#include "game/core/events/GameEvents.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameLayers.h"
#include "game/core/utils/TransformExt.h"
#include "game/objects/base/IDamageable.h"
#include "game/objects/base/IObjectItem.h"
#include "game/objects/materials/MaterialParts.h"
#include "game/ragdolls/ILiveObject.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Collision2D.h"

namespace Tumblewick {
namespace {

GameEvents* Hub() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameEvents.get() : nullptr;
}

// The liquid a level item stands for, as the tag its pool carries; null for other items.
const char* TagOfLevelItem(ObjectId item) {
    switch (item) {
        case ObjectId::LevelWater: return GameTags::Water;
        case ObjectId::LevelAcid: return GameTags::Acid;
        case ObjectId::LevelLava: return GameTags::Lava;
        default: return nullptr;
    }
}

}  // namespace

WaterPoolController::WaterPoolController() = default;
WaterPoolController::~WaterPoolController() = default;

engine::GameObject* WaterPoolController::LiquidBody() const {
    // Scaling and switching act on the parent where there is one, so whatever else hangs under
    // that parent stretches and hides with the pool.
    engine::GameObject* parent = gameObject()->parent();
    return parent ? parent : gameObject();
}

float WaterPoolController::SurfaceHeight() const {
    // Read afresh on each call, because the surface moves when the level changes.
    engine::Transform* marker = trSurfacePoint.Get();
    return marker ? marker->position().y : transform()->position().y;
}

void WaterPoolController::OnCreated() {
    trSurfacePoint = TransformExt::FindDeep(transform(), kSurfacePointName);
    defScaleYLiquid = LiquidBody()->transform()->localScale().y;
    if (GameEvents* hub = Hub()) {
        // The handlers go through this reference, so a call that comes after the pool is gone does
        // nothing.
        engine::Ref<WaterPoolController> self(this);
        clickToken_ = hub->onClickItem.Add(engine::WeakRef(this), [self](ObjectId item) {
            if (WaterPoolController* pool = self.Get()) pool->HandleClickItem(item);
        });
        levelToken_ = hub->onChangeLevelLiquid.Add(engine::WeakRef(this), [self](float level) {
            if (WaterPoolController* pool = self.Get()) pool->HandleChangeLevel(level);
        });
    }
}

void WaterPoolController::OnStarted() { LiquidBody()->SetActive(false); }

// Each enabling empties the pool, so a liquid that has just been switched on has no volume until a
// level change arrives.
void WaterPoolController::OnEnabled() { SetLevel(0); }

void WaterPoolController::OnDestroyed() {
    if (GameEvents* hub = Hub()) {
        hub->onClickItem.Remove(clickToken_);
        hub->onChangeLevelLiquid.Remove(levelToken_);
    }
}

void WaterPoolController::HandleClickItem(ObjectId item) {
    currentIdItem = item;
    const char* tag = TagOfLevelItem(item);
    // Any other catalogue item leaves the pool as it is, so choosing an object to place does not
    // drain or hide the liquid.
    if (!tag) return;
    // Each pool compares the clicked liquid with its own tag: LevelLava shows a pool tagged Lava
    // and hides one tagged Water or Acid.
    LiquidBody()->SetActive(gameObject()->CompareTag(tag));
}

void WaterPoolController::HandleChangeLevel(float level) {
    // Level changes go out to every subscribed pool, so a hidden one has to ignore them.
    if (!LiquidBody()->activeInHierarchy()) return;
    // An infinite or NaN level would otherwise end up in the body's scale.
    if (!std::isfinite(level)) return;
    SetLevel(level);
}

void WaterPoolController::SetLevel(float level) {
    engine::Transform* body = LiquidBody()->transform();
    engine::Vec3 scale = body->localScale();
    // The level is the y scale itself, not a factor on the old one: 0.5 gives 0.5 whatever the
    // scale was before.
    scale.y = level;
    body->SetLocalScale(scale);
    // An empty pool holds no volume: a flattened trigger would still meet what lies on the floor.
    for (engine::Collider2D* c : GetComponents<engine::Collider2D>()) c->SetEnabled(level > 0);
    // Comes last because the search measures the boxes at their new scale.
    if (level > 0) WakeWhatTheLiquidCovers();
}

void WaterPoolController::WakeWhatTheLiquidCovers() {
    // Resting bodies take no part in the contact search, so a liquid rising over them would
    // never meet them: they are woken.
    for (engine::BoxCollider2D* box : GetComponents<engine::BoxCollider2D>()) {
        // World scale includes the parent's stretch, and its sign is dropped because a mirrored
        // parent would give a negative size. A 2 by 1 box at scale (-3, 0.5) is searched as 6 by
        // 0.5.
        const engine::Vec3 scale = box->transform()->lossyScale();
        const engine::Vec2 centre = box->transform()->TransformPoint(engine::Vec3{box->offset(), 0}).xy();
        const engine::Vec2 size{std::fabs(box->size().x * scale.x), std::fabs(box->size().y * scale.y)};
        for (engine::Collider2D* other :
             engine::Physics2D::OverlapBoxAll(centre, size, box->transform()->rotation(), engine::QueryFilter2D()))
            if (engine::Rigidbody2D* body = other->attachedRigidbody(); body && !body->IsAwake()) body->WakeUp();
    }
}

void WaterPoolController::OnTriggerEntered(const engine::Trigger2D& trigger) {
    engine::Collider2D* other = trigger.otherCollider.Get();
    if (!other) return;
    ReactEnter(*other);
}

void WaterPoolController::Splash(engine::Collider2D& other, PrefabKey effect) {
    const engine::Vec2 centre = other.transform()->position().xy();
    const engine::Vec2 p = other.ClosestPoint(centre);
    const float surface = SurfaceHeight();
    // Only a contact near the surface splashes, and the effect is placed at surface height, not at
    // the contact itself. Something that enters deep below makes no splash.
    if (std::fabs(p.y - surface) < kSplashDistance) MaterialParts::SpawnEffect(effect, engine::Vec3{p.x, surface, 0}, 0);
}

void WaterPoolController::ReactEnter(engine::Collider2D& other) {
    Splash(other, PrefabKey::WaterSplash);
    if (IObjectItem* item = other.gameObject()->GetComponent<IObjectItem>()) item->StopBurn();
}

void AcidPoolController::ReactEnter(engine::Collider2D& other) {
    Splash(other, PrefabKey::AcidSplash);
    engine::GameObject* g = other.gameObject();
    // The three lookups are independent, so an object may answer several of them or none. The base
    // reaction is not called, which is why StopBurn is repeated below.
    if (ILiveObject* live = g->GetComponent<ILiveObject>()) live->Dead();
    if (auto* part = g->GetComponent<BaseBodyPartController>()) part->InjectAcid(other.transform()->position());
    if (IObjectItem* item = g->GetComponent<IObjectItem>()) item->StopBurn();
}

void LavaPoolController::ReactEnter(engine::Collider2D& other) {
    Splash(other, PrefabKey::LavaSplash);
    engine::GameObject* g = other.gameObject();
    // A body part burns (through its object operations, below) but takes no damage from the
    // pool itself; anything else that takes damage is broken.
    if (!g->GetComponent<BaseBodyPartController>())
        if (IDamageable* target = g->GetComponent<IDamageable>())
            target->TakeDamage(kLavaDamage, other.transform()->position().xy(), DamageType::Trigger);
    // Unlike water and acid, lava sets the object alight, and this also runs for things that have
    // just taken the damage above.
    if (IObjectItem* item = g->GetComponent<IObjectItem>()) item->StartBurn();
}

TW_REGISTER_COMPONENT(WaterPoolController)
TW_REGISTER_COMPONENT(AcidPoolController)
TW_REGISTER_COMPONENT(LavaPoolController)

}  // namespace Tumblewick
