/*
 * Finds, moves, turns and clears transforms, treating a null transform as nothing to do. The
 * setters read the current vector, replace the components that are not NaN and write it back
 * whole. AddButtonListener builds on FindDeep, so its result depends on that search order.
 */
#include "game/core/utils/TransformExt.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Tumblewick {
namespace {

float Keep(float current, float written) { return std::isnan(written) ? current : written; }

engine::Vec3 Keep(engine::Vec3 current, float x, float y, float z) {
    return {Keep(current.x, x), Keep(current.y, y), Keep(current.z, z)};
}

}  // namespace

// Checks all direct children before going deeper, so a direct child wins over a deeper match under
// an earlier sibling. The recursive call accepts a null child. The transform itself is never a
// match.
engine::Transform* TransformExt::FindDeep(engine::Transform* transform, const std::string& name) {
    if (!transform) return nullptr;
    const int n = transform->childCount();
    for (int i = 0; i < n; ++i) {
        engine::Transform* child = transform->GetChild(i);
        if (child && child->name() == name) return child;
    }
    for (int i = 0; i < n; ++i)
        if (engine::Transform* found = FindDeep(transform->GetChild(i), name)) return found;
    return nullptr;
}

void TransformExt::SetPosition(engine::Transform* transform, float x, float y, float z) {
    if (transform) transform->SetPosition(Keep(transform->position(), x, y, z));
}

void TransformExt::SetLocalPosition(engine::Transform* transform, float x, float y, float z) {
    if (transform) transform->SetLocalPosition(Keep(transform->localPosition(), x, y, z));
}

void TransformExt::SetLocalRotation(engine::Transform* transform, float x, float y, float z) {
    if (transform) transform->SetLocalEulerAngles(Keep(transform->localEulerAngles(), x, y, z));
}

void TransformExt::SetLocalScale(engine::Transform* transform, float x, float y, float z) {
    if (transform) transform->SetLocalScale(Keep(transform->localScale(), x, y, z));
}

void TransformExt::LookAt2D(engine::Transform* transform, engine::Vec2 point) {
    if (!transform) return;
    const engine::Vec2 dir = (point - transform->position().xy()).Normalized();
    transform->SetRight(dir);
}

void TransformExt::LookAt(engine::Transform* transform, engine::Vec3 point) {
    if (!transform) return;
    // Only the in-plane part turns a 2D object.
    const engine::Vec3 dir = (point - transform->position()).Normalized();
    transform->SetRight(dir.xy());
}

void TransformExt::SetLayerRecursively(engine::Transform* transform, int layer) {
    if (transform && transform->gameObject()) transform->gameObject()->SetLayerRecursively(layer);
}

bool TransformExt::AddButtonListener(engine::Transform* transform, const std::string& name,
                                     std::function<void()> callback) {
    engine::Transform* found = FindDeep(transform, name);
    // Only the first match is examined: if it has no button, a later descendant of the same name
    // is not tried.
    auto* button = found && found->gameObject() ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Warning("AddButtonListener: no button \"" + name + "\" under " +
                                 (transform && transform->gameObject() ? transform->gameObject()->name() : "nothing"),
                             transform ? transform->gameObject() : nullptr);
        return false;
    }
    button->onClick.AddListener(std::move(callback));
    return true;
}

void TransformExt::DestroyChildren(engine::Transform* transform) {
    if (!transform) return;
    // Counting down keeps the remaining indexes valid even if a child leaves the list at once.
    for (int i = transform->childCount() - 1; i >= 0; --i)
        if (engine::Transform* child = transform->GetChild(i)) engine::Destroy(child->gameObject());
}

}  // namespace Tumblewick
