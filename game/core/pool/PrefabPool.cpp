/*
 * Keeps the inactive copies of one template as a stack: Spawn pops from the back, Despawn pushes
 * there, and a new copy is made only when no live one is left. The isInPool flag of PoolMember
 * keeps a copy from being pushed twice. The stack holds handles and does not own the copies.
 */
#include "game/core/pool/PrefabPool.h"
#include "game/core/pool/PoolMember.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Tumblewick {

PrefabPool::PrefabPool(const engine::GameObject* source, int capacity) : prefab(source) {
    if (capacity > 0) inactive.reserve(static_cast<size_t>(capacity));
}

engine::GameObject* PrefabPool::Spawn(engine::Vec3 position, float rotation) {
    engine::GameObject* copy = nullptr;
    // Copies destroyed meanwhile (or about to be, at the end of this frame) are dropped.
    while (!copy && !inactive.empty()) {
        engine::Ref<engine::GameObject> top = inactive.back();
        inactive.pop_back();
        lastObjectActive = top;
        engine::GameObject* g = top.Get();
        // The handle has already been popped, so this drops it for good and the loop tries the
        // next one down.
        if (!g || g->IsDestroying()) continue;
        copy = g;
        if (auto* member = copy->GetComponent<PoolMember>()) member->isInPool = false;
    }
    if (!copy) {
        auto* source = static_cast<const engine::GameObject*>(prefab.Get());
        if (!source) {
            engine::Log::Error("Object pool: the template of this pool no longer exists");
            return nullptr;
        }
        copy = engine::Instantiate(source, position, rotation);
        if (!copy) return nullptr;
        copy->SetName(source->name() + kNameOpen + std::to_string(nextId) + kNameClose);
        // A failed instantiation has returned before this point and uses up no number.
        ++nextId;
        copy->AddComponent<PoolMember>()->myPool = this;
        lastObjectActive = copy;
    }
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    // Enable-time behaviour runs now, after the copy has been placed.
    copy->SetActive(true);
    return copy;
}

engine::GameObject* PrefabPool::SpawnUnder(engine::Transform* parent) {
    engine::GameObject* copy = Spawn(engine::Vec3{0, 0, 0}, 0);
    // The copy is already active when it gets its parent, so its enable-time code runs before the
    // parent is set.
    if (copy && parent) copy->transform()->SetParent(parent, true);
    return copy;
}

void PrefabPool::Despawn(engine::GameObject* copy) {
    if (!copy) return;
    auto* member = copy->GetComponent<PoolMember>();
    if (member && member->isInPool) {
        engine::Log::Warning("Object pool: \"" + copy->name() + "\" is already back in its pool", copy);
        return;
    }
    // Set before the deactivation, so that a despawn of the same copy from its disable-time code
    // meets the check above and does not stack it twice.
    if (member) member->isInPool = true;
    copy->SetActive(false);
    inactive.emplace_back(copy);
    lastObjectActive.Reset();
}

}  // namespace Tumblewick
