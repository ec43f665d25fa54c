// The touch input loop driven by real injected touches, the mouse wheel and the ad stand-in:
// grabbing and throwing, double-tap selection, the drag-out of a catalogue item, the release
// for a full-screen advertisement and for a cancelled touch, the pinch and the wheel zoom.
#include <cmath>
#include "../WorldFixture.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/UIEventExt.h"
#include "game/services/AdsMgr.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace worldtest;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Fixture for the tests below. Each test injects touches through the harness, runs frames so the
// world's own loop reads them, then checks what the world holds, has selected or has registered.
// The boxes and items log the calls they get, and the two menu callbacks are replaced by
// recorders, so a test can tell a grab from a selection.
class TouchLoop : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The real loop reads the fingers here.
        World().touchInputStep = nullptr;
        // A player who has seen every tutorial page: no page covers the map when a box lands.
        for (TutorialType page : engine::EnumValues<TutorialType>()) PrefsStore::SetTutorialPartShown(page);
        EnterMap();
        // The recorders go in after the map is entered, so menus and itemMenuShown count only what
        // the touches of a test cause.
        World().screen.showMenuAction = [this](CategoryId c) { menus.push_back(c); };
        World().screen.forceShowMenuItem = [this] { ++itemMenuShown; };
        // The view: the ground's top edge (y = -2) in its lower part.
        World().mainCam->transform()->SetPosition(Vec3{0, -1, -10});
        // Half the view's height is 1.3, so it spans y = -2.3 to 0.3 and shows 0.3 of ground at
        // the bottom. The world points used by the tests are chosen for this view.
        World().mainCam->SetOrthographicSize(1.3f);
        h.RunFrames(1);
    }

    // A box resting on the ground under the view; no item chosen, so taps place nothing.
    GameObject* RestingBox(float x = 0) {
        // Placed 0.3 above the ground's top edge, so it only has a short fall before it rests.
        GameObject* box = Place(CategoryId::FireArm, ObjectId::Pistol, {x, -1.7f});
        EXPECT_NE(box, nullptr);
        World().ClickItem(CategoryId::FireArm, ObjectId::None);
        // Time to settle: the tests aim their touches at the box's position, which must no longer
        // change.
        h.RunFrames(40);
        return box;
    }

    // Down, Move and Up turn a world point into a screen point at the moment of the call, with the
    // view as it is then. A test whose view zooms must work out its screen points beforehand and
    // inject those. Each helper runs one frame, so the loop sees every step separately.
    void Down(Vec2 world, int finger = 0) {
        h.TouchDown(finger, ScreenOf(world));
        h.RunFrames(1);
    }
    void Move(Vec2 world, int finger = 0) {
        h.TouchMove(finger, ScreenOf(world));
        h.RunFrames(1);
    }
    void Up(Vec2 world, int finger = 0) {
        h.TouchUp(finger, ScreenOf(world));
        h.RunFrames(1);
    }

    // A catalogue button stand-in on the gameplay canvas at a screen point: a raycast target
    // whose press tells the world the item, as a catalogue button does.
    GameObject* ItemButton(Vec2 screen, ObjectId item) {
        // The button must sit on the gameplay canvas so that a touch on it counts as a touch on
        // the interface and not on the map.
        engine::Transform* canvas = GameMgr::instance->popupMgr->trCanvasGameplay.Get();
        EXPECT_NE(canvas, nullptr);
        GameObject* g = engine::CreateUiObject("TestItemButton", canvas->gameObject());
        auto* rt = g->GetComponent<engine::RectTransform>();
        rt->SetSizeDelta({80, 80});
        g->AddComponent<engine::Image>();
        g->transform()->SetPosition(Vec3{screen, 0});
        // The item is captured by value, because the listener runs long after this function has
        // returned.
        UIEventExt::AddListener(g, engine::EventTriggerType::PointerDown,
                                [item] { GameMgr::instance->gameplayMgr->OnPointerDownItem(item); });
        return g;
    }

    // The categories passed to showMenuAction, in the order of the calls; an empty list means no
    // touch has selected an object.
    std::vector<CategoryId> menus;
    int itemMenuShown = 0;
};

