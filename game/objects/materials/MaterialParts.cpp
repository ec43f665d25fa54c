/*
 * Stateless helpers that reach the item table, sounds, templates and live world through
 * GameMgr::instance. Most managers are tested before use, so a missing one skips its own step and
 * the rest still runs. BreakIntoPieces is for objects that leave pieces behind and always destroys
 * the object; LeaveWorld is for those that leave none and may return them to a pool.
 */
#include "game/objects/materials/MaterialParts.h"
#include <vector>
#include "game/core/assets/AudioMgr.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "game/core/startup/GameMgr.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/serial/Number.h"

namespace Tumblewick {

// All or nothing: one bad field discards the other two, so a caller can't mix new limits with old
// ones. A missing game, data manager or record gives the same empty result.
std::optional<std::array<float, 3>> MaterialParts::ReadTuning(ObjectId item, engine::GameObject* context) {
    GameMgr* game = GameMgr::instance;
    const DataWeapon* record = game && game->gameDataMgr ? game->gameDataMgr->GetWeaponData(item) : nullptr;
    if (!record) {
        engine::Log::Warning("The item table has no record for " + engine::ToString(item) +
                                 "; its health and impact limits stay as they were",
                             context);
        return std::nullopt;
    }
    const std::string* fields[3] = {&record->para1, &record->para2, &record->para3};
    std::array<float, 3> out{};
    for (int i = 0; i < 3; ++i) {
        std::optional<float> v = engine::ParseFloat(*fields[i]);
        if (!v) {
            engine::Log::Warning("The " + engine::ToString(item) + " record's para" + std::to_string(i + 1) + " (\"" +
                                     *fields[i] + "\") is not a number; its health and impact limits stay as they were",
                                 context);
            return std::nullopt;
        }
        out[static_cast<size_t>(i)] = *v;
    }
    return out;
}

// A null object does nothing at all, not even the sound. A null container still plays the sound
// and destroys the object, just without pieces.
void MaterialParts::BreakIntoPieces(engine::GameObject* object, engine::Transform* container, SoundId sound,
                                    const std::function<engine::Vec2()>& push) {
    if (!object) return;
    GameMgr* game = GameMgr::instance;
    if (game && game->audioMgr) game->audioMgr->PlaySound(sound, true);
    GameplayMgr* world = game ? game->gameplayMgr.Get() : nullptr;
    if (container) {
        container->gameObject()->SetActive(true);
        // Detaching a piece changes the container's child list, so the loop walks a copy. The
        // entries are Refs, tested again below, in case a piece goes away while an earlier one is
        // handled.
        std::vector<engine::Ref<engine::GameObject>> pieces;
        for (engine::GameObject* child : container->gameObject()->children()) pieces.emplace_back(child);
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            engine::GameObject* piece = it->Get();
            if (!piece) continue;
            // Without a live world the pieces still come loose, just unregistered.
            if (world) world->AddObjectToList(piece);
            piece->SetActive(true);
            // push is called anew for each piece with a body, so the chunks scatter in different
            // directions. An empty push gives zero force.
            if (auto* body = piece->GetComponent<engine::Rigidbody2D>())
                body->AddForce(push ? push() : engine::Vec2{0, 0}, engine::ForceMode2D::Impulse);
            // A piece still under the object would be destroyed along with it.
            piece->SetParent(nullptr, true);
        }
    }
    // Done while the object still exists, because the test compares it with the world's selection.
    HidePanelsIfSelected(object);
    engine::Destroy(object);
}

engine::GameObject* MaterialParts::SpawnEffect(PrefabKey key, engine::Vec3 position, float rotation) {
    GameMgr* game = GameMgr::instance;
    engine::GameObject* prefab = game && game->prefabMgr ? game->prefabMgr->GetPrefab(EnumKey(key)) : nullptr;
    if (!prefab) {
        engine::Log::Warning("No " + engine::ToString(key) + " effect template; nothing shown");
        return nullptr;
    }
    return ObjectPool::Spawn(prefab, position, rotation);
}

// Both conditions count: a PoolMember whose myPool is unset means no pool holds the object, so it
// is destroyed.
void MaterialParts::LeaveWorld(engine::GameObject* object) {
    if (!object) return;
    auto* member = object->GetComponent<PoolMember>();
    if (member && member->myPool) ObjectPool::Despawn(object, false);
    else engine::Destroy(object);
}

// Leaves the panels alone when something else is selected, so a wall breaking elsewhere doesn't
// close the settings the player has open. The callback may be unset.
void MaterialParts::HidePanelsIfSelected(engine::GameObject* object) {
    GameMgr* game = GameMgr::instance;
    GameplayMgr* world = game ? game->gameplayMgr.Get() : nullptr;
    if (!world || !object || world->objectSelected.Get() != object) return;
    if (world->screen.hideAllMenuControll) world->screen.hideAllMenuControll();
}

engine::Vec2 MaterialParts::RandomInDisc() { return engine::Random::InsideUnitCircle(); }

}  // namespace Tumblewick
