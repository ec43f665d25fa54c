/*
 * Checks how templates, texts and scenes are found, cached and swapped, both at once and across
 * frames. The tests step a Harness by hand: an asynchronous request or a LoadScene call stays
 * pending until the next frame runs, whereas LoadSceneNow has switched by the time it returns. Two
 * small components co_await such requests in routines and leave the outcome in public fields,
 * which the tests poll while running frames. Lifecycle events go to the shared Events() list, so a
 * test clears it before the step it wants to observe.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>
#include "TestComponents.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/resources/TextAsset.h"
#include "support/Harness.h"

using namespace engine;
using namespace tpl;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The list outlives a single test. The harness member is constructed before SetUp runs, so
    // events from its start are dropped too.
    void SetUp() override { Events().clear(); }
    test::Harness h;
};

// Keeps the order of Scene::Roots(), which the tests compare along with the names.
std::vector<std::string> RootNames() {
    std::vector<std::string> out;
    for (GameObject* g : Scene::Roots()) out.push_back(g->name());
    return out;
}

// Waits for a template in a routine and spawns it.
class AsyncSpawner : public Component {
public:
    // -1 means that the routine has not resumed yet; 0 would be a real result, a wait that ended
    // within the same frame.
    int framesWaited = -1;
    GameObject* spawned = nullptr;
    void OnStarted() override { StartCoroutine(Run()); }
    Routine Run() {
        auto request = Resources::LoadAsync<GameObject>("Tests/Human");
        // The frame number is read before suspending, so the difference is the number of frames
        // the wait took.
        long start = Time::frameCount();
        co_await request;
        framesWaited = static_cast<int>(Time::frameCount() - start);
        spawned = Instantiate(request->asset().get(), Vec3{}, 0.0f);
    }
};

// Switches scene from a routine on a surviving object and notes what it finds afterwards.
class SceneSwitcher : public Component {
public:
    std::string sceneAfter;
    bool succeeded = false;
    int framesWaited = -1;
    // The name is taken by value so that the coroutine frame owns it. A reference to the temporary
    // made from a literal would dangle once the routine has suspended.
    Routine Switch(std::string name) {
        auto request = SceneLoader::LoadSceneAsync(name);
        long start = Time::frameCount();
        co_await request;
        // The routine doesn't suspend again after this, so a test that sees framesWaited at 0 or
        // more can also rely on the two fields set below.
        framesWaited = static_cast<int>(Time::frameCount() - start);
        succeeded = request->succeeded();
        sceneAfter = Scene::Name();
    }
};

}  // namespace

TEST_F(ResourcesTest, ARoutineOnASurvivorCanAwaitASceneLoad) {
    ASSERT_TRUE(SceneLoader::LoadSceneNow("Tests/SceneA"));
    GameObject* g = CreateObject("Loader");
    // Without this the switch would destroy the object together with the routine that waits for
    // it.
    DontDestroyOnLoad(g);
    auto* s = g->AddComponent<SceneSwitcher>();
    s->StartCoroutine(s->Switch("Tests/SceneB"));
    ASSERT_TRUE(h.RunUntil([&] { return s->framesWaited >= 0; }, 10));
    EXPECT_GE(s->framesWaited, 1);
    EXPECT_TRUE(s->succeeded);
    EXPECT_EQ(s->sceneAfter, "Tests/SceneB");
    EXPECT_EQ(FindObject("Loader"), g);
}

// The switch destroys the components of the old scene while the pass over OnFrame is still
// running. That pass must neither skip the components behind them nor call one twice.
TEST_F(ResourcesTest, ASceneSwitchedInsideOnFrameLeavesTheRestOfTheFrameIntact) {
    struct Switcher : Component {
        bool go = false;
        void OnFrame() override {
            // exchange clears the flag before loading, so the surviving component switches once
            // and not on every later frame.
            if (std::exchange(go, false)) SceneLoader::LoadSceneNow("Tests/SceneB");
        }
    };
    struct Counter : Component {
        int frames = 0;
        void OnFrame() override { ++frames; }
    };
    ASSERT_TRUE(SceneLoader::LoadSceneNow("Tests/SceneA"));  // live components ahead of the two
    GameObject* first = CreateObject("Switcher");
    DontDestroyOnLoad(first);
    auto* sw = first->AddComponent<Switcher>();
    // Created after the switcher, so its turn in the frame comes once the scene has already been
    // replaced.
    GameObject* last = CreateObject("Counter");
    DontDestroyOnLoad(last);
    auto* counter = last->AddComponent<Counter>();
    h.RunFrames(2);
    // Counting relative to this value keeps the test independent of the frame in which a new
    // component gets its first OnFrame.
    const int before = counter->frames;
    sw->go = true;
    h.RunFrames(1);
    EXPECT_EQ(Scene::Name(), "Tests/SceneB");
    EXPECT_EQ(counter->frames, before + 1) << "a component after the destroyed ones still gets its OnFrame";
    h.RunFrames(1);
    EXPECT_EQ(counter->frames, before + 2);
}

TEST_F(ResourcesTest, MissingOrWrongKindGivesNullAndOneLine) {
    struct Case {
        // Returns true when the load came back null or empty, so success here means a proper
        // failure.
        std::function<bool()> load;
        const char* message;
    } cases[] = {
        {[] { return !Resources::Load<GameObject>("Tests/Nothing"); }, "Resource \"Tests/Nothing\" not found (template"},
        {[] { return !Resources::Load<TextAsset>("Tests/Human"); }, "\"Tests/Human\" is a template"},
        {[] { return !Resources::Load<GameObject>("Tests/Table"); }, "\"Tests/Table\" is a text"},
        {[] { return !Resources::Load<GameObject>("../etc/passwd"); }, "is not allowed"},
        {[] { return !Resources::Load<GameObject>("/etc/passwd"); }, "is not allowed"},
        {[] { return !Resources::Load<GameObject>(""); }, "is not allowed"},
        {[] { return !Resources::Load<AsyncSpawner>("Tests/Human"); }, "no loader for that kind of asset"},
        {[] { return LoadTextResource("Tests/NoText").empty(); }, "\"Tests/NoText\" not found (text"},
    };
    // AsyncSpawner stands in the table as a type without a loader. The exact line count makes sure
    // that a failure isn't reported a second time by a deeper layer.
    for (auto& c : cases) {
        LogCapture log;
        EXPECT_TRUE(c.load()) << c.message;
        EXPECT_EQ(log.Lines().size(), 1u) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << c.message << "\n  got: " << (log.Lines().empty() ? "" : log.Lines()[0].second);
    }
}

TEST_F(ResourcesTest, TextResourcesAndPaths) {
    EXPECT_EQ(LoadTextResource("Tests/Table"), "id,name\n1,Pistol\n2,Shotgun\n");
    // Equal pointers show that both spellings lead to the same cache entry, not to two copies of
    // the text.
    EXPECT_EQ(Resources::Load<TextAsset>("Tests\\Table").get(), Resources::Load<TextAsset>("Tests/Table").get());
    EXPECT_TRUE(Resources::IsLoaded(typeid(TextAsset), "Tests/Table"));
    // The cache is asked by type and path together, so a text loaded under this path doesn't count
    // as a template.
    EXPECT_FALSE(Resources::IsLoaded(typeid(GameObject), "Tests/Table"));
    // Only the end of the path is compared, because the directory in front of it depends on where
    // the tests run.
    EXPECT_NE(Resources::FindFile(typeid(GameObject), "Tests/Human").find("resources/Tests/Human.json"), std::string::npos);
    EXPECT_EQ(Resources::FindFile(typeid(GameObject), "Tests/Table"), "");
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnTheNextFrame) {
    auto cached = Resources::Load<GameObject>("Tests/Human");
    auto request = Resources::LoadAsync<GameObject>("Tests/Human");
    auto missing = Resources::LoadAsync<GameObject>("Tests/Nothing");
    EXPECT_FALSE(request->isDone());  // even when the asset is already cached
    EXPECT_EQ(request->progress(), 0.0f);
    EXPECT_EQ(request->asset(), nullptr);
    h.RunFrames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(request->asset().get(), cached.get());
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    // The failed request has to leave the queue as well as the successful one.
    EXPECT_EQ(Resources::PendingCount(), 0u);
}

TEST_F(ResourcesTest, ARoutineCanAwaitAnAsyncLoad) {
    GameObject* g = CreateObject("Spawner");
    auto* s = g->AddComponent<AsyncSpawner>();
    ASSERT_TRUE(h.RunUntil([&] { return s->spawned != nullptr; }, 20));
    EXPECT_GE(s->framesWaited, 1);
    EXPECT_NE(s->spawned->GetComponent<TestRig>(), nullptr);
}

TEST_F(ResourcesTest, SceneSwitchKeepsSurvivorsAndDestroysTheRest) {
    ASSERT_TRUE(SceneLoader::LoadSceneNow("Tests/SceneA"));
    EXPECT_EQ(Scene::Name(), "Tests/SceneA");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Manager", "Canvas", "Keeper"}));
    // References between different roots of a scene point at the live objects.
    GameObject* manager = FindObject("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetComponent<TestRig>()->head.Get(), FindObject("Title")->GetComponent<TestLimb>());
    EXPECT_TRUE(manager->GetComponent<TestRig>()->headWasSetAtCreate);
    GameObject* keeper = FindObject("Keeper");
    DontDestroyOnLoad(keeper);
    // A weak reference can be asked after the switch whether its object is gone, which a raw
    // pointer could not tell. The name is no help, as the new scene has a Canvas too.
    WeakRef oldCanvas(FindObject("Canvas"));

    // SceneA has a Title as well, so without clearing, its own creation event could satisfy the
    // "Created:Title" check at the end.
    Events().clear();
    auto request = SceneLoader::LoadSceneAsync("Tests/SceneB");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Manager", "Canvas", "Keeper"}));
    h.RunFrames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(Scene::Name(), "Tests/SceneB");
    EXPECT_FALSE(oldCanvas.Alive());
    // The survivor now comes first, ahead of the roots of the new scene.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Keeper", "Manager", "Canvas"}));
    EXPECT_EQ(FindObject("Keeper"), keeper);
    EXPECT_EQ(FindObject("Title")->GetComponent<TestLimb>()->label, "B");
    auto has = [](const std::string& e) { return std::count(Events().begin(), Events().end(), e) > 0; };
    EXPECT_TRUE(has("Destroyed:Title"));
    EXPECT_TRUE(has("RigDestroyed:Manager"));
    EXPECT_FALSE(has("Destroyed:Keeper"));
    EXPECT_TRUE(has("Created:Title"));
}

TEST_F(ResourcesTest, AMissingSceneLeavesTheCurrentOne) {
    ASSERT_TRUE(SceneLoader::LoadSceneNow("Tests/SceneA"));
    LogCapture log;
    // LoadScene reports the missing scene at once through its result, while the asynchronous form
    // hands back a request that ends up done but not succeeded.
    EXPECT_FALSE(SceneLoader::LoadScene("Tests/NoScene"));
    auto request = SceneLoader::LoadSceneAsync("Tests/NoScene");
    h.RunFrames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(Scene::Name(), "Tests/SceneA");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Manager", "Canvas", "Keeper"}));
    EXPECT_TRUE(log.Contains("the current scene stays"));
}

TEST_F(ResourcesTest, LoadSceneSwitchesAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(SceneLoader::LoadSceneNow("Tests/SceneA"));
    // True means that the switch was accepted, not that it has happened: the name stays the same
    // until a frame runs.
    ASSERT_TRUE(SceneLoader::LoadScene("Tests/SceneB"));
    EXPECT_EQ(Scene::Name(), "Tests/SceneA");
    h.RunFrames(1);
    EXPECT_EQ(Scene::Name(), "Tests/SceneB");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Manager", "Canvas"}));
}

TEST(ResourcesRestart, TheCacheIsDroppedAtShutdown) {
    test::Harness h;
    // Held across the restart on purpose: while this master lives, its address can't be reused, so
    // the pointer comparison below really shows a fresh load.
    auto first = Resources::Load<GameObject>("Tests/Human");
    ASSERT_TRUE(first);
    ASSERT_TRUE(h.Restart());
    EXPECT_FALSE(Resources::IsLoaded(typeid(GameObject), "Tests/Human"));
    auto second = Resources::Load<GameObject>("Tests/Human");
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(first->name(), "Human");  // a master still held elsewhere lives on
}
