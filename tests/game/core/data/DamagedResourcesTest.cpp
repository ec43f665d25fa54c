// The game started on a copy of its resources with a damaged item table: the bad row is
// reported with its file and line and left out, and the rest of the game comes up as usual.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include "support/GameBoot.h"

using namespace Tumblewick;
using gameboot::Game;

TEST(DamagedResources, ABadRowInTheShippedItemTableCostsThatItemOnly) {
    engine::test::ResourceCopy res;
    ASSERT_TRUE(res.ok());
    std::ifstream in(res.Path("Data/Items.csv"), std::ios::binary);
    std::string table{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    const std::string katana = "Katana,Katana,0.8,";
    ASSERT_NE(table.find(katana), std::string::npos);
    table.replace(table.find(katana), katana.size(), "Katana,Katana,heavy,");
    ASSERT_TRUE(res.Write("Data/Items.csv", table));

    engine::test::HarnessOptions o = gameboot::Quick();
    o.resourceDir = res.dir();
    engine::test::Harness h(o);
    engine::LogCapture log;
    ASSERT_TRUE(gameboot::BootToHome(h));
    std::string errors;
    for (auto& [level, line] : log.Lines())
        if (level == engine::LogLevel::Error) errors += line + "\n";
    EXPECT_NE(errors.find("Data/Items:3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("the row is left out"), std::string::npos) << errors;
    EXPECT_EQ(Game()->gameDataMgr->GetWeaponData(ObjectId::Katana), nullptr);
    EXPECT_NE(Game()->gameDataMgr->GetWeaponData(ObjectId::Knife), nullptr);
    EXPECT_NE(Game()->gameDataMgr->GetWeaponData(ObjectId::Axe), nullptr);
}
