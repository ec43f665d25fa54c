// Tweens in the real frame loop (0.02 s frames, one physics step per frame).
#include <cmath>
#include <stdexcept>
#include <vector>
#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using engine::test::Tinted;

namespace {

class TweenTest : public engine::test::TweenFixture {
protected:
    Transform* MakeTransform(const std::string& name = "Obj", GameObject* parent = nullptr) {
        return CreateObject(name, parent)->transform();
    }
};

TEST(EaseTest, CurvesMapTheUnitInterval) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // OutQuad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375. InOutSine is (1 - cos(pi * t))
    // / 2, which is symmetric around 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::Linear, 0.5f, 0.5f},
        {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.75f, 0.8535534f},
    };
    for (const Case& c : cases) EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
    // The ends must be exact, not merely near, because finished tweens are compared with their end
    // value. Input outside 0 to 1 is clamped, and NaN counts as 0.
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutSine}) {
        EXPECT_EQ(ApplyEase(e, 0), 0);
        EXPECT_EQ(ApplyEase(e, 1), 1);
        EXPECT_EQ(ApplyEase(e, -2), 0);
        EXPECT_EQ(ApplyEase(e, 3), 1);
        EXPECT_EQ(ApplyEase(e, std::nanf("")), 0);
    }
}

TEST_F(TweenTest, FloatTweensDefaultToOutQuadAndEndOnTheEndValue) {
    float a = 0, b = 0;
    // No ease is set, so this one shows the default. After one of five frames OutQuad gives 1 -
    // 0.8^2 = 0.36, which is 3.6 of 10.
    Tween ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10, 0.1f);
    Tween tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 10, 0.1f).SetEase(Ease::Linear);
    EXPECT_EQ(a, 0);  // nothing happens before the first update
    harness.RunFrames(1);
    EXPECT_NEAR(a, 3.6f, 1e-4f);  // OutQuad(0.2)
    EXPECT_NEAR(b, 2.0f, 1e-4f);
    // Four frames are 0.08 s of 0.1 s, so the tween still lives; the fifth frame ends it.
    harness.RunFrames(3);
    EXPECT_TRUE(ta.IsActive());
    harness.RunFrames(1);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 10);
    EXPECT_FALSE(ta.IsActive());
    // A handle tests false once its tween has ended.
    EXPECT_FALSE(tb);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, VectorAndColourTweensInterpolateEveryComponent) {
    Vec2 v2{0, 0};
    Vec3 v3{1, 1, 1};
    Color c{0, 0, 0, 0};
    Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -4}, 0.2f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 5, -1}, 0.2f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 1}, 0.2f).SetEase(Ease::Linear);
    // Half of the 0.2 s. The start values differ from zero in v3, so halfway is the mean: (1 + 3)
    // / 2 = 2, (1 + 5) / 2 = 3 and (1 - 1) / 2 = 0.
    harness.RunFrames(5);
    EXPECT_NEAR(v2.x, 1, 1e-4f);
    EXPECT_NEAR(v2.y, -2, 1e-4f);
    EXPECT_NEAR(v3.x, 2, 1e-4f);
    EXPECT_NEAR(v3.y, 3, 1e-4f);
    EXPECT_NEAR(v3.z, 0, 1e-4f);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    harness.RunFrames(5);
    EXPECT_EQ(v2, (Vec2{2, -4}));
    EXPECT_EQ(v3, (Vec3{3, 5, -1}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 1}));
}

TEST_F(TweenTest, IntTweensReportRoundedValuesAtStartAndOnEachChange) {
    int lamp = 0;
    std::vector<int> reported;
    Tweens::To([&] { return lamp; },
               [&](int v) {
                   lamp = v;
                   reported.push_back(v);
               },
               4, 0.2f)
        .SetEase(Ease::Linear);
    harness.RunFrames(1);
    EXPECT_EQ(reported, (std::vector<int>{0}));  // 0.4 rounds to 0: only the start report
    // The value grows by 0.4 a frame and passes through the same rounded number several times, yet
    // each number is reported once, when it changes.
    harness.RunFrames(20);
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4}));

    // An endless 0..1 blink alternates and never repeats a value.
    int blink = 0;
    std::vector<int> blinks;
    Tweens::To([&] { return blink; },
               [&](int v) {
                   blink = v;
                   blinks.push_back(v);
               },
               1, 0.1f)
        .SetLoops(-1)
        .SetEase(Ease::Linear);
    // Six loops of five frames. Each loop rounds to 0 for two frames and to 1 for three, which
    // gives one change to 1 and one back to 0 at the next loop.
    harness.RunFrames(30);
    ASSERT_GE(blinks.size(), 6u);
    for (size_t i = 0; i < blinks.size(); ++i) EXPECT_EQ(blinks[i], static_cast<int>(i % 2));
}

