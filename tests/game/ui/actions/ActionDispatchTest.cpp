// The action dispatch: what a click on an action button does to one selected object, to a
// paused multi-selection and to humans, and the mini-action bar of a held object.
#include "ActionFixture.h"
#include "game/core/startup/GameMgr.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ui/gameplay/ActionButton.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/ui/EventTrigger.h"

using namespace actiontest;
using A = ObjectAction;

namespace {

// Joints that pin the body to the world.
bool Pinned(engine::GameObject* object) {
    // A joint with a connected body ties two objects to each other, so it is not counted. An
    // enabled joint with no connected body holds the object to a fixed place in the world, and one
    // such joint is enough.
    for (auto* joint : object->GetComponents<engine::FixedJoint2D>())
        if (joint && joint->enabled() && !joint->connectedBody()) return true;
    return false;
}

}  // namespace

// Checks three things that must agree after each click: the object's Freeze state, the real joint
// in the physics and the mark on the button. One click sets all three, the next clears them.
TEST_F(ActionTest, OneGunFrozenTwiceIsPinnedThenFreedAndTheMarkFollows) {
    Enter();
    ActionTestItem* gun = Item(CategoryId::FireArm, {0, 1});
    h.RunFrames(1);
    // The double tap selects the gun and shows its menu, which the click on the menu button then
    // acts on.
    DoubleTap(gun->gameObject());
    Click(CategoryId::FireArm, A::Freeze);
    EXPECT_TRUE(gun->GetStateAction(A::Freeze));
    EXPECT_TRUE(Pinned(gun->gameObject()));
    EXPECT_TRUE(MarkOn(CategoryId::FireArm, A::Freeze));
    EXPECT_TRUE(MenuShown()) << "the list stays open";
    Click(CategoryId::FireArm, A::Freeze);
    // The joint is looked for after one more frame, so a removal that is carried out during the
    // frame has taken place by then.
    h.RunFrames(1);
    EXPECT_FALSE(gun->GetStateAction(A::Freeze));
    EXPECT_FALSE(Pinned(gun->gameObject()));
    EXPECT_FALSE(MarkOn(CategoryId::FireArm, A::Freeze));
}

// Each action is clicked twice, so it ends switched off and the next one starts from a clean
// object. The second half then leaves several changes standing at once and lets a single Clean
// undo them.
TEST_F(ActionTest, OneObjectTogglesEachActionAndItsMark) {
    Enter();
    ActionTestItem* gun = Item(CategoryId::FireArm, {0, 1});
    h.RunFrames(1);
    DoubleTap(gun->gameObject());
    for (ObjectAction action : {A::Active, A::AutoAim, A::ChangeGravity, A::Resize, A::CameraFollow}) {
        Click(CategoryId::FireArm, action);
        EXPECT_TRUE(gun->GetStateAction(action)) << engine::ToString(action);
        EXPECT_TRUE(MarkOn(CategoryId::FireArm, action)) << engine::ToString(action);
        // Camera following is also a flag of the world, so for this action the object, the mark
        // and the world must all change together.
        if (action == A::CameraFollow) EXPECT_TRUE(World().isCamFollowingObject);
        Click(CategoryId::FireArm, action);
        EXPECT_FALSE(gun->GetStateAction(action)) << engine::ToString(action);
        EXPECT_FALSE(MarkOn(CategoryId::FireArm, action)) << engine::ToString(action);
        if (action == A::CameraFollow) EXPECT_FALSE(World().isCamFollowingObject);
    }
    // Flip mirrors; Clean resets the states and switches every mark of every bar off.
    const float x = gun->transform()->localScale().x;
    // Flip changes the sign of the x scale: with x = 1 the gun goes to -1 here, and Clean further
    // down has to bring it back to 1.
    Click(CategoryId::FireArm, A::Flip);
    EXPECT_FLOAT_EQ(gun->transform()->localScale().x, -x);
    Click(CategoryId::FireArm, A::Freeze);
    Click(CategoryId::FireArm, A::AutoAim);
    // This mark belongs to a bar that has nothing to do with the selected gun. It is lit by hand
    // so that the loop at the end can tell whether Clean reaches the other bars as well.
    ui->SetActionMark(CategoryId::Material, A::Freeze, true);
    Click(CategoryId::FireArm, A::Clean);
    EXPECT_FALSE(gun->GetStateAction(A::Freeze));
    EXPECT_FALSE(gun->GetStateAction(A::AutoAim));
    EXPECT_FLOAT_EQ(gun->transform()->localScale().x, x);
    // The keys are pairs of category and action, so the loop covers the buttons of all bars, not
    // just those of the FireArm bar.
    for (auto& [key, button] : ui->dictButtonsActionUI)
        EXPECT_FALSE(ActionButton::IsMarkOn(button.Get())) << engine::ToString(key.first) << " " << engine::ToString(key.second);
}

