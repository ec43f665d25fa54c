// Holding and dragging by finger, dropping new items out of the catalogue, the multi-select
// rectangle, the connecting tool's preview line, and the selection operations.
#include <functional>
#include <map>
#include "WorldFixture.h"
#include "game/core/events/GameEvents.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ui/controls/RectMultilSelectController.h"
#include "game/core/pool/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"

using namespace worldtest;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Fixture for hand-driven touches: the touch loop is replaced by a step that does nothing, so
// touch state changes only when a test calls OnTouchMoveAt or OnTouchUpAt itself. Calls to the
// screen are recorded instead of drawn. The hooks are set once and must outlive a second EnterMap,
// because SelectionOperations enters the map again for each case and still reads the recorded
// calls.
class Selection : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        EnterMap();
        // These tests drive the touch steps by hand: the touch loop keeps its place.
        World().touchInputStep = [](GameplayMgr&, TouchState&) {};
        // Menus opened are kept apart from the other screen calls, so a test can compare the exact
        // list of categories without caring what was hidden around them.
        World().screen.showMenuAction = [this](CategoryId c) { menus.push_back(c); };
        World().screen.hideMenuMiniAction = [this] { screenCalls.push_back("hideMenuMiniAction"); };
        World().screen.hideAllMenuControll = [this] { screenCalls.push_back("hideAllMenuControll"); };
        World().screen.hideMenuActionAndMenuItem = [this] { screenCalls.push_back("hideMenuActionAndMenuItem"); };
        World().screen.forceShowMenuItem = [this] { screenCalls.push_back("forceShowMenuItem"); };
    }

    // What the finger-down step leaves when the finger goes down on an object at p.
    TouchState HoldAt(Vec2 p) {
        TouchState s;
        // The press time comes from the unscaled clock, the one the tap and long-press windows are
        // measured on, so a hold made while paused ages correctly.
        s.timeTouchDown = static_cast<float>(engine::Time::unscaledTime());
        s.startTouchDown = p;
        s.worldTouchPos = p;
        GameplayMgr& w = World();
        s.hitResult = w.PickSelectableAt(Vec3{p, 0});
        // A gtest ASSERT cannot be used in a function that returns a value, so a missed pick is
        // reported and the helper runs on. That is why the object is checked for null below.
        EXPECT_TRUE(s.hitResult) << "nothing to hold at (" << p.x << ", " << p.y << ")";
        GameObject* object = GameplayMgr::HitObject(s.hitResult);
        w.resultPointerDown = PointerDownResult::Object;
        w.holdingObject = object;
        // The drag target goes to the finger before the joint is made. Done the other way round,
        // the joint would take its offset from wherever the target was last left and pull the
        // object aside.
        w.rigiTarget->transform()->SetPosition(Vec3{p, 0});
        // No joint is made while the game is paused, when physics could not move the object. In
        // that state OnTouchMoveAt places the held object directly.
        if (!GameMgr::instance->generalVariables->isPauseGame && object) {
            auto* joint = object->AddComponent<engine::RelativeJoint2D>();
            joint->SetAutoConfigureOffset(true);
            joint->SetLinearOffset({0, 0});
            joint->SetAngularOffset(0);
            joint->SetCorrectionScale(GameplayMgr::kHoldCorrectionScale);
            joint->SetConnectedBody(w.rigiTarget.Get());
            joint->SetMaxForce(GameplayMgr::kHoldMaxForce);
            // With no torque allowed, the joint pulls on the object's position only and leaves its
            // rotation free.
            joint->SetMaxTorque(0);
            // The world keeps the joint so that OnTouchUpAt can find it and let the object go.
            w.relativeJointHoldObject = joint;
            // The joint takes its offset from the pose now, before the finger moves on.
            engine::Physics2D::SyncTransforms();
        }
        if (auto* item = object ? object->GetComponent<IObjectItem>() : nullptr) item->HoldObject();
        return s;
    }

    std::vector<CategoryId> menus;
    std::vector<std::string> screenCalls;
};

