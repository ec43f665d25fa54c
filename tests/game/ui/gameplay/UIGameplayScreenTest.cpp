// The gameplay screen as the player meets it on entering a map: the catalogue built from the
// shipped table, choosing and dropping items by taps, dragging them out of the list, the
// frame's buttons (pause, slow motion, hide-all, flip, undo, clear), the setting panels and
// the hand-overs to the on-screen controls. Everything is driven by taps and drags at the
// widgets' places on the screen where the player would use them.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include "GameplayScreenFixture.h"
#include "game/core/events/GameEvents.h"
#include "game/core/startup/UIType.h"
#include "game/core/utils/GameConst.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/objects/base/BaseObjectController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ui/controls/PivotScaleEventController.h"
#include "game/ui/controls/UIControllHuman.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

using namespace gameplaytest;
using engine::GameObject;
using engine::Vec2;

namespace {

// The open air over map 1's meadow, clear of the screen's menus.
constexpr Vec2 kAir{1.2f, 0.6f};

// The tests compare this with a count taken just before an action, so they depend on the change
// and not on what the map holds at the start.
size_t Placed() { return GameMgr::instance->gameplayMgr->allObjects.size(); }
// Takes the last entry in iteration order as the newest object, or null when the map holds none.
// Read it right after a drop and check the count first, since a refused drop leaves an older
// object in last place.
GameObject* LastPlaced() {
    auto& all = GameMgr::instance->gameplayMgr->allObjects;
    return all.size() ? std::prev(all.end())->first.Get() : nullptr;
}

// ------------------------------------------------------------------------------ the catalogue

TEST_F(GameplayScreenTest, TheCatalogueIsBuiltFromTheShippedTable) {
    // The expected state of each button is worked out from the item data, not written down here,
    // so the test follows the table when items are added, locked or hidden. Only the few checks
    // after the loop name particular items.
    GameDataMgr& data = *Game().gameDataMgr;
    int buttons = 0;
    for (CategoryId c : engine::EnumValues<CategoryId>()) {
        SCOPED_TRACE(engine::ToString(c));
        ASSERT_NE(Screen()->TabOf(c), nullptr);
        auto group = Screen()->dictMenuGroupItems.find(c);
        ASSERT_NE(group, Screen()->dictMenuGroupItems.end());
        bool anyNew = false;
        for (ObjectId item : data.GetWeaponsOfGroup(c)) {
            const DataWeapon* record = data.GetWeaponData(item);
            // An empty path means the picture file was not found. Such an item must have no button
            // at all, which is checked before the skip.
            const bool picture = !engine::Resources::FindFile(typeid(engine::Sprite), record->spriteUIPath).empty();
            GameObject* button = Button(item);
            if (!picture) {
                EXPECT_EQ(button, nullptr) << engine::ToString(item) << " has no picture, so no button";
                continue;
            }
            // An item with a picture but no button is passed over, so the loop alone could pass on
            // an empty catalogue. The minimum count after the loop guards against that.
            if (!button) continue;  // no template yet
            ++buttons;
            EXPECT_EQ(button->parent(), group->second.content->gameObject()) << "in its category's list";
            auto* pointer = button->GetComponent<ItemUIEventController>();
            ASSERT_NE(pointer, nullptr);
            EXPECT_EQ(pointer->idItem, item) << "the drag-out brings this button's item";
            EXPECT_EQ(button->activeSelf(), !data.IsItemHidden(item));
            EXPECT_EQ(Mark(button, UIGameplay::kItemLockName), data.IsItemLocked(item));
            EXPECT_EQ(Mark(button, UIGameplay::kItemBadgeName), Screen()->IsItemNewBadge(item));
            // Gathers whether some item with a button in this category is new. Items skipped above
            // do not count, so a tab may not wear a badge for something the player cannot find in
            // its list.
            anyNew |= Screen()->IsItemNewBadge(item);
        }
        EXPECT_EQ(Mark(Screen()->TabOf(c), UIGameplay::kTabBadgeName), anyNew);
    }
    EXPECT_GE(buttons, 19) << "the materials at least";
    // The built-in new items among the materials carry their badge, and so does their tab.
    EXPECT_TRUE(Mark(Button(ObjectId::WoodChair), UIGameplay::kItemBadgeName));
    EXPECT_TRUE(Mark(Screen()->TabOf(CategoryId::Material), UIGameplay::kTabBadgeName));
    // Living is chosen on the left and Tool on the right; the list heights follow the counts.
    EXPECT_TRUE(Shown(Screen()->dictMenuGroupItems[CategoryId::Living].group.Get()));
    EXPECT_TRUE(Shown(Screen()->dictMenuGroupItems[CategoryId::Tool].group.Get()));
    EXPECT_TRUE(Mark(Screen()->TabOf(CategoryId::Living), UIGameplay::kTabSelectedName));
    auto& material = Screen()->dictMenuGroupItems[CategoryId::Material];
    // The list has three buttons to a row, and a part-filled row takes a full row's height. With
    // 19 children, 19 / 3.0 rounds up to 7 rows, giving 7 * 83 + 150 = 731. Dividing by 3.0f
    // matters: whole-number division would drop the last row before the rounding.
    const int n = material.content->gameObject()->childCount();
    EXPECT_FLOAT_EQ(engine::RectOf(material.content->gameObject()->parent())->sizeDelta().y,
                    std::ceil(n / 3.0f) * 83 + 150);
}

// The left and right menus each keep a choice of their own. Material takes the place of Living on
// the left, then Power takes the place of Tool on the right, and the second tap must leave
// Material's list open.
TEST_F(GameplayScreenTest, ATabShowsItsListAndTheOtherSideKeepsItsChoice) {
    TapWidget(Screen()->TabOf(CategoryId::Material));
    EXPECT_EQ(Screen()->categorySelected, CategoryId::Material);
    EXPECT_TRUE(Shown(Screen()->dictMenuGroupItems[CategoryId::Material].group.Get()));
    EXPECT_FALSE(Shown(Screen()->dictMenuGroupItems[CategoryId::Living].group.Get()));
    EXPECT_TRUE(Mark(Screen()->TabOf(CategoryId::Material), UIGameplay::kTabSelectedName));
    EXPECT_FALSE(Mark(Screen()->TabOf(CategoryId::Living), UIGameplay::kTabSelectedName));
    TapWidget(Screen()->TabOf(CategoryId::Power));
    EXPECT_EQ(Screen()->activedMenuRight, CategoryId::Power);
    EXPECT_TRUE(Shown(Screen()->dictMenuGroupItems[CategoryId::Power].group.Get()));
    EXPECT_TRUE(Shown(Screen()->dictMenuGroupItems[CategoryId::Material].group.Get())) << "the left list stays";
    EXPECT_FALSE(Shown(Screen()->dictMenuGroupItems[CategoryId::Tool].group.Get()));
    EXPECT_TRUE(Mark(Screen()->TabOf(CategoryId::Power), UIGameplay::kTabSelectedName));
    EXPECT_FALSE(Mark(Screen()->TabOf(CategoryId::Tool), UIGameplay::kTabSelectedName));
}

// Replaces the three remote list sources between the boot and the first map entry, then opens the
// Material tab, where the items named in the lists have their buttons. Setting the sources after
// the entry would be too late for a screen that has already read them.
class RemoteListsTest : public GameplayScreenTest {
protected:
    // The remote lists as a server might send them; they are read when the screen wakes.
    void BeforeEnter() override {
        GameDataMgr& data = *Game().gameDataMgr;
        // Several items are given as names parted by commas. Glass stands in both the lock list
        // and the new list, so one button must carry both marks.
        data.remote.itemLock = [] { return std::string("Wood,Glass"); };
        data.remote.hideItemAndroid = [] { return std::string("Steel"); };
        data.remote.newItems = [] { return std::string("Glass"); };
    }
    void SetUp() override {
        GameplayScreenTest::SetUp();
        TapWidget(Screen()->TabOf(CategoryId::Material));
    }
};

// The liquid levels come with their pools' templates later; here the water level's button
// stands on a shipped template so that its panel can be tried.
class LiquidLevelTest : public GameplayScreenTest {
protected:
    void BeforeEnter() override {
        Game().prefabMgr->dictPrefabs.insert_or_assign(EnumKey(ObjectId::LevelWater), PrefabEntry("Items/Materials/Wood"));
    }
};

// The steps build on each other: the marks from the lists first, then a tap on locked Wood, its
// reward, choosing it, and last the badge on Glass. Wood must be unlocked before the later taps on
// it can choose it.
TEST_F(RemoteListsTest, LocksHiddenItemsAndBadgesFollowTheRemoteLists) {
    EXPECT_TRUE(Mark(Button(ObjectId::Wood), UIGameplay::kItemLockName));
    EXPECT_TRUE(Mark(Button(ObjectId::Glass), UIGameplay::kItemLockName));
    EXPECT_FALSE(Mark(Button(ObjectId::Wall), UIGameplay::kItemLockName));
    EXPECT_FALSE(Button(ObjectId::Steel)->activeSelf());
    EXPECT_TRUE(Button(ObjectId::Wall)->activeSelf()) << "the tab still shows the rest";
    EXPECT_TRUE(Mark(Button(ObjectId::Glass), UIGameplay::kItemBadgeName));
    // WoodChair wears a badge under the shipped table, as the catalogue test checks. Here the
    // remote list names only Glass, so that list replaces the built-in new items and is not added
    // to them.
    EXPECT_FALSE(Mark(Button(ObjectId::WoodChair), UIGameplay::kItemBadgeName));

    // A locked item opens the unlock offer and is not chosen; the reward unlocks it.
    TapWidget(Button(ObjectId::Wood));
    EXPECT_EQ(World().itemSelected, ObjectId::None);
    ASSERT_TRUE(Screen()->pendingUnlockReward) << "\"UnlockMode\" single names a scope";
    EXPECT_EQ(Screen()->pendingUnlockScope, UnlockMode::single);
    ASSERT_FALSE(Game().popupMgr->IsHidden(UIType::PopupUnlockItem)) << "the offer is up";
    // Calling the stored callback stands for the reward arriving. It acts on the item whose locked
    // button was tapped, so Wood loses its mark and Glass, locked by the same list, keeps its own.
    Screen()->pendingUnlockReward();
    // The reward comes after the offer has gone.
    Game().popupMgr->HideUI(UIType::PopupUnlockItem);
    h.RunFrames(1);
    EXPECT_FALSE(Mark(Button(ObjectId::Wood), UIGameplay::kItemLockName));
    EXPECT_TRUE(Mark(Button(ObjectId::Glass), UIGameplay::kItemLockName)) << "single unlocks one item";
    TapWidget(Button(ObjectId::Wood));
    EXPECT_EQ(World().itemSelected, ObjectId::Wood);
    h.RunGameSeconds(5);
    // Leaving the tab and coming back shows the list again, and the lock must not return with it
    // although the remote list still names Wood.
    TapWidget(Screen()->TabOf(CategoryId::Stabbing));
    TapWidget(Screen()->TabOf(CategoryId::Material));
    EXPECT_FALSE(Mark(Button(ObjectId::Wood), UIGameplay::kItemLockName)) << "unlocked for the run";

    // Choosing the new item clears its badge, and the tab's with it (it was the only one).
    EXPECT_TRUE(Mark(Screen()->TabOf(CategoryId::Material), UIGameplay::kTabBadgeName));
    Screen()->RefreshAllItemLocks();
    TapWidget(Button(ObjectId::Glass));
    EXPECT_FALSE(Mark(Button(ObjectId::Glass), UIGameplay::kItemBadgeName));
    EXPECT_FALSE(Mark(Screen()->TabOf(CategoryId::Material), UIGameplay::kTabBadgeName));
}

// ------------------------------------------------------------------------ choosing and placing

TEST_F(GameplayScreenTest, AChosenItemDropsOnOpenMapOnlyAndUndoAndClearTakeItAway) {
    // Walks one chosen item through a drop, two refused drops, an undo, a second drop and a clear.
    // Nothing is chosen again on the way, so the later drops also show that the choice survives a
    // drop and an undo.
    TapWidget(Screen()->TabOf(CategoryId::Material));
    TapWidget(Button(ObjectId::Wood));
    EXPECT_EQ(World().itemSelected, ObjectId::Wood);
    EXPECT_TRUE(Mark(Button(ObjectId::Wood), UIGameplay::kItemChosenName));
    EXPECT_TRUE(Shown(Screen()->txt_contentToast->gameObject()));
    EXPECT_EQ(Screen()->txt_contentToast->text(), "Wood Box");

    const size_t before = Placed();
    h.Tap(ScreenOf(kAir));
    h.RunFrames(2);
    // This has to stop the test on failure, because LastPlaced would otherwise return some other
    // object, or null, for the lines below.
    ASSERT_EQ(Placed(), before + 1) << "a tap on open map drops the chosen item";
    GameObject* box = LastPlaced();
    EXPECT_NEAR(box->transform()->position().x, kAir.x, 0.05f);
    EXPECT_NEAR(box->transform()->position().y, kAir.y, 0.05f);
    // On the box itself and into the ground nothing more is dropped.
    h.Tap(ScreenOf(box->transform()->position().xy()));
    h.RunFrames(2);
    EXPECT_EQ(Placed(), before + 1) << "not onto an object";
    h.Tap(ScreenOf({0, -2.4f}));
    h.RunFrames(2);
    EXPECT_EQ(Placed(), before + 1) << "not into the ground";

    // The Ref turns false once its object is destroyed, which makes it possible to ask after the
    // undo whether the box is gone. A raw pointer would only dangle.
    engine::Ref<GameObject> ref(box);
    TapWidget(Named(UIGameplay::kUndoName));
    h.RunFrames(1);
    EXPECT_FALSE(ref) << "undo takes it away";
    h.Tap(ScreenOf(kAir));
    h.RunFrames(2);
    engine::Ref<GameObject> again(LastPlaced());
    // Without this check an empty Ref would let the clear below pass with nothing to clear.
    ASSERT_TRUE(again);
    TapWidget(Named(UIGameplay::kClearName));
    h.RunFrames(1);
    EXPECT_FALSE(again) << "clear takes everything away";
    EXPECT_EQ(World().allObjects.size(), 0u);
}

TEST_F(GameplayScreenTest, ASecondClickUnchoosesTheItemAndAThirdChoosesItAgain) {
    TapWidget(Screen()->TabOf(CategoryId::Material));
    GameObject* wood = Button(ObjectId::Wood);
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        TapWidget(wood);
        // Clicks 1 and 3 leave Wood chosen and click 2 leaves nothing chosen, so the mark and the
        // live world's selected item must both alternate and agree after every click.
        const bool chosen = click != 2;
        EXPECT_EQ(World().itemSelected, chosen ? ObjectId::Wood : ObjectId::None);
        EXPECT_EQ(Mark(wood, UIGameplay::kItemChosenName), chosen);
    }
    // Another item moves the chosen mark.
    TapWidget(Button(ObjectId::Wall));
    EXPECT_FALSE(Mark(wood, UIGameplay::kItemChosenName));
    EXPECT_TRUE(Mark(Button(ObjectId::Wall), UIGameplay::kItemChosenName));
    EXPECT_EQ(World().itemSelected, ObjectId::Wall);
}

