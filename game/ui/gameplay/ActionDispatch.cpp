// The dispatch of the action menu and the mini-action bar: one action applied to the selected
// object, to every object of a multi-selection or to the held object; the on marks follow,
// the setting panels open and close, the camera follows, control of a human goes to the
// on-screen controls, and in the ring layout most actions close the menu.
//
// For one object a mark mirrors what the object reports after it was told. For several
// objects the mark itself is the toggle (the bars start their marks off for a multi-selection):
// the new state is the opposite of the mark, and every object of the selection is told it.
#include <algorithm>
#include <vector>
#include "game/ui/gameplay/ActionButton.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIType.h"
#include "game/core/utils/TrackingUtils.h"
#include "game/objects/base/IObjectActions.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/services/AdsMgr.h"
#include "game/services/RemoteConfigMgr.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {

namespace {

// Null until both the game manager and its gameplay world exist. The Dispatch methods below use
// the result without testing it, so they count on their caller having returned already when it is
// null, as OnClickAction does.
GameplayMgr* World() {
    GameMgr* game = GameMgr::instance;
    return game ? game->gameplayMgr.Get() : nullptr;
}

// Null both for a null object and for one without an IObjectActions component, so callers need
// only one test.
IObjectActions* ActionsOf(engine::GameObject* object) {
    return object ? object->GetComponent<IObjectActions>() : nullptr;
}

// The actions of every object of the selection that still exists, in selection order.
std::vector<IObjectActions*> LiveSelection(GameplayMgr& world) {
    // The loops that command the selection run over this list and not over the world's own
    // container, so a command that changes the selection cannot upset the iteration. The pointers
    // are raw and meant for immediate use. An empty selection gives an empty list and the loops do
    // nothing.
    std::vector<IObjectActions*> out;
    for (const auto& entry : world.multilObjectSelected)
        if (IObjectActions* actions = ActionsOf(entry.Get())) out.push_back(actions);
    return out;
}

// The actions whose click closes the ring menu.
bool ClosesRingMenu(ObjectAction action) {
    // Actions that open a setting panel (ChangeGravity, Resize, SetTeam, AutoAttack) fall to the
    // default, so the ring stays open beside the panel.
    switch (action) {
        case ObjectAction::Active:
        case ObjectAction::AutoAim:
        case ObjectAction::Freeze:
        case ObjectAction::CameraFollow:
        case ObjectAction::Clean:
        case ObjectAction::Flip:
        case ObjectAction::Walk:
        case ObjectAction::Sit:
        case ObjectAction::CleanAnim:
            return true;
        default:
            return false;
    }
}

}  // namespace

IObjectActions* UIGameplay::HeldActions() const { return objectHoldingRef_.Get(); }

void UIGameplay::RequestActionAd() {
    GameMgr* game = GameMgr::instance;
    if (game && game->adsMgr) game->adsMgr->ShowAd(AdNetworkId::Mediation, AdType::Interstitial, AdPlacement::General);
}

// The entry for each click on an action. A null target means the world's selected object; with
// neither, nothing is logged or done. The steps are: choose the object, log the event, run the
// action's own branch, then close the ring menu if the action calls for it.
void UIGameplay::OnClickAction(CategoryId category, ObjectAction action, IObjectActions* target) {
    GameplayMgr* world = World();
    if (!world) return;
    // 1-3
    if (!target && !world->objectSelected) return;
    // Only a negative remote value lets a click ask for an advertisement; 0 or more skips the
    // request.
    if (RemoteConfigMgr::ReadInteger(RemoteConfigKey::OffAdsMenuAction) < 0) RequestActionAd();
    // This may still be null when the selected object has no actions. Only DispatchToggle receives
    // it, and it returns on null in its one-object branch. A selection of exactly one counts as
    // one object; from two on, the whole selection is addressed, even if a target was given.
    IObjectActions* object = target ? target : ActionsOf(world->objectSelected.Get());
    // 4-5
    const bool several = world->multilObjectSelected.size() > 1;
    TrackingUtils::LogEventParams(kEventAction, {{kEventActionParam, engine::ToString(action)}});

    // 6
    switch (action) {
        case ObjectAction::Active:
        case ObjectAction::AutoAim:
        case ObjectAction::Freeze:
        case ObjectAction::ChangeGravity:
        case ObjectAction::CameraFollow:
        case ObjectAction::Resize:
            DispatchToggle(category, action, object, several, target);
            break;
        case ObjectAction::AutoAttack:
        case ObjectAction::Walk:
        case ObjectAction::Sit:
            DispatchHumanToggle(category, action);
            break;
        case ObjectAction::Clean:
            DispatchClean();
            break;
        // The panel's own active flag is the toggle state here, so no on mark is read or set.
        // Without a panel the show branch is taken.
        case ObjectAction::SetTeam:
            if (panelSetTeam && panelSetTeam->activeSelf()) HidePanelTeam();
            else ShowPanelTeam();
            break;
        case ObjectAction::Flip:
            DispatchFlip();
            break;
        case ObjectAction::CleanAnim:
            for (IObjectActions* each : LiveSelection(*world)) each->ClearAnim();
            // Walk and Sit are the animations with a mark of their own, so both marks are put out
            // by hand once the animations are cleared.
            SetActionMark(category, ObjectAction::Walk, false);
            SetActionMark(category, ObjectAction::Sit, false);
            break;
        case ObjectAction::QuickHoldWeapon:
            DispatchQuickHold(several);
            break;
        case ObjectAction::Controll:
            DispatchControll(several);
            break;
        // These two are logged like the rest but change nothing in the world and leave the ring
        // open.
        case ObjectAction::Record:
        case ObjectAction::Crawl:
            break;
    }

    // 7
    if (ClosesRingMenu(action) && IsRingLayout()) {
        // The coroutine is stopped before the container is hidden, so it does not keep running for
        // a menu that is no longer shown.
        if (corouActionFollow) StopCoroutine(corouActionFollow);
        if (engine::RectTransform* container = rectContainMenuAction.Get()) container->gameObject()->SetActive(false);
    }
}