TEST_F(ActionTest, AClickWithNothingSelectedDoesNothing) {
    Enter();
    ActionTestItem* gun = Item(CategoryId::FireArm, {0, 1});
    h.RunFrames(1);
    // The gun exists in the world but was never selected. The dispatch is called directly, without
    // a menu having been opened, and must not pick the gun by itself.
    ui->OnClickAction(CategoryId::FireArm, A::Freeze, nullptr);
    EXPECT_FALSE(gun->GetStateAction(A::Freeze));
    EXPECT_FALSE(MarkOn(CategoryId::FireArm, A::Freeze));
}

// Two unfrozen objects after one of their category was shown frozen alone: every bar starts a
// multi-selection with its marks off, so the first Freeze pins both and the second frees both.
TEST_F(ActionTest, APausedMultiSelectionStartsFromMarksOffInEveryCategory) {
    // One map serves all seven categories, so each round has to leave the world running and
    // without a selection for the next one.
    Enter();
    const CategoryId categories[] = {CategoryId::Material, CategoryId::Stabbing, CategoryId::Explosive,
                                     CategoryId::Chemical,  CategoryId::Vehicle,  CategoryId::Clothes,
                                     CategoryId::Mechanics};
    // Each round places three objects at x, x + 0.5 and x + 1, then moves on by 1.5. The first
    // round uses -4, -3.5 and -3, the last one 5, 5.5 and 6, so no two objects share a place.
    float x = -4;
    for (CategoryId category : categories) {
        SCOPED_TRACE(engine::ToString(category));
        ActionTestItem* alone = Item(category, {x, 1});
        ActionTestItem* a = Item(category, {x + 0.5f, 1});
        ActionTestItem* b = Item(category, {x + 1.0f, 1});
        x += 1.5f;
        h.RunFrames(1);
        // Pin is called on the object itself and not through the menu, so the mark can only light
        // up if showing the menu reads the object's state.
        alone->Pin(true);
        DoubleTap(alone->gameObject());
        // An ASSERT, because the later check for a dark mark proves something only if the mark was
        // lit before.
        ASSERT_TRUE(MarkOn(category, A::Freeze));

        GameMgr::instance->gameEvents->onPauseGame.Raise();
        // The selection leaves out the frozen object. Its bar is the same one, however, so a mark
        // left over from it would show up here and turn the first Freeze click into a release.
        SelectPaused({a->gameObject(), b->gameObject()});
        EXPECT_EQ(ShownBars(), std::vector<CategoryId>{category});
        EXPECT_FALSE(MarkOn(category, A::Freeze));
        EXPECT_FALSE(MarkOn(category, A::CameraFollow));
        Click(category, A::Freeze);
        EXPECT_TRUE(a->GetStateAction(A::Freeze));
        EXPECT_TRUE(b->GetStateAction(A::Freeze));
        EXPECT_TRUE(Pinned(a->gameObject()) && Pinned(b->gameObject()));
        EXPECT_TRUE(MarkOn(category, A::Freeze));
        Click(category, A::Freeze);
        EXPECT_FALSE(a->GetStateAction(A::Freeze));
        EXPECT_FALSE(b->GetStateAction(A::Freeze));
        EXPECT_FALSE(MarkOn(category, A::Freeze));
        // Resuming and deselecting undo the pause and the selection of this round. The objects
        // stay in the map, with the first one still frozen.
        GameMgr::instance->gameEvents->onResumeGame.Raise();
        World().DeselectAll();
    }
}