// The direction of the drag decides what it means: up scrolls the list, left does nothing, and
// toward the map brings an item out. The three parts share one screen, so each starts from the
// scroll position the one before has left.
TEST_F(GameplayScreenTest, AQuickDragTowardTheMapBringsANewItemOutAndASwipeScrollsTheList) {
    TapWidget(Screen()->TabOf(CategoryId::Material));
    const size_t before = Placed();
    // Up the list: it scrolls, nothing comes out.
    auto& group = Screen()->dictMenuGroupItems[CategoryId::Material];
    engine::RectTransform* list = engine::RectOf(group.content->gameObject()->parent());
    const float startY = list->anchoredPosition().y;
    const Vec2 from = CentreOf(Button(ObjectId::Wall));
    // The finger moves 16 pixels up in each of ten frames, starting on a button. That is the case
    // in which a scroll and a drag-out could be confused.
    DragSteps(from, from + Vec2{0, 160}, 10);
    h.RunFrames(5);
    EXPECT_EQ(Placed(), before) << "a vertical swipe brings nothing out";
    EXPECT_GT(list->anchoredPosition().y, startY + 20) << "it scrolls the list";
    // Leftward: nothing comes out either.
    const Vec2 fromBox = CentreOf(Button(ObjectId::BrickCube));
    DragSteps(fromBox, fromBox - Vec2{60, 0}, 10);
    h.RunFrames(5);
    EXPECT_EQ(Placed(), before) << "a leftward swipe brings nothing out";
    // Toward the map, from a button the scrolled list still shows: a new item under the
    // finger, left where it is released.
    h.RunSeconds(1);
    GameObject* shown = nullptr;
    engine::GameObject* viewport = list->gameObject()->parent();
    // Keeps the last active button whose centre lies inside the viewport. A button scrolled out of
    // view still has a rectangle, but a finger put down there would not land on a visible button.
    for (GameObject* b : group.content->gameObject()->children())
        if (b->activeSelf() && engine::RectOf(viewport)->WorldRect().Contains(CentreOf(b))) shown = b;
    ASSERT_NE(shown, nullptr);
    const ObjectId item = shown->GetComponent<ItemUIEventController>()->idItem;
    const Vec2 to = ScreenOf(kAir);
    DragSteps(CentreOf(shown), to, 12);
    h.RunFrames(2);
    ASSERT_EQ(Placed(), before + 1) << "the drag-out registers the new item";
    // Only x is compared, since the released item is free to fall during the frames that run after
    // the finger is lifted.
    EXPECT_NEAR(LastPlaced()->transform()->position().x, kAir.x, 0.15f);
    EXPECT_EQ(*World().allObjects.Find(engine::Ref<GameObject>(LastPlaced())), EnumKey(item))
        << "the button's own item, not the template's";
}

