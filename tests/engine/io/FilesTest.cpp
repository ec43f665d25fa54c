/*
 * Runs the file functions against real temporary folders and checks contents, return values and
 * the number of error lines logged. The fixture gives each of its tests a new folder and removes
 * it afterwards. The data folder is state of the whole process, as are the environment and the
 * file size limit, so tests that change them put them back before they end. Some failures cannot
 * be produced for every user, and those checks are left out when no refusing folder can be made.
 */
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "support/Harness.h"
#include "support/RefusingFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempFolder("tw-files-"); }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string P(const std::string& rel) const { return dir + "/" + rel; }
    // Reads past the Files functions, because ReadText strips a leading mark and would hide one
    // that was wrongly stored. A missing file reads as "".
    static std::string Raw(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string dir;
};
}  // namespace

TEST_F(FilesTest, WriteTextCreatesFoldersAndWritesNoMark) {
    ASSERT_TRUE(Files::WriteText(P("a/b/c.json"), "{\"x\":1}"));
    EXPECT_EQ(Raw(P("a/b/c.json")), "{\"x\":1}");
    // Even text that starts with a mark is stored without one.
    ASSERT_TRUE(Files::WriteText(P("m.txt"), "\xEF\xBB\xBFhello"));
    EXPECT_EQ(Raw(P("m.txt")), "hello");
    ASSERT_TRUE(Files::WriteText(P("a/b/c.json"), "replaced"));
    EXPECT_EQ(Files::ReadText(P("a/b/c.json")), "replaced");
}

TEST_F(FilesTest, ReadTextStripsTheMark) {
    {
        // Written with a plain stream since WriteText would drop the mark. The inner scope closes
        // the stream, so the bytes are on file before the read.
        std::ofstream out(P("bom.txt"), std::ios::binary);
        out << "\xEF\xBB\xBF" << "caf\xC3\xA9";
    }
    EXPECT_EQ(Files::ReadText(P("bom.txt")), "caf\xC3\xA9");
}

TEST_F(FilesTest, BytesRoundTripIncludingZeros) {
    // Zeros would cut the data short if it were handled as a C string, and 10 and 13 would change
    // under line-end translation.
    std::vector<uint8_t> bytes{0, 255, 0, 10, 13, 137, 80, 78, 71};
    ASSERT_TRUE(Files::WriteBytes(P("x.bin"), bytes));
    EXPECT_EQ(Files::ReadBytes(P("x.bin")), bytes);
    std::vector<uint8_t> empty;
    ASSERT_TRUE(Files::WriteBytes(P("empty.bin"), empty));
    // Starts with one element so that the check below proves the read clears old contents.
    std::vector<uint8_t> back{1};
    EXPECT_TRUE(Files::ReadBytes(P("empty.bin"), back));
    EXPECT_TRUE(back.empty());
}

