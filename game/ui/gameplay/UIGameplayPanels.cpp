// The setting panels of the selection: gravity, attack range, size, team and liquid level.
// A slider tells its handler about every change, also one made here when a panel opens, so a
// panel opened with a new value applies it to the selection at once.
#include <cmath>
#include <cstdio>
#include "game/core/events/GameEvents.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/TransformExt.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ui/controls/PivotScaleEventController.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/Log.h"

namespace Tumblewick {
namespace {

// Null until the GameMgr instance exists and has its gameplayMgr, so each caller tests the result
// before it touches the selection.
GameplayMgr* World() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameplayMgr.Get() : nullptr;
}

// A null panel is ignored, so a panel that was not found makes its show and hide calls do nothing
// to the screen.
void Show(engine::GameObject* panel, bool on) {
    if (panel) panel->SetActive(on);
}

// The human a selected body part belongs to, or null.
HumanController* HumanOf(engine::GameObject* object) {
    auto* part = object ? object->GetComponent<BaseBodyPartController>() : nullptr;
    return part ? part->humanController.Get() : nullptr;
}

}  // namespace

// Looks up each panel from the root, then its slider and text inside it, so an equal name in
// another panel is not picked up. What is not found is logged and stays null, and the other
// methods test for that.
void UIGameplay::FindPanels() {
    engine::Transform* root = transform();
    auto object = [root](engine::Transform* under, const char* name) -> engine::GameObject* {
        engine::Transform* t = under ? TransformExt::FindDeep(under, name) : nullptr;
        if (!t) engine::Log::Error(std::string("UIGameplay: the template has no \"") + name + "\"");
        return t ? t->gameObject() : nullptr;
    };
    // A null parent gives null without a log entry, so one missing panel logs one error and not a
    // further one for its slider and its text.
    auto slider = [&object](engine::GameObject* under, const char* name) -> engine::Slider* {
        engine::GameObject* g = under ? object(under->transform(), name) : nullptr;
        return g ? g->GetComponent<engine::Slider>() : nullptr;
    };
    auto text = [&object](engine::Component* under, const char* name) -> engine::Text* {
        engine::GameObject* g = under ? object(under->transform(), name) : nullptr;
        return g ? g->GetComponent<engine::Text>() : nullptr;
    };
    panelChangeGravity = object(root, kPanelGravityName);
    sliderGravity = slider(panelChangeGravity.Get(), kSliderGravityName);
    txt_Gravity = text(sliderGravity.Get(), kTextGravityName);
    panelChangeRangeAttack = object(root, kPanelRangeAttackName);
    sliderRangeAttack = slider(panelChangeRangeAttack.Get(), kSliderRangeAttackName);
    txt_radiusAttack = panelChangeRangeAttack ? text(panelChangeRangeAttack->transform(), kTextRangeAttackName) : nullptr;
    panelChangeLevelLiquid = object(root, kPanelLiquidName);
    sliderChangeLevelLiquid = slider(panelChangeLevelLiquid.Get(), kSliderLiquidName);
    panelSetTeam = object(root, kPanelTeamName);
    if (!panelSetTeam) return;
    const auto& teams = engine::EnumValues<TeamType>();
    const auto& children = panelSetTeam->children();
    // Children and team values are paired by position: child 0 gets teams[0], child 1 gets
    // teams[1]. The order of the buttons in the template must therefore follow the order of the
    // enum values. The loop ends with the shorter of the two lists.
    for (size_t i = 0; i < children.size() && i < teams.size(); ++i) {
        const TeamType team = teams[i];
        dictButtonSetTeams[team] = children[i]->transform();
        if (auto* button = children[i]->GetComponent<engine::Button>())
            button->onClick.AddListener([this, team] { SetTeamOfSelected(team); });
    }
}

void UIGameplay::ShowPanelGravity() {
    Show(panelChangeGravity.Get(), true);
    GameplayMgr* world = World();
    if (!world || !sliderGravity) return;
    // Several objects may differ in gravity, so the slider goes to 1, shown as 100%. If that moves
    // the slider, OnGravityChanged gives 1 to the whole selection.
    if (world->multilObjectSelected.size() > 1) {
        sliderGravity->SetValue(1);
        return;
    }
    engine::GameObject* selected = world->objectSelected.Get();
    if (auto* item = selected ? selected->GetComponent<IObjectItem>() : nullptr)
        sliderGravity->SetValue(item->GetCurrentGravity());
}

void UIGameplay::HidePanelGravity() { Show(panelChangeGravity.Get(), false); }

void UIGameplay::ShowPanelRangeAttack() {
    Show(panelChangeRangeAttack.Get(), true);
    GameplayMgr* world = World();
    if (!world || !sliderRangeAttack) return;
    // With exactly one human selected the slider takes over that object's own radius. The return
    // below keeps the minimum from replacing it; no human, several humans or an object without
    // IObjectItem all end at the minimum.
    if (world->GetTotalHumanSelected() == 1) {
        engine::GameObject* selected = world->objectSelected.Get();
        if (auto* item = selected ? selected->GetComponent<IObjectItem>() : nullptr) {
            sliderRangeAttack->SetValue(item->GetCurrentRadiusAttack());
            return;
        }
    }
    sliderRangeAttack->SetValue(GameConst::MinRangeHumanAutoAttack);
}

