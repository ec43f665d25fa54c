// The three liquid pools of a map: the level items show only their own pool, empty, and the
// level control raises it; water puts fires out, acid kills the living, lava breaks what takes
// damage; splashes come only where an entering centre is near the surface; an empty pool holds
// no trigger volume.
#include <gtest/gtest.h>
#include <map>
#include "../materials/MaterialsFixture.h"
#include "game/core/events/GameEvents.h"
#include "game/core/utils/GameLayers.h"
#include "game/objects/liquids/WaterPoolController.h"
#include "game/objects/materials/BrickwallController.h"
#include "game/objects/materials/WoodBoxController.h"
#include "game/ragdolls/ILiveObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"

using namespace materialstest;
using engine::GameObject;
using engine::Vec2;

namespace liquidstest {

// A living thing that records its death.
class LiquidTestCreature : public engine::Component, public ILiveObject {
public:
    TW_COMPONENT_NAME(LiquidTestCreature)
    static void DescribeFields(engine::FieldBuilder<LiquidTestCreature>& f) { f.TypeName("LiquidTestCreature"); }
    bool dead = false;
    bool IsDied() override { return dead; }
    TeamType GetTeamType() override { return TeamType::None; }
    void EndDrag() override {}
    void SetInitLayer(int) override {}
    engine::Vec3 GetRandomPosBody() override { return transform()->position(); }
    void LostControll(float) override {}
    void Dead() override { dead = true; }
};
TW_REGISTER_COMPONENT(LiquidTestCreature)

}  // namespace liquidstest

namespace {

using liquidstest::LiquidTestCreature;

constexpr const char* kBasin = "Tests/Liquids/Basin";
constexpr float kFloor = -4.0f;

const ObjectId kLevelItems[] = {ObjectId::LevelWater, ObjectId::LevelAcid, ObjectId::LevelLava};

const char* TagOf(ObjectId item) {
    return item == ObjectId::LevelWater ? "Water" : item == ObjectId::LevelAcid ? "Acid" : "Lava";
}

class Liquids : public MaterialsTest {
protected:
    void SetUp() override {
        useFlatMap = false;
        MaterialsTest::SetUp();
        for (MapSlot slot : engine::EnumValues<MapSlot>()) UseTemplate(EnumKey(slot), kBasin);
        EnterMap();
    }
    GameEvents& Hub() { return *GameMgr::instance->gameEvents; }
    // The pool component of each liquid in the current map, by the level item.
    std::map<ObjectId, WaterPoolController*> Pools() {
        std::map<ObjectId, WaterPoolController*> out;
        GameObject* map = World().goMap.Get();
        if (!map) return out;
        for (auto* pool : map->GetComponentsInChildren<WaterPoolController>(true))
            for (ObjectId item : kLevelItems)
                if (pool->gameObject()->CompareTag(TagOf(item))) out[item] = pool;
        return out;
    }
    WaterPoolController* Fill(ObjectId item, float level) {
        Hub().onClickItem.Raise(item);
        Hub().onChangeLevelLiquid.Raise(level);
        h.RunFrames(1);
        return Pools()[item];
    }
};

}  // namespace

TEST_F(Liquids, EveryPoolStartsHidden) {
    auto pools = Pools();
    ASSERT_EQ(pools.size(), 3u);
    for (auto& [item, pool] : pools) {
        EXPECT_FALSE(pool->LiquidBody()->activeSelf()) << engine::ToString(item);
        ASSERT_TRUE(pool->trSurfacePoint);
    }
}

// Each level item shows its own pool, empty, and hides the others; the level control then sets
// its height, from the basin floor up.
TEST_F(Liquids, EachLevelItemShowsOnlyItsOwnPoolEmptyAndTheLevelRaisesIt) {
    auto pools = Pools();
    for (ObjectId chosen : kLevelItems) {
        SCOPED_TRACE(engine::ToString(chosen));
        Hub().onClickItem.Raise(chosen);
        for (auto& [item, pool] : pools) {
            EXPECT_EQ(pool->LiquidBody()->activeSelf(), item == chosen) << engine::ToString(item);
        }
        WaterPoolController* pool = pools[chosen];
        EXPECT_FLOAT_EQ(pool->LiquidBody()->transform()->localScale().y, 0) << "empty";
        EXPECT_FLOAT_EQ(pool->LiquidBody()->transform()->localScale().x, 5) << "as wide as the basin";
        EXPECT_NEAR(pool->SurfaceHeight(), kFloor, 1e-4f);
        Hub().onChangeLevelLiquid.Raise(1.5f);
        EXPECT_FLOAT_EQ(pool->LiquidBody()->transform()->localScale().y, 1.5f);
        EXPECT_NEAR(pool->SurfaceHeight(), kFloor + 1.5f, 1e-4f);
        // Another catalogue item changes nothing.
        Hub().onClickItem.Raise(ObjectId::Wall);
        EXPECT_TRUE(pool->LiquidBody()->activeSelf());
        EXPECT_FLOAT_EQ(pool->LiquidBody()->transform()->localScale().y, 1.5f);
    }
    // The same item again shows its pool empty again.
    Hub().onClickItem.Raise(ObjectId::LevelLava);
    Hub().onClickItem.Raise(ObjectId::LevelAcid);
    EXPECT_FLOAT_EQ(pools[ObjectId::LevelAcid]->LiquidBody()->transform()->localScale().y, 0);
}

