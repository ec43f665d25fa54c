// Blood splashes: each fades linearly from its template colour to clear over 8 to 18 game
// seconds and goes back to the pool; one that comes back from the pool starts visible again;
// a game reset clears every visible splash at once; game time drives the fade.
#include <gtest/gtest.h>
#include <cmath>
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/events/GameEvents.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameUtils.h"
#include "game/ragdolls/blood/BloodSplashController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GameBoot.h"

using namespace Tumblewick;
using engine::GameObject;

namespace {

class BloodSplashes : public ::testing::Test {
protected:
    BloodSplashes() : h(gameboot::Quick()) {}
    void SetUp() override { ASSERT_TRUE(gameboot::BootToHome(h)); }
    void TearDown() override { GameUtils::SetTimeScale(1); }

    GameObject* Prefab(PrefabKey key) { return GameMgr::instance->prefabMgr->GetPrefab(EnumKey(key)); }
    GameObject* Spawn(PrefabKey key) { return ObjectPool::Spawn(Prefab(key), engine::Vec3{1, 2, 0}, 37); }
    static engine::Color ColorOf(GameObject* g) { return g->GetComponent<engine::SpriteRenderer>()->color(); }
    static bool InPool(GameObject* g) {
        auto* member = g->GetComponent<PoolMember>();
        return member && member->isInPool && !g->activeSelf();
    }

    engine::test::Harness h;
};

constexpr PrefabKey kSplashes[] = {PrefabKey::BloodSplash1, PrefabKey::BloodSplash2, PrefabKey::BloodSplash3,
                                   PrefabKey::BloodSplash4};

}  // namespace

// Every shipped splash carries the component; its fade is linear in game time from the
// template colour, and the splash is back in the pool between 8 and 18 seconds after it came.
TEST_F(BloodSplashes, EachSplashFadesLinearlyAndLeavesWithin8To18Seconds) {
    for (PrefabKey key : kSplashes) {
        SCOPED_TRACE(engine::ToString(key));
        const engine::Color templateColor = Prefab(key)->GetComponent<engine::SpriteRenderer>()->color();
        GameObject* g = Spawn(key);
        ASSERT_NE(g, nullptr);
        auto* splash = g->GetComponent<BloodSplashController>();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->mSprite.Get(), g->GetComponent<engine::SpriteRenderer>());
        EXPECT_EQ(ColorOf(g), templateColor);
        const double start = engine::Time::time();
        h.RunGameSeconds(2);
        const float a2 = ColorOf(g).a;
        h.RunGameSeconds(2);
        const float a4 = ColorOf(g).a;
        h.RunGameSeconds(2);
        const float a6 = ColorOf(g).a;
        EXPECT_LT(a2, templateColor.a);
        EXPECT_NEAR(a2 - a4, a4 - a6, 0.01f) << "linear";
        EXPECT_NEAR(ColorOf(g).r / templateColor.r, a6 / templateColor.a, 0.02f) << "every channel to 0";
        // Duration from the slope: between 8 and 18 seconds.
        const float duration = templateColor.a / ((a2 - a6) / 4);
        EXPECT_GE(duration, 8 - 0.3f);
        EXPECT_LE(duration, 18 + 0.3f);
        EXPECT_FALSE(InPool(g));
        ASSERT_TRUE(h.RunUntil([&] { return InPool(g); }, 1000));
        const double lasted = engine::Time::time() - start;
        EXPECT_GE(lasted, 8 - 0.05);
        EXPECT_LE(lasted, 18 + 0.05);
        EXPECT_NEAR(lasted, duration, 0.3);
    }
}

// The pooled splash fault: the copy that comes back after a finished fade was clear; it starts
// from its template colour and fades again.
TEST_F(BloodSplashes, APooledSplashComesBackInItsTemplateColour) {
    const engine::Color templateColor = Prefab(PrefabKey::BloodSplash2)->GetComponent<engine::SpriteRenderer>()->color();
    ASSERT_GT(templateColor.a, 0);
    GameObject* first = Spawn(PrefabKey::BloodSplash2);
    ASSERT_TRUE(h.RunUntil([&] { return InPool(first); }, 1000));
    EXPECT_NEAR(ColorOf(first).a, 0, 1e-4f) << "faded out";
    GameObject* again = Spawn(PrefabKey::BloodSplash2);
    ASSERT_EQ(again, first) << "the pool hands the same copy back";
    EXPECT_EQ(ColorOf(again), templateColor);
    h.RunGameSeconds(1);
    EXPECT_LT(ColorOf(again).a, templateColor.a);
    EXPECT_GT(ColorOf(again).a, templateColor.a * 0.8f);
    // Also when it left early (a reset) and comes back half faded.
    GameMgr::instance->gameEvents->onResetGame.Raise();
    ASSERT_TRUE(InPool(again));
    GameObject* third = Spawn(PrefabKey::BloodSplash2);
    EXPECT_EQ(ColorOf(third), templateColor);
}

// A reset clears every visible splash at once; splashes in the pool and splashes spawned after
// it are untouched by it; a stopped game clock holds the fade, slow motion stretches it.
TEST_F(BloodSplashes, AResetClearsSplashesAndTheClockDrivesTheFade) {
    GameObject* a = Spawn(PrefabKey::BloodSplash1);
    GameObject* b = Spawn(PrefabKey::BloodSplash3);
    h.RunGameSeconds(1);
    GameMgr::instance->gameEvents->onResetGame.Raise();
    EXPECT_TRUE(InPool(a));
    EXPECT_TRUE(InPool(b));
    GameMgr::instance->gameEvents->onResetGame.Raise();  // nothing left to clear: harmless
    GameObject* c = Spawn(PrefabKey::BloodSplash4);
    h.RunFrames(1);
    const float before = ColorOf(c).a;
    GameUtils::SetTimeScale(0);
    h.RunSeconds(3);
    EXPECT_FLOAT_EQ(ColorOf(c).a, before) << "held while the clock stands";
    EXPECT_FALSE(InPool(c));
    GameUtils::SetTimeScale(0.25f);
    h.RunSeconds(4);  // one game second
    const float slow = before - ColorOf(c).a;
    GameUtils::SetTimeScale(1);
    const float mid = ColorOf(c).a;
    h.RunSeconds(1);
    const float normal = mid - ColorOf(c).a;
    EXPECT_NEAR(slow, normal, normal * 0.1f) << "a game second fades the same in slow motion";
    EXPECT_GT(normal, 0);
}
