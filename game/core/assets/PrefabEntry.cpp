/*
 * Caches a template after its first successful load; a failed load leaves the cache empty.
 */
#include "game/core/assets/PrefabEntry.h"
#include "engine/resources/Resources.h"

namespace Tumblewick {

engine::GameObject* PrefabEntry::GetPrefab() {
    if (!_prefab) _prefab = engine::Resources::Load<engine::GameObject>(resoucePath);
    return _prefab.get();
}

}  // namespace Tumblewick
