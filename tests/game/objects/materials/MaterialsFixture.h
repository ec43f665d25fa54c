#pragma once
// The game at home and then on a map, with the real material templates. Items are placed the
// way a tap places them (the live world's SpawnSelectedItemAt). The flat fixture map stands in
// for the maps: ground from (-12, -3) to (12, -2) between two walls up to y = 9, and a water
// trigger over its middle from (-1, -2.5) to (1, -1.5) that the tests keep clear of.
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "game/core/assets/AudioMgr.h"
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/MapSlot.h"
#include "game/core/startup/SceneMgr.h"
#include "game/objects/base/BaseObjectController.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/GameBoot.h"

namespace materialstest {

using namespace Tumblewick;

inline constexpr const char* kMapFlat = "Tests/World/MapFlat";
inline constexpr float kGroundTop = -2.0f;

// The 19 building materials.
inline const std::vector<ObjectId>& AllMaterials() {
    static const std::vector<ObjectId> items = {
        ObjectId::Wall,        ObjectId::WallHorz,   ObjectId::BrickCube,  ObjectId::Wood,        ObjectId::Tree,
        ObjectId::Glass,       ObjectId::Steel,      ObjectId::SteelHorz,  ObjectId::StructuralSteel,
        ObjectId::Iron1ton,    ObjectId::IronBlock,  ObjectId::IronBarrel, ObjectId::MetalWheel,  ObjectId::WoodenFloor,
        ObjectId::WoodenStair, ObjectId::WoodChair,  ObjectId::WoodWheel,  ObjectId::StoneWall,   ObjectId::Grass};
    return items;
}

inline void UseTemplate(EnumKey key, const std::string& path) {
    GameMgr::instance->prefabMgr->dictPrefabs.insert_or_assign(key, PrefabEntry(path));
}

// A made-up contact whose impulse has magnitude m (one point, straight up).
inline engine::Collision2D Strike(float m, engine::GameObject* other = nullptr) {
    engine::Collision2D c;
    c.gameObject = other;
    c.contactCount = 1;
    c.contacts[0].normal = {0, 1};
    c.contacts[0].normalImpulse = m;
    return c;
}

class MaterialsTest : public ::testing::Test {
protected:
    explicit MaterialsTest(engine::test::HarnessOptions options = gameboot::Quick()) : h(std::move(options)) {}
    void SetUp() override {
        ASSERT_TRUE(gameboot::BootToHome(h));
        if (useFlatMap)
            for (MapSlot slot : engine::EnumValues<MapSlot>()) UseTemplate(EnumKey(slot), kMapFlat);
    }
    void EnterMap(int map = 0) {
        GameMgr::instance->generalVariables->mapSelected = map;
        GameMgr::instance->sceneMgr->EnterGameplay();
        h.RunFrames(1);
    }
    GameplayMgr& World() { return *GameMgr::instance->gameplayMgr; }

    // A tap-placed material at p: its object, or null when refused.
    engine::GameObject* Place(ObjectId item, engine::Vec2 p) {
        World().ClickItem(GameMgr::instance->gameDataMgr->GetCategory(item), item);
        const size_t before = World().allObjects.size();
        World().SpawnSelectedItemAt(p);
        if (World().allObjects.size() == before) return nullptr;
        return std::prev(World().allObjects.end())->first.Get();
    }
    template <typename T>
    T* Place(ObjectId item, engine::Vec2 p) {
        engine::GameObject* g = Place(item, p);
        T* c = g ? g->GetComponent<T>() : nullptr;
        if (c) placed_.insert_or_assign(static_cast<const engine::Component*>(c), engine::Ref<engine::GameObject>(g));
        return c;
    }
    // A component placed by Place<T> has broken: its object is gone, going, or back in a pool.
    // Asked through a handle kept at placing, so it is safe once the object is destroyed.
    bool Broken(const engine::Component* c) const {
        auto it = placed_.find(c);
        if (it == placed_.end()) return !c || !c->gameObject()->activeInHierarchy() || c->gameObject()->IsDestroying();
        engine::GameObject* g = it->second.Get();
        return !g || !g->activeInHierarchy() || g->IsDestroying();
    }
    static engine::Vec2 Pos(engine::GameObject* g) { return g->transform()->position().xy(); }
    static engine::Rigidbody2D* Body(engine::GameObject* g) { return g->GetComponent<engine::Rigidbody2D>(); }
    const DataWeapon& Record(ObjectId id) { return *GameMgr::instance->gameDataMgr->GetWeaponData(id); }
    engine::GameObject* Prefab(EnumKey key) { return GameMgr::instance->prefabMgr->GetPrefab(key); }
    // Copies of that effect the pool has out (made and not back in the stack).
    int EffectsOut(PrefabKey key) {
        PrefabPool* pool = ObjectPool::FindPool(Prefab(EnumKey(key)));
        if (!pool) return 0;
        int n = pool->nextId - 1;
        for (auto& copy : pool->inactive)
            if (copy) --n;
        return n;
    }
    // The height of the ground under x (a ray down from high up), or nothing.
    static std::optional<float> GroundAt(float x) {
        const int ground = engine::Layers::NameToLayer("Ground");
        auto hit = engine::Physics2D::Raycast({x, 20}, {0, -1}, 60.0f,
                                              engine::QueryFilter2D(engine::Layers::Mask(ground), false));
        if (!hit) return std::nullopt;
        return hit.point.y;
    }
    // Places at least `spacing` apart where the ground is level for `halfWidth` either side,
    // from left to right across the current map.
    static std::vector<float> LevelSpots(float halfWidth, float spacing) {
        std::vector<float> out;
        for (float x = -21; x <= 21; x += 0.1f) {
            auto y = GroundAt(x), l = GroundAt(x - halfWidth), r = GroundAt(x + halfWidth);
            if (!y || !l || !r || std::fabs(*l - *y) > 0.005f || std::fabs(*r - *y) > 0.005f) continue;
            if (!out.empty() && x - out.back() < spacing) continue;
            out.push_back(x);
        }
        return out;
    }
    bool Resting(engine::GameObject* g) {
        engine::Rigidbody2D* b = Body(g);
        return b && b->velocity().Length() < 0.05f && std::fabs(b->angularVelocity()) < 3;
    }

    engine::test::Harness h;
    bool useFlatMap = true;

private:
    std::map<const engine::Component*, engine::Ref<engine::GameObject>> placed_;
};

}  // namespace materialstest
