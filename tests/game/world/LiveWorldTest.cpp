// The live world's life cycle, registry, human layers and world queries.
#include <algorithm>
#include <functional>
#include "WorldFixture.h"
#include "game/core/events/GameEvents.h"
#include "game/core/pool/PoolMember.h"
#include "game/core/utils/GameLayers.h"
#include "game/core/startup/PopupMgr.h"
#include "game/ui/controls/RectMultilSelectController.h"
#include "engine/core/Layers.h"
#include "engine/render/Screen.h"

using namespace worldtest;
using engine::GameObject;
using engine::Vec2;

namespace {

// Drives the live world through its public fields and calls, and checks the lists it keeps:
// allObjects for what was registered, livingObjects for what the nearest-thing queries walk, and
// layerHumanAvailables for the human layers still free. PlaceHuman goes through the world's
// placing path, so it takes a layer and registers the human. Creature and Human skip that path and
// write to livingObjects alone, which gives the query tests exact control of side, death and order
// of entry. Destroying takes effect with the next frame, so tests hold an engine::Ref and run a
// frame before they expect an object to be gone.
class LiveWorld : public WorldTest {
protected:
    // Copied into a vector so that it compares directly with layerHumanAvailables. The comparison
    // covers order as well as content, and the order decides which layer the next human gets.
    std::vector<int> ConfigLayers() { return {World().configLayerHuman.begin(), World().configLayerHuman.end()}; }

    // Returns null when the world refuses the human, for instance when no layer is free, so
    // callers check the result before they use it.
    GameObject* PlaceHuman(Vec2 p) { return Place(CategoryId::Living, ObjectId::TomatoMan2, p); }

    // A living thing added directly, for the queries.
    GameObject* Creature(Vec2 p, TeamType team = TeamType::None, bool dead = false) {
        // Each call appends to livingObjects, so the order of calls in a test is the order of
        // entries. The tie rule of the nearest search depends on that order.
        GameObject* c = engine::Instantiate(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(ObjectId::AlienBug)),
                                            engine::Vec3{p, 0}, 0);
        c->GetComponent<TestCreature>()->team = team;
        c->GetComponent<TestCreature>()->dead = dead;
        World().livingObjects.push_back(c);
        return c;
    }
    // Side and death live in HumanController here, not in TestCreature as for Creature, so a query
    // has to read both kinds. No layer is taken and allObjects stays untouched.
    GameObject* Human(Vec2 p, TeamType team = TeamType::None, bool dead = false) {
        GameObject* g = engine::Instantiate(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(ObjectId::TomatoMan2)),
                                            engine::Vec3{p, 0}, 0);
        auto* human = g->GetComponent<HumanController>();
        human->currentTeam = team;
        human->isDied = dead;
        World().livingObjects.push_back(g);
        return g;
    }
    // Made on first use and then kept for the whole test, so a facing set through its scale is
    // still there on the next call. The distances worked out in the query tests count from (0, 0).
    engine::Transform* Origin() {
        if (!origin_) origin_ = engine::CreateObject("Searcher");
        return origin_->transform();
    }
    GameObject* origin_ = nullptr;
};

int LayerNamed(const std::string& name) { return engine::Layers::NameToLayer(name); }

}  // namespace

// ------------------------------------------------------------------ start-up and maps

TEST_F(LiveWorld, StartUpPlacesTheManagerWithBothCamerasInTheMainScene) {
    GameplayMgr* world = GameMgr::instance->gameplayMgr.Get();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->gameObject()->name(), "Gameplay");
    ASSERT_TRUE(world->mainCam);
    EXPECT_EQ(world->mainCam.Get(), GameMgr::instance->mainCamera.Get());
    EXPECT_EQ(world->mainCam.Get(), engine::Camera::main());
    ASSERT_TRUE(world->camStatic);
    EXPECT_NE(world->camStatic.Get(), world->mainCam.Get());
    // The fixed camera took the main camera's size when the manager woke: the size the main
    // camera opens at (the home screen has zoomed it since).
    EXPECT_FLOAT_EQ(world->camStatic->orthographicSize(), 2.5f);
    EXPECT_FALSE(world->camStatic->isActiveAndEnabled()) << "it draws nothing";
    EXPECT_FLOAT_EQ(world->screenRatio,
                    static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()));

    for (int i = 0; i < GameplayMgr::kHumanLayerCount; ++i)
        EXPECT_EQ(world->configLayerHuman[static_cast<size_t>(i)], LayerNamed("Human" + std::to_string(i + 1)));
    EXPECT_EQ(world->layerHumanAvailables, ConfigLayers()) << "entering home reset the world";

    // The drag target is kinematic, so forces do not move it. A held object is tied to it by a
    // joint and follows it, as the hold test further down sets up.
    ASSERT_TRUE(world->rigiTarget);
    EXPECT_EQ(world->rigiTarget->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(world->rigiTarget->gameObject()->name(), GameplayMgr::kDragTargetName);

    ASSERT_TRUE(world->rectangeMultilSelect);
    RectMultilSelectController* rect = world->RectController();
    ASSERT_NE(rect, nullptr);
    EXPECT_FALSE(rect->gameObject()->activeSelf());
    EXPECT_TRUE(rect->isIgnoreTrigger);
    EXPECT_TRUE(rect->boxCollider2D);
    EXPECT_TRUE(rect->spriteRenderer);
    EXPECT_EQ(world->resultPointerDown, PointerDownResult::None);
}