// The states are mixed on purpose: a is active and b is not. The first click must give on and on,
// the second off and off; toggling each object by its own state would give off and on instead.
TEST_F(ActionTest, APausedMultiSelectionTellsEveryLiveObjectTheNewState) {
    Enter();
    ActionTestItem* a = Item(CategoryId::FireArm, {0, 1});
    ActionTestItem* b = Item(CategoryId::FireArm, {1, 1});
    ActionTestItem* gone = Item(CategoryId::FireArm, {2, 1});
    a->Active();  // one of them on: the mark, not the objects, is the toggle
    h.RunFrames(1);
    GameMgr::instance->gameEvents->onPauseGame.Raise();
    // The object about to be destroyed comes first in the list, so a loop that stopped at a dead
    // entry would never reach a and b.
    SelectPaused({gone->gameObject(), a->gameObject(), b->gameObject()});
    engine::Destroy(gone->gameObject());
    // The frame lets the destruction finish before the click, while the selection was made when
    // the object was still alive.
    h.RunFrames(1);
    Click(CategoryId::FireArm, A::Active);
    EXPECT_TRUE(a->GetStateAction(A::Active));
    EXPECT_TRUE(b->GetStateAction(A::Active));
    Click(CategoryId::FireArm, A::Active);
    EXPECT_FALSE(a->GetStateAction(A::Active));
    EXPECT_FALSE(b->GetStateAction(A::Active));
    Click(CategoryId::FireArm, A::AutoAim);
    EXPECT_TRUE(a->GetStateAction(A::AutoAim) && b->GetStateAction(A::AutoAim));
    // Following is one flag for the whole world, so two selected objects must switch it once per
    // click. Switching it once per object would leave it unchanged.
    Click(CategoryId::FireArm, A::CameraFollow);
    EXPECT_TRUE(World().isCamFollowingObject);
    Click(CategoryId::FireArm, A::CameraFollow);
    EXPECT_FALSE(World().isCamFollowingObject);
}

// What key H sends: the nearest human takes the held object. With nothing held, or several
// selected, nothing changes.
TEST_F(ActionTest, QuickHoldWithNothingHeldOrSeveralSelectedChangesNothing) {
    Enter();
    engine::GameObject* human = Human({0, 1});
    // The gun lies 0.3 from the human and the other one 3 away, so distance is no reason for the
    // human not to take the gun.
    ActionTestItem* gun = Item(CategoryId::FireArm, {0.3f, 1});
    ActionTestItem* other = Item(CategoryId::FireArm, {3, 1});
    h.RunFrames(1);
    auto* controller = human->GetComponent<HumanController>();
    // No object is held at this point, so the action has nothing to hand over although a gun is
    // within reach.
    ui->OnClickAction(CategoryId::FireArm, A::QuickHoldWeapon, nullptr);
    EXPECT_FALSE(controller->IsHoldingWeapon());
    // Now an object is held, which leaves the selection of two as the reason why nothing may
    // happen.
    World().holdingObject = gun->gameObject();
    SelectPaused({gun->gameObject(), other->gameObject()});
    ui->OnClickAction(CategoryId::FireArm, A::QuickHoldWeapon, nullptr);
    EXPECT_FALSE(controller->IsHoldingWeapon());
    // The held object must also stay where it was: a refused quick hold does not let go of it.
    EXPECT_EQ(World().holdingObject.Get(), gun->gameObject());
}

// ------------------------------------------------------------------ humans

