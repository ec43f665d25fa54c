// The object action menu: the bars of every category, built once when the screen wakes, in
// the list layout or the ring layout that follows the selected object; showing a bar with its
// marks and setting panels brought up to date; hiding it. The dispatch of a button is in
// ActionDispatch.cpp.
#include <algorithm>
#include "game/ui/gameplay/ActionBars.h"
#include "game/ui/gameplay/ActionButton.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/TransformExt.h"
#include "game/objects/base/IObjectActions.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/services/RemoteConfigMgr.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"

namespace Tumblewick {

namespace {

GameplayMgr* World() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameplayMgr.Get() : nullptr;
}

// Creatures come with their own controller; the menu only needs to know one is there, so it
// asks by the component's name.
bool IsCreature(engine::GameObject* object) {
    if (!object) return false;
    for (const auto& c : object->components())
        if (c && std::string_view(c->TypeName()) == "AlienBugController") return true;
    return false;
}

// Within [low, high]; a box not set up yet (low above high) leaves the value as it is.
float Within(float v, float low, float high) { return low <= high ? std::clamp(v, low, high) : v; }

void SetShown(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

// ------------------------------------------------------------------ buttons and marks

engine::Transform* UIGameplay::MenuActionButton(CategoryId category, ObjectAction action) const {
    auto it = dictButtonsActionUI.find({category, action});
    return it == dictButtonsActionUI.end() ? nullptr : it->second.Get();
}

bool UIGameplay::IsActionMarkOn(CategoryId category, ObjectAction action) const {
    return ActionButton::IsMarkOn(MenuActionButton(category, action));
}

void UIGameplay::SetActionMark(CategoryId category, ObjectAction action, bool on) {
    ActionButton::SetMark(MenuActionButton(category, action), on);
}

void UIGameplay::SwitchOffActionMarks(CategoryId category) {
    for (auto& [key, button] : dictButtonsActionUI)
        if (key.first == category) ActionButton::SetMark(button.Get(), false);
}

bool UIGameplay::IsRingLayout() {
    return RemoteConfigMgr::ReadInteger(RemoteConfigKey::ShowNewMenuAction) > 0;
}

// ------------------------------------------------------------------ the wake's steps

void UIGameplay::SetupMenuActionLayout() {
    engine::RectTransform* container = rectContainMenuAction.Get();
    if (!container) return;
    const bool ring = IsRingLayout();
    if (engine::Transform* side = container->transform()->FindChild(kMenuActionSideName))
        if (auto* rect = engine::RectOf(side->gameObject())) {
            const engine::Vec2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({ring ? kMenuActionSideXRing : kMenuActionSideXList, at.y});
        }
    if (!ring) return;
    container->SetPivot({0.5f, 0.5f});
    container->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    container->SetSizeDelta({ActionBars::kRingSize, ActionBars::kRingSize});
}

void UIGameplay::BuildMenuActionBars() {
    engine::RectTransform* container = rectContainMenuAction.Get();
    GameMgr* game = GameMgr::instance;
    if (!container || !game || !game->gameDataMgr) return;
    const bool ring = IsRingLayout();
    if (ring && !ringBackdropPrefab_)
        ringBackdropPrefab_ = engine::Resources::Load<engine::GameObject>(ActionBars::kRingBackdropPath);
    for (const auto& [category, actions] : game->gameDataMgr->dictActionOfCategoryItem) {
        const std::vector<DataAction> records = game->gameDataMgr->GetActionsOfCategory(category);
        const CategoryId c = category;
        auto bind = [this, c](const DataAction& record, engine::Transform* button) {
            const ObjectAction action = record.actionId;
            std::function<void()> down, up;
            if (action == ObjectAction::Active) {
                down = [this, c] { OnPressAction(c, ObjectAction::Active, nullptr); };
                up = [this, c] { OnReleaseAction(c, ObjectAction::Active, nullptr); };
            }
            ActionButton::Bind(button, [this, c, action] { OnClickAction(c, action, nullptr); }, down, up);
            dictButtonsActionUI[{c, action}] = engine::Ref<engine::Transform>(button);
        };
        engine::GameObject* bar =
            ring ? ActionBars::BuildRing(container->transform(),
                                         {menuActionCirclePrefab.get(), itemActionPrefabCircle.get(), ringBackdropPrefab_.get()},
                                         records, bind)
                 : ActionBars::BuildList(container->transform(),
                                         {menuActionPrefab.get(), groupItemAction.get(), itemActionPrefab.get()}, records,
                                         bind);
        if (bar) dictMenuActionBars[category] = engine::Ref<engine::GameObject>(bar);
    }
}

void UIGameplay::OrderMenuActionChildren() {
    engine::RectTransform* container = rectContainMenuAction.Get();
    if (!container) return;
    if (engine::Transform* side = container->transform()->FindChild(kMenuActionSideName)) side->SetAsLastSibling();
}

// ------------------------------------------------------------------ showing and hiding

void UIGameplay::ShowControllButton(bool show) {
    if (engine::Transform* button = MenuActionButton(CategoryId::Living, ObjectAction::Controll))
        button->gameObject()->SetActive(show);
}

void UIGameplay::ShowMenuAction(CategoryId category) {
    GameplayMgr* world = World();
    engine::RectTransform* container = rectContainMenuAction.Get();
    if (!world || !container) return;

    // 1-3
    if (IsRingLayout()) {
        engine::GameObject* selected = world->objectSelected.Get();
        StartMenuFollow(selected ? selected->transform() : nullptr);
    } else if (engine::RectTransform* items = rectContainMenuItem.Get()) {
        items->gameObject()->SetActive(false);
    }
    container->gameObject()->SetActive(true);
    HidePanelTeam();
    for (auto& [c, bar] : dictMenuActionBars) SetShown(bar.Get(), false);
    if (auto it = dictMenuActionBars.find(category); it != dictMenuActionBars.end()) SetShown(it->second.Get(), true);

    // 4: several objects. The marks are the toggles from here on, so every bar starts them
    // off, whatever a single selection of its category showed last.
    if (world->multilObjectSelected.size() >= 2) {
        HidePanelGravity();
        HidePanelResize();
        HidePanelRangeAttack();
        if (category == CategoryId::Living) {
            bool anyPart = false;
            for (const auto& entry : world->multilObjectSelected)
                if (engine::GameObject* o = entry.Get(); o && o->GetComponent<BaseBodyPartController>()) anyPart = true;
            ShowControllButton(anyPart);
        }
        SwitchOffActionMarks(category);
        return;
    }

    // 5: one object; its states set the marks and the panels.
    engine::GameObject* selected = world->objectSelected.Get();
    if (IObjectActions* actions = selected ? selected->GetComponent<IObjectActions>() : nullptr) {
        for (const auto& [action, on] : actions->GetStateAllAction()) {
            engine::Transform* button = MenuActionButton(category, action);
            if (!button) continue;
            ActionButton::SetMark(button, on);
            switch (action) {
                case ObjectAction::AutoAttack: on ? ShowPanelRangeAttack() : HidePanelRangeAttack(); break;
                case ObjectAction::ChangeGravity: on ? ShowPanelGravity() : HidePanelGravity(); break;
                case ObjectAction::Resize: on ? ShowPanelResize() : HidePanelResize(); break;
                default: break;
            }
        }
    }

    // 6
    if (category != CategoryId::Living) {
        HidePanelRangeAttack();
        return;
    }
    if (world->multilObjectSelected.empty()) {
        ShowControllButton(false);
        return;
    }
    engine::GameObject* first = world->multilObjectSelected.front().Get();
    ShowControllButton(first && first->GetComponent<BaseBodyPartController>() && !IsCreature(first));
}

void UIGameplay::StartMenuFollow(engine::Transform* target) {
    if (corouActionFollow) StopCoroutine(corouActionFollow);
    corouActionFollow = StartCoroutine(MenuFollowRoutine(engine::Ref<engine::Transform>(target)));
}

engine::Routine UIGameplay::MenuFollowRoutine(engine::Ref<engine::Transform> target) {
    if (engine::RectTransform* container = rectContainMenuAction.Get()) container->gameObject()->SetActive(false);
    while (true) {
        engine::RectTransform* container = rectContainMenuAction.Get();
        engine::Transform* followed = target.Get();
        if (!container) co_return;
        if (!followed) {
            container->gameObject()->SetActive(false);
            co_return;
        }
        GameMgr* game = GameMgr::instance;
        if (engine::Camera* camera = game ? game->mainCamera.Get() : nullptr) {
            const engine::Vec3 screen = camera->WorldToScreen(followed->position());
            const engine::Vec3 local = transform()->InverseTransformPoint({screen.x, screen.y, 0});
            container->SetAnchoredPosition({Within(local.x, minXMenuAction, maxXMenuAction),
                                            Within(local.y, minYMenuAction, maxYMenuAction)});
        }
        co_await engine::NextFrame();
    }
}

void UIGameplay::HideMenuAction() {
    if (engine::RectTransform* container = rectContainMenuAction.Get()) container->gameObject()->SetActive(false);
    if (corouActionFollow) StopCoroutine(corouActionFollow);
}

void UIGameplay::HideMenuActionAndMenuItem() {
    if (!IsRingLayout())
        if (engine::RectTransform* container = rectContainMenuAction.Get()) container->gameObject()->SetActive(false);
    if (engine::RectTransform* items = rectContainMenuItem.Get()) items->gameObject()->SetActive(false);
}

bool UIGameplay::IsShowingMenuAction() const {
    const engine::RectTransform* container = rectContainMenuAction.Get();
    return (container && container->gameObject()->activeSelf()) || !isShowingAllMenu;
}

}  // namespace Tumblewick
