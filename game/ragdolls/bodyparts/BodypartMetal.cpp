/*
 * Gives metal parts their reactions by passing a metal rule table to the shared HardParts steps,
 * and adds oil drips to wounds. Each bleeding wound is painted first and may then place a drip,
 * which lives as a child of the part and is tracked in poolOils.
 */
#include "game/ragdolls/bodyparts/BodypartMetal.h"
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/GameMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace Tumblewick {

void BodypartMetal::OnCreated() {
    BaseBodyPartController::OnCreated();
    materialType = MaterialType::Metal;
}

void BodypartMetal::OnContactBegin(const engine::Collision2D& collision) {
    BaseBodyPartController::OnContactBegin(collision);
    // Metal's table turns an impulse of 500 into 250 damage, ignores 400 and below, and kills
    // above 3000. Its lightsFromFire is false, so contact with a burning object does not light the
    // part.
    HardParts::Contact(*this, kRules, collision);
}

void BodypartMetal::TakeDamage(float damage, engine::Vec2 point, DamageType type) {
    HardParts::TakeDamage(*this, damage, point, type);
}

void BodypartMetal::BleedingEffect(engine::Vec2 point, int count, float scale) {
    HardParts::Bleed(*this, kRules, point, count, scale);
    // A frozen part still gets its painted wound but drips no oil.
    if (!isFreeze) SpawnOilEffectAtPos(point);
}

void BodypartMetal::SawTrigger(engine::Vec2 point, engine::GameObject*) {
    HardParts::Saw(*this, kRules, kSawArmorDamage, point);
}

void BodypartMetal::InjectAcid(engine::Vec3 point) { HardParts::InjectAcid(*this, point, kAcidDeathDelay); }

void BodypartMetal::DisableCollider() {
    if (engine::Collider2D* c = defCollider2D.Get()) c->SetEnabled(false);
}

void BodypartMetal::SpawnOilEffectAtPos(engine::Vec2 point) {
    // Range yields 0 to 12, so one call in 13 goes on, and only while the part still has a
    // picture.
    if (engine::Random::Range(0, kOilChance) != 0 || IsTextureEmpty()) return;
    const engine::Vec2 local = WorldToLocal(point);
    // References to destroyed drips are dropped first, because the one chosen below is used
    // without a null test.
    std::erase_if(poolOils, [](const auto& r) { return !r; });
    if (!poolOils.empty()) {
        engine::Ref<engine::GameObject> chosen =
            poolOils[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(poolOils.size())))];
        // An existing drip is moved to the new wound instead of spawning another. The position is
        // local, so the drip follows the part as it moves.
        chosen->transform()->SetLocalPosition(engine::Vec3{local.x, local.y, 0});
        poolOils.push_back(chosen);
        return;
    }
    GameMgr* game = GameMgr::instance;
    engine::GameObject* prefab = game && game->prefabMgr ? game->prefabMgr->GetPrefab(EnumKey(PrefabKey::BlackOil)) : nullptr;
    if (!prefab) return;
    if (engine::GameObject* oil = ObjectPool::SpawnUnder(prefab, transform())) {
        oil->transform()->SetLocalPosition(engine::Vec3{local.x, local.y, 0});
        poolOils.push_back(oil);
    }
}

TW_REGISTER_COMPONENT(BodypartMetal)

}  // namespace Tumblewick