TEST_F(ActionTest, OneHumanAutoAttackTakesTheHumanAndSwitchesTheWalkMarkOn) {
    Enter();
    engine::GameObject* human = Human({0, 1});
    h.RunFrames(1);
    // Two parts of the one human selected: the one-human branch on the human's own object.
    SelectPaused({HeadPart(human)->gameObject(), RootPart(human)->gameObject()});
    Click(CategoryId::Living, A::AutoAttack);
    // The selection moves from the parts to the human's own object. That object carries the root
    // part, which is why the root logs the call once and the head, though selected first, logs
    // nothing.
    EXPECT_EQ(World().objectSelected.Get(), human);
    EXPECT_EQ(RootPart(human)->Count("AutoAttack on"), 1);
    EXPECT_EQ(HeadPart(human)->Count("AutoAttack on"), 0);
    EXPECT_TRUE(MarkOn(CategoryId::Living, A::AutoAttack));
    // The test part's AutoAttack sets no Walk state, so from here on the Walk mark is on while the
    // part's Walk state is off.
    EXPECT_TRUE(MarkOn(CategoryId::Living, A::Walk));
    Click(CategoryId::Living, A::AutoAttack);
    EXPECT_FALSE(MarkOn(CategoryId::Living, A::AutoAttack));
    EXPECT_TRUE(MarkOn(CategoryId::Living, A::Walk)) << "switching it off leaves the Walk mark";

    // Walk and Sit exclude each other; CleanAnim stops both.
    Click(CategoryId::Living, A::Walk);
    // The mark was already lit and the state was off, yet the click starts the walk: for one human
    // the part's state decides the toggle, not the mark. With several humans it is the other way
    // round, as the next test shows.
    EXPECT_TRUE(RootPart(human)->GetStateAction(A::Walk));
    Click(CategoryId::Living, A::Sit);
    EXPECT_TRUE(MarkOn(CategoryId::Living, A::Sit));
    EXPECT_FALSE(MarkOn(CategoryId::Living, A::Walk));
    Click(CategoryId::Living, A::CleanAnim);
    EXPECT_FALSE(MarkOn(CategoryId::Living, A::Sit));
    EXPECT_FALSE(RootPart(human)->GetStateAction(A::Sit));
}

// With parts of two humans selected, the action goes to the selected parts themselves, so here the
// heads log the calls and not the roots.
TEST_F(ActionTest, PartsOfTwoHumansTakeTheSeveralBranchAndFlipTurnsEachHumanOnce) {
    Enter();
    engine::GameObject* one = Human({-1, 1});
    engine::GameObject* two = Human({1, 1});
    ActionTestItem* box = Item(CategoryId::Material, {3, 1});
    h.RunFrames(1);
    SelectPaused({HeadPart(one)->gameObject(), HeadPart(two)->gameObject()});
    Click(CategoryId::Living, A::AutoAttack);
    EXPECT_EQ(HeadPart(one)->Count("AutoAttack on"), 1);
    EXPECT_EQ(HeadPart(two)->Count("AutoAttack on"), 1);
    EXPECT_TRUE(MarkOn(CategoryId::Living, A::Walk));
    Click(CategoryId::Living, A::Walk);
    EXPECT_EQ(HeadPart(one)->Count("Walk off"), 1) << "the Walk mark was on, so walking goes off";

    const float boxX = box->transform()->localScale().x;
    // Two parts of the same human and a box. Flip must reach the human once, through its root
    // part, since flipping it once per part would turn it back again. The box is turned too,
    // although the click comes from the Living bar.
    SelectPaused({HeadPart(one)->gameObject(), RootPart(one)->gameObject(), box->gameObject()});
    Click(CategoryId::Living, A::Flip);
    EXPECT_EQ(RootPart(one)->Count("Flip"), 1);
    EXPECT_EQ(HeadPart(one)->Count("Flip"), 0);
    EXPECT_FLOAT_EQ(box->transform()->localScale().x, -boxX);
}

// Control hands the human to the on-screen controls: the human becomes the controlled one,
// its walk stops and the camera follows it.
TEST_F(ActionTest, ControlHandsTheHumanToTheControlScreen) {
    Enter();
    engine::GameObject* human = Human({0, 1});
    h.RunFrames(1);
    // The walk is started first so that there is something to stop. ClearAnim is what stops it,
    // and its log entry is counted below.
    RootPart(human)->RunAnimWalk(true);
    DoubleTap(RootPart(human)->gameObject());
    Click(CategoryId::Living, A::Controll);
    // The world keeps the controller component here, not the human's game object.
    EXPECT_EQ(World().humanSelected.Get(), human->GetComponent<HumanController>());
    EXPECT_EQ(RootPart(human)->Count("ClearAnim"), 1);
    EXPECT_TRUE(World().isCamFollowingObject);
}