// The map bounds must enclose the colliders and the point (0, 0) together. The ledge map shows the
// difference: its colliders begin beyond x = 5, yet the expected box runs from (0, 0) to (10, 2).
TEST_F(LiveWorld, EnteringEachMapSpawnsItFromThePoolWithBoundsAroundItsCollidersAndTheOrigin) {
    struct Case {
        int slot;
        const char* path;
        Vec2 min, max;
    };
    // The right-hand ledge lies wholly right of x = 5: the box still starts at the origin.
    const Case cases[] = {
        {0, kMapFlat, {-12, -3}, {12, 9}}, {1, kMapRight, {0, 0}, {10, 2}}, {2, kMapSmall, {-1, -1}, {1, 0}},
        {3, kMapRight, {0, 0}, {10, 2}},   {4, kMapFlat, {-12, -3}, {12, 9}},
    };
    // Every slot gets its template before the first map is entered. Slots 0 and 4 share one map,
    // as do 1 and 3, so later rounds come back to a map that has already been returned to its
    // pool.
    for (const Case& c : cases) UseTemplate(EnumKey(static_cast<MapSlot>(c.slot)), c.path);
    GameObject* previous = nullptr;
    // Read once before any map is entered, so a zoom set by any of the five entries would show up
    // against it.
    const float size = World().mainCam->orthographicSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EnterMap(c.slot);
        GameObject* map = World().goMap.Get();
        ASSERT_NE(map, nullptr);
        EXPECT_NE(map->GetComponent<PoolMember>(), nullptr) << "a pooled copy";
        EXPECT_TRUE(map->activeInHierarchy());
        EXPECT_EQ(map->transform()->position(), (engine::Vec3{0, 0, 0}));
        EXPECT_NEAR(World().minBoundMap.x, c.min.x, 1e-4f);
        EXPECT_NEAR(World().minBoundMap.y, c.min.y, 1e-4f);
        EXPECT_NEAR(World().maxBoundMap.x, c.max.x, 1e-4f);
        EXPECT_NEAR(World().maxBoundMap.y, c.max.y, 1e-4f);
        EXPECT_EQ(World().layerHumanAvailables, ConfigLayers());
        EXPECT_TRUE(World().corouInputAction.IsRunning());
        EXPECT_FLOAT_EQ(World().mainCam->orthographicSize(), size) << "entering sets no zoom";
        // The first round has no earlier map. The second condition covers a pool that hands the
        // same copy straight back, which is then rightly active.
        if (previous && previous != map) {
            EXPECT_FALSE(previous->activeSelf()) << "the last map went back to its pool";
        }
        previous = map;
    }
}

// Dirties as much state as it can first: a selection, a following camera, a pause, slow motion, a
// used layer and two registered objects. The same set of checks then runs twice, once at home and
// once in the next map, so neither step can rely on the other to clean up.
TEST_F(LiveWorld, GoingHomeAndBackLeavesTheWorldAsAfterAReset) {
    EnterMap();
    GameObject* box = Place(CategoryId::FireArm, ObjectId::Pistol, {-3, 1});
    GameObject* human = PlaceHuman({3, 1});
    ASSERT_TRUE(box && human);
    // A Ref reads as empty once its object is destroyed, while the raw pointer would only dangle.
    // It is taken now to be asked after the reset.
    const engine::Ref<GameObject> placed(box);
    World().multilObjectSelected.emplace_back(box);
    World().objectSelected = box;
    World().MakeCameraFollow({engine::Ref<GameObject>(box)});
    GameMgr::instance->gameEvents->onPauseGame.Raise();
    GameMgr::instance->generalVariables->isSlowMotion = true;
    // Thirteen layers less the one the human took; the pistol uses none.
    ASSERT_EQ(World().layerHumanAvailables.size(), 12u);

    auto expectFresh = [&] {
        EXPECT_TRUE(World().allObjects.empty());
        EXPECT_TRUE(World().livingObjects.empty());
        EXPECT_EQ(World().layerHumanAvailables, ConfigLayers());
        EXPECT_EQ(World().itemSelected, ObjectId::None);
        EXPECT_FALSE(World().objectSelected);
        EXPECT_FALSE(World().isCamFollowingObject);
        EXPECT_FALSE(World().corouCamFollow.IsRunning());
        EXPECT_EQ(World().resultPointerDown, PointerDownResult::None);
        EXPECT_FALSE(GameMgr::instance->generalVariables->isPauseGame);
        EXPECT_FALSE(GameMgr::instance->generalVariables->isSlowMotion);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    };
    GameMgr::instance->sceneMgr->EnterHome();
    expectFresh();
    // goMap still refers to the map after it has gone back, which is why it can be asked here. The
    // map is switched off, not destroyed.
    EXPECT_FALSE(World().goMap->activeSelf()) << "the map is back in its pool";
    EXPECT_FALSE(World().corouInputAction.IsRunning());
    EXPECT_EQ(World().categorySelected, CategoryId::Living) << "the category stays";
    // The lists are empty at once, but the objects themselves go only when a frame runs.
    h.RunFrames(1);
    EXPECT_FALSE(placed) << "what was placed is destroyed";

    EnterMap();
    expectFresh();
    // Nothing is chosen any more: a tap places nothing.
    World().SpawnSelectedItemAt({0, 1});
    EXPECT_TRUE(World().allObjects.empty());
}