TEST_F(GameplayScreenTest, WithNoFreeLayerALivingItemGivesOneToast) {
    // Emptying the list of free layers makes the next human impossible to place, without first
    // having to fill the map with humans.
    World().layerHumanAvailables.clear();
    Screen()->OnClickItem(CategoryId::Living, ObjectId::TomatoMan2);
    const size_t before = Placed();
    for (int i = 0; i < 3; ++i) {
        // The taps land at x = 1.2, 1.5 and 1.8, so each is a new attempt at a different place.
        // All three are refused, yet only one toast may be showing at the end.
        h.Tap(ScreenOf(kAir + Vec2{0.3f * i, 0}));
        h.RunFrames(2);
    }
    EXPECT_EQ(Placed(), before);
    int toasts = 0;
    for (auto& [text, toast] : Game().popupMgr->dictPopupTexts)
        toasts += text == GameplayMgr::kToastNoFreeHumanLayer && toast && toast->activeInHierarchy();
    EXPECT_EQ(toasts, 1);
}

// --------------------------------------------------------------------------- custom creatures

std::vector<uint8_t> PngBytes() {
    // A shipped picture serves as the icon, so the creature button gets bytes of a real PNG. A
    // file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(engine::Resources::Root() + "/UI/Kit/Disc.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(GameplayScreenTest, ACreatureButtonCarriesItsFileForTapsAndDragsAndAnUnknownCategoryGetsNone) {
    auto mob = std::make_shared<DataMobFile>();
    mob->idItem = ObjectId::TomatoMan2;
    mob->itemName = "Pumpkin Pete";
    mob->iconData = PngBytes();
    mob->category = CategoryId::Living;
    mob->isUsing = true;
    // Copies the whole record into a separate object, so changing the name and category below
    // leaves the first creature as it was. Both keep the same item id, which is why a button's key
    // needs the name as well.
    auto stray = std::make_shared<DataMobFile>(*mob);
    stray->itemName = "Stray";
    // The cast makes a value for which the screen has no list. The creature must be passed over,
    // with neither a button nor an entry in dictMobItems.
    stray->category = static_cast<CategoryId>(42);
    Game().gameDataMgr->dataMob = {mob, stray};
    // SetUp has already entered the map once, before these files were in the data. Entering again
    // lets the screen build buttons for them.
    EnterMap(0);
    GameObject* button = Screen()->ItemButton({ObjectId::TomatoMan2, "Pumpkin Pete"});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Screen()->ItemButton({ObjectId::TomatoMan2, "Stray"}), nullptr);
    EXPECT_EQ(Screen()->dictMobItems.count(stray), 0u);
    auto* pointer = button->GetComponent<ItemUIEventController>();
    EXPECT_EQ(pointer->idItem, ObjectId::TomatoMan2);
    // Compares the shared pointers, so the button must hold this very file object and not an equal
    // copy.
    EXPECT_EQ(pointer->mobFile, mob);
    EXPECT_TRUE(Shown(button));

    // The finger going down: the live world knows the item and the file a drag-out brings.
    h.TouchDown(0, CentreOf(button));
    h.RunFrames(1);
    EXPECT_EQ(World().objectID, ObjectId::TomatoMan2);
    EXPECT_EQ(World().mobFileItemUI, mob);
    h.TouchUp(0, CentreOf(button));
    h.RunFrames(2);
    // The click chooses the creature with its file.
    EXPECT_EQ(World().itemSelected, ObjectId::TomatoMan2);
    EXPECT_EQ(World().mobFileSelected, mob);
    EXPECT_EQ(Screen()->txt_contentToast->text(), "Pumpkin Pete");
    // A catalogue button's finger-down forgets the file again.
    TapWidget(Screen()->TabOf(CategoryId::Material));
    // If the press on Wood left the old file in place, dragging Wood out would go along with the
    // creature's file.
    h.TouchDown(0, CentreOf(Button(ObjectId::Wood)));
    h.RunFrames(1);
    EXPECT_EQ(World().mobFileItemUI, nullptr);
    h.TouchUp(0, CentreOf(Button(ObjectId::Wood)));
    h.RunFrames(1);

    // Deleting the file removes its button.
    engine::Ref<GameObject> ref(button);
    // The deletion is announced through the event hub and the screen is not called directly, so
    // this also tests that the screen listens. The frame that follows lets the button's
    // destruction take effect.
    Game().gameEvents->onDeleteMobFile.Raise(mob);
    h.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Screen()->ItemButton({ObjectId::TomatoMan2, "Pumpkin Pete"}), nullptr);
}

