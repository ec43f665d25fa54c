// Placing items by a tap and at a random point, a power's temporary object, and the joints of
// the connecting tools.
#include <optional>
#include "WorldFixture.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/utils/GameConst.h"
#include "game/core/startup/PopupMgr.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/serial/Number.h"

using namespace worldtest;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Every test here starts inside gameplay on the flat fixture map. A test chooses an item, places
// it through the live world, then reads the world's registries and the fixture components' call
// logs. Tutorial requests are collected in `pages`, which a test clears between steps so that each
// check sees only the latest placement.
class Spawning : public WorldTest {
protected:
    // The base set-up must run first: it points the map slots and items at the fixture templates
    // that EnterMap and the placements then load.
    void SetUp() override {
        WorldTest::SetUp();
        EnterMap();
        // The hook only records the page. It does not mark it as shown, so a test that needs a
        // page out of the way sets that preference itself.
        World().screen.showTutorialPage = [this](TutorialType page) { pages.push_back(page); };
    }
    bool Toasted() { return GameMgr::instance->popupMgr->dictPopupTexts.count(GameplayMgr::kToastNoFreeHumanLayer) > 0; }
    // Relies on the newest registration being the last entry of `allObjects`. The result is null
    // when nothing is registered.
    GameObject* Last() { return World().allObjects.empty() ? nullptr : std::prev(World().allObjects.end())->first.Get(); }
    std::vector<TutorialType> pages;
};

// Gives null for a null object, and also for one whose IObjectItem is not a TestObjectOps, such as
// a body part of the fixture human.
TestObjectOps* Ops(GameObject* g) { return g ? dynamic_cast<TestObjectOps*>(g->GetComponent<IObjectItem>()) : nullptr; }

// Reads the break limits from the catalogue, so the expectations follow the data: para1 is the
// force and para2 the torque. The text must parse as a number, because the result is dereferenced
// unchecked.
float Para(ObjectId id, bool second) {
    const DataWeapon* d = GameMgr::instance->gameDataMgr->GetWeaponData(id);
    return *engine::ParseFloat(second ? d->para2 : d->para1);
}

}  // namespace

// ------------------------------------------------------------------ a tap