// The live objects that carry a T.
template <typename T>
std::vector<GameObject*> LiveWith() {
    std::vector<GameObject*> out;
    engine::Lifecycle::ForEachLive("test", [&](engine::Component& c) {
        // The cast also accepts classes derived from T, and objects that are inactive are skipped.
        // An object carrying two matching components would be listed twice.
        if (dynamic_cast<T*>(&c) && c.gameObject()->activeInHierarchy()) out.push_back(c.gameObject());
    });
    return out;
}

// The call log and highlight state of a fixture object. The result is null for a null object or
// one whose item component is of another class, and the tests use it without checking, so pass
// only objects that carry a fixture component.
TestObjectOps* Ops(GameObject* g) { return g ? dynamic_cast<TestObjectOps*>(g->GetComponent<IObjectItem>()) : nullptr; }

}  // namespace

// ------------------------------------------------------------------ grabbing and selecting

TEST_F(TouchLoop, ATouchGrabsAnObjectAndAQuickReleaseThrowsIt) {
    GameObject* box = RestingBox();
    // Kept by value, since the box moves away from this point while the finger's path is still
    // measured from it.
    const Vec2 start = Pos(box);
    Down(start);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::Object);
    EXPECT_EQ(World().holdingObject.Get(), box);
    ASSERT_TRUE(World().relativeJointHoldObject) << "a running game grabs through the hold joint";
    EXPECT_EQ(Ops(box)->log.Count("HoldObject"), 1);
    EXPECT_TRUE(menus.empty()) << "one touch only grabs";

    // One step per frame, ending at (0.96, 0.8) from the start. The release at (1.0, 0.85) carries
    // on the same way, so the finger is still moving when it lets go.
    for (int i = 1; i <= 8; ++i) Move(start + Vec2{0.12f * i, 0.1f * i});
    // The finger has risen 0.8 by now; asking for only 0.3 leaves room for the box to lag behind
    // on its joint.
    EXPECT_GT(Pos(box).y, start.y + 0.3f) << "the box follows the finger up";
    Up(start + Vec2{1.0f, 0.85f});
    EXPECT_FALSE(World().relativeJointHoldObject);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::None);
    EXPECT_EQ(Ops(box)->log.Count("DropObject"), 1);
    const Vec2 v = box->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_GT(v.x, 0.5f) << "let go while moving, the box flies on";
}

TEST_F(TouchLoop, ADoubleTapSelectsAndATapOnOpenMapRightAfterClearsTheSelection) {
    GameObject* box = RestingBox();
    Down(Pos(box));
    Up(Pos(box));
    EXPECT_TRUE(menus.empty());
    // Only two frames have passed since the first touch landed, which is well inside the
    // double-tap window.
    Down(Pos(box));
    ASSERT_EQ(menus.size(), 1u) << "the second touch within 0.4 s shows the menu";
    EXPECT_EQ(menus.front(), CategoryId::FireArm);
    EXPECT_EQ(World().objectSelected.Get(), box);
    ASSERT_EQ(World().multilObjectSelected.size(), 1u);
    EXPECT_TRUE(Ops(box)->highlighted);
    Up(Pos(box));

    // Open map, away from the box and above the ground. The tap must follow the selection at once:
    // the same tap after a longer wait leaves the selection alone, as the next test shows.
    Down({1.2f, -0.6f});
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::Move);
    EXPECT_TRUE(World().multilObjectSelected.empty());
    EXPECT_FALSE(Ops(box)->highlighted);
    EXPECT_EQ(itemMenuShown, 1) << "the item menu comes back";
    Up({1.2f, -0.6f});
}

TEST_F(TouchLoop, TouchesFartherApartThanTheWindowNeitherSelectNorDeselect) {
    GameObject* box = RestingBox();
    Down(Pos(box));
    Up(Pos(box));
    // Longer than the 0.4 s window, so the next touch counts as a first one again.
    h.RunSeconds(0.5f);
    Down(Pos(box));
    Up(Pos(box));
    EXPECT_TRUE(menus.empty());
    // The slow taps selected nothing, so the selection is filled by hand to give the late tap on
    // open map something it could wrongly clear.
    World().multilObjectSelected.push_back(box);
    h.RunSeconds(0.5f);
    Down({1.2f, -0.6f});
    Up({1.2f, -0.6f});
    EXPECT_EQ(World().multilObjectSelected.size(), 1u);
}