// ------------------------------------------------------------------------------ the frame

struct SpeedState {
    bool paused, slow;
    float scale;
};

TEST_F(GameplayScreenTest, PauseSlowMotionFlagsAndButtonsAgreeInEveryOrder) {
    GameObject* pause = Named(UIGameplay::kPauseResumeName);
    GameObject* slow = Named(UIGameplay::kSlowMotionName);
    // Compares the flags, the engine's time scale and what the buttons show in one place, so a
    // step that updates only some of them fails. The pause button shows its on state while the
    // game runs and its off state while it is paused.
    auto check = [&](const SpeedState& want, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(Vars().isPauseGame, want.paused);
        EXPECT_EQ(Vars().isSlowMotion, want.slow);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), want.scale);
        EXPECT_EQ(Shown(Named(UIGameplay::kStateOnName, pause)), !want.paused);
        EXPECT_EQ(Shown(Named(UIGameplay::kStateOffName, pause)), want.paused);
        EXPECT_EQ(Screen()->IsSlowMotionLit(), want.slow);
    };
    const float s = GameConst::TimeScaleSlowMotion;
    struct Step {
        const char* name;
        GameObject* button;
        SpeedState after;
    };
    // Each row starts from the state the row before has left, so rows cannot be moved or removed
    // on their own. The order covers slow motion switched on and off both while running and while
    // paused; resuming must then pick the scale from the flag as it stands at that moment.
    const Step steps[] = {
        {"slow motion on", slow, {false, true, s}},
        {"pause", pause, {true, true, 0}},
        {"resume keeps slow motion", pause, {false, true, s}},
        {"slow motion off", slow, {false, false, 1}},
        {"pause", pause, {true, false, 0}},
        {"slow motion on while paused keeps time still", slow, {true, true, 0}},
        {"resume starts slow", pause, {false, true, s}},
        {"pause", pause, {true, true, 0}},
        {"slow motion off while paused", slow, {true, false, 0}},
        {"resume at normal speed", pause, {false, false, 1}},
    };
    check({false, false, 1}, "start");
    for (const Step& step : steps) {
        TapWidget(step.button);
        check(step.after, step.name);
    }
}

