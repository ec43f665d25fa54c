#include "game/ui/controls/RectMultilSelectController.h"
#include <algorithm>
#include <cmath>
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/objects/base/IObjectItem.h"
#include "game/world/GameplayMgr.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ShapeList.h"

namespace Tumblewick {

std::function<engine::GameObject*(engine::GameObject*)> RectMultilSelectController::joinedVehicleOf;

namespace {

std::vector<engine::Ref<engine::GameObject>>* SelectionList() {
    GameMgr* game = GameMgr::instance;
    GameplayMgr* world = game ? game->gameplayMgr.Get() : nullptr;
    return world ? &world->multilObjectSelected : nullptr;
}

IObjectItem* ItemOf(engine::GameObject* object) { return object ? object->GetComponent<IObjectItem>() : nullptr; }

}  // namespace

void RectMultilSelectController::OnCreated() {
    if (!boxCollider2D) boxCollider2D = GetComponent<engine::BoxCollider2D>();
    if (!spriteRenderer) spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void RectMultilSelectController::OnEnabled() {
    isIgnoreTrigger = false;
    totalObjectSelected = 0;
    ForgetContacts();
}

void RectMultilSelectController::OnDisabled() {
    totalObjectSelected = 0;
    ForgetContacts();
}

void RectMultilSelectController::ForgetContacts() {
    colliders_.clear();
    selected_.clear();
    skippedLast_ = false;
}

int RectMultilSelectController::ContactsOf(engine::GameObject* object) const {
    auto it = selected_.find(engine::Ref<engine::GameObject>(object));
    return it == selected_.end() ? 0 : it->second.contacts;
}

void RectMultilSelectController::OnFrame() {
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    engine::BoxCollider2D* box = boxCollider2D.Get();
    if (!sprite || !box) return;
    const engine::Vec2 drawn = sprite->size();
    // Only a changed rectangle rebuilds the box; the physics takes no side under its minimum.
    const engine::Vec2 size{std::max(std::fabs(drawn.x), engine::ShapeList::kMinSize),
                            std::max(std::fabs(drawn.y), engine::ShapeList::kMinSize)};
    const bool moving = drawn.x != lastDrawn_.x || drawn.y != lastDrawn_.y;
    lastDrawn_ = drawn;
    if (size.x == appliedSize_.x && size.y == appliedSize_.y && box->size().x == size.x && box->size().y == size.y) {
        skippedLast_ = false;
        return;
    }
    // Rebuilding the box makes the physics find every pair inside it again, which over a
    // crowded map costs more than the rest of the rectangle together. While the finger keeps
    // moving the box is rebuilt every second frame; a rectangle held still is matched at once.
    if (moving && !skippedLast_) {
        skippedLast_ = true;
        return;
    }
    skippedLast_ = false;
    appliedSize_ = size;
    box->SetSize(size);
    // Drawn from the touch-down corner toward the finger, whichever way it went.
    box->SetOffset(drawn * 0.5f);
}

engine::GameObject* RectMultilSelectController::ItemObjectOf(const engine::Trigger2D& trigger) {
    engine::Collider2D* other = trigger.otherCollider.Get();
    engine::GameObject* own = other ? other->gameObject() : nullptr;
    if (ItemOf(own)) return own;
    engine::GameObject* body = trigger.gameObject.Get();
    return ItemOf(body) ? body : nullptr;
}

void RectMultilSelectController::OnTriggerEntered(const engine::Trigger2D& trigger) {
    if (isIgnoreTrigger) return;
    engine::GameObject* object = ItemObjectOf(trigger);
    if (!object) return;
    const engine::Ref<engine::Collider2D> collider = trigger.otherCollider;
    if (colliders_.count(collider)) return;  // already counted
    // A part joined to its vehicle stands for the vehicle.
    engine::GameObject* owner = object;
    if (joinedVehicleOf)
        if (engine::GameObject* vehicle = joinedVehicleOf(object)) owner = vehicle;
    const engine::Ref<engine::GameObject> key(owner);
    colliders_.emplace(collider, key);
    Selected& entry = selected_[key];
    if (++entry.contacts > 1) return;  // the object is inside already
    auto* list = SelectionList();
    if (!list || std::find(list->begin(), list->end(), key) != list->end()) return;
    entry.added = true;
    ++totalObjectSelected;
    if (IObjectItem* item = ItemOf(owner)) item->ShowHighLight(GameConst::ColorHighlightYellow);
    list->push_back(key);
}

void RectMultilSelectController::OnTriggerExited(const engine::Trigger2D& trigger) {
    if (isIgnoreTrigger) return;
    auto counted = colliders_.find(trigger.otherCollider);
    if (counted == colliders_.end()) return;  // never counted (not selectable, or ignored)
    const engine::Ref<engine::GameObject> key = counted->second;
    colliders_.erase(counted);
    auto it = selected_.find(key);
    if (it == selected_.end()) return;
    if (--it->second.contacts > 0) return;  // another of its colliders is still inside
    const bool added = it->second.added;
    selected_.erase(it);
    if (!added) return;
    --totalObjectSelected;
    if (IObjectItem* item = ItemOf(key.Get())) item->HideHighLight();
    if (auto* list = SelectionList()) {
        auto at = std::find(list->begin(), list->end(), key);
        if (at != list->end()) list->erase(at);
    }
}

TW_REGISTER_COMPONENT(RectMultilSelectController)

}  // namespace Tumblewick