// Gives null for a null object, for one without an IObjectItem, and for one whose item is not the
// test's own kind, since a dynamic_cast of null is null too.
TestObjectOps* Ops(GameObject* g) { return g ? dynamic_cast<TestObjectOps*>(g->GetComponent<IObjectItem>()) : nullptr; }
// What an object or a body part of the fixture human was asked.
CallLog* LogOf(GameObject* g) {
    // Items are tried first, then body parts. Null means the object keeps no log, which
    // SelectionOperations treats as a mistake in its scene.
    if (TestObjectOps* ops = Ops(g)) return &ops->log;
    TestBodyPart* part = g ? g->GetComponent<TestBodyPart>() : nullptr;
    return part ? &part->log : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ holding

TEST_F(Selection, AHeldObjectFollowsTheDragTargetThroughTheJointAndFallsFreeOnRelease) {
    GameObject* box = Place(CategoryId::FireArm, ObjectId::Pistol, {0, 1});
    ASSERT_NE(box, nullptr);
    h.RunFrames(1);
    TouchState s = HoldAt(Pos(box));
    ASSERT_TRUE(World().relativeJointHoldObject);
    EXPECT_EQ(Ops(box)->log.Count("HoldObject"), 1);

    // One move step takes the drag target 80 % of the way; within 0.03 it stays.
    const Vec2 start = World().rigiTarget->transform()->position().xy();
    const Vec2 target{2, 2};
    // From about (0, 1) toward (2, 2), one step of 80 % ends near (1.6, 1.8).
    World().OnTouchMoveAt(s, ScreenOf(target));
    const Vec2 stepped = World().rigiTarget->transform()->position().xy();
    EXPECT_NEAR(stepped.x, start.x + (target.x - start.x) * 0.8f, 1e-4f);
    EXPECT_NEAR(stepped.y, start.y + (target.y - start.y) * 0.8f, 1e-4f);
    // A move of 0.02 is inside the 0.03 dead zone, so the drag target must not creep after the
    // finger.
    World().OnTouchMoveAt(s, ScreenOf(stepped + Vec2{0.02f, 0}));
    EXPECT_NEAR(World().rigiTarget->transform()->position().x, stepped.x, 1e-5f);

    // Each step leaves a fifth of the gap: about 2.24 at first, then 0.45, 0.09 and 0.02, where
    // the dead zone stops it. The target settles within a few frames; the rest of the 90 give the
    // joint time to bring the box along and show that it holds.
    for (int i = 0; i < 90; ++i) {
        World().OnTouchMoveAt(s, ScreenOf(target));
        h.RunFrames(1);
    }
    EXPECT_NEAR(Pos(box).x, target.x, 0.1f);
    EXPECT_NEAR(Pos(box).y, target.y, 0.1f) << "held up against gravity";
    // The moves cleared this flag, so the release below ends a drag and cannot count as a tap.
    EXPECT_FALSE(s.isTouchNoMove);

    World().OnTouchUpAt(s, ScreenOf(target));
    // The world lets go of the joint at once, while the component itself stays on the box until
    // the frame ends. Both states are checked, before and after frames run.
    EXPECT_FALSE(World().relativeJointHoldObject);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::None);
    EXPECT_EQ(Ops(box)->log.Count("DropObject"), 1);
    EXPECT_EQ(box->GetComponents<engine::RelativeJoint2D>().size(), 1u) << "switched off, gone at the frame's end";
    const float released = Pos(box).y;
    // 20 frames are 0.4 s, enough for a free fall of more than the 0.3 checked below.
    h.RunFrames(20);
    EXPECT_TRUE(box->GetComponents<engine::RelativeJoint2D>().empty());
    EXPECT_LT(Pos(box).y, released - 0.3f) << "it falls";
    EXPECT_EQ(screenCalls.back(), "hideMenuMiniAction");
}

TEST_F(Selection, WhilePausedAHeldObjectJumpsToTheFingerExceptNearGround) {
    GameObject* box = Place(CategoryId::FireArm, ObjectId::Pistol, {0, 1});
    ASSERT_NE(box, nullptr);
    h.RunFrames(1);
    // The pause has to come before HoldAt, which reads the pause flag to decide whether to make a
    // joint.
    GameMgr::instance->gameEvents->onPauseGame.Raise();
    TouchState s = HoldAt(Pos(box));
    EXPECT_FALSE(World().relativeJointHoldObject) << "no joint while paused";

    // While paused the object goes the whole way in a single call, without the 80 % step of a
    // running game.
    World().OnTouchMoveAt(s, ScreenOf({1, 1}));
    EXPECT_NEAR(Pos(box).x, 1, 1e-4f);
    EXPECT_NEAR(Pos(box).y, 1, 1e-4f);
    // The ground's top is y = -2: 0.01 above it the object stays, 0.05 above it moves.
    World().OnTouchMoveAt(s, ScreenOf({1, -1.99f}));
    // The move near the ground is refused as a whole, not cut short at the surface: the box is
    // still at y = 1, where the call before left it.
    EXPECT_NEAR(Pos(box).y, 1, 1e-4f);
    World().OnTouchMoveAt(s, ScreenOf({1.5f, -1.95f}));
    EXPECT_NEAR(Pos(box).x, 1.5f, 1e-4f);
    EXPECT_NEAR(Pos(box).y, -1.95f, 1e-4f);
    h.RunFrames(5);
    EXPECT_NEAR(Pos(box).y, -1.95f, 1e-4f) << "time stands still";
}

// ------------------------------------------------------------------ taps and long presses

