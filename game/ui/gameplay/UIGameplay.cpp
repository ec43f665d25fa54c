// The gameplay screen's frame: waking, widget binding, the corner buttons, the item menu's
// slide, hide-all, pause, slow motion, flip, the toast line, clearing and resetting.
#include "game/ui/gameplay/UIGameplay.h"
#include "game/ui/screens/PopupUnlockItem.h"
#include "game/ui/screens/UITutorial.h"
#include <cmath>
#include "game/core/data/GameDataMgr.h"
#include "game/core/events/GameEvents.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/core/startup/UIType.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/TrackingUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/services/AdsMgr.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Tumblewick {
namespace {

// Fetched anew at each use instead of being kept in a member, so the callbacks below do not hold
// on to a manager that has gone.
GameMgr* Game() { return GameMgr::instance; }

// Null when either the game manager or the world is missing, which can be the case while the
// screen is woken or destroyed; callers test it.
GameplayMgr* World() {
    GameMgr* game = Game();
    return game ? game->gameplayMgr.Get() : nullptr;
}

GeneralVariables* Vars() {
    GameMgr* game = Game();
    return game ? game->generalVariables.get() : nullptr;
}

// These two overloads accept null, so the show and hide sequences below need no test for a widget
// the template lacks.
void SetActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Shows one of a button's two state children.
void ShowState(engine::Component* button, bool on) {
    if (!button) return;
    engine::Transform* t = button->transform();
    // The two children are switched to opposite states, and either may be missing. On means
    // running for the pause button and menus shown for the hide-all button.
    if (engine::Transform* a = TransformExt::FindDeep(t, UIGameplay::kStateOnName)) a->gameObject()->SetActive(on);
    if (engine::Transform* b = TransformExt::FindDeep(t, UIGameplay::kStateOffName)) b->gameObject()->SetActive(!on);
}

// Searches the whole subtree by name. A null root, a missing child and a missing component all
// give null, without a log entry; callers that care log it themselves.
template <typename T>
T* FindIn(engine::Transform* root, const char* name) {
    engine::Transform* t = root ? TransformExt::FindDeep(root, name) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

UIGameplay::UIGameplay() = default;
UIGameplay::~UIGameplay() = default;

void UIGameplay::RequestInterstitial() {
    if (GameMgr* game = Game(); game && game->adsMgr)
        game->adsMgr->ShowAd(AdNetworkId::Mediation, AdType::Interstitial, AdPlacement::General);
}

// ------------------------------------------------------------------------------------ wake
void UIGameplay::OnCreated() {
    GameMgr* game = Game();
    // Registered first, so the manager already knows this screen while the rest of the waking
    // runs.
    if (game && game->uiMgr) game->uiMgr->uiGameplay = this;
    // The tutorial and the unlock offer (game/ui/screens).
    openTutorialPage = [](TutorialType page, bool navigation) { UITutorial::Open(page, navigation); };
    // The manager and the popup are looked up when the hook is called, not captured. If the popup
    // is missing, the reward callback is dropped and never runs.
    onUnlockPopupOpened = [](std::function<void()> reward, UnlockMode scope) {
        GameMgr* g = GameMgr::instance;
        if (auto* popup = g && g->uiMgr ? g->uiMgr->popupUnlockItem.Get() : nullptr)
            popup->SetCallbackRewardDone(scope, std::move(reward));
    };
    // Item locks and new items are loaded before BaseUI::OnCreated, so that data is ready for
    // whatever the base class builds.
    if (game && game->gameDataMgr) {
        game->gameDataMgr->LoadItemLock();
        game->gameDataMgr->LoadNewItems();
    }
    BaseUI::OnCreated();
    // The first page opens by itself only while the store does not yet report it as shown.
    // Navigation is off here, while the help button opens the same page with it on.
    if (!PrefsStore::IsTutorialPartShown(TutorialType::DropItem) && openTutorialPage)
        openTutorialPage(TutorialType::DropItem, false);
    // Each category starts unflipped with an entry of its own, so the link that reads the map
    // finds one.
    for (CategoryId c : engine::EnumValues<CategoryId>()) categoryFlipStatus[c] = false;
    // The ring menu's box on the reference canvas, 1100 units wide.
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    // The box is centred on the origin, so half sizes are enough. The reference height cancels out
    // of halfH, which leaves halfW times the screen's height over its width: on a 2000 by 1000
    // screen halfH is half of halfW.
    const float halfW = GameConst::OriginScreenResolution.x * 0.5f;
    const float halfH = GameConst::OriginScreenResolution.y * (h / w) /
                        (GameConst::OriginScreenResolution.y / GameConst::OriginScreenResolution.x) * 0.5f;
    // The margin is taken off on all four sides, so minimum and maximum are mirror images: with a
    // half width of 500 and a margin of 50 they would be -450 and 450.
    minXMenuAction = kMenuActionMargin - halfW;
    maxXMenuAction = halfW - kMenuActionMargin;
    minYMenuAction = kMenuActionMargin - halfH;
    maxYMenuAction = halfH - kMenuActionMargin;
    LinkWorld();
}

void UIGameplay::OnDestroyed() {
    BaseUI::OnDestroyed();
    UnlinkWorld();
    GameMgr* game = Game();
    // Cleared only if the manager still points at this screen, so a screen that registered later
    // keeps its place.
    if (game && game->uiMgr && game->uiMgr->uiGameplay.Get() == this) game->uiMgr->uiGameplay = nullptr;
}

void UIGameplay::LoadResources() {
    BaseUI::LoadResources();
    // A template that does not load is logged and its member stays null. The others are still
    // loaded, so one missing file does not stop the screen.
    auto load = [](const char* path) {
        auto prefab = engine::Resources::Load<engine::GameObject>(path);
        if (!prefab) engine::Log::Error(std::string("UIGameplay: the template \"") + path + "\" does not load");
        return prefab;
    };
    itemPrefab = load(kItemPrefabPath);
    menuItemPrefab = load(kMenuItemPrefabPath);
    itemToolPrefab = load(kItemToolPrefabPath);
    menuToolPrefab = load(kMenuToolPrefabPath);
    groupItemPrefab = load(kGroupItemPrefabPath);
    menuActionPrefab = load(kMenuActionPrefabPath);
    menuActionCirclePrefab = load(kMenuActionCirclePrefabPath);
    itemActionPrefab = load(kItemActionPrefabPath);
    itemActionPrefabCircle = load(kItemActionCirclePrefabPath);
    groupItemAction = load(kGroupItemActionPath);
}

void UIGameplay::FindComponents() {
    BaseUI::FindComponents();
    engine::Transform* root = transform();
    // Missing widgets are logged once here and left null; the code that uses them later tests for
    // null and does without.
    auto object = [root](const char* name) -> engine::GameObject* {
        engine::Transform* t = TransformExt::FindDeep(root, name);
        if (!t) engine::Log::Error(std::string("UIGameplay: the template has no \"") + name + "\"");
        return t ? t->gameObject() : nullptr;
    };
    auto rectOf = [&object](const char* name) -> engine::RectTransform* {
        engine::GameObject* g = object(name);
        return g ? engine::RectOf(g) : nullptr;
    };
    // An object that exists but has no button component gives null without a log entry; only a
    // missing object is reported.
    auto button = [&object](const char* name) -> engine::Button* {
        engine::GameObject* g = object(name);
        return g ? g->GetComponent<engine::Button>() : nullptr;
    };
    // 1. The frame.
    goContainTabItem = object(kContainTabItemName);
    rectContainMenuItem = rectOf(kContainMenuItemName);
    rectContainMenuAction = rectOf(kContainMenuActionName);
    goBottomLeft = object(kBottomLeftName);
    goBottomRight = object(kBottomRightName);
    goTopRight = object(kTopRightName);
    rectContainMenuTool = rectOf(kContainMenuToolName);
    bt_ShowHideMenuItem = button(kShowHideMenuItemName);
    bt_ShowHideMenuTool = button(kShowHideMenuToolName);
    bt_ShowHideAll = button(kShowHideAllName);
    bt_PauseResume = button(kPauseResumeName);
    panelResizeObject = object(kPanelResizeName);
    // 2, 3. The action menu's layout and bars.
    SetupMenuActionLayout();
    BuildMenuActionBars();
    // 4, 5. The panels and the team buttons; the toast line.
    FindPanels();
    if (engine::GameObject* toast = object(kToastName)) {
        animatorToastText = toast->GetComponent<engine::Animator>();
        txt_contentToast = FindIn<engine::Text>(toast->transform(), kToastTextName);
    }
    // 6. Slow motion; the mini-action container and its bars.
    bt_slowMotion = button(kSlowMotionName);
    rectContainMiniAction = rectOf(kContainMiniActionName);
    // The animator sits on the container itself, so it exists only if the container was found.
    if (rectContainMiniAction) animatorMiniAction = rectContainMiniAction->gameObject()->GetComponent<engine::Animator>();
    BuildMiniActionBars();
    // 7. Flip; the attack-range slider spans the auto-attack radii.
    bt_flip = button(kFlipName);
    // The slider's limits come from the game constants and not from the template, so a change of
    // the radii reaches the slider by itself.
    if (sliderRangeAttack) {
        sliderRangeAttack->SetMinValue(GameConst::MinRangeHumanAutoAttack);
        sliderRangeAttack->SetMaxValue(GameConst::MaxRangeHumanAutoAttack);
    }
    // 8. The action menu's drawing order.
    OrderMenuActionChildren();
}

void UIGameplay::RegisterButtons() {
    BaseUI::RegisterButtons();
    // The catalogue is built before any button is bound.
    BuildCatalogue();
    // The name is searched only inside the given corner group, so a button of the same name
    // elsewhere on the screen is not picked up. A missing group is reported like a missing button,
    // and the remaining buttons are still bound.
    auto bind = [this](engine::GameObject* group, const char* name, void (UIGameplay::*handler)()) {
        engine::Button* b = group ? FindIn<engine::Button>(group->transform(), name) : nullptr;
        if (!b) {
            engine::Log::Error(std::string("UIGameplay: the template has no button \"") + name + "\"");
            return;
        }
        // The listener keeps a plain pointer to this screen, as do the ones below, so they rely on
        // the widgets not outliving it.
        b->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(goBottomLeft.Get(), kDeleteName, &UIGameplay::OnClickDelete);
    bind(goBottomLeft.Get(), kUndoName, &UIGameplay::OnClickUndo);
    bind(goBottomLeft.Get(), kClearName, &UIGameplay::ClearEverything);
    bind(goBottomLeft.Get(), kHelpName, &UIGameplay::OnClickHelp);
    bind(goTopRight.Get(), kSettingsName, &UIGameplay::OnClickSettings);
    // The flag changes as soon as a slide begins, so a second press during the slide turns it
    // round.
    if (bt_ShowHideMenuItem) bt_ShowHideMenuItem->onClick.AddListener([this] { ShowMenuItem(!isShowingItemMenu); });
    if (bt_ShowHideMenuTool)
        bt_ShowHideMenuTool->onClick.AddListener([this] {
            // No flag of its own: the menu's active state is the toggle, so hide-all and this
            // button cannot disagree about it.
            if (rectContainMenuTool) SetActive(rectContainMenuTool.Get(), !rectContainMenuTool->gameObject()->activeSelf());
        });
    if (bt_ShowHideAll) bt_ShowHideAll->onClick.AddListener([this] { OnClickShowHideAll(); });
    if (bt_PauseResume) bt_PauseResume->onClick.AddListener([this] { OnClickPauseResume(); });
    if (bt_slowMotion) bt_slowMotion->onClick.AddListener([this] { OnClickSlowMotion(); });
    if (bt_flip) bt_flip->onClick.AddListener([this] { OnClickFlip(); });
    if (sliderGravity) sliderGravity->onValueChanged.AddListener([this](float v) { OnGravityChanged(v); });
    if (sliderRangeAttack) sliderRangeAttack->onValueChanged.AddListener([this](float v) { OnRangeAttackChanged(v); });
    if (sliderChangeLevelLiquid)
        sliderChangeLevelLiquid->onValueChanged.AddListener([this](float v) { OnLevelLiquidChanged(v); });
}

void UIGameplay::SubscribeEvents() {
    BaseUI::SubscribeEvents();
    GameMgr* game = Game();
    // The flag stops a second call from adding the handlers twice. Without the event hub it stays
    // false, so a later call can still subscribe.
    if (!game || !game->gameEvents || subscribed_) return;
    subscribed_ = true;
    tokenNewItem_ = game->gameEvents->onClickNewItem.Add(engine::WeakRef(this), [this](ObjectId id) { OnItemSeen(id); });
    tokenDeleteMob_ = game->gameEvents->onDeleteMobFile.Add(
        engine::WeakRef(this), [this](std::shared_ptr<DataMobFile> file) { RemoveMobItem(std::move(file)); });
}

void UIGameplay::UnsubscribeEvents() {
    BaseUI::UnsubscribeEvents();
    GameMgr* game = Game();
    if (!subscribed_) return;
    // Cleared even if the hub has already gone, since there is then nothing left to remove the
    // tokens from. The tokens are used only after a successful subscription.
    subscribed_ = false;
    if (!game || !game->gameEvents) return;
    game->gameEvents->onClickNewItem.Remove(tokenNewItem_);
    game->gameEvents->onDeleteMobFile.Remove(tokenDeleteMob_);
}

void UIGameplay::OnStarted() {
    BaseUI::OnStarted();
    // The last index is childCount - 1, so with five children the button moves to index 4, after
    // all its siblings.
    if (bt_flip) bt_flip->gameObject()->SetSiblingIndex(bt_flip->gameObject()->parent()->childCount() - 1);
    SetListHeights();
}

void UIGameplay::OnEnabled() {
    BaseUI::OnEnabled();
    // The screen is brought to its starting state before the world begins to check input, so the
    // first input meets a reset screen. OnDisabled stops that check again.
    ResetScreen();
    if (GameplayMgr* world = World()) world->StartCheckInputAction();
    RefreshMobItems();
}

void UIGameplay::OnDisabled() {
    BaseUI::OnDisabled();
    if (GameplayMgr* world = World()) world->StopCheckInputAction();
}

void UIGameplay::OnFrame() {
    // The H key takes the same path as a click, including the tracking event, and therefore also
    // needs a selected object. The category has no effect for this action.
    if (engine::Input::GetKeyDown(engine::Keys::H)) OnClickAction(CategoryId::FireArm, ObjectAction::QuickHoldWeapon, nullptr);
}

// ------------------------------------------------------------------------- links to the world
void UIGameplay::LinkWorld() {
    GameplayMgr* world = World();
    if (!world) return;
    // The world reaches this screen only through these callbacks. Each captures this, so
    // UnlinkWorld has to clear them before the screen is gone. The tutorial link in the same
    // struct is left alone here.
    GameplayScreenLinks& links = world->screen;
    links.isShowingMenuAction = [this] { return IsShowingMenuAction(); };
    links.showMenuAction = [this](CategoryId c) { ShowMenuAction(c); };
    links.hideMenuAction = [this] { HideMenuAction(); };
    links.showMenuMiniAction = [this](CategoryId c, IObjectActions* a, IObjectItem* i) { ShowMenuMiniAction(c, a, i); };
    links.hideMenuMiniAction = [this] { HideMenuMiniAction(); };
    links.hideAllMenuControll = [this] { HideAllMenuControll(); };
    links.hideMenuActionAndMenuItem = [this] { HideMenuActionAndMenuItem(); };
    links.forceShowMenuItem = [this] { ForceShowMenuItem(); };
    // Looked up with find, so a question about an unknown category answers false and adds no
    // entry.
    links.categoryFlipStatus = [this](CategoryId c) {
        auto it = categoryFlipStatus.find(c);
        return it != categoryFlipStatus.end() && it->second;
    };
    linked_ = true;
}

void UIGameplay::UnlinkWorld() {
    if (!linked_) return;
    // Cleared before the world is tested, so a second call does nothing even if the world had
    // already gone.
    linked_ = false;
    GameplayMgr* world = World();
    if (!world) return;
    // The tutorial link belongs to the tutorial screen; the others are this screen's.
    std::function<void(TutorialType)> tutorial = std::move(world->screen.showTutorialPage);
    // Assigning an empty struct drops all links at once, including any added to LinkWorld later.
    // That is why the tutorial link is moved out first and put back afterwards.
    world->screen = {};
    world->screen.showTutorialPage = std::move(tutorial);
}

// ------------------------------------------------------------------------------ operations
void UIGameplay::ShowMenuItem(bool show) {
    // Unscaled, so the menu slides while the game is paused too. A widget already where it
    // is going gets no tween.
    const float angle = show ? 0.0f : 180.0f;
    const float y = static_cast<float>(show ? targetYShowMenuItem : targetYHideMenuItem);
    if (bt_ShowHideMenuItem)
        if (engine::Transform* arrow = TransformExt::FindDeep(bt_ShowHideMenuItem->transform(), kArrowName)) {
            // A slide still under way is ended first, so two tweens never pull the arrow in
            // different directions.
            engine::Tweens::KillAll(arrow);
            const float now = arrow->localEulerAngles().z;
            // The remainder measures the shortest way round the circle. An arrow at 359.995 with
            // target 0 differs by 0.005 and stays put, where plain subtraction would give nearly a
            // full turn.
            if (std::fabs(std::remainder(now - angle, 360.0f)) > 0.01f)
                engine::Tweens::RotateLocalZ(arrow, angle, kSlideSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetUpdate(engine::TweenUpdate::FrameUnscaled);
        }
    if (engine::RectTransform* menu = rectContainMenuItem.Get()) {
        engine::Tweens::KillAll(menu);
        if (std::fabs(menu->anchoredPosition().y - y) > 0.01f) {
            // The tween may outlive the menu, so both callbacks go through this reference: once
            // the menu is gone, reading gives a zero vector and writing does nothing.
            engine::Ref<engine::RectTransform> ref(menu);
            engine::Tweens::AnchorPosY(
                menu, [ref] { return ref ? ref->anchoredPosition() : engine::Vec2{}; },
                [ref](engine::Vec2 p) {
                    if (ref) ref->SetAnchoredPosition(p);
                },
                y, kSlideSeconds)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(engine::TweenUpdate::FrameUnscaled);
        }
    }
    // Set at the start of the slide, and also when the widgets are missing, so the flag tells
    // where the menu is going and not where it is.
    isShowingItemMenu = show;
}

// Only switches the object on. The slide position and isShowingItemMenu stay as they are.
void UIGameplay::ForceShowMenuItem() { SetActive(rectContainMenuItem.Get(), true); }

void UIGameplay::ShowToast(const std::string& content) {
    if (!animatorToastText) return;
    // Switched on before the state is played, since ResetScreen leaves the toast inactive.
    animatorToastText->gameObject()->SetActive(true);
    animatorToastText->Play(kToastShowState, 0, 0.0f);
    if (txt_contentToast) txt_contentToast->SetText(content);
}

void UIGameplay::ResetScreen() {
    // 1. The first tabs of both sides, without an advertisement.
    SelectCategoryTab(CategoryId::Living, true);
    SelectCategoryTab(CategoryId::Tool, true);
    // 2. Panels and action menu away.
    HideAllMenuControll();
    SetActive(rectContainMenuAction.Get(), false);
    // 3. Every menu counts as shown; running, normal speed.
    isShowingAllMenu = true;
    ShowState(bt_ShowHideAll.Get(), true);
    ShowState(bt_PauseResume.Get(), true);
    SetSlowMotionColour(false);
    // 4. No item chosen.
    if (!(lastWeaponSelected.first == ObjectId::None && lastWeaponSelected.second.empty()))
        SetMark(ItemButton(lastWeaponSelected), kItemChosenName, false);
    // Forgotten only after the mark was taken off, because the old value is what finds the button.
    lastWeaponSelected = {ObjectId::None, ""};
    // 5. The corner groups.
    SetActive(goBottomLeft.Get(), true);
    SetActive(goBottomRight.Get(), true);
    SetActive(goTopRight.Get(), true);
    // Hide-all stores the item menu's state here; a reset drops a stored value that no longer
    // applies.
    cacheStatusMenuItem = false;
    // 6. Normal speed.
    GameUtils::SetTimeScale(1);
    // 7. Toast, mini bar, liquid level.
    if (animatorToastText) animatorToastText->gameObject()->SetActive(false);
    if (animatorMiniAction) animatorMiniAction->Play(kMiniHideState, 0, 1.0f);
    objectHolding = nullptr;
    currentLevelLiquid = 1;
}

void UIGameplay::ClearEverything() {
    RequestInterstitial();
    if (GameplayMgr* world = World()) world->ClearEverything();
    // A clear is a fresh start: a pause ends through the hub (so every paused object resumes),
    // slow motion ends, and what hide-all hid comes back.
    GeneralVariables* vars = Vars();
    // The pause is ended before ResetScreen, which sets the normal time scale last, whatever scale
    // the resume left behind.
    if (vars && vars->isPauseGame)
        if (GameMgr* game = Game(); game && game->gameEvents) game->gameEvents->onResumeGame.Raise();
    if (vars) vars->isSlowMotion = false;
    ResetScreen();
    // ResetScreen switches on only the corner groups directly, so the other containers that
    // hide-all had hidden are brought back here.
    SetActive(goContainTabItem.Get(), true);
    SetActive(rectContainMenuTool.Get(), true);
    SetActive(rectContainMenuItem.Get(), true);
}

void UIGameplay::OnClickShowHideAll() {
    RequestInterstitial();
    if (isShowingAllMenu) {
        // Remembered before anything is hidden, as the menu's active flag is lost a few lines
        // below. The top right group is not touched, so its buttons stay within reach.
        cacheStatusMenuItem = rectContainMenuItem && rectContainMenuItem->gameObject()->activeSelf();
        SetActive(goContainTabItem.Get(), false);
        SetActive(goBottomLeft.Get(), false);
        SetActive(goBottomRight.Get(), false);
        SetActive(rectContainMenuAction.Get(), false);
        SetActive(rectContainMenuItem.Get(), false);
        SetActive(rectContainMenuTool.Get(), false);
        isShowingAllMenu = false;
        ShowState(bt_ShowHideAll.Get(), false);
    } else {
        SetActive(goContainTabItem.Get(), true);
        SetActive(goBottomLeft.Get(), true);
        SetActive(goBottomRight.Get(), true);
        // Only one of the two menus comes back: the item menu if it was active when everything was
        // hidden, otherwise the action menu's container.
        if (!cacheStatusMenuItem) SetActive(rectContainMenuAction.Get(), true);
        if (cacheStatusMenuItem) SetActive(rectContainMenuItem.Get(), true);
        SetActive(rectContainMenuTool.Get(), true);
        isShowingAllMenu = true;
        ShowState(bt_ShowHideAll.Get(), true);
    }
}

void UIGameplay::OnClickPauseResume() {
    GameMgr* game = Game();
    GeneralVariables* vars = Vars();
    if (!game || !vars || !game->gameEvents) return;
    // The pause flag is only read here; setting it and stopping the objects is left to the
    // listeners of the two events.
    if (vars->isPauseGame) {
        game->gameEvents->onResumeGame.Raise();
        // Set after the resume event, so slow motion wins over the scale its listeners may have
        // set. With slow motion off, the scale is left to them.
        if (vars->isSlowMotion) GameUtils::SetTimeScale(GameConst::TimeScaleSlowMotion);
        ShowState(bt_PauseResume.Get(), true);
    } else {
        game->gameEvents->onPauseGame.Raise();
        ShowState(bt_PauseResume.Get(), false);
    }
}

void UIGameplay::OnClickSlowMotion() {
    GeneralVariables* vars = Vars();
    if (!vars) return;
    vars->isSlowMotion = !vars->isSlowMotion;
    SetSlowMotionColour(vars->isSlowMotion);
    // While paused only the flag and the colour change, so the press does not set time running.
    // Pause, slow motion, resume: the scale is first set by OnClickPauseResume, which reads the
    // flag.
    if (!vars->isPauseGame) GameUtils::SetTimeScale(vars->isSlowMotion ? GameConst::TimeScaleSlowMotion : 1.0f);
}

void UIGameplay::SetSlowMotionColour(bool on) {
    if (!bt_slowMotion) return;
    // Yellow for on, white for off. The two differ only in the blue channel, which IsSlowMotionLit
    // reads back.
    if (auto* image = FindIn<engine::Graphic>(bt_slowMotion->transform(), kSlowMotionImageName))
        image->SetColor(on ? engine::Color(1, 1, 0, 1) : engine::Color(1, 1, 1, 1));
}

bool UIGameplay::IsSlowMotionLit() const {
    if (!bt_slowMotion) return false;
    auto* image = FindIn<engine::Graphic>(bt_slowMotion->transform(), kSlowMotionImageName);
    // Blue is 0 in the yellow and 1 in the white, so 0.5 separates them. The answer comes from the
    // picture, not from the slow-motion flag.
    return image && image->color().b < 0.5f;
}

void UIGameplay::OnClickFlip() {
    TrackingUtils::LogEvent(kEventFlip);
    // A reference into the map, so the next line changes the stored status. The world reads the
    // same entry through its categoryFlipStatus link, and the status flips even if the category
    // has no item group to animate.
    bool& flipped = categoryFlipStatus[categorySelected];
    flipped = !flipped;
    auto it = dictMenuGroupItems.find(categorySelected);
    if (it == dictMenuGroupItems.end() || !it->second.content) return;
    for (engine::GameObject* child : it->second.content->gameObject()->children()) {
        engine::Transform* t = child->transform();
        // Ending the running tween first lets quick presses turn an icon round midway. The new one
        // goes from the present scale to -1 or 1 and runs unscaled, so it also works while paused.
        engine::Tweens::KillAll(t);
        engine::Tweens::ScaleLocalX(t, flipped ? -1.0f : 1.0f, kFlipSeconds).SetUpdate(engine::TweenUpdate::FrameUnscaled);
    }
}

void UIGameplay::OnClickDelete() {
    RequestInterstitial();
    if (GameplayMgr* world = World()) world->DestroyObjectSelected();
}

void UIGameplay::OnClickUndo() {
    if (GameplayMgr* world = World()) world->Undo();
}

void UIGameplay::OnClickHelp() {
    if (openTutorialPage) openTutorialPage(TutorialType::DropItem, true);
}

void UIGameplay::OnClickSettings() {
    if (GameMgr* game = Game(); game && game->popupMgr)
        game->popupMgr->ShowUI(UIType::PopupSettingGameplay, CanvasType::CanvasPopupGameplay);
}

TW_REGISTER_COMPONENT(UIGameplay)

}  // namespace Tumblewick
