// Routines driven by the real frame loop through the headless harness (0.02 s frames, one
// physics step per frame).
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/Routine.h"
#include "support/Harness.h"

using namespace engine;

namespace {

using Token = std::shared_ptr<int>;  // use_count() > 1 while a routine frame holds a copy

// Base of the test components: a routine notes what it reached and the test compares the joined
// lines, so one string checks both which steps ran and in what order.
struct Journal : Component {
    std::vector<std::string> lines;
    void Note(std::string s) { lines.push_back(std::move(s)); }
    std::string Joined() const {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

std::string F() { return std::to_string(Time::frameCount()); }

// Records the frame on which each wait of the loop ended.
struct Waiter : Journal {
    // EveryFrame(3) started on frame 0 gives "0 1 2 end": the third wait ends on frame 3, where
    // the loop is over and the frame number is not noted.
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            Note(F());
            co_await NextFrame();
        }
        Note("end");
    }
    Routine AfterSeconds(float t, bool real) {
        if (real) co_await RealSeconds(t);
        else co_await Seconds(t);
        Note(F());
    }
    // Token and name are taken by value so that the coroutine frame owns them: they outlive the
    // call that made them, and the token's use count drops when the frame is destroyed.
    Routine Forever([[maybe_unused]] Token token, std::string name) {
        for (;;) {
            Note(name);
            co_await NextFrame();
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    template <typename T>
    T* Make(const std::string& name = "Obj") {
        GameObject* g = CreateObject(name);
        return g->AddComponent<T>();
    }
    test::Harness harness;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    auto* w = Make<Waiter>();
    RoutineHandle h = w->StartCoroutine(w->EveryFrame(3));
    ASSERT_TRUE(h);
    EXPECT_EQ(w->Joined(), "0");
    EXPECT_TRUE(h.IsRunning());
    harness.RunFrames(1);
    EXPECT_EQ(w->Joined(), "0 1");
    harness.RunFrames(3);
    EXPECT_EQ(w->Joined(), "0 1 2 end");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, TimedWaitsResumeOnTheFirstFrameThatReachesTheTime) {
    struct Case {
        float seconds;
        int frames;  // frames after the start frame
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With frames of 0.02 s, 0.05 s is not reached after two (0.04) but is after three (0.06).
    // Zero, negative and NaN waits still cost one frame: the routine does not go on inside
    // StartCoroutine.
    const Case cases[] = {{0.02f, 1}, {0.05f, 3}, {0.1f, 5}, {0.5f, 25}, {0.0f, 1}, {-3.0f, 1}, {nan, 1}};
    for (bool real : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.seconds) + (real ? " real" : " game"));
            auto* w = Make<Waiter>();
            long start = Time::frameCount();
            w->StartCoroutine(w->AfterSeconds(c.seconds, real));
            // Stops one frame short to catch an early resume; for waits of one frame this runs
            // zero frames and checks that the start alone did not end the wait.
            harness.RunFrames(c.frames - 1);
            EXPECT_TRUE(w->lines.empty());
            harness.RunFrames(1);
            EXPECT_EQ(w->Joined(), std::to_string(start + c.frames));
        }
    }
}

TEST_F(RoutineTest, GameSecondsStandStillAtScaleZeroButRealSecondsRun) {
    auto* game = Make<Waiter>();
    auto* real = Make<Waiter>();
    Time::SetTimeScale(0);
    game->StartCoroutine(game->AfterSeconds(0.1f, false));
    real->StartCoroutine(real->AfterSeconds(0.1f, true));
    // Fifty frames are one real second, far beyond 0.1 s, but add no game time. After the scale
    // returns to 1 the game wait needs its full five frames: 0.08 s after four, 0.1 s after five.
    harness.RunFrames(50);
    EXPECT_TRUE(game->lines.empty());
    EXPECT_EQ(real->lines.size(), 1u);
    Time::SetTimeScale(1);
    harness.RunFrames(4);
    EXPECT_TRUE(game->lines.empty());
    harness.RunFrames(1);
    EXPECT_EQ(game->lines.size(), 1u);
}

struct FrameOrder : Journal {
    void OnFrame() override { Note("frame" + F()); }
    void OnStep() override { Note("step" + F()); }
    Routine EndOfFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await EndOfFrame();
            Note("eof" + F());
        }
    }
    Routine Steps(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextStep();
            Note("after" + F());
        }
    }
};