TEST_F(Selection, TapAndLongPressWindowsRunOnTheUnscaledClock) {
    // Each case holds a press for a number of frames and releases it on the same spot. A tap shows
    // as one more registered object, the chosen pistol; anything else leaves the count as it was.
    struct Case {
        const char* name;
        float timeScale;
        bool paused;
        int frames;  // 0.02 s of real time each
        bool tap;
    };
    // At 0.02 s a frame, 22 frames are 0.44 s and 23 are 0.46 s, so the limit lies between them.
    // The paused and slow-motion rows would fail on the scaled clock: at scale 0 a press of 0.6 s
    // would seem to last no time and pass for a tap.
    const Case cases[] = {
        {"0.44 s is a tap", 1, false, 22, true},
        {"0.46 s is not", 1, false, 23, false},
        {"paused, a long press is no tap", 0, true, 30, false},
        {"slow motion, 0.3 s is a tap", GameConst::TimeScaleSlowMotion, false, 15, true},
        {"slow motion, 0.5 s is not", GameConst::TimeScaleSlowMotion, false, 25, false},
    };
    float x = -9;
    for (const Case& c : cases) {
        World().ClickItem(CategoryId::FireArm, ObjectId::Pistol);
        GameUtils::SetTimeScale(c.timeScale);
        GameMgr::instance->generalVariables->isPauseGame = c.paused;
        const Vec2 p{x, 4};
        // Every case presses 2 units further right, from -9 to -1, so that no press lands on a
        // pistol placed by an earlier tap.
        x += 2;
        TouchState s = PressEmpty(p);
        h.RunFrames(c.frames);
        // Counted after the frames have run, so the difference shows the release alone.
        const size_t before = World().allObjects.size();
        World().OnTouchUpAt(s, ScreenOf(p));
        EXPECT_EQ(World().allObjects.size(), before + (c.tap ? 1 : 0)) << c.name;
        // Time scale and pause flag are shared by the whole game, so they are put back before the
        // next case chooses its item.
        GameUtils::SetTimeScale(1);
        GameMgr::instance->generalVariables->isPauseGame = false;
    }
    // A press that moved is no tap.
    TouchState s = PressEmpty({5, 4});
    // The release follows at once, well inside the tap window, so only this flag can keep the
    // pistol from being placed.
    s.isTouchNoMove = false;
    const size_t before = World().allObjects.size();
    World().OnTouchUpAt(s, ScreenOf({5, 4}));
    EXPECT_EQ(World().allObjects.size(), before);
}

TEST_F(Selection, AStillPressOfHalfASecondStartsTheRectangleWhereTheFingerWentDown) {
    RectMultilSelectController* rect = World().RectController();
    ASSERT_NE(rect, nullptr);
    // The same steps run first with the game running and then paused, as the half second must pass
    // on the real clock in both.
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        if (paused) GameMgr::instance->gameEvents->onPauseGame.Raise();
        const Vec2 start{1, 3};
        TouchState s = PressEmpty(start);
        // 24 frames are 0.48 s, just short of the limit; the two further frames bring the press to
        // 0.52 s.
        h.RunFrames(24);
        World().OnTouchMoveAt(s, ScreenOf(start));
        EXPECT_EQ(World().resultPointerDown, PointerDownResult::Move) << "0.48 s: not yet";
        h.RunFrames(2);
        // A shift of 0.01 is too small to count as moving, so the rectangle still starts. It also
        // tells the two points apart: the corner must lie at x = 1, where the finger went down,
        // and not at 1.01.
        World().OnTouchMoveAt(s, ScreenOf(start + Vec2{0.01f, 0}));
        ASSERT_EQ(World().resultPointerDown, PointerDownResult::MultilSelect);
        EXPECT_TRUE(rect->gameObject()->activeSelf());
        // The rectangle collects what it touches only while this flag is off. The release below
        // turns it on again together with hiding the rectangle.
        EXPECT_FALSE(rect->isIgnoreTrigger);
        EXPECT_EQ(rect->totalObjectSelected, 0);
        EXPECT_NEAR(rect->transform()->position().x, start.x, 1e-5f);
        EXPECT_NEAR(rect->transform()->position().y, start.y, 1e-5f);
        EXPECT_EQ(rect->transform()->position().z, 0);

        World().OnTouchMoveAt(s, ScreenOf(start + Vec2{1.5f, -0.5f}));
        EXPECT_NEAR(World().rectangeMultilSelect->size().x, 1.5f, 1e-3f);
        // The size keeps its sign: dragging right and down from (1, 3) gives (1.5, -0.5), while
        // the starting corner stays in place.
        EXPECT_NEAR(World().rectangeMultilSelect->size().y, -0.5f, 1e-3f);

        World().OnTouchUpAt(s, ScreenOf(start + Vec2{1.5f, -0.5f}));
        EXPECT_EQ(World().resultPointerDown, PointerDownResult::None);
        EXPECT_FALSE(rect->gameObject()->activeSelf());
        EXPECT_TRUE(rect->isIgnoreTrigger);
        EXPECT_EQ(World().allObjects.size(), 0u) << "a long press places nothing";
        // Resumed here so that the checks after the loop run in a game that is not paused.
        if (paused) GameMgr::instance->gameEvents->onResumeGame.Raise();
    }
    // Not with Pull chosen, and not once the finger has moved.
    World().ClickItem(CategoryId::Power, ObjectId::Pull);
    TouchState s = PressEmpty({1, 3});
    h.RunFrames(30);
    World().OnTouchMoveAt(s, ScreenOf({1, 3}));
    EXPECT_NE(World().resultPointerDown, PointerDownResult::MultilSelect);
    World().ClickItem(CategoryId::FireArm, ObjectId::Pistol);
    s = PressEmpty({1, 3});
    // The finger moves 0.1 before the wait, which does count as moving. The 0.6 s of stillness
    // that follow must not start a rectangle any more.
    World().OnTouchMoveAt(s, ScreenOf({1.1f, 3}));
    h.RunFrames(30);
    World().OnTouchMoveAt(s, ScreenOf({1.1f, 3}));
    EXPECT_NE(World().resultPointerDown, PointerDownResult::MultilSelect);
}

