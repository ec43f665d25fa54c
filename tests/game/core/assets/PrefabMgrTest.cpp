/*
 * Checks how enumeration keys lead to resource paths and from there to loaded templates. The table
 * tests pin the fixed path tables and the rule that a key includes its enumeration as well as its
 * number. The fixture tests fill the manager through Preload, from a given item list or from the
 * game data, and then ask for templates by key. Preload only registers paths; the first GetPrefab
 * loads a template and keeps it in its entry, so a key has to be registered before it can be asked
 * for.
 */
#include <gtest/gtest.h>
#include <set>
#include "game/core/data/DataWeapon.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/MapSlot.h"
#include "game/core/data/ObjectId.h"
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/assets/PrefabPaths.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

// Fills only the id and template path, the two fields these tests depend on.
DataWeapon Item(ObjectId id, std::string path) {
    DataWeapon w;
    w.id = id;
    w.prefabPath = std::move(path);
    return w;
}

}  // namespace

TEST(PrefabPathsTable, HoldsEveryPrefabKeyAndMapSlot) {
    const auto& table = PrefabPaths::PrefabPath();
    EXPECT_EQ(engine::EnumValues<PrefabKey>().size(), 87u);
    // 87 prefab keys and 5 map slots make 92. The lookups below show that each key is really
    // present.
    EXPECT_EQ(table.size(), 92u);
    for (PrefabKey k : engine::EnumValues<PrefabKey>()) EXPECT_TRUE(table.count(EnumKey(k))) << engine::ToString(k);
    for (MapSlot m : engine::EnumValues<MapSlot>()) EXPECT_TRUE(table.count(EnumKey(m))) << engine::ToString(m);
    EXPECT_EQ(static_cast<int>(PrefabKey::BulletPistol), 6);
    // Numbering starts at 0, so the last of the 87 keys is 86.
    EXPECT_EQ(static_cast<int>(PrefabKey::BlackOil), 86);
    EXPECT_EQ(static_cast<int>(MapSlot::Map5), 4);
}

TEST(PrefabPathsTable, PathsFollowTheFolderAndNameRules) {
    struct Row {
        EnumKey key;
        const char* path;
    };
    // Many of these file names cannot be worked out from the key, such as Rocket with rocketM72 or
    // LightningExplosion with ElectricShock, so a change to the table has to be matched here.
    const Row rows[] = {
        {PrefabKey::BaseCube, "Other/BaseCube"},
        {PrefabKey::BulletPistol, "Bullets/bulletPistol"},
        {PrefabKey::Arrow, "Bullets/arrow"},
        {PrefabKey::BulletShotGun, "Bullets/bulletShotgun"},
        {PrefabKey::Rocket, "Bullets/rocketM72"},
        {PrefabKey::BulletNavalTurret, "Bullets/BulletNaval"},
        {PrefabKey::HwachaArrow, "Bullets/hwachaArrow"},
        {PrefabKey::LaserBullet, "Bullets/laserBullet"},
        {PrefabKey::BulletAcidGun, "Bullets/acidBullet"},
        {PrefabKey::RocketExplosion, "Effects/RocketExplosion"},
        {PrefabKey::BloodEffect, "Effects/effectBlood"},
        {PrefabKey::LightningExplosion, "Effects/ElectricShock"},
        {PrefabKey::WoodSparkLoop, "Effects/woodSparkParticleLoop"},
        {PrefabKey::BloodSplash3, "Effects/BloodSplash3"},
        {PrefabKey::EbombExplosion, "Effects/EBombExplosion"},
        {PrefabKey::ShellsCasingAK47, "ShellsCase/ShellsCasingAK47"},
        {PrefabKey::SpringSpiral, "Tools/Spring"},
        {PrefabKey::Rope, "Tools/Rope"},
        {PrefabKey::TextureFreeze, "Other/freeze"},
        {PrefabKey::WoolSheep, "Other/SheepWool"},
        {MapSlot::Map1, "Maps/map1"},
        {MapSlot::Map3, "Maps/map3"},
    };
    for (const Row& r : rows) EXPECT_EQ(PrefabPaths::PrefabPath().at(r.key), r.path) << r.key.ToText();

    const auto& mods = PrefabPaths::ModTemplatePath();
    EXPECT_EQ(mods.size(), 4u);
    EXPECT_EQ(mods.at(ObjectId::TomatoMan2), "ModTemplate/templateModTomato");
    EXPECT_EQ(mods.at(ObjectId::Shotgun), "ModTemplate/templateModShotgun");
}