TEST_F(Spawning, ATapPlacesTheChosenItemUnlessARuleRefusesIt) {
    // Serves twice: as the obstacle of the "on an object" case and as the selection that each case
    // starts with.
    GameObject* blocker = Place(CategoryId::FireArm, ObjectId::Pistol, {-3, 1});
    ASSERT_NE(blocker, nullptr);
    struct Case {
        const char* name;
        CategoryId category;
        ObjectId item;
        Vec2 point;
        bool menuShown;
        bool placed;
        bool selectionCleared;
    };
    // Ground fills y from -3 to -2 and the pool spans (-1, -2.5) to (1, -1.5). So (0, -2.3) lies
    // in both and is accepted, while (5, -2.5) lies in ground alone and is refused. A refusal
    // because of the point still clears the selection; one because of the chosen item or an open
    // menu leaves it alone.
    const Case cases[] = {
        {"in the open", CategoryId::FireArm, ObjectId::Pistol, {3, 1}, false, true, true},
        {"inside plain ground", CategoryId::FireArm, ObjectId::Pistol, {5, -2.5f}, false, false, true},
        {"inside a pool over ground", CategoryId::FireArm, ObjectId::Pistol, {0, -2.3f}, false, true, true},
        {"inside a pool above ground", CategoryId::FireArm, ObjectId::Pistol, {0.5f, -1.7f}, false, true, true},
        {"on an object", CategoryId::FireArm, ObjectId::Pistol, {-3, 1}, false, false, true},
        {"a power is chosen", CategoryId::Power, ObjectId::Pull, {6, 1}, false, false, false},
        {"a tool is chosen", CategoryId::Tool, ObjectId::Rope, {6, 1}, false, false, false},
        {"nothing is chosen", CategoryId::FireArm, ObjectId::None, {6, 1}, false, false, false},
        {"an action menu is shown", CategoryId::FireArm, ObjectId::Pistol, {6, 1}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled again for each case, so an empty selection afterwards can only come from this
        // tap.
        World().multilObjectSelected = {engine::Ref<GameObject>(blocker)};
        World().screen.isShowingMenuAction = [&] { return c.menuShown; };
        const size_t before = World().allObjects.size();
        World().ClickItem(c.category, c.item);
        World().SpawnSelectedItemAt(c.point);
        World().screen.isShowingMenuAction = nullptr;
        EXPECT_EQ(World().allObjects.size(), before + (c.placed ? 1 : 0));
        EXPECT_EQ(World().multilObjectSelected.empty(), c.selectionCleared);
        if (!c.placed) continue;
        GameObject* placed = Last();
        EXPECT_NEAR(Pos(placed).x, c.point.x, 1e-5f);
        EXPECT_NEAR(Pos(placed).y, c.point.y, 1e-5f);
        EXPECT_EQ(std::prev(World().allObjects.end())->second, EnumKey(c.item));
        EXPECT_EQ(Ops(placed)->log.Count("EndDrag"), 1);
        // A firearm is registered in `allObjects` but must not be counted among the living.
        EXPECT_TRUE(World().livingObjects.empty());
        // An arrival effect from the pool at the point.
        GameObject* fx = ObjectPool::GetLastActive(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(PrefabKey::EffectSpawnItem)));
        GameObject* fx2 =
            ObjectPool::GetLastActive(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(PrefabKey::EffectSpawnItem2)));
        // Either of the two effect templates may have been used, and a template without an active
        // instance gives null. When both have one, the higher creation serial picks the newer.
        GameObject* latest = fx && fx2 ? (fx->creationSerial() > fx2->creationSerial() ? fx : fx2) : (fx ? fx : fx2);
        ASSERT_NE(latest, nullptr);
        EXPECT_TRUE(latest->activeSelf());
    }
}

