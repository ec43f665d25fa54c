/*
 * A static front over a map from template to PrefabPool: calls find or create the right pool and
 * pass the work on. A copy gets back through its PoolMember, which points at the pool that made
 * it, so Despawn needs no template.
 */
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "engine/core/Log.h"

namespace Tumblewick {

std::map<engine::WeakRef, std::unique_ptr<PrefabPool>>& ObjectPool::Pools() {
    static std::map<engine::WeakRef, std::unique_ptr<PrefabPool>> pools;
    return pools;
}

void ObjectPool::Register(const engine::GameObject* prefab, int size) {
    if (!prefab) return;
    auto& pools = Pools();
    engine::WeakRef key(prefab);
    // The first registration decides the size, and a later one with another number changes
    // nothing. The size is only reserved room, not a limit on copies.
    if (pools.find(key) == pools.end()) pools.emplace(key, std::make_unique<PrefabPool>(prefab, size));
}

void ObjectPool::Preload(const engine::GameObject* prefab, int count) {
    if (!prefab) return;
    Register(prefab, count);
    std::vector<engine::GameObject*> copies;
    for (int i = 0; i < count; ++i)
        if (auto* c = Spawn(prefab, engine::Vec3{0, 0, 0}, 0)) copies.push_back(c);
    // Copies go back only after the last one has been spawned. Returning each at once would hand
    // the same copy out again and leave one in the stack instead of count.
    for (auto* c : copies) Despawn(c, false);
}

engine::GameObject* ObjectPool::Spawn(const engine::GameObject* prefab, engine::Vec3 position, float rotation) {
    if (!prefab) {
        engine::Log::Error("Object pool: spawn without a template");
        return nullptr;
    }
    Register(prefab, DEFAULT_POOL_SIZE);
    // FindPool cannot answer null here, because the line above has made sure that the pool exists.
    return FindPool(prefab)->Spawn(position, rotation);
}

engine::GameObject* ObjectPool::SpawnUnder(const engine::GameObject* prefab, engine::Transform* parent) {
    if (!prefab) {
        engine::Log::Error("Object pool: spawn without a template");
        return nullptr;
    }
    Register(prefab, DEFAULT_POOL_SIZE);
    return FindPool(prefab)->SpawnUnder(parent);
}

void ObjectPool::Despawn(engine::GameObject* copy, bool force) {
    if (!copy) return;
    auto* member = copy->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        engine::Log::Warning("Object pool: \"" + copy->name() + "\" was not made by a pool; it is destroyed instead", copy);
        engine::Destroy(copy);
        return;
    }
    if (copy->activeInHierarchy() || force) member->myPool->Despawn(copy);
}

engine::GameObject* ObjectPool::GetLastActive(const engine::GameObject* prefab) {
    PrefabPool* pool = FindPool(prefab);
    return pool ? pool->lastObjectActive.Get() : nullptr;
}

PrefabPool* ObjectPool::FindPool(const engine::GameObject* prefab) {
    if (!prefab) return nullptr;
    auto& pools = Pools();
    auto it = pools.find(engine::WeakRef(prefab));
    return it == pools.end() ? nullptr : it->second.get();
}

size_t ObjectPool::PoolCount() { return Pools().size(); }

// Destroys the pools but not their copies. A copy's myPool is a plain pointer into this map's
// pools, so no copy may be despawned through it after this call.
void ObjectPool::Clear() { Pools().clear(); }

}  // namespace Tumblewick
