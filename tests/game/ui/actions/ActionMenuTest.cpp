// The object action menu: its bars built from the shipped action table and templates in the
// list layout (the default) and the ring layout that follows the selected object, and the bar
// a selection shows with its marks.
#include <algorithm>
#include <cmath>
#include <set>
#include "ActionFixture.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/ui/gameplay/ActionBars.h"
#include "game/ui/gameplay/ActionButton.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace actiontest;

namespace {

// The rows of a list bar and the actions in each, in order.
std::vector<std::vector<ObjectAction>> RowsOf(UIGameplay& ui, CategoryId category) {
    // Each child of a list row is matched by pointer against the registered buttons of the
    // category, so a child that is no registered button adds nothing to its row.
    std::vector<std::vector<ObjectAction>> rows;
    engine::Transform* list = ui.dictMenuActionBars.at(category)->transform()->FindDescendant(ActionBars::kListName);
    if (!list) return rows;
    for (int r = 0; r < list->childCount(); ++r) {
        // The row is added before its buttons are looked up, so a row without buttons still shows
        // up as an empty entry and breaks the comparison.
        rows.emplace_back();
        engine::Transform* row = list->GetChild(r);
        for (int b = 0; b < row->childCount(); ++b)
            for (auto& [key, button] : ui.dictButtonsActionUI)
                if (key.first == category && button.Get() == row->GetChild(b)) rows.back().push_back(key.second);
    }
    return rows;
}

using A = ObjectAction;

}  // namespace

// A row starts wherever the kind changes; Active (kind None) opens most lists and gets its own
// row instead of sitting loose in the list.
TEST_F(ActionTest, ListBarsHoldEveryActionInRowsByKind) {
    Enter();
    struct Case {
        CategoryId category;
        std::vector<std::vector<ObjectAction>> rows;
    };
    const Case cases[] = {
        {CategoryId::Living,
         {{A::Active}, {A::AutoAttack, A::Controll, A::ChangeGravity}, {A::Flip},
          {A::Resize, A::CameraFollow, A::SetTeam, A::Freeze}, {A::Clean}, {A::Walk, A::Sit, A::CleanAnim}}},
        {CategoryId::FireArm,
         {{A::Active}, {A::AutoAim, A::Freeze, A::ChangeGravity, A::CameraFollow}, {A::Flip}, {A::Resize}, {A::Clean}}},
        {CategoryId::Stabbing, {{A::Active}, {A::Freeze, A::ChangeGravity, A::CameraFollow}, {A::Flip}, {A::Resize}, {A::Clean}}},
        {CategoryId::Material, {{A::Freeze, A::ChangeGravity, A::CameraFollow}, {A::Flip}, {A::Resize}, {A::Clean}}},
        {CategoryId::Clothes, {{A::Freeze, A::ChangeGravity, A::CameraFollow}, {A::Flip}, {A::Resize}, {A::Clean}}},
        {CategoryId::Mechanics, {{A::Active}, {A::Freeze, A::ChangeGravity, A::CameraFollow}, {A::Flip}, {A::Resize}, {A::Clean}}},
    };
    // The nested vectors compare the grouping and the order at once: the right actions split at
    // the wrong place fail just as a missing one does.
    for (const Case& c : cases) EXPECT_EQ(RowsOf(Ui(), c.category), c.rows) << engine::ToString(c.category);

    // Every category of the table has a bar, Power and Tool none; every button sits in a row.
    const auto& table = GameMgr::instance->gameDataMgr->dictActionOfCategoryItem;
    // Equal sizes rule out a bar for a category outside the table; the loop below goes through the
    // table and needs the bar of each one.
    EXPECT_EQ(Ui().dictMenuActionBars.size(), table.size());
    EXPECT_EQ(Bar(CategoryId::Power), nullptr);
    EXPECT_EQ(Bar(CategoryId::Tool), nullptr);
    for (const auto& [category, actions] : table) {
        engine::Transform* list = Bar(category)->transform()->FindDescendant(ActionBars::kListName);
        ASSERT_NE(list, nullptr);
        for (ObjectAction action : actions) {
            engine::Transform* button = Button(category, action);
            ASSERT_NE(button, nullptr) << engine::ToString(category) << " " << engine::ToString(action);
            // The path up is button, row, list. A button sitting loose in the list would have the
            // list as its direct parent and fail here.
            EXPECT_EQ(button->parent()->parent(), list) << engine::ToString(category) << " " << engine::ToString(action);
        }
    }
}