TEST_F(Selection, LiftingAFingerOverACollectedRectangleSelectsByPriority) {
    GameObject* pistol = Place(CategoryId::FireArm, ObjectId::Pistol, {-2, 1});
    GameObject* human = Place(CategoryId::Living, ObjectId::TomatoMan2, {2, 1});
    ASSERT_TRUE(pistol && human);
    // Child 0 of the fixture human is a body part. Selection works on such parts, not on the
    // human's root object.
    GameObject* torso = human->transform()->GetChild(0)->gameObject();
    TouchState s = PressEmpty({0, 3});
    h.RunFrames(26);
    World().OnTouchMoveAt(s, ScreenOf({0, 3}));
    ASSERT_EQ(World().resultPointerDown, PointerDownResult::MultilSelect);
    // What the rectangle's collecting leaves.
    World().multilObjectSelected = {engine::Ref<GameObject>(pistol), engine::Ref<GameObject>(torso)};
    // The count is set along with the list, as the two describe the same collection. It is zero
    // when a rectangle starts.
    World().RectController()->totalObjectSelected = 2;
    World().OnTouchUpAt(s, ScreenOf({3, 0}));
    // The body part wins although the pistol comes first in the list, and only the Living menu
    // opens.
    EXPECT_EQ(World().objectSelected.Get(), torso);
    EXPECT_EQ(menus, (std::vector<CategoryId>{CategoryId::Living}));
}

// ------------------------------------------------------------------ new items from the menu

