/*
 * Checks the typed preferences on top of the engine's plain key store. A key's table entry
 * supplies a name format and a default, enum arguments fill the format, and the value is converted
 * on its way in and out. Many tests write through one layer and read through the other, or look
 * into the saved file, so that the stored form is fixed as well as the round trip. The event hub
 * is a static pointer shared by all PrefsStore calls; the fixture aims it at its own hub and
 * clears it afterwards.
 */
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include "game/core/events/GameEvents.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/utils/CommaLocale.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { PrefsStore::eventHub = &hub; }
    // The hub dies with the fixture, so the static pointer must be cleared or it would dangle into
    // the next test.
    void TearDown() override { PrefsStore::eventHub = nullptr; }
    engine::test::Harness harness;
    GameEvents hub{nullptr};
};

TEST_F(PrefsStoreTest, AFreshInstallationHasTheTableDefaults) {
    // The loops run over whole enums, so a member added later is covered without a change here.
    for (ObjectId id : engine::EnumValues<ObjectId>()) EXPECT_TRUE(PrefsStore::IsNewItem(id)) << engine::ToString(id);
    for (TutorialType page : engine::EnumValues<TutorialType>()) EXPECT_FALSE(PrefsStore::IsTutorialPartShown(page));
    EXPECT_FALSE(PrefsStore::IsTutorialShown());
    EXPECT_FALSE(PrefsStore::IsRated());
    EXPECT_EQ(PrefsStore::GetTotalTimePlay(), 0.0f);
    EXPECT_EQ(PrefsStore::GetTotalShowRate(), 0);
    EXPECT_EQ(PrefsStore::Get<int>(PrefKey::SessionPlay), 0);
    // A text read of a never-written key gives the default's text.
    EXPECT_EQ(PrefsStore::Get<std::string>(PrefKey::FirstPlay), "True");
}

struct KeyCase {
    PrefKey key;
    std::string expected;
};

TEST_F(PrefsStoreTest, KeysAreFormatsFilledWithMemberNames) {
    PrefsStore::Set<bool>(PrefKey::ShowTutPart, true, TutorialType::DropItem);
    PrefsStore::Set<bool>(PrefKey::NewItem, false, ObjectId::Javelin);
    PrefsStore::Set<bool>(PrefKey::UnlockCategory, true, CategoryId::Tool);
    PrefsStore::Set<int>(PrefKey::SessionPlay, 4, ObjectId::Knife);  // no {0}: the argument is ignored
    // Member names go in exactly as spelled, so renaming an enum member changes the key and leaves
    // the value saved under the old name unread.
    for (const char* key : {"showtutDropItem", "newitem_Javelin", "isUnlockedCategoryTool", "sessionPlay"})
        EXPECT_TRUE(engine::Prefs::HasKey(key)) << key;
    EXPECT_EQ(engine::Prefs::GetInt("sessionPlay"), 4);
    // The third placeholder has no argument and turns into nothing; the first two become X and Y.
    EXPECT_EQ(PrefsStore::FormatKey("a{0}b{1}c{2}", {"X", "Y"}), "aXbYc");
    // Braces without a number inside are ordinary text and stay, even though an argument is at
    // hand.
    EXPECT_EQ(PrefsStore::FormatKey("{x}{}", {"X"}), "{x}{}");
}

TEST_F(PrefsStoreTest, SeeingAnItemWritesItsKeyAndRaisesOnce) {
    std::vector<ObjectId> raised;
    hub.onClickNewItem.Add([&](ObjectId id) { raised.push_back(id); });
    PrefsStore::SetItemSeen(ObjectId::Javelin);
    EXPECT_EQ(engine::Prefs::GetString("newitem_Javelin"), "False");
    EXPECT_FALSE(PrefsStore::IsNewItem(ObjectId::Javelin));
    EXPECT_TRUE(PrefsStore::IsNewItem(ObjectId::Pistol));
    // The item is already seen, so this second call must not raise the event; the list below still
    // holds one entry.
    PrefsStore::SetItemSeen(ObjectId::Javelin);
    EXPECT_EQ(raised, std::vector<ObjectId>{ObjectId::Javelin});
}

TEST_F(PrefsStoreTest, AFlagWrittenFalseIsStillPresent) {
    // For this flag the bool read tells whether the key exists, not what it holds: false with
    // nothing stored, although the default text is "True", and true once even "False" has been
    // written.
    EXPECT_FALSE(PrefsStore::Get<bool>(PrefKey::FirstPlay));
    PrefsStore::Set<bool>(PrefKey::FirstPlay, false);
    EXPECT_TRUE(PrefsStore::Get<bool>(PrefKey::FirstPlay));
    EXPECT_EQ(engine::Prefs::GetString("firstplay"), "False");
}

