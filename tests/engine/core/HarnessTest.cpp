// The boot hooks and what the test harness offers beyond frames and input: booting on a copy of
// the resource folder, and running to a mark on the game clock.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include "engine/core/BootHooks.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/services/ServiceSettings.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct HookProbe {
    int runs = 0;
    bool ranWithModulesUp = false;
    bool throwNext = false;
    int runsAfterThrower = 0;
};
// A function-local static is built on first use, so the hooks below can reach it whatever order
// static objects are built in.
HookProbe& Probe() {
    static HookProbe p;
    return p;
}

// A static object whose hook runs at every boot in this test program, so the count carries over
// between tests; they compare it with a value taken beforehand.
const BootHook counting("test counter", [] {
    ++Probe().runs;
    if (Engine::Get().booted() || !Engine::Get().modules().empty()) Probe().ranWithModulesUp = true;
});
const BootHook thrower("test thrower", [] {
    // Stays quiet until a test arms it, and disarms itself before throwing, so one boot sees the
    // failure and later boots do not.
    if (!Probe().throwNext) return;
    Probe().throwNext = false;
    throw std::runtime_error("stale state");
});
const BootHook afterThrower("test after thrower", [] { ++Probe().runsAfterThrower; });

// Null renderer and no audio, for tests that look at booting, resources and the clock.
test::HarnessOptions Quick() {
    test::HarnessOptions o;
    o.renderer = "null";
    o.audio = false;
    return o;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(BootHooks, RunAtEveryBootBeforeAnyModule) {
    const int before = Probe().runs;
    test::Harness h(Quick());
    ASSERT_TRUE(h.booted());
    EXPECT_EQ(Probe().runs, before + 1);
    ASSERT_TRUE(h.Restart());
    EXPECT_EQ(Probe().runs, before + 2);
    EXPECT_FALSE(Probe().ranWithModulesUp);
}

TEST(BootHooks, AThrowingHookIsLoggedByNameAndTheOthersStillRun) {
    test::Harness h(Quick());
    LogCapture log;
    const int after = Probe().runsAfterThrower;
    Probe().throwNext = true;
    ASSERT_TRUE(h.Restart());
    EXPECT_TRUE(log.Contains("Boot hook \"test thrower\" failed: stale state"));
    EXPECT_EQ(Probe().runsAfterThrower, after + 1);
}

TEST(Harness, BootsOnACopyOfTheResourcesAndKeepsItAcrossARestart) {
    test::ResourceCopy res;
    ASSERT_TRUE(res.ok());
    std::string services = ReadAll(res.Path(ServiceSettings::kResourcePath));
    const std::string from = "\"showSeconds\": 5.0";
    // replace throws on a position of npos, so a changed default has to stop the test here.
    ASSERT_NE(services.find(from), std::string::npos);
    services.replace(services.find(from), from.size(), "\"showSeconds\": 2.5");
    ASSERT_TRUE(res.Write(ServiceSettings::kResourcePath, services));
    ASSERT_TRUE(res.Write("Tests/HarnessProbe.txt", "only in the copy"));

    test::HarnessOptions o = Quick();
    o.resourceDir = res.dir();
    test::Harness h(o);
    // Each pass checks the state left by the boot before it and then restarts, so the second pass
    // sees the copy after a restart.
    for (int boot = 0; boot < 2; ++boot) {
        SCOPED_TRACE(boot == 0 ? "first boot" : "after the restart");
        EXPECT_EQ(Resources::Root(), res.dir());
        EXPECT_FLOAT_EQ(ServiceSettings::Current().adShowSeconds, 2.5f);
        EXPECT_EQ(LoadTextResource("Tests/HarnessProbe"), "only in the copy");
        ASSERT_TRUE(h.Restart());
    }
    // Shut down before a second Harness is built in the same scope, since both work on the engine
    // behind Engine::Get().
    h.Shutdown();

    // Without the option: the shipped folder, which has no such file.
    test::Harness plain(Quick());
    EXPECT_EQ(Resources::Root(), std::string(TW_RESOURCE_DIR));
    EXPECT_FLOAT_EQ(ServiceSettings::Current().adShowSeconds, 5.0f);
    LogCapture log;
    EXPECT_EQ(LoadTextResource("Tests/HarnessProbe"), "");
}

TEST(Harness, ARemovedResourceIsMissingInTheCopyOnly) {
    std::string removed;
    {
        test::ResourceCopy res;
        ASSERT_TRUE(res.ok());
        // Copied out, as the check after the block needs the path when the copy itself no longer
        // exists.
        removed = res.dir();
        ASSERT_TRUE(std::filesystem::is_regular_file(res.Path("Data/Items.csv")));
        ASSERT_TRUE(res.Remove("Data/Items.csv"));
        EXPECT_FALSE(std::filesystem::exists(res.Path("Data/Items.csv")));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(TW_RESOURCE_DIR) + "/Data/Items.csv"));
    }
    EXPECT_FALSE(std::filesystem::exists(removed)) << "the copy goes with its object";
}

// Slow motion: the game clock runs at a fifth of real time, so a game second takes 250 frames
// of 0.02 s.
TEST(Harness, RunsToAMarkOnTheGameClock) {
    test::Harness h(Quick());
    Time::SetTimeScale(0.2f);
    const long frame0 = Time::frameCount();
    const double real0 = Time::unscaledTime();
    ASSERT_TRUE(h.RunGameSeconds(1.0));
    EXPECT_EQ(Time::frameCount() - frame0, 250);
    // 250 frames of 0.02 s are 5 s of unscaled time.
    EXPECT_NEAR(Time::unscaledTime() - real0, 5.0, 1e-3);
    EXPECT_NEAR(Time::time(), 1.0, 1e-3);

    ASSERT_TRUE(h.RunUntilGameTime(1.5));
    // RunUntilGameTime takes an absolute mark, not a length: from 1.0 to 1.5 is 0.5 / 0.004 = 125
    // frames, 375 with the first 250.
    EXPECT_EQ(Time::frameCount() - frame0, 375);
    // A mark already passed needs no frame.
    const long now = Time::frameCount();
    EXPECT_TRUE(h.RunUntilGameTime(0.5));
    EXPECT_EQ(Time::frameCount(), now);

    // The clock stands still at scale 0: the frames run out.
    Time::SetTimeScale(0);
    // The second argument caps the frames, so a clock that does not move gives false after 50
    // instead of looping on.
    EXPECT_FALSE(h.RunGameSeconds(0.1, 50));
    EXPECT_EQ(Time::frameCount(), now + 50);
}