TEST_F(TweenTest, TransformShortcutsWriteTheirProperty) {
    // Each reader folds two parts of the transform into one number where it can, so a wrong write
    // to the neighbouring axis shows up as well.
    struct Case {
        const char* name;
        std::function<Tween(Transform*)> make;
        std::function<float(Transform*)> read;
        float half, end;
    };
    // Halves are the mean of start and end. From 350 to 30 degrees the short way is 40 degrees
    // through zero, so halfway reads 10; taken as written, 0 to 270 reads 135 halfway, where the
    // short way would go backwards. ScaleLocalX goes from 1 to -1, so halfway it is 0 * 10 + 1.
    const Case cases[] = {
        {"Move", [](Transform* t) { return Tweens::Move(t, Vec3{4, 2, 6}, 0.2f); },
         [](Transform* t) { return t->position().x + t->position().z; }, 2 + 3, 4 + 6},
        {"Move2D keeps z", [](Transform* t) { return Tweens::Move(t, Vec2{4, 2}, 0.2f); },
         [](Transform* t) { return t->position().y * 10 + t->position().z; }, 10 + 7, 20 + 7},
        {"MoveLocalY", [](Transform* t) { return Tweens::MoveLocalY(t, -2, 0.2f); },
         [](Transform* t) { return t->localPosition().y; }, -1, -2},
        {"RotateLocalZ short way", [](Transform* t) { t->SetLocalRotation(350); return Tweens::RotateLocalZ(t, 30, 0.2f); },
         [](Transform* t) { return t->localRotation(); }, 10, 30},
        {"RotateLocalZ as written", [](Transform* t) { return Tweens::RotateLocalZ(t, 270, 0.2f, false); },
         [](Transform* t) { return t->localRotation(); }, 135, 270},
        {"ScaleLocal", [](Transform* t) { return Tweens::ScaleLocal(t, Vec3{3, 5, 1}, 0.2f); },
         [](Transform* t) { return t->localScale().x * 10 + t->localScale().y; }, 20 + 3, 30 + 5},
        {"ScaleLocalX", [](Transform* t) { return Tweens::ScaleLocalX(t, -1, 0.2f); },
         [](Transform* t) { return t->localScale().x * 10 + t->localScale().y; }, 0 + 1, -10 + 1},
        {"ScaleLocalY", [](Transform* t) { return Tweens::ScaleLocalY(t, 0, 0.2f); },
         [](Transform* t) { return t->localScale().x * 10 + t->localScale().y; }, 10 + 0.5f, 10 + 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeTransform(c.name);
        // The z must be set before the tween is made and be non-zero, or keeping it could not be
        // told from resetting it.
        if (std::string(c.name) == "Move2D keeps z") t->SetPosition(Vec3{0, 0, 7});
        Tween tw = c.make(t).SetEase(Ease::Linear);
        harness.RunFrames(5);
        EXPECT_NEAR(c.read(t), c.half, 1e-3f);
        harness.RunFrames(5);
        EXPECT_NEAR(c.read(t), c.end, 1e-3f);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TweenTest, MoveWorksInWorldSpaceUnderAParent) {
    Transform* parent = MakeTransform("Parent");
    parent->SetPosition(Vec2{10, 0});
    parent->SetLocalScale(Vec2{2, 2});
    Transform* child = MakeTransform("Child", parent->gameObject());
    // The parent sits at x = 10 with scale 2, so world (12, 4) is local ((12 - 10) / 2, 4 / 2) =
    // (1, 2).
    Tweens::Move(child, Vec2{12, 4}, 0.1f);
    harness.RunFrames(5);
    EXPECT_NEAR(child->position().x, 12, 1e-4f);
    EXPECT_NEAR(child->position().y, 4, 1e-4f);
    EXPECT_NEAR(child->localPosition().x, 1, 1e-4f);
    EXPECT_NEAR(child->localPosition().y, 2, 1e-4f);
}

TEST_F(TweenTest, AccessorShortcutsTweenOneAxisOrAColourOnTheirTarget) {
    auto* ui = CreateObject("Panel")->AddComponent<Tinted>();
    ui->anchored = {5, 7};
    auto get = [ui] { return ui->anchored; };
    auto set = [ui](Vec2 v) { ui->anchored = v; };
    // Both axis tweens use the same whole-vector accessors. Each must change only its own axis, or
    // the two would overwrite each other.
    Tweens::AnchorPosX(ui, get, set, 15, 0.1f);
    // The delay equals the other tween's duration, so after five frames x has arrived while y has
    // not moved from 7.
    Tweens::AnchorPosY(ui, get, set, -3, 0.1f).SetDelay(0.1f);
    Tweens::ColorTo(ui, [ui] { return ui->color; }, [ui](Color c) { ui->color = c; }, Color{0, 0, 0, 0}, 0.1f);
    harness.RunFrames(5);
    EXPECT_EQ(ui->anchored, (Vec2{15, 7}));
    EXPECT_EQ(ui->color, (Color{0, 0, 0, 0}));
    harness.RunFrames(2);
    EXPECT_EQ(ui->anchored.x, 15);
    EXPECT_LT(ui->anchored.y, 7);
    // Only the y tween is left to count; the x and colour tweens have finished.
    EXPECT_EQ(Tweens::KillAll(ui), 1);
    float y = ui->anchored.y;
    harness.RunFrames(5);
    EXPECT_EQ(ui->anchored.y, y);
}

TEST_F(TweenTest, SpeedBasedTweensFixTheirDurationWhenTheyStart) {
    Transform* t = MakeTransform();
    // The 2 is a speed here, not a duration.
    Tween tw = Tweens::Move(t, Vec2{1, 0}, 2).SetSpeedBased().SetDelay(0.1f).SetEase(Ease::Linear);
    harness.RunFrames(3);
    // Moves the start to -1, so the distance becomes 2 and the tween lasts 1 s, or 50 frames after
    // the delay. Measured when it was made, it would have been 1 unit and half as long.
    t->SetPosition(Vec2{-1, 0});  // still in its delay: the distance is measured at start
    harness.RunFrames(2);          // starts on frame 5: 2 units at 2 units/s
    harness.RunFrames(25);
    EXPECT_NEAR(t->position().x, 0, 1e-3f);
    harness.RunFrames(24);
    EXPECT_TRUE(tw.IsActive());
    harness.RunFrames(1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t->position().x, 1);

    // Degrees per second for rotations; a zero or negative speed ends at once.
    Transform* r = MakeTransform("Rotor");
    // 90 degrees at 180 a second take 0.5 s, which is 25 frames.
    Tween spin = Tweens::RotateLocalZ(r, 90, 180).SetSpeedBased().SetEase(Ease::Linear);
    harness.RunFrames(24);
    EXPECT_TRUE(spin.IsActive());
    harness.RunFrames(1);
    EXPECT_FALSE(spin.IsActive());
    LogCapture log;
    // With no speed there is no duration to work out, so the tween jumps to its end value on the
    // next update and logs a message.
    Tween bad = Tweens::ScaleLocal(r, Vec3{2, 2, 2}, 0).SetSpeedBased();
    harness.RunFrames(1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(r->localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(log.Contains("speed"));
}

TEST_F(TweenTest, OnStartRunsAfterTheDelayAndBeforeTheFirstChange) {
    float x = 1;
    int writes = 0;
    long startFrame = -1;
    float seenAtStart = -1;
    Tweens::To([&] { return x; },
               [&](float v) {
                   x = v;
                   ++writes;
               },
               2, 0.1f)
        .SetDelay(0.1f)
        .OnStart([&] {
            startFrame = Time::frameCount();
            seenAtStart = x;
            // No write may come before this callback, so it still sees the untouched start value.
            EXPECT_EQ(writes, 0);
        });
    x = 1.5f;  // the start value is read when the tween starts, not when it is made
    harness.RunFrames(4);
    // Four frames make 0.08 s, just short of the delay; the fifth reaches it.
    EXPECT_EQ(startFrame, -1);
    EXPECT_EQ(writes, 0);
    harness.RunFrames(1);
    EXPECT_EQ(startFrame, 5);
    EXPECT_EQ(seenAtStart, 1.5f);
    harness.RunFrames(5);
    EXPECT_EQ(x, 2);
}

TEST_F(TweenTest, LoopsRestartFromTheBeginningAndReportEachLoop) {
    float x = 0;
    int steps = 0, completes = 0;
    std::vector<long> stepFrames;
    Tween tw = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 0.1f)
                   .SetEase(Ease::Linear)
                   .SetLoops(3)
                   .OnStepComplete([&] { stepFrames.push_back(Time::frameCount()); ++steps; })
                   .OnComplete([&] { ++completes; });
    harness.RunFrames(6);
    // Frame 6 is the first of the second loop: 0.02 s of 0.1 s gives 0.2, counted from the
    // original start value.
    EXPECT_NEAR(x, 0.2f, 1e-4f);  // second loop, from the start value again
    harness.RunFrames(20);
    // Each loop takes five frames, and the last loop reports its step too, although the tween
    // completes there.
    EXPECT_EQ(stepFrames, (std::vector<long>{5, 10, 15}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x, 1);
    EXPECT_FALSE(tw.IsActive());

    int endless = 0;
    // Endless loops report steps but do not finish: 100 frames at five a loop give 20 steps, and
    // the tween stays active.
    Tween forever = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 0, 0.1f).SetLoops(-1).OnStepComplete([&] {
        ++endless;
    });
    harness.RunFrames(100);
    EXPECT_EQ(endless, 20);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, UpdateModesFollowTheirClock) {
    float scaled = 0, unscaled = 0, step = 0;
    int stepUpdates = 0, outsideStep = 0;
    // The accessors hold a reference to the caller's variable, so each tween drives one of the
    // three floats above.
    auto make = [](float& v) { return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1).SetEase(Ease::Linear); };
    make(scaled);
    make(unscaled).SetUpdate(TweenUpdate::FrameUnscaled);
    make(step).SetUpdate(TweenUpdate::Step).OnUpdate([&] {
        ++stepUpdates;
        if (!Time::inFixedStep()) ++outsideStep;
    });
    // With game time stopped there are no physics steps either, so only the unscaled tween moves:
    // 10 frames * 0.02 s = 0.2 of its 1 s.
    Time::SetTimeScale(0);
    harness.RunFrames(10);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(step, 0);
    EXPECT_NEAR(unscaled, 0.2f, 1e-4f);
    EXPECT_EQ(stepUpdates, 0);

    Time::SetTimeScale(1);
    // Five frames of 0.04 s bring both game-time tweens to 0.2, but the step tween gets there in
    // 10 updates instead of 5.
    harness.engine().SetFixedFrameDelta(0.04f);  // two physics steps per frame
    harness.RunFrames(5);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
    EXPECT_NEAR(step, 0.2f, 1e-4f);
    EXPECT_EQ(stepUpdates, 10);
    // Every update of the step tween must fall inside a physics step, not in the frame part of the
    // loop.
    EXPECT_EQ(outsideStep, 0);
}

TEST_F(TweenTest, DelayedCallsAndTimersFireOnTheTweenUpdate) {
    int zero = 0, negative = 0, later = 0;
    // Unlike Timers::After, a zero or negative delay waits for the next tween update, so a caller
    // can finish its own work first.
    Tweens::DelayedCall(0, [&] { ++zero; });
    Tweens::DelayedCall(-1, [&] { ++negative; });
    Tweens::DelayedCall(0.1f, [&] { ++later; }).SetEase(Ease::OutQuad);  // ignored: calls run linear
    EXPECT_EQ(zero + negative, 0);  // never inside the call
    harness.RunFrames(1);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(negative, 1);
    harness.RunFrames(3);
    EXPECT_EQ(later, 0);
    harness.RunFrames(1);
    EXPECT_EQ(later, 1);
    harness.RunFrames(5);
    EXPECT_EQ(zero + negative + later, 3);

    struct Case {
        float period;
        int frames, fires;
    };
    // A period of zero or less fires once per update. Otherwise elapsed time counts: 0.05 s fits
    // four times in 10 frames (0.2 s), 0.01 s fires twice a frame to catch up, and 0.1 s fits once
    // in 9 frames (0.18 s).
    const Case cases[] = {{0, 3, 3}, {-1, 4, 4}, {0.05f, 10, 4}, {0.01f, 5, 10}, {0.1f, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        int fired = 0;
        Tween timer = Tweens::Timer(c.period, [&] { ++fired; });
        harness.RunFrames(c.frames);
        EXPECT_EQ(fired, c.fires);
        // The timer repeats without end and its callback refers to a local of this pass, so it
        // must stop before the pass is over.
        timer.Kill();
    }

    int limited = 0;
    // The last argument limits the number of calls; after the third the timer ends by itself.
    Tween three = Tweens::Timer(0.02f, [&] { ++limited; }, nullptr, 3);
    harness.RunFrames(10);
    EXPECT_EQ(limited, 3);
    EXPECT_FALSE(three.IsActive());
}

TEST_F(TweenTest, RealTimeDelayedCallsRunWhilePaused) {
    int fired = 0;
    Time::SetTimeScale(0);
    Tweens::DelayedCall(0.1f, [&] { ++fired; }).SetUpdate(TweenUpdate::FrameUnscaled);
    // Adds 100 so that a run of the game-time call could not be mistaken for one of the real-time
    // call.
    Tweens::DelayedCall(0.1f, [&] { fired += 100; });
    harness.RunFrames(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, KillIsHarmlessOnEmptyFinishedAndOwnHandles) {
    Tween empty;
    empty.Kill();
    empty.Kill(true);
    empty.Pause();
    // Setters on an empty handle do nothing and still return a handle, so a chain built on a
    // refused tween stays harmless.
    EXPECT_FALSE(empty.SetLoops(3).IsActive());

    int done = 0;
    Tween quick = Tweens::DelayedCall(0, [&] { ++done; });
    harness.RunFrames(1);
    // Asking a finished tween to complete must not run its callback a second time.
    quick.Kill(true);
    quick.Kill();
    EXPECT_EQ(done, 1);

    // Killed from inside its own callbacks.
    float x = 0;
    int updates = 0, completes = 0;
    // Declared before it is assigned, so that the callback can capture the handle by reference and
    // find the tween in it when it runs.
    Tween self;
    self = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 0.1f)
               .OnUpdate([&] {
                   // A plain kill from inside the second update: no third update follows, and
                   // OnComplete is not called.
                   if (++updates == 2) self.Kill();
               })
               .OnComplete([&] { ++completes; });
    Tween selfComplete;
    selfComplete = Tweens::DelayedCall(0.02f, [] {}).OnComplete([&] {
        ++completes;
        // Killing with completion while already completing must not start the completion again, or
        // this callback would call itself.
        selfComplete.Kill(true);
        selfComplete.Kill();
    });
    harness.RunFrames(10);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 1);  // the delayed call's own, once
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    float x = 0;
    int starts = 0, completes = 0, calls = 0;
    Tween tw = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 5, 10)
                   .SetDelay(1)
                   .SetLoops(-1)
                   .OnStart([&] { ++starts; })
                   .OnComplete([&] { ++completes; });
    harness.RunFrames(2);
    // The tween is still in its delay, so it is started first, which runs OnStart, and then put at
    // its end value. Endless loops are no obstacle: it completes once.
    tw.Kill(true);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());

    Tween call = Tweens::DelayedCall(5, [&] { ++calls; });
    // Completing a delayed call makes the call right away, without a frame.
    call.Kill(true);
    EXPECT_EQ(calls, 1);
    Tween silent = Tweens::DelayedCall(5, [&] { ++calls; });
    silent.Kill();
    // 300 frames are 6 s, longer than the 5 s delay, so the silent kill really prevented the call.
    harness.RunFrames(300);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillAllMatchesTheTarget) {
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("B");
    Tween a1 = Tweens::Move(a, Vec2{5, 0}, 1);
    Tween a2 = Tweens::ScaleLocal(a, Vec3{2, 2, 2}, 1);
    Tween a3 = Tweens::RotateLocalZ(a, 90, 1);
    Tween b1 = Tweens::Move(b, Vec2{5, 0}, 1);
    float x = 0;
    // A tween on a plain variable has no object of its own; SetTarget ties it to one so that
    // KillAll finds it.
    Tween onA = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 1).SetTarget(a);
    EXPECT_EQ(Tweens::KillAll(a), 4);
    EXPECT_FALSE(a1 || a2 || a3 || onA);
    EXPECT_TRUE(b1.IsActive());
    EXPECT_EQ(Tweens::KillAll(a), 0);
    // A null target matches nothing; the tween on the other object lives on.
    EXPECT_EQ(Tweens::KillAll(nullptr), 0);
    harness.RunFrames(5);
    // Killed before the first update, so nothing was written, not even an end value.
    EXPECT_EQ(a->position().x, 0);
    EXPECT_GT(b->position().x, 0);
}

