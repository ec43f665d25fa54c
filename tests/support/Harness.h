#pragma once
// Boots the real engine headless for tests and benchmarks: a temporary data folder, a fixed
// frame time, a fixed random seed, the software (or null) renderer and the dummy audio driver.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/services/AdFormat.h"
#include "engine/services/AdNetwork.h"

namespace engine::test {

// One format of the ad stand-in as a test wants it; an unset field keeps the service settings.
struct HarnessAd {
    std::optional<bool> fill;
    std::optional<float> loadDelay;      // real seconds from the request to the outcome
    std::optional<std::string> failure;  // later loads fail with this message ("" = none)
};

// Service settings given up front. The harness applies them at every boot, so they hold
// across Restart().
struct HarnessServices {
    std::optional<bool> networkReachable;
    std::map<AdFormat, HarnessAd> ads;
};

struct HarnessOptions {
    float frameDelta = 0.02f;         // seconds per frame (one physics step at scale 1)
    uint32_t seed = 12345;
    std::string renderer = "software";  // or "null"
    bool audio = true;                // dummy driver
    std::string dataDir;              // "" = a fresh temporary folder, removed afterwards
    std::string resourceDir;          // "" = the built-in resource folder (see ResourceCopy)
    HarnessServices services;
    bool quietLog = true;             // only warnings and errors reach stderr
    std::vector<std::string> args;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    bool booted() const { return booted_; }
    // Shuts the engine down and boots it again on the same data and resource folders, with the
    // same service settings (a game restart). The boot hooks put the game's statics back.
    bool Restart();
    void Shutdown();

    void RunFrames(int n);
    // Runs frames until t seconds of unscaled time have passed.
    void RunSeconds(float t);
    // Runs frames until the game clock (scaled time: slower in slow motion, still at scale 0)
    // reaches t, or has advanced by t seconds; false if maxFrames ran out first.
    bool RunUntilGameTime(double t, int maxFrames = 100000);
    bool RunGameSeconds(double t, int maxFrames = 100000);
    // Runs frames until pred() is true; returns false if maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 10000);

    // Input, handled exactly like device input from the next frame on (screen pixels,
    // origin bottom-left).
    void TouchDown(int finger, Vec2 screenPos);
    void TouchMove(int finger, Vec2 screenPos);
    void TouchUp(int finger, Vec2 screenPos);
    // Press, one frame, release, one frame.
    void Tap(Vec2 screenPos, int finger = 0);
    // Press at from, move in steps over the frames, release at to.
    void Drag(Vec2 from, Vec2 to, int frames = 10, int finger = 0);
    void Key(const std::string& name, bool down);
    void PressKey(const std::string& name);
    void Text(const std::string& utf8);
    void SendBackground(bool background);
    // Writes the last drawn frame (software renderer) as PNG.
    bool Screenshot(const std::string& path);

    // Service settings changed now and kept for every later boot (as if given up front).
    void SetNetworkReachable(bool reachable);
    void SetAdFill(AdFormat format, bool fill);
    void SetAdLoadDelay(AdFormat format, float realSeconds);
    void SetAdFailure(AdFormat format, std::string_view message);
    // The ad stand-in's Load and Show calls since the last boot, oldest first.
    const std::vector<AdRequest>& adRequests() const { return AdNetwork::Requests(); }
    // How many of them were of that kind and format (accepted or not).
    int CountAdRequests(AdRequest::Kind kind, AdFormat format) const;

    const std::string& dataDir() const { return dataDir_; }
    const HarnessOptions& options() const { return options_; }
    Engine& engine() { return Engine::Get(); }

private:
    bool BootEngine();
    void ApplyServices();
    HarnessOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool booted_ = false;
};

// A fresh, empty temporary folder (removed by the caller).
std::string MakeTempFolder(const std::string& prefix = "tw-test-");

// A copy of the shipped resource folder in a temporary folder, removed with this object. A test
// damages a table or template in it and boots on it:
//   test::ResourceCopy res;
//   res.Write("Data/Items.csv", "id,groupType\n");
//   HarnessOptions o;
//   o.resourceDir = res.dir();
class ResourceCopy {
public:
    ResourceCopy();
    ~ResourceCopy();
    ResourceCopy(const ResourceCopy&) = delete;
    ResourceCopy& operator=(const ResourceCopy&) = delete;

    // False when the copy could not be made (logged).
    bool ok() const { return ok_; }
    const std::string& dir() const { return dir_; }
    // The path of a resource file in the copy ("Data/Items.csv" -> dir/Data/Items.csv).
    std::string Path(std::string_view relative) const;
    // Replaces (or creates) a file of the copy; false when it cannot be written.
    bool Write(std::string_view relative, std::string_view text) const;
    bool Remove(std::string_view relative) const;

private:
    std::string dir_;
    bool ok_ = false;
};

}  // namespace engine::test