TEST_F(PrefsStoreTest, ATutorialPageIsRememberedAlone) {
    PrefsStore::SetTutorialPartShown(TutorialType::UseYonduArrow);
    EXPECT_TRUE(engine::Prefs::HasKey("showtutUseYonduArrow"));
    // Checking every page, not just the written one, would expose a key that ignored its argument
    // and marked all of them.
    for (TutorialType page : engine::EnumValues<TutorialType>())
        EXPECT_EQ(PrefsStore::IsTutorialPartShown(page), page == TutorialType::UseYonduArrow);
}

TEST_F(PrefsStoreTest, UnlockingACategoryRaisesItsEvent) {
    std::vector<CategoryId> raised;
    hub.onUnlockCategory.Add([&](CategoryId c) { raised.push_back(c); });
    PrefsStore::SetCategoryUnlocked(CategoryId::Vehicle);
    EXPECT_TRUE(engine::Prefs::HasKey("isUnlockedCategoryVehicle"));
    EXPECT_EQ(raised, std::vector<CategoryId>{CategoryId::Vehicle});
}

TEST_F(PrefsStoreTest, AddingCountsNumbersOnly) {
    PrefsStore::Add<int>(PrefKey::SessionPlay, 1);
    EXPECT_EQ(PrefsStore::Get<int>(PrefKey::SessionPlay), 1);
    PrefsStore::Add<float>(PrefKey::TotalTimePlay, 1.25f);
    PrefsStore::Add<float>(PrefKey::TotalTimePlay, 2.5f);
    // 1.25, 2.5 and their sum 3.75 are exact in binary, so the floats can be compared without a
    // tolerance.
    EXPECT_EQ(PrefsStore::GetTotalTimePlay(), 3.75f);
    PrefsStore::Add<bool>(PrefKey::RateGame, true);
    PrefsStore::Add<std::string>(PrefKey::ShowTut, std::string("x"));
    // The missing keys show that adding to a flag or a text writes nothing at all, not even the
    // default.
    EXPECT_FALSE(engine::Prefs::HasKey("rated"));
    EXPECT_FALSE(engine::Prefs::HasKey("showtut"));
}

TEST_F(PrefsStoreTest, ProgressSurvivesARestart) {
    // Held by pointer so that it can be ended in mid-test. While it lives, the saving, the restart
    // and the reading all happen under a locale with a decimal comma.
    auto comma = std::make_unique<twtest::CommaLocale>();
    RecordProperty("locale", comma->name());
    TW_REQUIRE_COMMA_LOCALE(*comma);
    PrefsStore::Add<int>(PrefKey::SessionPlay, 1);
    PrefsStore::SetTotalTimePlay(123.456f);
    PrefsStore::SetTotalShowRate(2);
    PrefsStore::SetRated(true);
    PrefsStore::SetItemSeen(ObjectId::Bomb);
    ASSERT_TRUE(harness.Restart());
    PrefsStore::Add<int>(PrefKey::SessionPlay, 1);
    // Read while the comma locale is still on, since parsing depends on it as much as writing
    // does.
    const float played = PrefsStore::GetTotalTimePlay();
    const std::string file = engine::Files::ReadText(engine::Prefs::FilePath());
    // The locale is put back before the checks, so they and their messages run under the usual
    // one.
    comma.reset();
    EXPECT_EQ(PrefsStore::Get<int>(PrefKey::SessionPlay), 2);
    // Exact equality: the saved text must carry enough digits to give back the same float.
    EXPECT_EQ(played, 123.456f);
    EXPECT_EQ(file.find("123,456"), std::string::npos) << file;
    EXPECT_EQ(PrefsStore::GetTotalShowRate(), 2);
    EXPECT_TRUE(PrefsStore::IsRated());
    EXPECT_FALSE(PrefsStore::IsNewItem(ObjectId::Bomb));
}

TEST_F(PrefsStoreTest, APointInTimeIsKeptAsText) {
    const DateTime when{2026, 12, 30, 3, 1, 30};
    PrefsStore::Set<DateTime>(PrefKey::ShowTut, when);
    EXPECT_EQ(engine::Prefs::GetString("showtut"), "2026-12-30T03:01:30");
    EXPECT_EQ(PrefsStore::Get<DateTime>(PrefKey::ShowTut), when);
    PrefsStore::Add<DateTime>(PrefKey::ShowTut, when);
    EXPECT_EQ(engine::Prefs::GetString("showtut"), "2026-12-30T03:01:30") << "adding is for numbers only";
    // The text has the right shape, but February has no 30th day, so the calendar is checked too
    // and no value comes back.
    EXPECT_EQ(TextConvert::FromText<DateTime>("2026-02-30T00:00:00"), std::nullopt);
    // Reading is more lenient than writing: outer spaces are dropped and a space may stand in
    // place of the T.
    EXPECT_EQ(TextConvert::FromText<DateTime>(" 1999-01-02 23:59:59 "), (DateTime{1999, 1, 2, 23, 59, 59}));
    engine::LogCapture log;
    EXPECT_EQ(PrefsStore::Get<DateTime>(PrefKey::RateGame), DateTime{}) << "the default text is no date";
    EXPECT_TRUE(log.Contains("rated"));
}