TEST_F(RoutineTest, EndOfFrameResumesAfterTheFrameHooksOfTheSameFrame) {
    auto* c = Make<FrameOrder>();
    harness.RunFrames(1);  // let it start so OnFrame runs
    c->lines.clear();
    c->StartCoroutine(c->EndOfFrames(2));
    harness.RunFrames(2);
    std::erase_if(c->lines, [](const std::string& s) { return s.rfind("step", 0) == 0; });
    EXPECT_EQ(c->Joined(), "frame2 eof2 frame3 eof3");
}

TEST_F(RoutineTest, NextStepResumesAfterEachStepAndWaitsThroughAPause) {
    auto* c = Make<FrameOrder>();
    harness.RunFrames(1);
    c->lines.clear();
    c->StartCoroutine(c->Steps(3));
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "step2 after2 frame2");
    // At scale zero no physics step happens, so ten frames leave the second wait open and it ends
    // at step 13.
    Time::SetTimeScale(0);
    c->lines.clear();
    harness.RunFrames(10);
    EXPECT_EQ(c->Joined(), std::string("frame3 frame4 frame5 frame6 frame7 frame8 frame9 frame10 frame11 frame12"));
    Time::SetTimeScale(1);
    c->lines.clear();
    harness.RunFrames(3);
    // The routine makes three waits: one ended on step 2, the others on 13 and 14. Step 15
    // therefore has no "after" line behind it.
    EXPECT_EQ(c->Joined(), "step13 after13 frame13 step14 after14 frame14 step15 frame15");
}

struct FakeLoad {
    bool done = false;
    bool isDone() const { return done; }
};

struct Loader : Journal {
    Routine Until(std::function<bool()> pred) {
        co_await WaitUntil(std::move(pred));
        Note(F());
    }
    Routine Shared(std::shared_ptr<FakeLoad> req) {
        co_await WaitDone(req);
        Note("shared" + F());
    }
    Routine Direct(std::shared_ptr<FakeLoad> req) {
        co_await req;  // a request can be awaited as it is
        Note("direct" + F());
    }
    Routine Local() {
        // The request lives in the coroutine frame and pending lets the test finish it from
        // outside. The pointer is cleared before the routine ends, since own is destroyed with the
        // frame.
        FakeLoad own;
        pending = &own;
        co_await own;
        pending = nullptr;
        Note("local" + F());
    }
    FakeLoad* pending = nullptr;
};

TEST_F(RoutineTest, ConditionWaitsCheckOncePerFrameFromTheNextFrame) {
    auto* c = Make<Loader>();
    int calls = 0;
    bool open = false;
    c->StartCoroutine(c->Until([&] {
        ++calls;
        return open;
    }));
    EXPECT_EQ(calls, 0);
    harness.RunFrames(3);
    EXPECT_EQ(calls, 3);
    open = true;
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "4");
    harness.RunFrames(2);
    EXPECT_EQ(calls, 4);

    // Already true: still one frame.
    c->lines.clear();
    c->StartCoroutine(c->Until([] { return true; }));
    EXPECT_TRUE(c->lines.empty());
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "7");
}

TEST_F(RoutineTest, AsyncRequestsAreAwaitedUntilDone) {
    auto* c = Make<Loader>();
    auto req = std::make_shared<FakeLoad>();
    c->StartCoroutine(c->Shared(req));
    c->StartCoroutine(c->Direct(req));
    c->StartCoroutine(c->Local());
    c->StartCoroutine(c->Shared(nullptr));  // nothing to wait for: done on the next frame
    harness.RunFrames(2);
    // The null request is the last one started and the first to end. The other three still wait
    // because done is false on their loads.
    EXPECT_EQ(c->Joined(), "shared1");
    req->done = true;
    ASSERT_NE(c->pending, nullptr);
    c->pending->done = true;
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "shared1 shared3 direct3 local3");
    EXPECT_EQ(Routines::Count(), 0u);
}

struct Nester : Journal {
    // With wait off the child runs to its end, or to its exception, inside the parent's co_await;
    // with wait on, the parent stays suspended until the child's later frame.
    Routine Child([[maybe_unused]] Token token, bool wait, bool fail) {
        Note("c1");
        if (wait) co_await NextFrame();
        if (fail) throw std::runtime_error("child broke");
        Note("c2");
    }
    Routine Parent([[maybe_unused]] Token token, bool wait, bool fail) {
        Note("p1");
        try {
            co_await Child(token, wait, fail);
        } catch (const std::exception& e) {
            Note(std::string("caught:") + e.what());
        }
        Note("p2");
        co_await NextFrame();
        Note("p3");
    }
    // Each level passes a copy of the token on and awaits the next, so depth 4 gives five frames,
    // for depths 4 to 0. The innermost loops for good, which leaves stopping as the way out.
    Routine Deep([[maybe_unused]] Token token, int depth) {
        if (depth > 0) {
            co_await Deep(token, depth - 1);
        } else {
            for (;;) co_await Seconds(100);
        }
    }
};