TEST_F(GameplayScreenTest, ClearEndsPauseAndSlowMotionAndShowsWhatHideAllHid) {
    TapWidget(Named(UIGameplay::kSlowMotionName));
    TapWidget(Named(UIGameplay::kPauseResumeName));
    TapWidget(Named(UIGameplay::kShowHideAllName));
    EXPECT_FALSE(Shown(Screen()->goContainTabItem.Get()));
    EXPECT_FALSE(Shown(Screen()->rectContainMenuTool->gameObject()));
    int resumes = 0;
    // The listener is added after the pause began, so it counts only the resume caused by the
    // clear. Exactly one is expected: none would mean the flag was reset behind the listeners'
    // backs, and two that the pause was ended twice.
    Game().gameEvents->onResumeGame.Add([&resumes] { ++resumes; });
    // The clear button sits in the hidden corner group; the player shows it again... or a
    // tutorial or test reaches it directly: it must bring the screen back either way.
    Screen()->ClearEverything();
    h.RunFrames(1);
    EXPECT_EQ(resumes, 1) << "the pause ends through the hub";
    EXPECT_FALSE(Vars().isPauseGame);
    EXPECT_FALSE(Vars().isSlowMotion);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Screen()->IsSlowMotionLit());
    EXPECT_TRUE(Screen()->isShowingAllMenu);
    for (GameObject* g : {Screen()->goContainTabItem.Get(), Screen()->goBottomLeft.Get(), Screen()->goBottomRight.Get(),
                          Screen()->rectContainMenuTool->gameObject(), Screen()->rectContainMenuItem->gameObject()})
        EXPECT_TRUE(Shown(g)) << g->name();
    EXPECT_TRUE(Shown(Named(UIGameplay::kStateOnName, Named(UIGameplay::kPauseResumeName))));
    // Two resets in a row leave the same state as one.
    Screen()->ResetScreen();
    Screen()->ResetScreen();
    EXPECT_TRUE(Shown(Screen()->rectContainMenuItem->gameObject()));
    // The extra parentheses keep the comma inside the braces from being read by the macro as a
    // separator between its arguments.
    EXPECT_EQ(Screen()->lastWeaponSelected, (ItemButtonKey{ObjectId::None, ""}));
}

