#pragma once
// The screen shown over the map while the player plays ("UI/UIGameplay" on CanvasGameplay).
// One object, reached through UIMgr::uiGameplay, made of several groups of widgets; each
// group lives in its own source file:
//   UIGameplay.cpp          the frame: corner groups, item-menu slide, hide-all, pause, slow
//                           motion, flip, toast, clear, wake / enable / reset, the links the
//                           live world calls through GameplayScreenLinks
//   UIGameplayCatalogue.cpp the catalogue item menus (tabs, item buttons, locks, new badges,
//                           custom creatures) and ItemUIEventController
//   UIGameplayPanels.cpp    the setting panels (gravity, attack range, size, team, liquid level)
//   UIGameplayActions.cpp   the object action menu and its dispatch
//   UIGameplayMiniBar.cpp   the mini-action bar of a held object
// The screen starts the touch input routine when it is enabled and stops it when disabled.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "game/core/data/CategoryId.h"
#include "game/core/data/DataMobFile.h"
#include "game/core/data/ObjectAction.h"
#include "game/core/data/ObjectId.h"
#include "game/core/data/TeamType.h"
#include "game/core/data/UnlockMode.h"
#include "game/core/startup/TutorialType.h"
#include "game/core/startup/BaseUI.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tumblewick {

class IObjectActions;
class IObjectItem;

// An item button's key: the item and, for a custom creature, its name ("" otherwise).
using ItemButtonKey = std::pair<ObjectId, std::string>;

class UIGameplay : public QuillonFramework::BaseUI {
public:
    TW_COMPONENT_DERIVED(UIGameplay, BaseUI)

    // ---------------------------------------------------------------- names in the template
    // Frame.
    static constexpr const char* kContainTabItemName = "goContainTabItem";
    static constexpr const char* kContainMenuItemName = "rectContainMenuItem";
    static constexpr const char* kContainMenuActionName = "rectContainMenuAction";
    static constexpr const char* kContainMenuToolName = "rectContainMenuTool";
    static constexpr const char* kBottomLeftName = "goBottomLeft";
    static constexpr const char* kBottomRightName = "goBottomRight";
    static constexpr const char* kTopRightName = "goTopRight";
    static constexpr const char* kShowHideMenuItemName = "bt_ShowHideMenuItem";
    static constexpr const char* kShowHideMenuToolName = "bt_ShowHideMenuTool";
    static constexpr const char* kShowHideAllName = "bt_ShowHideAll";
    static constexpr const char* kPauseResumeName = "bt_PauseResume";
    static constexpr const char* kSlowMotionName = "bt_slowMotion";
    static constexpr const char* kFlipName = "bt_flip";
    static constexpr const char* kDeleteName = "bt_Delete";
    static constexpr const char* kUndoName = "bt_Undo";
    static constexpr const char* kClearName = "bt_Clear";
    static constexpr const char* kHelpName = "bt_Help";
    static constexpr const char* kSettingsName = "bt_Setting";
    // Children of the frame buttons.
    static constexpr const char* kArrowName = "Arrow";
    static constexpr const char* kStateOnName = "StateOn";    // all shown / running
    static constexpr const char* kStateOffName = "StateOff";  // all hidden / paused
    static constexpr const char* kSlowMotionImageName = "Icon";
    // Toast line.
    static constexpr const char* kToastName = "animatorToastText";
    static constexpr const char* kToastTextName = "txt_contentToast";
    static constexpr const char* kToastShowState = "Show";
    // Catalogue: children of tabs, group menus and item buttons.
    static constexpr const char* kTabPrefix = "tab_";  // + the category's name
    static constexpr const char* kTabSelectedName = "Selected";
    static constexpr const char* kTabBadgeName = "NewBadge";
    static constexpr const char* kGroupLabelName = "Label";
    static constexpr const char* kGroupContentName = "Content";
    static constexpr const char* kItemIconName = "Icon";
    static constexpr const char* kItemLockName = "Lock";
    static constexpr const char* kItemBadgeName = "NewBadge";
    static constexpr const char* kItemChosenName = "Chosen";
    // Panels.
    static constexpr const char* kPanelGravityName = "panelChangeGravity";
    static constexpr const char* kSliderGravityName = "sliderGravity";
    static constexpr const char* kTextGravityName = "txt_Gravity";
    static constexpr const char* kPanelRangeAttackName = "panelChangeRangeAttack";
    static constexpr const char* kSliderRangeAttackName = "sliderRangeAttack";
    static constexpr const char* kTextRangeAttackName = "txt_radiusAttack";
    static constexpr const char* kPanelResizeName = "panelResizeObject";
    static constexpr const char* kPanelTeamName = "panelSetTeam";
    static constexpr const char* kTeamMarkName = "Selected";
    static constexpr const char* kPanelLiquidName = "panelChangeLevelLiquid";
    static constexpr const char* kSliderLiquidName = "sliderChangeLevelLiquid";
    // Mini-action bar container and its animator states.
    static constexpr const char* kContainMiniActionName = "rectContainMiniAction";
    static constexpr const char* kMiniShowState = "Show";
    static constexpr const char* kMiniHideState = "Hide";
    // The ten templates the screen loads.
    static constexpr const char* kItemPrefabPath = "UI/Gameplay/ItemButton";
    static constexpr const char* kMenuItemPrefabPath = "UI/Gameplay/MenuItem";
    static constexpr const char* kItemToolPrefabPath = "UI/Gameplay/ItemToolButton";
    static constexpr const char* kMenuToolPrefabPath = "UI/Gameplay/MenuTool";
    static constexpr const char* kGroupItemPrefabPath = "UI/Gameplay/GroupItem";
    static constexpr const char* kMenuActionPrefabPath = "UI/Gameplay/MenuAction";
    static constexpr const char* kMenuActionCirclePrefabPath = "UI/Gameplay/MenuActionCircle";
    static constexpr const char* kItemActionPrefabPath = "UI/Gameplay/ItemAction";
    static constexpr const char* kItemActionCirclePrefabPath = "UI/Gameplay/ItemActionCircle";
    static constexpr const char* kGroupItemActionPath = "UI/Gameplay/GroupItemAction";