// ------------------------------------------------------------------ the mini-action bar

class MiniBarTest : public ActionTest {
protected:
    // When an ASSERT inside Enter fails during SetUp, GoogleTest does not run the test body, so
    // the tests below can use ui without checking it.
    void SetUp() override { Enter(); }
    // The first of the pair is the button on side 0, the second its twin on side 1.
    std::pair<engine::Transform*, engine::Transform*> Mini(CategoryId c, ObjectAction a) {
        return ui->MiniActionButtons(c, a);
    }
    // A category has one bar on each side and the two must be shown or hidden together. A mismatch
    // is reported without ending the loop, and the first bar then stands for both.
    std::vector<CategoryId> ShownMini() {
        std::vector<CategoryId> out;
        for (auto& [c, bars] : ui->dictMenuMiniActions) {
            EXPECT_EQ(bars.first->activeSelf(), bars.second->activeSelf()) << engine::ToString(c);
            if (bars.first->activeSelf()) out.push_back(c);
        }
        return out;
    }
    // Goes through the button's EventTrigger, as a finger pressing or lifting would. A type other
    // than PointerDown is sent as a release. The function returns void because ASSERT_NE needs
    // that.
    static void Pointer(engine::Transform* button, engine::EventTriggerType type) {
        engine::PointerEventData e;
        auto* trigger = button->gameObject()->GetComponent<engine::EventTrigger>();
        ASSERT_NE(trigger, nullptr);
        if (type == engine::EventTriggerType::PointerDown) trigger->OnPointerDown(e);
        else trigger->OnPointerUp(e);
    }
    // Invokes the click alone, with no press or release before it, so a test can check the hold
    // and the click apart from each other.
    static void ClickOn(engine::Transform* button) { button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke(); }
};

TEST_F(MiniBarTest, HoldingAGunShowsTheFireArmBarsOnBothSidesWithItsMarks) {
    ActionTestItem* gun = Item(CategoryId::FireArm, {0, 1});
    // Pinned before the bar is shown, so the Freeze marks expected below must come from the state
    // read at that moment.
    gun->Pin(true);
    h.RunFrames(1);
    // The gun is passed twice because the bar takes it in two roles, as the object that acts and
    // as the item.
    World().screen.showMenuMiniAction(CategoryId::FireArm, gun, gun);
    EXPECT_EQ(ShownMini(), std::vector<CategoryId>{CategoryId::FireArm});
    auto [side0, side1] = ui->dictMenuMiniActions.at(CategoryId::FireArm);
    ASSERT_EQ(side0->childCount(), 4);
    ASSERT_EQ(side1->childCount(), 4);
    EXPECT_EQ(side0->transform()->parent(), ui->rectContainMiniAction->transform()->GetChild(0));
    EXPECT_EQ(side1->transform()->parent(), ui->rectContainMiniAction->transform()->GetChild(1));
    for (ObjectAction a : {A::Active, A::AutoAim, A::Freeze, A::QuickHoldWeapon}) {
        auto [b0, b1] = Mini(CategoryId::FireArm, a);
        // Both buttons are used right after this, so a missing one has to end the test here.
        ASSERT_TRUE(b0 && b1) << engine::ToString(a);
        EXPECT_NE(ActionButton::IconOf(b0), nullptr);
        // The comparison is the expected value: the mark must be on for Freeze and off for the
        // other three actions.
        EXPECT_EQ(ActionButton::IsMarkOn(b0), a == A::Freeze) << engine::ToString(a);
        EXPECT_EQ(ActionButton::IsMarkOn(b1), a == A::Freeze) << engine::ToString(a);
    }
    EXPECT_TRUE(Mini(CategoryId::FireArm, A::QuickHoldWeapon).first->gameObject()->activeSelf());
    EXPECT_TRUE(ui->animatorMiniAction->IsInState(UIGameplay::kMiniShowState));

    // A gun no human can take now offers no quick hold.
    gun->canHold = false;
    // The change to canHold comes after the bar was opened, so the bar is shown again to take it
    // in.
    World().screen.showMenuMiniAction(CategoryId::FireArm, gun, gun);
    EXPECT_FALSE(Mini(CategoryId::FireArm, A::QuickHoldWeapon).first->gameObject()->activeSelf());
    EXPECT_FALSE(Mini(CategoryId::FireArm, A::QuickHoldWeapon).second->gameObject()->activeSelf());

    // Another category's object switches the first bars off; Power has none to show.
    ActionTestItem* box = Item(CategoryId::Material, {2, 1});
    World().screen.showMenuMiniAction(CategoryId::Material, box, box);
    EXPECT_EQ(ShownMini(), std::vector<CategoryId>{CategoryId::Material});
    // The same box is passed again, so the category given in the call decides which bars appear,
    // not the object.
    World().screen.showMenuMiniAction(CategoryId::Power, box, box);
    EXPECT_TRUE(ShownMini().empty());
}

