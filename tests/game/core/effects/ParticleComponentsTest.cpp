/*
 * Exercises two particle components on pooled copies. MyParticle flies along its facing and
 * returns itself when its emitter's lifetime is over; MySpawnParticle spawns copies of a template
 * at intervals around a spawn point. The flights are compared with positions worked out from the
 * easing curve, and the spawner is judged by counting active copies in the scene together with its
 * isPlaying flag. Spawned dots have no timer, so they stay out and the counts add up within a
 * test.
 */
#include <gtest/gtest.h>
#include <functional>
#include "game/core/effects/MyParticle.h"
#include "game/core/effects/MySpawnParticle.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "game/core/pool/PrefabPool.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/TemplateLoader.h"
#include "EffectTestUtil.h"
#include "support/Harness.h"

using namespace Tumblewick;
using namespace effecttest;

namespace {

// A flying particle object whose emitter (on a child) lives `lifetime` seconds.
std::shared_ptr<engine::GameObject> FlyingParticle(float lifetime, float minSpeed, float maxSpeed) {
    // Equal speed bounds give a flight with a known speed, which exact positions need; different
    // bounds leave a range to check. The emitter sits on a child, so the component has to search
    // below its own object.
    return Build(R"({"name": "Ember", "components": [{"type": "MyParticle", "minSpeed": )" + std::to_string(minSpeed) +
                     R"(, "maxSpeed": )" + std::to_string(maxSpeed) + R"(}],
                    "children": [{"name": "Glow", "components": [{"type": "ParticleSystem", "startLifetime": )" +
                     std::to_string(lifetime) + R"(, "rateOverTime": 10}]}]})",
                 "Ember");
}

class ParticleComponentsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Time::SetTimeScale(1); }
    engine::test::Harness harness;
};

}  // namespace

TEST_F(ParticleComponentsTest, MyParticleReturnsAfterItsEmittersLifetimeWhereverItFlew) {
    auto prefab = FlyingParticle(1.2f, 1.0f, 1.0f);
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        engine::GameObject* copy = ObjectPool::Spawn(prefab.get(), {1, 1, 0}, 90);
        auto* particle = copy->GetComponent<MyParticle>();
        ASSERT_TRUE(particle->m_particle) << "found on the child";
        const double start = engine::Time::time();
        ASSERT_TRUE(harness.RunUntil([&] { return InPool(copy); }, 1000));
        // Elapsed game time is compared, so the lifetime is 1.2 at both scales. A frame advances
        // game time by 0.02 x scale, which makes the tolerance 0.031 at full speed and 0.021 at
        // half.
        EXPECT_NEAR(engine::Time::time() - start, 1.2, 0.011 + 0.02 * scale);
        // Turned by 90 degrees it flew up, eased out over ten units at one unit per second.
        const float expectedY = 1 + 10 * (1 - (1 - 0.12f) * (1 - 0.12f));
        EXPECT_NEAR(copy->transform()->position().x, 1.0f, 1e-3f);
        EXPECT_NEAR(copy->transform()->position().y, expectedY, 0.05f);
    }
}

TEST_F(ParticleComponentsTest, MyParticleFlightStopsWhenReturnedAndRestartsWhenSpawned) {
    // The 5 s lifetime is far longer than the test runs, so the only return is the explicit
    // Despawn.
    auto prefab = FlyingParticle(5.0f, 2.0f, 3.0f);
    engine::GameObject* copy = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    harness.RunSeconds(0.5f);
    const float x = copy->transform()->position().x;
    // Ten units eased out over 10/speed seconds: 1.9 units at speed 2, 2.78 at speed 3.
    EXPECT_GE(x, 1.85f);
    EXPECT_LE(x, 2.82f);
    EXPECT_NEAR(copy->transform()->position().y, 0.0f, 1e-4f);
    ObjectPool::Despawn(copy);
    harness.RunSeconds(0.5f);
    // The parked copy must hold its position: a move that kept running would go on dragging it and
    // would compete with the next flight once it is reused.
    EXPECT_FLOAT_EQ(copy->transform()->position().x, x) << "its move was killed";
    engine::GameObject* again = ObjectPool::Spawn(prefab.get(), {-3, 0, 0}, 180);
    ASSERT_EQ(again, copy);
    harness.RunSeconds(0.5f);
    // Turned by 180 degrees it flies to the left. At the slowest speed it covers 1.9 units in half
    // a second, reaching -4.9, so -4.8 leaves a small margin.
    EXPECT_LT(again->transform()->position().x, -4.8f) << "a new flight from the new place";
}