TEST_F(GameplayScreenTest, HideAllBringsBackTheMenuThatWasShown) {
    GameObject* toggle = Named(UIGameplay::kShowHideAllName);
    // The item menu was shown: it comes back.
    TapWidget(toggle);
    EXPECT_FALSE(Screen()->isShowingAllMenu);
    EXPECT_FALSE(Shown(Screen()->rectContainMenuItem->gameObject()));
    EXPECT_TRUE(Shown(Screen()->goTopRight.Get())) << "the top-right corner stays";
    EXPECT_TRUE(Shown(Named(UIGameplay::kStateOffName, toggle)));
    TapWidget(toggle);
    EXPECT_TRUE(Shown(Screen()->rectContainMenuItem->gameObject()));
    EXPECT_FALSE(Shown(Screen()->rectContainMenuAction->gameObject()));
    // The action menu was shown in its place: the action container comes back instead.
    Screen()->rectContainMenuItem->gameObject()->SetActive(false);
    Screen()->rectContainMenuAction->gameObject()->SetActive(true);
    TapWidget(toggle);
    TapWidget(toggle);
    EXPECT_FALSE(Shown(Screen()->rectContainMenuItem->gameObject()));
    EXPECT_TRUE(Shown(Screen()->rectContainMenuAction->gameObject()));
}

TEST_F(GameplayScreenTest, TheItemMenuSlidesOutAndInAlsoWhilePaused) {
    TapWidget(Named(UIGameplay::kPauseResumeName));
    TapWidget(Named(UIGameplay::kShowHideMenuItemName));
    // Runs real seconds, since the pause holds the time scale at 0. The slide must not depend on
    // scaled time or it would never reach 850, its place when out, or -2, its place when in.
    h.RunSeconds(0.4f);
    EXPECT_FALSE(Screen()->isShowingItemMenu);
    EXPECT_FLOAT_EQ(Screen()->rectContainMenuItem->anchoredPosition().y, 850);
    TapWidget(Named(UIGameplay::kShowHideMenuItemName));
    h.RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(Screen()->rectContainMenuItem->anchoredPosition().y, -2);
}

// The flip is kept for each category, so Material turns while Living stays. The buttons, the
// screen's own table and the function the live world calls must agree, or a drop would face
// another way than its button.
TEST_F(GameplayScreenTest, FlipMirrorsTheShownCategoryAndItsDrops) {
    TapWidget(Screen()->TabOf(CategoryId::Material));
    TapWidget(Named(UIGameplay::kFlipName));
    h.RunSeconds(0.3f);
    EXPECT_TRUE(Screen()->categoryFlipStatus[CategoryId::Material]);
    EXPECT_FALSE(Screen()->categoryFlipStatus[CategoryId::Living]);
    EXPECT_FLOAT_EQ(Button(ObjectId::Wood)->transform()->localScale().x, -1);
    // Checks that the screen has handed over its function before the next line calls it.
    ASSERT_TRUE(World().screen.categoryFlipStatus);
    EXPECT_TRUE(World().screen.categoryFlipStatus(CategoryId::Material)) << "the live world asks the screen";
    TapWidget(Button(ObjectId::Wood));
    h.Tap(ScreenOf(kAir));
    h.RunFrames(2);
    ASSERT_NE(LastPlaced(), nullptr);
    // Only the sign is compared, because the mirroring is in the sign of x and the object's size
    // need not be 1.
    EXPECT_LT(LastPlaced()->transform()->localScale().x, 0) << "a tap drops it mirrored";
    TapWidget(Named(UIGameplay::kFlipName));
    h.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Button(ObjectId::Wood)->transform()->localScale().x, 1);
}

