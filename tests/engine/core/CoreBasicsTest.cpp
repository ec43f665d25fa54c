/*
 * Exercises small shared services of the engine core: the game clock, events, layers and tags, and
 * the maths and random helpers. The clock, event and layer tests build a Harness first, since they
 * create objects or run frames; the maths test needs none. Component starts and destruction wait
 * for a frame, so the tests run one before they check the effect. A LogCapture marks the stretch
 * in which refusals and thrown errors are counted.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "support/Harness.h"

using namespace engine;

TEST(TimeTest, StepsFollowTheScaledClock) {
    test::Harness h({.frameDelta = 0.02f});
    struct Counter : Component {
        int steps = 0;
        void OnStep() override { ++steps; }
    };
    auto* c = CreateObject("c")->AddComponent<Counter>();
    h.RunFrames(1);  // starts
    // The starting frame already steps, so the count is reset to leave ten frames for ten steps.
    c->steps = 0;
    h.RunFrames(10);
    EXPECT_EQ(c->steps, 10);
    Time::SetTimeScale(0);
    // Scale 0 does not shrink the step to 0; it keeps its old size.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    double t0 = Time::time();
    h.RunFrames(10);
    EXPECT_EQ(c->steps, 10) << "no steps at scale 0";
    EXPECT_EQ(Time::time(), t0) << "the game clock stands still";
    EXPECT_GT(Time::unscaledTime(), 0.2);
    Time::SetTimeScale(0.2f);
    // The step shrinks with the scale, 0.02 * 0.2, so a slowed frame of 0.004 s still holds one
    // whole step.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    h.RunFrames(10);
    EXPECT_EQ(c->steps, 20) << "one 0.004 s step per 0.02 s frame at 0.2";
    Time::SetTimeScale(1);
    h.engine().SetFixedFrameDelta(0.5f);  // clamped to 0.1: at most 5 steps
    h.RunFrames(1);
    EXPECT_EQ(c->steps, 25);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // A fixed delta of its own: two 0.01 s steps per 0.02 s frame, until the scale is set again.
    h.engine().SetFixedFrameDelta(0.02f);
    Time::SetFixedDeltaTime(0.01f);
    {
        LogCapture log;
        Time::SetFixedDeltaTime(0);
        Time::SetFixedDeltaTime(NAN);
        Time::SetTimeScale(-1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << "bad values are refused";
    }
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    h.RunFrames(5);
    EXPECT_EQ(c->steps, 35);
    // Setting the scale recomputes the step even when the scale does not change, which undoes the
    // 0.01 set above.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(EventTest, RemovalDuringRaiseAndWeakOwners) {
    test::Harness h;
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference; the token is filled in
    // before the event is raised.
    EventToken second;
    EventToken first = ev.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        ev.Remove(second);  // removing a later handler mid-raise is safe
    });
    second = ev.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    auto* owner = CreateObject("owner");
    ev.Add(WeakRef(owner), [&](int v) { calls.push_back("c" + std::to_string(v)); });
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
    Destroy(owner);
    // Destroy takes effect at the end of a frame, and until then the owner is still there.
    h.RunFrames(1);
    calls.clear();
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2"}));
    EXPECT_TRUE(ev.Remove(first));
    EXPECT_FALSE(ev.Remove(first));
    // The dead owner's handler is gone too, without a Remove call.
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(EventTest, AThrowingHandlerIsLoggedWithItsOwnersName) {
    test::Harness h;
    struct Listener : Component {};
    Event<int> ev;
    std::vector<std::string> calls;
    auto* crate = CreateObject("Crate");
    auto* listener = CreateObject("Lamp")->AddComponent<Listener>();
    ev.Add(WeakRef(crate), [&](int) {
        calls.push_back("crate");
        throw std::runtime_error("crate broke");
    });
    ev.Add(WeakRef(listener), [&](int) {
        calls.push_back("lamp");
        throw std::runtime_error("lamp broke");
    });
    ev.Add([&](int) {
        calls.push_back("free");
        // Not a std::exception, so there is no message text to log.
        throw 7;
    });
    ev.Add([&](int) { calls.push_back("last"); });
    LogCapture log;
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"crate", "lamp", "free", "last"})) << "the others still run";
    EXPECT_TRUE(log.Contains("(Crate) An event handler threw: crate broke"));
    // A component's handler names the component's object.
    EXPECT_TRUE(log.Contains("(Lamp) An event handler threw: lamp broke"));
    // A handler without an owner has no name to give.
    EXPECT_TRUE(log.Contains("error: An event handler threw: unknown exception"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST(LayersTest, NamesMasksAndTags) {
    test::Harness h;
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Human13"), 18);
    EXPECT_EQ(Layers::NameToLayer("Effect"), 28);
    {
        LogCapture log;
        EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
        // The unknown name adds no bit and is logged; layers 5 and 18 give 0x40020.
        EXPECT_EQ(Layers::MaskFromNames({"Human", "Nope", "Human13"}), (1u << 5) | (1u << 18));
        EXPECT_TRUE(log.Contains("Nope"));
    }
    EXPECT_EQ(Layers::Add("Drag"), 29);
    EXPECT_EQ(Layers::Add("Pass"), 30);
    EXPECT_EQ(Layers::Add("Handle"), 31);
    // Numbers run from 0 to 31, one bit each in a 32-bit mask, so a further layer has no place.
    EXPECT_EQ(Layers::Add("OneTooMany"), -1);
    EXPECT_EQ(Layers::DefaultQueryMask(), 0xFFFFFFFFu);
    auto* g = CreateObject("g");
    EXPECT_EQ(g->tag(), "Untagged");
    g->SetTag("Blade");
    EXPECT_EQ(g->tag(), "Blade");
    LogCapture log;
    g->SetTag("NoSuchTag");
    EXPECT_EQ(g->tag(), "Blade");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    auto* kid = CreateObject("kid", g);
    kid->SetActive(false);
    g->SetLayerRecursively(5);
    EXPECT_EQ(kid->layer(), 5);
}

TEST(MathTest, AnglesRoundingAndRandom) {
    // The result is the shortest turn: 190 forwards is 170 backwards. Half a turn comes out as
    // +180 from either side, not -180.
    struct { float a, b, delta; } angles[] = {{0, 190, -170}, {350, 10, 20}, {0, 180, 180}, {180, 0, 180}, {0, -180, 180}};
    for (auto c : angles) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << "->" << c.b;
    // 350 plus half of 20 is 360; the result is not wrapped to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(Mathf::SignedAngle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(Mathf::SignedAngle({1, 0}, {0, -1}), -90, 1e-4f);
    // Ties go to the even neighbour; std::round would give 3 and -3 for 2.5 and -2.5.
    EXPECT_EQ(Mathf::RoundHalfToEven(2.5f), 2);
    EXPECT_EQ(Mathf::RoundHalfToEven(3.5f), 4);
    EXPECT_EQ(Mathf::RoundHalfToEven(-2.5f), -2);
    EXPECT_EQ(Vec2{}.Normalized(), Vec2{});
    Random::Seed(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The int form leaves out its upper bound, while the float form may return it.
        int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        sawLow |= v == 0;
        EXPECT_LE(Random::InsideUnitCircle().Length(), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);
}
