/*
 * Supplies the test part's logging actions and the steps the tests use to enter a map, place
 * objects, select them and click menu buttons. Enter has to run first: it boots the game, opens
 * the map and sets ui, which the bar, button and mark helpers read. If the screen has no action
 * bars yet, BuildStandIn puts one together and connects it to the world through the screen links.
 * After that, Item and Human place objects, DoubleTap and SelectPaused fill the world's selection,
 * and Click fires a button whose effects are read from states, marks and the call log.
 */
#include "ActionFixture.h"
#include <algorithm>
#include "game/core/data/EnumKey.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ui/gameplay/ActionButton.h"
#include "engine/render/Animator.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace actiontest {

// Both components sit on the templates that Item and Human load, so they have to be registered
// with the engine.
TW_REGISTER_COMPONENT(ActionTestItem)
TW_REGISTER_COMPONENT(ActionTestPart)

// ------------------------------------------------------------------ the test part

int ActionTestPart::Count(const std::string& name) const {
    // Entries must match in full, so "Walk on" and "Walk off" are counted apart.
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

bool ActionTestPart::GetStateAction(ObjectAction action) {
    // Find gives a null pointer for an action that was never set, which counts as off.
    const bool* on = dictStatusActions.Find(action);
    return on && *on;
}

void ActionTestPart::AutoAttack(bool on) {
    calls.push_back(on ? "AutoAttack on" : "AutoAttack off");
    SetStatusAction(ObjectAction::AutoAttack, on);
}

// Starting to walk ends sitting, but stopping does not start it: RunAnimWalk(false) leaves the Sit
// state as it was.
void ActionTestPart::RunAnimWalk(bool on) {
    calls.push_back(on ? "Walk on" : "Walk off");
    SetStatusAction(ObjectAction::Walk, on);
    if (on) SetStatusAction(ObjectAction::Sit, false);
}

void ActionTestPart::RunAnimSit(bool on) {
    calls.push_back(on ? "Sit on" : "Sit off");
    SetStatusAction(ObjectAction::Sit, on);
    if (on) SetStatusAction(ObjectAction::Walk, false);
}

// Clears the two animation states; AutoAttack and Freeze keep their values.
void ActionTestPart::ClearAnim() {
    calls.push_back("ClearAnim");
    SetStatusAction(ObjectAction::Walk, false);
    SetStatusAction(ObjectAction::Sit, false);
}

// Just logged, with no mirrored scale, so tests count the entries to see how often a human was
// turned.
void ActionTestPart::Flip() { calls.push_back("Flip"); }

// Records the Freeze state and makes no joint itself, unlike the catalogue object, whose joint the
// tests look for.
void ActionTestPart::Pin(bool on) {
    calls.push_back(on ? "Pin on" : "Pin off");
    SetStatusAction(ObjectAction::Freeze, on);
}

// ------------------------------------------------------------------ the test base

void ActionTest::Enter(bool ring) {
    // A failing ASSERT leaves this method at once, so ui then stays null.
    ASSERT_TRUE(h.booted());
    ASSERT_TRUE(gameboot::BootToHome(h));
    if (ring) {
        // The layout setting must be fetched and activated before the map is entered, because the
        // screen reads it when it wakes.
        ASSERT_TRUE(engine::RemoteConfig::ReadFetched("{\"ShowNewMenuAction\": 1}", "action test"));
        engine::RemoteConfig::Activate();
    }
    GameMgr::instance->generalVariables->mapSelected = 0;
    GameMgr::instance->sceneMgr->EnterGameplay();
    // The frames give the newly entered scene time to come up before its screen is fetched.
    h.RunFrames(2);
    ui = GameMgr::instance->uiMgr->uiGameplay.Get();
    // Covers both a screen that is absent and one that exists but has no bars. The checks below
    // then hold for either source.
    if (!ui || ui->dictMenuActionBars.empty()) BuildStandIn();
    ASSERT_NE(ui, nullptr);
    ASSERT_FALSE(ui->dictMenuActionBars.empty());
}

void ActionTest::TearDown() {
    // The remote configuration is static and outlives the test, so an empty one is activated to
    // keep a ring layout from reaching the next test.
    engine::RemoteConfig::ReadFetched("{}", "action test");
    engine::RemoteConfig::Activate();
}

// Until the gameplay screen's own template binds its widgets, the tests put its action-menu
// widgets together the way that template lays them out and run the screen's build steps.
void ActionTest::BuildStandIn() {
    engine::Transform* canvas = GameMgr::instance->popupMgr->trCanvasGameplay.Get();
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* root = engine::CreateObject("UIGameplayStandIn", canvas->gameObject());
    engine::RectTransform* rootRect = engine::RectOf(root);
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetOffsetMin({0, 0});
    rootRect->SetOffsetMax({0, 0});
    // Makes one named widget under a parent. Anchors and pivot are set before position and size,
    // which are measured from them.
    auto child = [](engine::GameObject* parent, const char* name, engine::Vec2 amin, engine::Vec2 amax,
                    engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) {
        engine::GameObject* g = engine::CreateObject(name, parent);
        engine::RectTransform* r = engine::RectOf(g);
        r->SetAnchors(amin, amax);
        r->SetPivot(pivot);
        r->SetAnchoredPosition(pos);
        r->SetSizeDelta(size);
        return r;
    };
    engine::RectTransform* items = child(root, UIGameplay::kContainMenuItemName, {0, 0}, {0, 1}, {0, 1}, {0, 0}, {400, 0});
    engine::RectTransform* menu =
        child(root, UIGameplay::kContainMenuActionName, {0, 1}, {0, 1}, {0, 1}, {20, -60}, {376, 700});
    child(menu->gameObject(), UIGameplay::kMenuActionSideName, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 300});
    engine::RectTransform* mini = child(root, UIGameplay::kContainMiniActionName, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Side0 runs along the left edge and Side1 along the right, each 140 wide. Their order
    // matters, since the bars are looked up under child 0 and child 1.
    child(mini->gameObject(), "Side0", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {140, 0});
    child(mini->gameObject(), "Side1", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {140, 0});
    // The tests read from this animator whether the mini bar is in its show or hide state.
    auto* animator = mini->gameObject()->AddComponent<engine::Animator>();
    animator->SetController("Tests/Actions/MiniBar");

    ui = root->AddComponent<UIGameplay>();
    ui->rectContainMenuItem = items;
    ui->rectContainMenuAction = menu;
    ui->rectContainMiniAction = mini;
    ui->animatorMiniAction = animator;
    ui->menuActionPrefab = engine::Resources::Load<engine::GameObject>(UIGameplay::kMenuActionPrefabPath);
    ui->menuActionCirclePrefab = engine::Resources::Load<engine::GameObject>(UIGameplay::kMenuActionCirclePrefabPath);
    ui->itemActionPrefab = engine::Resources::Load<engine::GameObject>(UIGameplay::kItemActionPrefabPath);
    ui->itemActionPrefabCircle = engine::Resources::Load<engine::GameObject>(UIGameplay::kItemActionCirclePrefabPath);
    ui->groupItemAction = engine::Resources::Load<engine::GameObject>(UIGameplay::kGroupItemActionPath);
    // The ring menu's box, as the screen's wake sets it.
    const float halfW = GameConst::OriginScreenResolution.x * 0.5f;
    // Scales the half height to the real screen's shape. With a half width of 960 on a 1280 by 720
    // screen it is 960 * 720 / 1280 = 540. The casts keep the division from being done in whole
    // numbers.
    const float halfH = halfW * static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    // The box is centred on zero, so the lower limits are the upper ones with the sign changed,
    // each drawn in by the margin.
    ui->minXMenuAction = UIGameplay::kMenuActionMargin - halfW;
    ui->maxXMenuAction = halfW - UIGameplay::kMenuActionMargin;
    ui->minYMenuAction = UIGameplay::kMenuActionMargin - halfH;
    ui->maxYMenuAction = halfH - UIGameplay::kMenuActionMargin;
    // The layout is set up before the bars are built, and the children are put in order last, once
    // the bars exist.
    ui->SetupMenuActionLayout();
    ui->BuildMenuActionBars();
    ui->BuildMiniActionBars();
    ui->OrderMenuActionChildren();
    // The menu starts hidden, so MenuShown is false until something opens it.
    menu->gameObject()->SetActive(false);

    GameplayScreenLinks& links = World().screen;
    // The lambdas copy this pointer instead of capturing the fixture. They do not keep the screen
    // alive, so they may be called only while it exists.
    UIGameplay* screen = ui;
    links.isShowingMenuAction = [screen] { return screen->IsShowingMenuAction(); };
    links.showMenuAction = [screen](CategoryId c) { screen->ShowMenuAction(c); };
    links.hideMenuAction = [screen] { screen->HideMenuAction(); };
    links.showMenuMiniAction = [screen](CategoryId c, IObjectActions* a, IObjectItem* i) { screen->ShowMenuMiniAction(c, a, i); };
    links.hideMenuMiniAction = [screen] { screen->HideMenuMiniAction(); };
    links.hideMenuActionAndMenuItem = [screen] { screen->HideMenuActionAndMenuItem(); };
}

ActionTestItem* ActionTest::Item(CategoryId category, engine::Vec2 p) {
    auto prefab = engine::Resources::Load<engine::GameObject>(kItemPath);
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::Instantiate(prefab.get(), engine::Vec3{p, 0}, 0);
    auto* item = object->GetComponent<ActionTestItem>();
    // The category is set before the object is registered. All test items are registered under the
    // Wood id, so their category comes from this field and not from the id.
    item->category = category;
    World().AddObjectToList(object, EnumKey(ObjectId::Wood));
    return item;
}

engine::GameObject* ActionTest::Human(engine::Vec2 p) {
    auto prefab = engine::Resources::Load<engine::GameObject>(kHumanPath);
    if (!prefab) return nullptr;
    engine::GameObject* human = engine::Instantiate(prefab.get(), engine::Vec3{p, 0}, 0);
    // A human goes into the list of living objects as well as the general object list.
    World().livingObjects.push_back(human);
    World().AddObjectToList(human, EnumKey(ObjectId::TomatoMan2));
    return human;
}

ActionTestPart* ActionTest::RootPart(engine::GameObject* human) { return human->GetComponent<ActionTestPart>(); }

// The human template must have a child named Head that carries an ActionTestPart.
ActionTestPart* ActionTest::HeadPart(engine::GameObject* human) {
    return human->transform()->FindChild("Head")->gameObject()->GetComponent<ActionTestPart>();
}

void ActionTest::DoubleTap(engine::GameObject* object) {
    GameplayMgr& world = World();
    world.objectSelected = object;
    // The old selection is cleared first, so the list holds exactly this object when the menu is
    // opened.
    world.ClearMultiSelection();
    world.multilObjectSelected.push_back(engine::Ref<engine::GameObject>(object));
    world.ShowSelectedObjectMenu();
}

// Does not pause the game; a test that needs the pause raises onPauseGame itself. The list must be
// complete before SelectPriorityObject chooses from it.
void ActionTest::SelectPaused(const std::vector<engine::GameObject*>& objects) {
    GameplayMgr& world = World();
    world.ClearMultiSelection();
    for (engine::GameObject* o : objects) world.multilObjectSelected.push_back(engine::Ref<engine::GameObject>(o));
    world.SelectPriorityObject();
}

engine::GameObject* ActionTest::Bar(CategoryId category) {
    auto it = ui->dictMenuActionBars.find(category);
    return it == ui->dictMenuActionBars.end() ? nullptr : it->second.Get();
}

engine::Transform* ActionTest::Button(CategoryId category, ObjectAction action) {
    return ui->MenuActionButton(category, action);
}

bool ActionTest::MarkOn(CategoryId category, ObjectAction action) {
    return ActionButton::IsMarkOn(Button(category, action));
}

bool ActionTest::MenuShown() {
    engine::RectTransform* menu = ui->rectContainMenuAction.Get();
    // Looks at the whole hierarchy, so a menu under a hidden parent counts as hidden.
    return menu && menu->gameObject()->activeInHierarchy();
}

void ActionTest::Click(CategoryId category, ObjectAction action) {
    engine::Transform* button = Button(category, action);
    // A missing button ends this helper with its category and action named. Whether the bar is
    // visible is not checked, so a button on a hidden bar can be clicked too.
    ASSERT_NE(button, nullptr) << engine::ToString(category) << " " << engine::ToString(action);
    button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
}

// Uses each bar's own switch, so a bar that is on counts even while the menu around it is hidden.
std::vector<CategoryId> ActionTest::ShownBars() {
    std::vector<CategoryId> out;
    for (auto& [c, bar] : ui->dictMenuActionBars)
        if (bar && bar->activeSelf()) out.push_back(c);
    return out;
}

}  // namespace actiontest
