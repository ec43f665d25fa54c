#pragma once
// Which object template belongs to a key: every catalogue item (by ObjectId), every map (by
// MapSlot), the mod editor's base creatures and the effects, projectiles and other auxiliary
// objects (by PrefabKey). The table is filled once by Preload; each template is loaded from
// the resources the first time it is asked for, then kept for the run.
//
//   GameObject* fx = ObjectPool::Spawn(gameMgr->prefabMgr->GetPrefab(PrefabKey::RocketExplosion), pos, 0);
#include <map>
#include <vector>
#include "game/core/data/DataWeapon.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/ObjectId.h"
#include "game/core/assets/PrefabEntry.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;
class GameDataMgr;

class PrefabMgr : public BuildOrder {
public:
    explicit PrefabMgr(GameMgr* gameMgr);
    PrefabMgr(const PrefabMgr&) = delete;
    PrefabMgr& operator=(const PrefabMgr&) = delete;

    GameMgr* gameMgr = nullptr;
    // Keys are PrefabKey, MapSlot or ObjectId values; see EnumKey.
    std::map<EnumKey, PrefabEntry> dictPrefabs;
    std::map<ObjectId, PrefabEntry> dictModPrefabs;

    // Where Preload finds the item table. GameMgr points it at its gameDataMgr when it
    // creates this manager.
    struct Links {
        const GameDataMgr* gameDataMgr = nullptr;
    };
    Links links;

    // Registers every key with its path (no template is loaded): the static path table, then
    // every item of the item table in table order, then the mod templates. Runs once; a
    // repeated ObjectId in the item table is logged and the first row kept.
    void Preload();
    // The same with the item records given directly.
    void Preload(const std::vector<DataWeapon>& dataWeapons);
    bool isPreloaded() const { return preloaded_; }

    // The template of a key, loaded on first use; null (logged) for a key without an entry or
    // a template that does not load.
    engine::GameObject* GetPrefab(EnumKey key);
    engine::GameObject* GetModPrefab(ObjectId key);
    // One of BloodSplash1 to BloodSplash4, each a quarter of the time.
    engine::GameObject* GetRandomBloodPrefab();

private:
    bool preloaded_ = false;
};

}  // namespace Tumblewick