TEST_F(Spawning, ALivingItemTakesAFreeLayerAndAHumanKeepsIt) {
    // A copy taken before anything is placed, to compare with the list of free layers as it
    // shrinks.
    const std::vector<int> config(World().configLayerHuman.begin(), World().configLayerHuman.end());
    GameObject* creature = Place(CategoryId::Living, ObjectId::AlienBug, {-2, 1});
    ASSERT_NE(creature, nullptr);
    // The creature is given the first free layer without reserving it, which is why the human
    // placed next receives the same config[0].
    EXPECT_EQ(creature->GetComponent<TestCreature>()->initLayer, config[0]);
    EXPECT_EQ(World().layerHumanAvailables, config) << "a creature takes no human layer";
    EXPECT_EQ(Ops(creature)->log.Count("EndDrag"), 1);

    GameObject* human = Place(CategoryId::Living, ObjectId::TomatoMan2, {2, 1});
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->GetComponent<HumanController>()->initLayer, config[0]);
    // The human did take its layer out of the list, so the second configured layer is now in
    // front.
    EXPECT_EQ(World().layerHumanAvailables.front(), config[1]);
    ASSERT_EQ(World().livingObjects.size(), 2u);
    // Living things are kept in the order they were placed, creatures and humans in one list.
    EXPECT_EQ(World().livingObjects[0].object.Get(), creature);
    EXPECT_EQ(World().livingObjects[1].object.Get(), human);
    EXPECT_EQ(std::prev(World().allObjects.end())->second, EnumKey(ObjectId::TomatoMan2));
    // Every body of the human, children included, must be left to the physics once the placement
    // has ended.
    for (engine::Rigidbody2D* body : human->GetComponentsInChildren<engine::Rigidbody2D>())
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(Spawning, TheTutorialPagesFollowWhatWasPlaced) {
    // The first living thing asks for the action-menu page, also when no layer is free.
    Place(CategoryId::Living, ObjectId::AlienBug, {-6, 1});
    EXPECT_EQ(pages, (std::vector<TutorialType>{TutorialType::ShowMenuAction}));
    // Without this the first page would still be due, and the second creature could not show the
    // rule for two living things.
    PrefsStore::SetTutorialPartShown(TutorialType::ShowMenuAction);
    pages.clear();
    Place(CategoryId::Living, ObjectId::AlienBug, {-5, 1});
    EXPECT_EQ(pages, (std::vector<TutorialType>{TutorialType::HumanAutoAttack})) << "exactly two living things";
    pages.clear();
    Place(CategoryId::Living, ObjectId::AlienBug, {-4, 1});
    // With three living things the count of exactly two no longer matches, so no page is asked
    // for.
    EXPECT_TRUE(pages.empty());


    // Items: the first match of their category.
    pages.clear();
    Place(CategoryId::FireArm, ObjectId::Pistol, {-2, 1});
    EXPECT_EQ(pages, (std::vector<TutorialType>{TutorialType::HoldAndUseMiniBar}));
    // With the connecting-tool page seen, the third material object opens the resize page.
    PrefsStore::SetTutorialPartShown(TutorialType::UseConnectTool);
    pages.clear();
    // Asserted because a refused wall would leave the material count short and make the page check
    // below fail for the wrong reason.
    ASSERT_NE(Place(CategoryId::Material, ObjectId::Wall, {1, 1}), nullptr);
    ASSERT_NE(Place(CategoryId::Material, ObjectId::Wall, {2, 1}), nullptr);
    // Only materials count towards the resize page. If the pistol counted too, this second wall
    // would be the third object and the page would already be here.
    EXPECT_TRUE(pages.empty());
    ASSERT_NE(Place(CategoryId::Material, ObjectId::Wall, {3, 1}), nullptr);
    EXPECT_EQ(pages, (std::vector<TutorialType>{TutorialType::ResizeObject}));
}

TEST_F(Spawning, WithNoFreeLayerALivingItemShowsTheToastPlacesNothingAndStillAsksForItsPage) {
    // Stands for a world in which every human layer is in use.
    World().layerHumanAvailables.clear();
    EXPECT_EQ(Place(CategoryId::Living, ObjectId::TomatoMan2, {0, 1}), nullptr);
    EXPECT_TRUE(Toasted());
    EXPECT_TRUE(World().livingObjects.empty());
    // The page is asked for although `livingObjects` stayed empty, so the request does not depend
    // on the placement succeeding.
    EXPECT_EQ(pages, (std::vector<TutorialType>{TutorialType::ShowMenuAction}));
}

TEST_F(Spawning, TheMobFileAndTheMirrorChoiceReachWhatIsPlaced) {
    auto mob = std::make_shared<DataMobFile>();
    mob->itemName = "Custom";
    World().ClickItem(CategoryId::FireArm, ObjectId::Pistol, mob);
    World().SpawnSelectedItemAt({-3, 1});
    // Compares pointers: the item receives the very record that was chosen, not an equal one.
    EXPECT_EQ(Last()->GetComponent<TestItem>()->appliedMob, mob);
    // Choosing an item without a mob file must drop the earlier one, or the next pistol would also
    // become "Custom".
    World().ClickItem(CategoryId::FireArm, ObjectId::Pistol);
    EXPECT_FALSE(World().mobFileSelected);
    World().SpawnSelectedItemAt({-1, 1});
    EXPECT_FALSE(Last()->GetComponent<TestItem>()->appliedMob);

    // Material is left out on purpose, so the wall below shows what happens when the mirror choice
    // is off.
    World().screen.categoryFlipStatus = [](CategoryId c) {
        return c == CategoryId::FireArm || c == CategoryId::Living || c == CategoryId::Clothes;
    };
    GameObject* pistol = Place(CategoryId::FireArm, ObjectId::Pistol, {1, 1});
    // The whole log is compared, so the order matters too: the item is flipped before its drag
    // ends.
    EXPECT_EQ(Ops(pistol)->log.calls, (std::vector<std::string>{"Flip", "EndDrag"}));
    GameObject* wall = Place(CategoryId::Material, ObjectId::Wall, {3, 1});
    EXPECT_EQ(Ops(wall)->log.calls, (std::vector<std::string>{"EndDrag"}));
    GameObject* creature = Place(CategoryId::Living, ObjectId::AlienBug, {5, 1});
    EXPECT_EQ(Ops(creature)->log.calls, (std::vector<std::string>{"Flip", "EndDrag"}));
    GameObject* outfit = Place(CategoryId::Clothes, ObjectId::MilitaryVest, {-6, 1});
    ASSERT_NE(outfit, nullptr);
    EXPECT_LT(outfit->transform()->localScale().x, 0) << "an outfit is mirrored by its scale";
}

