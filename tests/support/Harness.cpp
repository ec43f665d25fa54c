/*
 * Boots the single engine instance from a set of options, steps it frame by frame and injects
 * input between the frames. The constructor and Restart both go through BootEngine, which lays the
 * stored service settings over each successful boot. The service setters therefore change options_
 * first and reach into the running services only while booted_ is true. The temporary folders made
 * here serve as data folders and as resource copies that a test can damage.
 */
#include "support/Harness.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/services/PlatformServices.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace engine::test {

// create_directory returns true only for a folder it has just made, so a name already taken leads
// to another random number and two runs never share a folder.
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

ResourceCopy::ResourceCopy() {
    namespace fs = std::filesystem;
    dir_ = MakeTempFolder("tw-res-");
    std::error_code ec;
    // The target folder already exists, so the copy fills it. With the error code a failure ends
    // up in ok_ and the log instead of an exception.
    fs::copy(TW_RESOURCE_DIR, dir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    ok_ = !ec;
    if (ec) Log::Error("Resource copy: " + std::string(TW_RESOURCE_DIR) + " could not be copied to " + dir_ + " (" + ec.message() + ")");
}

ResourceCopy::~ResourceCopy() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string ResourceCopy::Path(std::string_view relative) const {
    return (std::filesystem::path(dir_) / std::filesystem::path(relative)).string();
}

bool ResourceCopy::Write(std::string_view relative, std::string_view text) const {
    std::filesystem::path p = Path(relative);
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing pushes the buffered text out before the result is read, so a failed write, or a
    // file that never opened, gives false.
    return static_cast<bool>(out.flush());
}

bool ResourceCopy::Remove(std::string_view relative) const {
    std::error_code ec;
    // Also false when there was no such file, so a misspelt path does not pass for a removal.
    return std::filesystem::remove(Path(relative), ec) && !ec;
}

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    // SDL reads the driver names when it starts, so they must be set before BootEngine. The 1
    // replaces values already in the environment.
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
    // The engine stops while its data folder still exists. A folder named in the options belongs
    // to the caller and is left in place.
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
    cfg.resourceDir = options_.resourceDir;
    cfg.args = options_.args;
    booted_ = Engine::Get().Boot(cfg);
    if (booted_) ApplyServices();
    return booted_;
}

// Over the settings files, before the first frame: nothing has asked for an ad or the network yet.
void Harness::ApplyServices() {
    const HarnessServices& sv = options_.services;
    if (sv.networkReachable) PlatformServices::SetNetworkReachable(*sv.networkReachable);
    for (const auto& [format, ad] : sv.ads) {
        if (ad.fill) AdNetwork::SetFill(format, *ad.fill);
        if (ad.loadDelay) AdNetwork::SetLoadDelay(format, *ad.loadDelay);
        if (ad.failure) AdNetwork::SetLoadFailure(format, *ad.failure);
    }
}

void Harness::SetNetworkReachable(bool reachable) {
    options_.services.networkReachable = reachable;
    if (booted_) PlatformServices::SetNetworkReachable(reachable);
}

void Harness::SetAdFill(AdFormat format, bool fill) {
    // operator[] adds an entry for a format not seen before. Its other fields stay unset, so
    // ApplyServices passes over them at the next boot.
    options_.services.ads[format].fill = fill;
    if (booted_) AdNetwork::SetFill(format, fill);
}

void Harness::SetAdLoadDelay(AdFormat format, float realSeconds) {
    options_.services.ads[format].loadDelay = realSeconds;
    if (booted_) AdNetwork::SetLoadDelay(format, realSeconds);
}

void Harness::SetAdFailure(AdFormat format, std::string_view message) {
    options_.services.ads[format].failure = std::string(message);
    if (booted_) AdNetwork::SetLoadFailure(format, message);
}

int Harness::CountAdRequests(AdRequest::Kind kind, AdFormat format) const {
    int n = 0;
    for (const AdRequest& r : AdNetwork::Requests()) n += r.kind == kind && r.format == format;
    return n;
}

void Harness::Shutdown() {
    // Clearing booted_ makes a second call do nothing, so the destructor can follow an explicit
    // Shutdown.
    if (booted_) Engine::Get().Shutdown();
    booted_ = false;
}

bool Harness::Restart() {
    Shutdown();
    return BootEngine();
}

void Harness::RunFrames(int n) {
    // A quit request ends the run early, so fewer than n frames may have passed.
    for (int i = 0; i < n && !Engine::Get().quitRequested(); ++i) Engine::Get().RunFrame();
}

void Harness::RunSeconds(float t) {
    // Part frames round up: 0.05 s at 0.02 s is 2.5, so 3 frames. The small subtraction keeps a
    // quotient that rounding left a hair above 50 from becoming 51.
    int frames = static_cast<int>(std::ceil(t / options_.frameDelta - 1e-4f));
    RunFrames(frames);
}

bool Harness::RunUntilGameTime(double t, int maxFrames) {
    // The same slack as RunSeconds: a sum of float frame times lands a hair below the mark.
    return RunUntil([t] { return Time::time() >= t - 1e-4; }, maxFrames);
}

bool Harness::RunGameSeconds(double t, int maxFrames) { return RunUntilGameTime(Time::time() + t, maxFrames); }

bool Harness::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Testing before each frame means a condition that already holds costs no frame. The last
        // test after the loop sees the effect of the final frame.
        if (pred()) return true;
        Engine::Get().RunFrame();
    }
    return pred();
}

void Harness::TouchDown(int finger, Vec2 p) { Input::InjectTouchDown(finger, p); }
void Harness::TouchMove(int finger, Vec2 p) { Input::InjectTouchMove(finger, p); }
void Harness::TouchUp(int finger, Vec2 p) { Input::InjectTouchUp(finger, p); }

void Harness::Tap(Vec2 p, int finger) {
    TouchDown(finger, p);
    // The frame in between lets the game see the finger down before it goes up; the one after the
    // release lets it handle the tap before this returns.
    RunFrames(1);
    TouchUp(finger, p);
    RunFrames(1);
}

void Harness::Drag(Vec2 from, Vec2 to, int frames, int finger) {
    TouchDown(finger, from);
    RunFrames(1);
    // At least one move is made, which also keeps the division below from being by zero. With 10
    // frames the first move covers a tenth of the way, the last lands exactly on the end point,
    // and the whole drag takes 12 frames.
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        TouchMove(finger, Vec2::LerpUnclamped(from, to, static_cast<float>(i) / frames));
        RunFrames(1);
    }
    TouchUp(finger, to);
    RunFrames(1);
}

void Harness::Key(const std::string& name, bool down) { Input::InjectKey(name, down); }
void Harness::PressKey(const std::string& name) {
    Key(name, true);
    RunFrames(1);
    Key(name, false);
    RunFrames(1);
}
void Harness::Text(const std::string& utf8) { Input::InjectText(utf8); }
void Harness::SendBackground(bool background) { Platform::SimulateBackground(background); }
bool Harness::Screenshot(const std::string& path) { return Render::SaveScreenshot(path); }

}  // namespace engine::test