    // Reference units.
    static constexpr int kTargetYShowMenuItem = -2;
    static constexpr int kTargetYHideMenuItem = 850;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kFlipSeconds = 0.2f;
    static constexpr float kMenuActionMargin = 170;
    // List heights: three buttons per row of 83, plus 150.
    static constexpr int kItemsPerRow = 3;
    static constexpr float kItemRowHeight = 83;
    static constexpr float kItemListExtra = 150;
    // Analytics.
    static constexpr const char* kEventTab = "gameplay_tab";
    static constexpr const char* kEventItem = "gameplay_item";
    static constexpr const char* kEventLockedItem = "gameplay_locked_item";
    static constexpr const char* kEventMobItem = "gameplay_mob_item";
    static constexpr const char* kEventFlip = "gameplay_flip";
    static constexpr const char* kEventParam = "value";

    UIGameplay();
    ~UIGameplay() override;

    // ======================================================================== frame (UIGameplay.cpp)
    engine::Ref<engine::GameObject> goContainTabItem;
    engine::Ref<engine::GameObject> goBottomLeft, goBottomRight, goTopRight;
    engine::Ref<engine::RectTransform> rectContainMenuItem, rectContainMenuTool;
    engine::Ref<engine::RectTransform> rectContainMenuAction;
    engine::Ref<engine::Button> bt_ShowHideMenuItem;
    engine::Ref<engine::Button> bt_ShowHideMenuTool;
    engine::Ref<engine::Button> bt_ShowHideAll;
    engine::Ref<engine::Button> bt_PauseResume;
    engine::Ref<engine::Button> bt_slowMotion;
    engine::Ref<engine::Button> bt_flip;
    engine::Ref<engine::Animator> animatorToastText;
    engine::Ref<engine::Text> txt_contentToast;
    bool isShowingAllMenu = true;
    bool isShowingItemMenu = true;
    bool cacheStatusMenuItem = false;
    int targetYShowMenuItem = kTargetYShowMenuItem;
    int targetYHideMenuItem = kTargetYHideMenuItem;
    std::vector<CategoryId> menuSideRight{CategoryId::Power, CategoryId::Tool};
    std::map<CategoryId, bool> categoryFlipStatus;
    CategoryId categorySelected = CategoryId::Living;
    float currentLevelLiquid = 1;
    ItemButtonKey lastWeaponSelected{ObjectId::None, ""};
    float minXMenuAction = 0, maxXMenuAction = 0, minYMenuAction = 0, maxYMenuAction = 0;
    std::shared_ptr<engine::GameObject> itemPrefab, menuItemPrefab, itemToolPrefab, menuToolPrefab, groupItemPrefab,
        menuActionPrefab, menuActionCirclePrefab, itemActionPrefab, itemActionPrefabCircle, groupItemAction;

