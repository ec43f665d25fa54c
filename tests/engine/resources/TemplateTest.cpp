/*
 * Loads templates by path, copies them into the scene and checks the resulting trees, their
 * references, hook order and load errors. Load gives a shared master that stays out of the scene
 * and runs no hooks; Instantiate turns it, or a live object, into a separate copy whose hooks do
 * run. The test components write those hooks to the list behind Events(), which is shared by the
 * whole program and must be emptied before a test relies on it. Expected objects are found by
 * child path, so references are checked by identity and not by name.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "TestComponents.h"
#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateLoader.h"
#include "support/Harness.h"

using namespace engine;
using namespace tpl;

namespace {

class TemplateTest : public ::testing::Test {
protected:
    // The event list is a function static and outlives a test, so lines left by an earlier one
    // would break the exact comparisons below.
    void SetUp() override { Events().clear(); }
    test::Harness h;
};

GameObject* Path(GameObject* g, const std::string& p) { return g ? g->FindPath(p) : nullptr; }
// Gives null both when the path leads nowhere and when the object there has no TestLimb; a null
// root is passed through.
TestLimb* LimbAt(GameObject* root, const std::string& p) {
    GameObject* g = Path(root, p);
    return g ? g->GetComponent<TestLimb>() : nullptr;
}
// The root counts as part of its own tree, which the parts list needs: its third entry refers to
// the root itself.
bool InTree(const GameObject* g, const GameObject* root) { return g && (g == root || g->IsDescendantOf(root)); }

}  // namespace

TEST_F(TemplateTest, LoadBuildsAnInactiveMasterWithFieldsAndReferences) {
    auto human = Resources::Load<GameObject>("Tests/Human");
    ASSERT_TRUE(human);
    EXPECT_TRUE(human->isPrototype());
    EXPECT_FALSE(human->inScene());
    EXPECT_EQ(human->name(), "Human");
    EXPECT_EQ(Layers::LayerToName(human->layer()), "Human");
    EXPECT_EQ(human->tag(), "BodyPart");
    EXPECT_TRUE(Events().empty());  // masters get no hooks

    TestRig* rig = human->GetComponent<TestRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->characterType, 2);
    EXPECT_EQ(rig->head.Get(), LimbAt(human.get(), "Body/Head"));
    ASSERT_EQ(rig->limbs.size(), 2u);
    EXPECT_EQ(rig->limbs[1].Get(), LimbAt(human.get(), "Body/ArmR"));
    EXPECT_EQ(rig->rootTransform.Get(), human->transform());

    TestLimb* head = LimbAt(human.get(), "Body/Head");
    EXPECT_EQ(head->kind, LimbKind::Head);  // by name, any case
    EXPECT_EQ(head->tint, (Color{1, 0.5f, 0.25f, 1}));
    TestLimb* armL = LimbAt(human.get(), "Body/ArmL");
    EXPECT_EQ(armL->kind, LimbKind::Arm);  // by number
    EXPECT_EQ(armL->anchor, (Vec2{0.25f, -0.5f}));
    // hittable is a reference to the interface, so the expected limb is cast to its IHittable
    // base; that base can sit at another address than the TestLimb itself.
    EXPECT_EQ(armL->hittable.Get(), static_cast<IHittable*>(LimbAt(human.get(), "Body/ArmR")));
    EXPECT_FLOAT_EQ(Path(human.get(), "Body/ArmL")->transform()->localRotation(), 90.0f);
    EXPECT_EQ(Path(human.get(), "Body/ArmR")->transform()->localScale(), (Vec3{-1, 1, 1}));
    EXPECT_EQ(Path(human.get(), "Body/Head")->transform()->localPosition(), (Vec3{0, 0.75f, 0}));

    // Cached: the same master every time.
    EXPECT_EQ(Resources::Load<GameObject>("Tests/Human").get(), human.get());
}

TEST_F(TemplateTest, InstantiateCopiesTheTreeAndRemapsReferencesIntoTheCopy) {
    auto human = Resources::Load<GameObject>("Tests/Human");
    ASSERT_TRUE(human);
    GameObject* copy = Instantiate(human.get(), Vec3{3, 4, 0}, 90.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->inScene());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->name(), "Human");
    EXPECT_EQ(copy->transform()->position(), (Vec3{3, 4, 0}));
    EXPECT_FLOAT_EQ(copy->transform()->rotation(), 90.0f);

    TestRig* rig = copy->GetComponent<TestRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->characterType, 2);
    // A reference to an object inside the master must end up at the object on the same path in the
    // copy. A plain member copy would leave it pointing at the master's head.
    EXPECT_EQ(rig->head.Get(), LimbAt(copy, "Body/Head"));
    EXPECT_EQ(rig->limbs[0].Get(), LimbAt(copy, "Body/ArmL"));
    EXPECT_EQ(rig->rootTransform.Get(), copy->transform());
    TestLimb* torso = LimbAt(copy, "Body");
    ASSERT_EQ(torso->parts.size(), 3u);
    for (auto& p : torso->parts) EXPECT_TRUE(InTree(p.Get(), copy));
    EXPECT_EQ(torso->parts[2].Get(), copy);
    EXPECT_EQ(LimbAt(copy, "Body/ArmL")->partner.Get(), LimbAt(copy, "Body/ArmR"));
    EXPECT_EQ(LimbAt(copy, "Body/ArmL")->hittable.Get(), static_cast<IHittable*>(LimbAt(copy, "Body/ArmR")));
    // The master is untouched and still points at itself.
    EXPECT_EQ(human->GetComponent<TestRig>()->head.Get(), LimbAt(human.get(), "Body/Head"));

    // Parent first, each component's OnCreated then OnEnabled, with the fields already set.
    std::vector<std::string> expected{"RigCreated:Human", "Created:Body", "Enabled:Body", "Created:Head",
                                      "Enabled:Head", "Created:ArmL", "Enabled:ArmL", "Created:ArmR", "Enabled:ArmR"};
    // Loading added nothing, so the list holds this one copy. The walk is depth first: Body, then
    // its children in order. The rig shows up once because TestRig logs its creation but has no
    // OnEnabled hook.
    EXPECT_EQ(Events(), expected);
    // The rig is created before the Head object's own hooks run, yet its head reference is already
    // set: references are linked before the first hook.
    EXPECT_TRUE(rig->headWasSetAtCreate);
    EXPECT_EQ(LimbAt(copy, "Body")->strengthSeenAtCreate, 10.0f);

    GameObject* second = Instantiate(human.get(), Vec3{}, 0.0f);
    EXPECT_NE(second->GetComponent<TestRig>()->head.Get(), rig->head.Get());
}

TEST_F(TemplateTest, ExtendsOverridesFieldsAndMergesChildrenByName) {
    auto big = Resources::Load<GameObject>("Tests/BigHuman");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->name(), "BigHuman");
    EXPECT_EQ(big->tag(), "BodyPart");  // kept from the base
    EXPECT_EQ(big->transform()->localScale(), (Vec3{2, 2, 1}));
    // Components: the TestRig overridden in place, the TestDial added after it.
    ASSERT_EQ(big->components().size(), 3u);
    // Order matters: the rig keeps place 1 and the added dial takes place 2. A cast gives null
    // when another type sits there, and the assertion stops the test.
    TestRig* rig = dynamic_cast<TestRig*>(big->components()[1].get());
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->characterType, 5);
    EXPECT_EQ(rig->head.Get(), LimbAt(big.get(), "Body/Head"));  // base field kept
    TestDial* dial = dynamic_cast<TestDial*>(big->components()[2].get());
    ASSERT_NE(dial, nullptr);
    // SetValue caps at 10, so a larger number in the template reads back as 10; writing value_
    // directly would have kept it.
    EXPECT_EQ(dial->value(), 10.0f);  // through the setter, which clamps

    GameObject* body = Path(big.get(), "Body");
    // Three children come from the base and are matched by name, so overriding ArmL does not add a
    // second one; the new Hat goes last, at index 3.
    ASSERT_EQ(body->childCount(), 4);
    EXPECT_EQ(body->GetChild(3)->name(), "Hat");
    EXPECT_FALSE(body->GetChild(3)->activeSelf());
    TestLimb* armL = LimbAt(big.get(), "Body/ArmL");
    EXPECT_EQ(armL->strength, 30.0f);
    // The base anchor is (0.25, -0.5). The override changes y to 4 and x stays 0.25, where
    // replacing the whole value would have lost it.
    EXPECT_EQ(armL->anchor, (Vec2{0.25f, 4}));  // merged member by member
    EXPECT_EQ(armL->partner.Get(), LimbAt(big.get(), "Body/ArmR"));
    EXPECT_EQ(LimbAt(big.get(), "Body/ArmR")->strength, 3.0f);
    EXPECT_FLOAT_EQ(Path(big.get(), "Body/ArmL")->transform()->localRotation(), 90.0f);
    // The base template is its own asset, unchanged.
    EXPECT_EQ(LimbAt(Resources::Load<GameObject>("Tests/Human").get(), "Body/ArmL")->strength, 3.0f);
}

TEST_F(TemplateTest, InactiveObjectsInACopyAreCreatedWhenFirstActivated) {
    auto big = Resources::Load<GameObject>("Tests/BigHuman");
    GameObject* copy = Instantiate(big.get(), Vec3{}, 0.0f);
    ASSERT_NE(copy, nullptr);
    auto has = [](const std::string& e) { return std::count(Events().begin(), Events().end(), e) > 0; };
    EXPECT_FALSE(has("Created:Hat"));
    // Hat is inactive in the template, so OnCreated waits for this call and runs within it: no
    // frame passes before the next check.
    Path(copy, "Body/Hat")->SetActive(true);
    EXPECT_TRUE(has("Created:Hat"));
    EXPECT_EQ(LimbAt(copy, "Body/Hat")->label, "hat");
}

TEST_F(TemplateTest, CloningALiveObjectCopiesItsCurrentValues) {
    auto human = Resources::Load<GameObject>("Tests/Human");
    GameObject* live = Instantiate(human.get(), Vec3{1, 1, 0}, 0.0f);
    GameObject* outsider = CreateObject("Outsider");
    LimbAt(live, "Body/Head")->strength = 99;
    LimbAt(live, "Body/Head")->target = outsider;
    Path(live, "Body/ArmR")->SetActive(false);
    live->GetComponent<TestRig>()->SetEnabled(false);
    live->AddComponent<TestScratch>();

    // Drops the hooks of the first Instantiate, so the counts at the end concern the clone alone.
    Events().clear();
    LogCapture log;
    GameObject* clone = Instantiate(live, Vec3{5, 0, 0}, 0.0f);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(LimbAt(clone, "Body/Head")->strength, 99.0f);
    EXPECT_EQ(LimbAt(clone, "Body/Head")->target.Get(), outsider);  // outside the copy: kept
    EXPECT_FALSE(Path(clone, "Body/ArmR")->activeSelf());
    EXPECT_FALSE(clone->GetComponent<TestRig>()->enabled());
    EXPECT_EQ(clone->GetComponent<TestRig>()->head.Get(), LimbAt(clone, "Body/Head"));
    EXPECT_EQ(LimbAt(clone, "Body/ArmL")->partner.Get(), LimbAt(clone, "Body/ArmR"));
    EXPECT_EQ(clone->GetComponent<TestScratch>(), nullptr);
    EXPECT_TRUE(log.Contains("TestScratch is not a registered component"));
    EXPECT_EQ(clone->transform()->position(), (Vec3{5, 0, 0}));
    // A disabled component is created but not enabled; a component on an inactive object not even created.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "RigCreated:Human"), 1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Created:ArmR"), 0);
}

TEST_F(TemplateTest, CopiesUnderAParentKeepTheirLocalPose) {
    auto human = Resources::Load<GameObject>("Tests/Human");
    GameObject* holder = CreateObject("Holder");
    holder->transform()->SetPosition(Vec3{10, 0, 0});
    // This overload takes a parent and no pose. With the holder at x = 10 the copy also ends up at
    // 10: its local position stays zero and follows the parent.
    GameObject* copy = Instantiate(human.get(), holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->transform()->position(), (Vec3{10, 0, 0}));
}

TEST_F(TemplateTest, NoCopyGoesUnderATemplateMaster) {
    auto human = Resources::Load<GameObject>("Tests/Human");
    auto other = Resources::Load<GameObject>("Tests/Spawner");
    ASSERT_TRUE(human && other);
    const int before = other->childCount();
    // Both overloads that take a parent must refuse: without a pose first, then with one. The
    // unchanged child count afterwards shows that a refused copy leaves nothing attached to the
    // master.
    for (bool placed : {false, true}) {
        LogCapture log;
        GameObject* copy = placed ? Instantiate(human.get(), Vec3{}, 0.0f, other.get()) : Instantiate(human.get(), other.get());
        EXPECT_EQ(copy, nullptr) << placed;
        EXPECT_TRUE(log.Contains("cannot be parented under a template master")) << placed;
    }
    EXPECT_EQ(other->childCount(), before);
}

TEST_F(TemplateTest, BrokenTemplatesFailNamingTheFileAndThePlace) {
    // One broken template file with the fragments that its error line must contain. The fragments
    // are looked up separately, so the wording between them may change.
    struct Case {
        const char* path;
        std::vector<std::string> message;
    } cases[] = {
        {"Tests/Broken/UnknownComponent", {"object \"Root/Arm\"", "unknown component type \"Wing\""}},
        {"Tests/Broken/UnknownField", {"object \"Root/Arm\", component TestLimb", "key \"strenght\": unknown field of TestLimb"}},
        {"Tests/Broken/BadReference", {"object \"Root/Arm\", component TestLimb", "key \"target\": no object at \"@Arm/Hand\""}},
        {"Tests/Broken/WrongComponentRef", {"component TestRig", "key \"head\": the object at \"@Arm\" has no TestLimb"}},
        {"Tests/Broken/NotAReference", {"key \"target\": an object reference is written \"@Child/Path\""}},
        {"Tests/Broken/BadFieldType", {"component TestLimb", "key \"anchor.x\": expected a number, found a string"}},
        {"Tests/Broken/BadEnum", {"key \"kind\": \"Tail\" is not a member of LimbKind"}},
        {"Tests/Broken/BadLayer", {"object \"Root/Arm\": unknown layer \"Nowhere\""}},
        {"Tests/Broken/BadTag", {"object \"Root\": unknown tag \"Pirate\""}},
        {"Tests/Broken/UnknownKey", {"object \"Root/Arm\": unknown key \"positon\""}},
        {"Tests/Broken/MissingAsset", {"component TestLoader", "key \"table\": no text \"Tests/NoSuchTable\""}},
        {"Tests/Broken/MissingBase", {"extends \"Tests/NoSuchTemplate\", which is not a template"}},
        {"Tests/Broken/LoopA", {"extends makes a loop (Tests/Broken/LoopA -> Tests/Broken/LoopB -> Tests/Broken/LoopA)"}},
        {"Tests/Broken/SelfSpawn", {"key \"spawn\": no template \"Tests/Broken/SelfSpawn\""}},
        {"Tests/Broken/TransformComponent", {"the Transform is set with position, rotation and scale"}},
        {"Tests/Broken/NotJson", {"not valid JSON (line 2"}},
    };
    // A failed load may already have built part of a tree; this count shows that nothing of it
    // stays in the scene.
    size_t rootsBefore = Scene::Roots().size();
    for (auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Resources::Load<GameObject>(c.path), nullptr) << c.path;
        std::string line;
        // Other lines may be logged along the way, so the one that reports the failed load is
        // picked out; with several, the last wins. If there is none, line stays empty and the
        // searches below fail.
        for (auto& [level, text] : log.Lines())
            if (text.find("failed to load") != std::string::npos) line = text;
        EXPECT_NE(line.find(std::string(c.path) + ".json"), std::string::npos) << c.path << ": " << line;
        for (auto& part : c.message) EXPECT_NE(line.find(part), std::string::npos) << part << "\n  in: " << line;
    }
    EXPECT_EQ(Scene::Roots().size(), rootsBefore);
    EXPECT_TRUE(Events().empty());
}

TEST_F(TemplateTest, AssetFieldsLoadByPathAndTemplatesCanHoldTemplates) {
    auto spawner = Resources::Load<GameObject>("Tests/Spawner");
    ASSERT_TRUE(spawner);
    TestLoader* loader = spawner->GetComponent<TestLoader>();
    ASSERT_TRUE(loader->table);
    EXPECT_EQ(loader->table->text, "id,name\n1,Pistol\n2,Shotgun\n");
    // Comparing pointers, not text, shows that the field took the cached asset and did not load a
    // second one.
    EXPECT_EQ(loader->table.get(), Resources::Load<TextAsset>("Tests/Table").get());
    EXPECT_EQ(loader->spawn.get(), Resources::Load<GameObject>("Tests/Human").get());
    EXPECT_EQ(Resources::PathOf(loader->spawn.get()), "Tests/Human");
    // A child built from another template.
    GameObject* arm = Path(spawner.get(), "Arm");
    ASSERT_NE(arm, nullptr);
    TestFancyRig* fancy = arm->GetComponent<TestFancyRig>();
    ASSERT_NE(fancy, nullptr);
    EXPECT_EQ(fancy->characterType, 1);
    EXPECT_EQ(fancy->speed, 2.5f);
    // "@" inside the child's own template is the root of the template being built.
    EXPECT_EQ(fancy->rootTransform.Get(), spawner->transform());

    GameObject* copy = Instantiate(spawner.get(), Vec3{}, 0.0f);
    // Assets are shared between master and copy, unlike object references, which are remapped: the
    // copy holds the very same table.
    EXPECT_EQ(copy->GetComponent<TestLoader>()->table.get(), loader->table.get());
    GameObject* spawned = Instantiate(copy->GetComponent<TestLoader>()->spawn.get(), Vec3{}, 0.0f);
    EXPECT_NE(spawned->GetComponent<TestRig>(), nullptr);
}

TEST_F(TemplateTest, FieldsOfADerivedComponentStartWithTheBase) {
    const ComponentType* t = ComponentRegistry::Find("TestFancyRig");
    ASSERT_NE(t, nullptr);
    // Four fields from TestRig plus speed make five, so the base occupies 0 to 3 and speed is at
    // 4.
    ASSERT_EQ(t->fields->size(), 5u);
    EXPECT_EQ((*t->fields)[0].name(), "characterType");
    EXPECT_EQ((*t->fields)[4].name(), "speed");
    EXPECT_EQ(ComponentRegistry::Find("TestScratch"), nullptr);
    TestFancyRig r;
    EXPECT_STREQ(r.TypeName(), "TestFancyRig");
}

TEST_F(TemplateTest, TemplatesCanBeBuiltFromText) {
    std::string err;
    auto made = TemplateLoader::Build(R"({"components":[{"type":"TestLimb","strength":4,"enabled":false}],
                                          "children":[{"rotation":{"z":45}}]})",
                                      "Inline/Thing", &err);
    ASSERT_TRUE(made) << err;
    EXPECT_EQ(made->name(), "Thing");  // from the path when the root has no name
    // The path lends its last part to the root alone; a child without a name gets this default.
    EXPECT_EQ(made->GetChild(0)->name(), "GameObject");
    EXPECT_FLOAT_EQ(made->GetChild(0)->transform()->localRotation(), 45.0f);
    EXPECT_FALSE(made->GetComponent<TestLimb>()->enabled());
    EXPECT_EQ(made->GetComponent<TestLimb>()->strength, 4.0f);
    LogCapture log;
    EXPECT_FALSE(TemplateLoader::Build(R"({"components":[{"type":"TestLimb","enabled":"no"}]})", "Inline/Bad", &err));
    EXPECT_NE(err.find("\"enabled\" must be true or false"), std::string::npos) << err;
    // A bad text is reported twice over: in err for the caller and as one error line in the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}
