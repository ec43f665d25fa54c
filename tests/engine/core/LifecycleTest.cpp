/*
 * Pins down which hooks a component gets, in what order and when, as objects are created,
 * switched, destroyed or detached. Recorder components append their hooks to one shared journal,
 * and tests empty it with Take between stages so that the next expectation covers one stage alone.
 * Outside a destruction, create, enable and disable hooks are written during the call that causes
 * them; starts, steps and frames need RunFrames, and so do the hooks of a Destroy, which waits for
 * the end of the frame.
 */
#include <gtest/gtest.h>
#include "engine/core/Lifecycle.h"
#include "support/Harness.h"

using namespace engine;

namespace {
std::vector<std::string> journal;

// Writes "<object>.<tag>:<hook>" for every hook it gets.
class Recorder : public Component {
public:
    explicit Recorder(std::string t = "r") : tagName(std::move(t)) {}
    std::string tagName;
    void Note(const char* h) { journal.push_back(name() + "." + tagName + ":" + h); }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStarted() override { Note("started"); }
    void OnFrame() override { Note("frame"); }
    void OnStep() override { Note("step"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
};

class Thrower : public Component {
public:
    int frames = 0;
    void OnFrame() override {
        // Counted before the throw, so the number shows that the hook was entered again on later
        // frames.
        ++frames;
        throw std::runtime_error("boom");
    }
};

std::vector<std::string> Take() {
    auto out = journal;
    journal.clear();
    return out;
}
// Keeps the entries that end in the given text, in their old order. Callers pass the colon too, as
// in ":frame", so that the whole hook name has to match.
std::vector<std::string> Only(const std::vector<std::string>& v, const std::string& hook) {
    std::vector<std::string> out;
    for (auto& s : v)
        if (s.size() > hook.size() && s.compare(s.size() - hook.size(), hook.size(), hook) == 0) out.push_back(s);
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is global and outlives a test, so it is emptied before the test body runs.
    void SetUp() override { journal.clear(); }
    test::Harness h;
};
}  // namespace

TEST_F(LifecycleTest, AddComponentOnActiveObjectCreatesAndEnablesAtOnce) {
    auto* g = CreateObject("a");
    g->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.r:created", "a.r:enabled"}));
    h.RunFrames(1);
    auto f = Take();
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[0], "a.r:started");  // the start comes before the first step and frame
    EXPECT_EQ(Only(f, ":frame").size(), 1u);
}

TEST_F(LifecycleTest, ActivationAndDeactivationWalkPreOrder) {
    auto* root = CreateObject("root");
    auto* a = CreateObject("a", root);
    auto* b = CreateObject("b", a);
    auto* c = CreateObject("c", root);
    // Switched off first, so that adding the recorders runs no hook and the later activation has
    // to create them.
    root->SetActive(false);
    for (auto* g : {root, a, b, c}) g->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty()) << "nothing runs on an inactive object";
    b->SetActive(false);
    root->SetActive(true);
    // A parent comes before its children, and a whole branch before the next sibling. b is skipped
    // because its own switch is off.
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.r:created", "root.r:enabled", "a.r:created", "a.r:enabled",
                                                 "c.r:created", "c.r:enabled"}));
    root->SetActive(true);  // same value: no hooks
    EXPECT_TRUE(Take().empty());
    root->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.r:disabled", "a.r:disabled", "c.r:disabled"}));
    // b now has its own switch on, which changes nothing until root is on as well.
    b->SetActive(true);  // parent still off
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(b->activeInHierarchy());
    // Reuse (pool style): only enable and disable from now on.
    root->SetActive(true);
    // b was not created in the first round, so its created hook comes now, in b's place between a
    // and c.
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.r:enabled", "a.r:enabled", "b.r:created", "b.r:enabled",
                                                 "c.r:enabled"}));
}