// ------------------------------------------------------------------ a random point

TEST_F(Spawning, ARandomPlacementLandsNearTheMiddleOfTheViewOutsideGroundAndObjects) {
    engine::Camera& cam = *World().mainCam;
    cam.transform()->SetPosition(Vec3{0, 2, -10});
    // The orthographic size is half the height of the view, so the view reaches from y = -0.5 to
    // 4.5, clear of the ground whose top is at -2.
    cam.SetOrthographicSize(2.5f);
    // Repeated because the point is random. The earlier pistols stay in place, so later rounds
    // also have to avoid them.
    for (int i = 0; i < 5; ++i) {
        const size_t before = World().allObjects.size();
        World().SpawnItemRandomPos(ObjectId::Pistol);
        ASSERT_EQ(World().allObjects.size(), before + 1);
        GameObject* placed = Last();
        // The bound is half the orthographic size, 2.5 / 2 = 1.25, measured from the camera's
        // centre.
        EXPECT_LE(Vec2::Distance(Pos(placed), {0, 2}), 1.25f + 1e-4f);
        EXPECT_EQ(Ops(placed)->log.Count("EndDrag"), 1);
        EXPECT_EQ(placed->transform()->rotation(), 0);
    }
    World().SpawnItemRandomPos(ObjectId::TomatoMan2);
    EXPECT_EQ(World().livingObjects.size(), 1u);
    // The human took one layer, so twelve remain of thirteen; the five pistols took none.
    EXPECT_EQ(World().layerHumanAvailables.size(), 12u);

    World().layerHumanAvailables.clear();
    // Counted after the human was placed. The same number serves the last check too, since neither
    // remaining call may add anything.
    const size_t before = World().allObjects.size();
    World().SpawnItemRandomPos(ObjectId::TomatoMan2);
    EXPECT_EQ(World().allObjects.size(), before);
    EXPECT_TRUE(Toasted());

    // A view wholly inside ground: 25 tries, then nothing.
    cam.transform()->SetPosition(Vec3{0, -2.5f, -10});
    // The view now covers y from -3 to -2, exactly the depth of the ground. The pool overlaps its
    // upper half, yet nothing may be placed, so the exception that lets a tap land in a pool over
    // ground does not help here.
    cam.SetOrthographicSize(0.5f);
    World().SpawnItemRandomPos(ObjectId::Pistol);
    EXPECT_EQ(World().allObjects.size(), before);
}

// ------------------------------------------------------------------ powers