TEST_F(ActionTest, ListRowsAreThreeButtonsALineAndTheListAddsUpItsRows) {
    Enter();
    // One to three buttons fill one line, four need two and seven need three. Each further line
    // adds 116 to the 156 of the first: 156 + 116 = 272, and 272 + 116 = 388.
    for (auto [buttons, height] : {std::pair{1, 156.0f}, {2, 156.0f}, {3, 156.0f}, {4, 272.0f}, {7, 388.0f}})
        EXPECT_FLOAT_EQ(ActionBars::RowHeight(buttons), height) << buttons;
    for (const auto& [category, bar] : Ui().dictMenuActionBars) {
        engine::Transform* list = bar->transform()->FindDescendant(ActionBars::kListName);
        // The spacing is read from the layout group, so the expected sum follows whatever the
        // template sets.
        const float spacing = list->gameObject()->GetComponent<engine::VerticalLayoutGroup>()->spacing;
        float sum = 0;
        for (int r = 0; r < list->childCount(); ++r) {
            const float h = engine::RectOf(list->GetChild(r)->gameObject())->height();
            EXPECT_FLOAT_EQ(h, ActionBars::RowHeight(list->GetChild(r)->childCount()));
            sum += h;
        }
        // Spacing lies only between rows, hence one gap fewer than rows: heights of 156, 272 and
        // 156 give 584 plus two gaps.
        EXPECT_FLOAT_EQ(engine::RectOf(list->gameObject())->height(), sum + spacing * (list->childCount() - 1))
            << engine::ToString(category);
    }
}

TEST_F(ActionTest, ButtonsCarryTheTableIconsAndNamesWithTheirHintOff) {
    Enter();
    const GameDataMgr& data = *GameMgr::instance->gameDataMgr;
    // Sprites are collected by address, so a picture used by two buttons counts once.
    std::set<const engine::Sprite*> icons;
    for (auto& [key, button] : Ui().dictButtonsActionUI) {
        const DataAction* record = data.GetActionData(key.second);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(ActionButton::LabelOf(button.Get()), record->name);
        ASSERT_NE(ActionButton::IconOf(button.Get()), nullptr) << record->spritePath;
        icons.insert(ActionButton::IconOf(button.Get()).get());
        EXPECT_FALSE(button->FindChild(ActionButton::kHintName)->gameObject()->activeSelf());
    }
    // Every action of a menu has a picture of its own.
    std::set<ObjectAction> actions;
    for (auto& [key, button] : Ui().dictButtonsActionUI) actions.insert(key.second);
    // The same action has a button in several bars, so both sides are sets. Two actions sharing a
    // sprite would leave fewer icons than actions; one action with a different sprite object per
    // bar would leave more.
    EXPECT_EQ(icons.size(), actions.size());
}

// The default layout: the bar takes the item menu's place, nothing follows the object, and the
// bar shows the one object's states.
TEST_F(ActionTest, ADoubleTapShowsOnlyItsCategorysBarWithTheObjectsMarks) {
    Enter();
    ActionTestItem* gun = Item(CategoryId::FireArm, {0, 1});
    ActionTestItem* box = Item(CategoryId::Material, {1, 1});
    // The states are set before the selection is made, so the marks checked below have to come
    // from the object and not from a click on the menu.
    gun->Pin(true);
    gun->AutoAim(true, 6, 0);
    h.RunFrames(1);

    EXPECT_FALSE(World().screen.isShowingMenuAction());
    DoubleTap(gun->gameObject());
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(World().screen.isShowingMenuAction());
    EXPECT_FALSE(Ui().rectContainMenuItem->gameObject()->activeSelf()) << "the bar takes the item menu's place";
    EXPECT_EQ(ShownBars(), std::vector<CategoryId>{CategoryId::FireArm});
    EXPECT_TRUE(MarkOn(CategoryId::FireArm, A::Freeze));
    EXPECT_TRUE(MarkOn(CategoryId::FireArm, A::AutoAim));
    // Active was not switched on for this gun, which shows that each mark follows its own state.
    EXPECT_FALSE(MarkOn(CategoryId::FireArm, A::Active));
    EXPECT_FALSE(Ui().corouActionFollow.IsRunning());

    // Another object of another category: only its bar.
    DoubleTap(box->gameObject());
    // The comparison is with a list of exactly one bar, so the gun's bar must have gone off. The
    // box was never pinned, so a Freeze mark here would be one left over from the gun.
    EXPECT_EQ(ShownBars(), std::vector<CategoryId>{CategoryId::Material});
    EXPECT_FALSE(MarkOn(CategoryId::Material, A::Freeze));

    // Clearing the selection hides the menu again.
    World().DeselectAll();
    EXPECT_FALSE(MenuShown());
}