// ------------------------------------------------------------------ registry and layers

TEST_F(LiveWorld, TheRegistryKeepsTheFirstIdAndIgnoresWhatItDoesNotHold) {
    // The objects here are bare ones without a HumanController, so adding and removing them must
    // leave the human layers alone.
    EnterMap();
    GameObject* a = engine::CreateObject("A");
    GameObject* stranger = engine::CreateObject("Stranger");
    World().AddObjectToList(a, EnumKey(ObjectId::Pistol));
    // The second add uses another key for the same object. It must neither add a second entry nor
    // replace the first key: the size stays 1 and the key stays Pistol.
    World().AddObjectToList(a, EnumKey(PrefabKey::Rope));
    ASSERT_EQ(World().allObjects.size(), 1u);
    EXPECT_EQ(*World().allObjects.Find(engine::Ref<GameObject>(a)), EnumKey(ObjectId::Pistol));
    World().AddObjectToList(nullptr, EnumKey(ObjectId::Pistol));
    World().RemoveObjectToList(stranger);
    World().RemoveObjectToList(nullptr);
    EXPECT_EQ(World().allObjects.size(), 1u);
    World().RemoveObjectToList(a);
    // Removing twice is allowed, and the second call finds nothing to do. Undo on an empty
    // registry is a no-op in the same way.
    World().RemoveObjectToList(a);
    EXPECT_TRUE(World().allObjects.empty());
    World().Undo();
    EXPECT_TRUE(World().allObjects.empty());
    EXPECT_EQ(World().layerHumanAvailables, ConfigLayers());
    EXPECT_EQ(World().CountObjectsOfItem(ObjectId::Pistol), 0);
}

// Three pistols are registered in the order a, b, c. With c already destroyed, one undo has to
// drop its dead entry and still remove a live object, b, which leaves only a.
TEST_F(LiveWorld, UndoDropsDestroyedEntriesAndRemovesTheLastThingThatStillExists) {
    EnterMap();
    GameObject* a = Place(CategoryId::FireArm, ObjectId::Pistol, {-3, 1});
    GameObject* b = Place(CategoryId::FireArm, ObjectId::Pistol, {-1, 1});
    GameObject* c = Place(CategoryId::FireArm, ObjectId::Pistol, {1, 1});
    ASSERT_TRUE(a && b && c);
    const engine::Ref<GameObject> refA(a), refB(b);
    // Selecting a shows that undo clears the selection without removing what was selected: a is
    // the one object that survives.
    World().multilObjectSelected.emplace_back(a);
    engine::Destroy(c);
    // Lets the destruction of c take effect, so that undo meets an entry whose object no longer
    // exists.
    h.RunFrames(1);
    World().Undo();
    EXPECT_TRUE(World().multilObjectSelected.empty()) << "undo clears the selection first";
    ASSERT_EQ(World().allObjects.size(), 1u);
    EXPECT_EQ(World().allObjects.begin()->first.Get(), a);
    h.RunFrames(1);
    EXPECT_FALSE(refB);
    EXPECT_TRUE(refA);
}

TEST_F(LiveWorld, ThirteenHumansUseEveryLayerTheFourteenthIsRefusedAndRemovalsGiveLayersBackInOrder) {
    EnterMap();
    const std::vector<int> config = ConfigLayers();
    std::vector<GameObject*> humans;
    for (int i = 0; i < 13; ++i) {
        // Spreads the humans from x = -9 to x = 9 in steps of 1.5, since -9 + 1.5 * 12 = 9.
        GameObject* human = PlaceHuman({-9.0f + 1.5f * static_cast<float>(i), 2});
        ASSERT_NE(human, nullptr) << i;
        // Layers are taken from the front of the free list, so human number i gets config[i].
        // initLayer remembers it for the time when the human is removed.
        EXPECT_EQ(human->GetComponent<HumanController>()->initLayer, config[static_cast<size_t>(i)]);
        EXPECT_EQ(human->transform()->GetChild(0)->gameObject()->layer(), config[static_cast<size_t>(i)])
            << "placed on its own layer";
        humans.push_back(human);
    }
    EXPECT_TRUE(World().layerHumanAvailables.empty());
    // Using up the last layer is no refusal, so the toast must not have been shown yet. It appears
    // only with the fourteenth attempt.
    EXPECT_EQ(GameMgr::instance->popupMgr->dictPopupTexts.count(GameplayMgr::kToastNoFreeHumanLayer), 0u);

    // A refused placement must leave no trace: both lists stay at 13 entries, with no
    // half-registered human.
    EXPECT_EQ(PlaceHuman({0, 5}), nullptr);
    EXPECT_EQ(World().allObjects.size(), 13u);
    EXPECT_EQ(World().livingObjects.size(), 13u);
    EXPECT_EQ(GameMgr::instance->popupMgr->dictPopupTexts.count(GameplayMgr::kToastNoFreeHumanLayer), 1u);

    // The free list works as a queue. Removing human 4 and then human 0 makes it {config[4],
    // config[0]}; the next human takes config[4] from the front and leaves {config[0]}.
    World().RemoveObjectToList(humans[4]);
    World().RemoveObjectToList(humans[0]);
    EXPECT_EQ(World().layerHumanAvailables, (std::vector<int>{config[4], config[0]})) << "appended in removal order";
    EXPECT_EQ(World().livingObjects.size(), 13u) << "the living list is left alone";
    ASSERT_NE(PlaceHuman({0, 5}), nullptr);
    EXPECT_EQ(World().layerHumanAvailables, (std::vector<int>{config[0]}));

    // The reset restores the configured order in full. It does not just append the layers that
    // were in use, which would leave the list in order of removal.
    World().ClearEverything();
    EXPECT_EQ(World().layerHumanAvailables, config);
    EXPECT_TRUE(World().allObjects.empty());
}

