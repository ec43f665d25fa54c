/*
 * Drives animators frame by frame and checks the poses, state changes and events that come out,
 * then the parsing of clip and controller text and the hook for extra properties. Listener
 * components append a line to one shared list when a clip event reaches them, and the tests
 * compare that list with the exact order they expect. The fixture builds a small object tree whose
 * animator starts in Idle, so a test calls Play or sets a parameter to leave it. Frames last 1/32
 * s, which a float holds exactly, so n frames give n/32 s without rounding.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "engine/core/Lifecycle.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationEvents.h"
#include "engine/render/AnimationProperties.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Frame times that add up exactly, so event times land on frame boundaries.
constexpr float kDt = 1.0f / 32.0f;

// Shared by all the components below and not tied to one test, so SetUp empties it. The order of
// the entries is the order in which the methods ran.
std::vector<std::string> fired;

// Writes "<name>@<frame>" for every animation event it gets.
class Listener : public Component {
public:
    // The tag tells listeners apart in the list. With the default, an entry reads like "start:a".
    explicit Listener(std::string t = "a") : tagName(std::move(t)) {}
    std::string tagName;
    void Note(const char* what) { fired.push_back(std::string(what) + ":" + tagName); }
    void OnClipStart() { Note("start"); }
    void OnClipMiddle() { Note("middle"); }
    void OnClipEnd() { Note("end"); }
    void OnCycle() { Note("cycle"); }
    void OnHalf() { Note("half"); }
};

// Registers the same name for itself; its own method wins over the base's.
class LoudListener : public Listener {
public:
    // Has a name of its own because it does not override OnClipMiddle; the registration below ties
    // it to that event name.
    void OnClipMiddleLoud() { Note("loud-middle"); }
};

class Thrower : public Component {
public:
    void Boom() { throw std::runtime_error("kaboom"); }
};

// Plays another state from inside an event.
class Interrupter : public Component {
public:
    void OnClipMiddle() {
        fired.push_back("interrupt");
        GetComponent<Animator>()->Play("Pose", 1.0f);
    }
};

// Runs while the program's globals are set up, before main starts the tests. The string is the
// event name a clip uses, and the same name may be registered for several component types, each
// with its own method.
const bool registered = [] {
    AnimationEvents::Register<Listener>("OnClipStart", &Listener::OnClipStart);
    AnimationEvents::Register<Listener>("OnClipMiddle", &Listener::OnClipMiddle);
    AnimationEvents::Register<Listener>("OnClipEnd", &Listener::OnClipEnd);
    AnimationEvents::Register<Listener>("OnCycle", &Listener::OnCycle);
    AnimationEvents::Register<Listener>("OnHalf", &Listener::OnHalf);
    AnimationEvents::Register<LoudListener>("OnClipMiddle", &LoudListener::OnClipMiddleLoud);
    AnimationEvents::Register<Thrower>("OnClipStart", &Thrower::Boom);
    AnimationEvents::Register<Interrupter>("OnClipMiddle", &Interrupter::OnClipMiddle);
    return true;
}();

// Leaves the list as it is, so several names can be counted before Take empties it.
int Count(const std::string& what) {
    int n = 0;
    for (auto& f : fired)
        if (f == what) ++n;
    return n;
}

// Hands over the entries and empties the list, so the next check sees only what fired since. A
// bare call throws away events a test does not care about.
std::vector<std::string> Take() {
    auto out = fired;
    fired.clear();
    return out;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fired.clear();
        (void)registered;
    }
    // The time scale is global. It is put back here because a failed ASSERT leaves the test body
    // early, and the next test would otherwise run at scale 0 or 0.5.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // A hero: Body (sprite renderer), Arm with a Flag below it, and the animator on the root.
    Animator* MakeHero(GameObject*& root) {
        root = CreateObject("Hero");
        CreateObject("Body", root)->AddComponent<SpriteRenderer>();
        auto* arm = CreateObject("Arm", root);
        CreateObject("Flag", arm);
        root->AddComponent<Listener>();
        auto* anim = root->AddComponent<Animator>();
        // On success the animator is already in the default state, Idle. EXPECT is used since
        // ASSERT returns without a value and does not compile in a function that returns one.
        EXPECT_TRUE(anim->SetController("Animations/Tests/Hero"));
        return anim;
    }

    // GoogleTest builds a new fixture for each test, so every test gets its own harness, made
    // before SetUp runs.
    test::Harness h{test::HarnessOptions{.frameDelta = kDt}};
};

}  // namespace

TEST_F(AnimatorTest, ClipTracksSampleAtTimes) {
    auto clip = AnimationClip::Load("Animations/Tests/Walk");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_FALSE(clip->loop());
    auto red = LoadSprite("Animations/Tests/DotRed");
    auto blue = LoadSprite("Animations/Tests/DotBlue");
    ASSERT_TRUE(red && blue);

    GameObject* root = nullptr;
    MakeHero(root)->SetEnabled(false);  // pose by hand only
    GameObject* body = root->FindChild("Body");
    GameObject* arm = root->FindChild("Arm");
    GameObject* flag = arm->FindChild("Flag");
    struct Case {
        float t;
        Vec2 position;
        float armRotation, scaleY;
        Color color;
        bool blueSprite, flagOn;
    };
    // The values follow simple lines: x is 2t, y is t, scale y is 1 + 2t, green is 1 - t and alpha
    // is 1 - t/2. The arm climbs to 90 degrees at 0.5 and falls back to 45 at 1, hence 67.5 at
    // 0.75. Sprite and flag cannot blend, so they switch from one value to the next.
    const Case cases[] = {
        {0.0f, {0, 0}, 0, 1, {1, 1, 1, 1}, false, false},
        {0.25f, {0.5f, 0.25f}, 45, 1.5f, {1, 0.75f, 0.75f, 0.875f}, false, false},
        {0.5f, {1, 0.5f}, 90, 2, {1, 0.5f, 0.5f, 0.75f}, true, false},
        {0.75f, {1.5f, 0.75f}, 67.5f, 2.5f, {1, 0.25f, 0.25f, 0.625f}, true, true},
        {1.0f, {2, 1}, 45, 3, {1, 0, 0, 0.5f}, true, true},
        {5.0f, {2, 1}, 45, 3, {1, 0, 0, 0.5f}, true, true},  // past the end: clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        // Sampling from the root also poses Body, Arm and Flag. No frame runs in between, so what
        // is read below comes from this call alone.
        clip->SampleOn(*root, c.t);
        Vec3 p = root->transform()->localPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-4f);
        EXPECT_NEAR(p.y, c.position.y, 1e-4f);
        EXPECT_NEAR(arm->transform()->localRotation(), c.armRotation, 1e-3f);
        EXPECT_NEAR(root->transform()->localScale().y, c.scaleY, 1e-4f);
        EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1.0f) << "a component track leaves the others alone";
        Color col = body->GetComponent<SpriteRenderer>()->color();
        EXPECT_NEAR(col.g, c.color.g, 1e-4f);
        EXPECT_NEAR(col.a, c.color.a, 1e-4f);
        EXPECT_EQ(body->GetComponent<SpriteRenderer>()->sprite(), c.blueSprite ? blue : red);
        EXPECT_EQ(flag->activeSelf(), c.flagOn);
    }
}

TEST_F(AnimatorTest, AnimatorPosesTheClipAtItsStateTime) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);
    ASSERT_TRUE(anim->Play("Pose", 0.0f));
    h.RunFrames(8);  // 0.25 s
    EXPECT_NEAR(anim->stateTime(), 0.25, 1e-9);
    // The position track moves x by 2 units per second, so 0.25 s gives 0.5.
    EXPECT_NEAR(root->transform()->localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(root->FindChild("Arm")->transform()->localRotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-6f);
}

// The first advance after Play from 0 includes its starting time, so an event at 0 fires. Later
// advances leave out the time they start from and include the time they reach, which is why an
// event on a frame boundary fires once and not twice.
TEST_F(AnimatorTest, EventsFireOnceEachIncludingAtTheStartWhenPlayingFromZero) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);
    anim->Play("Pose", 0.0f);
    EXPECT_TRUE(Take().empty()) << "nothing fires before the clip advances";
    h.RunFrames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"start:a"});
    h.RunFrames(14);  // 15 frames: t = 0.46875
    EXPECT_TRUE(Take().empty());
    h.RunFrames(1);  // t = 0.5 exactly: the event at 0.5 belongs to this frame
    EXPECT_EQ(Take(), std::vector<std::string>{"middle:a"});
    h.RunFrames(16);  // t = 1.0
    EXPECT_EQ(Take(), std::vector<std::string>{"end:a"});
    h.RunFrames(40);
    EXPECT_TRUE(Take().empty()) << "a finished clip fires nothing more";
    // A clip that does not loop stops at 1, although 40 more frames have passed.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayAtTheEndShowsTheLastFrameAndFiresNothing) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);
    // Idle fires its own events in these frames; they are dropped so that the list holds only what
    // Pose does.
    h.RunFrames(2);
    Take();
    // Play poses the objects itself, without waiting for a frame. The event at the end does not
    // fire, because playback starts there and never passes it.
    ASSERT_TRUE(anim->Play("Pose", 1.0f));
    // The last frame shows at once.
    EXPECT_NEAR(root->transform()->localPosition().x, 2.0f, 1e-4f);
    EXPECT_TRUE(root->FindChild("Arm")->FindChild("Flag")->activeSelf());
    h.RunFrames(10);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(root->transform()->localPosition().x, 2.0f, 1e-4f);
    // Starting part-way fires only what comes after.
    anim->Play("Pose", 0.25f);
    // One second from 0.25 runs past the end at 1. The events at 0.5 and 1 lie ahead of the start
    // and fire, while the one at 0 lies behind it.
    h.RunFrames(32);
    EXPECT_EQ(Take(), (std::vector<std::string>{"middle:a", "end:a"}));
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOnEveryCycle) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);  // starts in Idle: Spin loops every 0.5 s
    EXPECT_TRUE(anim->IsInState("Idle"));
    h.RunFrames(63);  // t = 1.96875: cycles start at 0, 0.5, 1, 1.5
    EXPECT_EQ(Count("cycle:a"), 4);
    EXPECT_EQ(Count("half:a"), 4);
    // Count left the earlier entries in place, so they must go before the single frame below is
    // checked.
    Take();
    h.RunFrames(1);  // t = 2.0
    EXPECT_EQ(Take(), std::vector<std::string>{"cycle:a"});
    // For a looping clip the normalized time keeps counting cycles: 2 s over a length of 0.5 s is
    // 4.
    EXPECT_NEAR(anim->normalizedTime(), 4.0f, 1e-6f);

    // One frame covering two whole cycles still fires every one of them, in order.
    anim->Play("Idle", 0.0f);
    anim->speed = 32.0f;  // 1 s of clip in one frame
    h.RunFrames(1);
    // The frame covers 0 to 1 s with both ends included. Cycles begin at 0, 0.5 and 1, which gives
    // three cycle events with a half event between neighbours.
    EXPECT_EQ(Take(), (std::vector<std::string>{"cycle:a", "half:a", "cycle:a", "half:a", "cycle:a"}));
}

TEST_F(AnimatorTest, BoolParametersSwitchStatesAtOnce) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);
    h.RunFrames(3);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->GetBool("moving"));
    Take();
    anim->SetBool("moving", true);
    EXPECT_TRUE(anim->GetBool("moving"));
    h.RunFrames(1);
    EXPECT_TRUE(anim->IsInState("Walk"));
    EXPECT_EQ(Take(), std::vector<std::string>{"start:a"}) << "the new state starts at 0 within the same frame";
    // The transition is taken before time advances, so Walk receives the whole frame and not just
    // what Idle left over.
    EXPECT_NEAR(anim->stateTime(), kDt, 1e-9);
    anim->SetBool("moving", false);
    h.RunFrames(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // Idle starts again from 0 on its return and does not resume where it was, so its event at 0
    // fires once more.
    EXPECT_EQ(Take(), std::vector<std::string>{"cycle:a"});

    // Made only now, so the count covers just the two calls below.
    LogCapture log;
    anim->SetBool("flying", true);
    anim->SetBool("flying", true);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "an unknown parameter is reported once";
    EXPECT_FALSE(anim->GetBool("flying"));
}

TEST_F(AnimatorTest, EndOfClipTransitionsCarryTheRestOfTheFrameOn) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);
    ASSERT_TRUE(anim->Play("Run", 0.0f));  // the Walk clip at speed 2: 0.5 s, then Idle
    // 15 frames at speed 2 move the clip to 0.9375, one frame short of its end. The start and
    // middle events have fired by then and are dropped below.
    h.RunFrames(15);
    EXPECT_TRUE(anim->IsInState("Run"));
    Take();
    h.RunFrames(1);  // reaches the end exactly
    EXPECT_TRUE(anim->IsInState("Idle"));
    // The old state's last event comes before the new state's first. Idle's event at 0 fires in
    // this frame even though no time is left to advance it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"end:a", "cycle:a"}));
    EXPECT_NEAR(anim->stateTime(), 0.0, 1e-9);
    // At speed 3 each frame moves the clip 3/32 x 2 = 0.1875 s: the sixth frame passes the end
    // by 0.125 clip seconds, which is 0.0625 s of Idle at Idle's own speed of 1.
    anim->speed = 3.0f;
    anim->Play("Run", 0.0f);
    // 5 x 0.1875 = 0.9375, still short of the clip's length of 1.
    h.RunFrames(5);
    EXPECT_TRUE(anim->IsInState("Run"));
    h.RunFrames(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // The rest is divided by Run's own speed of 2 only. The animator's speed of 3 applies to both
    // states and stays in the figure.
    EXPECT_NEAR(anim->stateTime(), 0.0625, 1e-9);
}

// Pausing by speed and switching the component off both keep the state and its time. Deactivating
// the whole object does not, as a later test shows.
TEST_F(AnimatorTest, SpeedZeroPausesAndDisablingHolds) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);
    anim->Play("Pose", 0.0f);
    h.RunFrames(4);
    double t = anim->stateTime();
    Take();
    anim->speed = 0.0f;
    h.RunFrames(20);
    // Compared without a tolerance of its own: no time at all may leak in while paused.
    EXPECT_DOUBLE_EQ(anim->stateTime(), t);
    EXPECT_TRUE(Take().empty());
    anim->speed = 1.0f;
    anim->SetEnabled(false);
    h.RunFrames(20);
    EXPECT_DOUBLE_EQ(anim->stateTime(), t) << "a disabled animator stands still";
    anim->SetEnabled(true);
    h.RunFrames(2);
    EXPECT_NEAR(anim->stateTime(), t + 2 * kDt, 1e-9) << "and carries on where it was";
    EXPECT_TRUE(anim->IsInState("Pose"));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunAtTimeScaleZero) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Animator* scaled = MakeHero(a);
    // Both heroes carry a listener tagged "a", so the two share one set of entries in the list.
    Animator* unscaled = MakeHero(b);
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    scaled->Play("Pose", 0.0f);
    unscaled->Play("Pose", 0.0f);
    Time::SetTimeScale(0.0f);
    h.RunFrames(8);
    EXPECT_DOUBLE_EQ(scaled->stateTime(), 0.0);
    EXPECT_NEAR(unscaled->stateTime(), 0.25, 1e-9);
    // Must be counted while the scale is still 0, since the scaled hero fires its own start event
    // once time moves again.
    EXPECT_EQ(Count("start:a"), 1) << "only the unscaled one advanced";
    Time::SetTimeScale(0.5f);
    h.RunFrames(8);
    // 8 frames are 0.25 s, halved by the scale to 0.125 s. The other animator ignores the scale
    // and goes from 0.25 to 0.5.
    EXPECT_NEAR(scaled->stateTime(), 0.125, 1e-6);
    EXPECT_NEAR(unscaled->stateTime(), 0.5, 1e-9);
}

TEST_F(AnimatorTest, EventsReachEveryEnabledRegisteredComponentOnTheObject) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);  // one Listener "a"
    root->AddComponent<Listener>("b");
    // Registered for the same events, but disabled, so no entry tagged "off" may appear.
    root->AddComponent<Listener>("off")->SetEnabled(false);
    root->AddComponent<LoudListener>();
    // Throws on the event at 0. The event at 0.5 still has to reach the listeners 15 frames later.
    root->AddComponent<Thrower>();
    // A listener on a child is not the animator's object.
    root->FindChild("Body")->AddComponent<Listener>("child");
    anim->Play("Pose", 0.0f);
    LogCapture log;
    h.RunFrames(16);
    auto got = Take();
    // Listeners are called in the order they were added. The second "start:a" comes from
    // LoudListener, which has no start method registered for its own type and so uses the one of
    // its base.
    EXPECT_EQ(got, (std::vector<std::string>{"start:a", "start:b", "start:a", "middle:a", "middle:b", "loud-middle:a"}))
        << "the derived class's own method replaces the base's for it";
    EXPECT_TRUE(log.Contains("kaboom")) << "a throwing method is logged and the rest still run";
    // The log names the object too, so the failing method can be traced to its owner.
    EXPECT_TRUE(log.Contains("Hero"));
}

TEST_F(AnimatorTest, PlayFromAnEventDropsTheRestOfTheAdvance) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);
    // Added after the hero's Listener, so "middle:a" is logged before the interruption.
    root->AddComponent<Interrupter>();
    anim->Play("Pose", 0.0f);
    anim->speed = 32.0f;  // the whole clip in one frame: start, middle (interrupt), end
    h.RunFrames(1);
    // The missing "end:a" is the proof. That event was still due in this frame, but the Play call
    // inside the middle event replaced the advance that would have fired it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"start:a", "middle:a", "interrupt"}));
    EXPECT_TRUE(anim->IsInState("Pose"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
    h.RunFrames(3);
    // The new playback began at its end, so the following frames have nothing left to fire.
    EXPECT_TRUE(Take().empty());
}

TEST_F(AnimatorTest, DeactivatingTheObjectStartsOverInTheDefaultState) {
    GameObject* root = nullptr;
    Animator* anim = MakeHero(root);
    anim->SetBool("moving", true);
    h.RunFrames(5);
    EXPECT_TRUE(anim->IsInState("Walk"));
    // No frame runs between the two calls, so the reset comes from the switch itself.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // The parameter has to be reset along with the state, or the next frame would go straight back
    // to Walk.
    EXPECT_FALSE(anim->GetBool("moving"));
    Take();
    h.RunFrames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"cycle:a"});
    // Play while inactive is kept.
    root->SetActive(false);
    // The start over on deactivation is already done by now, and activating again must not replace
    // this choice with Idle.
    anim->Play("Pose", 0.0f);
    root->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Pose"));
}

TEST_F(AnimatorTest, ControllerAndPlayFailuresAreLoggedNotThrown) {
    auto* g = CreateObject("Lonely");
    auto* anim = g->AddComponent<Animator>();
    LogCapture log;
    // There is no controller yet, so there is no state to play.
    EXPECT_FALSE(anim->Play("Idle"));
    EXPECT_FALSE(anim->SetController("Animations/Tests/NoSuchController"));
    EXPECT_TRUE(log.Contains("NoSuchController"));
    // A failed load does not spoil the animator; a good controller can be set afterwards.
    ASSERT_TRUE(anim->SetController("Animations/Tests/Hero"));
    EXPECT_FALSE(anim->Play("Sleep"));
    // With three arguments the layer sits between the name and the time. The two-argument calls
    // elsewhere pass the time directly.
    EXPECT_FALSE(anim->Play("Idle", 2, 0.0f)) << "there is only layer 0";
    EXPECT_TRUE(anim->Play("Idle", 0, 0.0f));
    EXPECT_TRUE(anim->Play("Empty"));
    h.RunFrames(3);  // an empty state just holds
    EXPECT_TRUE(anim->IsInState("Empty"));
}

// --- clip and controller files ---

TEST(AnimationClipFormat, BadTextGivesNothingAndALogLine) {
    LogCapture log;
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text is paired with a word its log line must contain. The first is cut off, the second
    // is valid JSON but not an object, and the others give a field the wrong type or range.
    const Case cases[] = {
        {"{ \"length\": 1, ", "line"},
        {"[1, 2]", "one JSON object"},
        {"{ \"length\": -1 }", "length"},
        {"{ \"loop\": 1 }", "loop"},
        {"{ \"tracks\": {} }", "tracks"},
    };
    for (const auto& c : cases) {
        // Without this, a line from an earlier case could satisfy the checks of this one.
        log.Clear();
        EXPECT_EQ(AnimationClip::Parse(c.json, "bad.anim.json"), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(c.message)) << c.json;
        EXPECT_TRUE(log.Contains("bad.anim.json")) << c.json;
    }
}

TEST(AnimationClipFormat, MalformedTracksAndEventsAreLeftOutAndTheRestLoads) {
    LogCapture log;
    // Five tracks and one event have a fault: no keys, one number for a scale, a number for
    // active, a time of -1, text for a single colour channel, and an event with no name.
    auto clip = AnimationClip::Parse(R"({
        "tracks": [
          { "property": "position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 2, "value": [1, 1] } ] },
          { "property": "rotation", "keys": [] },
          { "property": "scale", "keys": [ { "time": 0, "value": [1] } ] },
          { "property": "active", "keys": [ { "time": 0, "value": 1 } ] },
          { "property": "color", "keys": [ { "time": -1, "value": "#fff" } ] },
          { "property": "color.g", "keys": [ { "time": 0.5, "value": "#ffffff" } ] },
          { "property": "alpha", "keys": [ { "time": 1, "value": 0.5 }, { "time": 0.5, "value": 1 } ] }
        ],
        "events": [ { "time": 0.5 }, { "time": 1.5, "name": "Late" }, { "time": 0.25, "name": "Early" } ]
    })", "mixed.anim.json");
    ASSERT_TRUE(clip);
    // Only position and alpha remain. A fault in one key drops its whole track, not just the key.
    ASSERT_EQ(clip->tracks().size(), 2u);
    EXPECT_EQ(clip->tracks()[0].property, "position");
    EXPECT_EQ(clip->tracks()[1].property, "alpha");
    EXPECT_FLOAT_EQ(clip->tracks()[1].keys.front().time, 0.5f) << "keys are sorted by time";
    // The last position key is at 2, later than the alpha key at 1 and the event at 1.5.
    EXPECT_FLOAT_EQ(clip->length(), 2.0f) << "without a length the last key or event decides";
    ASSERT_EQ(clip->events().size(), 2u);
    // Events are sorted too: "Early" at 0.25 comes after "Late" at 1.5 in the text.
    EXPECT_EQ(clip->events()[0].name, "Early");
    // One error for each item left out: five tracks and one event.
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
}

TEST(AnimationClipFormat, ClipsLoadByResourcePathOnce) {
    test::Harness h;
    LogCapture log;
    EXPECT_EQ(AnimationClip::Load("Animations/Tests/Nowhere"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u) << "a missing clip gives one log line";
    EXPECT_TRUE(log.Contains("Animations/Tests/Nowhere"));
    log.Clear();
    // A path that climbs out with ".." gives null and one log line, just like a missing clip.
    EXPECT_EQ(AnimationClip::Load("../../etc/passwd"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    auto a = AnimationClip::Load("Animations/Tests/Spin");
    ASSERT_TRUE(a);
    // The pointers are compared, so both calls must return the very same clip and not an equal
    // one.
    EXPECT_EQ(a, AnimationClip::Load("Animations/Tests/Spin")) << "loaded once and kept";
    EXPECT_TRUE(AnimationClip::Load("Animations/Tests/Spin.anim.json")) << "the extension may be given";
}

TEST(AnimatorControllerFormat, BadControllersAndTransitions) {
    test::Harness h;
    LogCapture log;
    // No states, two states with one name, or a default state that does not exist: each refuses
    // the whole controller, because no sound start can be chosen.
    EXPECT_EQ(AnimatorController::Parse("{ \"states\": [] }", "c"), nullptr);
    EXPECT_EQ(AnimatorController::Parse(R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "c"), nullptr);
    EXPECT_EQ(AnimatorController::Parse(R"({ "states": [ { "name": "A" } ], "defaultState": "B" })", "c"), nullptr);
    log.Clear();
    // Smaller faults cost only the part concerned. Three transitions go: one to an unknown state,
    // one with no condition, and one from a state to itself.
    auto c = AnimatorController::Parse(R"({
        "states": [ { "name": "A" }, { "name": "B", "clip": "Animations/Tests/Missing" } ],
        "transitions": [
          { "from": "A", "to": "Nowhere", "atEnd": true },
          { "from": "A", "to": "B" },
          { "from": "A", "to": "A", "bool": "again" },
          { "from": "A", "to": "B", "bool": "go" },
          { "from": "B", "to": "A", "atEnd": true }
        ] })", "ok.controller.json");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->states().size(), 2u);
    EXPECT_EQ(c->states()[1].clip, nullptr) << "a state whose clip did not load is kept empty";
    // What stays is A to B on "go" and B to A at the end, the latter even though B has no clip.
    ASSERT_EQ(c->transitions().size(), 2u);
    EXPECT_GE(c->FindParameter("go"), 0) << "an undeclared parameter starts false";
    // With no default named, the first state is used.
    EXPECT_EQ(c->defaultState(), 0);
    // Three dropped transitions and one missing clip make at least four errors.
    EXPECT_GE(log.Count(LogLevel::Error), 4u);
}

// --- properties other modules register ---

namespace {
// Stands in for a UI rect transform.
class FakeRect : public Component {
public:
    Vec2 anchored{0, 0};
};
}  // namespace

TEST_F(AnimatorTest, RegisteredPropertiesAnimateThroughTheHook) {
    // Registers a property of two floats with a reader and a writer. The returned id is needed to
    // take the hook out again, since the registry outlives the test.
    int id = AnimationProperties::Register(
        "anchoredPosition", 2,
        [](GameObject& g, float* v) {
            auto* r = g.GetComponent<FakeRect>();
            // False says this object does not have the property. The writer below uses the
            // component without a check and relies on this answer.
            if (!r) return false;
            v[0] = r->anchored.x;
            v[1] = r->anchored.y;
            return true;
        },
        [](GameObject& g, const float* v) { g.GetComponent<FakeRect>()->anchored = {v[0], v[1]}; });
    ASSERT_GT(id, 0);
    auto clip = AnimationClip::Load("Animations/Tests/Slide");
    ASSERT_TRUE(clip);
    auto* panel = CreateObject("Panel");
    panel->AddComponent<FakeRect>();
    auto* label = CreateObject("Label", panel);
    // A track for y alone still writes both floats, so x has to be read first and written back.
    // The 7 shows that it is.
    label->AddComponent<FakeRect>()->anchored = {7, 0};
    clip->SampleOn(*panel, 0.5f);
    EXPECT_EQ(panel->GetComponent<FakeRect>()->anchored, (Vec2{50, 25}));
    EXPECT_EQ(label->GetComponent<FakeRect>()->anchored, (Vec2{7, 15})) << "only y is animated";
    // Without the hook nothing takes the track, and nothing breaks.
    AnimationProperties::Unregister(id);
    clip->SampleOn(*panel, 1.0f);
    EXPECT_EQ(panel->GetComponent<FakeRect>()->anchored, (Vec2{50, 25}));
}