TEST_F(ActionTest, TwoFrozenBoxesShowTheFreezeMarkOffAndOneAloneShowsItOn) {
    Enter();
    ActionTestItem* a = Item(CategoryId::Material, {0, 1});
    ActionTestItem* b = Item(CategoryId::Material, {1, 1});
    a->Pin(true);
    b->Pin(true);
    // Both boxes are pinned, so the mark that is off below comes from the selection holding
    // several objects, not from one of them being loose.
    SelectPaused({a->gameObject(), b->gameObject()});
    EXPECT_EQ(ShownBars(), std::vector<CategoryId>{CategoryId::Material});
    EXPECT_FALSE(MarkOn(CategoryId::Material, A::Freeze));
    // The same box, still pinned, is now selected alone, and its own state counts again.
    DoubleTap(a->gameObject());
    EXPECT_TRUE(MarkOn(CategoryId::Material, A::Freeze));
}

TEST_F(ActionTest, ASeveralSelectionShowsTheBarOfTheHighestPriority) {
    Enter();
    ActionTestItem* box = Item(CategoryId::Material, {0, 1});
    ActionTestItem* gun = Item(CategoryId::FireArm, {1, 1});
    ActionTestItem* bomb = Item(CategoryId::Explosive, {2, 1});
    // The gun stands in the middle of the selection, so neither taking the first object nor taking
    // the last would pass. The chosen object must also become the world's selected one.
    SelectPaused({box->gameObject(), gun->gameObject(), bomb->gameObject()});
    EXPECT_EQ(ShownBars(), std::vector<CategoryId>{CategoryId::FireArm});
    EXPECT_EQ(World().objectSelected.Get(), gun->gameObject());
}

TEST_F(ActionTest, TheControlButtonShowsWhenAHumanPartIsSelected) {
    Enter();
    engine::GameObject* human = Human({0, 1});
    ActionTestItem* box = Item(CategoryId::Material, {2, 1});
    h.RunFrames(1);
    // The tap goes to a body part, not to the human's root object, and still has to bring up the
    // Living bar.
    DoubleTap(HeadPart(human)->gameObject());
    EXPECT_EQ(ShownBars(), std::vector<CategoryId>{CategoryId::Living});
    EXPECT_TRUE(Button(CategoryId::Living, A::Controll)->gameObject()->activeSelf());
    // Several with a part among them still offer it.
    SelectPaused({box->gameObject(), HeadPart(human)->gameObject()});
    EXPECT_TRUE(Button(CategoryId::Living, A::Controll)->gameObject()->activeSelf());
}

// ------------------------------------------------------------------ the ring layout

class RingActionTest : public ActionTest {
protected:
    // The flag passed to Enter picks the ring layout, so the tests of this class start on the map
    // and do not call Enter themselves.
    void SetUp() override { Enter(true); }
    engine::Vec2 Anchored() { return Ui().rectContainMenuAction->anchoredPosition(); }
    // Where the object is in the screen's local units.
    engine::Vec2 LocalOf(engine::GameObject* object) {
        // The position goes from map to screen pixels and then into the gameplay screen's own
        // space, the units in which the ring's anchored position and its limits are compared.
        const engine::Vec3 screen = GameMgr::instance->mainCamera->WorldToScreen(object->transform()->position());
        return Ui().transform()->InverseTransformPoint({screen.x, screen.y, 0}).xy();
    }
};