TEST_F(TweenTest, PauseHoldsATweenAndResumeCarriesOn) {
    float x = 0;
    Tween tw = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 0.1f).SetEase(Ease::Linear);
    harness.RunFrames(2);
    tw.Pause();
    // A paused tween still counts as active, so active does not mean that it is moving.
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsPaused());
    float held = x;
    harness.RunFrames(10);
    EXPECT_EQ(x, held);
    tw.Resume();
    // Two frames had passed before the pause, so these two make four of five; time spent paused is
    // not counted.
    harness.RunFrames(2);
    EXPECT_TRUE(tw.IsActive());
    harness.RunFrames(1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(x, 1);
}

// Every tween dies silently with its owner; keep-while-inactive only survives deactivation.
TEST_F(TweenTest, OwnersTakeTheirTweensWithThem) {
    enum class Way { Destroy, Deactivate, DeactivateParent, PoolReturnAndReuse, DestroyTargetComponent };
    // Each way of losing an owner is tried with and without the keep setting, ten passes in all.
    for (Way way : {Way::Destroy, Way::Deactivate, Way::DeactivateParent, Way::PoolReturnAndReuse,
                    Way::DestroyTargetComponent}) {
        for (bool keep : {false, true}) {
            SCOPED_TRACE(static_cast<int>(way) * 10 + keep);
            GameObject* parent = CreateObject("Parent");
            // Tells at the end of a pass whether the parent still exists; the raw pointer cannot.
            WeakRef parentRef(parent);
            GameObject* gun = CreateObject("Gun", parent);
            auto* tint = gun->AddComponent<Tinted>();
            int calls = 0;
            auto count = [&] { ++calls; };
            // The four tweens hang on different owners: the gun's transform, the gun, the parent
            // and the tint component. What happens to one owner must end its own tweens and leave
            // the others.
            Tween move = Tweens::Move(gun->transform(), Vec2{9, 9}, 1).OnUpdate(count).OnComplete(count);
            Tween timer = Tweens::Timer(0.02f, count, gun);
            int laterCalls = 0;
            Tween later = Tweens::DelayedCall(5, [&] { ++laterCalls; }, parent);
            Tween colour = Tweens::ColorTo(tint, [tint] { return tint->color; }, [tint](Color c) { tint->color = c; },
                                           Color{}, 1);
            for (Tween* t : {&move, &timer, &later, &colour}) t->SetKeepWhileInactive(keep);
            harness.RunFrames(1);
            // Drops the calls from the frame above, which only got the tweens going, so that later
            // counts show what ran after the owner was lost.
            calls = 0;
            switch (way) {
                case Way::Destroy: Destroy(parent); break;
                case Way::Deactivate: gun->SetActive(false); break;
                case Way::DeactivateParent: parent->SetActive(false); break;
                // The gun is active again before the next update. Without keep its tweens must end
                // all the same, or a reused object would inherit the animation of its former use.
                case Way::PoolReturnAndReuse:
                    gun->SetActive(false);
                    gun->SetActive(true);
                    break;
                case Way::DestroyTargetComponent: Destroy(tint); break;
            }
            harness.RunFrames(1);
            const bool killsAll = way == Way::Destroy;
            // Keep helps only against deactivation; destruction ends the tweens either way.
            const bool survives = keep && !killsAll;
            // Only the tint's own tween goes with the component, while the gun and its transform
            // still carry theirs.
            if (way == Way::DestroyTargetComponent) {
                EXPECT_FALSE(colour.IsActive());
                EXPECT_TRUE(move.IsActive() && timer.IsActive());
            } else if (survives) {
                EXPECT_TRUE(move.IsActive() && timer.IsActive() && colour.IsActive());
                EXPECT_GT(calls, 0);
            } else {
                EXPECT_FALSE(move || timer || colour);
                // A destroyed object lives (and animates) until the end of its frame.
                if (way != Way::Destroy) {
                    EXPECT_EQ(calls, 0);
                }
                calls = 0;
                // Runs on for 30 frames to catch a tween that reports itself ended but still calls
                // back.
                harness.RunFrames(30);
                EXPECT_EQ(calls, 0);
            }
            // The delayed call belongs to the parent.
            EXPECT_EQ(later.IsActive(), way == Way::Deactivate || way == Way::PoolReturnAndReuse ||
                                            way == Way::DestroyTargetComponent || survives);
            // No pass runs anywhere near the 5 s delay, so a call here would mean that ending the
            // tween had triggered it.
            EXPECT_EQ(laterCalls, 0);
            // Kept tweens refer to locals of this pass, so they must be gone before the pass ends.
            Tweens::Clear();
            if (parentRef.Alive()) Destroy(parent);
            harness.RunFrames(1);
        }
    }
}