TEST_F(Spawning, APowersTemporaryObjectFollowsTheFingerAndOnlyFireAndPullGoBackWhenReleased) {
    // `returned` tells whether the object goes back to the pool when the finger lifts.
    struct Case {
        ObjectId power;
        bool returned;
    };
    for (const Case c : {Case{ObjectId::Pull, true}, Case{ObjectId::Fire, true}, Case{ObjectId::Blast, false}}) {
        SCOPED_TRACE(engine::ToString(c.power));
        World().ClickItem(CategoryId::Power, c.power);
        World().SpawnPowerPreview({1, 1});
        GameObject* power = World().itemPowerTemp.Get();
        ASSERT_NE(power, nullptr);
        // The pool membership is what allows a release to hand the object back instead of
        // destroying it.
        EXPECT_NE(power->GetComponent<PoolMember>(), nullptr);
        EXPECT_TRUE(power->activeSelf());
        EXPECT_NEAR(Pos(power).x, 1, 1e-5f);
        TouchState s;
        s.timeTouchDown = static_cast<float>(engine::Time::unscaledTime());
        // The touch state is built by hand, so the press result is set as well; None keeps the
        // move from being taken for a pan.
        World().resultPointerDown = PointerDownResult::None;
        World().OnTouchMoveAt(s, ScreenOf({3, 1}));
        if (c.power == ObjectId::Pull) {
            EXPECT_NEAR(Pos(power).x, 3, 1e-4f);
        } else if (c.power == ObjectId::Fire) {
            // The object stays at (1, 1) and the finger is at (3, 1), so the direction is (1, 0)
            // and the up axis has x = 1.
            EXPECT_NEAR(power->transform()->up().x, 1, 1e-4f) << "its up axis points at the finger";
            EXPECT_NEAR(Pos(power).x, 1, 1e-5f);
        } else {
            EXPECT_NEAR(Pos(power).x, 1, 1e-5f) << "other powers stay";
        }
        World().OnTouchUpAt(s, ScreenOf({3, 1}));
        // The world lets go of its reference for every power, even one that stays active, so the
        // next check uses the pointer kept from before.
        EXPECT_FALSE(World().itemPowerTemp);
        EXPECT_EQ(power->activeSelf(), !c.returned);
    }
}

// ------------------------------------------------------------------ connecting tools

