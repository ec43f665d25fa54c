/*
 * Checks the layer masks and the constant tables against the layer table and enums they depend on.
 * Masks are worked out from layer names through the current project settings, so a table has to be
 * in force before a mask is read: one test gets it by booting the harness, the other also sets its
 * own. Those settings outlive a single test, which is why the test that replaces them puts the
 * neutral ones back.
 */
#include <gtest/gtest.h>
#include <bitset>
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameLayers.h"
#include "engine/core/Layers.h"
#include "engine/core/ProjectSettings.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

// Counts the layers in a mask, so 0b11 gives 2.
int Bits(uint32_t mask) { return static_cast<int>(std::bitset<32>(mask).count()); }

TEST(GameLayers, MasksHoldTheirNamedLayers) {
    engine::test::Harness h;  // the layer numbers come from the project's settings, read at boot
    ASSERT_TRUE(h.booted());
    EXPECT_EQ(GameLayers::AllLayerNames.size(), 22u);
    EXPECT_EQ(Bits(GameLayers::maskCanSelect), 21);
    EXPECT_EQ(Bits(GameLayers::maskDefaultAndUI), 2);
    for (const char* name : {"Human", "Weapon", "Human1", "Human12", "Human13", "TeamRed", "TeamGreen", "TeamYellow"})
        EXPECT_TRUE(GameLayers::Contains(GameLayers::maskHumanAndWeapon, engine::Layers::NameToLayer(name))) << name;
    // The loop above names only eight layers; the count also catches a layer that was added or
    // lost elsewhere in the mask.
    EXPECT_EQ(Bits(GameLayers::maskHumanAndWeapon), 18);
    EXPECT_FALSE(GameLayers::Contains(GameLayers::maskHumanAndWeapon, engine::Layers::NameToLayer("Ground")));
    EXPECT_TRUE(GameLayers::Contains(GameLayers::maskGround, engine::Layers::NameToLayer(GameLayers::Layer_Ground)));
    EXPECT_EQ(GameLayers::layerTeamHuman,
              (std::vector<int>{engine::Layers::NameToLayer("TeamRed"), engine::Layers::NameToLayer("TeamGreen"),
                                engine::Layers::NameToLayer("TeamYellow")}));
    for (const std::string& name : GameLayers::AllLayerNames) EXPECT_GE(engine::Layers::NameToLayer(name), 0) << name;
}

TEST(GameLayers, MasksFollowTheLayerTableTheEngineRunsOn) {
    // A mask read before the project's layers are known, or under other numbers, is worked out
    // again from its names when the table changes.
    engine::ProjectSettings s = engine::ProjectSettings::Neutral();
    s.layers[3] = "Ground";
    s.layers[7] = "TeamGreen";
    engine::ProjectSettings::SetCurrent(s);
    {
        engine::LogCapture log;
        EXPECT_EQ(static_cast<uint32_t>(GameLayers::maskGround), 1u << 3);
        // Only TeamGreen is in this table. The missing teams keep their places as -1, so an index
        // into the list still means the same team.
        EXPECT_EQ(GameLayers::layerTeamHuman, (std::vector<int>{-1, 7, -1}));
        EXPECT_TRUE(log.Contains("TeamRed"));
    }
    // Slot 3 is emptied so that the name stands only at 9; the mask must then go from 8 to 512.
    s.layers[3] = "";
    s.layers[9] = "Ground";
    engine::ProjectSettings::SetCurrent(s);
    EXPECT_EQ(static_cast<uint32_t>(GameLayers::maskGround), 1u << 9);
    EXPECT_EQ(engine::Layers::Add("TeamRed"), 1);
    // Adding a layer name must refresh the list too, without another SetCurrent.
    EXPECT_EQ(GameLayers::layerTeamHuman[0], 1);
    {
        // Booting brings the project's own table back, where Ground is layer 4. The block ends the
        // harness before the settings are reset below.
        engine::test::Harness h;
        ASSERT_TRUE(h.booted());
        EXPECT_EQ(static_cast<uint32_t>(GameLayers::maskGround), 1u << 4);
        EXPECT_EQ(static_cast<uint32_t>(GameLayers::maskDefaultAndUI), 0b11u);
    }
    engine::ProjectSettings::SetCurrent(engine::ProjectSettings::Neutral());
}

TEST(GameConst, MenusAndTextsCoverTheirKeys) {
    EXPECT_EQ(GameConst::actionLiving.size(), 13u);
    EXPECT_EQ(GameConst::actionLiving.front(), ObjectAction::Active);
    EXPECT_EQ(GameConst::actionLiving.back(), ObjectAction::CleanAnim);
    EXPECT_EQ(GameConst::miniActionFireArm,
              (std::vector<ObjectAction>{ObjectAction::Active, ObjectAction::AutoAim, ObjectAction::Freeze,
                                         ObjectAction::QuickHoldWeapon}));
    EXPECT_EQ(GameConst::DescriptionTutorials.size(), engine::EnumValues<TutorialType>().size());
    EXPECT_EQ(GameConst::PriorityMenuActionCategory.at(CategoryId::Living), 8);
    // Power is absent from the table, which differs from having priority 0.
    EXPECT_EQ(GameConst::PriorityMenuActionCategory.count(CategoryId::Power), 0u);
    EXPECT_EQ(GameConst::IndexsAroundTile.size(), 8u);
    EXPECT_EQ(GameConst::IndexsAroundTile[0], (IntPoint{-1, 1}));
    EXPECT_EQ(GameConst::GetRateLink(), engine::ServiceSettings::Current().storePageUrl);
}

}  // namespace