// Nine rounds, three ways of removal for each of three sides. The layer given back has to be the
// one taken at placement, even when the human's parts now sit on a team layer.
TEST_F(LiveWorld, ARemovedHumanGivesItsOwnLayerBackOnceWhateverItsSide) {
    struct Removal {
        const char* name;
        std::function<void(GameplayMgr&, GameObject* human)> remove;
    };
    const Removal removals[] = {
        {"RemoveObjectToList", [](GameplayMgr& w, GameObject* human) { w.RemoveObjectToList(human); }},
        {"Undo", [](GameplayMgr& w, GameObject*) { w.Undo(); }},
        {"DestroyObjectSelected",
         [](GameplayMgr& w, GameObject* human) {
             // Both parts of the one human are selected.
             w.multilObjectSelected.emplace_back(human->transform()->GetChild(0)->gameObject());
             // Two selected parts lead to one human, which must be deleted once. Handling each
             // part by itself would return the layer twice and make the list too long.
             w.multilObjectSelected.emplace_back(human->transform()->GetChild(1)->gameObject());
             w.DestroyObjectSelected();
         }},
    };
    for (const Removal& removal : removals) {
        for (TeamType team : {TeamType::None, TeamType::Red, TeamType::Yellow}) {
            SCOPED_TRACE(std::string(removal.name) + " " + engine::ToString(team));
            EnterMap();
            h.RunFrames(1);  // the last round's humans are gone
            const std::vector<int> config = ConfigLayers();
            // A first human takes config[0], so the one under test holds config[1]. It is also the
            // last one placed, which makes it the one Undo picks.
            ASSERT_NE(PlaceHuman({-2, 1}), nullptr);
            GameObject* human = PlaceHuman({2, 1});
            ASSERT_NE(human, nullptr);
            const engine::Ref<GameObject> humanRef(human);
            auto* controller = human->GetComponent<HumanController>();
            // A side moves the human's parts to that team's layer. Reading the current layer on
            // removal would therefore put a team layer on the free list.
            controller->ChangeTeam(team);
            if (team != TeamType::None) {
                EXPECT_EQ(human->transform()->GetChild(0)->gameObject()->layer(),
                          GameLayers::layerTeamHuman[static_cast<size_t>(team)]);
            }

            removal.remove(World(), human);
            // Two humans used config[0] and config[1]. Removing the second leaves config[2] to
            // config[12] with config[1] at the end, while config[0] stays in use.
            std::vector<int> expected(config.begin() + 2, config.end());
            expected.push_back(config[1]);
            EXPECT_EQ(World().layerHumanAvailables, expected);
            // The pointer can still be used here, because destruction waits for the frame run
            // further down. The repeated removal has to stay before that frame.
            EXPECT_FALSE(World().allObjects.ContainsKey(engine::Ref<GameObject>(human)));
            // Removing it again gives nothing more back.
            World().RemoveObjectToList(human);
            EXPECT_EQ(World().layerHumanAvailables, expected);
            h.RunFrames(1);
            // Compared as std::string so that the text counts; comparing two char pointers would
            // compare addresses.
            if (removal.name != std::string("RemoveObjectToList")) {
                EXPECT_FALSE(humanRef) << "undo and delete destroy the human";
            } else {
                // Unregistered, it is the caller's to remove; no reset reaches it any more.
                EXPECT_TRUE(humanRef);
                engine::Destroy(human);
            }
        }
    }
}