namespace {

// A spawner with an emitter of the given radius and a spawn point child, spawning `Dot`.
class SpawnerTest : public ParticleComponentsTest {
protected:
    // The order matters: the spawn point child and the emitter must exist before MySpawnParticle
    // is added, because it looks both up at creation. The template can be assigned afterwards,
    // since it is needed only at Play. The emitter is kept from playing on enable; the tests use
    // its radius.
    void SetUp() override {
        dot = Build(R"({"name": "Dot"})", "Dot");
        spawner = engine::CreateObject("Spawner");
        spawner->transform()->SetPosition(engine::Vec3{2, 3, 0});
        engine::CreateObject("SpawnPoint", spawner);
        auto* ps = spawner->AddComponent<engine::ParticleSystem>();
        ps->radius = 0.5f;
        ps->playOnEnable = false;
        spawn = spawner->AddComponent<MySpawnParticle>();
        spawn->particlePrefab = dot;
    }
    // Copies of Dot out of the pool now.
    int Spawned() {
        // There is no pool for the template until something is spawned from it, and that counts as
        // zero.
        PrefabPool* pool = ObjectPool::FindPool(dot.get());
        if (!pool) return 0;
        int n = 0;
        // Copies are looked for among the scene roots, so one placed under a parent would not be
        // counted. Comparing the pool keeps copies of other templates out, and the active check
        // leaves out parked ones.
        for (auto* root : engine::Scene::Roots())
            if (auto* m = root->GetComponent<PoolMember>(); m && m->myPool == pool && root->activeSelf()) ++n;
        return n;
    }
    std::shared_ptr<engine::GameObject> dot;
    engine::GameObject* spawner = nullptr;
    MySpawnParticle* spawn = nullptr;
};

}  // namespace

TEST_F(SpawnerTest, ItFindsItsSpawnPointAndEmitterAtCreation) {
    EXPECT_EQ(spawn->trSpawnPoint.Get(), spawner->FindChild("SpawnPoint")->transform());
    EXPECT_EQ(spawn->m_particle.Get(), spawner->GetComponent<engine::ParticleSystem>());
    harness.RunSeconds(1);
    EXPECT_EQ(Spawned(), 0) << "nothing spawns before Play";
    EXPECT_FALSE(spawn->isPlaying);
}

// The upper bound is exclusive, so 4 and 8 give 4 to 7 copies. Play(0) leaves the interval to the
// component, which spreads n copies 1/n seconds apart: four come every 0.25 s. Copies from earlier
// rounds stay out, hence the count taken before each Play.
TEST_F(SpawnerTest, ADrawnCountSpawnsOneOverCountSecondsApartTheFirstAtOnce) {
    spawn->minEmision = 4;
    spawn->maxEmision = 8;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int before = Spawned();
        spawn->Play(0);
        EXPECT_TRUE(spawn->isPlaying);
        EXPECT_EQ(Spawned(), before + 1) << "the first at once";
        // Count the spawns and the game time of each.
        std::vector<double> times{engine::Time::time()};
        int last = before + 1;
        while (spawn->isPlaying) {
            harness.RunFrames(1);
            if (Spawned() > last) times.push_back(engine::Time::time());
            last = Spawned();
            // Stops the loop if the spawner never finishes, as isPlaying would then keep it
            // running forever.
            ASSERT_LT(times.size(), 20u);
        }
        const int n = static_cast<int>(times.size());
        EXPECT_GE(n, 4);
        EXPECT_LE(n, 7);
        for (int i = 1; i < n; ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.0 / n, 0.021);
    }
}

TEST_F(SpawnerTest, EqualBoundsSpawnExactlyThatMany) {
    // With an exclusive upper bound, equal values would describe an empty range; they have to mean
    // exactly that number instead.
    spawn->minEmision = spawn->maxEmision = 5;
    spawn->Play(0.05f);
    harness.RunSeconds(1);
    EXPECT_FALSE(spawn->isPlaying);
    EXPECT_EQ(Spawned(), 5);
}