TEST_F(Selection, ItemsDraggedOutOfTheMenuAreKeptOnOpenGroundAndDestroyedInsideIt) {
    struct Case {
        const char* name;
        ObjectId item;
        Vec2 drop;
        bool kept;
        bool living;
        int layersTaken;
    };
    // The ground's top is y = -2, so a drop at y = -2.6 ends 0.6 inside it. The drops are spread
    // along x because items that are kept stay in the map for the following rows.
    const Case cases[] = {
        {"a human on open ground takes one layer", ObjectId::TomatoMan2, {0, 1}, true, true, 1},
        {"a creature takes none", ObjectId::AlienBug, {-3, 1}, true, true, 0},
        {"a human into ground", ObjectId::TomatoMan2, {-5, -2.6f}, false, true, 0},
        {"an item on open ground", ObjectId::Pistol, {3, 1}, true, false, 0},
        {"an item into ground", ObjectId::Pistol, {5, -2.6f}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts are read anew for each case, since kept items add up and a kept human uses up a
        // layer for good.
        const size_t registered = World().allObjects.size();
        const size_t living = World().livingObjects.size();
        const size_t freeLayers = World().layerHumanAvailables.size();
        World().OnPointerDownItem(c.item);
        ASSERT_EQ(World().resultPointerDown, PointerDownResult::ItemUI);
        // The copy starts 0.5 beside and above the drop point. One step covers 80 % of that, which
        // leaves it 0.1 away, as checked after the move.
        GameObject* copy = engine::Instantiate(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(c.item)),
                                               Vec3{c.drop + Vec2{0.5f, 0.5f}, 0}, 0);
        // This reference is taken while the copy lives. After a refused drop the plain pointer
        // would dangle, whereas the reference can still be asked whether the object is gone.
        const engine::Ref<GameObject> copyRef(copy);
        auto* human = copy->GetComponent<HumanController>();
        if (human) {
            // The first free layer is only looked at here, not removed from the list. It is taken
            // when the drop is accepted, so a human dropped into ground costs no layer.
            human->initLayer = World().layerHumanAvailables.front();
            human->BeginDrag();
        } else if (auto* item = copy->GetComponent<IObjectItem>()) {
            item->BeginDrag();
        }
        TouchState s;
        s.timeTouchDown = static_cast<float>(engine::Time::unscaledTime());
        s.objectDrag = copy;
        // The dragged copy trails the finger: 80 % of the way each step.
        World().OnTouchMoveAt(s, ScreenOf(c.drop));
        EXPECT_NEAR(Pos(copy).x, c.drop.x + 0.1f, 1e-4f);
        // The release judges the drop by where the finger is, so the touch position is set to the
        // drop point and not to the trailing copy.
        s.worldTouchPos = c.drop;
        World().OnTouchUpAt(s, ScreenOf(c.drop));
        EXPECT_EQ(World().allObjects.size(), registered + (c.kept ? 1 : 0));
        EXPECT_EQ(World().livingObjects.size(), living + (c.kept && c.living ? 1 : 0));
        EXPECT_EQ(World().layerHumanAvailables.size(), freeLayers - static_cast<size_t>(c.layersTaken));
        if (c.kept) {
            EXPECT_EQ(*World().allObjects.Find(engine::Ref<GameObject>(copy)), EnumKey(c.item));
            if (human) {
                // The list being one shorter would not show which layer went. This checks that it
                // is the very one the drag started with, and the next check that the body parts
                // use it.
                EXPECT_EQ(std::count(World().layerHumanAvailables.begin(), World().layerHumanAvailables.end(),
                                     human->initLayer),
                          0)
                    << "the layer its drag started with is taken";
                EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->layer(), human->initLayer);
                EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->GetComponent<engine::Rigidbody2D>()->bodyType(),
                          engine::RigidbodyType2D::Dynamic);
            } else if (auto* ops = Ops(copy)) {
                EXPECT_EQ(ops->log.Count("EndDrag"), 1) << "dropped: its drag ends once";
            }
        } else {
            // Destruction completes at the end of the frame, so one frame must pass before the
            // reference reads as empty.
            h.RunFrames(1);
            EXPECT_FALSE(copyRef);
        }
        EXPECT_EQ(World().resultPointerDown, PointerDownResult::None);
    }
    EXPECT_TRUE(GameMgr::instance->popupMgr->dictPopupTexts.empty()) << "a drop into ground shows nothing";
}

// ------------------------------------------------------------------ drawing a connection

TEST_F(Selection, DrawingAToolStretchesThePreviewAndMarksTheTargetUnderTheFinger) {
    GameObject* a = Place(CategoryId::FireArm, ObjectId::Pistol, {-1, 1});
    GameObject* b = Place(CategoryId::FireArm, ObjectId::Pistol, {1, 1});
    ASSERT_TRUE(a && b);
    // Kinematic bodies are not pulled down by gravity, so both boxes stay where the finger is
    // aimed.
    for (GameObject* g : {a, b}) g->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    World().ClickItem(CategoryId::Tool, ObjectId::Rope);
    TouchState s = HoldAt(Pos(a));
    // The mark on the start object is set by hand, as HoldAt does not do it.
    Ops(a)->ShowHighLight(GameConst::ColorHighlightBlue);
    // The preview is taken from the pool because the release gives it back there; an object made
    // any other way would not fit that path.
    GameObject* line = ObjectPool::Spawn(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(PrefabKey::LineConnectPreview)),
                                         Vec3{s.hitResult.point, 0}, 0);
    ASSERT_NE(line, nullptr);
    World().lineConnectPreview = line->transform();

    World().OnTouchMoveAt(s, ScreenOf({-1, 3}));
    // The finger is 2 units straight above the start at (-1, 1), so the line's x scale is 2 and
    // its right axis points up, to (0, 1).
    EXPECT_NEAR(line->transform()->localScale().x, 2, 1e-3f);
    EXPECT_NEAR(line->transform()->right().y, 1, 1e-3f) << "turned toward the finger";
    EXPECT_FALSE(s.hitTargetConnect);
    EXPECT_NEAR(Pos(a).x, -1, 1e-4f) << "drawing does not drag";

    World().OnTouchMoveAt(s, ScreenOf(Pos(b)));
    ASSERT_TRUE(s.hitTargetConnect);
    EXPECT_EQ(GameplayMgr::HitObject(s.hitTargetConnect), b);
    EXPECT_TRUE(Ops(b)->highlighted);
    EXPECT_EQ(Ops(b)->log.lastHighlight, GameConst::ColorHighlightBlue);

    // Nothing lies at (0, 3), so the target is dropped and its mark goes with it.
    World().OnTouchMoveAt(s, ScreenOf({0, 3}));
    EXPECT_FALSE(s.hitTargetConnect);
    EXPECT_FALSE(Ops(b)->highlighted) << "left behind";

    // Back over the start object: it becomes the target but is not marked again, and keeps
    // its own mark when the finger moves on.
    const int shown = Ops(a)->log.Count("ShowHighLight");
    World().OnTouchMoveAt(s, ScreenOf(Pos(a)));
    EXPECT_EQ(GameplayMgr::HitObject(s.hitTargetConnect), a);
    EXPECT_EQ(Ops(a)->log.Count("ShowHighLight"), shown);
    World().OnTouchMoveAt(s, ScreenOf(Pos(b)));
    // Moving from one target to the next removes the mark of the one left behind, except on the
    // start object, which stays marked until the release.
    EXPECT_TRUE(Ops(a)->highlighted);

    // Released over the second box: the preview goes back to its pool, both marks go, a rope
    // joins the two.
    World().OnTouchUpAt(s, ScreenOf(Pos(b)));
    EXPECT_FALSE(line->activeSelf());
    EXPECT_FALSE(World().lineConnectPreview);
    EXPECT_FALSE(Ops(a)->highlighted);
    EXPECT_FALSE(Ops(b)->highlighted);
    // The rope is a single distance joint on the start object, connected to the body of the
    // target.
    ASSERT_EQ(a->GetComponents<engine::DistanceJoint2D>().size(), 1u);
    EXPECT_EQ(a->GetComponent<engine::DistanceJoint2D>()->connectedBody(), b->GetComponent<engine::Rigidbody2D>());
    // The rope is registered like a placed item and is the newest entry.
    EXPECT_EQ(std::prev(World().allObjects.end())->second, EnumKey(ObjectId::Rope));
}