    // BaseUI steps.
    void OnEnabled() override;
    void OnStarted() override;
    void UnsubscribeEvents() override;
    void SubscribeEvents() override;
    void OnDisabled() override;
    void OnCreated() override;
    void OnDestroyed() override;
    // Each frame: key H is the quick-hold of the held firearm.
    void OnFrame() override;
    void LoadResources() override;
    void FindComponents() override;
    void RegisterButtons() override;

    void ShowMenuItem(bool show);
    // Makes rectContainMenuItem active at once (no slide).
    void ForceShowMenuItem();
    void ShowToast(const std::string& text);
    void ResetScreen();
    void ClearEverything();
    // The frame buttons.
    void OnClickShowHideAll();
    void OnClickPauseResume();
    void OnClickSlowMotion();
    void OnClickFlip();
    void OnClickDelete();
    void OnClickUndo();
    void OnClickHelp();
    void OnClickSettings();
    // Fills the live world's GameplayScreenLinks with this screen's operations (and empties
    // them again when the screen goes).
    void LinkWorld();
    void UnlinkWorld();
    // An interstitial request; the advertising manager decides whether one shows.
    static void RequestInterstitial();
    // The slow-motion button's image: yellow while on, white while off.
    void SetSlowMotionColour(bool on);
    bool IsSlowMotionLit() const;
    // Opens the tutorial on a page, with or without its navigation. The tutorial screen links
    // it; until then the help button and the first visit open nothing.
    std::function<void(TutorialType, bool)> openTutorialPage;

    // ============================================================ catalogue (UIGameplayCatalogue.cpp)
    struct MenuGroup {
        engine::Ref<engine::Button> tab;
        engine::Ref<engine::GameObject> group;
        engine::Ref<engine::RectTransform> content;
    };
    std::map<CategoryId, engine::Ref<engine::GameObject>> dictTabMenuLeft, dictTabMenuRight;
    std::map<CategoryId, MenuGroup> dictMenuGroupItems;
    std::map<ItemButtonKey, engine::Ref<engine::Transform>> dictButtonWeapons;
    std::map<std::shared_ptr<DataMobFile>, engine::Ref<engine::GameObject>> dictMobItems;
    CategoryId activedMenuLeft = CategoryId::Living;
    CategoryId activedMenuRight = CategoryId::Tool;