TEST_F(SpawnerTest, CopiesStartInsideTheEmitterCircleTurnedLikeTheSpawnPoint) {
    spawner->transform()->SetRotation(30);
    spawn->minEmision = spawn->maxEmision = 20;
    // Twenty copies 0.02 s apart need 0.38 s after the first, so the half second below is enough
    // for all of them.
    spawn->Play(0.02f);
    harness.RunSeconds(0.5f);
    ASSERT_EQ(Spawned(), 20);
    for (auto* root : engine::Scene::Roots()) {
        if (!root->GetComponent<PoolMember>()) continue;
        const engine::Vec3 p = root->transform()->position();
        EXPECT_LE(engine::Vec2::Distance(p, engine::Vec2{2, 3}), 0.5f + 1e-4f);
        EXPECT_NEAR(root->transform()->rotation(), 30.0f, 1e-3f);
    }
}

TEST_F(SpawnerTest, PlayWhileSpawningStartsTheCountAgain) {
    spawn->minEmision = spawn->maxEmision = 4;
    spawn->Play(0.1f);
    // Copies appear at 0 and 0.1 s, and the third would be due at 0.2 s. The second Play drops the
    // remaining two of the first run; if both runs went on, the total would be 8 instead of 6.
    harness.RunSeconds(0.15f);
    EXPECT_EQ(Spawned(), 2);
    spawn->Play(0.1f);
    harness.RunSeconds(1);
    EXPECT_EQ(Spawned(), 2 + 4) << "the new play spawns its own full count";
    EXPECT_FALSE(spawn->isPlaying);
}

TEST_F(SpawnerTest, StopEndsSpawningButOnlyAfterAPlay) {
    // Stop acts on a running spawn routine, not on the flag, so a flag set by hand stays as it is.
    spawn->isPlaying = true;  // as a template might leave it
    spawn->Stop();
    EXPECT_TRUE(spawn->isPlaying) << "no spawn routine was ever started";

    spawn->isLoop = true;
    spawn->Play(0.1f);
    harness.RunSeconds(0.35f);
    const int spawned = Spawned();
    // Copies are due at 0, 0.1, 0.2 and 0.3 s; asking for three allows for frame rounding.
    EXPECT_GE(spawned, 3);
    spawn->Stop();
    EXPECT_FALSE(spawn->isPlaying);
    harness.RunSeconds(1);
    EXPECT_EQ(Spawned(), spawned);
}

TEST_F(SpawnerTest, ALoopSpawnsUntilTheObjectIsSwitchedOff) {
    spawn->isLoop = true;
    // In a loop the count only sets the pace: 10 means one copy every 0.1 s, about 20 in two
    // seconds, well past the 10 a single run would make.
    spawn->minEmision = spawn->maxEmision = 10;
    spawn->Play(0);
    harness.RunSeconds(2.0f);
    EXPECT_GE(Spawned(), 19);
    EXPECT_TRUE(spawn->isPlaying);
    spawner->SetActive(false);
    EXPECT_FALSE(spawn->isPlaying);
    const int spawned = Spawned();
    spawner->SetActive(true);
    harness.RunSeconds(1);
    EXPECT_EQ(Spawned(), spawned) << "enabling does not start spawning";
}

// Play has to refuse or finish within the call in all three cases, since isPlaying is read without
// running a frame. The count is set back to 3 before the template is taken away, so that the
// missing template is the only reason left for the last refusal.
TEST_F(SpawnerTest, NothingToSpawnEndsAtOnce) {
    spawn->minEmision = spawn->maxEmision = 0;
    spawn->Play(0);
    EXPECT_FALSE(spawn->isPlaying);

    // A loop with no count and no interval would spawn every frame: refused with a log line.
    spawn->isLoop = true;
    engine::LogCapture log;
    spawn->Play(0);
    EXPECT_FALSE(spawn->isPlaying);
    EXPECT_TRUE(log.Contains("interval"));
    harness.RunSeconds(0.2f);
    EXPECT_EQ(Spawned(), 0);

    spawn->isLoop = false;
    spawn->minEmision = spawn->maxEmision = 3;
    spawn->particlePrefab.reset();
    spawn->Play(0);
    EXPECT_FALSE(spawn->isPlaying);
    EXPECT_TRUE(log.Contains("no particle template"));
}