TEST_F(Selection, AToolReleasedOverItsStartObjectMakesNothing) {
    GameObject* a = Place(CategoryId::FireArm, ObjectId::Pistol, {-1, 1});
    ASSERT_NE(a, nullptr);
    a->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    World().ClickItem(CategoryId::Tool, ObjectId::Rope);
    // Press and release are 0.4 apart but both on the same box, so the finger has moved and has a
    // target. What stops the rope is that the target is also the start.
    TouchState s = HoldAt(Pos(a) + Vec2{-0.2f, 0});
    World().lineConnectPreview =
        ObjectPool::Spawn(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(PrefabKey::LineConnectPreview)),
                          Vec3{s.hitResult.point, 0}, 0)
            ->transform();
    World().OnTouchMoveAt(s, ScreenOf(Pos(a) + Vec2{0.2f, 0}));
    ASSERT_EQ(GameplayMgr::HitObject(s.hitTargetConnect), a);
    const size_t registered = World().allObjects.size();
    World().OnTouchUpAt(s, ScreenOf(Pos(a) + Vec2{0.2f, 0}));
    EXPECT_TRUE(a->GetComponents<engine::DistanceJoint2D>().empty());
    EXPECT_EQ(World().allObjects.size(), registered);
}

// ------------------------------------------------------------------ the selection operations

