#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "game/core/assets/AudioPaths.h"
#include "game/core/data/CurrencyType.h"
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabPaths.h"
#include "game/core/assets/SpriteMgr.h"
#include "game/core/assets/SpritePaths.h"
#include "game/core/data/TeamType.h"
#include "game/core/assets/UIPrefabPaths.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

bool InFolder(const std::string& path, const std::string& folder) { return path.rfind(folder + "/", 0) == 0; }

// --- What the game has built so far -----------------------------------------------------
// Each part that lands adds what it builds to these lists; every path those things use must
// then resolve to a file under resources/ that loads cleanly. Every effect of the template
// table and every sound and sprite of their tables are built already.

// Screens (their templates come from the screen table).
const std::vector<UIType> kBuiltScreens = {UIType::UIHome};
// Catalogue items (their template and menu picture come from the item table).
const std::vector<ObjectId> kBuiltItems = {
    // Building materials.
    ObjectId::Wall, ObjectId::WallHorz, ObjectId::BrickCube, ObjectId::Wood, ObjectId::Tree, ObjectId::Glass,
    ObjectId::Steel, ObjectId::SteelHorz, ObjectId::StructuralSteel, ObjectId::Iron1ton, ObjectId::IronBlock,
    ObjectId::IronBarrel, ObjectId::MetalWheel, ObjectId::WoodenFloor, ObjectId::WoodenStair, ObjectId::WoodChair,
    ObjectId::WoodWheel, ObjectId::StoneWall, ObjectId::Grass,
    // Ragdoll humans.
    ObjectId::TomatoMan2, ObjectId::PlasticMan2, ObjectId::WoodMan, ObjectId::MetalMan, ObjectId::AppleCat2,
    ObjectId::BananaCat2, ObjectId::ZombieMan,
    // Syringes.
    ObjectId::SyringeAcid, ObjectId::SyringeDead, ObjectId::SyringeZombie, ObjectId::SyringeRevive,
    // Outfits.
    ObjectId::MilitaryVest, ObjectId::MilitaryHelmet, ObjectId::MilitaryTrousers, ObjectId::MilitaryBoots,
    ObjectId::JohnwickVest, ObjectId::JohnwickHelmet, ObjectId::JohnwickTrousers, ObjectId::JohnwickBoots,
    ObjectId::MedicalVest, ObjectId::MedicalHelmet, ObjectId::MedicalTrousers, ObjectId::MedicalBoots,
    ObjectId::RockmanArmor, ObjectId::RockmanHelmet, ObjectId::RockmanTrousers, ObjectId::RockmanBoots,
    ObjectId::MotorArmor, ObjectId::MotorHelmet, ObjectId::MotorTrousers, ObjectId::MotorBoots,
    ObjectId::MusketeerSuit, ObjectId::MusketeerHelmet, ObjectId::MusketeerTrousers, ObjectId::MusketeerBoots,
    ObjectId::SpacesuitArmor, ObjectId::SpacesuitHelmet, ObjectId::SpacesuitTrousers, ObjectId::SpacesuitBoots};
// Template-table entries outside Effects/ (projectiles, tools, maps...).
const std::vector<EnumKey> kBuiltTemplates = {EnumKey(PrefabKey::TextureFreeze)};
// Base creatures of the mod editor.
const std::vector<ObjectId> kBuiltModTemplates = {};

