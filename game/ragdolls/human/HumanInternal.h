#pragma once
// Shared helpers of the HumanController source files (not for other code).
#include <utility>
#include "game/core/data/GameDataMgr.h"
#include "game/core/events/GameEvents.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameLayers.h"
#include "game/ragdolls/human/HumanNames.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace Tumblewick::HumanDetail {

inline GameMgr* Game() { return GameMgr::instance; }
inline GameDataMgr* Data() {
    GameMgr* g = Game();
    return g ? g->gameDataMgr.get() : nullptr;
}
inline GameEvents* Events() {
    GameMgr* g = Game();
    return g ? g->gameEvents.get() : nullptr;
}
inline GameplayMgr* World() {
    GameMgr* g = Game();
    return g ? g->gameplayMgr.Get() : nullptr;
}
inline bool IsPaused() {
    GameMgr* g = Game();
    return g && g->generalVariables && g->generalVariables->isPauseGame;
}
// Sums and part records of a character; 0 when the data is missing.
inline float TotalMass(ObjectId id) {
    GameDataMgr* d = Data();
    return d ? d->GetTotalMass(id) : 0;
}
inline float TotalHealth(ObjectId id) {
    GameDataMgr* d = Data();
    return d ? d->GetTotalHealth(id) : 0;
}
inline float PartMassOf(ObjectId id, BodyPartType part) {
    GameDataMgr* d = Data();
    const DataCharacter* rec = d ? d->GetBodyPartData(id, part) : nullptr;
    return rec ? rec->mass : 0;
}

// The parts by key.
constexpr PartKey kHead{BodyPartType::Head, true};
constexpr PartKey kFootFront{BodyPartType::Foot, true};
constexpr PartKey kFootBack{BodyPartType::Foot, false};
constexpr PartKey kUpperLegFront{BodyPartType::UpperLeg, true};
constexpr PartKey kUpperLegBack{BodyPartType::UpperLeg, false};
constexpr PartKey kLowerLegFront{BodyPartType::LowerLeg, true};
constexpr PartKey kLowerLegBack{BodyPartType::LowerLeg, false};
constexpr PartKey kUpperBody{BodyPartType::UpperBody, true};
constexpr PartKey kMiddleBody{BodyPartType::MiddleBody, true};
constexpr PartKey kLowerBody{BodyPartType::LowerBody, true};
constexpr PartKey kArmFront{BodyPartType::Arm, true};
constexpr PartKey kArmBack{BodyPartType::Arm, false};
constexpr PartKey kHandFront{BodyPartType::Hand, true};
constexpr PartKey kHandBack{BodyPartType::Hand, false};

// Where the hit lies: the collider's nearest point for hits inside the box, else the hit point.
inline engine::Vec2 HitPoint(const engine::RaycastHit2D& hit) {
    return hit.distance <= 0 ? hit.closestPoint : hit.point;
}

// The object a hit belongs to: the body's object (a weapon's colliders may sit on children).
inline engine::GameObject* HitObject(const engine::RaycastHit2D& hit) {
    if (engine::GameObject* body = hit.bodyObject.Get()) return body;
    return hit.gameObject.Get();
}

// What a reach around `centre` (a box of `radius` on the selectable layers) finds nearest to
// `origin`: take(hit, object) answers the candidate (null: passed over) for each hit object
// that is not part of `self`; the first of equally near candidates wins.
template <typename Take>
auto NearestInReach(engine::GameObject* self, engine::Vec2 centre, engine::Vec2 origin, float radius, Take take) {
    using Found = decltype(take(std::declval<const engine::RaycastHit2D&>(), std::declval<engine::GameObject*>()));
    struct Nearest {
        Found found = nullptr;
        engine::GameObject* object = nullptr;
    } best;
    float bestDistance = 0;
    const auto hits = engine::Physics2D::BoxCastAll(centre, {radius, radius}, 0, {0, 0}, 0,
                                                    engine::QueryFilter2D(GameLayers::maskCanSelect));
    for (const engine::RaycastHit2D& hit : hits) {
        engine::GameObject* object = HitObject(hit);
        if (!object || object->IsDescendantOf(self)) continue;
        Found found = take(hit, object);
        if (!found) continue;
        const float d = engine::Vec2::Distance(HitPoint(hit), origin);
        if (!best.found || d < bestDistance) {
            best = {found, object};
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace Tumblewick::HumanDetail