TEST_F(LiveWorld, DeletingAHumanTakesItOffTheLivingListToo) {
    EnterMap();
    GameObject* human = PlaceHuman({2, 1});
    ASSERT_NE(human, nullptr);
    ASSERT_TRUE(World().livingObjects.Contains(human));
    // The selection holds a child part, while livingObjects holds the human's root, so deleting
    // must find its way from the part to the root. RemoveObjectToList, by contrast, leaves the
    // living list alone.
    World().multilObjectSelected.emplace_back(human->transform()->GetChild(1)->gameObject());
    World().DestroyObjectSelected();
    EXPECT_FALSE(World().livingObjects.Contains(human));
    EXPECT_TRUE(World().multilObjectSelected.empty());
}

// ------------------------------------------------------------------ queries

TEST_F(LiveWorld, NearestLiveObjectKeepsTheTeamDeathExclusionAndTieRules) {
    EnterMap();
    // Distances from the searcher are red1 1, green2 2, deadNone1 1, yellow3 3 and far 9. The
    // entries stand in that order, so of the two at distance 1, deadNone1 is the later and wins
    // the tie.
    GameObject* red1 = Creature({1, 0}, TeamType::Red);
    GameObject* green2 = Creature({0, 2}, TeamType::Green);
    GameObject* deadNone1 = Creature({-1, 0}, TeamType::None, true);  // ties with red1, later
    GameObject* yellow3 = Human({3, 0}, TeamType::Yellow);
    GameObject* far = Creature({9, 0}, TeamType::None);
    struct Case {
        const char* name;
        float range;
        GameObject* exclude;
        TeamType avoid;
        bool skipDead;
        GameObject* expected;
    };
    // Avoiding None filters out no side. In the inclusive case deadNone1 is excluded and red is
    // avoided, which leaves green2 at exactly 2, the range itself. In the human case green2 is
    // excluded too, so yellow3 at 3 is the nearest left.
    const Case cases[] = {
        {"a tie goes to the later entry", 5, nullptr, TeamType::None, false, deadNone1},
        {"the dead are skipped on request", 5, nullptr, TeamType::None, true, red1},
        {"red is avoided", 5, nullptr, TeamType::Red, true, green2},
        {"green is avoided", 5, nullptr, TeamType::Green, true, red1},
        {"excluded", 5, red1, TeamType::None, true, green2},
        {"a human counts as living", 5, green2, TeamType::Red, true, yellow3},
        {"the range is inclusive", 2, deadNone1, TeamType::Red, false, green2},
        {"out of range", 0.5f, nullptr, TeamType::None, false, nullptr},
        {"a side of its own is no side avoided", 10, red1, TeamType::None, true, green2},
    };
    for (const Case& c : cases) {
        engine::Transform* t = World().FindNearestLiveObject(Origin(), c.range, c.exclude, c.avoid, c.skipDead);
        EXPECT_EQ(t ? t->gameObject() : nullptr, c.expected) << c.name;
    }
    // With red avoided a red thing never comes back, however near.
    for (float range : {0.5f, 1.0f, 2.0f, 20.0f}) {
        engine::Transform* t = World().FindNearestLiveObject(Origin(), range, nullptr, TeamType::Red, false);
        // Three results pass: nothing in range, a human, which has no TestCreature, or a creature
        // of another side. The order of the conditions keeps a null result from being
        // dereferenced.
        EXPECT_TRUE(!t || t->gameObject()->GetComponent<TestCreature>() == nullptr ||
                    t->gameObject()->GetComponent<TestCreature>()->team != TeamType::Red);
    }
    // Destroyed entries are absent.
    engine::Destroy(deadNone1);
    engine::Destroy(red1);
    h.RunFrames(1);
    // The dead are not skipped here, so deadNone1 can be absent only because it was destroyed.
    // With both entries at distance 1 gone, green2 at 2 is next.
    engine::Transform* t = World().FindNearestLiveObject(Origin(), 5, nullptr, TeamType::None, false);
    EXPECT_EQ(t ? t->gameObject() : nullptr, green2);
    (void)far;
}

TEST_F(LiveWorld, NearestLiveObjectInFrontLooksTheWayTheSearcherFaces) {
    EnterMap();
    GameObject* left = Creature({-1, 0});
    GameObject* right = Creature({2, 0});
    GameObject* above = Creature({0, 0.5f});  // neither side: never in front
    auto nearest = [&](float facing, bool onlyInFront, bool skipDead = false) {
        // The sign of the local x scale is the facing: 1 looks right and -1 looks left.
        Origin()->SetLocalScale(engine::Vec3{facing, 1, 1});
        // This form of the search takes two flags and no side. The order is skipDead, then
        // onlyInFront; swapping them would still compile.
        engine::Transform* t = World().FindNearestLiveObject(Origin(), 5, nullptr, skipDead, onlyInFront);
        return t ? t->gameObject() : nullptr;
    };
    // Without the facing rule the creature above wins at distance 0.5. With it, that creature is
    // out for both facings, because its x equals the searcher's.
    EXPECT_EQ(nearest(1, false), above);
    EXPECT_EQ(nearest(1, true), right);
    EXPECT_EQ(nearest(-1, true), left);
    left->GetComponent<TestCreature>()->dead = true;
    // The left creature is dead and skipped, the right one is behind, and the one above is on
    // neither side, so nothing remains.
    EXPECT_EQ(nearest(-1, true, true), nullptr);
    EXPECT_EQ(nearest(-1, true, false), left);
}