TEST_F(RoutineTest, NestedRoutinesStartAtOnceAndHandBackWhenTheyEnd) {
    auto* c = Make<Nester>();
    auto token = std::make_shared<int>();
    c->StartCoroutine(c->Parent(token, false, false));
    EXPECT_EQ(c->Joined(), "p1 c1 c2 p2");
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "p1 c1 c2 p2 p3");

    c->lines.clear();
    c->StartCoroutine(c->Parent(token, true, false));
    EXPECT_EQ(c->Joined(), "p1 c1");
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "p1 c1 c2 p2");  // the parent carries on in the same frame
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "p1 c1 c2 p2 p3");
    EXPECT_EQ(token.use_count(), 1);
}

struct Looper : Journal {
    long count = 0;
    Routine Once() {
        ++count;
        co_return;
    }
    Routine Many(long n) {
        for (long i = 0; i < n; ++i) co_await Once();
        Note("done");
    }
};

TEST_F(RoutineTest, LoopsOverNestedRoutinesThatEndAtOnceKeepTheStackFlat) {
    auto* c = Make<Looper>();
    // If an ended child resumed its parent through a nested call, 200000 rounds would pile up on
    // the stack and could overflow it. The count is complete on the next line because nothing here
    // waits for a frame.
    c->StartCoroutine(c->Many(200000));
    EXPECT_EQ(c->count, 200000);
    EXPECT_EQ(c->Joined(), "done");
}

TEST_F(RoutineTest, NestedExceptionsReachTheAwaitingRoutine) {
    auto* c = Make<Nester>();
    auto token = std::make_shared<int>();
    LogCapture log;
    c->StartCoroutine(c->Parent(token, true, true));
    // Frame 1 throws in the child, and the parent catches it and notes p2; frame 2 brings p3. A
    // caught exception is no routine failure, hence no error in the log.
    harness.RunFrames(2);
    EXPECT_EQ(c->Joined(), "p1 c1 caught:child broke p2 p3");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, StoppingANestedChainDestroysEveryFrame) {
    auto* c = Make<Nester>();
    auto token = std::make_shared<int>();
    RoutineHandle h = c->StartCoroutine(c->Deep(token, 4));
    harness.RunFrames(2);
    EXPECT_EQ(token.use_count(), 6);  // five frames plus ours
    // Stopping the outer handle must take down the nested frames too; the token count falls from 6
    // to 1, the test's own copy. Stop also empties the handle passed in.
    Routines::Stop(h);
    EXPECT_FALSE(h);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyWereStarted) {
    auto* a = Make<Waiter>("A");
    auto* b = Make<Waiter>("B");
    std::vector<std::string> order;
    struct Tag : Component {
        std::vector<std::string>* out = nullptr;
        Routine Run(std::string name) {
            for (;;) {
                out->push_back(name);
                co_await NextFrame();
            }
        }
    };
    // The first routine belongs to the object made second, so the expected order can come from the
    // starts alone and not from the order of objects.
    auto* t1 = b->gameObject()->AddComponent<Tag>();
    auto* t2 = a->gameObject()->AddComponent<Tag>();
    // out must be set before the start, because the first step already writes through it.
    t1->out = t2->out = &order;
    t1->StartCoroutine(t1->Run("first"));
    t2->StartCoroutine(t2->Run("second"));
    t1->StartCoroutine(t1->Run("third"));
    order.clear();
    harness.RunFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "first", "second", "third"}));
}

struct Stopper : Journal {
    RoutineHandle self;
    Routine StopsItself([[maybe_unused]] Token token) {
        Note("a");
        // self is assigned when StartCoroutine returns, after the first step has run, so the
        // routine has to wait a frame before it can stop itself.
        co_await NextFrame();
        Routines::Stop(self);
        Note("after stop");  // runs: the routine ends at its next wait
        co_await NextFrame();
        Note("never");
    }
    Routine Quick() {
        Note("quick");
        co_return;
    }
    Routine StartsAnother([[maybe_unused]] Token token) {
        co_await NextFrame();
        other = StartCoroutine(Waits(token));
        Note("started");
        co_await NextFrame();
        Note("outer2");
    }
    Routine Waits([[maybe_unused]] Token token) {
        Note("inner1");
        co_await NextFrame();
        Note("inner2");
    }
    RoutineHandle other;
};

