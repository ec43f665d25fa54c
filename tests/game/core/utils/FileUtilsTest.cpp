/*
 * Runs the file helpers against real files on disk, writing first and then reading back through
 * the same helpers. The fixture makes a temporary folder before each test and removes it with its
 * contents afterwards, so tests build their paths from that folder. The last test also uses paths
 * outside it, to see writes refused.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "game/core/utils/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { folder = engine::test::MakeTempFolder("tw-core-files-"); }
    void TearDown() override {
        // The error_code form of remove_all does not throw when the removal fails.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

TEST_F(FileUtilsTest, WritingIntoAMissingFolderCreatesIt) {
    // Two folder levels are missing below the temporary one, so making only the last level would
    // not be enough.
    const std::string path = folder + "/ModFiles/deep/mob1.json";
    EXPECT_TRUE(FileUtils::WriteText(path, "{\"a\":1}", false));
    EXPECT_TRUE(FileUtils::Exists(path));
    EXPECT_EQ(FileUtils::ReadText(path), "{\"a\":1}");
    EXPECT_EQ(FileUtils::FolderOf(path), folder + "/ModFiles/deep");
}

TEST_F(FileUtilsTest, AShorterTextReplacesTheWholeFile) {
    const std::string path = folder + "/map.json";
    // The longer text goes first: overwriting without cutting the file would leave "shortg first
    // version of the map".
    ASSERT_TRUE(FileUtils::WriteText(path, "a long first version of the map", false));
    EXPECT_TRUE(FileUtils::WriteText(path, "short", false));
    EXPECT_EQ(FileUtils::ReadText(path), "short");
    EXPECT_TRUE(FileUtils::WriteText(path, "again", true));
    EXPECT_EQ(FileUtils::ReadText(path), "again");
}

TEST_F(FileUtilsTest, DeleteAndExists) {
    const std::string path = folder + "/icon.png";
    // The zero byte in the middle would end a C string early, so this shows that bytes keep their
    // full length.
    ASSERT_TRUE(FileUtils::WriteBytes(path, {0x89, 'P', 'N', 'G', 0, 255}, false));
    EXPECT_EQ(FileUtils::ReadBytes(path), (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 255}));
    EXPECT_TRUE(FileUtils::Delete(path));
    EXPECT_FALSE(FileUtils::Exists(path));
    EXPECT_TRUE(FileUtils::Delete(path));  // a missing file is fine
    EXPECT_FALSE(FileUtils::Exists(folder));  // a folder is not a file
}

TEST_F(FileUtilsTest, TextOutsideAsciiReadsBackUnchanged) {
    const std::string path = folder + "/name.txt";
    // Holds UTF-8 sequences of two, three and four bytes.
    const std::string text = "Zombie \xc3\xa9\xc3\xa8 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x92\xa3";
    ASSERT_TRUE(FileUtils::WriteText(path, text, true));
    EXPECT_EQ(FileUtils::ReadText(path), text);
}

TEST_F(FileUtilsTest, PathsWithoutAFolderAndMissingFilesFailQuietly) {
    engine::LogCapture log;
    EXPECT_FALSE(FileUtils::WriteText("loose.txt", "x", false));
    EXPECT_FALSE(FileUtils::WriteText("/", "x", false));
    // Starts non-empty to show that a failed read clears the output.
    std::string out = "stale";
    EXPECT_FALSE(FileUtils::ReadText(folder + "/missing.txt", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(FileUtils::ReadBytes(folder + "/missing.bin").empty());
    EXPECT_GT(log.Lines().size(), 0u);
}

}  // namespace