void UIGameplay::HidePanelRangeAttack() { Show(panelChangeRangeAttack.Get(), false); }

void UIGameplay::ShowPanelResize() {
    Show(panelResizeObject.Get(), true);
    GameplayMgr* world = World();
    auto* handles = panelResizeObject ? panelResizeObject->GetComponent<PivotScaleEventController>() : nullptr;
    if (handles && world) handles->SetTarget(world->multilObjectSelected, world);
}

void UIGameplay::HidePanelResize() { Show(panelResizeObject.Get(), false); }

void UIGameplay::ShowPanelTeam() {
    Show(panelSetTeam.Get(), true);
    RefreshTeamMarks(TeamType::None);
}

void UIGameplay::HidePanelTeam() { Show(panelSetTeam.Get(), false); }

void UIGameplay::ShowPanelChangeLevelLiquid(float) {
    Show(panelChangeLevelLiquid.Get(), true);
    if (sliderChangeLevelLiquid) sliderChangeLevelLiquid->SetValue(0);
}

void UIGameplay::HidePanelChangeLevelLiquid() { Show(panelChangeLevelLiquid.Get(), false); }

void UIGameplay::HideAllMenuControll() {
    HidePanelResize();
    HidePanelGravity();
    HidePanelRangeAttack();
    HidePanelTeam();
}

void UIGameplay::HideSettingPanels() { HideAllMenuControll(); }

// Works as a toggle: pressing the team a human already has puts it back to None, pressing another
// team moves it there.
void UIGameplay::SetTeamOfSelected(TeamType team) {
    GameplayMgr* world = World();
    if (!world) return;
    const int humans = world->GetTotalHumanSelected();
    // This branch also takes a count of 0; when neither lookup below finds a human, nothing
    // changes.
    if (humans < 2) {
        HumanController* human = HumanOf(world->objectSelected.Get());
        if (!human) {
            // The selected object itself may be the human (the count selects it).
            engine::GameObject* selected = world->objectSelected.Get();
            human = selected ? selected->GetComponent<HumanController>() : nullptr;
        }
        if (!human) return;
        human->ChangeTeam(human->currentTeam == team ? TeamType::None : team);
        RefreshTeamMarks(TeamType::None);
        return;
    }
    // The last human in the selection decides for all. With humans in teams A and B, in that
    // order, pressing B gives None to both, while pressing A gives A to both.
    TeamType current = TeamType::None;
    for (const auto& entry : world->multilObjectSelected)
        if (HumanController* human = HumanOf(entry.Get())) current = human->currentTeam;
    // The new team is fixed before the first ChangeTeam call. Choosing it inside the loop would
    // toggle each human by itself, and a human selected through two body parts would be switched
    // and then switched back.
    const TeamType next = current == team ? TeamType::None : team;
    for (const auto& entry : world->multilObjectSelected)
        if (HumanController* human = HumanOf(entry.Get())) human->ChangeTeam(next);
    RefreshTeamMarks(next);
}

// The label is set before the world is looked up, so it follows the slider even without a world.
// Rounding turns 0.376 into "38%", where a plain cast would show 37.
void UIGameplay::OnGravityChanged(float value) {
    if (txt_Gravity) txt_Gravity->SetText(std::to_string(static_cast<int>(std::lround(value * 100))) + "%");
    GameplayMgr* world = World();
    if (!world) return;
    // Entries that are null or have no IObjectActions are skipped, so a mixed selection still
    // passes the value to the rest.
    for (const auto& entry : world->multilObjectSelected)
        if (auto* actions = entry ? entry->GetComponent<IObjectActions>() : nullptr) actions->ChangeGravity(value);
}

void UIGameplay::OnRangeAttackChanged(float value) {
    if (txt_radiusAttack) {
        char buffer[32];
        // One decimal, so 3 is shown as "3.0". The size argument cuts a longer text to fit the
        // buffer.
        std::snprintf(buffer, sizeof buffer, "%.1f", value);
        txt_radiusAttack->SetText(buffer);
    }
    GameplayMgr* world = World();
    if (!world) return;
    for (const auto& entry : world->multilObjectSelected)
        if (auto* actions = entry ? entry->GetComponent<IObjectActions>() : nullptr) actions->ChangeRangeAttack(value);
}

void UIGameplay::OnLevelLiquidChanged(float value) {
    // The event goes out before currentLevelLiquid is stored: a listener that reads the field
    // during the event still sees the previous level and must use the value it is handed. The
    // field is stored even when there is no game or no event object.
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) game->gameEvents->onChangeLevelLiquid.Raise(value);
    currentLevelLiquid = value;
}

}  // namespace Tumblewick
