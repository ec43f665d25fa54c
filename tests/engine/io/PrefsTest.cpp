#include <gtest/gtest.h>
#include <bit>
#include <filesystem>
#include <fstream>
#include <limits>
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "support/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::MakeTempFolder("tw-prefs-");
        Prefs::Load(dir);
    }
    void TearDown() override {
        Prefs::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string File() const { return dir + "/prefs.json"; }
    void Restart() {
        ASSERT_TRUE(Prefs::Flush());
        Prefs::Reset();
        Prefs::Load(dir);
    }
    std::string dir;
};
}  // namespace

TEST_F(PrefsTest, DefaultsForMissingKeys) {
    EXPECT_EQ(Prefs::GetInt("sessionPlay"), 0);
    EXPECT_EQ(Prefs::GetInt("sessionPlay", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("totalTimePlay", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("mark", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("sessionPlay"));
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs::SetInt("sessionPlay", 3);
    Prefs::SetInt("negative", -2147483647 - 1);
    Prefs::SetString("newitem_12", "seen \"quoted\" \xC3\xA9\n");
    Prefs::SetString("empty", "");
    Prefs::SetFloat("totalTimePlay", 1234.5f);
    Restart();
    EXPECT_EQ(Prefs::GetInt("sessionPlay"), 3);
    EXPECT_EQ(Prefs::GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetString("newitem_12"), "seen \"quoted\" \xC3\xA9\n");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "x"), "");
    EXPECT_EQ(Prefs::GetFloat("totalTimePlay"), 1234.5f);
}

TEST_F(PrefsTest, FloatsRoundTripExactly) {
    const float values[] = {0.1f, 1.0f / 3.0f, -0.0f, 1.0f, 16777217.0f, 3.4028235e38f,
                            std::numeric_limits<float>::denorm_min(), 1e-30f, 2.0f};
    for (size_t i = 0; i < std::size(values); ++i) Prefs::SetFloat("f" + std::to_string(i), values[i]);
    Restart();
    for (size_t i = 0; i < std::size(values); ++i) {
        float back = Prefs::GetFloat("f" + std::to_string(i), 99.0f);
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(values[i])) << values[i];
    }
    // 2.0 must come back as a float, not an int.
    EXPECT_EQ(Prefs::GetInt("f8", -1), -1);
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("n", 5);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "12");
    EXPECT_EQ(Prefs::GetFloat("n", -1), -1);
    EXPECT_EQ(Prefs::GetString("n", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    // Setting another type replaces the value.
    Prefs::SetString("n", "now text");
    EXPECT_EQ(Prefs::GetInt("n", -1), -1);
    EXPECT_EQ(Prefs::GetString("n"), "now text");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never");
    EXPECT_FALSE(Prefs::HasKey("a"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);
    Prefs::DeleteAll();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, FlushWritesOnlyWhenSomethingChanged) {
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_FALSE(fs::exists(File()));  // nothing set yet: no file
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(Files::ReadText(File()), R"({"a":1})");
    fs::remove(File());
    Prefs::SetInt("a", 1);  // same value: not a change
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_FALSE(fs::exists(File()));
    Prefs::SetInt("a", 2);
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(Files::ReadText(File()), R"({"a":2})");
}

TEST_F(PrefsTest, NonFiniteFloatIsRefused) {
    Prefs::SetFloat("f", 1.0f);
    LogCapture log;
    Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("g", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetFloat("f"), 1.0f);
    EXPECT_FALSE(Prefs::HasKey("g"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(PrefsTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const char* bad[] = {"{\"a\":1", "[1,2,3]", "\x01\x02garbage"};
    for (size_t i = 0; i < std::size(bad); ++i) {
        Prefs::Reset();
        { std::ofstream(File(), std::ios::binary) << bad[i]; }
        LogCapture log;
        Prefs::Load(dir);
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_TRUE(log.Contains("prefs.json.corrupt-" + std::to_string(i + 1))) << i;
        EXPECT_FALSE(fs::exists(File()));
        // The broken text is kept for a look later.
        EXPECT_EQ(Files::ReadText(File() + ".corrupt-" + std::to_string(i + 1)), bad[i]);
    }
    Prefs::SetInt("fresh", 1);
    Restart();
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsKeptAsideNotOverwritten) {
    { std::ofstream(File()) << R"({"sessionPlay":12})"; }
    fs::permissions(File(), fs::perms::none);
    if (std::ifstream(File()).is_open()) {
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
        GTEST_SKIP() << "file permissions do not apply to this user";
    }
    Prefs::Reset();
    LogCapture log;
    Prefs::Load(dir);
    EXPECT_TRUE(log.Contains("prefs.json.corrupt-1"));
    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Flush());
    fs::permissions(File() + ".corrupt-1", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Files::ReadText(File() + ".corrupt-1"), R"({"sessionPlay":12})");
}

TEST_F(PrefsTest, UnreadableValuesAreSkippedNotFatal) {
    { std::ofstream(File()) << R"({"ok":5,"list":[1],"huge":99999999999,"flag":true,"f":1.5})"; }
    Prefs::Reset();
    LogCapture log;
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetInt("ok"), 5);
    EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
    EXPECT_FALSE(Prefs::HasKey("list"));
    EXPECT_FALSE(Prefs::HasKey("huge"));
    EXPECT_TRUE(log.Contains("3 unreadable values"));
    EXPECT_TRUE(fs::exists(File()));  // not moved aside
}

TEST_F(PrefsTest, TextReadsAsTheFileWouldWithoutTouchingAFile) {
    { std::ofstream(File()) << R"({"old":1})"; }
    ASSERT_TRUE(Prefs::LoadText(R"({"ok":5,"f":1.5,"s":"x","list":[1]})", dir));
    EXPECT_EQ(Prefs::GetInt("ok"), 5);
    EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(Prefs::GetString("s"), "x");
    EXPECT_FALSE(Prefs::HasKey("list"));
    EXPECT_FALSE(Prefs::HasKey("old"));
    EXPECT_EQ(Files::ReadText(File()), R"({"old":1})");

    std::string why;
    LogCapture log;
    EXPECT_FALSE(Prefs::LoadText("[1, 2]", dir, &why));
    EXPECT_EQ(why, "not a JSON object");
    EXPECT_FALSE(Prefs::HasKey("ok"));
    EXPECT_TRUE(fs::exists(File())) << "nothing is moved aside";
    EXPECT_FALSE(fs::exists(File() + ".corrupt-1"));
    // The next save goes to the folder's file, as after Load.
    Prefs::SetInt("fresh", 2);
    Restart();
    EXPECT_EQ(Prefs::GetInt("fresh"), 2);
}

TEST(PrefsEngine, ValuesWrittenDuringAFrameSurviveARestart) {
    test::Harness h;
    ASSERT_TRUE(h.booted());
    Prefs::SetInt("sessionPlay", 4);
    Prefs::SetString("lastDate", "2024-01-02 03:04:05");
    h.RunFrames(1);  // the end of the frame writes the file
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_TRUE(fs::exists(h.dataDir() + "/prefs.json"));
    Prefs::SetFloat("totalTimePlay", 61.25f);  // written at shutdown, without another frame
    ASSERT_TRUE(h.Restart());
    EXPECT_EQ(Prefs::GetInt("sessionPlay"), 4);
    EXPECT_EQ(Prefs::GetString("lastDate"), "2024-01-02 03:04:05");
    EXPECT_EQ(Prefs::GetFloat("totalTimePlay"), 61.25f);
}
