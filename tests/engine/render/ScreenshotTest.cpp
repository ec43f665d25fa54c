// Screenshots: written atomically as PNG, refused for names that are not .png, and every
// failure names the path and says why.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "RenderTestUtil.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Render.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The log line that mentions path, or "".
std::string LineNaming(const LogCapture& log, const std::string& path) {
    // Only error lines count, and the first match wins; a path that is mentioned in a warning
    // alone does not satisfy the callers.
    for (const auto& [level, line] : log.Lines())
        if (level == LogLevel::Error && line.find(path) != std::string::npos) return line;
    return "";
}
}  // namespace

TEST(Screenshot, WritesTheLastFrameAsPng) {
    test::Harness h;
    h.RunFrames(2);
    // The capital letters also show that the extension is matched without regard to case.
    const std::string path = h.dataDir() + "/shots/new folder/frame.PNG";  // missing folders are made
    ASSERT_TRUE(Render::SaveScreenshot(path));
    Texture back(1, 1);
    ASSERT_TRUE(back.LoadImage(Files::ReadBytes(path)));
    auto shot = Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    // No frame runs between the save and the capture, so both hold the same picture and must agree
    // pixel for pixel.
    EXPECT_EQ(back.GetPixels(), shot->GetPixels());
    EXPECT_EQ(Files::ListFiles(h.dataDir() + "/shots/new folder"), std::vector<std::string>{"frame.PNG"});  // no temporary left
}

TEST(Screenshot, NamesThatAreNotPngAreRefused) {
    test::Harness h;
    h.RunFrames(2);
    // The last extension decides, which rules out shot.png.txt, and a bare .png has no name in
    // front of its extension.
    for (const std::string name : {"shot.jpg", "shot", "shot.png.txt", "shots/.png", ".png"}) {
        const std::string path = h.dataDir() + "/" + name;
        LogCapture log;
        EXPECT_FALSE(Render::SaveScreenshot(path)) << name;
        std::string line = LineNaming(log, path);
        EXPECT_NE(line.find("must end in .png"), std::string::npos) << name << ": " << line;
        EXPECT_FALSE(fs::exists(path)) << name;
    }
}

TEST(Screenshot, AFailedWriteSaysWhereAndWhy) {
    test::Harness h;
    h.RunFrames(2);
    const std::string dir = h.dataDir();
    // These two stand in the way of the saves below: a plain file where a folder is needed, and a
    // folder that already has the screenshot's own name.
    ASSERT_TRUE(Files::WriteText(dir + "/plain.txt", "not a folder"));
    ASSERT_TRUE(Files::CreateFolder(dir + "/taken.png"));
    struct Case {
        std::string path;
        const char* why;
    } cases[] = {
        {dir + "/plain.txt/shot.png", "Not a directory"},     // the folder cannot exist
        {"/proc/tw-no-such-folder/shot.png", "cannot create the folder"},  // read-only, even for root
        {dir + "/taken.png", "a folder has that name"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Render::SaveScreenshot(c.path)) << c.path;
        std::string line = LineNaming(log, c.path);
        EXPECT_NE(line.find(c.why), std::string::npos) << c.path << ": " << line;
    }
    // The refused save must not remove or replace the folder that was in its way.
    EXPECT_TRUE(fs::is_directory(dir + "/taken.png"));
    if (::geteuid() != 0) {  // root writes anywhere
        const std::string locked = dir + "/locked";
        ASSERT_TRUE(Files::CreateFolder(locked));
        // Without write permission the folder can be listed and entered, but no file can be
        // created in it.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        LogCapture log;
        EXPECT_FALSE(Render::SaveScreenshot(locked + "/shot.png"));
        EXPECT_NE(LineNaming(log, locked + "/shot.png").find("Permission denied"), std::string::npos);
        // Write permission is given back so that the folder does not stay locked after the test.
        fs::permissions(locked, fs::perms::owner_all);
    }
}
