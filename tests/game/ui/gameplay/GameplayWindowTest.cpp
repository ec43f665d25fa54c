// The real program in a real window under Xvfb, driven with xdotool as a player drives it with
// the mouse: PLAY on the home screen, the materials tab, then a quick drag from the wooden
// box's catalogue button out onto the map. The box falls and rests on the meadow: the window
// picture shows it there and the program's log places it on the ground.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

std::string FindProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (fs::path dir = self.parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path()) {
        for (fs::path candidate : {dir / "app" / "tumblewick", dir / "tumblewick"})
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        if (fs::exists(dir / "CMakeCache.txt", ec)) break;
    }
    return {};
}

int RunCommand(const std::string& command) {
    int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

bool Near(engine::Rgba8 a, engine::Rgba8 b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(GameplayWindow, TheMouseDragsABoxOutOfTheCatalogueOntoTheGround) {
    const std::string program = FindProgram();
    if (program.empty()) GTEST_SKIP() << "the tumblewick program is not built next to the tests";
    if (RunCommand("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
        if (std::getenv("CI")) FAIL() << "xvfb-run and xdotool are part of the set-up";
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    const std::string dir = engine::test::MakeTempFolder("tw-drag-");
    const std::string script = dir + "/drag.sh", png = dir + "/window.png";
    // A player who has seen the tutorial: no page opens over the map.
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/data/prefs.json") << "{\"showtutDropItem\": \"True\", \"showtutHoldAndUseMiniBar\": \"True\", \"showtutShowMenuAction\": \"True\", \"showtutHumanHoldWeapon\": \"True\", \"showtutMultilSelect\": \"True\", \"showtutHumanAutoAttack\": \"True\", \"showtutUseConnectTool\": \"True\", \"showtutResizeObject\": \"True\", \"showtutUsePower\": \"True\", \"showtutActiveSyringe\": \"True\", \"showtutWearClothes\": \"True\", \"showtutUseYonduArrow\": \"True\"}";
    {
        // Window points (1080 x 589, y down): PLAY, the materials tab, the wooden box's button
        // (second in the first row), and the open air over the meadow's middle.
        std::ofstream s(script);
        s << "prog=\"$1\"; data=\"$2\"; shot=\"$3\"\n"
             "\"$prog\" --frames 1500 --data-dir \"$data\" --screenshot \"$shot\" &\n"
             "pid=$!; wid=\"\"\n"
             "for i in $(seq 1 200); do\n"
             "  wid=$(xdotool search --name '^Tumblewick$' 2>/dev/null | head -n 1); [ -n \"$wid\" ] && break; sleep 0.1\n"
             "done\n"
             "[ -n \"$wid\" ] || { wait \"$pid\"; exit 3; }\n"
             "sleep 4.5\n"
             "xdotool mousemove --window \"$wid\" 550 456 click 1; sleep 1.5\n"
             "xdotool mousemove --window \"$wid\" 32 251 click 1; sleep 0.8\n"
             "xdotool mousemove --window \"$wid\" 193 88 mousedown 1; sleep 0.03\n"
             "for x in 215 245 290 350 420 500 580 650 700; do\n"
             "  xdotool mousemove --window \"$wid\" $x 240; sleep 0.03\n"
             "done\n"
             "sleep 0.3; xdotool mouseup 1\n"
             "wait \"$pid\"\n";
    }
    const int rc = RunCommand("env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x800x24' sh '" +
                              script + "' '" + program + "' '" + dir + "/data' '" + png + "' >'" + dir + "/out.txt' 2>&1");
    EXPECT_EQ(rc, 0);
    std::ifstream logFile(dir + "/out.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());

    // The log: the box is on the map, resting on the ground below the release point.
    std::smatch m;
    const std::regex placed("Live world at quit: ObjectId\\.Wood at \\((-?[0-9.]+), (-?[0-9.]+)\\), ([0-9.]+) above the ground");
    ASSERT_TRUE(std::regex_search(log, m, placed)) << log;
    const float height = std::stof(m[3].str());
    EXPECT_LT(height, 0.4f) << "resting on the ground (a 0.5 box's middle is 0.25 above it)";
    EXPECT_GT(std::stof(m[1].str()), 0.0f) << "right of the middle, where it was let go";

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