template <typename T>
bool Listed(const std::vector<T>& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

struct UsedPath {
    enum class Kind { Template, Sound, Sprite };
    std::string source;  // where the game names the path, for the message
    std::string path;
    Kind kind = Kind::Template;
    std::string spriteName;  // the sprite of a sheet, or "" for a single sprite
};

std::vector<DataWeapon> ItemRows() {
    GameDataMgr data(nullptr);
    return data.dataWeapons;
}

// Every path the built part of the game uses, from the tables that name them.
std::vector<UsedPath> PathsOfWhatIsBuilt() {
    using Kind = UsedPath::Kind;
    std::vector<UsedPath> out;
    for (const auto& [key, path] : PrefabPaths::PrefabPath())
        if (InFolder(path, "Effects") || Listed(kBuiltTemplates, key))
            out.push_back({"template table, " + key.ToText(), path, Kind::Template, ""});
    for (const auto& [id, path] : PrefabPaths::ModTemplatePath())
        if (Listed(kBuiltModTemplates, id))
            out.push_back({"mod template table, " + engine::ToString(id), path, Kind::Template, ""});
    for (const auto& [type, path] : UIPrefabPaths::UIPrefabPath())
        if (Listed(kBuiltScreens, type)) out.push_back({"screen table, " + engine::ToString(type), path, Kind::Template, ""});
    out.push_back({"popup manager, toast", PopupMgr::kPopupTextPath, Kind::Template, ""});
    for (const auto& [id, path] : AudioPaths::dictAudioPaths())
        out.push_back({"sound table, " + engine::ToString(id), path, Kind::Sound, ""});
    for (const auto& [key, entry] : SpritePaths::SpritePaths())
        out.push_back({"sprite table, " + key.ToText(), entry.first, Kind::Sprite, entry.second});
    for (const auto& item : ItemRows()) {
        if (!Listed(kBuiltItems, item.id)) continue;
        const std::string row = "item table, " + engine::ToString(item.id);
        out.push_back({row + " prefabPath", item.prefabPath, Kind::Template, ""});
        out.push_back({row + " spriteUIPath", item.spriteUIPath, Kind::Sprite, ""});
    }
    return out;
}

// Loads what a path names, the way the game loads it, and says what went wrong.
::testing::AssertionResult Resolves(const UsedPath& used) {
    const std::string where = used.source + ": \"" + used.path + "\"";
    engine::LogCapture log;
    auto complaints = [&]() -> std::string {
        for (const auto& [level, line] : log.Lines())
            if (level != engine::LogLevel::Info) return line;
        return "";
    };
    if (used.kind == UsedPath::Kind::Sprite) {
        auto sprite = used.spriteName.empty() ? engine::LoadSprite(used.path) : engine::LoadSprite(used.path, used.spriteName);
        if (!sprite)
            return ::testing::AssertionFailure() << where << " gives no sprite"
                                                 << (used.spriteName.empty() ? "" : " \"" + used.spriteName + "\"") << " under "
                                                 << engine::Resources::Root() << " (" << complaints() << ")";
    } else {
        auto prefab = engine::Resources::Load<engine::GameObject>(used.path);
        if (!prefab)
            return ::testing::AssertionFailure() << where << " gives no template under " << engine::Resources::Root()
                                                 << " (" << complaints() << ")";
        if (used.kind == UsedPath::Kind::Sound) {
            auto* source = prefab->GetComponent<engine::AudioSource>();
            if (!source || !source->clip) return ::testing::AssertionFailure() << where << " is a template without a sound clip";
        }
    }
    if (std::string c = complaints(); !c.empty()) return ::testing::AssertionFailure() << where << " loads with complaints: " << c;
    return ::testing::AssertionSuccess();
}

// Loads a template path and reports what went wrong.
::testing::AssertionResult TemplateLoads(const std::string& path) { return Resolves({"listed", path, UsedPath::Kind::Template, ""}); }

}  // namespace

TEST(ShippedResources, EveryPathOfWhatIsBuiltResolvesToAShippedFile) {
    engine::test::Harness harness;
    const std::vector<UsedPath> paths = PathsOfWhatIsBuilt();
    size_t effects = 0, sounds = 0, sprites = 0;
    for (const UsedPath& used : paths) {
        EXPECT_TRUE(Resolves(used));
        effects += InFolder(used.path, "Effects");
        sounds += used.kind == UsedPath::Kind::Sound;
        sprites += used.kind == UsedPath::Kind::Sprite;
    }
    // The lists really hold what the tables name.
    EXPECT_GE(effects, 40u);
    EXPECT_EQ(sounds, AudioPaths::dictAudioPaths().size());
    EXPECT_GE(sprites, SpritePaths::SpritePaths().size());
}

// A damaged or missing file is caught, and the message names the path and the table.
TEST(ShippedResources, APathWithoutAFileIsNamedInTheFailure) {
    engine::test::Harness harness;
    const UsedPath missing{"item table, Knife prefabPath", "Items/Melee/NoSuchKnife", UsedPath::Kind::Template, ""};
    auto result = Resolves(missing);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("item table, Knife prefabPath: \"Items/Melee/NoSuchKnife\""), std::string::npos)
        << result.message();
    EXPECT_FALSE(Resolves({"sprite table", "UI/flags", UsedPath::Kind::Sprite, "flags_purple"}));
    // A template that is there but is no sound.
    EXPECT_FALSE(Resolves({"sound table", PopupMgr::kPopupTextPath, UsedPath::Kind::Sound, ""}));
}

