#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <bit>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/serial/JsonValue.h"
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
    static std::string Raw(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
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

// Text read as the folder's file is what the next save writes there, even when nothing
// changes after it (the values are in no file yet).
TEST_F(PrefsTest, TextReadIsWrittenByTheNextSave) {
    ASSERT_TRUE(Prefs::LoadText(R"({"sessionPlay":2147483647,"totalTimePlay":1e20})", dir));
    Prefs::SetFloat("totalTimePlay", 1e20f);  // the same value: no change of its own
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir);
    EXPECT_EQ(Prefs::GetInt("sessionPlay"), 2147483647);
    EXPECT_EQ(Prefs::GetFloat("totalTimePlay"), 1e20f);
}

TEST(PrefsEngine, ValuesWrittenDuringAFrameSurviveARestart) {
    test::Harness h;
    ASSERT_TRUE(h.booted());
    Prefs::SetInt("sessionPlay", 4);
    Prefs::SetString("lastDate", "2024-01-02 03:04:05");
    h.RunFrames(1);  // the end of the frame asks the writer for the file
    ASSERT_TRUE(Prefs::WaitForWriter());
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_TRUE(fs::exists(h.dataDir() + "/prefs.json"));
    Prefs::SetFloat("totalTimePlay", 61.25f);  // written at shutdown, without another frame
    ASSERT_TRUE(h.Restart());
    EXPECT_EQ(Prefs::GetInt("sessionPlay"), 4);
    EXPECT_EQ(Prefs::GetString("lastDate"), "2024-01-02 03:04:05");
    EXPECT_EQ(Prefs::GetFloat("totalTimePlay"), 61.25f);
}

// Numbers the store cannot hold, in a file that is otherwise fine: the file is copied aside as
// it is (byte for byte, a byte-order mark included) before anything is left out, and the
// readable values are written back without them, so the copy is made once.
TEST_F(PrefsTest, ValuesOutOfRangeKeepTheFileAsideByteForByte) {
    struct Case {
        const char* label;
        std::string text;
        size_t dropped;
    };
    const Case cases[] = {
        {"int too big", R"({"sessionPlay":3,"coins":99999999999999999999})", 1},
        {"float too big", R"({"sessionPlay":3,"far":1e400})", 1},
        {"both, marked, spaced", "\xEF\xBB\xBF{ \"sessionPlay\" : 3,\n \"far\": -1e400, \"coins\": -99999999999999999999 }\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Prefs::Reset();
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path(), ec);
        { std::ofstream(File(), std::ios::binary) << c.text; }
        LogCapture log;
        Prefs::Load(dir);
        EXPECT_EQ(Prefs::GetInt("sessionPlay"), 3);
        EXPECT_TRUE(log.Contains(std::to_string(c.dropped) + " unreadable values skipped"));
        EXPECT_TRUE(log.Contains("kept as \"" + File() + ".corrupt-1\""));
        EXPECT_EQ(Raw(File() + ".corrupt-1"), c.text);
        // The original stays until the store has written the readable values over it.
        EXPECT_EQ(Raw(File()), c.text);
        EXPECT_TRUE(Prefs::HasUnsavedChanges());
        ASSERT_TRUE(Prefs::Flush());
        EXPECT_EQ(Raw(File()), R"({"sessionPlay":3})");
        // The next start finds nothing to drop and makes no second copy.
        Prefs::Reset();
        LogCapture again;
        Prefs::Load(dir);
        EXPECT_FALSE(again.Contains("unreadable"));
        EXPECT_FALSE(fs::exists(File() + ".corrupt-2"));
        EXPECT_EQ(Raw(File() + ".corrupt-1"), c.text);
    }
}