TEST_F(RingActionTest, InnerButtonsSpreadEvenlyFromTheTopAndOuterOnesSitAtTheirAngles) {
    // FireArm: seven inner actions (Flip is on the outer ring), evenly spread on a circle of
    // 130 from the top, clockwise.
    const GameDataMgr& table = *GameMgr::instance->gameDataMgr;
    // The table order is kept because the index in this list decides the angle of the button.
    std::vector<ObjectAction> inner;
    for (ObjectAction action : table.dictActionOfCategoryItem.at(CategoryId::FireArm))
        if (!table.GetActionData(action)->isOfRound2) inner.push_back(action);
    ASSERT_EQ(inner.size(), 7u);
    for (size_t k = 0; k < inner.size(); ++k) {
        const engine::Vec2 at = engine::RectOf(Button(CategoryId::FireArm, inner[k])->gameObject())->anchoredPosition();
        // Sine for x and cosine for y put angle zero at the top and let it grow clockwise. For k =
        // 1 the angle is about 51.4 degrees, which puts the button near (101.6, 81.1).
        const float a = static_cast<float>(k) * 360.0f / 7.0f * 3.14159265f / 180.0f;
        EXPECT_NEAR(at.x, 130 * std::sin(a), 0.01f) << k;
        EXPECT_NEAR(at.y, 130 * std::cos(a), 0.01f) << k;
    }
    EXPECT_EQ(inner.front(), A::Active);
    EXPECT_NEAR(engine::RectOf(Button(CategoryId::FireArm, A::Active)->gameObject())->anchoredPosition().x, 0, 0.01f);
    // Eight on the inner ring sit every 45 degrees.
    for (int k = 0; k < 8; ++k) {
        // Here the position function is asked directly, without a bar: k = 2 of 8 is 90 degrees,
        // so the button lies at (130, 0), straight to the right.
        const engine::Vec2 at = ActionBars::InnerRingPosition(k, 8);
        const float a = 45.0f * static_cast<float>(k) * 3.14159265f / 180.0f;
        EXPECT_NEAR(at.x, 130 * std::sin(a), 0.01f) << k;
        EXPECT_NEAR(at.y, 130 * std::cos(a), 0.01f) << k;
    }

    // Living: the outer-ring buttons at 213 on their table angles, each over a backdrop slice
    // turned to face the centre and drawn behind the buttons.
    const GameDataMgr& data = *GameMgr::instance->gameDataMgr;
    engine::GameObject* bar = Bar(CategoryId::Living);
    // This counts the outer actions and is also the child index of the next slice, so the slices
    // have to be the first children of the bar, with no button between them.
    int backdrops = 0;
    for (ObjectAction action : data.dictActionOfCategoryItem.at(CategoryId::Living)) {
        const DataAction* record = data.GetActionData(action);
        if (!record->isOfRound2) continue;
        const engine::Vec2 at = engine::RectOf(Button(CategoryId::Living, action)->gameObject())->anchoredPosition();
        const float a = record->angleOfCircle * 3.14159265f / 180.0f;
        EXPECT_NEAR(at.x, 213 * std::sin(a), 0.01f) << engine::ToString(action);
        EXPECT_NEAR(at.y, 213 * std::cos(a), 0.01f) << engine::ToString(action);
        engine::Transform* slice = bar->transform()->GetChild(backdrops);
        EXPECT_EQ(slice->gameObject()->name(), "RingBackdrop");
        ++backdrops;
    }
    EXPECT_EQ(backdrops, 6);
    for (int i = 0; i < backdrops; ++i) {
        engine::Transform* slice = bar->transform()->GetChild(i);
        const engine::Vec2 at = engine::RectOf(slice->gameObject())->anchoredPosition();
        // The arguments of atan2 are swapped on purpose, x first, to get the angle clockwise from
        // the top as the ring counts it: a slice at (213, 0) gives 90.
        const float angle = std::atan2(at.x, at.y) * 180.0f / 3.14159265f;
        // Rotation, angle and 90 should add up to a whole number of turns, however the engine
        // reports the rotation: 180 + 90 + 90 = 360 becomes 0. The two lines below fold a sum such
        // as 359.98 to -0.02, which the tolerance accepts.
        float turn = std::fmod(slice->localRotation() + angle + 90.0f, 360.0f);
        if (turn < -180) turn += 360;
        if (turn > 180) turn -= 360;
        EXPECT_NEAR(turn, 0, 0.05f) << "slice " << i << " turned to -(angle + 90)";
        EXPECT_NEAR(std::hypot(at.x, at.y), 213, 0.01f);
    }
    // The container is a 350 box centred on its anchor.
    EXPECT_FLOAT_EQ(Ui().rectContainMenuAction->size().x, 350);
    EXPECT_FLOAT_EQ(Ui().rectContainMenuAction->size().y, 350);
}