TEST_F(MiniBarTest, WhileActiveIsPressedTheHeldObjectsHoldActionRuns) {
    ActionTestItem* gun = Item(CategoryId::FireArm, {0, 1});
    h.RunFrames(1);
    // The world's held object is set by hand, since calling the screen link directly does not go
    // through the world's own way of picking up an object.
    World().holdingObject = gun->gameObject();
    World().screen.showMenuMiniAction(CategoryId::FireArm, gun, gun);
    // The counters run on over both sides. On side 0 a press makes holdActive 1 and a release
    // stopHoldActive 1; on side 1 both go to 2. The click switches Active on in the first round
    // and off in the second.
    for (int side = 0; side < 2; ++side) {
        auto pair = Mini(CategoryId::FireArm, A::Active);
        engine::Transform* button = side == 0 ? pair.first : pair.second;
        Pointer(button, engine::EventTriggerType::PointerDown);
        EXPECT_EQ(gun->holdActive, side + 1);
        EXPECT_EQ(gun->stopHoldActive, side);
        Pointer(button, engine::EventTriggerType::PointerUp);
        EXPECT_EQ(gun->stopHoldActive, side + 1);
        // The click that follows toggles Active through the dispatch, marks on both sides.
        ClickOn(button);
        EXPECT_EQ(gun->GetStateAction(A::Active), side == 0);
        EXPECT_EQ(ActionButton::IsMarkOn(pair.first), side == 0);
        EXPECT_EQ(ActionButton::IsMarkOn(pair.second), side == 0);
    }
    // Freeze from the bar pins the held object and lights both mini marks.
    ClickOn(Mini(CategoryId::FireArm, A::Freeze).second);
    // The click was made on side 1 and the mark is read on side 0, which shows that the two sides
    // are kept alike.
    EXPECT_TRUE(gun->GetStateAction(A::Freeze));
    EXPECT_TRUE(ActionButton::IsMarkOn(Mini(CategoryId::FireArm, A::Freeze).first));
}

TEST_F(MiniBarTest, LettingGoHidesTheBarAndALaterClickChangesNothing) {
    ActionTestItem* gun = Item(CategoryId::FireArm, {0, 1});
    h.RunFrames(1);
    World().screen.showMenuMiniAction(CategoryId::FireArm, gun, gun);
    World().screen.hideMenuMiniAction();
    EXPECT_EQ(ui->objectHolding, nullptr);
    EXPECT_TRUE(ui->animatorMiniAction->IsInState(UIGameplay::kMiniHideState));
    // The buttons still exist while the bar is hidden, so their click can be invoked. With
    // objectHolding cleared it must find no target.
    ClickOn(Mini(CategoryId::FireArm, A::Freeze).first);
    EXPECT_FALSE(gun->GetStateAction(A::Freeze));

    // A held object destroyed during the hold passes nothing either.
    World().screen.showMenuMiniAction(CategoryId::FireArm, gun, gun);
    engine::Destroy(gun->gameObject());
    // After this frame the gun is gone, while the bar has not been told to hide.
    h.RunFrames(1);
    ClickOn(Mini(CategoryId::FireArm, A::Freeze).first);
    // No object is left to check, so the test passes if the click above returns normally.
    SUCCEED();
}