TEST_F(Liquids, AHiddenPoolIgnoresTheLevel) {
    auto pools = Pools();
    Hub().onChangeLevelLiquid.Raise(2);
    for (auto& [item, pool] : pools) EXPECT_FALSE(pool->LiquidBody()->activeSelf());
    Hub().onClickItem.Raise(ObjectId::LevelWater);
    EXPECT_FLOAT_EQ(pools[ObjectId::LevelWater]->LiquidBody()->transform()->localScale().y, 0);
    Hub().onChangeLevelLiquid.Raise(1);
    EXPECT_FLOAT_EQ(pools[ObjectId::LevelWater]->LiquidBody()->transform()->localScale().y, 1);
    EXPECT_FLOAT_EQ(pools[ObjectId::LevelAcid]->LiquidBody()->transform()->localScale().y, 0);
}

// The water volume is on "Water"; acid and lava are neither selectable nor water.
TEST_F(Liquids, TheVolumesSitOnTheirLayers) {
    auto pools = Pools();
    const int water = engine::Layers::NameToLayer(GameLayers::Layer_Water);
    EXPECT_EQ(pools[ObjectId::LevelWater]->gameObject()->layer(), water);
    for (ObjectId item : {ObjectId::LevelAcid, ObjectId::LevelLava}) {
        const int layer = pools[item]->gameObject()->layer();
        EXPECT_NE(layer, water);
        EXPECT_FALSE(GameLayers::Contains(GameLayers::maskCanSelect, layer));
        EXPECT_FALSE(GameLayers::Contains(GameLayers::maskWater, layer));
    }
}

// An empty pool has no trigger volume: what rests on the basin floor is not treated, and
// nothing is logged. Raising the level over it treats it then.
TEST_F(Liquids, AnEmptyPoolHoldsNoVolume) {
    WoodBoxController* box = Place<WoodBoxController>(ObjectId::Wood, {4.5f, -3.7f});
    ASSERT_NE(box, nullptr);
    h.RunGameSeconds(1);
    box->StartBurn();
    box->currentHealth = 1e6f;
    engine::LogCapture log;
    WaterPoolController* water = Fill(ObjectId::LevelWater, 0);
    h.RunGameSeconds(0.5);
    for (auto* c : water->GetComponents<engine::Collider2D>()) EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(box->IsFiring()) << "an empty pool puts nothing out";
    Hub().onChangeLevelLiquid.Raise(1);
    h.RunFrames(2);
    EXPECT_FALSE(box->IsFiring()) << "the water rose over it";
    Hub().onChangeLevelLiquid.Raise(0);
    h.RunFrames(2);
    for (auto* c : water->GetComponents<engine::Collider2D>()) EXPECT_FALSE(c->enabled());
    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(level, engine::LogLevel::Info) << line;
}

// A small burning box dropped into water splashes at the surface and stops burning.
TEST_F(Liquids, WaterPutsOutABurningBox) {
    Fill(ObjectId::LevelWater, 1);
    WoodBoxController* box = Place<WoodBoxController>(ObjectId::Wood, {4.5f, 0});
    ASSERT_NE(box, nullptr);
    box->StartBurn();
    box->currentHealth = 1e6f;
    ASSERT_TRUE(h.RunUntil([&] { return !box->IsFiring(); }, 200));
    EXPECT_EQ(EffectsOut(PrefabKey::WaterSplash), 1);
    GameObject* splash = ObjectPool::GetLastActive(Prefab(EnumKey(PrefabKey::WaterSplash)));
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->transform()->position().y, kFloor + 1, 1e-4f) << "at the surface";
    EXPECT_NEAR(splash->transform()->position().x, 4.5f, 0.05f);
    EXPECT_FALSE(box->fireParticle->activeSelf());
}

// Acid kills a living thing that falls in, and puts fires out too.
TEST_F(Liquids, AcidKillsALivingThing) {
    Fill(ObjectId::LevelAcid, 1);
    auto prefab = engine::Resources::Load<GameObject>("Tests/Liquids/Creature");
    ASSERT_TRUE(prefab);
    GameObject* creature = engine::Instantiate(prefab.get(), engine::Vec3{3.5f, 0, 0}, 0);
    auto* live = creature->GetComponent<LiquidTestCreature>();
    WoodBoxController* box = Place<WoodBoxController>(ObjectId::Wood, {5.5f, 0});
    box->StartBurn();
    box->currentHealth = 1e6f;
    ASSERT_TRUE(h.RunUntil([&] { return live->dead && !box->IsFiring(); }, 200));
    EXPECT_EQ(EffectsOut(PrefabKey::AcidSplash), 2);
    EXPECT_EQ(EffectsOut(PrefabKey::WaterSplash), 0);
    engine::Destroy(creature);
}