TEST_F(Selection, SelectionOperations) {
    // What a case works with. The objects are held by reference, so that after the operation it
    // can be seen which of them were destroyed.
    struct Scene {
        std::map<std::string, engine::Ref<GameObject>> objects;
        int hideRangeRaises = 0;
    };
    // One row: the rectangle's collection and the single selected object before, the operation,
    // and everything it may leave behind. Names are keys into Scene::objects, and an empty name
    // means no selected object.
    struct Case {
        const char* name;
        std::vector<const char*> selection;
        const char* selectedBefore;
        std::function<int(GameplayMgr&)> op;
        const char* selectedAfter;
        std::vector<CategoryId> menus;
        int hideRangeRaises;
        // Body parts asked once to check their auto attack. A part that becomes or is the selected
        // object when its menu opens gets this call; items do not.
        std::vector<const char*> autoAttacked;
        std::vector<const char*> destroyed;
        int result;
        std::vector<std::string> screenCalls;
        std::function<void(GameplayMgr&, Scene&)> more;
    };
    // All operations are wrapped to return an int so they fit one table. Those without a result
    // return 0, and only the human count gives a real number.
    auto show = [](GameplayMgr& w) { w.ShowSelectedObjectMenu(); return 0; };
    auto priority = [](GameplayMgr& w) { w.SelectPriorityObject(); return 0; };
    auto humans = [](GameplayMgr& w) { return w.GetTotalHumanSelected(); };
    auto destroy = [](GameplayMgr& w) { w.DestroyObjectSelected(); return 0; };
    auto deselect = [](GameplayMgr& w) { w.DeselectAll(); return 0; };
    using C = CategoryId;
    // Compared as a whole list, so the order of the three calls matters too.
    const std::vector<std::string> deselectCalls{"hideAllMenuControll", "hideMenuActionAndMenuItem", "forceShowMenuItem"};
    // Only ShowSelectedObjectMenu raises the hide-range event, and only when it opens a menu. Two
    // rows are easy to misread: a lone tool leaves pistolA selected yet opens the Material menu,
    // and counting humans also changes the selection, but just when the count is exactly one.
    const Case cases[] = {
        {"menu of a firearm", {}, "pistolA", show, "pistolA", {C::FireArm}, 1, {}, {}, 0, {},
         [](GameplayMgr&, Scene& sc) {
             EXPECT_EQ(Ops(sc.objects["pistolA"])->log.lastHighlight, GameConst::ColorHighlightYellow);
         }},
        {"menu of a body part", {}, "torso1", show, "torso1", {C::Living}, 1, {"torso1"}, {}, 0, {}, nullptr},
        {"a tool has no menu", {}, "tool", show, "tool", {}, 0, {}, {}, 0, {},
         [](GameplayMgr&, Scene& sc) { EXPECT_TRUE(Ops(sc.objects["tool"])->highlighted); }},
        {"no selection, no menu", {}, "", show, "", {}, 0, {}, {}, 0, {}, nullptr},
        {"a pistol and a body part: Living", {"pistolA", "torso1"}, "", priority, "torso1", {C::Living}, 0,
         {"torso1"}, {}, 0, {}, nullptr},
        {"the order does not matter", {"torso1", "pistolA"}, "", priority, "torso1", {C::Living}, 0, {"torso1"},
         {}, 0, {}, nullptr},
        {"two pistols: the later", {"pistolA", "pistolB"}, "", priority, "pistolB", {C::FireArm}, 0, {}, {}, 0,
         {}, nullptr},
        {"a wall: Material", {"wall"}, "", priority, "wall", {C::Material}, 0, {}, {}, 0, {}, nullptr},
        {"a tool alone keeps the selection", {"tool"}, "pistolA", priority, "pistolA", {C::Material}, 0, {}, {},
         0, {}, nullptr},
        {"an empty list does nothing", {}, "pistolA", priority, "pistolA", {}, 0, {}, {}, 0, {}, nullptr},
        {"destroyed entries are passed over", {"gone", "wall", "pistolA"}, "", priority, "pistolA",
         {C::FireArm}, 0, {}, {}, 0, {}, nullptr},
        {"two parts of one human", {"torso1", "head1"}, "", humans, "human1", {}, 0, {}, {}, 1, {}, nullptr},
        {"a part and a pistol", {"torso1", "pistolA"}, "", humans, "human1", {}, 0, {}, {}, 1, {}, nullptr},
        {"no body part", {"pistolA"}, "pistolB", humans, "pistolB", {}, 0, {}, {}, 0, {}, nullptr},
        {"two humans", {"torso1", "torso2"}, "pistolB", humans, "pistolB", {}, 0, {}, {}, 2, {}, nullptr},
        {"deleting two parts removes their human once", {"torso1", "head1"}, "", destroy, "", {}, 0, {},
         {"human1"}, 0, {},
         [](GameplayMgr& w, Scene& sc) {
             // Of 13 layers the two humans took one each, leaving 11. Deleting two parts of one
             // human must give back one layer, not two, hence 12.
             EXPECT_EQ(w.layerHumanAvailables.size(), 12u) << "13 - 2 placed + 1 back";
             EXPECT_FALSE(w.allObjects.ContainsKey(engine::Ref<GameObject>(sc.objects["human1"])));
             EXPECT_FALSE(w.livingObjects.Contains(sc.objects["human1"].Get()));
             EXPECT_TRUE(w.allObjects.ContainsKey(engine::Ref<GameObject>(sc.objects["human2"])));
         }},
        {"deleting an item unregisters it", {"pistolA", "gone"}, "", destroy, "", {}, 0, {}, {"pistolA"}, 0, {},
         [](GameplayMgr& w, Scene& sc) {
             EXPECT_FALSE(w.allObjects.ContainsKey(engine::Ref<GameObject>(sc.objects["pistolA"])));
             EXPECT_TRUE(engine::Ref<GameObject>(sc.objects["pistolB"]));
         }},
        {"deleting a clothes piece removes the outfit", {"piece"}, "", destroy, "", {}, 0, {}, {"outfit"}, 0, {},
         [](GameplayMgr& w, Scene& sc) {
             EXPECT_FALSE(w.allObjects.ContainsKey(engine::Ref<GameObject>(sc.objects["outfit"])));
         }},
        {"deselecting", {"pistolA", "wall"}, "", deselect, "", {}, 0, {}, {}, 0, deselectCalls,
         [](GameplayMgr&, Scene& sc) {
             EXPECT_EQ(Ops(sc.objects["pistolA"])->log.Count("HideHighLight"), 1);
             EXPECT_EQ(Ops(sc.objects["wall"])->log.Count("HideHighLight"), 1);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly entered map. The layer count of 13 and the registered
        // objects depend on nothing being left from the case before.
        EnterMap();
        h.RunFrames(1);
        // Cleared after entering the map, so that calls made on the way in are not counted against
        // the case.
        menus.clear();
        screenCalls.clear();
        Scene sc;
        auto& o = sc.objects;
        o["pistolA"] = Place(CategoryId::FireArm, ObjectId::Pistol, {-6, 1});
        o["pistolB"] = Place(CategoryId::FireArm, ObjectId::Pistol, {-5, 1});
        o["wall"] = Place(CategoryId::Material, ObjectId::Wall, {-4, 1});
        o["tool"] = Place(CategoryId::FireArm, ObjectId::Pistol, {-3, 1});
        o["gone"] = Place(CategoryId::FireArm, ObjectId::Pistol, {-2, 1});
        o["human1"] = Place(CategoryId::Living, ObjectId::TomatoMan2, {2, 1});
        o["human2"] = Place(CategoryId::Living, ObjectId::TomatoMan2, {4, 1});
        for (auto& [name, g] : o) ASSERT_NE(g, nullptr) << name;
        // The category on the item decides which menu opens. The "tool" is an ordinary pistol
        // given the Tool category here.
        o["wall"]->GetComponent<TestItem>()->category = CategoryId::Material;
        o["tool"]->GetComponent<TestItem>()->category = CategoryId::Tool;
        o["torso1"] = o["human1"]->transform()->GetChild(0)->gameObject();
        o["head1"] = o["human1"]->transform()->GetChild(1)->gameObject();
        o["torso2"] = o["human2"]->transform()->GetChild(0)->gameObject();
        // The outfit is built by hand: only the parent is registered, and the child carries the
        // clothes component. Deleting the piece must therefore find its way up to the parent.
        o["outfit"] = engine::CreateObject("Outfit");
        o["piece"] = engine::CreateObject("Piece", o["outfit"]);
        o["piece"]->AddComponent<ClothesPartController>();
        World().AddObjectToList(o["outfit"], EnumKey(ObjectId::MilitaryVest));
        // Destroyed before the operation, with a frame to complete it, so that "gone" puts a dead
        // entry into the selection.
        engine::Destroy(o["gone"]);
        h.RunFrames(1);
        // Added after the scene is built, so raises during the set-up do not count. The handler
        // refers to this case's Scene and is removed at the end of the loop body, before that
        // Scene goes out of scope.
        engine::EventToken token =
            GameMgr::instance->gameEvents->onHideRangeAttack.Add([&sc] { ++sc.hideRangeRaises; });

        World().multilObjectSelected.clear();
        for (const char* name : c.selection) World().multilObjectSelected.emplace_back(o[name].Get());
        // An empty name has the terminating zero as its first character, which reads as false and
        // gives a null selection.
        World().objectSelected = *c.selectedBefore ? o[c.selectedBefore].Get() : nullptr;
        const int result = c.op(World());

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(World().objectSelected.Get(), *c.selectedAfter ? o[c.selectedAfter].Get() : nullptr);
        EXPECT_EQ(menus, c.menus);
        EXPECT_EQ(sc.hideRangeRaises, c.hideRangeRaises);
        EXPECT_EQ(screenCalls, c.screenCalls);
        auto listed = [](const std::vector<const char*>& names, const std::string& name) {
            return std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; }) != names.end();
        };
        // Only objects that keep a log are listed. The logs are read before the next frame, while
        // objects just deleted can still be reached.
        for (const char* name : {"pistolA", "pistolB", "wall", "tool", "torso1", "head1", "torso2"}) {
            ASSERT_NE(LogOf(o[name].Get()), nullptr) << name;
            EXPECT_EQ(LogOf(o[name].Get())->Count("CheckAutoAttack"), listed(c.autoAttacked, name) ? 1 : 0) << name;
        }
        // This also runs before the frame ends, so a deleted object can still serve as the key
        // when checking that it was unregistered.
        if (c.more) c.more(World(), sc);
        // Deselecting and deleting both have to empty the collection; the other operations are not
        // checked for it.
        if (c.screenCalls == deselectCalls || !c.destroyed.empty()) {
            EXPECT_TRUE(World().multilObjectSelected.empty());
        }
        h.RunFrames(1);
        // What went: the objects named, with the parts of a human and the pieces of an outfit.
        std::vector<const char*> gone = c.destroyed;
        if (listed(gone, "human1")) gone.insert(gone.end(), {"torso1", "head1"});
        if (listed(gone, "outfit")) gone.push_back("piece");
        for (auto& [name, g] : o) {
            if (name == "gone") continue;
            // Checks both directions: what was named must be gone, and everything else, such as
            // the second human, must still exist.
            EXPECT_EQ(!g, listed(gone, name)) << name;
        }
        GameMgr::instance->gameEvents->onHideRangeAttack.Remove(token);
    }
}
