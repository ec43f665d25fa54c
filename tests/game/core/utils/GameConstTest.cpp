#include <gtest/gtest.h>
#include <bitset>
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameLayers.h"
#include "engine/core/Layers.h"

using namespace Tumblewick;

namespace {

int Bits(uint32_t mask) { return static_cast<int>(std::bitset<32>(mask).count()); }

TEST(GameLayers, MasksHoldTheirNamedLayers) {
    EXPECT_EQ(GameLayers::AllLayerNames.size(), 22u);
    EXPECT_EQ(Bits(GameLayers::maskCanSelect), 21);
    EXPECT_EQ(Bits(GameLayers::maskDefaultAndUI), 2);
    for (const char* name : {"Human", "Weapon", "Human1", "Human12", "Human13", "TeamRed", "TeamGreen", "TeamYellow"})
        EXPECT_TRUE(GameLayers::Contains(GameLayers::maskHumanAndWeapon, engine::Layers::NameToLayer(name))) << name;
    EXPECT_EQ(Bits(GameLayers::maskHumanAndWeapon), 18);
    EXPECT_FALSE(GameLayers::Contains(GameLayers::maskHumanAndWeapon, engine::Layers::NameToLayer("Ground")));
    EXPECT_TRUE(GameLayers::Contains(GameLayers::maskGround, engine::Layers::NameToLayer(GameLayers::Layer_Ground)));
    EXPECT_EQ(GameLayers::layerTeamHuman,
              (std::vector<int>{engine::Layers::NameToLayer("TeamRed"), engine::Layers::NameToLayer("TeamGreen"),
                                engine::Layers::NameToLayer("TeamYellow")}));
    for (const std::string& name : GameLayers::AllLayerNames) EXPECT_GE(engine::Layers::NameToLayer(name), 0) << name;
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
    EXPECT_EQ(GameConst::PriorityMenuActionCategory.count(CategoryId::Power), 0u);
    EXPECT_EQ(GameConst::IndexsAroundTile.size(), 8u);
    EXPECT_EQ(GameConst::IndexsAroundTile[0], (IntPoint{-1, 1}));
    EXPECT_EQ(GameConst::GetRateLink(), GameConst::LINK_RATE_ANDROID);
}

}  // namespace
