#pragma once
// The pool of one template: a last-in-first-out stack of inactive copies.
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tumblewick {

class PrefabPool {
public:
    PrefabPool(const engine::GameObject* prefab, int capacity);

    // Running number of the next new copy.
    int nextId = 1;
    // Inactive copies, the most recently returned last. Copies the scene destroyed stay here
    // as dead handles and are skipped.
    std::vector<engine::Ref<engine::GameObject>> inactive;
    // The copy handed out last; cleared by any despawn into this pool.
    engine::Ref<engine::GameObject> lastObjectActive;
    // The template this pool copies.
    engine::WeakRef prefab;

    // The most recently returned live copy, or a new one; placed, then activated.
    engine::GameObject* Spawn(engine::Vec3 position, float rotation);
    // A copy at the world origin, then parented under `parent` keeping its world placement.
    engine::GameObject* SpawnUnder(engine::Transform* parent);
    // Deactivates the copy and stacks it (once: a copy already in the stack is left alone).
    void Despawn(engine::GameObject* copy);

    // Text around the running number in the names of new copies: "Bullet (3)".
    static constexpr const char* kNameOpen = " (";
    static constexpr const char* kNameClose = ")";
};

}  // namespace Tumblewick