TEST_F(Spawning, EachToolMakesItsJointWithItsSettingsAndBreakLimits) {
    // What one tool is expected to build. `drawnBy` is the start of the name of the template that
    // draws it.
    struct Row {
        ObjectId tool;
        bool spring;
        bool maxDistanceOnly;
        float frequency;
        bool torque;  // laths and bars break on torque too, set before the hand-over
        const char* drawnBy;
    };
    // Only the rope limits just the greatest distance and may go slack. Spring and elastic differ
    // in frequency alone.
    const Row rows[] = {
        {ObjectId::Rope, false, true, 0, false, "Tool"},
        {ObjectId::WoodLath, false, false, 0, true, "Tool"},
        {ObjectId::SteelBar, false, false, 0, true, "ToolBar"},
        {ObjectId::InvisibleSteelLath, false, false, 0, true, "ToolBar"},
        {ObjectId::Spring, true, false, 1.0f, false, "Tool"},
        {ObjectId::Elastic, true, false, 1.5f, false, "Tool"},
    };
    for (const Row& row : rows) {
        for (bool toObject : {true, false}) {
            SCOPED_TRACE(engine::ToString(row.tool) + (toObject ? " to an object" : " to a fixed point"));
            // The map is entered anew for each of the twelve combinations, so that objects and
            // joints of the previous one do not count.
            EnterMap();
            h.RunFrames(1);
            GameObject* a = Place(CategoryId::FireArm, ObjectId::Pistol, {-1, 1});
            GameObject* b = Place(CategoryId::FireArm, ObjectId::Pistol, {1.5f, 1});
            ASSERT_TRUE(a && b);
            // Kinematic bodies are not moved by gravity or by the joint, so the picked points stay
            // valid.
            for (GameObject* g : {a, b}) g->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            b->transform()->SetLocalScale(Vec3{-2, 2, 1});  // mirrored and rescaled: anchors are local
            const engine::RaycastHit2D hitA = World().PickSelectableAt(Vec3{-0.9f, 1.1f, 0});
            const engine::RaycastHit2D hitB = World().PickSelectableAt(Vec3{1.3f, 0.8f, 0});
            ASSERT_TRUE(hitA && hitB);
            // Marked beforehand, so the later check can tell that making the connection removed
            // the mark.
            Ops(b)->ShowHighLight(GameConst::ColorHighlightBlue);
            const Vec2 release = toObject ? hitB.point : Vec2{-1, 3};
            World().ClickItem(CategoryId::Tool, row.tool);
            // An empty hit means the finger was released over no object, and the release point
            // becomes the fixed end.
            World().CreateToolConnection(hitA, toObject ? hitB : engine::RaycastHit2D{}, release);

            auto joints = a->GetComponents<engine::Joint2D>();
            ASSERT_EQ(joints.size(), 1u);
            engine::Joint2D* joint = joints[0];
            EXPECT_TRUE(joint->enableCollision());
            // Must be off, or the physics would work out the connected anchor itself and overwrite
            // the one set by the tool.
            EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
            const Vec2 anchor = a->transform()->InverseTransformPoint(Vec3{hitA.point, 0}).xy();
            EXPECT_NEAR(joint->anchor().x, anchor.x, 1e-5f);
            EXPECT_NEAR(joint->anchor().y, anchor.y, 1e-5f);
            if (row.spring) {
                auto* spring = dynamic_cast<engine::SpringJoint2D*>(joint);
                ASSERT_NE(spring, nullptr);
                EXPECT_FLOAT_EQ(spring->dampingRatio(), 1);
                EXPECT_FLOAT_EQ(spring->frequency(), row.frequency);
            } else {
                auto* distance = dynamic_cast<engine::DistanceJoint2D*>(joint);
                ASSERT_NE(distance, nullptr);
                EXPECT_EQ(distance->maxDistanceOnly(), row.maxDistanceOnly);
                EXPECT_TRUE(distance->autoConfigureDistance()) << "the length follows from the anchors";
            }
            EXPECT_FLOAT_EQ(joint->breakForce(), Para(row.tool, false));
            // Tools without a torque limit keep the joint's default of infinity and break on force
            // alone.
            if (row.torque) EXPECT_FLOAT_EQ(joint->breakTorque(), Para(row.tool, true));
            else EXPECT_EQ(joint->breakTorque(), engine::Joint2D::kInfinity);

            GameObject* toolObject = Last();
            ASSERT_NE(toolObject, nullptr);
            EXPECT_EQ(std::prev(World().allObjects.end())->second, EnumKey(row.tool));
            EXPECT_NE(toolObject->GetComponent<PoolMember>(), nullptr);
            EXPECT_EQ(toolObject->name().rfind(row.drawnBy, 0), 0u) << toolObject->name();
            // "ToolBar" also starts with "Tool", so the check above would accept a bar where a
            // plain tool is expected. This one rejects it, and for the bar rows it looks for
            // "ToolBarBar", which does not occur.
            EXPECT_EQ(toolObject->name().rfind(std::string(row.drawnBy) + "Bar", 0), std::string::npos);
            auto* drawn = toolObject->GetComponent<TestConnectTool>();
            // One call in total means that just one of the two MakeConnection forms was used.
            EXPECT_EQ(drawn->calls, 1);
            EXPECT_EQ(drawn->joint.Get(), joint);
            EXPECT_EQ(drawn->from.Get(), a->transform());
            EXPECT_NEAR(drawn->anchor.x, anchor.x, 1e-5f);
            // Laths and bars are handed over with both limits set; the others get theirs after.
            EXPECT_EQ(drawn->breakForceSeen, row.torque ? Para(row.tool, false) : engine::Joint2D::kInfinity);
            if (toObject) {
                EXPECT_EQ(drawn->to.Get(), b->transform());
                EXPECT_EQ(joint->connectedBody(), b->GetComponent<engine::Rigidbody2D>());
                // With b at (1.5, 1) and scale (-2, 2), the point (1.3, 0.8) becomes (-0.2 / -2,
                // -0.2 / 2) = (0.1, -0.1). An anchor that ignored the mirroring would have the
                // wrong sign in x.
                const Vec2 connected = b->transform()->InverseTransformPoint(Vec3{hitB.point, 0}).xy();
                EXPECT_NEAR(joint->connectedAnchor().x, connected.x, 1e-5f);
                EXPECT_NEAR(joint->connectedAnchor().y, connected.y, 1e-5f);
                EXPECT_NEAR(drawn->connectedAnchor.x, connected.x, 1e-5f);
                EXPECT_FALSE(Ops(b)->highlighted) << "the target's mark is hidden";
            } else {
                EXPECT_FALSE(drawn->to);
                EXPECT_EQ(joint->connectedBody(), nullptr);
                // Without a connected body the connected anchor is a world position, here the
                // release point itself.
                EXPECT_NEAR(joint->connectedAnchor().x, -1, 1e-5f);
                EXPECT_NEAR(joint->connectedAnchor().y, 3, 1e-5f);
                EXPECT_EQ(drawn->point, (Vec3{-1, 3, 0}));
            }
        }
    }
}