// Listed things that are not built yet may already have their files; those load cleanly too.
TEST(ShippedResources, ListedFilesThatAreAlreadyThereLoad) {
    engine::test::Harness harness;
    auto shipped = [](const std::string& path) {
        return !engine::Resources::FindFile(typeid(engine::GameObject), path).empty();
    };
    for (const auto& [key, path] : PrefabPaths::PrefabPath()) {
        if (shipped(path)) {
            EXPECT_TRUE(TemplateLoads(path)) << key.ToText();
        }
    }
    for (const auto& [id, path] : PrefabPaths::ModTemplatePath()) {
        if (shipped(path)) {
            EXPECT_TRUE(TemplateLoads(path));
        }
    }
    for (const auto& [type, path] : UIPrefabPaths::UIPrefabPath()) {
        if (shipped(path)) {
            EXPECT_TRUE(TemplateLoads(path));
        }
    }
    for (const auto& item : ItemRows()) {
        const std::string row = "item table, " + engine::ToString(item.id);
        if (shipped(item.prefabPath)) {
            EXPECT_TRUE(Resolves({row, item.prefabPath, UsedPath::Kind::Template, ""}));
        }
        if (!engine::Resources::FindFile(typeid(engine::Sprite), item.spriteUIPath).empty()) {
            EXPECT_TRUE(Resolves({row, item.spriteUIPath, UsedPath::Kind::Sprite, ""}));
        }
    }
}

// The effects look like something: every one draws particles or a sprite, on the effects
// layers, and is made only of registered components.
TEST(ShippedResources, EveryEffectTemplateShowsSomething) {
    engine::test::Harness harness;
    for (const auto& [key, path] : PrefabPaths::PrefabPath()) {
        if (!InFolder(path, "Effects")) continue;
        SCOPED_TRACE(path);
        auto prefab = engine::Resources::Load<engine::GameObject>(path);
        ASSERT_TRUE(prefab);
        auto systems = prefab->GetComponentsInChildren<engine::ParticleSystem>(true);
        auto sprites = prefab->GetComponentsInChildren<engine::SpriteRenderer>(true);
        EXPECT_FALSE(systems.empty() && sprites.empty());
        for (auto* s : sprites) EXPECT_TRUE(s->sprite()) << s->gameObject()->name();
        for (auto* s : systems) {
            EXPECT_TRUE(s->looping || !s->bursts.empty() || s->rateOverTime > 0) << s->gameObject()->name();
            EXPECT_EQ(s->sortingLayerName(), "Effects") << s->gameObject()->name();
            EXPECT_GT(s->startLifetime, 0.0f);
        }
    }
}

class SpriteMgrTest : public ::testing::Test {
protected:
    engine::test::Harness harness;
    SpriteMgr sprites{nullptr};
};

TEST_F(SpriteMgrTest, ATeamFlagLoadsOnceFromTheSheet) {
    auto red = sprites.GetSprite(TeamType::Red);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->name(), "flags_red");
    EXPECT_EQ(sprites.GetSprite(TeamType::Red), red);
    EXPECT_EQ(sprites.dictSprites.size(), 1u);
    auto green = sprites.GetSprite(TeamType::Green), yellow = sprites.GetSprite(TeamType::Yellow);
    ASSERT_TRUE(green && yellow);
    EXPECT_EQ(green->name(), "flags_green");
    EXPECT_EQ(yellow->name(), "flags_yellow");
    EXPECT_EQ(green->texture(), red->texture()) << "one sheet, \"UI/flags\"";
    EXPECT_EQ(yellow->texture(), red->texture());
}

TEST_F(SpriteMgrTest, FlagsArePureTeamColours) {
    struct Case {
        TeamType team;
        bool r, g, b;
    };
    for (const Case& c : {Case{TeamType::Red, true, false, false}, Case{TeamType::Green, false, true, false},
                          Case{TeamType::Yellow, true, true, false}}) {
        SCOPED_TRACE(engine::ToString(c.team));
        auto flag = sprites.GetSprite(c.team);
        ASSERT_TRUE(flag);
        // The cloth's middle (right of the pole, upper part of the picture).
        const engine::Rect r = flag->rect();
        const engine::Rgba8 px = flag->texture()->GetPixel(static_cast<int>(r.x + r.width * 0.6f),
                                                           static_cast<int>(r.y + r.height * 0.7f));
        EXPECT_EQ(px.r > 200, c.r);
        EXPECT_EQ(px.g > 160, c.g);
        EXPECT_LT(px.b, 60);
        EXPECT_EQ(px.a, 255);
    }
}

TEST_F(SpriteMgrTest, GoldIsASingleSprite) {
    auto gold = sprites.GetSprite(CurrencyType::Gold);
    ASSERT_TRUE(gold);
    EXPECT_EQ(sprites.GetSprite(CurrencyType::Gold), gold);
    EXPECT_GT(gold->size().x, 0.2f);
}

TEST_F(SpriteMgrTest, AKeyWithoutASpriteIsCachedEmptyAndReportedOnce) {
    engine::LogCapture log;
    EXPECT_EQ(sprites.GetSprite(TeamType::None), nullptr);
    EXPECT_EQ(sprites.GetSprite(TeamType::None), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(sprites.dictSprites.count(EnumKey(TeamType::None)));
}
