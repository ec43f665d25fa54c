// The real program: headless with --screenshot, and in a real window under Xvfb. Both
// pictures must show the finished home screen (sky, ground, title, map chooser, PLAY button).
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include "RenderTestUtil.h"
#include "support/WindowRun.h"

using namespace engine;
namespace fs = std::filesystem;
using test::window::FindProgram;
using test::window::RunCommand;

namespace {

std::shared_ptr<Texture> LoadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = Texture::Create(1, 1);
    if (!t->LoadImage(bytes)) return nullptr;
    return t;
}

int CountNear(const Texture& t, Rgba8 c, int tol, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += rtest::Near(t.GetPixel(x, y), c, tol);
    return n;
}

// The finished home screen at 1080 x 589 (y up from the bottom row): sky, ground, the title,
// the map chooser and the big orange PLAY button. The loading overlay (a flat dark blue) would
// fail the sky and ground checks.
void ExpectHomeScreen(const Texture& shot) {
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 589);
    // Sky: light blue, lighter towards the horizon.
    Rgba8 high = shot.GetPixel(1040, 580), low = shot.GetPixel(1040, 250);
    EXPECT_GT(high.b, 200);
    EXPECT_GT(high.b, high.r + 20);
    EXPECT_GT(low.r + low.g, high.r + high.g);
    // Soil at the bottom, turf on top of it.
    Rgba8 soil = shot.GetPixel(700, 20);
    EXPECT_GT(soil.r, soil.g);
    EXPECT_GT(soil.g, soil.b);
    int turf = 0;
    for (int y = 50; y < 80; ++y) {
        Rgba8 p = shot.GetPixel(250, y);
        turf += p.g > p.r + 15 && p.g > p.b + 15;
    }
    EXPECT_GT(turf, 4);
    // The PLAY button: a big orange block at the bottom centre.
    EXPECT_GT(CountNear(shot, rtest::Hex("#f4a261"), 20, 395, 98, 686, 184), 12000);
    // The title's light letters at the top centre, and the dark map panel below them.
    EXPECT_GT(CountNear(shot, rtest::Hex("#f1faee"), 12, 280, 470, 800, 545), 6000);
    EXPECT_GT(CountNear(shot, rtest::Hex("#2c4666"), 12, 137, 204, 943, 420), 50000);
    // A real picture, not a few flat rectangles.
    std::set<uint32_t> colours;
    for (auto p : shot.GetPixels()) colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
    EXPECT_GT(colours.size(), 2000u);
}

// Frames enough for the loading scene (0.6 s) and the app-open time-out (3.5 s) at the
// program's 90 frames a second, with room to spare.
constexpr int kFramesToHome = 600;

}  // namespace

TEST(AppScreenshot, HeadlessRunReachesTheHomeScreen) {
    std::string program = FindProgram();
    if (program.empty()) GTEST_SKIP() << "the tumblewick program is not built next to the tests";
    std::string dir = test::MakeTempFolder("tw-shot-");
    std::string png = dir + "/shot.png";
    int rc = RunCommand("'" + program + "' --headless --frames " + std::to_string(kFramesToHome) + " --data-dir '" + dir + "' --screenshot '" + png + "' >/dev/null 2>&1");
    EXPECT_EQ(rc, 0);
    auto shot = LoadPng(png);
    ASSERT_TRUE(shot) << "no screenshot at " << png;
    ExpectHomeScreen(*shot);
    EXPECT_FALSE(fs::exists(png + ".tmp"));
    fs::remove_all(dir);
}

TEST(AppScreenshot, BadArgumentsAreRefused) {
    std::string program = FindProgram();
    if (program.empty()) GTEST_SKIP() << "the tumblewick program is not built next to the tests";
    EXPECT_EQ(RunCommand("'" + program + "' --headless --frames lots >/dev/null 2>&1"), 2);
    EXPECT_EQ(RunCommand("'" + program + "' --headless --frames 1 --screenshot >/dev/null 2>&1"), 2);
    // An unwritable screenshot path fails the run.
    EXPECT_EQ(RunCommand("'" + program + "' --headless --frames 1 --screenshot /proc/nope/shot.png >/dev/null 2>&1"), 1);
}