    // Builds the tabs, group menus and item buttons (start of RegisterButtons).
    void BuildCatalogue();
    // Heights of the item lists (first frame).
    void SetListHeights();
    void SelectCategoryTab(CategoryId category, bool silent);
    void OnClickItem(CategoryId category, ObjectId item);
    void OnClickMobItem(CategoryId category, ObjectId item, std::shared_ptr<DataMobFile> file);
    bool IsItemNewBadge(ObjectId item) const;
    void RefreshCategoryLockMarks(CategoryId category);
    void RefreshItemLock(ObjectId item);
    void RefreshCategoryItemLocks(CategoryId category);
    void RefreshAllItemLocks();
    void RefreshMobItems();
    void OnItemSeen(ObjectId item);
    void RemoveMobItem(std::shared_ptr<DataMobFile> file);
    // The tab of a category (null when the template lacks it).
    engine::GameObject* TabOf(CategoryId category) const;
    // A locked item's click: the unlock popup, with the reward that "UnlockMode" names.
    void OpenUnlockPopup(CategoryId category, ObjectId item);
    // What the unlock popup is to run after a rewarded advertisement, and its scope; empty
    // when "UnlockMode" names no scope. onUnlockPopupOpened (linked by the popup) receives
    // both each time the popup opens for a locked item.
    std::function<void()> pendingUnlockReward;
    UnlockMode pendingUnlockScope = UnlockMode::single;
    std::function<void(std::function<void()>, UnlockMode)> onUnlockPopupOpened;
    // The button of an item (null when it has none).
    engine::GameObject* ItemButton(const ItemButtonKey& key) const;
    // A named child of an item button is shown.
    static bool IsMarkShown(engine::GameObject* button, const char* markName);
    static void SetMark(engine::GameObject* button, const char* markName, bool on);

    // =============================================================== panels (UIGameplayPanels.cpp)
    engine::Ref<engine::GameObject> panelChangeGravity;
    engine::Ref<engine::Slider> sliderGravity;
    engine::Ref<engine::Text> txt_Gravity;
    engine::Ref<engine::GameObject> panelChangeRangeAttack;
    engine::Ref<engine::Slider> sliderRangeAttack;
    engine::Ref<engine::Text> txt_radiusAttack;
    engine::Ref<engine::GameObject> panelResizeObject;
    engine::Ref<engine::GameObject> panelSetTeam;
    engine::Ref<engine::GameObject> panelChangeLevelLiquid;
    engine::Ref<engine::Slider> sliderChangeLevelLiquid;
    std::map<TeamType, engine::Ref<engine::Transform>> dictButtonSetTeams;

    void ShowPanelGravity();
    void HidePanelGravity();
    void ShowPanelRangeAttack();
    void HidePanelRangeAttack();
    void ShowPanelResize();
    void HidePanelResize();
    void ShowPanelTeam();
    void HidePanelTeam();
    void ShowPanelChangeLevelLiquid(float unused = 0);
    void HidePanelChangeLevelLiquid();
    void HideAllMenuControll();
    void HideSettingPanels();
    void SetTeamOfSelected(TeamType team);
    // Slider handlers.
    void OnGravityChanged(float value);
    void OnRangeAttackChanged(float value);
    void OnLevelLiquidChanged(float value);
    // Binds the panels' widgets and the team buttons (steps of FindComponents).
    void FindPanels();

    // ============================================================================================
    // Action menu, dispatch and mini-action bar (UIGameplayActions.cpp, UIGameplayMiniBar.cpp).
    // Declared here so the frame and the panels can call them; the bodies live in those files.
    // ------------------------------------------------------------------ BEGIN action-menu section
    // action menu
    std::map<CategoryId, engine::Ref<engine::GameObject>> dictMenuActionBars;
    std::map<std::pair<CategoryId, ObjectAction>, engine::Ref<engine::Transform>> dictButtonsActionUI;
    engine::RoutineHandle corouActionFollow;
    // The action menu's steps of FindComponents: layout (2), bars (3), drawing order (8).
    void SetupMenuActionLayout();
    void BuildMenuActionBars();
    void OrderMenuActionChildren();
    void ShowMenuAction(CategoryId category);
    void StartMenuFollow(engine::Transform* target);
    engine::Routine MenuFollowRoutine(engine::Ref<engine::Transform> target);
    void HideMenuAction();
    void HideMenuActionAndMenuItem();
    bool IsShowingMenuAction() const;
    // ring layout in force (remote "ShowNewMenuAction" > 0)
    static bool IsRingLayout();
    // dispatch
    void OnClickAction(CategoryId category, ObjectAction action, IObjectActions* target);
    void OnPressAction(CategoryId category, ObjectAction action, IObjectActions* target);
    void OnReleaseAction(CategoryId category, ObjectAction action, IObjectActions* target);
    void RefreshTeamMarks(TeamType team);
    // mini-action bar
    engine::Ref<engine::RectTransform> rectContainMiniAction;
    engine::Ref<engine::Animator> animatorMiniAction;
    std::map<CategoryId, std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>>> dictMenuMiniActions;
    std::map<std::pair<CategoryId, ObjectAction>, std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>>
        dictButtonMiniActions;
    IObjectActions* objectHolding = nullptr;
    void BuildMiniActionBars();
    void ShowMenuMiniAction(CategoryId category, IObjectActions* actions, IObjectItem* item);
    void HideMenuMiniAction();

