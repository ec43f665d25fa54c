#pragma once
// Live copies of object templates kept for reuse: one pool per template. Spawning takes the
// copy returned most recently, or makes a new one; despawning deactivates a copy and keeps it
// for the next spawn. Pools live for the whole run, across scenes, and start empty at each boot.
#include <map>
#include <memory>
#include "game/core/pool/PrefabPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tumblewick {

class ObjectPool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 50;

    // Creates the template's pool with room for `size` copies, unless it has one.
    static void Register(const engine::GameObject* prefab, int size);
    // Registers with capacity `count` and leaves `count` inactive copies in the stack.
    static void Preload(const engine::GameObject* prefab, int count);
    // A copy at that world position and rotation (degrees), active. Null without a template.
    static engine::GameObject* Spawn(const engine::GameObject* prefab, engine::Vec3 position, float rotation);
    // A copy at the world origin, parented under `parent` keeping its world placement.
    static engine::GameObject* SpawnUnder(const engine::GameObject* prefab, engine::Transform* parent);
    // Returns a copy to its pool. An inactive copy is returned only with force (objects whose
    // parent may already have switched them off pass force); a copy already back in its pool
    // is ignored. An object that no pool made is destroyed, with a log line.
    static void Despawn(engine::GameObject* copy, bool force = false);
    // The copy the template's pool handed out last, or null.
    static engine::GameObject* GetLastActive(const engine::GameObject* prefab);
    // The template's pool, or null when it has none.
    static PrefabPool* FindPool(const engine::GameObject* prefab);
    // How many templates have a pool.
    static size_t PoolCount();
    // Forgets every pool (the game's reset at each boot; the copies went with the old scene).
    static void Clear();

private:
    static std::map<engine::WeakRef, std::unique_ptr<PrefabPool>>& Pools();
};

}  // namespace Tumblewick
