// The mini-action bar of the object the finger holds: the actions that make sense during the
// hold, shown twice (one bar on each side of the screen, both alike). Built once when the
// screen wakes; shown when an object is taken, taken out of view when it is let go. A click
// goes to the dispatch with the held object as its target.
#include "game/ui/gameplay/ActionButton.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Tumblewick {

namespace {

engine::GameObject* MakeSideBar(const engine::GameObject* prefab, engine::Transform* side) {
    if (!prefab || !side) return nullptr;
    engine::GameObject* bar = engine::Instantiate(prefab, side->gameObject());
    if (!bar) return nullptr;
    bar->SetActive(true);
    if (auto* rect = engine::RectOf(bar)) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    return bar;
}

}  // namespace

std::pair<engine::Transform*, engine::Transform*> UIGameplay::MiniActionButtons(CategoryId category,
                                                                               ObjectAction action) const {
    auto it = dictButtonMiniActions.find({category, action});
    if (it == dictButtonMiniActions.end()) return {nullptr, nullptr};
    return {it->second.first.Get(), it->second.second.Get()};
}

void UIGameplay::SetMiniActionMark(CategoryId category, ObjectAction action, bool on) {
    auto [side0, side1] = MiniActionButtons(category, action);
    ActionButton::SetMark(side0, on);
    ActionButton::SetMark(side1, on);
}

void UIGameplay::BuildMiniActionBars() {
    engine::RectTransform* container = rectContainMiniAction.Get();
    GameMgr* game = GameMgr::instance;
    if (!container || !game || !game->gameDataMgr) return;
    engine::Transform* sides[2] = {container->transform()->GetChild(0), container->transform()->GetChild(1)};
    if (!sides[0] || !sides[1]) {
        engine::Log::Error("UIGameplay: the mini-action container needs two sides", gameObject());
        return;
    }
    for (int s = 0; s < 2; ++s)
        if (!miniBarPrefabs_[s])
            miniBarPrefabs_[s] = engine::Resources::Load<engine::GameObject>(s == 0 ? kMiniBarSide0Path : kMiniBarSide1Path);
    const GameDataMgr& data = *game->gameDataMgr;
    for (const auto& [category, actions] : data.dictMiniActionOfCategoryItem) {
        engine::GameObject* bar1 = MakeSideBar(miniBarPrefabs_[1].get(), sides[1]);
        engine::GameObject* bar0 = MakeSideBar(miniBarPrefabs_[0].get(), sides[0]);
        if (!bar0 || !bar1) return;
        const CategoryId c = category;
        for (const ObjectAction action : actions) {
            engine::Transform* b1 = ActionButton::Create(itemActionPrefab.get(), bar1->transform());
            engine::Transform* b0 = ActionButton::Create(itemActionPrefab.get(), bar0->transform());
            if (!b0 || !b1) return;
            const DataAction* record = data.GetActionData(action);
            for (engine::Transform* b : {b1, b0}) {
                if (action == ObjectAction::QuickHoldWeapon) b->gameObject()->SetName(ActionButton::kQuickHoldName);
                ActionButton::SetIconOf(b, record);
                std::function<void()> down, up;
                if (action == ObjectAction::Active) {
                    down = [this, c] { OnPressAction(c, ObjectAction::Active, HeldActions()); };
                    up = [this, c] { OnReleaseAction(c, ObjectAction::Active, HeldActions()); };
                }
                ActionButton::Bind(b, [this, c, action] { OnClickAction(c, action, HeldActions()); }, down, up);
            }
            dictButtonMiniActions[{c, action}] = {engine::Ref<engine::Transform>(b0), engine::Ref<engine::Transform>(b1)};
        }
        dictMenuMiniActions[c] = {engine::Ref<engine::GameObject>(bar0), engine::Ref<engine::GameObject>(bar1)};
    }
}

void UIGameplay::ShowMenuMiniAction(CategoryId category, IObjectActions* actions, IObjectItem* item) {
    objectHolding = actions;
    objectHoldingRef_ = engine::Ref<IObjectActions>(actions);
    for (auto& [c, bars] : dictMenuMiniActions) {
        if (engine::GameObject* b = bars.first.Get()) b->SetActive(false);
        if (engine::GameObject* b = bars.second.Get()) b->SetActive(false);
    }
    auto it = dictMenuMiniActions.find(category);
    if (it == dictMenuMiniActions.end()) return;
    engine::GameObject* bar0 = it->second.first.Get();
    engine::GameObject* bar1 = it->second.second.Get();
    if (bar0) bar0->SetActive(true);
    if (bar1) bar1->SetActive(true);

    if (item && bar0)
        if (engine::Transform* quick0 = bar0->transform()->FindChild(ActionButton::kQuickHoldName)) {
            const bool canHold = item->IsHumanCanHold();
            quick0->gameObject()->SetActive(canHold);
            if (bar1)
                if (engine::Transform* quick1 = bar1->transform()->FindChild(ActionButton::kQuickHoldName))
                    quick1->gameObject()->SetActive(canHold);
        }

    GameMgr* game = GameMgr::instance;
    if (actions && game && game->gameDataMgr)
        if (auto list = game->gameDataMgr->dictMiniActionOfCategoryItem.find(category);
            list != game->gameDataMgr->dictMiniActionOfCategoryItem.end())
            for (const ObjectAction action : list->second) SetMiniActionMark(category, action, actions->GetStateAction(action));

    if (engine::Animator* animator = animatorMiniAction.Get()) animator->Play(kMiniShowState, 0, 0.0f);
}

void UIGameplay::HideMenuMiniAction() {
    if (engine::Animator* animator = animatorMiniAction.Get()) animator->Play(kMiniHideState, 0, 0.0f);
    objectHolding = nullptr;
    objectHoldingRef_.Reset();
}

}  // namespace Tumblewick