TEST_F(LifecycleTest, StartsRunNextFrameInCreationOrderAndOnce) {
    auto* a = CreateObject("a");
    auto* b = CreateObject("b");
    // b's recorder is added first although a is the older object: the order of starts follows the
    // components, not their objects.
    b->AddComponent<Recorder>();
    a->AddComponent<Recorder>();
    Take();
    h.RunFrames(1);
    auto starts = Only(Take(), ":started");
    EXPECT_EQ(starts, (std::vector<std::string>{"b.r:started", "a.r:started"}));
    a->SetActive(false);
    a->SetActive(true);
    h.RunFrames(2);
    EXPECT_TRUE(Only(Take(), ":started").empty());
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
    auto* a = CreateObject("a");
    auto* r = a->AddComponent<Recorder>();
    // Adding to an active object has already run created and enabled, but the start is still
    // pending and waits while the component is off.
    r->SetEnabled(false);
    h.RunFrames(2);
    auto j = Take();
    EXPECT_EQ(j, (std::vector<std::string>{"a.r:created", "a.r:enabled", "a.r:disabled"}));
    r->SetEnabled(true);
    h.RunFrames(1);
    j = Take();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], "a.r:enabled");
    EXPECT_EQ(j[1], "a.r:started");
}

TEST_F(LifecycleTest, DestructionAtEndOfFrameDisablesThenDestroysPreOrder) {
    auto* root = CreateObject("root");
    auto* kid = CreateObject("kid", root);
    root->AddComponent<Recorder>();
    kid->AddComponent<Recorder>();
    // These handles turn false once their target is gone, so they can be tested where the raw
    // pointers must no longer be used.
    Ref<GameObject> rootRef(root), kidRef(kid);
    Ref<Recorder> recRef(kid->GetComponent<Recorder>());
    h.RunFrames(1);
    Take();
    Destroy(root);
    Destroy(root);  // harmless
    Destroy(static_cast<GameObject*>(nullptr));
    EXPECT_TRUE(rootRef) << "readable until the end of the frame";
    EXPECT_TRUE(kid->IsDestroying());
    h.RunFrames(1);
    auto j = Take();
    // Whatever the frame wrote before the destruction is left out by taking the last four entries.
    // The parent is both disabled and destroyed before the walk goes on to its child.
    auto tail = std::vector<std::string>(j.end() - 4, j.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"root.r:disabled", "root.r:destroyed", "kid.r:disabled", "kid.r:destroyed"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(kidRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.Get(), nullptr);
    EXPECT_TRUE(Scene::Roots().empty());
}

// The destroy hook is paired with the created hook: a component that did not go live gets neither.
TEST_F(LifecycleTest, DestroyedInactiveObjectNeverCreatedGetsNoDestroyHook) {
    auto* g = CreateObject("g");
    g->SetActive(false);
    g->AddComponent<Recorder>();
    Destroy(g);
    h.RunFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, SingleComponentCanBeDestroyed) {
    auto* g = CreateObject("g");
    g->AddComponent<Recorder>("x");
    g->AddComponent<Recorder>("y");
    // GetComponent returns the first match, here x, so y must be the one left.
    Destroy(g->GetComponent<Recorder>());
    Destroy(g->transform());  // refused
    h.RunFrames(1);
    auto comps = g->GetComponents<Recorder>();
    ASSERT_EQ(comps.size(), 1u);
    EXPECT_EQ(comps[0]->tagName, "y");
    EXPECT_NE(g->transform(), nullptr);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndFrameCarriesOn) {
    LogCapture log;
    auto* g = CreateObject("bad");
    auto* t = g->AddComponent<Thrower>();
    auto* ok = CreateObject("ok");
    ok->AddComponent<Recorder>();
    h.RunFrames(3);
    // The throw neither disables the component nor ends the frame: it is called on all three
    // frames, and the other object's recorder runs as often.
    EXPECT_EQ(t->frames, 3);
    EXPECT_TRUE(log.Contains("(bad) OnFrame threw: boom"));
    EXPECT_EQ(Only(Take(), ":frame").size(), 3u);
}

TEST_F(LifecycleTest, ComponentsCreatedDuringAHookAreSafe) {
    struct Spawner : Component {
        void OnFrame() override {
            auto* g = CreateObject("spawned");
            g->AddComponent<Recorder>();
            // The object stays until the end of the frame, so the hook can finish, and it is gone
            // before a second frame could spawn again.
            Destroy(gameObject());
        }
    };
    CreateObject("s")->AddComponent<Spawner>();
    h.RunFrames(3);
    EXPECT_NE(FindObject("spawned"), nullptr);
    EXPECT_EQ(FindObject("s"), nullptr);
}

TEST_F(LifecycleTest, AppBackgroundAndQuitReachLiveComponents) {
    struct Watcher : Component {
        std::vector<int> got;
        void OnAppBackground(bool b) override { got.push_back(b ? 1 : 0); }
        void OnAppQuit() override { got.push_back(9); }
    };
    auto* w = CreateObject("w")->AddComponent<Watcher>();
    auto* off = CreateObject("off");
    auto* w2 = off->AddComponent<Watcher>();
    off->SetActive(false);
    h.engine().SendAppBackground(true);
    h.engine().SendAppBackground(false);
    h.engine().Quit();
    EXPECT_EQ(w->got, (std::vector<int>{1, 0, 9}));
    EXPECT_TRUE(w2->got.empty());
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsHooksUntilEnabledAgain) {
    auto* g = CreateObject("a");
    auto* r = g->AddComponent<Recorder>();
    h.RunFrames(1);
    Take();
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.r:disabled"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
    h.RunFrames(3);
    EXPECT_TRUE(Take().empty()) << "no frame or step hooks while disabled";
    r->SetEnabled(false);  // same value: nothing
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.r:enabled"}));
    h.RunFrames(1);
    auto j = Take();
    EXPECT_EQ(Only(j, ":frame").size(), 1u);
    EXPECT_TRUE(Only(j, ":started").empty()) << "started once only";
    EXPECT_TRUE(Only(j, ":created").empty()) << "created once only";
}

TEST_F(LifecycleTest, WhatHooksAddToADyingTreeGoesWithIt) {
    struct Spawner : Component {
        void OnDestroyed() override { CreateObject("late", gameObject())->AddComponent<Recorder>(); }
    };
    struct Reviver : Component {
        Component* other = nullptr;
        void OnDisabled() override { other->SetEnabled(true); }  // switches a finished sibling back on
    };
    // Taken before the test makes its objects, so the comparison at the end also shows leftovers
    // that a search by name would miss.
    const size_t liveBefore = Lifecycle::LiveCount();
    auto* g = CreateObject("dying");
    g->AddComponent<Spawner>();
    auto* first = g->AddComponent<Recorder>();
    // Added after the recorder, so its OnDisabled runs when the recorder has been disabled already
    // and switches it on in the middle of the destruction.
    g->AddComponent<Reviver>()->other = first;
    first->SetEnabled(false);
    first->SetEnabled(true);
    h.RunFrames(1);
    Take();
    Destroy(g);
    h.RunFrames(1);
    auto j = Take();
    // The late child gets the whole life in one go; nothing of it outlives the frame.
    auto lateHooks = std::vector<std::string>{};
    // rfind with position 0 looks at the start of the text alone, which makes it a prefix test.
    for (auto& s : j)
        if (s.rfind("late.", 0) == 0) lateHooks.push_back(s);
    EXPECT_EQ(lateHooks, (std::vector<std::string>{"late.r:created", "late.r:enabled", "late.r:disabled",
                                                   "late.r:destroyed"}));
    EXPECT_EQ(FindObject("late"), nullptr);
    EXPECT_EQ(FindObject("dying"), nullptr);
    EXPECT_EQ(Lifecycle::LiveCount(), liveBefore);
    h.RunFrames(2);  // the update list holds nothing dead
    EXPECT_TRUE(Only(Take(), ":frame").empty());
}

TEST_F(LifecycleTest, AChildSetFreeByADyingParentLivesOn) {
    struct Breaker : Component {
        // The parent is disabled before the walk reaches its children, so the child can still be
        // detached in time; a null parent makes it a root object.
        void OnDisabled() override { gameObject()->GetChild(0)->SetParent(nullptr); }
    };
    auto* g = CreateObject("whole");
    auto* fragment = CreateObject("fragment", g);
    fragment->AddComponent<Recorder>();
    g->AddComponent<Breaker>();
    h.RunFrames(1);
    Take();
    Destroy(g);
    h.RunFrames(1);
    EXPECT_EQ(FindObject("whole"), nullptr);
    // ASSERT, because the lines below use the pointer, which would dangle if the fragment had gone
    // with its parent.
    ASSERT_EQ(FindObject("fragment"), fragment);
    EXPECT_TRUE(fragment->activeInHierarchy());
    EXPECT_FALSE(fragment->IsDestroying());
    auto j = Take();
    EXPECT_TRUE(Only(j, ":destroyed").empty());
    // No disabled hook either: the fragment passed from child to root without a break.
    EXPECT_TRUE(Only(j, ":disabled").empty());
    h.RunFrames(1);
    EXPECT_EQ(Only(Take(), ":frame").size(), 1u) << "it keeps running";
}