// ------------------------------------------------------------------------------ the panels

TEST_F(GameplayScreenTest, ThePanelsSetEverySelectedObject) {
    TapWidget(Screen()->TabOf(CategoryId::Material));
    TapWidget(Button(ObjectId::Wood));
    std::vector<engine::Ref<GameObject>> boxes;
    // The drops are two units apart so that the second tap does not hit the first box, where a
    // drop would be refused.
    for (float x : {-0.5f, 1.5f}) {
        h.Tap(ScreenOf({x, 0.6f}));
        h.RunFrames(2);
        boxes.emplace_back(LastPlaced());
    }
    // Two live and different boxes are needed: had the second drop failed, LastPlaced could have
    // returned the first box twice and the checks on several objects would prove nothing.
    ASSERT_TRUE(boxes[0] && boxes[1] && boxes[0] != boxes[1]);
    Screen()->sliderGravity->SetValue(0.7f);  // left elsewhere by an earlier selection
    World().multilObjectSelected = boxes;
    World().objectSelected = boxes[1];
    auto gravityOf = [](GameObject* g) { return g->GetComponent<IObjectItem>()->GetCurrentGravity(); };
    // Gives the first box a gravity of 0.3 while the slider stands at 0.7. Opening the panel must
    // overwrite both with 1, so neither a kept slider value nor a kept object value can pass.
    boxes[0]->GetComponent<IObjectActions>()->ChangeGravity(0.3f);

    Screen()->ShowPanelGravity();
    EXPECT_TRUE(Shown(Screen()->panelChangeGravity.Get()));
    EXPECT_FLOAT_EQ(Screen()->sliderGravity->value(), 1) << "several objects start at 1";
    for (auto& b : boxes) EXPECT_FLOAT_EQ(gravityOf(b.Get()), 1) << "applied to all at once";
    Screen()->sliderGravity->SetValue(0.4f);
    for (auto& b : boxes) EXPECT_FLOAT_EQ(gravityOf(b.Get()), 0.4f);
    EXPECT_EQ(Screen()->txt_Gravity->text(), "40%");
    // One object: the slider starts at that object's gravity.
    World().multilObjectSelected = {boxes[1]};
    boxes[1]->GetComponent<IObjectActions>()->ChangeGravity(1.5f);
    Screen()->ShowPanelGravity();
    EXPECT_FLOAT_EQ(Screen()->sliderGravity->value(), 1.5f);

    // Attack range: no human selected starts at the smallest radius.
    World().multilObjectSelected = boxes;
    // Moves the slider off its minimum first, so that the reset by the panel shows. The value 6
    // lies inside the 3 to 8 range and is not clamped.
    Screen()->sliderRangeAttack->SetValue(6);
    Screen()->ShowPanelRangeAttack();
    EXPECT_FLOAT_EQ(Screen()->sliderRangeAttack->value(), GameConst::MinRangeHumanAutoAttack);
    EXPECT_FLOAT_EQ(Screen()->sliderRangeAttack->minValue(), 3);
    EXPECT_FLOAT_EQ(Screen()->sliderRangeAttack->maxValue(), 8);

    // Size: the selection goes to the scale handles.
    Screen()->ShowPanelResize();
    auto* handles = Screen()->panelResizeObject->GetComponent<PivotScaleEventController>();
    ASSERT_NE(handles, nullptr);
    // Compares addresses, so the handles must point at the live world's list itself. A later
    // change of the selection then reaches them without being handed over again.
    EXPECT_EQ(handles->targetsScale, &World().multilObjectSelected) << "the live world's own list";

    // Team: the three buttons stand for Red, Green and Yellow in child order.
    ASSERT_EQ(Screen()->dictButtonSetTeams.size(), 3u);
    EXPECT_EQ(Screen()->dictButtonSetTeams[TeamType::Red]->gameObject()->name(), "bt_TeamRed");
    EXPECT_EQ(Screen()->dictButtonSetTeams[TeamType::Yellow]->gameObject()->name(), "bt_TeamYellow");
    Screen()->ShowPanelTeam();
    EXPECT_TRUE(Shown(Screen()->panelSetTeam.Get()));

    // Every panel but the liquid level's closes together.
    Screen()->ShowPanelChangeLevelLiquid(0);
    Screen()->HideAllMenuControll();
    for (GameObject* p : {Screen()->panelChangeGravity.Get(), Screen()->panelChangeRangeAttack.Get(),
                          Screen()->panelResizeObject.Get(), Screen()->panelSetTeam.Get()})
        EXPECT_FALSE(Shown(p)) << p->name();
    EXPECT_TRUE(Shown(Screen()->panelChangeLevelLiquid.Get()));
}