TEST_F(PrefsStoreTest, AKeyOutsideTheTableReadsAndWritesNothing) {
    engine::LogCapture log;
    // An enum from another type compiles as a key but has no table entry. The read gives 0, and
    // the error names the member so that the caller can be found.
    EXPECT_EQ(PrefsStore::Get<int>(ObjectId::Knife), 0);
    PrefsStore::Set<int>(ObjectId::Knife, 5);
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains("Knife"));
}

TEST_F(PrefsStoreTest, AStoredTextThatDoesNotConvertGivesTheZeroValue) {
    // Written through the engine layer, because the typed setter could not leave such a text under
    // a number's key.
    engine::Prefs::SetString("totalShowrate", "lots");
    engine::LogCapture log;
    EXPECT_EQ(PrefsStore::Get<double>(PrefKey::TotalShowRate), 0.0);
    EXPECT_TRUE(log.Contains("totalShowrate"));
}

// A counter at the end of its range stays there, with a warning, instead of wrapping round to
// the other end; sums inside the range are exact.
TEST_F(PrefsStoreTest, AddingStopsAtTheEndsOfTheRange) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct IntCase {
        int start, add, expected;
        bool warned;
    };
    // Landing exactly on an end is no overflow: kMax - 1 plus 1 gives kMax without a warning,
    // while kMax plus 1 stays at kMax with one. The last row pair adds extreme values from the far
    // side of 0, where the sum stays in range: 5 + kMin is -2147483643.
    const IntCase ints[] = {
        {kMax, 1, kMax, true},          {kMax - 1, 1, kMax, false}, {kMax, kMax, kMax, true},
        {kMin, -1, kMin, true},         {kMin + 1, -1, kMin, false}, {kMin, kMin, kMin, true},
        {5, kMin, kMin + 5, false},     {-5, kMax, kMax - 5, false},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        PrefsStore::Set<int>(PrefKey::SessionPlay, c.start);
        // Opened after the start value is set, so that only warnings from the addition are
        // counted.
        engine::LogCapture log;
        PrefsStore::Add<int>(PrefKey::SessionPlay, c.add);
        EXPECT_EQ(PrefsStore::Get<int>(PrefKey::SessionPlay), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
        if (c.warned) EXPECT_TRUE(log.Contains("\"sessionPlay\" stops at " + std::to_string(c.expected)));
    }
    constexpr float kTop = std::numeric_limits<float>::max();
    struct FloatCase {
        float start, add, expected;
        bool warned;
    };
    // Two top values would add up to infinity, and adding infinity itself must also stop at the
    // largest finite float. Opposite extremes cancel to exactly 0 and raise no warning.
    const FloatCase floats[] = {
        {kTop, kTop, kTop, true},
        {-kTop, -kTop, -kTop, true},
        {kTop, std::numeric_limits<float>::infinity(), kTop, true},
        {kTop, -kTop, 0.0f, false},
        {1.5f, 2.25f, 3.75f, false},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        PrefsStore::SetTotalTimePlay(c.start);
        engine::LogCapture log;
        PrefsStore::Add<float>(PrefKey::TotalTimePlay, c.add);
        EXPECT_EQ(PrefsStore::GetTotalTimePlay(), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u);
    }
    // The file keeps the top value, not the bottom one.
    PrefsStore::Set<int>(PrefKey::SessionPlay, kMax);
    PrefsStore::Add<int>(PrefKey::SessionPlay, 1);
    // The restart makes the next read come from the saved file instead of from memory.
    ASSERT_TRUE(harness.Restart());
    EXPECT_EQ(PrefsStore::Get<int>(PrefKey::SessionPlay), kMax);
    EXPECT_NE(engine::Files::ReadText(engine::Prefs::FilePath()).find("\"sessionPlay\":2147483647"), std::string::npos);
}

// Pausing the game writes the preferences before the pause takes hold: no frame has to end.
TEST_F(PrefsStoreTest, PausingWritesThePreferencesAtOnce) {
    PrefsStore::Add<int>(PrefKey::SessionPlay, 7);
    hub.onPauseGame.Raise();
    // No frame is run after the raise, so the save must have happened inside the event call
    // itself.
    EXPECT_FALSE(engine::Prefs::HasUnsavedChanges());
    EXPECT_NE(engine::Files::ReadText(engine::Prefs::FilePath()).find("\"sessionPlay\":7"), std::string::npos);
    hub.onResumeGame.Raise();
}

}  // namespace