TEST_F(TouchLoop, WhilePausedEachTouchTogglesTheObjectAndNoJointIsMade) {
    // The boxes stand 1.2 units apart, so each touch lands on the one it is meant for.
    GameObject* a = RestingBox(-0.6f);
    GameObject* b = RestingBox(0.6f);
    GameMgr::instance->gameEvents->onPauseGame.Raise();
    Down(Pos(a));
    EXPECT_FALSE(World().relativeJointHoldObject);
    EXPECT_EQ(World().objectSelected.Get(), a);
    Up(Pos(a));
    // The waits keep the touches outside the double-tap window, so what is selected here comes
    // from single touches while paused.
    h.RunSeconds(0.5f);
    Down(Pos(b));
    Up(Pos(b));
    // The second touch adds to the selection and does not replace it; touching the first box again
    // then takes out that box alone.
    EXPECT_EQ(World().multilObjectSelected.size(), 2u);
    h.RunSeconds(0.5f);
    Down(Pos(a));
    Up(Pos(a));
    ASSERT_EQ(World().multilObjectSelected.size(), 1u);
    EXPECT_EQ(World().multilObjectSelected.front().Get(), b);
    EXPECT_FALSE(Ops(a)->highlighted);
    GameMgr::instance->gameEvents->onResumeGame.Raise();
}

// ------------------------------------------------------------------ dragging an item out

TEST_F(TouchLoop, AQuickDragFromACatalogueButtonBringsTheItemOutUnderTheFinger) {
    const Vec2 buttonScreen = ScreenOf({-1.8f, -0.4f});
    ItemButton(buttonScreen, ObjectId::Pistol);
    h.RunFrames(1);
    const size_t before = World().allObjects.size();

    h.TouchDown(0, buttonScreen);
    h.RunFrames(1);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::ItemUI);
    const Vec2 out = {-1.2f, -0.4f};
    h.TouchMove(0, ScreenOf(out));
    // The finger rests at its new point for slightly more than the wait, so the loop has decided
    // by the time of the check whether the item comes out.
    h.RunSeconds(GameplayMgr::kDragOutWait + 0.04f);
    ASSERT_EQ(World().resultPointerDown, PointerDownResult::ItemUI);
    GameObject* dragged = nullptr;
    // The test has placed no item itself, so the live one is taken to be the one dragged out. Were
    // there several, the last would be used.
    for (GameObject* g : LiveWith<TestItem>()) dragged = g;
    ASSERT_NE(dragged, nullptr) << "a new item came out";
    EXPECT_LT(engine::Vec2::Distance(Pos(dragged), out), 0.05f);
    EXPECT_EQ(Ops(dragged)->log.Count("BeginDrag"), 1);

    for (int i = 1; i <= 5; ++i) Move(out + Vec2{0.3f * i, 0});
    EXPECT_LT(engine::Vec2::Distance(Pos(dragged), out + Vec2{1.5f, 0}), 0.1f) << "it follows the finger";
    Up(out + Vec2{1.5f, 0});
    // The released item is registered exactly once, as the last entry, which is where the next
    // check looks for it.
    EXPECT_EQ(World().allObjects.size(), before + 1);
    EXPECT_EQ(std::prev(World().allObjects.end())->first.Get(), dragged);
    EXPECT_EQ(Ops(dragged)->log.Count("EndDrag"), 1);
}

TEST_F(TouchLoop, ASwipeLeftOrUpFromAButtonBringsNothingOut) {
    const Vec2 buttonScreen = ScreenOf({0, -0.4f});
    ItemButton(buttonScreen, ObjectId::Pistol);
    h.RunFrames(1);
    // From the button at (0, -0.4) these go 0.6 left, then 0.6 up with a slight drift right, then
    // 0.005 right, which is too small a move to count as a drag.
    for (Vec2 to : {Vec2{-0.6f, -0.4f}, Vec2{0.05f, 0.2f}, Vec2{0.005f, -0.4f}}) {
        h.TouchDown(0, buttonScreen);
        h.RunFrames(1);
        h.TouchMove(0, ScreenOf(to));
        h.RunSeconds(GameplayMgr::kDragOutWait + 0.04f);
        EXPECT_EQ(World().resultPointerDown, PointerDownResult::None) << to.x << ", " << to.y;
        // The loop has already dropped the touch, but the finger is still down; it must be lifted
        // before the next round can press the button afresh.
        h.TouchUp(0, ScreenOf(to));
        h.RunFrames(2);
    }
    EXPECT_TRUE(LiveWith<TestItem>().empty());
}