TEST(EnumKeys, EqualNumbersOfDifferentEnumerationsDiffer) {
    // Both keys hold the number 6 and differ only in their enumeration.
    const EnumKey bullet(PrefabKey::BulletPistol), item(static_cast<ObjectId>(6));
    EXPECT_FALSE(bullet == item);
    // An ordered map treats two keys as the same when neither sorts before the other, so the order
    // has to tell the enumerations apart too.
    EXPECT_TRUE(bullet < item || item < bullet);
    EXPECT_EQ(bullet, EnumKey(PrefabKey::BulletPistol));
    EXPECT_EQ(bullet.ToText(), "PrefabKey.BulletPistol");
    EXPECT_TRUE(item.Is<ObjectId>());
}

class PrefabMgrTest : public ::testing::Test {
protected:
    // Must stay ahead of the manager, so that the engine exists for the manager's whole life.
    engine::test::Harness harness;
    PrefabMgr prefabs{nullptr};
};

TEST_F(PrefabMgrTest, PreloadRegistersWithoutLoading) {
    prefabs.Preload({Item(ObjectId::Knife, "Effects/GlassBreakEffect"), Item(ObjectId::Pistol, "Effects/BombExplosion")});
    // The 92 table entries plus the two items given here.
    EXPECT_EQ(prefabs.dictPrefabs.size(), 94u);
    EXPECT_EQ(prefabs.dictModPrefabs.size(), 4u);
    for (auto& [key, entry] : prefabs.dictPrefabs) EXPECT_FALSE(entry._prefab) << key.ToText();
    // Asks the engine's own resource cache as well, since an empty entry alone would not show that
    // nothing was loaded.
    EXPECT_FALSE(engine::Resources::IsLoaded(typeid(engine::GameObject), "Effects/RocketExplosion"));
    EXPECT_EQ(prefabs.dictPrefabs.at(EnumKey(ObjectId::Pistol)).resoucePath, "Effects/BombExplosion");
}

TEST_F(PrefabMgrTest, ATemplateLoadsOnceAndStays) {
    // An empty item list still registers the 92 entries of the template table.
    prefabs.Preload(std::vector<DataWeapon>{});
    engine::GameObject* first = prefabs.GetPrefab(PrefabKey::RocketExplosion);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(prefabs.GetPrefab(PrefabKey::RocketExplosion), first);
    EXPECT_TRUE(first->isPrototype());
    // The entry holds the loaded template, which is how the second request gets the same pointer.
    EXPECT_EQ(prefabs.dictPrefabs.at(EnumKey(PrefabKey::RocketExplosion))._prefab.get(), first);
}

TEST_F(PrefabMgrTest, KeysOfDifferentEnumerationsGiveDifferentTemplates) {
    // The item with number 6 points at another template than PrefabKey 6.
    const ObjectId six = static_cast<ObjectId>(static_cast<int>(PrefabKey::BulletPistol));
    prefabs.Preload({Item(six, "Effects/GlassBreakEffect")});
    // Points the bullet at an effect template, so the test does not depend on a bullet file and
    // the two results have different names.
    prefabs.dictPrefabs.at(EnumKey(PrefabKey::BulletPistol)) = PrefabEntry("Effects/RocketExplosion");
    engine::GameObject* bullet = prefabs.GetPrefab(PrefabKey::BulletPistol);
    engine::GameObject* item = prefabs.GetPrefab(six);
    ASSERT_TRUE(bullet && item);
    EXPECT_NE(bullet, item);
    EXPECT_EQ(item->name(), "GlassBreakEffect");
}