    // Names in the template: the direct child of rectContainMenuAction that holds the menu's
    // setting panels (placed beside the bars and drawn above them).
    static constexpr const char* kMenuActionSideName = "goMenuActionSide";
    static constexpr float kMenuActionSideXRing = 450;
    static constexpr float kMenuActionSideXList = 350;
    // The two sides of the mini bar (templates).
    static constexpr const char* kMiniBarSide0Path = "UI/Gameplay/MiniBarSide0";
    static constexpr const char* kMiniBarSide1Path = "UI/Gameplay/MiniBarSide1";
    // The analytics event of every action click, and its parameter (the action's name).
    static constexpr const char* kEventAction = "gameplay_action";
    static constexpr const char* kEventActionParam = "action";
    // The log line of a Freeze click, followed by "True" or "False" (several objects).
    static constexpr const char* kFreezeLogText = "Freeze clicked, several objects: ";
    // What a menu or mini-bar click passes to the objects.
    static constexpr float kMenuAimRange = 6;
    static constexpr float kMenuAimOffset = 0;
    // QuickHoldWeapon looks for a human within this of the held object.
    static constexpr float kQuickHoldRadius = 1;

    // The button (category, action) of the action menu, or null.
    engine::Transform* MenuActionButton(CategoryId category, ObjectAction action) const;
    bool IsActionMarkOn(CategoryId category, ObjectAction action) const;
    void SetActionMark(CategoryId category, ObjectAction action, bool on);
    // Every on mark of the category's bar off.
    void SwitchOffActionMarks(CategoryId category);
    // Both mini buttons of (category, action), or nulls.
    std::pair<engine::Transform*, engine::Transform*> MiniActionButtons(CategoryId category, ObjectAction action) const;
    void SetMiniActionMark(CategoryId category, ObjectAction action, bool on);
    // The held object's actions while its object lives (objectHolding, checked).
    IObjectActions* HeldActions() const;

private:
    // objectHolding as a handle, so a hold whose object was destroyed passes nothing.
    engine::Ref<IObjectActions> objectHoldingRef_;
    // The ring backdrop and mini-bar side templates, loaded when the bars are built.
    std::shared_ptr<engine::GameObject> ringBackdropPrefab_;
    std::shared_ptr<engine::GameObject> miniBarPrefabs_[2];
    // The dispatch's steps (ActionDispatch.cpp).
    void RequestActionAd();
    void DispatchToggle(CategoryId category, ObjectAction action, IObjectActions* object, bool several,
                        IObjectActions* target);
    void DispatchHumanToggle(CategoryId category, ObjectAction action);
    void DispatchFlip();
    void DispatchClean();
    void DispatchQuickHold(bool several);
    void DispatchControll(bool several);
    void ShowControllButton(bool show);

public:
    // -------------------------------------------------------------------- END action-menu section

private:
    engine::EventToken tokenNewItem_;
    engine::EventToken tokenDeleteMob_;
    bool subscribed_ = false;
    bool linked_ = false;
    // Creature files already reported as having no list to go in.
    std::set<const DataMobFile*> unplacedMobFiles_;
};

// The pointer component of a catalogue item button: reports the finger going down and up on
// the button to the live world, with the button's item.
class ItemUIEventController : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
public:
    TW_COMPONENT(ItemUIEventController, idItem)

    ObjectId idItem = ObjectId::None;
    // Set for a custom creature's button: the drag-out brings that creature.
    std::shared_ptr<DataMobFile> mobFile;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

}  // namespace Tumblewick
