// The real program in a real window under Xvfb, driven with xdotool as a player drives it with
// the mouse: PLAY on the home screen, the materials tab, then a quick drag from the wooden
// box's catalogue button out onto the map. The box falls and rests on the meadow: the window
// picture shows it there and the program's log places it on the ground.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include "engine/core/Math.h"
#include "game/ui/screens/UIHome.h"
#include "game/world/GameplayMgr.h"
#include "engine/render/Texture.h"
#include "support/Harness.h"
#include "support/WindowRun.h"

namespace fs = std::filesystem;

namespace {

bool Near(engine::Rgba8 a, engine::Rgba8 b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(GameplayWindow, TheMouseDragsABoxOutOfTheCatalogueOntoTheGround) {
    const std::string program = engine::test::window::FindProgram();
    if (program.empty()) GTEST_SKIP() << "the tumblewick program is not built next to the tests";
    if (!engine::test::window::HaveWindowTools()) {
        if (std::getenv("CI")) FAIL() << "xvfb-run and xdotool are part of the set-up";
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    const std::string dir = engine::test::window::PrepareRun("tw-drag-"), png = dir + "/window.png";
    // Window points (1080 x 589, y down): the materials tab, the wooden box's button (second in
    // the first row), and the open air over the meadow's middle.
    const int rc = engine::test::window::PlayInWindow(dir, program,
        "sleep 1\n"
        "xdotool mousemove --window \"$wid\" 32 251 click 1\n"
        "waitfor 'gameplay_tab {\"value\":\"Material\"}'; sleep 0.8\n"
        "xdotool mousemove --window \"$wid\" 193 88 mousedown 1; sleep 0.05\n"
        // Rightward first, along the button's row, so the drag reads as a drag-out and not as a
        // scroll of the list however the frames fall; then down onto the open map.
        "for x in 210 230 255 290 340 400; do\n"
        "  xdotool mousemove --window \"$wid\" $x 92; sleep 0.05\n"
        "done\n"
        "for p in '460 130' '520 170' '580 200' '640 225' '700 240'; do\n"
        "  xdotool mousemove --window \"$wid\" $p; sleep 0.05\n"
        "done\n"
        "sleep 0.3; xdotool mouseup 1\n"
        // The box falls and settles; then two wheel notches up over the open map zoom in.
        "sleep 3\n"
        "xdotool mousemove --window \"$wid\" 820 330; sleep 0.2; xdotool click 4; sleep 0.2; xdotool click 4; sleep 0.5\n");
    EXPECT_EQ(rc, 0);
    const std::string log = engine::test::window::ReadText(dir + "/out.txt");

    // The log: the box is on the map, resting on the ground below the release point.
    std::smatch m;
    const std::regex placed("Live world at quit: ObjectId\\.Wood at \\((-?[0-9.]+), (-?[0-9.]+)\\), ([0-9.]+) above the ground");
    ASSERT_TRUE(std::regex_search(log, m, placed)) << log;
    const float height = std::stof(m[3].str());
    EXPECT_LT(height, 0.4f) << "resting on the ground (a 0.5 box's middle is 0.25 above it)";
    EXPECT_GT(std::stof(m[1].str()), 0.0f) << "right of the middle, where it was let go";

    // The wheel zoomed in from the home screen's camera, two steps of the wheel's zoom.
    const std::regex zoom("Live world at quit: camera size ([0-9.]+)");
    ASSERT_TRUE(std::regex_search(log, m, zoom)) << log;
    EXPECT_NEAR(std::stof(m[1].str()), Tumblewick::UIHome::kCameraSize - 2 * Tumblewick::GameplayMgr::kWheelZoomStep, 0.011f);

    // The picture: the box's warm browns on the map near the release point, above the turf.
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto shot = engine::Texture::Create(1, 1);
    ASSERT_TRUE(shot->LoadImage(bytes)) << "no screenshot at " << png;
    ASSERT_EQ(shot->width(), 1080);
    int wood = 0;
    for (int y = 40; y < 330; ++y)
        for (int x = 560; x < 860; ++x) {
            const engine::Rgba8 p = shot->GetPixel(x, y);
            wood += Near(p, {160, 103, 58, 255}, 24) || Near(p, {198, 139, 89, 255}, 24);
        }
    EXPECT_GT(wood, 300) << "the wooden box is drawn on the map";
    fs::remove_all(dir);
}

}  // namespace