TEST_F(PrefabMgrTest, AMissingTemplateGivesNothingAndIsTriedAgain) {
    prefabs.Preload(std::vector<DataWeapon>{});
    EXPECT_EQ(prefabs.dictPrefabs.at(EnumKey(MapSlot::Map3)).resoucePath, "Maps/map3");
    // A reference into the dictionary, so the test both changes the path that GetPrefab reads and
    // sees what it stores.
    auto& entry = prefabs.dictPrefabs.at(EnumKey(MapSlot::Map3));
    entry.resoucePath = "Maps/NoSuchMap";
    // Each attempt has its own log, so the second message proves that the failure was not
    // remembered. The sprite manager does the opposite: it caches an empty result and reports it
    // once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        engine::LogCapture log;
        EXPECT_EQ(prefabs.GetPrefab(MapSlot::Map3), nullptr);
        EXPECT_FALSE(entry._prefab);
        EXPECT_TRUE(log.Contains("Maps/NoSuchMap")) << "attempt " << attempt;
    }
}

TEST_F(PrefabMgrTest, UnknownKeysAndRepeatedItemsAreReported) {
    {
        engine::LogCapture log;
        // The first row of a repeated item wins, and the report names the item.
        prefabs.Preload({Item(ObjectId::Axe, "Effects/BombExplosion"), Item(ObjectId::Axe, "Effects/RocketExplosion")});
        EXPECT_TRUE(log.Contains("Axe"));
        EXPECT_EQ(prefabs.dictPrefabs.at(EnumKey(ObjectId::Axe)).resoucePath, "Effects/BombExplosion");
    }
    engine::LogCapture log;
    // Katana was never registered, so there is no path to try. The message gives the key with its
    // enumeration.
    EXPECT_EQ(prefabs.GetPrefab(ObjectId::Katana), nullptr);
    EXPECT_TRUE(log.Contains("ObjectId.Katana"));
    EXPECT_EQ(prefabs.GetModPrefab(ObjectId::Knife), nullptr);
    prefabs.Preload(std::vector<DataWeapon>{});  // a second fill changes nothing
    // 92 table entries plus the Axe, which stays although the second list does not contain it.
    EXPECT_EQ(prefabs.dictPrefabs.size(), 93u);
}

TEST_F(PrefabMgrTest, PreloadReadsTheItemTableOfTheGameData) {
    GameDataMgr data(nullptr);
    ASSERT_FALSE(data.dataWeapons.empty());
    // Preload without a list takes its rows from this link, so it has to be set first.
    prefabs.links.gameDataMgr = &data;
    prefabs.Preload();
    // The sum also requires unique item ids, because a repeated id would be registered once and
    // leave the count short.
    EXPECT_EQ(prefabs.dictPrefabs.size(), 92u + data.dataWeapons.size());
    for (const DataWeapon& w : data.dataWeapons)
        EXPECT_EQ(prefabs.dictPrefabs.at(EnumKey(w.id)).resoucePath, w.prefabPath) << engine::ToString(w.id);
}

TEST_F(PrefabMgrTest, RandomBloodSplashesComeAQuarterOfTheTimeEach) {
    prefabs.Preload(std::vector<DataWeapon>{});
    std::map<engine::GameObject*, int> counts;
    const int draws = 4000;
    // A failed load would be counted under a null key, which the loop below rejects.
    for (int i = 0; i < draws; ++i) ++counts[prefabs.GetRandomBloodPrefab()];
    ASSERT_EQ(counts.size(), 4u);
    std::set<std::string> names;
    for (auto& [prefab, n] : counts) {
        ASSERT_NE(prefab, nullptr);
        names.insert(prefab->name());
        // Expects 1000 of each, give or take 160. The usual spread for 4000 fair draws is about
        // 27, so chance alone will hardly ever fail this.
        EXPECT_NEAR(n, draws / 4, draws * 0.04) << prefab->name();
    }
    EXPECT_EQ(names, (std::set<std::string>{"BloodSplash1", "BloodSplash2", "BloodSplash3", "BloodSplash4"}));
}
