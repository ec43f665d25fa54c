// The multi-select rectangle drawn with a long still press on open map: what it touches is
// highlighted and selected, what it leaves is released, and the release opens the action bar
// of the selection's highest-priority category. Contacts count per object: an object with two
// colliders is listed once and stays while either is inside, and a vehicle joined by several
// parts is selected once and dropped only when its last part leaves.
#include "HandlesFixture.h"
#include "game/core/utils/GameLayers.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace handlestest;

namespace {

engine::Bounds BoundsOf(GameObject* g) {
    auto* c = g->GetComponentInChildren<engine::Collider2D>();
    return c ? c->bounds() : engine::Bounds{};
}

bool AnyActionBarShown() {
    for (auto& [category, bar] : GameMgr::instance->uiMgr->uiGameplay->dictMenuActionBars)
        if (bar && bar->activeInHierarchy()) return true;
    return false;
}

bool ActionBarShown(CategoryId c) {
    auto it = GameMgr::instance->uiMgr->uiGameplay->dictMenuActionBars.find(c);
    return it != GameMgr::instance->uiMgr->uiGameplay->dictMenuActionBars.end() && it->second && it->second->activeInHierarchy();
}

TEST_F(HandlesTest, TheRectangleMeetsEveryLayerTheSelectionTakes) {
    ASSERT_NE(Rect(), nullptr);
    const int layer = Rect()->gameObject()->layer();
    for (const std::string& name : GameLayers::maskCanSelect.names()) {
        const int other = engine::Layers::NameToLayer(name);
        ASSERT_GE(other, 0) << name;
        EXPECT_TRUE(engine::Physics2D::GetLayerCollision(layer, other)) << "the rectangle does not meet " << name;
    }
}

TEST_F(HandlesTest, ALongPressAndADragInAnyDirectionSelectsWhatTheRectangleTouches) {
    GameObject* a = Box(-0.6f);
    GameObject* b = Box(0.6f);
    ASSERT_TRUE(a && b);
    Settle();
    const engine::Bounds ab = BoundsOf(a);
    // A rectangle over the upper half of a, clear of b, from each of its four corners.
    // Corners clear of the press's pick radius around a.
    const float left = ab.min.x - 0.2f, right = ab.max.x + 0.2f, top = ab.max.y + 0.2f, low = ab.center().y;
    ASSERT_LT(right, BoundsOf(b).min.x);
    struct Case {
        const char* name;
        Vec2 from, to;
    } cases[] = {
        {"down and right", {left, top}, {right, low}},
        {"up and left", {right, low}, {left, top}},
        {"up and right", {left, low}, {right, top}},
        {"down and left", {right, top}, {left, low}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().DeselectAll();
        h.RunFrames(30);  // past the double-tap window of the last lift
        LongPress(c.from);
        ASSERT_EQ(World().resultPointerDown, PointerDownResult::MultilSelect);
        EXPECT_TRUE(Rect()->gameObject()->activeSelf()) << "the rectangle is drawn";
        MoveTo(c.to);
        EXPECT_TRUE(Selected(a));
        EXPECT_TRUE(Highlighted(a));
        EXPECT_FALSE(Selected(b));
        EXPECT_FALSE(Highlighted(b));
        EXPECT_EQ(Rect()->totalObjectSelected, 1);
        // Back to the corner: a is left, and so released.
        MoveTo(c.from + (c.to - c.from) * 0.02f);
        EXPECT_FALSE(Selected(a));
        EXPECT_FALSE(Highlighted(a));
        EXPECT_EQ(Rect()->totalObjectSelected, 0);
        // Over it again, and lifted: the wood's bar opens and a stays selected.
        MoveTo(c.to);
        Lift(c.to);
        EXPECT_FALSE(Rect()->gameObject()->activeSelf());
        EXPECT_TRUE(ActionBarShown(CategoryId::Material));
        EXPECT_TRUE(Selected(a));
        EXPECT_TRUE(Highlighted(a)) << "the selection outlives the rectangle";
        EXPECT_EQ(World().objectSelected.Get(), a);
    }
}

TEST_F(HandlesTest, ARectangleThatTouchedNothingOpensNoMenu) {
    GameObject* a = Box(-0.8f);
    ASSERT_NE(a, nullptr);
    Settle();
    const Vec2 from = Above(0.3f, 1.7f), to = Above(0.9f, 1.2f);
    LongPress(from);
    ASSERT_EQ(World().resultPointerDown, PointerDownResult::MultilSelect);
    MoveTo(to);
    Lift(to);
    EXPECT_TRUE(World().multilObjectSelected.empty());
    EXPECT_FALSE(AnyActionBarShown());
    EXPECT_FALSE(Highlighted(a));
}

// A box with a second collider of its own above it: both are the box.
class TwoColliders : public HandlesTest {
protected:
    void SetUp() override {
        HandlesTest::SetUp();
        box = Box(0);
        ASSERT_NE(box, nullptr);
        Settle();
        const engine::Bounds b = BoundsOf(box);
        auto* extra = box->AddComponent<engine::BoxCollider2D>();
        const float half = b.size().y * 0.5f;
        extra->SetSize(Vec2{0.2f, 0.2f});
        extra->SetOffset(Vec2{0, half + 0.25f});
        h.RunFrames(2);
        left = b.min.x - 0.1f;
        right = b.max.x + 0.1f;
        top = b.max.y + 0.5f;                // above the extra collider
        boxTop = b.max.y + 0.05f;            // between the two
        low = b.center().y;
    }
    GameObject* box = nullptr;
    float left = 0, right = 0, top = 0, boxTop = 0, low = 0;
};

TEST_F(TwoColliders, AnObjectWithTwoCollidersIsListedOnceAndFlipsOnce) {
    LongPress({left, top});
    MoveTo({right, low});
    EXPECT_EQ(Rect()->ContactsOf(box), 2);
    EXPECT_EQ(Listed(box), 1);
    EXPECT_EQ(Rect()->totalObjectSelected, 1);
    Lift({right, low});
    ASSERT_TRUE(ActionBarShown(CategoryId::Material));
    const float before = box->transform()->localScale().x;
    Screen()->OnClickAction(CategoryId::Material, ObjectAction::Flip, nullptr);
    EXPECT_FLOAT_EQ(box->transform()->localScale().x, -before) << "a Flip of the selection turns it over once";
}

TEST_F(TwoColliders, OneColliderLeavingKeepsTheObjectSelected) {
    LongPress({left, top});
    MoveTo({right, low});
    ASSERT_EQ(Rect()->ContactsOf(box), 2);
    // Only the upper collider inside now.
    MoveTo({right, boxTop});
    EXPECT_EQ(Rect()->ContactsOf(box), 1);
    EXPECT_TRUE(Selected(box));
    EXPECT_TRUE(Highlighted(box)) << "still inside by its other collider";
    EXPECT_EQ(Rect()->totalObjectSelected, 1);
    // And out altogether.
    MoveTo({left + 0.02f, top - 0.02f});
    EXPECT_EQ(Rect()->ContactsOf(box), 0);
    EXPECT_FALSE(Selected(box));
    EXPECT_FALSE(Highlighted(box));
    EXPECT_EQ(Rect()->totalObjectSelected, 0);
    Lift({left + 0.02f, top - 0.02f});
    EXPECT_FALSE(AnyActionBarShown());
}

TEST_F(HandlesTest, AJoinedVehicleIsSelectedOnceAndDroppedWhenItsLastPartLeaves) {
    GameObject* front = Box(-0.5f);
    GameObject* back = Box(0.5f);
    GameObject* vehicle = Box(1.6f);
    ASSERT_TRUE(front && back && vehicle);
    Settle();
    RectMultilSelectController::joinedVehicleOf = [=](GameObject* g) -> GameObject* {
        return g == front || g == back ? vehicle : nullptr;
    };
    const engine::Bounds f = BoundsOf(front), k = BoundsOf(back);
    const Vec2 corner{f.min.x - 0.1f, f.max.y + 0.1f};
    const Vec2 overFront{f.max.x + 0.05f, f.center().y}, overBoth{k.max.x + 0.05f, k.center().y};
    ASSERT_LT(overBoth.x, BoundsOf(vehicle).min.x) << "the vehicle's own box stays outside";
    LongPress(corner);
    MoveTo(overFront);
    EXPECT_EQ(Listed(vehicle), 1);
    EXPECT_EQ(Listed(front), 0) << "a joined part stands for its vehicle";
    EXPECT_TRUE(Highlighted(vehicle));
    MoveTo(overBoth);
    EXPECT_EQ(Listed(vehicle), 1);
    EXPECT_EQ(Rect()->ContactsOf(vehicle), 2);
    EXPECT_EQ(Rect()->totalObjectSelected, 1);
    // One part leaves: the vehicle stays, counted.
    MoveTo(overFront);
    EXPECT_EQ(Listed(vehicle), 1);
    EXPECT_EQ(Rect()->totalObjectSelected, 1);
    // The last one leaves: the vehicle is dropped.
    MoveTo(corner + Vec2{0.02f, -0.02f});
    EXPECT_EQ(Listed(vehicle), 0);
    EXPECT_FALSE(Highlighted(vehicle));
    EXPECT_EQ(Rect()->totalObjectSelected, 0);
    // Over both again and lifted: its bar opens.
    MoveTo(overBoth);
    Lift(overBoth);
    EXPECT_EQ(Listed(vehicle), 1);
    EXPECT_TRUE(ActionBarShown(CategoryId::Material));
}

}  // namespace