// Active, AutoAim, Freeze, ChangeGravity, CameraFollow and Resize.
void UIGameplay::DispatchToggle(CategoryId category, ObjectAction action, IObjectActions* object, bool several,
                                IObjectActions* target) {
    GameplayMgr* world = World();
    bool now = false;
    if (!several) {
        if (!object) return;
        // The state is read before the command, because each command asks for its opposite: a
        // reported false becomes Pin(true) for Freeze.
        const bool state = object->GetStateAction(action);
        switch (action) {
            case ObjectAction::Active: state ? object->Deactive() : object->Active(); break;
            case ObjectAction::AutoAim: object->AutoAim(!state, kMenuAimRange, kMenuAimOffset); break;
            case ObjectAction::Freeze: object->Pin(!state); break;
            case ObjectAction::ChangeGravity: object->ShowChangeGravity(!state); break;
            case ObjectAction::CameraFollow: object->CameraFollow(!state); break;
            case ObjectAction::Resize: object->ShowResize(!state); break;
            default: break;
        }
        // The state is read again instead of assuming success. If Pin(true) was refused and the
        // object still reports false, now is false and the mark stays off; the panels and the
        // camera below follow the same value.
        now = object->GetStateAction(action);
        SetActionMark(category, action, now);
        // A given target also has its mark in the mini bar brought into line. Only these three
        // actions are mirrored there.
        if (target && (action == ObjectAction::Active || action == ObjectAction::AutoAim || action == ObjectAction::Freeze))
            SetMiniActionMark(category, action, target->GetStateAction(action));
    } else {
        // Objects of a selection can differ, so the mark decides for all of them. With the mark
        // off and one of three objects already frozen, now becomes true and all three get
        // Pin(true); the next click sends Pin(false) to all three.
        now = !IsActionMarkOn(category, action);
        SetActionMark(category, action, now);
        for (IObjectActions* each : LiveSelection(*world)) {
            switch (action) {
                case ObjectAction::Active: now ? each->Active() : each->Deactive(); break;
                case ObjectAction::AutoAim: each->AutoAim(now, kMenuAimRange, kMenuAimOffset); break;
                case ObjectAction::Freeze: each->Pin(now); break;
                // ChangeGravity, Resize and CameraFollow send nothing to the single objects here;
                // their panel or the camera is handled once, in the switch below.
                default: break;
            }
        }
    }
    // Both branches meet here with now holding the new state, so a panel or the camera is switched
    // once per click however many objects are selected.
    switch (action) {
        case ObjectAction::Freeze:
            engine::Log::Info(std::string(kFreezeLogText) + (several ? "True" : "False"));
            break;
        case ObjectAction::ChangeGravity: now ? ShowPanelGravity() : HidePanelGravity(); break;
        case ObjectAction::Resize: now ? ShowPanelResize() : HidePanelResize(); break;
        case ObjectAction::CameraFollow:
            // The camera is given the whole selection, not just the object that was clicked.
            if (now) world->MakeCameraFollow(world->multilObjectSelected);
            else world->DisableCamFollow();
            break;
        default: break;
    }
}

