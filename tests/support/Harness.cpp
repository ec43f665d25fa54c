#include "support/Harness.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace engine::test {

std::string MakeTempFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / (prefix + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) return p.string();
    }
    return (fs::temp_directory_path() / (prefix + "fallback")).string();
}

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (options_.dataDir.empty()) {
        dataDir_ = MakeTempFolder();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
    }
    BootEngine();
}

Harness::~Harness() {
    Shutdown();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

bool Harness::BootEngine() {
    Log::SetMinStderrLevel(options_.quietLog ? LogLevel::Warning : LogLevel::Info);
    EngineConfig cfg;
    cfg.headless = true;
    cfg.fixedFrameDelta = options_.frameDelta;
    cfg.dataDir = dataDir_;
    cfg.seed = options_.seed;
    cfg.headlessRenderer = options_.renderer;
    cfg.audio = options_.audio;
    cfg.args = options_.args;
    booted_ = Engine::Get().Boot(cfg);
    return booted_;
}

void Harness::Shutdown() {
    if (booted_) Engine::Get().Shutdown();
    booted_ = false;
}

bool Harness::Restart() {
    Shutdown();
    return BootEngine();
}

void Harness::RunFrames(int n) {
    for (int i = 0; i < n && !Engine::Get().quitRequested(); ++i) Engine::Get().RunFrame();
}

void Harness::RunSeconds(float t) {
    int frames = static_cast<int>(std::ceil(t / options_.frameDelta - 1e-4f));
    RunFrames(frames);
}

bool Harness::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Engine::Get().RunFrame();
    }
    return pred();
}

}  // namespace engine::test
