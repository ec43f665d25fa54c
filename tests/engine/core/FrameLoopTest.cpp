// The order of one frame, the callbacks that go to every live component, and the log.
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/io/Files.h"
#include "engine/serial/Number.h"
#include "engine/tween/Tween.h"
#include "support/Harness.h"

using namespace engine;

namespace {

std::vector<std::string> order;

struct Probe : Component {
    void OnStarted() override { order.push_back("start"); }
    void OnStep() override { order.push_back("step"); }
    void OnFrame() override { order.push_back("frame"); }
};
struct Victim : Component {
    void OnDestroyed() override { order.push_back("destroyed"); }
};

Routine EachFrame() {
    for (;;) {
        co_await NextFrame();
        order.push_back("routine");
    }
}
Routine EachStep() {
    for (;;) {
        co_await NextStep();
        order.push_back("afterStep");
    }
}
Routine EachEnd() {
    for (;;) {
        co_await EndOfFrame();
        order.push_back("endOfFrame");
    }
}

Tween Track(const char* name, TweenUpdate mode) {
    return Tweens::ToFloat([] { return 0.0f; }, [name](float) { order.push_back(name); }, 1.0f, 100.0f)
        .SetUpdate(mode);
}

// Drops immediate repeats (a tween may write at its start and again in the same update).
std::vector<std::string> Squeezed(const std::vector<std::string>& v) {
    std::vector<std::string> out;
    for (auto& s : v)
        if (out.empty() || out.back() != s) out.push_back(s);
    return out;
}

}  // namespace

TEST(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    test::Harness h({.frameDelta = 0.02f});  // one physics step per frame
    order.clear();
    auto* g = CreateObject("probe");
    auto* probe = g->AddComponent<Probe>();
    // Started before any start hook: the routines wait from here.
    probe->StartCoroutine(EachFrame());
    probe->StartCoroutine(EachStep());
    probe->StartCoroutine(EachEnd());
    Track("frameTween", TweenUpdate::Frame);
    Track("unscaledTween", TweenUpdate::FrameUnscaled);
    Track("stepTween", TweenUpdate::Step);
    CreateObject("victim")->AddComponent<Victim>();

    h.RunFrames(1);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "start") << "pending starts come before the first step and frame";
    EXPECT_EQ(order[1], "step");

    order.clear();
    Destroy(FindObject("victim"));
    h.RunFrames(1);
    EXPECT_EQ(Squeezed(order),
              (std::vector<std::string>{"step", "stepTween", "afterStep", "frame", "frameTween", "unscaledTween",
                                        "routine", "endOfFrame", "destroyed"}));

    // At time scale 0 no step runs, so neither do step hooks, step tweens or step waits.
    Time::SetTimeScale(0);
    order.clear();
    h.RunFrames(1);
    std::erase(order, "frameTween");  // it may write its unchanged value on a zero delta
    EXPECT_EQ(Squeezed(order), (std::vector<std::string>{"frame", "unscaledTween", "routine", "endOfFrame"}));
    Time::SetTimeScale(1);
}

TEST(FrameLoopTest, BackgroundAndQuitGoOutInCreationOrderAndSurviveThrows) {
    test::Harness h;
    struct Listener : Component {
        std::string id;
        std::vector<std::string>* out = nullptr;
        bool throwOnQuit = false;
        void OnAppBackground(bool b) override { out->push_back(id + (b ? ":bg" : ":fg")); }
        void OnAppQuit() override {
            out->push_back(id + ":quit");
            if (throwOnQuit) throw std::runtime_error("quit failed");
        }
    };
    std::vector<std::string> got;
    auto make = [&](const char* id) {
        auto* l = CreateObject(id)->AddComponent<Listener>();
        l->id = id;
        l->out = &got;
        return l;
    };
    auto* a = make("a");
    make("b");
    auto* c = make("c");
    // Switching a off and on again puts it last in the update list; creation order still rules.
    a->SetEnabled(false);
    a->SetEnabled(true);
    c->gameObject()->SetActive(false);
    h.engine().SendAppBackground(true);
    EXPECT_EQ(got, (std::vector<std::string>{"a:bg", "b:bg"}));
    got.clear();
    c->gameObject()->SetActive(true);
    a->throwOnQuit = true;
    LogCapture log;
    h.engine().Quit();
    EXPECT_EQ(got, (std::vector<std::string>{"a:quit", "b:quit", "c:quit"}));
    EXPECT_TRUE(log.Contains("(a) OnAppQuit threw: quit failed"));
}

TEST(FrameLoopTest, PendingStartsRunInCreationOrder) {
    test::Harness h;
    order.clear();
    struct Starter : Component {
        std::string id;
        void OnStarted() override { order.push_back(id); }
    };
    auto* early = CreateObject("early");
    early->SetActive(false);
    early->AddComponent<Starter>()->id = "early";  // made first, goes live last
    CreateObject("late")->AddComponent<Starter>()->id = "late";
    early->SetActive(true);
    h.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}

TEST(LogTest, LinesCarryFrameTimeAndObjectAndReachTheRunFile) {
    test::Harness h;
    h.RunFrames(3);
    auto* lamp = CreateObject("Lamp");
    LogCapture log;
    Log::Warning("bulb out", lamp);
    Log::Info("no object");
    ASSERT_EQ(log.Lines().size(), 2u);
    const std::string stamp = "[" + std::to_string(Time::frameCount()) + " " + FormatFloat(Time::time(), 3) + "s] ";
    EXPECT_EQ(log.Lines()[0].second, stamp + "warning: (Lamp) bulb out");
    EXPECT_EQ(log.Lines()[0].first, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[1].second, stamp + "info: no object");
    const std::string file = Files::ReadText(Files::DataPath("log.txt"));
    EXPECT_NE(file.find(stamp + "warning: (Lamp) bulb out"), std::string::npos) << file;
}

TEST(HandleTest, HandlesKeyOrderedMapsByIdentity) {
    test::Harness h;
    auto* a = CreateObject("same");
    auto* b = CreateObject("same");
    std::map<Ref<GameObject>, int> slots;
    slots[Ref<GameObject>(a)] = 1;
    slots[Ref<GameObject>(b)] = 2;
    slots[Ref<GameObject>(a)] += 10;
    EXPECT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[Ref<GameObject>(a)], 11);
    Ref<GameObject> ra(a);
    Destroy(a);
    h.RunFrames(1);
    EXPECT_FALSE(ra);
    // The dead key still finds its entry (identity, not the target), so it can be erased.
    EXPECT_EQ(slots.erase(ra), 1u);
    EXPECT_EQ(slots.size(), 1u);
    // A new object in the reused slot is a different key.
    auto* c = CreateObject("c");
    EXPECT_FALSE(Ref<GameObject>(c) == ra);
}