TEST_F(FilesTest, MissingFilesGiveEmptyDataAndOneLogLine) {
    LogCapture log;
    EXPECT_EQ(Files::ReadText(P("nope.txt")), "");
    // A failed read must empty the output too, so a caller never goes on with stale text.
    std::string out = "keep?";
    EXPECT_FALSE(Files::ReadText(P("nope.txt"), out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Files::ReadBytes(P("nope.bin")).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("nope.txt"));
}

TEST_F(FilesTest, ExistsDeleteAndFolders) {
    EXPECT_FALSE(Files::Exists(P("f.txt")));
    ASSERT_TRUE(Files::WriteText(P("f.txt"), "x"));
    EXPECT_TRUE(Files::Exists(P("f.txt")));
    EXPECT_TRUE(Files::Delete(P("f.txt")));
    EXPECT_FALSE(Files::Exists(P("f.txt")));
    EXPECT_TRUE(Files::Delete(P("f.txt")));  // already gone: not an error

    ASSERT_TRUE(Files::CreateFolder(P("x/y/z")));
    EXPECT_TRUE(Files::CreateFolder(P("x/y/z")));  // existing folder is fine
    EXPECT_TRUE(Files::Exists(P("x/y")));
    // Capturing starts here, so the count of 1 below covers only the refused folder delete.
    LogCapture log;
    EXPECT_FALSE(Files::Delete(P("x/y")));  // folders are not deleted
    EXPECT_TRUE(Files::Exists(P("x/y/z")));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(FilesTest, ListFilesIsSortedAndFlat) {
    for (const char* n : {"b.mob", "a.mob", "C.mob", "a2.mob"}) ASSERT_TRUE(Files::WriteText(P(n), n));
    ASSERT_TRUE(Files::CreateFolder(P("sub")));
    ASSERT_TRUE(Files::WriteText(P("sub/inner.mob"), "x"));
    // The order is by byte value: "C" (67) comes before "a" (97), and "a.mob" before "a2.mob"
    // because "." (46) is below "2" (50).
    EXPECT_EQ(Files::ListFiles(dir), (std::vector<std::string>{"C.mob", "a.mob", "a2.mob", "b.mob"}));
    EXPECT_TRUE(Files::ListFiles(P("missing")).empty());
}

TEST_F(FilesTest, FailedWriteLeavesTargetAndNoTemporaryFile) {
    ASSERT_TRUE(Files::WriteText(P("save.json"), "old"));
    // Cap the file size so the write itself fails part-way (works even for root).
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without special rights. The 4096
    // bytes written below cannot fit in 16.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    bool ok = Files::WriteText(P("save.json"), std::string(4096, 'n'));
    // The limit holds for the whole process, so it is lifted before any check runs or prints; the
    // result waits in ok until then.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Files::ReadText(P("save.json")), "old");
    EXPECT_EQ(Files::ListFiles(dir), (std::vector<std::string>{"save.json"}));
    size_t entries = 0;
    // Walks the folder directly because ListFiles leaves temporary files out and could not show
    // one left behind.
    for (auto& e : fs::directory_iterator(dir)) (void)e, ++entries;
    EXPECT_EQ(entries, 1u);
    EXPECT_TRUE(log.Contains("save.json"));
}

TEST_F(FilesTest, WritesThatCannotStartFailCleanly) {
    ASSERT_TRUE(Files::WriteText(P("file"), "x"));
    ASSERT_TRUE(Files::CreateFolder(P("folder")));
    LogCapture log;
    EXPECT_FALSE(Files::WriteText(P("file/under-a-file.txt"), "y"));  // parent is a file
    EXPECT_FALSE(Files::WriteText(P("folder"), "y"));                 // target is a folder
    EXPECT_FALSE(Files::WriteText("", "y"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(Files::ReadText(P("file")), "x");
}

TEST_F(FilesTest, LeftOverTemporaryFilesAreNotListed) {
    ASSERT_TRUE(Files::WriteText(P("real.mob"), "x"));
    // The unnamed stream is closed at the end of this statement, so the file exists before the
    // listing.
    std::ofstream(P("real.mob.tw-tmp-123-0")) << "partial";
    EXPECT_EQ(Files::ListFiles(dir), (std::vector<std::string>{"real.mob"}));
}

TEST(FileNames, SafeNames) {
    struct Case {
        // A std::string rather than a char pointer, so that the case with a zero byte inside keeps
        // all 5 characters.
        std::string name;
        bool safe;
    } cases[] = {
        {"My Ragdoll", true},
        {"caf\xC3\xA9 \xE2\x98\x85", true},
        {std::string(100, 'a'), true},
        {std::string(101, 'a'), false},
        {std::string(50, 'x') + std::string(50, 'y'), true},
        {"", false},
        {"   \t", false},
        {"a/b", false},
        {"a\\b", false},
        {"..", false},
        {"a..b", false},
        {".", false},
        {"tab\there", false},
        {"nl\n", false},
        {std::string("nul\0x", 5), false},
        {"del\x7F", false},
        {".hidden", true},
    };
    for (auto& c : cases) EXPECT_EQ(Files::IsSafeFileName(c.name), c.safe) << '"' << c.name << '"';
}

TEST(FileNames, HundredCharactersAreCountedNotBytes) {
    std::string hundredAccents;
    for (int i = 0; i < 100; ++i) hundredAccents += "\xC3\xA9";  // 200 bytes, 100 characters
    EXPECT_TRUE(Files::IsSafeFileName(hundredAccents));
    EXPECT_FALSE(Files::IsSafeFileName(hundredAccents + "e"));
}

TEST(DataDir, OverrideThenEnvironmentAreUsedAndCreated) {
    std::string base = test::MakeTempFolder("tw-datadir-");
    std::string fromEnv = base + "/env/data";
    std::string fromArg = base + "/arg";
    setenv("TUMBLEWICK_DATA_DIR", fromEnv.c_str(), 1);
    Files::ResetDataDir();
    // Both "env" and "data" are new here, so the call has to create the parent as well, and it
    // adds the closing slash.
    EXPECT_EQ(Files::DataDir(), fromEnv + "/");
    EXPECT_TRUE(fs::is_directory(fromEnv));
    // The variable is still set at this point, which shows that a folder given in code wins over
    // the environment.
    Files::SetDataDir(fromArg);
    EXPECT_EQ(Files::DataDir(), fromArg + "/");
    EXPECT_TRUE(fs::is_directory(fromArg));
    EXPECT_EQ(Files::DataPath("Mods/x.mob"), fromArg + "/Mods/x.mob");
    // Unset before the reset, so that later tests do not pick up a folder that is about to be
    // deleted.
    unsetenv("TUMBLEWICK_DATA_DIR");
    Files::ResetDataDir();
    std::error_code ec;
    fs::remove_all(base, ec);
}

TEST(DataDir, HarnessBootUsesItsFolder) {
    test::Harness h;
    ASSERT_TRUE(h.booted());
    EXPECT_EQ(Files::DataDir(), h.dataDir() + "/");
}

// What a folder that cannot take files is told apart by, in words that follow "the folder".
TEST_F(FilesTest, FolderProblemSaysWhyAFolderCannotTakeFiles) {
    ASSERT_TRUE(Files::WriteText(P("plain.txt"), "x"));
    struct Case {
        std::string folder;
        std::string problem;  // "" = fine
    };
    const Case cases[] = {
        {dir, ""},
        {P("new/deeper"), ""},  // created
        {P("plain.txt"), "is a file, not a folder"},
        {P("plain.txt") + "/", "is a file, not a folder"},
        {P("plain.txt/data"), "cannot be created: \"" + P("plain.txt") + "\" is a file, not a folder"},
        {"", "has no name"},
    };
    for (const Case& c : cases) EXPECT_EQ(Files::FolderProblem(c.folder), c.problem) << c.folder;
    EXPECT_TRUE(fs::is_directory(P("new/deeper")));
    // The test file is gone again.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::is_empty(P("new/deeper")));

    const std::string refusing = test::FolderThatRefusesFiles(dir);
    // Skipping returns from the test, so this part has to stay last.
    if (refusing.empty()) GTEST_SKIP() << "every folder here takes files";
    // Searching backwards from position 0 can match only at the start, making this a prefix test.
    // The reason in the brackets is left open.
    EXPECT_EQ(Files::FolderProblem(refusing).rfind("cannot be written (", 0), 0u) << Files::FolderProblem(refusing);
}

TEST(DataDir, AFolderThatCannotTakeFilesIsReportedAtOnce) {
    const std::string base = test::MakeTempFolder("tw-datadir-");
    const std::string file = base + "/data";
    { std::ofstream(file) << "not a folder"; }
    LogCapture log;
    Files::SetDataDir(file);
    EXPECT_FALSE(Files::DataFolderWritable());
    EXPECT_EQ(Files::DataFolderProblem(), "is a file, not a folder");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Progress cannot be saved: the data folder \"" + file + "/\" is a file, not a folder"));
    // Asking again does not check or log again.
    EXPECT_FALSE(Files::DataFolderWritable());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    const std::string refusing = test::FolderThatRefusesFiles(base);
    if (!refusing.empty()) {
        Files::SetDataDir(refusing);
        EXPECT_FALSE(Files::DataFolderWritable());
        EXPECT_EQ(Files::DataFolderProblem().rfind("cannot be written (", 0), 0u);
        EXPECT_TRUE(log.Contains("Progress cannot be saved: the data folder \"" + refusing));
    }
    // Setting another folder discards the earlier verdict, so a good folder is writable again
    // after a bad one.
    Files::SetDataDir(base + "/fine");
    EXPECT_TRUE(Files::DataFolderWritable());
    EXPECT_EQ(Files::DataFolderProblem(), "");
    Files::ResetDataDir();
    std::error_code ec;
    // Owner rights come back first, since remove_all cannot empty a folder it may not write to. If
    // there is no such folder, the error just lands in ec.
    fs::permissions(base + "/read-only", fs::perms::owner_all, fs::perm_options::replace, ec);
    fs::remove_all(base, ec);
}

// Booting on a data folder that is a file: the engine starts, says on stderr and in the log
// that progress cannot be saved, naming the folder, and runs.
TEST(DataDir, BootingOnAFileSaysSoOnStderr) {
    const std::string base = test::MakeTempFolder("tw-datadir-");
    const std::string file = base + "/data";
    { std::ofstream(file) << "not a folder"; }
    test::HarnessOptions o;
    o.dataDir = file;
    o.renderer = "null";
    ::testing::internal::CaptureStderr();
    {
        // The harness lives in an inner scope, so its shutdown output is captured too before
        // stderr is collected.
        test::Harness h(o);
        EXPECT_TRUE(h.booted());
        h.RunFrames(2);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Progress cannot be saved: the data folder \"" + file + "/\" is a file, not a folder"),
              std::string::npos)
        << err;
    Files::ResetDataDir();
    std::error_code ec;
    fs::remove_all(base, ec);
}