// AutoAttack, Walk and Sit: one human takes the one-object branch on that human's object
// (the count makes it objectSelected); no human or several take the several-objects branch.
void UIGameplay::DispatchHumanToggle(CategoryId category, ObjectAction action) {
    GameplayMgr* world = World();
    // Humans are counted, not selected objects, so this test is separate from the several flag
    // that the other toggles use.
    if (world->GetTotalHumanSelected() == 1) {
        IObjectActions* human = ActionsOf(world->objectSelected.Get());
        if (!human) return;
        const bool state = human->GetStateAction(action);
        switch (action) {
            case ObjectAction::AutoAttack: {
                human->AutoAttack(!state);
                // Read back after the command, so the range panel opens only if the human really
                // reports that it attacks.
                const bool now = human->GetStateAction(ObjectAction::AutoAttack);
                SetActionMark(category, ObjectAction::AutoAttack, now);
                if (!now) {
                    HidePanelRangeAttack();
                    return;
                }
                ShowPanelRangeAttack();
                // Auto attack lights the Walk mark as well. The return that follows keeps the
                // read-back at the end of this branch from overwriting it.
                SetActionMark(category, ObjectAction::Walk, true);
                return;
            }
            case ObjectAction::Walk: human->RunAnimWalk(!state); break;
            case ObjectAction::Sit: human->RunAnimSit(!state); break;
            default: return;
        }
        // Both marks are read back whichever of the two was clicked, since starting one animation
        // may end the other.
        SetActionMark(category, ObjectAction::Walk, human->GetStateAction(ObjectAction::Walk));
        SetActionMark(category, ObjectAction::Sit, human->GetStateAction(ObjectAction::Sit));
        return;
    }
    // With no single human to ask, the mark holds the state and is flipped before the objects are
    // told.
    const bool now = !IsActionMarkOn(category, action);
    SetActionMark(category, action, now);
    switch (action) {
        case ObjectAction::AutoAttack:
            now ? ShowPanelRangeAttack() : HidePanelRangeAttack();
            SetActionMark(category, ObjectAction::Walk, now);
            break;
        // Walk and Sit exclude each other: with Sit lit, a click on Walk lights Walk and puts Sit
        // out.
        case ObjectAction::Walk: SetActionMark(category, ObjectAction::Sit, false); break;
        case ObjectAction::Sit: SetActionMark(category, ObjectAction::Walk, false); break;
        default: break;
    }
    // The command goes to each selected object that has actions, human or not.
    for (IObjectActions* each : LiveSelection(*world)) {
        switch (action) {
            case ObjectAction::AutoAttack: each->AutoAttack(now); break;
            case ObjectAction::Walk: each->RunAnimWalk(now); break;
            case ObjectAction::Sit: each->RunAnimSit(now); break;
            default: break;
        }
    }
}

void UIGameplay::DispatchClean() {
    for (IObjectActions* each : LiveSelection(*World())) each->Clear();
    HideAllMenuControll();
    // All action buttons of all categories lose their mark, without asking the objects for their
    // state.
    for (auto& [key, button] : dictButtonsActionUI) ActionButton::SetMark(button.Get(), false);
}

// Objects flip themselves; body parts are gathered by human so each human turns once.
void UIGameplay::DispatchFlip() {
    GameplayMgr* world = World();
    // Filled in the first loop and flipped in the second. Three selected parts of one human plus a
    // crate give one flip for the crate and one for the human; flipping per part would turn a
    // human with two selected parts twice.
    std::vector<engine::GameObject*> humans;
    for (const auto& entry : world->multilObjectSelected) {
        engine::GameObject* object = entry.Get();
        if (!object) continue;
        if (auto* part = object->GetComponent<BaseBodyPartController>()) {
            engine::GameObject* human = part->GetParentObject();
            // The search keeps each human in the list once. A part without a parent object is
            // passed over and is not flipped by itself.
            if (human && std::find(humans.begin(), humans.end(), human) == humans.end()) humans.push_back(human);
            continue;
        }
        if (IObjectActions* actions = ActionsOf(object)) actions->Flip();
    }
    for (engine::GameObject* human : humans)
        if (IObjectActions* actions = ActionsOf(human)) actions->Flip();
}

