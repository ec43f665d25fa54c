/*
 * Walks the effect templates that the prefab path table lists under "Effects/" and checks, through
 * real pool copies, that they show something and then go back. The fixture gives
 * AutoDespawnLeaveGame an event hub before the templates are preloaded, so a copy can subscribe
 * when it is created. One test follows copies through spawning, playing and returning, one
 * compares emitter settings with the despawn timer without spawning anything, and one renders a
 * frame and reads its pixels. A new entry in the path table is picked up by the first two tests
 * without a change here.
 */
#include <gtest/gtest.h>
#include "game/core/effects/AutoDeSpawn.h"
#include "game/core/effects/AutoDespawnLeaveGame.h"
#include "game/core/events/GameEvents.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/assets/PrefabPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Render.h"
#include "EffectTestUtil.h"
#include "support/Harness.h"

using namespace Tumblewick;
using namespace effecttest;

namespace {

// Sums over the whole hierarchy, because an effect may keep its emitters on children. A single
// emitter with live particles is enough for a positive result.
int LiveParticles(engine::GameObject* g) {
    int n = 0;
    for (auto* ps : g->GetComponentsInChildren<engine::ParticleSystem>()) n += ps->particleCount();
    return n;
}

class EffectTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda refers to this fixture's hub, so TearDown has to clear the static source;
        // left in place, it would point into a destroyed fixture when the next test runs.
        AutoDespawnLeaveGame::eventHubSource = [this] { return &hub; };
        prefabs.Preload(std::vector<DataWeapon>{});
    }
    void TearDown() override { AutoDespawnLeaveGame::eventHubSource = nullptr; }
    engine::test::Harness harness;
    GameEvents hub{nullptr};
    PrefabMgr prefabs{nullptr};
};

}  // namespace

// Every effect the pool hands out either ends itself (a timed return) or, when it runs until
// its owner removes it, leaves on a game reset. Either way it shows particles or a sprite
// while it is out, and a second copy from the pool plays again.
TEST_F(EffectTemplatesTest, EveryPooledEffectPlaysAndEnds) {
    for (const auto& [key, path] : PrefabPaths::PrefabPath()) {
        // A search limited to position 0 is a prefix test: paths that merely contain "Effects/"
        // further in are skipped along with the rest.
        if (path.rfind("Effects/", 0) != 0) continue;
        SCOPED_TRACE(path);
        engine::GameObject* prefab = prefabs.GetPrefab(key);
        ASSERT_NE(prefab, nullptr);
        const bool timed = prefab->GetComponent<AutoDeSpawn>() != nullptr;
        const bool leavesOnReset = prefab->GetComponent<AutoDespawnLeaveGame>() != nullptr;
        const bool hasParticles = !prefab->GetComponentsInChildren<engine::ParticleSystem>(true).empty();
        if (key == EnumKey(PrefabKey::BlackOil)) {
            // An oil drop painted on a metal part stays with the part.
            EXPECT_FALSE(timed || leavesOnReset);
            continue;
        }
        EXPECT_TRUE(timed || leavesOnReset) << "nothing would ever return it";

        // The second round is there for state left over from the first: an emitter that does not
        // restart on a reused copy passes round 0 and fails round 1.
        for (int round = 0; round < 2; ++round) {
            engine::GameObject* copy = ObjectPool::Spawn(prefab, {0, 1, 0}, 0);
            ASSERT_NE(copy, nullptr);
            harness.RunFrames(3);
            if (hasParticles) {
                EXPECT_GT(LiveParticles(copy), 0) << "round " << round;
            }
            if (timed) {
                const float delay = prefab->GetComponent<AutoDeSpawn>()->timeDelay;
                // This bound keeps the wait below meaningful: 400 frames of 0.02 s are 8 seconds,
                // comfortably more than a 5 second delay.
                EXPECT_LE(delay, 5.0f);
                ASSERT_TRUE(harness.RunUntil([&] { return InPool(copy); }, 400)) << "round " << round;
            } else {
                // No frame runs between the raise and the check, so the return has to happen
                // inside the handler itself.
                hub.onResetGame.Raise();
                EXPECT_TRUE(InPool(copy));
            }
        }
    }
}

// One-shot bursts have finished showing by the time their copy goes back to the pool.
TEST_F(EffectTemplatesTest, TimedEffectsOutliveTheirParticles) {
    for (const auto& [key, path] : PrefabPaths::PrefabPath()) {
        if (path.rfind("Effects/", 0) != 0) continue;
        engine::GameObject* prefab = prefabs.GetPrefab(key);
        ASSERT_NE(prefab, nullptr) << path;
        auto* timer = prefab->GetComponent<AutoDeSpawn>();
        if (!timer) continue;
        for (auto* ps : prefab->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            // A looping emitter has no last particle to wait for, so only one-shot emitters are
            // measured.
            if (ps->looping) continue;
            float lastBurst = 0;
            for (auto& b : ps->bursts) lastBurst = std::max(lastBurst, b.time);
            // The timer may draw a lifetime shorter than timeDelay by up to offsetDelay, so the
            // shortest draw is what counts. With a delay of 2 and an offset of 0.5, a burst at 0.3
            // s may live at most 1.2 s.
            EXPECT_LE(lastBurst + ps->startLifetime, timer->timeDelay - timer->offsetDelay + 1e-3f)
                << path << " / " << ps->gameObject()->name();
        }
    }
}

TEST_F(EffectTemplatesTest, AnExplosionDrawsFireOnTheScreen) {
    auto* cam = engine::CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(engine::Vec3{0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(2.5f);
    camera->SetBackgroundColor(engine::Color(0, 0, 0, 1));
    engine::GameObject* fx = ObjectPool::Spawn(prefabs.GetPrefab(PrefabKey::GrenadeExplosion), {0, 0, 0}, 0);
    ASSERT_NE(fx, nullptr);
    // Reading the picture straight after the spawn would be too early; four frames, or 0.08 s,
    // give the burst time to emit and be drawn.
    harness.RunFrames(4);
    auto shot = engine::Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    const engine::Rgba8 centre = shot->GetPixel(shot->width() / 2, shot->height() / 2);
    EXPECT_GT(centre.r, 150) << "a bright, warm fireball where it went off";
    EXPECT_GT(centre.r, centre.b);
    const engine::Rgba8 corner = shot->GetPixel(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 30) << "and nothing far away";
}