TEST_F(TouchLoop, ALivingItemWithNoFreeLayerGivesOneToastAndComesNotOut) {
    const Vec2 buttonScreen = ScreenOf({-1.8f, -0.4f});
    ItemButton(buttonScreen, ObjectId::TomatoMan2);
    h.RunFrames(1);
    // With no layer left to hand out, a living item cannot be brought out. This comes after the
    // map is entered and before the press, so the drag finds the list empty.
    World().layerHumanAvailables.clear();
    h.TouchDown(0, buttonScreen);
    h.RunFrames(1);
    h.TouchMove(0, ScreenOf({-1.0f, -0.4f}));
    h.RunSeconds(GameplayMgr::kDragOutWait + 0.04f);
    EXPECT_EQ(GameMgr::instance->popupMgr->dictPopupTexts.count(GameplayMgr::kToastNoFreeHumanLayer), 1u);
    EXPECT_TRUE(LiveWith<HumanController>().empty());
    Up({-0.5f, -0.4f});
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::None);
}

// ------------------------------------------------------------------ letting go

TEST_F(TouchLoop, AFullScreenAdFromTheStandInReleasesADraggedObject) {
    AdsMgr* ads = GameMgr::instance->adsMgr.get();
    // The advertisement has to be ready before the box is grabbed, so that it can be shown while
    // the finger still holds on.
    ASSERT_TRUE(h.RunUntil([&] { return ads->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General); },
                           400));
    GameObject* box = RestingBox();
    Down(Pos(box));
    Move(Pos(box) + Vec2{0.1f, 0.3f});
    ASSERT_TRUE(World().relativeJointHoldObject);

    ads->ShowAd(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General);
    ASSERT_TRUE(h.RunUntil([] { return engine::AdNetwork::IsShowing(); }, 5));
    // Frames for the touch loop to run with the advertisement up and let go of the box.
    h.RunFrames(2);
    EXPECT_FALSE(World().relativeJointHoldObject) << "the finger was let go under the ad";
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::None);
    // One drop although several frames have passed: the release is not repeated while the
    // advertisement stays up.
    EXPECT_EQ(Ops(box)->log.Count("DropObject"), 1);
    EXPECT_FALSE(GameMgr::instance->generalVariables->isAdsShowOverlay) << "the loop clears the flag";
    // The finger keeps moving under the ad: nothing holds the box any more.
    Move(Pos(box) + Vec2{0.8f, 0.8f});
    EXPECT_FALSE(World().relativeJointHoldObject);
    engine::AdNetwork::Close();
    // The injected finger is still down, because the world let go of the box without any touch
    // ending. It is lifted here so that no touch outlives the test.
    engine::Input::InjectTouchUp(0);
    h.RunFrames(2);
}

TEST_F(TouchLoop, ACancelledTouchLetsGoAsAReleaseDoes) {
    // A dragged-out item is registered (undo removes it), and the hold joint goes.
    const Vec2 buttonScreen = ScreenOf({-1.8f, -0.4f});
    ItemButton(buttonScreen, ObjectId::Pistol);
    h.RunFrames(1);
    h.TouchDown(0, buttonScreen);
    h.RunFrames(1);
    h.TouchMove(0, ScreenOf({-1.2f, -0.4f}));
    h.RunSeconds(GameplayMgr::kDragOutWait + 0.04f);
    Move({0, -0.4f});
    ASSERT_EQ(LiveWith<TestItem>().size(), 1u);
    GameObject* dragged = LiveWith<TestItem>().front();
    engine::Input::InjectTouchCancel(0);
    h.RunFrames(1);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::None);
    // The item counts as placed although its touch was cancelled and not lifted, which is what
    // lets the undo below find it.
    ASSERT_EQ(World().allObjects.size(), 1u);
    EXPECT_EQ(World().allObjects.begin()->first.Get(), dragged);
    EXPECT_EQ(Ops(dragged)->log.Count("EndDrag"), 1);
    World().Undo();
    h.RunFrames(1);
    EXPECT_TRUE(LiveWith<TestItem>().empty()) << "undo takes the dropped item away";

    // The second half repeats the cancel with an object that was already on the map and is held by
    // the joint.
    GameObject* box = RestingBox();
    Down(Pos(box));
    Move(Pos(box) + Vec2{0.1f, 0.2f});
    ASSERT_TRUE(World().relativeJointHoldObject);
    engine::Input::InjectTouchCancel(0);
    h.RunFrames(1);
    EXPECT_FALSE(World().relativeJointHoldObject);
    EXPECT_EQ(Ops(box)->log.Count("DropObject"), 1);
}

