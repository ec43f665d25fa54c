// What the finger does once it is down: holding and dragging an object with a joint, dragging a
// new item out of the catalogue and dropping it, the multi-select rectangle, the preview line
// of a connecting tool, steering a power's temporary object, and the selection operations of
// the gameplay screen.
#include <algorithm>
#include "game/core/pool/ObjectPool.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameLayers.h"
#include "game/core/events/GameEvents.h"
#include "game/core/startup/GameMgr.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ui/controls/RectMultilSelectController.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ShapeList.h"

namespace Tumblewick {
namespace {

// A null object, or one without the component, gives null, so hit results and expired references
// can be passed in unchecked.
IObjectItem* ObjectItemOf(engine::GameObject* object) { return object ? object->GetComponent<IObjectItem>() : nullptr; }

void HideHighLightOf(engine::GameObject* object) {
    if (IObjectItem* item = ObjectItemOf(object)) item->HideHighLight();
}

void ShowHighLightOf(engine::GameObject* object, engine::Rgba8 color) {
    if (IObjectItem* item = ObjectItemOf(object)) item->ShowHighLight(color);
}

// Seconds on the clock that tap and long-press windows are timed on.
float TouchClock() { return static_cast<float>(engine::Time::unscaledTime()); }

}  // namespace

// Null both when the rectangle sprite is gone and when no controller sits in its parent chain.
// Callers treat the two alike and fall back to the sprite's own object if there still is one.
RectMultilSelectController* GameplayMgr::RectController() const {
    engine::SpriteRenderer* rect = rectangeMultilSelect.Get();
    return rect ? rect->GetComponentInParent<RectMultilSelectController>() : nullptr;
}

// ------------------------------------------------------------------ the finger moves

void GameplayMgr::OnTouchMove(TouchState& s) { OnTouchMoveAt(s, engine::Input::GetTouch(0).position); }

void GameplayMgr::OnMouseMove(TouchState& s) { OnTouchMoveAt(s, engine::Input::mousePosition()); }

// The long-press test comes first and reads isTouchNoMove as the earlier moves left it; only
// afterwards is this move's distance judged. Since a started rectangle changes resultPointerDown
// before the switch, the same call already sizes it.
void GameplayMgr::OnTouchMoveAt(TouchState& s, engine::Vec2 screenPos) {
    const engine::Vec2 finger = FingerWorld(screenPos);

    // 1: a still press on no object long enough starts the multi-select rectangle.
    if (s.isTouchNoMove && !s.hitResult && resultPointerDown != PointerDownResult::MultilSelect &&
        itemSelected != ObjectId::Pull && TouchClock() - s.timeTouchDown > GameConst::MaxDeltaTimeTouchDragSelect) {
        // Whatever the press had begun is undone before the mode changes, so the rectangle starts
        // with no joint, no power preview and an empty selection. The condition above excludes
        // MultilSelect, so this runs once until the finger is lifted.
        DestroyHoldJoint();
        if (categorySelected == CategoryId::Power) ReleasePowerPreview();
        ClearMultiSelection();
        if (engine::SpriteRenderer* rect = rectangeMultilSelect.Get()) {
            RectMultilSelectController* controller = RectController();
            if (controller) {
                // The flag and the box size are set before the object is switched on, so it
                // becomes active already listening and with a minimal box. OnTouchUpAt raises the
                // flag again.
                controller->isIgnoreTrigger = false;
                // The smallest box the physics takes: the drawn size grows it from here.
                if (engine::BoxCollider2D* box = controller->boxCollider2D.Get())
                    box->SetSize(engine::Vec2{engine::ShapeList::kMinSize, engine::ShapeList::kMinSize});
            }
            // The controller may sit on a parent of the sprite, and then that parent is what gets
            // switched. OnTouchUpAt makes the same choice when hiding, and the two must agree or
            // the rectangle stays on screen.
            engine::GameObject* rectRoot = controller ? controller->gameObject() : rect->gameObject();
            rectRoot->SetActive(true);
            rectRoot->transform()->SetPosition(engine::Vec3{s.startTouchDown, 0});
        }
        // Set even when there is no rectangle sprite: the press then still stops being a pan and
        // places nothing when lifted.
        resultPointerDown = PointerDownResult::MultilSelect;
    }

    // 2
    s.worldTouchPos = finger;
    // This only ever clears the flag. A finger that strays past the limit and comes back no longer
    // counts as still, so it can neither start the rectangle nor place an item as a tap.
    if (engine::Vec2::Distance(finger, s.startTouchDown) > GameConst::MaxDeltaDistanceTouchClick) s.isTouchNoMove = false;

    // 3
    switch (resultPointerDown) {
        case PointerDownResult::None: {
            engine::GameObject* power = itemPowerTemp.Get();
            if (categorySelected != CategoryId::Power || !power) break;
            engine::Transform* t = power->transform();
            if (itemSelected == ObjectId::Fire) {
                // Fire stays where it is and turns its up axis to the finger. With the finger
                // exactly on it there is no direction to normalise, so it keeps its last rotation.
                const engine::Vec2 toFinger = finger - t->position().xy();
                if (toFinger.SqrLength() > 0) t->SetUp(toFinger.Normalized());
            } else if (itemSelected == ObjectId::Pull) {
                // Pull goes to the finger itself. The long-press test above leaves Pull out, so
                // holding it still does not turn into a selection.
                t->SetPosition(engine::Vec3{finger, 0});
            }
            break;
        }
        case PointerDownResult::Object: {
            if (categorySelected != CategoryId::Tool) {
                if (engine::Rigidbody2D* target = rigiTarget.Get()) {
                    engine::Transform* t = target->transform();
                    const engine::Vec2 p = t->position().xy();
                    // Inside the dead zone the target rests; outside it covers a fixed fraction of
                    // the remaining gap per call. With a fraction of 0.25, for instance, a gap of
                    // 8 becomes 6, then 4.5. The step counts calls, not seconds, so the speed
                    // follows how often moves arrive.
                    if (engine::Vec2::Distance(p, finger) > kFollowDeadZone)
                        t->SetPosition(engine::Vec3{p + (finger - p) * kFollowFraction, t->position().z});
                }
                if (IsPaused()) {
                    // No joint works while paused: the object itself goes to the finger,
                    // except onto ground.
                    const engine::QueryFilter2D ground(GameLayers::maskGround);
                    // A cast with no direction and no distance is an overlap test around the
                    // finger. The break leaves the whole case, so over ground the held object
                    // stays where the last move put it.
                    if (engine::Physics2D::CircleCast(finger, kPausedGroundRadius, engine::Vec2{0, 0}, 0, ground)) break;
                    if (engine::GameObject* held = HitObject(s.hitResult))
                        held->transform()->SetPosition(engine::Vec3{finger, 0});
                }
                break;
            }
            engine::Transform* line = lineConnectPreview.Get();
            if (!line) break;
            // The line starts at its own position and is stretched by its x scale. From (1, 1) to
            // a finger at (4, 5), toFinger is (3, 4), so scale.x becomes 5 and the right axis
            // (0.6, 0.8). At zero length the old direction is kept.
            const engine::Vec2 from = line->position().xy();
            const engine::Vec2 toFinger = finger - from;
            engine::Vec3 scale = line->localScale();
            scale.x = toFinger.Length();
            line->SetLocalScale(scale);
            if (toFinger.SqrLength() > 0) line->SetRight(toFinger.Normalized());
            const engine::RaycastHit2D h = PickSelectableAt(engine::Vec3{finger, 0});
            if (h) {
                // hitTargetConnect is the only record of which object was lit as target, so the
                // old one must lose its mark before the new hit overwrites it.
                if (s.hitTargetConnect && !(s.hitTargetConnect == h) &&
                    s.hitTargetConnect.collider != s.hitResult.collider)
                    // (The start object was never marked as a target, so it keeps its mark.)
                    HideHighLightOf(HitObject(s.hitTargetConnect));
                s.hitTargetConnect = h;
                if (h.collider != s.hitResult.collider) ShowHighLightOf(HitObject(h), GameConst::ColorHighlightBlue);
            } else if (s.hitTargetConnect) {
                // Off every selectable object the target is forgotten as well as unlit, so a lift
                // here hands CreateToolConnection an empty target hit.
                if (s.hitTargetConnect.collider != s.hitResult.collider) HideHighLightOf(HitObject(s.hitTargetConnect));
                s.hitTargetConnect = {};
            }
            break;
        }
        case PointerDownResult::ItemUI: {
            engine::GameObject* dragged = s.objectDrag.Get();
            if (!dragged) break;
            engine::Transform* t = dragged->transform();
            const engine::Vec2 p = t->position().xy();
            // The same easing as for a held object, but on the dragged copy itself and with z
            // forced to 0.
            if (engine::Vec2::Distance(p, finger) > kFollowDeadZone)
                t->SetPosition(engine::Vec3{p + (finger - p) * kFollowFraction, 0});
            break;
        }
        case PointerDownResult::Move:
            // PanStep does its own conversion, so it gets the screen position and not the world
            // point. It does nothing while the camera follows objects.
            PanStep(s, screenPos);
            break;
        case PointerDownResult::MultilSelect:
            // The size is signed: from a start at (5, 5) to a finger at (2, 7) it is (-3, 2). The
            // anchor therefore stays at the start point whichever way the finger goes.
            if (engine::SpriteRenderer* rect = rectangeMultilSelect.Get())
                rect->SetSize(engine::Vec2{finger.x - s.startTouchDown.x, finger.y - s.startTouchDown.y});
            break;
    }
}

// ------------------------------------------------------------------ the finger is lifted

void GameplayMgr::OnTouchUp(TouchState& s) { OnTouchUpAt(s, engine::Input::GetTouch(0).position); }

void GameplayMgr::OnMouseUp(TouchState& s) { OnTouchUpAt(s, engine::Input::mousePosition()); }

// The joint and the power preview go first, whatever the press was. The switch then finishes the
// press by its mode, and only after that is the mode reset, because the switch depends on it.
void GameplayMgr::OnTouchUpAt(TouchState& s, engine::Vec2 screenPos) {
    const engine::Vec2 finger = FingerWorld(screenPos);
    // 1-2
    DestroyHoldJoint();
    if (categorySelected == CategoryId::Power) ReleasePowerPreview();

    // 3
    switch (resultPointerDown) {
        case PointerDownResult::Move:
            // A press on empty map is both a possible pan and a possible tap. It places an item
            // only if the finger stayed within the click distance and was lifted in time.
            if (s.isTouchNoMove && TouchClock() - s.timeTouchDown < GameConst::MaxDeltaTimeTouchSpawnItem)
                SpawnSelectedItemAt(finger);
            break;
        case PointerDownResult::ItemUI: {
            engine::GameObject* dropped = s.objectDrag.Get();
            if (!dropped) break;
            // The living test comes first, so an object that also has an IObjectItem is dropped as
            // a living one.
            if (ILiveObject* live = dropped->GetComponent<ILiveObject>()) {
                s.worldTouchPos = finger;
                if (IsInsideGround(s.worldTouchPos)) {
                    // Destroyed before EndDrag and before it is registered or takes a layer, so no
                    // list or layer needs putting right.
                    engine::Destroy(dropped);
                    break;
                }
                live->EndDrag();
                // The layer its drag started with.
                if (auto* human = dropped->GetComponent<HumanController>()) TakeHumanLayer(human->initLayer);
                // Living objects are kept in a list of their own besides the registry;
                // SpawnSavedObject does the same, and removal has to cover both.
                livingObjects.push_back(dropped);
                AddObjectToList(dropped, EnumKey(objectID));
            } else if (IObjectItem* item = dropped->GetComponent<IObjectItem>()) {
                if (IsInsideGround(s.worldTouchPos)) {
                    engine::Destroy(dropped);
                    break;
                }
                item->EndDrag();
                AddObjectToList(dropped, EnumKey(objectID));
            }
            break;
        }
        case PointerDownResult::Object: {
            engine::GameObject* held = HitObject(s.hitResult);
            // Runs for every category, before the tool check: a held object is told of its release
            // even when no connection follows.
            if (IObjectItem* item = ObjectItemOf(held)) item->DropObject();
            if (categorySelected != CategoryId::Tool) break;
            // The line came from the pool and goes back to it. The reference is then reset so that
            // no later move stretches a line already handed back.
            if (engine::Transform* line = lineConnectPreview.Get()) ObjectPool::Despawn(line->gameObject(), false);
            lineConnectPreview.Reset();
            if (s.hitResult) HideHighLightOf(held);
            if (s.hitTargetConnect) HideHighLightOf(HitObject(s.hitTargetConnect));
            // The target hit may be empty when the finger is lifted over nothing selectable; the
            // finger position is passed along for that end.
            CreateToolConnection(s.hitResult, s.hitTargetConnect, finger);
            break;
        }
        case PointerDownResult::None:
        case PointerDownResult::MultilSelect:
            break;
    }

    // 4-7
    resultPointerDown = PointerDownResult::None;
    RectMultilSelectController* controller = RectController();
    // The selection is settled while the rectangle is still active. The ignore flag is then raised
    // before the object is switched off, so it already holds for anything the switching off sets
    // in motion.
    if (controller && controller->totalObjectSelected > 0) SelectPriorityObject();
    if (controller) {
        controller->isIgnoreTrigger = true;
        controller->gameObject()->SetActive(false);
    } else if (engine::SpriteRenderer* rect = rectangeMultilSelect.Get()) {
        rect->gameObject()->SetActive(false);
    }
    if (screen.hideMenuMiniAction) screen.hideMenuMiniAction();
}

// ------------------------------------------------------------------ selection

engine::RaycastHit2D GameplayMgr::PickSelectableAt(engine::Vec3 point) {
    // Zero direction and distance make this an overlap test, so a finger within kPickRadius of a
    // selectable shape still picks it.
    return engine::Physics2D::CircleCast(point.xy(), kPickRadius, engine::Vec2{0, 0}, 0,
                                         engine::QueryFilter2D(GameLayers::maskCanSelect));
}

// Entries whose object no longer exists are passed over. objectSelected is not touched here.
void GameplayMgr::ClearMultiSelection() {
    for (const auto& entry : multilObjectSelected) HideHighLightOf(entry.Get());
    multilObjectSelected.clear();
}

void GameplayMgr::DeselectAll() {
    ClearMultiSelection();
    if (screen.hideAllMenuControll) screen.hideAllMenuControll();
    if (screen.hideMenuActionAndMenuItem) screen.hideMenuActionAndMenuItem();
    if (screen.forceShowMenuItem) screen.forceShowMenuItem();
}

void GameplayMgr::ShowSelectedObjectMenu() {
    engine::GameObject* selected = objectSelected.Get();
    IObjectItem* item = ObjectItemOf(selected);
    if (!item) return;
    item->ShowHighLight(GameConst::ColorHighlightYellow);
    const CategoryId category = item->GetCategoryItem();
    // Power and tool items are highlighted but open no action menu.
    if (category == CategoryId::Power || category == CategoryId::Tool) return;
    if (screen.showMenuAction) screen.showMenuAction(category);
    GameMgr* game = GameMgr::instance;
    if (game && game->gameEvents && game->gameEvents->onHideRangeAttack.Count() > 0)
        game->gameEvents->onHideRangeAttack.Raise();
    if (category == CategoryId::Living)
        if (auto* actions = selected->GetComponent<IObjectActions>()) actions->CheckAutoAttack();
}

// The highest ranked category wins, and on a tie the later entry does, since only a strictly lower
// rank is passed over. If Living ranked above Material, a list of human A, crate, human B would
// select B. The search starts from Material, so that category must be in the rank table: at()
// throws on a missing key.
void GameplayMgr::SelectPriorityObject() {
    if (multilObjectSelected.empty()) return;
    CategoryId best = CategoryId::Material;
    const auto& ranks = GameConst::PriorityMenuActionCategory;
    for (const auto& entry : multilObjectSelected) {
        engine::GameObject* object = entry.Get();
        IObjectItem* item = ObjectItemOf(object);
        if (!item) continue;
        const CategoryId category = item->GetCategoryItem();
        // Done for every living entry, not just the one that ends up selected.
        if (category == CategoryId::Living)
            if (auto* actions = object->GetComponent<IObjectActions>()) actions->CheckAutoAttack();
        auto rank = ranks.find(category);
        if (rank == ranks.end() || rank->second < ranks.at(best)) continue;
        best = category;
        objectSelected = object;
    }
    if (screen.showMenuAction) screen.showMenuAction(best);
}

// Counts humans, not parts: a head and an arm of one human plus a leg of another give 2. It also
// has a side effect: when exactly one human is found, that human becomes objectSelected.
int GameplayMgr::GetTotalHumanSelected() {
    std::vector<engine::GameObject*> humans;
    for (const auto& entry : multilObjectSelected) {
        engine::GameObject* object = entry.Get();
        auto* part = object ? object->GetComponent<BaseBodyPartController>() : nullptr;
        engine::GameObject* human = part ? part->GetParentObject() : nullptr;
        if (human && std::find(humans.begin(), humans.end(), human) == humans.end()) humans.push_back(human);
    }
    if (humans.size() == 1) objectSelected = humans.front();
    return static_cast<int>(humans.size());
}

// A selected part stands for its whole: a body part removes its human, a piece of clothing its
// outfit, anything else just itself. Each is taken out of the world's lists before it is
// destroyed.
void GameplayMgr::DestroyObjectSelected() {
    for (const auto& entry : multilObjectSelected) {
        engine::GameObject* object = entry.Get();
        if (!object) continue;
        if (auto* part = object->GetComponent<BaseBodyPartController>()) {
            engine::GameObject* human = part->GetParentObject();
            if (!human) continue;
            // Two parts of one human give its own layer back once: only the first finds it
            // registered.
            UnregisterReturningLayer(human);
            livingObjects.Remove(human);
            engine::Destroy(human);
        } else if (auto* piece = object->GetComponent<ClothesPartController>()) {
            engine::GameObject* outfit = piece->GetparentControll();
            allObjects.Remove(engine::Ref<engine::GameObject>(outfit));
            engine::Destroy(outfit);
        } else {
            UnregisterReturningLayer(object);
            engine::Destroy(object);
        }
    }
    multilObjectSelected.clear();
}

}  // namespace Tumblewick