TEST_F(LiveWorld, NearestHumanPrefersTheLivingAndFallsBackToTheDead) {
    EnterMap();
    GameObject* dead1 = Human({1, 0}, TeamType::None, true);
    GameObject* alive3 = Human({3, 0});
    // Nearer than either human, so any search that took plain living things would return it. At
    // range 0.9 it is the only thing in reach, and the result must be null.
    Creature({0.5f, 0});  // not a human
    auto nearest = [&](float range) {
        engine::Transform* t = World().FindNearestHuman(Origin(), range);
        return t ? t->gameObject() : nullptr;
    };
    // Being alive outweighs being near: alive3 at distance 3 is chosen over dead1 at 1. The dead
    // one is returned only when no living human is in range.
    EXPECT_EQ(nearest(5), alive3);
    EXPECT_EQ(nearest(2), dead1) << "only the dead one in range";
    EXPECT_EQ(nearest(0.9f), nullptr);

    // The living-only search: dead skipped, sides and exclusion as for living things.
    GameObject* red2 = Human({0, 2}, TeamType::Red);
    auto live = [&](GameObject* exclude, TeamType avoid) {
        engine::Transform* t = World().FindNearestHumanLive(Origin(), 5, exclude, avoid);
        return t ? t->gameObject() : nullptr;
    };
    EXPECT_EQ(live(nullptr, TeamType::None), red2);
    EXPECT_EQ(live(nullptr, TeamType::Red), alive3);
    EXPECT_EQ(live(red2, TeamType::None), alive3);
    // The only living humans are ruled out, one by exclusion and one by side. dead1 is in range at
    // distance 1, but this search has no fallback to the dead.
    EXPECT_EQ(live(alive3, TeamType::Red), nullptr);
}

