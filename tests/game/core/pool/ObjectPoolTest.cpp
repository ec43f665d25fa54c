/*
 * Exercises the object pool from spawn to return: a test asks for copies of a template, sends them
 * back with Despawn, and then judges the next Spawn or the list of inactive copies. Free copies
 * behave as a stack, and only a newly made copy takes a number, so a name such as "Bullet (3)"
 * also tells whether a copy was made or reused. The fixture builds a new template for each test,
 * and Pool() dereferences its lookup unchecked, so the tests call it only after a spawn or preload
 * has used that template.
 */
#include <gtest/gtest.h>
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "engine/core/GameObject.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

// Counts the hooks a copy gets and where it stood when it was enabled.
class HookCounter final : public engine::Component {
public:
    int created = 0, enabled = 0, disabled = 0;
    engine::Vec3 enabledAt;
    void OnCreated() override { ++created; }
    void OnEnabled() override {
        ++enabled;
        // The position is read inside the hook, so a pool that enabled the copy first and placed
        // it afterwards would record the old place here.
        enabledAt = transform()->position();
    }
    void OnDisabled() override { ++disabled; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { prefab = engine::CreatePrototype("Bullet"); }
    void TearDown() override { engine::DestroyPrototype(prefab); }
    PrefabPool& Pool() { return *ObjectPool::FindPool(prefab); }
    // As a member the harness exists before SetUp creates the template and outlives TearDown,
    // which destroys it.
    engine::test::Harness harness;
    engine::GameObject* prefab = nullptr;
};

TEST_F(ObjectPoolTest, NewCopiesAreNumberedAfterTheTemplate) {
    engine::GameObject* a = ObjectPool::Spawn(prefab, {1, 2, 0}, 30);
    engine::GameObject* b = ObjectPool::Spawn(prefab, {0, 0, 0}, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Bullet (1)");
    EXPECT_EQ(b->name(), "Bullet (2)");
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform()->position(), (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(a->transform()->rotation(), 30.0f);
    ASSERT_NE(a->GetComponent<PoolMember>(), nullptr);
    // The link back from the copy must be the very pool found through the template, hence a
    // comparison of addresses.
    EXPECT_EQ(a->GetComponent<PoolMember>()->myPool, &Pool());
    EXPECT_EQ(ObjectPool::GetLastActive(prefab), b);
}

TEST_F(ObjectPoolTest, AReturnedCopyComesBackPlacedAndOnlyReEnabled) {
    engine::GameObject* a = ObjectPool::Spawn(prefab, {0, 0, 0}, 0);
    // Added while the copy is already active, so the counter gets its first enable at once; the
    // second spawn brings it to 2.
    auto* counter = a->AddComponent<HookCounter>();
    ObjectPool::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(counter->disabled, 1);
    EXPECT_EQ(ObjectPool::GetLastActive(prefab), nullptr);

    engine::GameObject* again = ObjectPool::Spawn(prefab, {5, -1, 0}, 90);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(counter->created, 1);
    EXPECT_EQ(counter->enabled, 2);
    // Enable-time behaviour sees the new placement.
    EXPECT_EQ(counter->enabledAt, (engine::Vec3{5, -1, 0}));
    EXPECT_FLOAT_EQ(again->transform()->rotation(), 90.0f);
    // The first spawn made "Bullet (1)" and moved the id on to 2; the reuse took no number.
    EXPECT_EQ(Pool().nextId, 2);
    EXPECT_EQ(ObjectPool::GetLastActive(prefab), a);
}

TEST_F(ObjectPoolTest, TheLastReturnedCopyIsHandedOutFirst) {
    engine::GameObject* a = ObjectPool::Spawn(prefab, {}, 0);
    engine::GameObject* b = ObjectPool::Spawn(prefab, {}, 0);
    ObjectPool::Despawn(a);
    ObjectPool::Despawn(b);
    EXPECT_EQ(ObjectPool::Spawn(prefab, {}, 0), b);
    EXPECT_EQ(ObjectPool::Spawn(prefab, {}, 0), a);
}

TEST_F(ObjectPoolTest, DestroyedCopiesAreSkipped) {
    engine::GameObject* a = ObjectPool::Spawn(prefab, {}, 0);
    engine::GameObject* b = ObjectPool::Spawn(prefab, {}, 0);
    ObjectPool::Despawn(a);
    ObjectPool::Despawn(b);
    // The copy on top of the stack is the one destroyed, so the next spawn has to pass over it to
    // reach the one below.
    engine::Destroy(b);
    harness.RunFrames(1);
    EXPECT_EQ(ObjectPool::Spawn(prefab, {}, 0), a);
    // Every stacked copy dead: a new one is made.
    ObjectPool::Despawn(a);
    engine::Destroy(a);  // destroyed this frame: not handed out even before the frame ends
    engine::GameObject* c = ObjectPool::Spawn(prefab, {}, 0);
    EXPECT_NE(c, a);
    // Numbers of destroyed copies are not given out again: 1 and 2 are spent, so the new copy gets
    // 3.
    EXPECT_EQ(c->name(), "Bullet (3)");
}

TEST_F(ObjectPoolTest, AnInactiveCopyGoesBackOnlyWithForce) {
    engine::GameObject* parent = engine::CreateObject("Holder");
    engine::GameObject* a = ObjectPool::SpawnUnder(prefab, parent->transform());
    parent->SetActive(false);  // switched off with its parent
    // The copy is inactive only through its parent, and that alone is enough for an unforced
    // return to be ignored.
    ObjectPool::Despawn(a, false);
    EXPECT_TRUE(Pool().inactive.empty());
    ObjectPool::Despawn(a, true);
    EXPECT_EQ(Pool().inactive.size(), 1u);
}

TEST_F(ObjectPoolTest, ADoubleForcedDespawnStacksTheCopyOnce) {
    engine::GameObject* a = ObjectPool::Spawn(prefab, {}, 0);
    ObjectPool::Despawn(a, true);
    ObjectPool::Despawn(a, true);
    ObjectPool::Despawn(a, false);
    // Three returns leave one entry: neither the repeated forced one nor the unforced one adds
    // another.
    EXPECT_EQ(Pool().inactive.size(), 1u);
    engine::GameObject* first = ObjectPool::Spawn(prefab, {}, 0);
    engine::GameObject* second = ObjectPool::Spawn(prefab, {}, 0);
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);  // the same copy is never handed out twice
    EXPECT_TRUE(first->activeInHierarchy());
}

TEST_F(ObjectPoolTest, APlainObjectIsDestroyedInstead) {
    engine::LogCapture log;
    engine::GameObject* plain = engine::CreateObject("Plain");
    // Taken before the object goes: the raw pointer may be read until the frame ends, and after
    // that only the weak reference can be asked.
    engine::WeakRef ref(plain);
    ObjectPool::Despawn(plain);
    EXPECT_TRUE(plain->IsDestroying());
    EXPECT_TRUE(log.Contains("Plain"));
    harness.RunFrames(1);
    EXPECT_FALSE(ref.Alive());
    ObjectPool::Despawn(nullptr);  // nothing to do
}

TEST_F(ObjectPoolTest, AnyDespawnClearsTheLastHandedOut) {
    engine::GameObject* a = ObjectPool::Spawn(prefab, {}, 0);
    engine::GameObject* b = ObjectPool::Spawn(prefab, {}, 0);
    EXPECT_EQ(ObjectPool::GetLastActive(prefab), b);
    // The copy returned is not the last one handed out, yet the record of b is cleared as well.
    ObjectPool::Despawn(a);
    EXPECT_EQ(ObjectPool::GetLastActive(prefab), nullptr);
    EXPECT_EQ(ObjectPool::GetLastActive(engine::CreateObject("NoPool")), nullptr);
}

TEST_F(ObjectPoolTest, SpawnUnderKeepsTheWorldOrigin) {
    engine::GameObject* parent = engine::CreateObject("Parent");
    parent->transform()->SetPosition(engine::Vec3{3, 4, 0});
    engine::GameObject* a = ObjectPool::SpawnUnder(prefab, parent->transform());
    EXPECT_EQ(a->parent(), parent);
    // The parent stands at (3, 4), so a copy that kept its local place would be at (3, 4) instead
    // of the origin. The tolerance allows for rounding in the conversion between spaces.
    EXPECT_NEAR(a->transform()->position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 1e-5f);
}

TEST_F(ObjectPoolTest, PreloadLeavesInactiveCopies) {
    ObjectPool::Preload(prefab, 3);
    EXPECT_EQ(Pool().inactive.size(), 3u);
    for (auto& copy : Pool().inactive) EXPECT_FALSE(copy->activeSelf());
    // Preloading numbers the copies 1 to 3 and stacks them in that order, so the last one made
    // comes out first.
    EXPECT_EQ(ObjectPool::Spawn(prefab, {}, 0)->name(), "Bullet (3)");
}

TEST_F(ObjectPoolTest, SpawningWithoutATemplateGivesNothing) {
    engine::LogCapture log;
    EXPECT_EQ(ObjectPool::Spawn(nullptr, {}, 0), nullptr);
    EXPECT_EQ(ObjectPool::SpawnUnder(nullptr, nullptr), nullptr);
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
