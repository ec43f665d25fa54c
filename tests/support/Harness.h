#pragma once
// Boots the real engine headless for tests and benchmarks: a temporary data folder, a fixed
// frame time, a fixed random seed, the software (or null) renderer and the dummy audio driver.
#include <functional>
#include <string>
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine::test {

struct HarnessOptions {
    float frameDelta = 0.02f;         // seconds per frame (one physics step at scale 1)
    uint32_t seed = 12345;
    std::string renderer = "software";  // or "null"
    bool audio = true;                // dummy driver
    std::string dataDir;              // "" = a fresh temporary folder, removed afterwards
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
    // Shuts the engine down and boots it again on the same data folder (a game restart).
    bool Restart();
    void Shutdown();

    void RunFrames(int n);
    // Runs frames until t seconds of unscaled time have passed.
    void RunSeconds(float t);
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

    const std::string& dataDir() const { return dataDir_; }
    const HarnessOptions& options() const { return options_; }
    Engine& engine() { return Engine::Get(); }

private:
    bool BootEngine();
    HarnessOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool booted_ = false;
};

// A fresh, empty temporary folder (removed by the caller).
std::string MakeTempFolder(const std::string& prefix = "tw-test-");

}  // namespace engine::test