// A path is read by its first and last parts: the first names a registered object, the last a
// direct child of it, and whatever stands between is ignored. A path without a slash gives the
// object itself.
TEST_F(LiveWorld, ObjectsAreFoundByNameOrByNameAndDirectChild) {
    EnterMap();
    auto named = [&](const char* name, std::vector<const char*> children, bool registered) {
        GameObject* g = engine::CreateObject(name);
        for (const char* child : children) engine::CreateObject(child, g);
        if (registered) World().AddObjectToList(g, EnumKey(ObjectId::Pistol));
        return g;
    };
    GameObject* first = named("Object_0", {"Arm", "Leg"}, true);
    GameObject* second = named("Object_0", {"Hat"}, true);
    // Created but not registered, so its name must not be found.
    named("Object_9", {}, false);
    named("Object_1", {}, true);
    GameObject* grandchildOwner = first->FindChild("Arm");
    engine::CreateObject("Finger", grandchildOwner);

    struct Case {
        const char* path;
        GameObject* expected;
    };
    const Case cases[] = {
        {"Object_0", first},
        {"Object_0/Arm", first->FindChild("Arm")},
        {"Object_0/Leg", first->FindChild("Leg")},
        {"Object_0/Whatever/Arm", first->FindChild("Arm")},
        {"Object_0/Object_0/Leg", first->FindChild("Leg")},
        // The first object of the name decides: a later one's child is not looked at.
        {"Object_0/Hat", nullptr},
        // Children only, not grandchildren.
        {"Object_0/Finger", nullptr},
        {"Object_9", nullptr},
        {"Nobody", nullptr},
        {"", nullptr},
        {"Object_0/", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(World().GetObjectInMap(c.path), c.expected) << c.path;

    // While a map loads, the objects of that load come first.
    GameObject* loaded = named("Object_0", {"Arm"}, true);
    World().objectsOfLoad.emplace_back(loaded);
    EXPECT_EQ(World().GetObjectInMap("Object_0/Arm"), loaded->FindChild("Arm"));
    EXPECT_NE(World().GetObjectInMap("Object_1"), nullptr) << "names the load did not make are still found";
    World().objectsOfLoad.clear();
    // With the load list empty, the order of registration decides again, although loaded is still
    // registered.
    EXPECT_EQ(World().GetObjectInMap("Object_0/Arm"), first->FindChild("Arm"));

    // A destroyed object is absent: the next of the name answers.
    engine::Destroy(first);
    h.RunFrames(1);
    EXPECT_EQ(World().GetObjectInMap("Object_0"), second);
    // The same path gave null while first was alive, because first answered for the name and has
    // no Hat. Now second is the earliest Object_0 and its child is found.
    EXPECT_EQ(World().GetObjectInMap("Object_0/Hat"), second->FindChild("Hat"));
}

TEST_F(LiveWorld, CountsAndTheNearestPlacedObjectOfAnItem) {
    EnterMap();
    GameObject* pistolNear = Place(CategoryId::FireArm, ObjectId::Pistol, {1, 1});
    GameObject* pistolFar = Place(CategoryId::FireArm, ObjectId::Pistol, {2, 1});
    GameObject* wall = Place(CategoryId::Material, ObjectId::Wall, {0.5f, 1});
    ASSERT_TRUE(pistolNear && pistolFar && wall);
    // The wall's id and category are written by hand and must be set before the counts below; the
    // pistols keep what they have.
    wall->GetComponent<TestItem>()->objectID = ObjectId::Wall;
    wall->GetComponent<TestItem>()->category = CategoryId::Material;
    EXPECT_EQ(World().CountObjectsOfItem(ObjectId::Pistol), 2);
    EXPECT_EQ(World().CountObjectsOfItem(ObjectId::Wall), 1);
    EXPECT_EQ(World().CountObjectsOfCategory(CategoryId::FireArm), 2);
    EXPECT_EQ(World().CountObjectsOfCategory(CategoryId::Material), 1);
    EXPECT_EQ(World().CountObjectsOfCategory(CategoryId::Living), 0);

    // The wall is nearer, at 0.5, but has another id. Of the pistols, at 1 and 2 from here, the
    // near one wins; from x = 3 the distances swap to 2 and 1.
    EXPECT_EQ(World().FindObjectNearest(ObjectId::Pistol, {0, 1}, 5), pistolNear);
    EXPECT_EQ(World().FindObjectNearest(ObjectId::Pistol, {3, 1}, 5), pistolFar);
    EXPECT_EQ(World().FindObjectNearest(ObjectId::Wall, {3, 1}, 5), wall);
    EXPECT_EQ(World().FindObjectNearest(ObjectId::Pistol, {1.5f, 1}, 0.3f), nullptr)
        << "0.5 from both centres: nothing strictly nearer than the radius";
    // A pistol lies exactly at the searched point, yet no knife was placed, so nearness alone must
    // not give a result.
    EXPECT_EQ(World().FindObjectNearest(ObjectId::Knife, {1, 1}, 5), nullptr);

    engine::Destroy(pistolNear);
    h.RunFrames(1);
    EXPECT_EQ(World().CountObjectsOfItem(ObjectId::Pistol), 1) << "destroyed entries are not counted";
}

// ------------------------------------------------------------------ hold joint and input routine

TEST_F(LiveWorld, PauseAndForceDropLetTheHeldObjectGo) {
    EnterMap();
    GameObject* box = Place(CategoryId::FireArm, ObjectId::Pistol, {0, 1});
    ASSERT_NE(box, nullptr);
    // Builds the state of an object held by touch: a joint from the object to the drag target, the
    // world's reference to it, and the matching touch result. The returned Ref outlives the
    // world's own reference, so the joint's end can be watched.
    auto hold = [&] {
        auto* joint = box->AddComponent<engine::RelativeJoint2D>();
        joint->SetConnectedBody(World().rigiTarget.Get());
        World().relativeJointHoldObject = joint;
        World().resultPointerDown = PointerDownResult::Object;
        return engine::Ref<engine::RelativeJoint2D>(joint);
    };
    engine::Ref<engine::RelativeJoint2D> joint = hold();
    GameMgr::instance->gameEvents->onPauseGame.Raise();
    EXPECT_FALSE(World().relativeJointHoldObject);
    // The joint is switched off at once and destroyed with the next frame. Without the switch it
    // could still pull on the object in between.
    EXPECT_FALSE(joint->enabled()) << "off at once";
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::Object) << "the touch state is left as it was";
    h.RunFrames(1);
    EXPECT_FALSE(joint);
    // Lifts the pause before the second hold, so that the drop below is the work of
    // ForceDropObject alone.
    GameMgr::instance->gameEvents->onResumeGame.Raise();

    joint = hold();
    World().ForceDropObject();
    EXPECT_FALSE(World().relativeJointHoldObject);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::None);
    // Move stands for a touch that holds nothing. ForceDropObject resets the touch result only
    // when there is a joint to release, so it must not disturb this one.
    World().resultPointerDown = PointerDownResult::Move;
    World().ForceDropObject();
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::Move) << "without a hold joint nothing changes";
}

TEST_F(LiveWorld, TheInputRoutineRunsItsStepEveryFrameUntilStopped) {
    int steps = 0;
    std::vector<bool> freshRecords;
    // Set before the map is entered, because entering starts the routine. The step counts its
    // calls and notes whether the record it got still has its starting values.
    World().touchInputStep = [&](GameplayMgr&, GameplayMgr::TouchState& s) {
        ++steps;
        freshRecords.push_back(s.isTouchNoMove && !s.hitResult && !s.objectDrag);
        // Marks the record. If the routine passes the same one again, the next step sees false; a
        // new record would show true.
        s.isTouchNoMove = false;
    };
    EnterMap();
    ASSERT_TRUE(World().corouInputAction.IsRunning());
    h.RunFrames(3);
    // A lower bound, because entering the map may already have run steps before these three
    // frames.
    EXPECT_GE(steps, 3);
    EXPECT_TRUE(freshRecords.front());
    EXPECT_FALSE(freshRecords.back()) << "the routine keeps one record";

    const engine::RoutineHandle kept = World().corouInputAction;
    World().StopCheckInputAction();
    // A stopped routine leaves a handle in the field, so ask IsRunning to learn whether input is
    // being read; a filled field proves nothing.
    EXPECT_EQ(World().corouInputAction, kept) << "the field keeps its handle";
    EXPECT_FALSE(kept.IsRunning());
    const int stopped = steps;
    h.RunFrames(3);
    EXPECT_EQ(steps, stopped);

    // Emptied so that front() below belongs to the new routine's first step.
    freshRecords.clear();
    World().StartCheckInputAction();
    // A second start must not leave two routines side by side. Two of them would give four steps
    // in the two frames counted below instead of two.
    World().StartCheckInputAction();
    h.RunFrames(1);
    EXPECT_TRUE(freshRecords.front()) << "a new routine starts with a fresh record";
    const int before = steps;
    h.RunFrames(2);
    EXPECT_EQ(steps - before, 2) << "one routine at a time";
}