TEST_F(LiquidLevelTest, ALiquidLevelItemOpensTheLevelPanelWhichRaisesTheLevel) {
    TapWidget(Screen()->TabOf(CategoryId::Power));
    GameObject* water = Button(ObjectId::LevelWater);
    ASSERT_NE(water, nullptr);
    std::vector<float> levels;
    // Records every level raised, and the test looks at the last one only, because opening the
    // panel may raise a level of its own before the slider is set.
    Game().gameEvents->onChangeLevelLiquid.Add([&levels](float v) { levels.push_back(v); });
    TapWidget(water);
    EXPECT_TRUE(Shown(Screen()->panelChangeLevelLiquid.Get()));
    Screen()->sliderChangeLevelLiquid->SetValue(0.6f);
    ASSERT_FALSE(levels.empty());
    EXPECT_FLOAT_EQ(levels.back(), 0.6f);
    EXPECT_FLOAT_EQ(Screen()->currentLevelLiquid, 0.6f);
    // The second tap takes the choice back, as with other items. For a liquid level this must also
    // close the panel, which the common close leaves alone.
    TapWidget(water);
    EXPECT_FALSE(Shown(Screen()->panelChangeLevelLiquid.Get())) << "un-choosing hides it";
}

// ------------------------------------------------------------------- hand-over to the controls

TEST_F(GameplayScreenTest, TheHumanControlScreenOpensOnTheGameplayCanvasAndHandsBack) {
    GameObject* controls = Game().popupMgr->ShowUI(UIType::UIControllHuman, CanvasType::CanvasGameplay);
    ASSERT_NE(controls, nullptr) << "the control screen has its template";
    EXPECT_EQ(Game().uiMgr->uiControllHuman.Get(), controls->GetComponent<UIControllHuman>());
    EXPECT_EQ(controls->parent(), Game().popupMgr->trCanvasGameplay->gameObject());
    // The gameplay screen is put away by hand, since the control screen was opened directly here.
    // Only then does finding it shown at the end prove that the back button brought it back.
    ObjectPool::Despawn(Screen()->gameObject(), false);
    h.RunFrames(2);
    TapWidget(Named(UIControllHuman::kBackButtonName, controls));
    h.RunFrames(2);
    EXPECT_FALSE(controls->activeInHierarchy());
    EXPECT_TRUE(Shown(Screen()->gameObject())) << "back to the gameplay screen";
}

}  // namespace


namespace {

// Key H on the real screen: the finger holds a real, selected syringe beside a real human, who
// takes it out of the finger into its hands.
TEST_F(GameplayScreenTest, KeyHHandsTheHeldSyringeToTheNearestHuman) {
    GameplayMgr& world = World();
    world.ClickItem(CategoryId::Living, ObjectId::TomatoMan2);
    world.SpawnSelectedItemAt({0, 0.6f});
    // Lets the human drop and settle before its position is used to place the syringe.
    h.RunGameSeconds(2);
    GameObject* human = nullptr;
    GameObject* syringe = nullptr;
    for (const auto& [object, id] : world.allObjects)
        if (GameObject* g = object.Get())
            if (g->GetComponent<HumanController>()) human = g;
    ASSERT_NE(human, nullptr);
    auto* controller = human->GetComponent<HumanController>();
    world.ClickItem(CategoryId::Chemical, ObjectId::SyringeDead);
    // Placed relative to where the human stands now, near enough to be handed over but off to the
    // side, so that the finger can take the syringe and not the human.
    world.SpawnSelectedItemAt(human->transform()->position().xy() + Vec2{0.6f, 0.2f});
    world.ClickItem(CategoryId::Chemical, ObjectId::None);  // nothing chosen: a touch places nothing
    h.RunFrames(2);
    // The human is left out by identity, because it might otherwise match this search too and be
    // taken for the syringe.
    for (const auto& [object, id] : world.allObjects)
        if (GameObject* g = object.Get())
            if (g != human && g->GetComponent<BaseObjectController>()) syringe = g;
    ASSERT_NE(syringe, nullptr);

    // The syringe is the selected object (the action dispatch acts only with a selection), and
    // the finger takes it and keeps it.
    world.objectSelected = syringe;
    const Vec2 at = ScreenOf(syringe->transform()->position().xy());
    h.TouchDown(0, at);
    h.RunFrames(2);
    ASSERT_EQ(world.holdingObject.Get(), syringe);
    // Empty hands before the key press make sure that the key, and not an earlier contact, gives
    // the human the syringe.
    ASSERT_FALSE(controller->IsHoldingWeapon());
    h.PressKey("H");
    EXPECT_TRUE(controller->IsHoldingWeapon());
    EXPECT_EQ(controller->holdingWeapon.Get(), syringe);
    EXPECT_FALSE(controller->jointConnectWeapons.empty()) << "held in the hands by joints";
    // The finger is still down at this point, so the joint must have been removed by the hand-over
    // and not by a release.
    EXPECT_FALSE(world.relativeJointHoldObject) << "the finger let go of it";
    h.TouchUp(0, at);
    h.RunFrames(1);
}

}  // namespace