// The end of a frame only asks for a write; waiting for the writer then finds the file holding
// every change up to the last ask, however many asks came before it.
TEST_F(PrefsTest, TheWriterCatchesUpWithEveryChangeAskedFor) {
    for (int i = 1; i <= 200; ++i) {
        Prefs::SetInt("counter", i);
        if (i % 3 == 0) Prefs::SetString("third", std::to_string(i));
        Prefs::EndOfFrame();
    }
    ASSERT_TRUE(Prefs::WaitForWriter());
    EXPECT_EQ(Raw(File()), R"({"counter":200,"third":"198"})");
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    Prefs::SetInt("after", 1);
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(Raw(File()), R"({"after":1,"counter":200,"third":"198"})");
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

// A write that fails is logged once for its reason, keeps the changes pending and is not
// repeated until something changes or the caller insists.
TEST_F(PrefsTest, AFailedWriteIsLoggedOnceAndTriedAgainOnlyWhenAsked) {
    fs::create_directory(File());  // a folder where the file should go
    LogCapture log;
    Prefs::SetInt("a", 1);
    EXPECT_FALSE(Prefs::Flush());
    Prefs::SetInt("a", 2);
    Prefs::EndOfFrame();
    EXPECT_FALSE(Prefs::WaitForWriter());
    Prefs::EndOfFrame();  // nothing new: no write, no line
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Preferences could not be saved"));
    EXPECT_TRUE(log.Contains("a folder has that name"));
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    fs::remove(File());
    EXPECT_FALSE(Prefs::Flush());  // not tried again by itself
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(Prefs::Flush(true));
    EXPECT_EQ(Raw(File()), R"({"a":2})");
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

// Going to the background, quitting and shutting down write the file before they return; no
// frame ends in between to ask for it.
TEST(PrefsEngine, BackgroundQuitAndShutdownWriteBeforeTheyReturn) {
    test::Harness h;
    ASSERT_TRUE(h.booted());
    const std::string file = h.dataDir() + "/prefs.json";
    auto onDisk = [&](const char* key) { return Files::ReadText(file).find(key) != std::string::npos; };
    Prefs::SetInt("beforeBackground", 1);
    h.engine().SendAppBackground(true);
    EXPECT_TRUE(onDisk("beforeBackground"));
    h.engine().SendAppBackground(false);
    Prefs::SetInt("beforeQuit", 1);
    h.engine().Quit();
    EXPECT_TRUE(onDisk("beforeQuit"));
    Prefs::SetInt("beforeShutdown", 1);
    h.Shutdown();
    EXPECT_TRUE(onDisk("beforeShutdown"));
}

namespace {

// Boots the engine on the folder in a child process and runs body there; then the child is
// killed with SIGKILL: no flush, no shutdown. With killAfterMs < 0 the child kills itself when
// body returns; else body loops until killed, and the parent kills it killAfterMs after body
// has started. True when the child died of the kill.
template <typename Body>
bool RunAndKill(const std::string& folder, Body body, int killAfterMs = -1) {
    Prefs::Reset();  // no writer thread in this process while it forks
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(ready[0]);
        test::HarnessOptions o;
        o.dataDir = folder;
        o.renderer = "null";
        o.audio = false;
        test::Harness h(o);
        if (!h.booted()) ::_exit(3);
        auto started = [&] {
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(5);
        };
        if (!body(h, started)) ::_exit(4);
        ::raise(SIGKILL);
        ::_exit(6);
    }
    ::close(ready[1]);
    if (killAfterMs >= 0) {
        char byte = 0;
        if (::read(ready[0], &byte, 1) == 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
            ::kill(pid, SIGKILL);
        }
    }
    ::close(ready[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The file a killed run left: always a whole preference file.
std::optional<JsonValue> LeftFile(const std::string& folder) {
    std::string text;
    if (!Files::ReadText(folder + "/prefs.json", text)) return std::nullopt;
    auto doc = JsonValue::Parse(text);
    if (!doc || !doc->IsObject()) return std::nullopt;
    return doc;
}

int IntIn(const JsonValue& doc, const char* key, int missing = -1) {
    const JsonValue* v = doc.Find(key);
    return v && v->IsNumber() ? std::stoi(v->Text()) : missing;
}

}  // namespace

// A run killed right after a change (asked for by the end of its frame, never flushed) loses
// at most that change: everything written before it is in the file.
TEST(PrefsKill, AKillRightAfterAChangeLosesAtMostThatChange) {
    const std::string folder = test::MakeTempFolder("tw-prefs-kill-");
    int lateBefore = -1;  // what the file held before the round
    for (int round = 1; round <= 8; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(RunAndKill(folder, [round](test::Harness& h, auto) {
            Prefs::SetInt("round", round);
            h.RunFrames(1);
            if (!Prefs::WaitForWriter()) return false;
            Prefs::SetInt("late", round);  // the change the kill may take away
            h.RunFrames(1);
            return true;
        }));
        auto doc = LeftFile(folder);
        ASSERT_TRUE(doc) << Files::ReadText(folder + "/prefs.json");
        EXPECT_EQ(IntIn(*doc, "round"), round);
        const int late = IntIn(*doc, "late");
        EXPECT_TRUE(late == round || late == lateBefore) << late;
        lateBefore = late;
    }
    // The next start reads the file as it is: nothing is moved aside.
    LogCapture log;
    Prefs::Load(folder);
    EXPECT_EQ(Prefs::GetInt("round"), 8);
    EXPECT_FALSE(log.Contains("corrupt"));
    Prefs::Reset();
    fs::remove_all(folder);
}

// Killed at a random moment of a stream of changes, written as fast as the disk allows
// (every change flushed) or as the frames ask: the file is always whole, and it is the store
// as it stood at one moment, so a later change is never there without the earlier ones. Each
// step sets "count" and then "twice": the file holds twice = 2 * count, or, from the frames,
// the moment between the two.
TEST(PrefsKill, AKillAtAnyMomentLeavesAWholeFileOfOneMoment) {
    const std::string folder = test::MakeTempFolder("tw-prefs-kill-");
    std::mt19937 random(2024);
    for (int round = 1; round <= 12; ++round) {
        SCOPED_TRACE(round);
        const bool flushEach = round % 2 == 1;
        fs::remove(folder + "/prefs.json");
        const int killAfter = std::uniform_int_distribution<int>(5, 400)(random);
        ASSERT_TRUE(RunAndKill(
            folder,
            [flushEach](test::Harness& h, auto started) {
                Prefs::SetInt("first", 1);
                if (!Prefs::Flush()) return false;
                started();
                for (int i = 1;; ++i) {
                    Prefs::SetInt("count", i);
                    Prefs::SetInt("twice", 2 * i);
                    if (flushEach) {
                        Prefs::Flush();
                    } else {
                        h.RunFrames(1);
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                }
            },
            killAfter));
        auto doc = LeftFile(folder);
        ASSERT_TRUE(doc) << Files::ReadText(folder + "/prefs.json");
        EXPECT_EQ(IntIn(*doc, "first"), 1);
        const int count = IntIn(*doc, "count", 0), twice = IntIn(*doc, "twice", 0);
        EXPECT_GE(count, 0);
        if (flushEach) EXPECT_EQ(twice, 2 * count);
        else EXPECT_TRUE(twice == 2 * count || (count > 0 && twice == 2 * (count - 1))) << count << " " << twice;
    }
    // What an interrupted write leaves behind is no file of the game's.
    for (const std::string& name : Files::ListFiles(folder)) EXPECT_EQ(name.find(".tw-tmp-"), std::string::npos) << name;
    fs::remove_all(folder);
}