TEST_F(RoutineTest, StopIsHarmlessOnEmptyAndFinishedHandles) {
    auto* c = Make<Stopper>();
    RoutineHandle empty;
    Routines::Stop(empty);
    RoutineHandle done = c->StartCoroutine(c->Quick());
    // A handle to a routine that ended in its first step is not empty, unlike one from a refused
    // start; IsRunning tells whether it is still alive.
    EXPECT_TRUE(done);
    EXPECT_FALSE(done.IsRunning());
    Routines::Stop(done);
    Routines::Stop(done);
    c->StopCoroutine(done);
    EXPECT_EQ(c->Joined(), "quick");
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, StopFromOutsideEndsAtOnce) {
    auto* c = Make<Waiter>();
    auto token = std::make_shared<int>();
    RoutineHandle h = c->StartCoroutine(c->Forever(token, "x"));
    // StopCoroutine empties the handle it is given, but this copy keeps its value; it must report
    // not running and be accepted by a later Stop.
    RoutineHandle copy = h;
    harness.RunFrames(1);
    EXPECT_EQ(token.use_count(), 2);
    c->StopCoroutine(h);
    EXPECT_FALSE(h);
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_EQ(token.use_count(), 1);
    harness.RunFrames(2);
    EXPECT_EQ(c->Joined(), "x x");
    Routines::Stop(copy);  // stale copy: nothing
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    auto* c = Make<Stopper>();
    auto token = std::make_shared<int>();
    c->self = c->StartCoroutine(c->StopsItself(token));
    harness.RunFrames(3);
    EXPECT_EQ(c->Joined(), "a after stop");
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedFromARoutineWaitsForTheNextPass) {
    auto* c = Make<Stopper>();
    auto token = std::make_shared<int>();
    c->StartCoroutine(c->StartsAnother(token));
    // The inner routine joins while the pass is under way and is not resumed in it: inner2 comes
    // on frame 2, behind outer2, as the outer one was started first.
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "inner1 started");
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "inner1 started outer2 inner2");
    EXPECT_EQ(token.use_count(), 1);
}

// Every way an owner can go away ends its routines for good.
TEST_F(RoutineTest, RoutinesEndWithTheirOwnerAndStayEnded) {
    enum class Way { DeactivateObject, DeactivateParent, DisableComponent, DestroyObject, DestroyComponent, StopAll };
    for (Way way : {Way::DeactivateObject, Way::DeactivateParent, Way::DisableComponent, Way::DestroyObject,
                    Way::DestroyComponent, Way::StopAll}) {
        SCOPED_TRACE(static_cast<int>(way));
        GameObject* parent = CreateObject("Parent");
        GameObject* child = CreateObject("Child", parent);
        auto* w = child->AddComponent<Waiter>();
        auto token = std::make_shared<int>();
        w->StartCoroutine(w->Forever(token, "tick"));
        // Counted after the start, so it includes this routine and the expected count is one less.
        size_t before = Routines::Count();
        harness.RunFrames(1);
        switch (way) {
            case Way::DeactivateObject: child->SetActive(false); break;
            case Way::DeactivateParent: parent->SetActive(false); break;
            case Way::DisableComponent: w->SetEnabled(false); break;
            case Way::DestroyObject: Destroy(child); break;
            case Way::DestroyComponent: Destroy(w); break;
            case Way::StopAll: w->StopAllCoroutines(); break;
        }
        harness.RunFrames(1);
        EXPECT_EQ(token.use_count(), 1);
        EXPECT_EQ(Routines::Count(), before - 1);
        // In the other cases the component may be gone, or was not switched off, so w is left
        // alone. Here everything is switched back on to show that a routine ended by its owner
        // does not resume.
        if (way == Way::DeactivateObject || way == Way::DeactivateParent || way == Way::DisableComponent) {
            size_t ticks = w->lines.size();
            child->SetActive(true);
            parent->SetActive(true);
            w->SetEnabled(true);
            harness.RunFrames(3);
            EXPECT_EQ(w->lines.size(), ticks);
        }
        Destroy(parent);
        harness.RunFrames(1);
    }
}

struct SelfDeactivator : Journal {
    Routine Run([[maybe_unused]] Token token) {
        co_await NextFrame();
        // Deactivation ends the routine but cannot cut off code that is running: the next line
        // still executes and the following wait does not return.
        gameObject()->SetActive(false);
        Note("same step");
        co_await NextFrame();
        Note("never");
    }
};