// Each refused command line prints what was wrong and the usage, and exits with 2 before the
// game starts (so nothing lands in the data folder).
TEST(AppScreenshot, UnknownOptionsAndBadValuesPrintTheUsage) {
    std::string program = FindProgram();
    if (program.empty()) GTEST_SKIP() << "the tumblewick program is not built next to the tests";
    struct Case {
        const char* args;
        const char* reason;
    };
    const Case cases[] = {
        {"--bogus", "unknown option \"--bogus\""},
        {"--frames 1 stray", "unexpected argument \"stray\""},
        {"--frames x", "--frames needs a whole number of frames, not \"x\""},
        {"--frames -3", "--frames needs a whole number"},
        {"--resources /nonexistent", "--resources needs a folder, and \"/nonexistent\" is not one"},
        {"--resources /etc/hostname", "is not one"},
        {"--frames 1 --resources", "--resources needs a value"},
        {"--screenshot shot.jpg", "so \"shot.jpg\" must end in .png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string dir = test::MakeTempFolder("tw-args-");
        const std::string err = dir + "/err.txt";
        EXPECT_EQ(RunCommand("'" + program + "' --headless --data-dir '" + dir + "/data' " + c.args + " >/dev/null 2>'" + err + "'"), 2);
        std::ifstream in(err);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(text.find("usage: tumblewick"), std::string::npos) << text;
        EXPECT_NE(text.find("[--resources DIR]"), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(dir + "/data")) << "the game did not start";
        fs::remove_all(dir);
    }
}

// --resources reads the game from another folder: a copy whose item table has a bad row reports
// that row.
TEST(AppScreenshot, ResourcesOptionReadsTheGivenFolder) {
    std::string program = FindProgram();
    if (program.empty()) GTEST_SKIP() << "the tumblewick program is not built next to the tests";
    test::ResourceCopy res;
    ASSERT_TRUE(res.ok());
    std::ifstream table(res.Path("Data/Items.csv"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    table.close();
    const std::string katana = "Katana,Katana,0.8,";
    ASSERT_NE(text.find(katana), std::string::npos);
    text.replace(text.find(katana), katana.size(), "Katana,Katana,heavy,");
    ASSERT_TRUE(res.Write("Data/Items.csv", text));
    std::string dir = test::MakeTempFolder("tw-res-run-");
    // The loading scene waits 0.6 s (54 frames at 90 a second) before the main scene reads the table.
    auto run = [&](const std::string& extra) {
        const std::string err = dir + "/err.txt";
        int rc = RunCommand("'" + program + "' --headless --frames 90 --data-dir '" + dir + "/data' " + extra + " >/dev/null 2>'" + err + "'");
        std::ifstream in(err);
        return std::make_pair(rc, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    };
    auto [rc, out] = run("--resources '" + res.dir() + "'");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("Data/Items:3"), std::string::npos) << out;
    auto [plainRc, plainOut] = run("");
    EXPECT_EQ(plainRc, 0) << plainOut;
    EXPECT_EQ(plainOut.find("Data/Items:3"), std::string::npos) << plainOut;
}

TEST(AppScreenshot, AFailedScreenshotSaysWhyOnStderr) {
    std::string program = FindProgram();
    if (program.empty()) GTEST_SKIP() << "the tumblewick program is not built next to the tests";
    std::string dir = test::MakeTempFolder("tw-shot-fail-");
    {
        std::ofstream plain(dir + "/plain.txt");
        plain << "not a folder";
    }
    struct Case {
        std::string shot;
        const char* why;
    } cases[] = {
        {dir + "/plain.txt/shot.png", "Not a directory"},
    };
    for (const Case& c : cases) {
        const std::string err = dir + "/err.txt";
        int rc = RunCommand("'" + program + "' --headless --frames 2 --data-dir '" + dir + "/data' --screenshot '" + c.shot +
                            "' >/dev/null 2>'" + err + "'");
        EXPECT_EQ(rc, 1) << c.shot;
        std::ifstream in(err);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        EXPECT_NE(text.find("tumblewick: the screenshot was not saved to " + c.shot), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(c.shot));
    }
    fs::remove_all(dir);
}

TEST(AppScreenshot, WindowRunUnderXvfbShowsTheHomeScreen) {
    std::string program = FindProgram();
    if (program.empty()) GTEST_SKIP() << "the tumblewick program is not built next to the tests";
    if (RunCommand("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string dir = test::MakeTempFolder("tw-window-");
    std::string png = dir + "/window.png";
    // A real X display: the dummy video driver of the test environment must not leak in.
    // The X11, GL and D-Bus libraries keep a few allocations until exit, which a sanitizer
    // build would report as leaks of the program; the headless run above checks ours.
    int rc = RunCommand("env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x800x24' '" + program +
                 "' --frames " + std::to_string(kFramesToHome) + " --data-dir '" + dir + "' --screenshot '" + png + "' >'" + dir + "/out.txt' 2>&1");
    EXPECT_EQ(rc, 0);
    auto shot = LoadPng(png);
    ASSERT_TRUE(shot) << "no screenshot at " << png;
    ExpectHomeScreen(*shot);
    std::ifstream log(dir + "/out.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Renderer: sdl"), std::string::npos) << text;
    fs::remove_all(dir);
}

// A player's first game in a real window: the program under Xvfb, driven with xdotool, clicks
// PLAY on the home screen and shows map 1 (sky, the meadow's hills, the turf line and the soil)
// instead of the home screen's chooser and button.
TEST(AppScreenshot, ClickingPlayInTheWindowShowsMapOne) {
    std::string program = FindProgram();
    if (program.empty()) GTEST_SKIP() << "the tumblewick program is not built next to the tests";
    if (!test::window::HaveWindowTools()) {
        if (std::getenv("CI")) FAIL() << "xvfb-run and xdotool are part of the set-up";
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    // PLAY, a moment on the map, then the picture.
    const std::string dir = test::window::PrepareRun("tw-play-"), png = dir + "/window.png";
    const int rc = test::window::PlayInWindow(dir, program, "sleep 1.5\n");
    EXPECT_EQ(rc, 0);
    auto shot = LoadPng(png);
    ASSERT_TRUE(shot) << "no screenshot at " << png;
    ASSERT_EQ(shot->width(), 1080);
    ASSERT_EQ(shot->height(), 589);
    // No PLAY button and no map chooser any more: the middle of the screen, between the
    // gameplay screen's menus at the sides, is scenery.
    EXPECT_LT(CountNear(*shot, {244, 162, 97, 255}, 30, 400, 100, 680, 200), 50) << "the PLAY button is still there";
    EXPECT_LT(CountNear(*shot, {29, 53, 87, 255}, 25, 360, 200, 780, 420), 500) << "the map chooser is still there";
    // Sky at the top, soil at the bottom with the meadow's turf line above it.
    Rgba8 sky = shot->GetPixel(600, 570);
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(sky.b, sky.r + 20);
    Rgba8 soil = shot->GetPixel(540, 15);
    EXPECT_GT(soil.r, soil.g + 20);
    EXPECT_GT(soil.g, soil.b);
    int turf = 0;
    for (int y = 30; y < 140; ++y) {
        Rgba8 p = shot->GetPixel(300, y);
        turf += p.g > p.r + 30 && p.g > p.b + 30;
    }
    EXPECT_GT(turf, 5) << "no turf line above the soil";
    fs::remove_all(dir);
}