// ------------------------------------------------------------------ zoom

TEST_F(TouchLoop, SpreadingTwoFingersZoomsInWithinTheBounds) {
    engine::Camera* cam = World().mainCam.Get();
    // Set before the screen points are worked out, so that they belong to a view of size 2.
    cam->SetOrthographicSize(2.0f);
    // Screen points fixed before the zoom moves the view.
    const Vec2 a = ScreenOf({-0.3f, -0.5f}), b = ScreenOf({0.3f, -0.5f}), c = ScreenOf({1.2f, -0.5f});
    h.TouchDown(0, a);
    h.RunFrames(1);
    // The pan start gave the fixed camera the main camera's size.
    h.TouchDown(1, b);
    h.RunFrames(1);
    engine::Camera* fixed = World().camStatic.Get();
    // Finger distance in world units, measured through the fixed camera. The main camera would not
    // do, because its scale changes with the very zoom being checked.
    auto spread = [&](Vec2 p, Vec2 q) {
        return engine::Vec2::Distance(fixed->ScreenToWorld(p).xy(), fixed->ScreenToWorld(q).xy());
    };
    h.TouchMove(1, c);
    h.RunFrames(1);
    // The fingers go from 0.6 to 1.5 units apart, so 0.9 / kPinchDivisor is added to the size at
    // the start of the pinch. The size has to fall, so the divisor is negative.
    EXPECT_NEAR(cam->orthographicSize(), 2.0f + (spread(a, c) - spread(a, b)) / GameplayMgr::kPinchDivisor, 1e-3f);
    EXPECT_LT(cam->orthographicSize(), 2.0f) << "spreading zooms in";

    // Far beyond the screen, to push the size past its lower bound.
    h.TouchMove(1, b + Vec2{5000, 0});
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), GameConst::MinZoomCamera);
    h.TouchMove(1, a + Vec2{1, 0});
    h.RunFrames(1);
    // The result is again worked out from the starting size 2.0 and the starting distance, not
    // from the bounded size of the frame before. Running into a bound therefore leaves no offset
    // when the fingers come back.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 2.0f + (spread(a, a + Vec2{1, 0}) - spread(a, b)) / GameplayMgr::kPinchDivisor)
        << "pinching zooms out again";
    // Only the second finger is lifted. The first stays down, so putting the second back starts a
    // new pinch with its own starting size and distance.
    engine::Input::InjectTouchUp(1);
    h.RunFrames(1);
    // A new pinch from near the upper bound that closes the fingers stops at it.
    cam->SetOrthographicSize(4.8f);
    h.TouchDown(1, a + Vec2{600, 0});
    h.RunFrames(1);
    h.TouchMove(1, a + Vec2{1, 0});
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), GameConst::MaxZoomCamera);
    engine::Input::InjectTouchUp(1);
    engine::Input::InjectTouchUp(0);
    h.RunFrames(1);
}

TEST_F(TouchLoop, ASecondFingerOverTheInterfaceStartsNoPinch) {
    const Vec2 buttonScreen = ScreenOf({1.5f, -0.4f});
    ItemButton(buttonScreen, ObjectId::Pistol);
    h.RunFrames(1);
    engine::Camera* cam = World().mainCam.Get();
    Down({-0.5f, -0.5f}, 0);
    h.TouchDown(1, buttonScreen);
    h.RunFrames(1);
    h.TouchMove(1, buttonScreen + Vec2{300, 0});
    h.RunFrames(1);
    // Still the size given in SetUp, although the second finger moved 300 pixels away from the
    // first.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 1.3f);
    engine::Input::InjectTouchUp(1);
    engine::Input::InjectTouchUp(0);
    h.RunFrames(1);
}