// Lava breaks a brick wall (and any material that takes damage) and sets a steel plate's
// owner burning, which for steel changes nothing.
TEST_F(Liquids, LavaBreaksAWall) {
    Fill(ObjectId::LevelLava, 1);
    BrickwallController* wall = Place<BrickwallController>(ObjectId::WallHorz, {4.5f, 0});
    ASSERT_NE(wall, nullptr);
    const size_t before = World().allObjects.size();
    ASSERT_TRUE(h.RunUntil([&] { return Broken(wall); }, 200));
    EXPECT_EQ(World().allObjects.size(), before + 16) << "its chunks live on";
    EXPECT_GE(EffectsOut(PrefabKey::LavaSplash), 1);
    WoodBoxController* box = Place<WoodBoxController>(ObjectId::Wood, {3, 0});
    ASSERT_TRUE(h.RunUntil([&] { return Broken(box); }, 200));
}

// Splashes come only where the entering collider's centre is within 0.3 of the surface when
// it first touches: a standing wall 1.5 tall enters with its centre 0.75 above; a box 0.5 tall
// with its centre 0.25 above.
TEST_F(Liquids, SplashesOnlyNearTheSurface) {
    Fill(ObjectId::LevelWater, 1);
    GameObject* wall = Place(ObjectId::Wall, {3, 0.5f});
    ASSERT_NE(wall, nullptr);
    h.RunGameSeconds(1.5);
    EXPECT_LT(Pos(wall).y, kFloor + 1) << "it went in";
    EXPECT_EQ(EffectsOut(PrefabKey::WaterSplash), 0);
    GameObject* box = Place(ObjectId::Wood, {6, 0});
    ASSERT_NE(box, nullptr);
    h.RunGameSeconds(1.5);
    EXPECT_EQ(EffectsOut(PrefabKey::WaterSplash), 1);
}

// ------------------------------------------------------------------ the five maps

namespace {

class LiquidsOnEveryMap : public Liquids, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        useFlatMap = false;
        MaterialsTest::SetUp();
        EnterMap(GetParam());
    }
};

std::string MapName(const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param + 1); }

}  // namespace

// Each map lays its three pools into its basin: on the basin floor, as wide as the basin at
// its rim, hidden at start; each level item shows only its own, empty, and the level raises it.
TEST_P(LiquidsOnEveryMap, EachLevelItemShowsOnlyItsOwnPoolInTheBasin) {
    auto pools = Pools();
    ASSERT_EQ(pools.size(), 3u);
    for (auto& [item, pool] : pools) {
        SCOPED_TRACE(engine::ToString(item));
        EXPECT_FALSE(pool->LiquidBody()->activeSelf());
        const engine::Vec3 at = pool->LiquidBody()->transform()->position();
        const float width = pool->LiquidBody()->transform()->localScale().x;
        EXPECT_GT(width, 3.5f);
        EXPECT_NEAR(*GroundAt(at.x), at.y, 0.2f) << "standing on the basin floor";
        for (float end : {at.x - width / 2, at.x + width / 2})
            EXPECT_GT(*GroundAt(end), at.y + 0.8f) << "reaching the rim at " << end;
        EXPECT_TRUE(pool->trSurfacePoint);
    }
    for (ObjectId chosen : kLevelItems) {
        SCOPED_TRACE(engine::ToString(chosen));
        Hub().onClickItem.Raise(chosen);
        for (auto& [item, pool] : pools) EXPECT_EQ(pool->LiquidBody()->activeSelf(), item == chosen);
        WaterPoolController* pool = pools[chosen];
        const float floor = pool->LiquidBody()->transform()->position().y;
        EXPECT_FLOAT_EQ(pool->LiquidBody()->transform()->localScale().y, 0);
        Hub().onChangeLevelLiquid.Raise(1);
        EXPECT_NEAR(pool->SurfaceHeight(), floor + 1, 1e-4f);
    }
}

// A burning box dropped into each map's water splashes and goes out.
TEST_P(LiquidsOnEveryMap, WaterPutsOutABurningBox) {
    WaterPoolController* water = Fill(ObjectId::LevelWater, 1);
    const engine::Vec3 at = water->LiquidBody()->transform()->position();
    WoodBoxController* box = Place<WoodBoxController>(ObjectId::Wood, {at.x, water->SurfaceHeight() + 1.5f});
    ASSERT_NE(box, nullptr);
    box->StartBurn();
    box->currentHealth = 1e6f;
    ASSERT_TRUE(h.RunUntil([&] { return !box->IsFiring(); }, 200));
    EXPECT_EQ(EffectsOut(PrefabKey::WaterSplash), 1);
}

INSTANTIATE_TEST_SUITE_P(AllMaps, LiquidsOnEveryMap, ::testing::Values(0, 1, 2, 3, 4), MapName);