TEST_F(TweenTest, ATweenMadeOnAnInactiveOwnerDoesNotRun) {
    GameObject* g = CreateObject("Off");
    g->SetActive(false);
    int fired = 0;
    // The tween is made, but the update finds its owner inactive and ends it before the overdue
    // call can run.
    Tween t = Tweens::DelayedCall(0, [&] { ++fired; }, g);
    harness.RunFrames(2);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ATweenWhoseCallbackThrowsIsKilledAndLogged) {
    Transform* t = MakeTransform("Missile");
    LogCapture log;
    int updates = 0;
    Tween bad = Tweens::Move(t, Vec2{1, 1}, 1).OnUpdate([&] {
        ++updates;
        throw std::runtime_error("steering failed");
    });
    float x = 0;
    // A healthy neighbour, which must reach its end although the tweens around it throw.
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 0.1f);
    // Throws from the setter instead of a callback, and an int rather than a std::exception.
    Tween badSetter = Tweens::To([] { return 0.0f; }, [](float) { throw 42; }, 1, 0.1f);
    harness.RunFrames(5);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FALSE(badSetter.IsActive());
    EXPECT_EQ(x, 1);
    // One error for each failing tween: being killed on the first throw keeps it from logging on
    // every frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // The log names the target object, which tells a maintainer whose tween failed.
    EXPECT_TRUE(log.Contains("Missile"));
    EXPECT_TRUE(log.Contains("steering failed"));
}

