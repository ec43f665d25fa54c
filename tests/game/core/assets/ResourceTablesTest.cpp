#include <gtest/gtest.h>
#include "game/core/assets/AudioPaths.h"
#include "game/core/data/CurrencyType.h"
#include "game/core/assets/PrefabPaths.h"
#include "game/core/assets/SpriteMgr.h"
#include "game/core/assets/SpritePaths.h"
#include "game/core/data/TeamType.h"
#include "game/core/assets/UIPrefabPaths.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

bool InFolder(const std::string& path, const std::string& folder) { return path.rfind(folder + "/", 0) == 0; }

// Loads a template path and reports what went wrong.
::testing::AssertionResult TemplateLoads(const std::string& path) {
    engine::LogCapture log;
    auto prefab = engine::Resources::Load<engine::GameObject>(path);
    if (!prefab) return ::testing::AssertionFailure() << path << " does not load";
    if (log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning) > 0)
        return ::testing::AssertionFailure() << path << " loads with complaints: " << log.Lines().front().second;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(UIPrefabPathsTable, EveryScreenHasItsTemplatePath) {
    const auto& table = UIPrefabPaths::UIPrefabPath();
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(table.at(UIType::UIGameplay), "UI/UIGameplay");
    EXPECT_EQ(table.at(UIType::UIControllHuman), "UI/UIControllHuman");
    EXPECT_EQ(table.at(UIType::UIScreenMobData), "UI/UIScreenModData");
    EXPECT_EQ(static_cast<int>(UIType::UIScreenMobData), 10);
    for (UIType t : engine::EnumValues<UIType>())
        EXPECT_EQ(table.at(t), "UI/" + (t == UIType::UIScreenMobData ? std::string("UIScreenModData") : engine::ToString(t)));
}

TEST(SpritePathsTable, FlagsComeFromOneSheetAndGoldIsASingleSprite) {
    const auto& table = SpritePaths::SpritePaths();
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table.at(EnumKey(CurrencyType::Gold)), (std::pair<std::string, std::string>{"UI/gold", ""}));
    EXPECT_EQ(table.at(EnumKey(TeamType::Red)), (std::pair<std::string, std::string>{"UI/flags", "flags_red"}));
    EXPECT_EQ(table.at(EnumKey(TeamType::Green)).second, "flags_green");
    EXPECT_EQ(table.at(EnumKey(TeamType::Yellow)).second, "flags_yellow");
    EXPECT_FALSE(table.count(EnumKey(TeamType::None)));
}

// What this part of the game ships (effects, sounds, sprites) must all be there and load
// cleanly; any other listed template that exists in the resources must load too.
TEST(ShippedResources, EveryListedPathTheGameShipsResolves) {
    engine::test::Harness harness;
    int checked = 0;
    for (const auto& [key, path] : PrefabPaths::PrefabPath()) {
        SCOPED_TRACE(key.ToText());
        if (InFolder(path, "Effects")) {
            EXPECT_TRUE(TemplateLoads(path));
            ++checked;
        } else if (!engine::Resources::FindFile(typeid(engine::GameObject), path).empty()) {
            EXPECT_TRUE(TemplateLoads(path));
        }
    }
    EXPECT_GE(checked, 40);
    auto shipped = [](const std::string& path) {
        return !engine::Resources::FindFile(typeid(engine::GameObject), path).empty();
    };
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
    for (const auto& [id, path] : AudioPaths::dictAudioPaths()) EXPECT_TRUE(TemplateLoads(path));
    for (const auto& [key, entry] : SpritePaths::SpritePaths()) {
        SCOPED_TRACE(key.ToText());
        engine::LogCapture log;
        auto sprite = entry.second.empty() ? engine::LoadSprite(entry.first) : engine::LoadSprite(entry.first, entry.second);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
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