TEST_F(TouchLoop, TheWheelZoomsOverTheMapWithinTheBoundsAndScrollsNothingOverTheInterface) {
    engine::Camera* cam = World().mainCam.Get();
    const Vec2 pointer = ScreenOf({0.5f, -0.5f});
    // The wheel acts on whatever lies under the pointer, so the pointer is first put over open
    // map.
    engine::Input::InjectMouseMove(pointer);
    h.RunFrames(1);
    engine::Input::InjectMouseWheel({0, 1});
    h.RunFrames(1);
    EXPECT_NEAR(cam->orthographicSize(), 1.3f - GameplayMgr::kWheelZoomStep, 1e-4f) << "wheel up zooms in";
    for (int i = 0; i < 10; ++i) {
        engine::Input::InjectMouseWheel({0, 1});
        h.RunFrames(1);
    }
    EXPECT_FLOAT_EQ(cam->orthographicSize(), GameConst::MinZoomCamera);
    // Enough notches to cross the whole range from the lower bound to the upper one.
    for (int i = 0; i < 40; ++i) {
        engine::Input::InjectMouseWheel({0, -1});
        h.RunFrames(1);
    }
    EXPECT_FLOAT_EQ(cam->orthographicSize(), GameConst::MaxZoomCamera);

    // The button appears right under the resting pointer. The size is at its upper bound, so the
    // notch that follows is wheel up: it would visibly zoom in if the map still received it.
    ItemButton(pointer, ObjectId::Pistol);
    h.RunFrames(1);
    engine::Input::InjectMouseWheel({0, 1});
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), GameConst::MaxZoomCamera) << "over the interface the wheel is the list's";
}

TEST_F(TouchLoop, TheMouseLoopGrabsAndReleasesWithThePointer) {
    GameObject* box = RestingBox();
    // Switches the world from reading touches to reading the mouse; the last line of the test
    // switches it back.
    World().StartCheckMouseInputAction();
    engine::Input::InjectMouseButton(0, true, ScreenOf(Pos(box)));
    h.RunFrames(1);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::Object);
    ASSERT_TRUE(World().relativeJointHoldObject);
    engine::Input::InjectMouseMove(ScreenOf(Pos(box) + Vec2{0, 0.5f}));
    h.RunFrames(3);
    engine::Input::InjectMouseButton(0, false, ScreenOf(Pos(box) + Vec2{0, 0.5f}));
    h.RunFrames(1);
    EXPECT_FALSE(World().relativeJointHoldObject);
    EXPECT_EQ(Ops(box)->log.Count("DropObject"), 1);
    World().StartCheckInputAction();
}

TEST_F(TouchLoop, AQuickDragFromTheCataloguesButtonBringsThatItemOntoTheMap) {
    UIGameplay* screen = GameMgr::instance->uiMgr->uiGameplay.Get();
    ASSERT_NE(screen, nullptr) << "the gameplay screen is up";
    screen->SelectCategoryTab(CategoryId::Material, true);
    h.RunFrames(3);
    GameObject* button = screen->ItemButton({ObjectId::Wood, ""});
    ASSERT_NE(button, nullptr);
    const Vec2 from = engine::RectOf(button)->WorldRect().center();
    const size_t before = World().allObjects.size();
    h.TouchDown(0, from);
    h.RunFrames(1);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::ItemUI);
    EXPECT_EQ(World().objectID, ObjectId::Wood);
    // To the right, since a swipe left or up brings nothing out.
    h.TouchMove(0, from + Vec2{60, 0});
    h.RunSeconds(GameplayMgr::kDragOutWait + 0.04f);
    ASSERT_EQ(World().resultPointerDown, PointerDownResult::ItemUI);
    // Across the screen onto open map, and let go.
    const Vec2 drop = ScreenOf({0.6f, -0.6f});
    for (int i = 1; i <= 8; ++i) {
        // Even steps from the drag-out point to the drop point: i = 4 is halfway, and i = 8 lands
        // exactly on the drop point.
        h.TouchMove(0, from + Vec2{60, 0} + (drop - from - Vec2{60, 0}) * (i / 8.0f));
        h.RunFrames(1);
    }
    // The finger rests at the drop point so that the item can catch up before the release fixes
    // where it is let go.
    h.RunFrames(3);
    h.TouchUp(0, drop);
    h.RunFrames(1);
    ASSERT_EQ(World().allObjects.size(), before + 1);
    auto last = std::prev(World().allObjects.end());
    EXPECT_EQ(last->second, EnumKey(ObjectId::Wood)) << "registered under the button's item";
    EXPECT_LT(engine::Vec2::Distance(Pos(last->first.Get()), {0.6f, -0.6f}), 0.15f) << "under the finger";
}