TEST_F(RingActionTest, TheRingFollowsItsObjectWithinTheMarginAndClosesWhenTheObjectGoes) {
    ActionTestItem* gun = Item(CategoryId::FireArm, {0, 1});
    h.RunFrames(1);
    DoubleTap(gun->gameObject());
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(Ui().rectContainMenuItem->gameObject()->activeSelf()) << "the ring leaves the item menu";
    h.RunFrames(1);
    const engine::Vec2 local = LocalOf(gun->gameObject());
    // The gun may start outside the limits, so the expected value is clamped the same way; the
    // next step checks a spot where no clamping applies.
    EXPECT_NEAR(Anchored().x, std::clamp(local.x, Ui().minXMenuAction, Ui().maxXMenuAction), 0.5f);
    EXPECT_NEAR(Anchored().y, std::clamp(local.y, Ui().minYMenuAction, Ui().maxYMenuAction), 0.5f);
    // Moved within the box, the ring is right over it.
    gun->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The body is kinematic by now, so gravity does not pull it away between this placement and
    // the reading two frames later.
    gun->transform()->SetPosition(engine::Vec3{0.3f, 0.1f, 0});
    h.RunFrames(2);
    const engine::Vec2 inside = LocalOf(gun->gameObject());
    // If the spot lay above the upper limit the ring would be clamped, and the comparison with the
    // unclamped point would mean nothing.
    ASSERT_LT(inside.y, Ui().maxYMenuAction);
    EXPECT_NEAR(Anchored().x, inside.x, 0.5f);
    EXPECT_NEAR(Anchored().y, inside.y, 0.5f);

    // Far off to the upper right, the ring keeps 170 units from the reference edges.
    gun->transform()->SetPosition(engine::Vec3{500, 500, 0});
    h.RunFrames(2);
    EXPECT_FLOAT_EQ(Anchored().x, Ui().maxXMenuAction);
    EXPECT_FLOAT_EQ(Anchored().y, Ui().maxYMenuAction);
    // The limit is 380 in the screen's local units.
    EXPECT_FLOAT_EQ(Ui().maxXMenuAction, 550 - 170);
    gun->transform()->SetPosition(engine::Vec3{-500, -500, 0});
    h.RunFrames(2);
    EXPECT_FLOAT_EQ(Anchored().x, Ui().minXMenuAction);
    EXPECT_FLOAT_EQ(Anchored().y, Ui().minYMenuAction);

    // The object is destroyed without being deselected first, so the menu has to close and the
    // follow coroutine has to end because their object is gone.
    engine::Destroy(gun->gameObject());
    h.RunFrames(2);
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(Ui().corouActionFollow.IsRunning());
}

// Panel actions leave the ring open; the others close it.
TEST_F(RingActionTest, MostActionsCloseTheRing) {
    ActionTestItem* gun = Item(CategoryId::FireArm, {0, 1});
    h.RunFrames(1);
    struct Case {
        ObjectAction action;
        bool closes;
    };
    for (Case c : {Case{A::ChangeGravity, false}, {A::Resize, false}, {A::Freeze, true}, {A::AutoAim, true},
                   {A::Active, true}, {A::Flip, true}, {A::CameraFollow, true}, {A::Clean, true}}) {
        // The ring is opened anew for each case, since an action that closes it would leave
        // nothing to click for the next one. The gun stays the same, so states changed by earlier
        // cases carry over.
        DoubleTap(gun->gameObject());
        ASSERT_TRUE(MenuShown());
        Click(CategoryId::FireArm, c.action);
        EXPECT_EQ(MenuShown(), !c.closes) << engine::ToString(c.action);
        // The coroutine has to run exactly as long as the ring is open; one still running behind a
        // hidden menu fails here.
        EXPECT_EQ(Ui().corouActionFollow.IsRunning(), !c.closes) << engine::ToString(c.action);
    }
}