TEST_F(Spawning, AToolTooShortOntoItselfOrWithoutAStartMakesNothing) {
    GameObject* a = Place(CategoryId::FireArm, ObjectId::Pistol, {0, 0});
    ASSERT_NE(a, nullptr);
    a->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    const engine::RaycastHit2D hitA = World().PickSelectableAt(Vec3{0, 0, 0});
    const engine::RaycastHit2D hitA2 = World().PickSelectableAt(Vec3{0.2f, 0.1f, 0});
    ASSERT_TRUE(hitA && hitA2);
    // The distances in the table below are measured from this point, so it has to be exactly the
    // origin.
    ASSERT_EQ(hitA.point, (Vec2{0, 0}));
    struct Case {
        const char* name;
        ObjectId tool;
        engine::RaycastHit2D first, second;
        Vec2 release;
        bool made;
    };
    // The shortest length is exclusive: 0.1 is refused and 0.11 accepted. The bar's release is 0.3
    // away and still refused, because its target is the start object. The accepted case comes
    // last, since the others expect no joint on the object and the code below uses its rope.
    const Case cases[] = {
        {"0.1 from its start", ObjectId::Rope, hitA, {}, {0.1f, 0}, false},
        {"released onto the same object", ObjectId::Rope, hitA, hitA2, hitA2.point, false},
        {"released onto the same point", ObjectId::SteelBar, hitA, hitA, {0.3f, 0}, false},
        {"no start object", ObjectId::Rope, {}, hitA2, {1, 1}, false},
        {"not a tool", ObjectId::Pistol, hitA, {}, {1, 1}, false},
        {"0.11 away over empty space", ObjectId::Rope, hitA, {}, {0, 0.11f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = World().allObjects.size();
        World().ClickItem(CategoryId::Tool, c.tool);
        World().CreateToolConnection(c.first, c.second, c.release);
        EXPECT_EQ(World().allObjects.size(), before + (c.made ? 1 : 0));
        EXPECT_EQ(a->GetComponents<engine::Joint2D>().size(), c.made ? 1u : 0u);
    }
    auto* rope = a->GetComponent<engine::DistanceJoint2D>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->connectedBody(), nullptr);
    EXPECT_NEAR(rope->connectedAnchor().y, 0.11f, 1e-6f) << "a rope to the release point";

    // A tool whose template does not load makes nothing either, and leaves no joint behind.
    engine::Destroy(rope);
    h.RunFrames(1);
    UseTemplate(EnumKey(PrefabKey::Rope), "Tests/World/NoSuchTool");
    const size_t before = World().allObjects.size();
    // Rope is still the chosen tool from the last case, so this goes through the template key that
    // was just pointed at a missing resource.
    World().CreateToolConnection(hitA, {}, {0, 1});
    EXPECT_EQ(World().allObjects.size(), before);
    // Gives a joint that was added and then destroyed the frame it needs to disappear.
    h.RunFrames(1);
    EXPECT_TRUE(a->GetComponents<engine::Joint2D>().empty());
}

TEST_F(Spawning, ASavedConnectionIsRebuiltOnTheGivenToolObjectWithoutSpawningOrRegistering) {
    GameObject* a = Place(CategoryId::FireArm, ObjectId::Pistol, {-1, 1});
    GameObject* b = Place(CategoryId::FireArm, ObjectId::Pistol, {1, 1});
    ASSERT_TRUE(a && b);
    // The test spawns the tool object itself, since this way in expects one to exist already.
    GameObject* toolObject =
        ObjectPool::Spawn(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(PrefabKey::WoodLath)), Vec3{0, 0, 0}, 0);
    auto* drawn = toolObject->GetComponent<TestConnectTool>();
    Ops(b)->ShowHighLight(GameConst::ColorHighlightBlue);
    const size_t registered = World().allObjects.size();

    // Both anchors are passed in local space and used unchanged. The last point, (9, 9), is for a
    // connection without a target and must have no effect here.
    World().MakeConnection2Object(ObjectId::WoodLath, toolObject, a->transform(), b->transform(), {0.1f, 0},
                                  {-0.1f, 0.05f}, {9, 9});
    auto* lath = a->GetComponent<engine::DistanceJoint2D>();
    ASSERT_NE(lath, nullptr);
    EXPECT_EQ(lath->anchor(), (Vec2{0.1f, 0}));
    EXPECT_EQ(lath->connectedAnchor(), (Vec2{-0.1f, 0.05f}));
    EXPECT_EQ(lath->connectedBody(), b->GetComponent<engine::Rigidbody2D>());
    EXPECT_FALSE(lath->maxDistanceOnly());
    // As with a fresh connection, the lath already has its force limit when the drawing component
    // receives the joint.
    EXPECT_FLOAT_EQ(drawn->breakForceSeen, Para(ObjectId::WoodLath, false));
    EXPECT_FLOAT_EQ(lath->breakTorque(), Para(ObjectId::WoodLath, true));
    EXPECT_EQ(drawn->calls, 1);
    EXPECT_EQ(drawn->to.Get(), b->transform());
    EXPECT_FALSE(Ops(b)->highlighted);
    EXPECT_EQ(World().allObjects.size(), registered) << "the loader registers";

    // The same tool object is used again, now with no target, so the point (2, 3) becomes the
    // fixed end.
    World().MakeConnection2Object(ObjectId::Elastic, toolObject, b->transform(), nullptr, {0, 0.2f}, {}, {2, 3});
    auto* elastic = b->GetComponent<engine::SpringJoint2D>();
    ASSERT_NE(elastic, nullptr);
    EXPECT_EQ(elastic->connectedBody(), nullptr);
    EXPECT_EQ(elastic->connectedAnchor(), (Vec2{2, 3}));
    EXPECT_FLOAT_EQ(elastic->frequency(), 1.5f);
    EXPECT_EQ(drawn->point, (Vec3{2, 3, 0}));
    EXPECT_EQ(drawn->breakForceSeen, engine::Joint2D::kInfinity) << "an elastic breaks on force set after";
    EXPECT_FLOAT_EQ(elastic->breakForce(), Para(ObjectId::Elastic, false));

    // A joint of an object to itself, and a tool outside the table, make nothing.
    World().MakeConnection2Object(ObjectId::Rope, toolObject, a->transform(), a->transform(), {}, {}, {});
    World().MakeConnection2Object(ObjectId::Pistol, toolObject, a->transform(), b->transform(), {}, {}, {});
    EXPECT_EQ(a->GetComponents<engine::Joint2D>().size(), 1u);
    // Just the lath and the elastic reached the drawing component; the two refused calls stopped
    // before the hand-over.
    EXPECT_EQ(drawn->calls, 2);
}
