/*
 * Runs the game's data manager over two sets of tables: the shipped ones, loaded once and shared
 * by the ShippedTables tests, and small faulty ones that the BrokenTables tests write under a
 * temporary resource root. Loading happens in the manager's constructor and problems go to the
 * log, so a LogCapture must exist before the manager does. Tests then query the catalogue and
 * search the captured text for a table name and line. Constructing a manager also refills lists in
 * GameConst, so their content depends on which manager was made last.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include "game/core/utils/GameConst.h"
#include "game/core/data/GameDataMgr.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Number.h"
#include "game/core/utils/CommaLocale.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

size_t ErrorCount(const engine::LogCapture& log) { return log.Count(engine::LogLevel::Error); }

std::string Errors(const engine::LogCapture& log) {
    std::string all;
    for (auto& [level, line] : log.Lines())
        if (level == engine::LogLevel::Error) all += line + "\n";
    return all;
}

// One manager is built for the whole suite and shared, so a test that changed its tables would
// change what later tests see.
class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The capture comes before the manager to catch what the constructor logs. The text is
        // copied out because the capture ends with this function.
        engine::LogCapture log;
        data = new GameDataMgr(nullptr);
        errors = Errors(log);
    }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
    }
    static GameDataMgr* data;
    static std::string errors;
};
GameDataMgr* ShippedTables::data = nullptr;
std::string ShippedTables::errors;

TEST_F(ShippedTables, LoadWithoutErrors) { EXPECT_EQ(errors, ""); }

TEST_F(ShippedTables, HoldOneRecordPerCatalogueId) {
    std::map<ObjectId, int> seen;
    // Counting rows per id shows a missing id as 0 and a repeated one as 2 or more.
    for (const DataWeapon& item : data->dataWeapons) seen[item.id]++;
    for (ObjectId id : engine::EnumValues<ObjectId>()) {
        if (id == ObjectId::None) {
            EXPECT_EQ(seen.count(id), 0u) << "None stands for no item";
            continue;
        }
        EXPECT_EQ(seen[id], 1) << engine::ToString(id);
        const DataWeapon* record = data->GetWeaponData(id);
        ASSERT_NE(record, nullptr) << engine::ToString(id);
        EXPECT_FALSE(record->name.empty()) << engine::ToString(id);
        EXPECT_FALSE(record->prefabPath.empty()) << engine::ToString(id);
        EXPECT_TRUE(record->isHideItem || !record->spriteUIPath.empty()) << engine::ToString(id);
    }
    // With one row for each listed id and no row for None, the sizes can differ only through a row
    // whose id the enum does not list.
    EXPECT_EQ(data->dataWeapons.size(), engine::EnumValues<ObjectId>().size() - 1);
}

TEST_F(ShippedTables, HoldOneActionRecordPerAction) {
    // Equal sizes, together with a successful lookup for each action below, leave no room for a
    // repeated or foreign row.
    EXPECT_EQ(data->dataActions.size(), engine::EnumValues<ObjectAction>().size());
    for (ObjectAction a : engine::EnumValues<ObjectAction>()) {
        const DataAction* record = data->GetActionData(a);
        ASSERT_NE(record, nullptr) << engine::ToString(a);
        EXPECT_FALSE(record->spritePath.empty());
    }
}

TEST_F(ShippedTables, KeepTuningNumbersInTheInvariantFormat) {
    for (const DataWeapon& item : data->dataWeapons) {
        const std::string* paras[] = {&item.para1, &item.para2, &item.para3, &item.para4, &item.para5};
        for (int i = 0; i < 5; ++i) {
            // i counts from 0, so the text columns are para3 to para5 for a living item (human
            // flag, material, body-part table) and para2 for clothes. The other columns must parse
            // as a float or be empty.
            const bool text = (item.groupType == CategoryId::Living && i >= 2) ||
                              (item.groupType == CategoryId::Clothes && i == 1);
            if (text || paras[i]->empty()) continue;
            EXPECT_TRUE(engine::ParseFloat(*paras[i]).has_value())
                << engine::ToString(item.id) << " para" << i + 1 << " = " << *paras[i];
        }
    }
}

TEST_F(ShippedTables, GiveEveryLivingItemItsCharacter) {
    GameDataMgr fresh(nullptr);  // the constants' lists follow the last manager made
    std::vector<ObjectId> living = data->GetWeaponsOfGroup(CategoryId::Living);
    EXPECT_EQ(GameConst::itemsLiving, living);
    for (ObjectId id : living) {
        const DataWeapon* record = data->GetWeaponData(id);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(engine::ParseBool(record->para3).has_value()) << engine::ToString(id);
        // An empty para5 marks a creature without a body-part table, so there are no parts or
        // health to check.
        if (record->para5.empty()) continue;
        EXPECT_FALSE(data->dictCsvDataChar[id].empty()) << engine::ToString(id);
        EXPECT_GT(data->GetTotalHealth(id), 0.0f) << engine::ToString(id);
    }
    for (ObjectId human : {ObjectId::TomatoMan2, ObjectId::PlasticMan2, ObjectId::MetalMan, ObjectId::WoodMan,
                           ObjectId::ZombieMan})
        EXPECT_NE(std::find(GameConst::humansId.begin(), GameConst::humansId.end(), human), GameConst::humansId.end());
    for (ObjectId creature : {ObjectId::AlienBug, ObjectId::ToiletMonster, ObjectId::ToiletHydra})
        EXPECT_EQ(std::find(GameConst::humansId.begin(), GameConst::humansId.end(), creature), GameConst::humansId.end());
}

// The tables hold decimal points; a player whose phone writes decimal commas gets the same
// numbers.
TEST_F(ShippedTables, ReadTheSameUnderACommaLocale) {
    // Held outside the block, so the comparison runs after the locale object is gone, on values
    // that were read under it.
    std::unique_ptr<GameDataMgr> local;
    std::string errorsThere;
    {
        twtest::CommaLocale comma;
        RecordProperty("locale", comma.name());
        TW_REQUIRE_COMMA_LOCALE(comma);
        engine::LogCapture log;
        local = std::make_unique<GameDataMgr>(nullptr);
        errorsThere = Errors(log);
    }
    EXPECT_EQ(errorsThere, "");
    ASSERT_EQ(local->dataWeapons.size(), data->dataWeapons.size());
    for (size_t i = 0; i < data->dataWeapons.size(); ++i) {
        const DataWeapon& a = data->dataWeapons[i];
        const DataWeapon& b = local->dataWeapons[i];
        EXPECT_EQ(a.mass, b.mass) << engine::ToString(a.id);
        EXPECT_EQ(a.damage, b.damage) << engine::ToString(a.id);
        EXPECT_EQ(a.rotationSpawnZ, b.rotationSpawnZ) << engine::ToString(a.id);
    }
    EXPECT_EQ(local->GetTotalMass(ObjectId::TomatoMan2), data->GetTotalMass(ObjectId::TomatoMan2));
    // Two managers that misread a number in the same way would still agree, so one value is also
    // checked against a fixed number.
    EXPECT_EQ(local->GetWeaponData(ObjectId::Knife)->mass, 0.3f);
    GameDataMgr restore(nullptr);  // the constants' lists follow the last manager made
}

TEST_F(ShippedTables, AnswerCharacterQueries) {
    // These are sums of floats, hence the small tolerance. The legs come to 1.1 + 0.9 + 0.5 = 2.5
    // and the arms to 0.4 + 0.2 = 0.6.
    EXPECT_NEAR(data->GetTotalMass(ObjectId::TomatoMan2), 8.0f, 1e-4f);
    EXPECT_NEAR(data->GetLegMass(ObjectId::TomatoMan2), 1.1f + 0.9f + 0.5f, 1e-5f);
    EXPECT_NEAR(data->GetArmMass(ObjectId::TomatoMan2), 0.4f + 0.2f, 1e-5f);
    const DataCharacter* head = data->GetBodyPartData(ObjectId::TomatoMan2, BodyPartType::Head);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->health, 60.0f);
    // A toilet man has no legs: its leg mass is 0, not an error.
    engine::LogCapture log;
    EXPECT_EQ(data->GetLegMass(ObjectId::ToiletMonster), 0.0f);
    EXPECT_EQ(ErrorCount(log), 0u);
    // Unlike a body without legs, an item without any body parts is an error. The answers are
    // still null and 0, and at least one of these two queries has to log it, so the check for no
    // errors must come before them.
    EXPECT_EQ(data->GetBodyPartData(ObjectId::Knife, BodyPartType::Head), nullptr);
    EXPECT_EQ(data->GetTotalMass(ObjectId::Knife), 0.0f);
    EXPECT_GT(ErrorCount(log), 0u);
}

TEST_F(ShippedTables, AnswerCategoryQueries) {
    EXPECT_EQ(data->GetCategory(ObjectId::Pistol), CategoryId::FireArm);
    EXPECT_EQ(data->GetCategory(ObjectId::Rope), CategoryId::Tool);
    // FireArm is also a real category, so this answer does not tell whether the id has a row; a
    // null from GetWeaponData does.
    EXPECT_EQ(data->GetCategory(ObjectId::None), CategoryId::FireArm);  // no row: the fallback
    EXPECT_EQ(data->GetWeaponsOfGroup(CategoryId::Power),
              (std::vector<ObjectId>{ObjectId::Blast, ObjectId::Pull, ObjectId::Lightning, ObjectId::Fire,
                                     ObjectId::LevelWater, ObjectId::LevelAcid, ObjectId::LevelLava}));
    std::vector<DataAction> living = data->GetActionsOfCategory(CategoryId::Living);
    ASSERT_EQ(living.size(), GameConst::actionLiving.size());
    for (size_t i = 0; i < living.size(); ++i) EXPECT_EQ(living[i].actionId, GameConst::actionLiving[i]);
    EXPECT_TRUE(data->GetActionsOfCategory(CategoryId::Power).empty());
    // Uses count because operator[] would add the missing entry to the shared manager.
    EXPECT_EQ(data->dictMiniActionOfCategoryItem.count(CategoryId::Tool), 0u);
    EXPECT_EQ(data->dictMiniActionOfCategoryItem[CategoryId::FireArm], GameConst::miniActionFireArm);
}

TEST(CatalogueLocks, BuiltInListLocksForTheRunUntilUnlocked) {
    GameDataMgr data(nullptr);
    // No remote source is set here, so the built-in list applies. Time alone does not open an item
    // that was not unlocked: it is still locked at 1e6.
    data.LoadItemLock();
    EXPECT_TRUE(data.IsItemLocked(ObjectId::TeslaGun, 0));
    EXPECT_TRUE(data.IsItemLocked(ObjectId::TeslaGun, 1e6));
    EXPECT_FALSE(data.IsItemLocked(ObjectId::Knife, 0));
    // Unlocked with the built-in duration (-1): for the rest of the run.
    data.lockItems[ObjectId::TeslaGun] = GameDataMgr::kUnlockedForRun;
    EXPECT_FALSE(data.IsItemLocked(ObjectId::TeslaGun, 10));
    EXPECT_FALSE(data.IsItemLocked(ObjectId::TeslaGun, 1e6));
    // A new run starts locked again.
    GameDataMgr next(nullptr);
    next.LoadItemLock();
    EXPECT_TRUE(next.IsItemLocked(ObjectId::TeslaGun, 0));
}

TEST(CatalogueLocks, AnUnlockWithADurationRunsOut) {
    GameDataMgr data(nullptr);
    data.remote.unlockDuration = [] { return 300.0; };
    // The entry holds the time of the unlock. With a duration of 300 it lasts up to and including
    // 100 + 300 = 400, and at 400.5 the item is locked again.
    data.lockItems[ObjectId::Pistol] = 100;
    EXPECT_FALSE(data.IsItemLocked(ObjectId::Pistol, 400));
    EXPECT_TRUE(data.IsItemLocked(ObjectId::Pistol, 400.5));
}

TEST(CatalogueLocks, RemoteListsSkipBadPiecesAndLoadOnce) {
    GameDataMgr data(nullptr);
    data.remote.itemLock = [] { return std::string("Pistol,NotAnItem,pistol,, Javelin ,9999"); };
    data.remote.hideItemAndroid = [] { return std::string("Knife,Nope"); };
    data.LoadItemLock();
    // Of the six pieces two give entries: Pistol, and Javelin once its blanks are trimmed. The
    // unknown name, the empty piece and 9999 are dropped, and pistol adds no entry of its own.
    EXPECT_EQ(data.lockItems.size(), 2u);
    EXPECT_EQ(data.lockItems.count(ObjectId::Pistol), 1u);
    EXPECT_EQ(data.lockItems.count(ObjectId::Javelin), 1u);
    EXPECT_EQ(data.hideItemsAndroid, std::vector<ObjectId>{ObjectId::Knife});
    EXPECT_TRUE(data.IsItemHidden(ObjectId::Knife));

    // A second load keeps the first list, so a remote value that changes later does not reach this
    // manager's locks.
    data.remote.itemLock = [] { return std::string("Axe"); };
    data.LoadItemLock();
    EXPECT_EQ(data.lockItems.count(ObjectId::Axe), 0u);

    data.LoadNewItems();
    EXPECT_TRUE(data.IsNewItem(ObjectId::Javelin));
    EXPECT_TRUE(data.IsNewItem(ObjectId::WoodChair));
    EXPECT_FALSE(data.IsNewItem(ObjectId::Pistol));
}

TEST(CatalogueLocks, WithoutARemoteHiddenListOnlyFlaggedItemsHide) {
    GameDataMgr data(nullptr);
    data.LoadItemLock();
    EXPECT_TRUE(data.hideItemsAndroid.empty());
    for (const DataWeapon& item : data.dataWeapons) EXPECT_EQ(data.IsItemHidden(item.id), item.isHideItem);
}

TEST(MobFiles, NamesCompareExactly) {
    GameDataMgr data(nullptr);
    EXPECT_FALSE(data.HasMobFileNamed("Bob"));
    auto mob = std::make_shared<DataMobFile>();
    mob->itemName = "Bob";
    data.AddMobFile(mob);
    EXPECT_TRUE(data.HasMobFileNamed("Bob"));
    EXPECT_FALSE(data.HasMobFileNamed("bob"));
    // Compares pointers: the manager holds the caller's own object, not a copy.
    EXPECT_EQ(data.dataMob.front(), mob);
}

// Tables the tests write themselves, under a resource root of their own.
class BrokenTables : public ::testing::Test {
protected:
    // The root must be switched before a test builds its manager, so that the table paths resolve
    // inside the temporary folder.
    void SetUp() override {
        root = engine::test::MakeTempFolder("tw-core-tables-");
        engine::Resources::SetRoot(root);
    }
    // The resource root is moved off the folder before the folder is deleted. With an error_code,
    // remove_all reports a failed removal there instead of throwing out of the teardown.
    void TearDown() override {
        engine::Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // path includes the .csv ending, which the table paths and the messages leave out. ASSERT
    // needs a void function and returns from this helper alone, so the test body goes on after a
    // failed write.
    void Write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteText(engine::Files::Join(root, path), text));
    }
    // "Dup" gives Broken/DupItems and Broken/DupActions. Tables are read once per path, so a test
    // needs a name that no other test uses.
    GameDataMgr::TablePaths Paths(const std::string& name) {
        return {"Broken/" + name + "Items", "Broken/" + name + "Actions"};
    }
    const std::string header = "id,name,mass,damage,groupType,spriteUIPath,prefabPath,para3,para5\n";
    // Characters (living rows with a body-part table) also name their material.
    const std::string characterHeader = "id,name,mass,damage,groupType,spriteUIPath,prefabPath,para3,para4,para5\n";
    std::string root;
};

TEST_F(BrokenTables, ARepeatedItemIsReportedWithItsLineAndIgnored) {
    Write("Broken/DupItems.csv", header + "Pistol,Pistol,0.5,25,FireArm,S/P,I/P\nKnife,Knife,0.3,20,Stabbing,S/K,I/K\n"
                                          "Pistol,Other,9,9,Explosive,S/X,I/X\n");
    Write("Broken/DupActions.csv", "actionId,name\nActive,Active\nFlip,Flip\nActive,Again\n");
    engine::LogCapture log;
    GameDataMgr data(nullptr, Paths("Dup"));
    EXPECT_TRUE(log.Contains("Broken/DupItems:4")) << Errors(log);
    EXPECT_TRUE(log.Contains("Broken/DupActions:4")) << Errors(log);
    ASSERT_EQ(data.dataWeapons.size(), 2u);
    EXPECT_EQ(data.GetWeaponData(ObjectId::Pistol)->name, "Pistol");
    EXPECT_EQ(data.GetWeaponsOfGroup(CategoryId::Explosive).size(), 0u);
    EXPECT_EQ(data.GetActionData(ObjectAction::Active)->name, "Active");
    EXPECT_EQ(data.dataActions.size(), 2u);
}

TEST_F(BrokenTables, ALivingRowWithoutAHumanFlagIsReported) {
    // The first flag is not a bool and the second is empty. Both rows are reported yet kept as
    // living items, and neither counts as human.
    Write("Broken/FlagItems.csv", header + "TomatoMan2,Tomato,8,0,Living,S/T,I/T,maybe,\nWoodMan,Wood,8,0,Living,S/W,I/W,\n");
    Write("Broken/FlagActions.csv", "actionId\nActive\n");
    engine::LogCapture log;
    GameDataMgr data(nullptr, Paths("Flag"));
    EXPECT_TRUE(log.Contains("Broken/FlagItems:2")) << Errors(log);
    EXPECT_TRUE(log.Contains("Broken/FlagItems:3")) << Errors(log);
    EXPECT_EQ(GameConst::itemsLiving.size(), 2u);
    EXPECT_TRUE(GameConst::humansId.empty());
}

TEST_F(BrokenTables, ABadCellCostsOnlyItsRow) {
    Write("Broken/CellItems.csv", header + "Knife,Knife,0.3,20,Stabbing,S/K,I/K\nAxe,Axe,heavy,40,Stabbing,S/A,I/A\n"
                                           "Katana,Katana,0.8,35,Stabbing,S/Ka,I/Ka\n");
    Write("Broken/CellActions.csv", "actionId\nActive\nNoSuchAction\nFlip\n");
    engine::LogCapture log;
    GameDataMgr data(nullptr, Paths("Cell"));
    EXPECT_TRUE(log.Contains("Broken/CellItems:3")) << Errors(log);
    EXPECT_TRUE(log.Contains("Broken/CellActions:3")) << Errors(log);
    EXPECT_EQ(data.dataWeapons.size(), 2u);
    EXPECT_NE(data.GetWeaponData(ObjectId::Knife), nullptr);
    EXPECT_NE(data.GetWeaponData(ObjectId::Katana), nullptr) << "the rows after the bad one still load";
    EXPECT_EQ(data.GetCategory(ObjectId::Axe), CategoryId::FireArm);
    EXPECT_EQ(data.dataActions.size(), 2u);
}

TEST_F(BrokenTables, RowsWithoutAnIdAndAnOpenQuoteAreReported) {
    // A row without an id would otherwise stand for the first item (Knife).
    Write("Broken/KeyItems.csv", header + ",Nameless,1,1,Material,S/N,I/N\nAxe,Axe,1.2,40,Stabbing,S/A,I/A\n"
                                          "Katana,\"Kat,0.8,35,Stabbing,S/Ka,I/Ka\nBomb,Bomb,2,90,Explosive,S/B,I/B\n");
    // Lost is a row of one cell, so its actionId is missing, which is reported just like the empty
    // id in the item table.
    Write("Broken/KeyActions.csv", "name,actionId\nActive,Active\nLost\n");
    engine::LogCapture log;
    GameDataMgr data(nullptr, Paths("Key"));
    EXPECT_TRUE(log.Contains("Broken/KeyItems:2")) << Errors(log);
    EXPECT_TRUE(log.Contains("Broken/KeyItems:4")) << Errors(log);
    EXPECT_TRUE(log.Contains("Broken/KeyActions:3")) << Errors(log);
    EXPECT_EQ(data.GetWeaponData(ObjectId::Knife), nullptr);
    ASSERT_EQ(data.dataWeapons.size(), 1u) << "the rows from the open quote on are lost, the ones before kept";
    EXPECT_EQ(data.dataWeapons[0].id, ObjectId::Axe);
    EXPECT_EQ(data.dataActions.size(), 1u);
}

TEST_F(BrokenTables, ALoneQuoteOnTheLastLineKeepsTheRowBeforeIt) {
    Write("Broken/LoneItems.csv", header + "Knife,Knife,0.3,20,Stabbing,S/K,I/K\nAxe,Axe,1.2,40,Stabbing,S/A,I/A\n\"");
    Write("Broken/LoneActions.csv", "actionId,name\nActive,Active\nFlip,Flip\n\"\n");
    engine::LogCapture log;
    GameDataMgr data(nullptr, Paths("Lone"));
    EXPECT_TRUE(log.Contains("Broken/LoneItems:4: a quoted cell opened here is never closed")) << Errors(log);
    EXPECT_TRUE(log.Contains("Broken/LoneActions:4: a quoted cell opened here is never closed")) << Errors(log);
    ASSERT_EQ(data.dataWeapons.size(), 2u);
    EXPECT_EQ(data.dataWeapons[1].id, ObjectId::Axe);
    EXPECT_EQ(data.dataActions.size(), 2u);
    EXPECT_NE(data.GetActionData(ObjectAction::Flip), nullptr);
}

TEST_F(BrokenTables, MissingTablesGiveEmptyCataloguesWithAMessage) {
    // No file is written for these paths. Construction must still finish, and queries must give
    // their fallback or an empty list.
    engine::LogCapture log;
    GameDataMgr data(nullptr, Paths("Absent"));
    EXPECT_TRUE(log.Contains("Broken/AbsentItems")) << Errors(log);
    EXPECT_TRUE(log.Contains("Broken/AbsentActions")) << Errors(log);
    EXPECT_TRUE(data.dataWeapons.empty());
    EXPECT_EQ(data.GetCategory(ObjectId::Pistol), CategoryId::FireArm);
    EXPECT_TRUE(data.GetWeaponsOfGroup(CategoryId::Power).empty());
}

TEST_F(BrokenTables, CharacterTablesReportRepeatsAndMissingFiles) {
    Write("Broken/CharItems.csv", characterHeader + "TomatoMan2,Tomato,8,0,Living,S/T,I/T,True,Meat,Broken/Tomato\n"
                                                    "WoodMan,Wood,8,0,Living,S/W,I/W,True,Wood,Broken/NoSuchTable\n");
    Write("Broken/CharActions.csv", "actionId\nActive\n");
    Write("Broken/Tomato.csv", "bodyType,mass,health\nHead,1,50\nFoot,0.5,30\nHead,9,9\n");
    engine::LogCapture log;
    GameDataMgr data(nullptr, Paths("Char"));
    EXPECT_TRUE(log.Contains("Broken/Tomato:4")) << Errors(log);
    EXPECT_TRUE(log.Contains("Broken/NoSuchTable")) << Errors(log);
    // The repeated Head row with mass 9 is ignored, so the total is 1 + 0.5 = 1.5.
    EXPECT_EQ(data.GetBodyPartData(ObjectId::TomatoMan2, BodyPartType::Head)->mass, 1.0f);
    EXPECT_EQ(data.GetTotalMass(ObjectId::TomatoMan2), 1.5f);
    EXPECT_EQ(data.dictCsvDataChar.count(ObjectId::WoodMan), 0u);
}

// A character stands by the forces of its body's material, so a row naming no material those
// forces exist for is refused where it stands, and the other characters still load.
TEST_F(BrokenTables, ACharacterOfNoSupportedMaterialIsRefusedWithItsLine) {
    struct Case {
        const char* material;
        bool loads;
    };
    // Material names match in any letter case, while a number such as 4 and an empty cell are
    // refused.
    const Case cases[] = {{"Meat", true}, {"plastic", true}, {"WOOD", true}, {"Metal", true}, {"Concrete", false},
                          {"Fabric", false}, {"None", false}, {"", false},        {"4", false},     {"Steel", false}};
    Write("Broken/Part.csv", "bodyType,mass,health\nHead,1,50\n");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        // A table of its own per case (tables are read once per path).
        const std::string name = "Mat" + std::to_string(++n);
        Write("Broken/" + name + "Actions.csv", "actionId\nActive\n");
        Write("Broken/" + name + "Items.csv", characterHeader + "Knife,Knife,0.3,20,Stabbing,S/K,I/K,,,\n" +
                                         "TomatoMan2,Tomato,8,0,Living,S/T,I/T,True," + c.material + ",Broken/Part\n" +
                                         "WoodMan,Wood,8,0,Living,S/W,I/W,True,Wood,Broken/Part\n" +
                                         "AlienBug,Bug,1,1,Living,S/A,I/A,False,Stone,\n");
        engine::LogCapture log;
        GameDataMgr data(nullptr, Paths(name));
        EXPECT_EQ(data.GetWeaponData(ObjectId::TomatoMan2) != nullptr, c.loads);
        EXPECT_EQ(log.Contains("Broken/" + name + "Items:3"), !c.loads) << Errors(log);
        EXPECT_EQ(data.dictCsvDataChar.count(ObjectId::TomatoMan2), c.loads ? 1u : 0u);
        EXPECT_NE(data.GetWeaponData(ObjectId::WoodMan), nullptr);
        // The material of this row is Stone, but its para5 is empty, so the material does not cost
        // it its place.
        EXPECT_NE(data.GetWeaponData(ObjectId::AlienBug), nullptr) << "a creature without a body-part table is no character";
        EXPECT_NE(data.GetWeaponData(ObjectId::Knife), nullptr);
    }
}

}  // namespace
