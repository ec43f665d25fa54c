// The shipped maps in play: entering each one through the scene switcher spawns it from the pool,
// and the live world's bounds are the box around its ground, with the origin inside.
#include <gtest/gtest.h>
#include "game/core/pool/PoolMember.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/SceneMgr.h"
#include "game/world/GameplayMgr.h"
#include "support/GameBoot.h"

using namespace Tumblewick;

TEST(ShippedMapsInPlay, EachMapOpensFromThePoolWithBoundsAroundItsGround) {
    engine::test::Harness h{gameboot::Quick()};
    ASSERT_TRUE(gameboot::BootToHome(h));
    GameMgr* game = GameMgr::instance;
    GameplayMgr* world = game->gameplayMgr.Get();
    ASSERT_NE(world, nullptr);
    for (int map = 0; map < 5; ++map) {
        SCOPED_TRACE(map);
        game->generalVariables->mapSelected = map;
        game->sceneMgr->EnterGameplay();
        h.RunFrames(2);
        engine::GameObject* goMap = world->goMap.Get();
        ASSERT_NE(goMap, nullptr);
        EXPECT_EQ(goMap->name().rfind("map" + std::to_string(map + 1), 0), 0u) << goMap->name();
        EXPECT_NE(goMap->GetComponent<PoolMember>(), nullptr);
        // Every map shares one frame: 45 units wide with a rise at each end, solid ground down
        // to y = -5, all of it 0.6 higher.
        EXPECT_NEAR(world->minBoundMap.x, -22.5f, 1e-3f);
        EXPECT_NEAR(world->maxBoundMap.x, 22.5f, 1e-3f);
        EXPECT_NEAR(world->minBoundMap.y, -4.4f, 1e-3f);
        EXPECT_NEAR(world->maxBoundMap.y, 8.6f, 1e-3f);
        game->sceneMgr->EnterHome();
        h.RunFrames(2);
        EXPECT_FALSE(goMap->activeSelf()) << "the map went back to its pool";
    }
}
