// Tumblewick: boots the engine, opens the game's loading scene and runs the frame loop.
//   tumblewick [--headless] [--frames N] [--data-dir DIR] [--resources DIR] [--screenshot FILE.png]
// An unknown option or a bad value prints the usage and exits with 2.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include "game/core/startup/LoadingMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/resources/SceneLoader.h"

namespace {

struct Options {
    bool headless = false;
    // -1 can only mean that --frames was absent, because ParseArgs rejects negative numbers; main
    // hands the value to Run unchanged.
    long frames = -1;
    std::string dataDir;
    std::string resourceDir;  // "" = the built-in resource folder
    std::string screenshot;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: tumblewick [--headless] [--frames N] [--data-dir DIR] [--resources DIR] [--screenshot FILE.png]\n");
}

// Fills o from left to right, so a repeated option keeps its last value. On false the exact reason
// is already on stderr and o may be half filled; main then adds the usage text and returns 2.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: "--data-dir --headless" sets the folder to
        // "--headless". When nothing follows, i stays put and argv[i] still names the option for
        // the message.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tumblewick: %s needs a value\n", argv[i]);
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            std::string v;
            if (!value(v)) return false;
            long n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character it can't use, so the end check is what
            // rejects "12abc", where 12 parses and end points at the "a". Empty text and numbers
            // too large for a long come back through ec. 0 is accepted.
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                std::fprintf(stderr, "tumblewick: --frames needs a whole number of frames, not \"%s\"\n", v.c_str());
                return false;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(o.resourceDir)) return false;
            // With the error_code overload, a path that is missing or can't be read gives false
            // instead of throwing.
            std::error_code ec;
            if (!std::filesystem::is_directory(o.resourceDir, ec)) {
                std::fprintf(stderr, "tumblewick: --resources needs a folder, and \"%s\" is not one\n", o.resourceDir.c_str());
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
            // Checked before the engine boots, so a wrong name fails at once and not after the
            // whole run.
            if (!engine::Render::IsScreenshotName(o.screenshot)) {
                std::fprintf(stderr, "tumblewick: --screenshot writes a PNG file, so \"%s\" must end in .png\n",
                             o.screenshot.c_str());
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            PrintUsage();
            // Parsing ends before Boot, so there is no engine to shut down here. Arguments after
            // --help are never looked at.
            std::exit(0);
        } else {
            std::fprintf(stderr, "tumblewick: %s \"%s\"\n", a.starts_with('-') ? "unknown option" : "unexpected argument",
                         argv[i]);
            return false;
        }
    }
    return true;
}

// The game's own start: the loading scene, which leads into the main scene.
bool StartGame() {
    if (engine::SceneLoader::LoadSceneNow(Tumblewick::LoadingMgr::kLoadingSceneName)) return true;
    std::fprintf(stderr, "tumblewick: the loading scene could not be opened (see the log above)\n");
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        PrintUsage();
        return 2;
    }
    engine::EngineConfig cfg;
    cfg.headless = opt.headless;
    cfg.dataDir = opt.dataDir;
    cfg.resourceDir = opt.resourceDir;
    engine::Engine& eng = engine::Engine::Get();
    // A failed Boot returns without Shutdown; once Boot has succeeded, both later exits call it.
    if (!eng.Boot(cfg)) {
        std::fprintf(stderr, "tumblewick: the engine could not start (see the log above)\n");
        return 1;
    }
    if (!StartGame()) {
        eng.Shutdown();
        return 1;
    }
    int rc = eng.Run(opt.frames);
    // The picture is saved after the frame loop has ended but before Shutdown, while the engine is
    // still up. A failed save replaces Run's exit code with 1.
    if (!opt.screenshot.empty() && !engine::Render::SaveScreenshot(opt.screenshot)) {
        std::fprintf(stderr, "tumblewick: the screenshot was not saved to %s (the reason is in the log above)\n",
                     opt.screenshot.c_str());
        rc = 1;
    }
    eng.Shutdown();
    return rc;
}