TEST_F(TweenTest, TweensMadeInsideACallbackWaitForTheNextUpdate) {
    std::vector<long> frames;
    Tween inner;
    Tweens::DelayedCall(0, [&] {
        frames.push_back(Time::frameCount());
        // The zero delay is already over, but the new tween is left for the update on frame 2. Run
        // in the same update, a callback that schedules itself again would not let the frame end.
        inner = Tweens::DelayedCall(0, [&] { frames.push_back(Time::frameCount()); });
    });
    harness.RunFrames(3);
    EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}

TEST_F(TweenTest, CapacityIsOnlyAHint) {
    Tweens::SetCapacity(900, 500);
    // Sized once and not changed afterwards, because each tween keeps a reference to its element.
    std::vector<float> values(1000, 0);
    for (float& v : values) Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 0.1f);
    // 100 more than the capacity asked for, and none is refused.
    EXPECT_EQ(Tweens::Count(), 1000u);
    harness.RunFrames(5);
    for (float v : values) ASSERT_EQ(v, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, BuildersRefuseMissingTargetsAndAccessors) {
    LogCapture log;
    // A refused builder returns an empty handle and logs one warning, so the five calls here add
    // up to five warnings and no tween.
    EXPECT_FALSE(Tweens::Move(nullptr, Vec2{1, 1}, 1));
    EXPECT_FALSE(Tweens::Path(nullptr, {Vec2{1, 1}}, 1));
    EXPECT_FALSE(Tweens::ToFloat(nullptr, [](float) {}, 1, 1));
    EXPECT_FALSE(Tweens::DelayedCall(1, nullptr));
    // The transform is valid here; it is the empty list of points that gets the path refused.
    EXPECT_FALSE(Tweens::Path(MakeTransform(), {}, 1));
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
}

}  // namespace