// The nearest living human with empty hands takes the held object.
void UIGameplay::DispatchQuickHold(bool several) {
    GameplayMgr* world = World();
    engine::GameObject* held = world->holdingObject.Get();
    // This works on the held object, not on the selected one, and only when at most one object is
    // selected.
    if (several || !held) return;
    engine::Transform* nearest = world->FindNearestHumanLive(held->transform(), kQuickHoldRadius, nullptr, TeamType::None);
    auto* human = nearest ? nearest->gameObject()->GetComponent<HumanController>() : nullptr;
    auto* body = held->GetComponent<engine::Rigidbody2D>();
    // All conditions are tested before anything changes, so a failed attempt leaves the object in
    // the player's hold. Only the nearest human is considered: if that one already holds a weapon,
    // no other is tried.
    if (!human || human->IsHoldingWeapon() || !body) return;
    // The world lets go first, so the body is not held from two sides when the human takes it.
    world->ForceDropObject();
    human->HoldWeapon(body);
}

// Control of a human goes to the on-screen controls, which hand the gameplay screen back
// when they close.
void UIGameplay::DispatchControll(bool several) {
    GameplayMgr* world = World();
    BaseBodyPartController* part = nullptr;
    if (!several) {
        engine::GameObject* selected = world->objectSelected.Get();
        part = selected ? selected->GetComponent<BaseBodyPartController>() : nullptr;
    } else {
        // The first body part in selection order decides which human is controlled; other objects
        // before it are skipped.
        for (const auto& entry : world->multilObjectSelected)
            if (engine::GameObject* o = entry.Get())
                if ((part = o->GetComponent<BaseBodyPartController>())) break;
    }
    HumanController* human = part ? part->humanController.Get() : nullptr;
    if (!human) return;
    // Set before the control screen is opened, so the chosen human is already in place for it.
    world->humanSelected = engine::Ref<HumanController>(human);
    // This puts away the screen whose method is still running. From here on the code uses only
    // locals and free functions, no members; keep it so when adding steps.
    ObjectPool::Despawn(gameObject(), false);
    GameMgr* game = GameMgr::instance;
    if (game && game->popupMgr && !game->popupMgr->ShowUI(UIType::UIControllHuman, CanvasType::CanvasGameplay))
        engine::Log::Error("UIGameplay: the control screen did not open", human->gameObject());
    if (IObjectActions* actions = ActionsOf(human->gameObject())) actions->ClearAnim();
    world->MakeCameraFollow(world->multilObjectSelected);
}

// Press and release serve only Active, for actions that last while the button is held. They reach
// the target or the selected object, not the rest of a selection. The category is unused.
void UIGameplay::OnPressAction(CategoryId, ObjectAction action, IObjectActions* target) {
    GameplayMgr* world = World();
    if (!world || (!target && !world->objectSelected)) return;
    RequestActionAd();
    IObjectActions* object = target ? target : ActionsOf(world->objectSelected.Get());
    if (object && action == ObjectAction::Active) object->HoldActive();
}

// The counterpart of OnPressAction, with the same guards and the same choice of object, so a hold
// that was started there is ended here.
void UIGameplay::OnReleaseAction(CategoryId, ObjectAction action, IObjectActions* target) {
    GameplayMgr* world = World();
    if (!world || (!target && !world->objectSelected)) return;
    RequestActionAd();
    IObjectActions* object = target ? target : ActionsOf(world->objectSelected.Get());
    if (object && action == ObjectAction::Active) object->StopHoldActive();
}

void UIGameplay::RefreshTeamMarks(TeamType team) {
    auto markOf = [](engine::Transform* button) -> engine::GameObject* {
        engine::Transform* mark = button ? button->FindChild(kTeamMarkName) : nullptr;
        return mark ? mark->gameObject() : nullptr;
    };
    // All marks go off first, even without a world, so at most one is lit afterwards.
    for (auto& [t, button] : dictButtonSetTeams)
        if (engine::GameObject* mark = markOf(button.Get())) mark->SetActive(false);
    GameplayMgr* world = World();
    if (!world) return;
    TeamType shown = team;
    // With fewer than two humans the argument is ignored and the selected part's own team is
    // shown. From two humans on, their teams may differ, so the team passed in is used.
    if (world->GetTotalHumanSelected() < 2) {
        engine::GameObject* selected = world->objectSelected.Get();
        auto* part = selected ? selected->GetComponent<BaseBodyPartController>() : nullptr;
        if (!part) return;
        shown = part->HumanTeam();
    }
    // No team means no lit button; the marks were already cleared above.
    if (shown == TeamType::None) return;
    if (auto it = dictButtonSetTeams.find(shown); it != dictButtonSetTeams.end())
        if (engine::GameObject* mark = markOf(it->second.Get())) mark->SetActive(true);
}

}  // namespace Tumblewick