// Collisions are switched per pair of layers, so two humans on the same layer would pass through
// each other. That is why each human needs a layer of its own and why the number of layers limits
// the number of humans.
TEST_F(LiveWorld, EachHumanLayerMeetsGroundObjectsAndOtherHumansButNotItself) {
    const int ground = LayerNamed("Ground"), weapon = LayerNamed("Weapon"), object = LayerNamed("Object");
    for (int layer : World().configLayerHuman) {
        EXPECT_FALSE(engine::Physics2D::GetLayerCollision(layer, layer)) << layer;
        EXPECT_TRUE(engine::Physics2D::GetLayerCollision(layer, ground));
        EXPECT_TRUE(engine::Physics2D::GetLayerCollision(layer, weapon));
        EXPECT_TRUE(engine::Physics2D::GetLayerCollision(layer, object));
        // Runs over every ordered pair, so each pair is asked in both directions.
        for (int other : World().configLayerHuman)
            if (other != layer) {
                EXPECT_TRUE(engine::Physics2D::GetLayerCollision(layer, other));
            }
    }
}

// Clears less than a full reset: the living are destroyed and the free layers refilled, but both
// lists keep their entries, dead ones included. Later code must cope with those dead entries.
TEST_F(LiveWorld, ClearLivingDestroysTheLivingAndRefillsTheLayersLeavingTheLists) {
    EnterMap();
    GameObject* human = PlaceHuman({2, 1});
    // Placed after the human, so the first undo below takes the box and the second meets the dead
    // human's entry.
    GameObject* box = Place(CategoryId::FireArm, ObjectId::Pistol, {-2, 1});
    ASSERT_TRUE(human && box);
    const engine::Ref<GameObject> humanRef(human), boxRef(box);
    std::vector<int> shuffled = World().layerHumanAvailables;
    // Reversing the twelve free layers tells a refill from an append: adding the human's layer to
    // this list could not give the configured order.
    std::reverse(shuffled.begin(), shuffled.end());
    World().layerHumanAvailables = shuffled;
    World().ClearLiving();
    EXPECT_EQ(World().layerHumanAvailables, ConfigLayers()) << "refilled in the configured order";
    EXPECT_EQ(World().livingObjects.size(), 1u);
    EXPECT_EQ(World().allObjects.size(), 2u);
    h.RunFrames(1);
    EXPECT_FALSE(humanRef);
    EXPECT_TRUE(boxRef);
    // The dead entry stays until an undo or a reset walks over it.
    World().Undo();
    EXPECT_EQ(World().allObjects.size(), 1u) << "the box, placed last, went";
    // Only the dead human's entry is left. Undo drops it without returning a layer, since
    // ClearLiving has already put all thirteen back; another one would make fourteen.
    World().Undo();
    EXPECT_TRUE(World().allObjects.empty()) << "then the dead human's entry";
    EXPECT_EQ(World().layerHumanAvailables, ConfigLayers()) << "a destroyed human gives no layer twice";
}

TEST_F(LiveWorld, TheCatalogueChoiceAndTheMenuButtons) {
    auto mob = std::make_shared<DataMobFile>();
    World().ClickItem(CategoryId::Living, ObjectId::TomatoMan2, mob);
    EXPECT_EQ(World().categorySelected, CategoryId::Living);
    EXPECT_EQ(World().itemSelected, ObjectId::TomatoMan2);
    EXPECT_EQ(World().mobFileSelected, mob);
    // Called without a mob file, which must clear the one chosen before. Otherwise the rope would
    // still carry the earlier choice's file.
    World().ClickItem(CategoryId::Tool, ObjectId::Rope);
    EXPECT_EQ(World().categorySelected, CategoryId::Tool);
    EXPECT_EQ(World().itemSelected, ObjectId::Rope);
    EXPECT_FALSE(World().mobFileSelected);
    // Pressing a menu button marks the touch as belonging to the menu and notes the item in
    // objectID. Releasing it changes neither value.
    World().OnPointerDownItem(ObjectId::Spring);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::ItemUI);
    EXPECT_EQ(World().objectID, ObjectId::Spring);
    World().OnPointerUpItem(ObjectId::Spring);
    EXPECT_EQ(World().resultPointerDown, PointerDownResult::ItemUI);
    EXPECT_EQ(World().objectID, ObjectId::Spring);
}