struct NestedDeactivator : Journal {
    Routine Inner([[maybe_unused]] Token token, bool waitFirst) {
        if (waitFirst) co_await NextFrame();
        // With waitFirst false this happens during the start itself, while Outer is still in its
        // co_await; with true, in a later frame. Either way Outer must not run on after Inner is
        // dropped.
        gameObject()->SetActive(false);
        Note("inner");
        co_await NextFrame();
        Note("inner never");
    }
    Routine Outer(Token token, bool waitFirst) {
        co_await Inner(token, waitFirst);
        Note("outer never");
    }
};

TEST_F(RoutineTest, DeactivatingInsideANestedRoutineEndsTheWholeChain) {
    for (bool waitFirst : {false, true}) {
        auto* c = Make<NestedDeactivator>();
        auto token = std::make_shared<int>();
        c->StartCoroutine(c->Outer(token, waitFirst));
        harness.RunFrames(2);
        EXPECT_EQ(c->Joined(), "inner");
        EXPECT_EQ(token.use_count(), 1);
        c->gameObject()->SetActive(true);
        harness.RunFrames(2);
        EXPECT_EQ(c->Joined(), "inner");
    }
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingFromInsideTheOwnStepEndsTheRoutineAtItsWait) {
    auto* c = Make<SelfDeactivator>();
    auto token = std::make_shared<int>();
    c->StartCoroutine(c->Run(token));
    harness.RunFrames(1);
    EXPECT_EQ(c->Joined(), "same step");
    EXPECT_EQ(token.use_count(), 1);
    c->gameObject()->SetActive(true);
    harness.RunFrames(2);
    EXPECT_EQ(c->Joined(), "same step");
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectOrDisabledComponentIsRefused) {
    auto* off = Make<Waiter>("Sleeper");
    off->gameObject()->SetActive(false);
    auto* disabled = Make<Waiter>("Disabled");
    disabled->SetEnabled(false);
    for (Waiter* w : {off, disabled}) {
        LogCapture log;
        auto token = std::make_shared<int>();
        // Calling Forever builds the frame with its token copy but runs none of its body; the
        // refusal then has to destroy that frame, or the count would stay at 2.
        RoutineHandle h = w->StartCoroutine(w->Forever(token, "x"));
        EXPECT_FALSE(h);
        EXPECT_TRUE(w->lines.empty());
        EXPECT_EQ(token.use_count(), 1);  // the unstarted frame is gone
        EXPECT_TRUE(log.Contains("StartCoroutine refused"));
    }
    EXPECT_EQ(Routines::Count(), 0u);
}

struct Thrower : Journal {
    Routine Throws([[maybe_unused]] Token token, int afterFrames) {
        for (int i = 0; i < afterFrames; ++i) co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine BadCondition([[maybe_unused]] Token token) {
        // The body only throws, so the lambda needs its bool return type written out. The
        // predicate is first called on the frame after the start, not inside StartCoroutine.
        co_await WaitUntil([]() -> bool { throw std::logic_error("bad predicate"); });
        Note("never");
    }
};

TEST_F(RoutineTest, ARoutineThatThrowsEndsWithALogLineNamingItsObject) {
    auto* c = Make<Thrower>("Grenade");
    auto* other = Make<Waiter>();
    auto token = std::make_shared<int>();
    other->StartCoroutine(other->Forever(token, "x"));
    LogCapture log;
    // Throws in its first step, inside StartCoroutine; the error is logged there and does not
    // reach the caller.
    RoutineHandle first = c->StartCoroutine(c->Throws(token, 0));
    EXPECT_FALSE(first.IsRunning());
    c->StartCoroutine(c->Throws(token, 2));
    c->StartCoroutine(c->BadCondition(token));
    // BadCondition fails on frame 1 and the second Throws on frame 2, which with the one at the
    // start makes three errors. The other routine notes once at its start and once on each of the
    // three frames: four lines.
    harness.RunFrames(3);
    EXPECT_EQ(token.use_count(), 2);  // only the other routine is left
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("Grenade"));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("bad predicate"));
    EXPECT_EQ(other->lines.size(), 4u);
}

TEST_F(RoutineTest, ShutdownDestroysSuspendedRoutines) {
    auto* c = Make<Nester>();
    auto token = std::make_shared<int>();
    // Three frames, for depths 2 to 0, are suspended when the harness shuts down; the token count
    // shows they are destroyed and not leaked.
    c->StartCoroutine(c->Deep(token, 2));
    harness.RunFrames(1);
    harness.Shutdown();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(Routines::Count(), 0u);
}

}  // namespace
