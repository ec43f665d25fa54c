/*
 * Fills two tables from keys to template paths in a single Preload, then answers lookups from
 * them. Loading is left to each PrefabEntry, so a wrong path shows up at the first request and not
 * during Preload.
 */
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Tumblewick {

PrefabMgr::PrefabMgr(GameMgr* owner) : gameMgr(owner) {}

void PrefabMgr::Preload() {
    if (!links.gameDataMgr) {
        engine::Log::Error("PrefabMgr: no item data to preload the catalogue templates from");
        // Even without items the path table and the mod templates are registered. This also uses
        // up the single fill: a later Preload only warns.
        Preload(std::vector<DataWeapon>{});
        return;
    }
    Preload(links.gameDataMgr->dataWeapons);
}

void PrefabMgr::Preload(const std::vector<DataWeapon>& dataWeapons) {
    if (preloaded_) {
        engine::Log::Warning("PrefabMgr: the template table is already filled");
        return;
    }
    preloaded_ = true;
    for (const auto& [key, path] : PrefabPaths::PrefabPath()) dictPrefabs.emplace(key, PrefabEntry(path));
    for (const DataWeapon& item : dataWeapons) {
        // emplace leaves an existing entry untouched and returns it, which is why the message can
        // name the path that was kept. Keys from the path table are already in, so they win over
        // an item row too.
        auto [it, added] = dictPrefabs.emplace(EnumKey(item.id), PrefabEntry(item.prefabPath));
        if (!added)
            engine::Log::Error("PrefabMgr: the item table repeats " + engine::ToString(item.id) + "; keeping \"" +
                               it->second.resoucePath + "\", not \"" + item.prefabPath + "\"");
    }
    for (const auto& [id, path] : PrefabPaths::ModTemplatePath()) dictModPrefabs.emplace(id, PrefabEntry(path));
}

engine::GameObject* PrefabMgr::GetPrefab(EnumKey key) {
    auto it = dictPrefabs.find(key);
    if (it == dictPrefabs.end()) {
        engine::Log::Error("PrefabMgr: no template is registered for " + key.ToText());
        return nullptr;
    }
    return it->second.GetPrefab();
}

engine::GameObject* PrefabMgr::GetModPrefab(ObjectId key) {
    auto it = dictModPrefabs.find(key);
    if (it == dictModPrefabs.end()) {
        engine::Log::Error("PrefabMgr: no mod template is registered for " + engine::ToString(key));
        return nullptr;
    }
    return it->second.GetPrefab();
}

engine::GameObject* PrefabMgr::GetRandomBloodPrefab() {
    // The bounds split 0 to 99 into four runs of 25: 24 gives BloodSplash1, 25 gives BloodSplash2,
    // 75 gives BloodSplash4.
    const int r = engine::Random::Range(0, 100);
    PrefabKey key = r < 25 ? PrefabKey::BloodSplash1
                  : r < 50 ? PrefabKey::BloodSplash2
                  : r < 75 ? PrefabKey::BloodSplash3
                           : PrefabKey::BloodSplash4;
    return GetPrefab(key);
}

}  // namespace Tumblewick
