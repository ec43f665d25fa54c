/*
 * Builds objects from effect and animator templates and checks that each field in the text reaches
 * the component. A template becomes a prototype, either loaded by path or built from text, and
 * Instantiate makes working copies of it. References between parts of a template must then point
 * inside the same copy. Bad fields stop the build and are named in the error text.
 */
#include <gtest/gtest.h>
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateLoader.h"
#include "support/Harness.h"

using namespace engine;

TEST(FxTemplates, EffectTemplateSetsEveryFieldAndRemapsSubEmitters) {
    test::Harness h;
    auto proto = Resources::Load<GameObject>("Effects/Tests/Sparks");
    ASSERT_TRUE(proto);
    // The prototype itself is never run here; frames only advance the copies.
    GameObject* fx = Instantiate(proto.get(), Vec3{1, 2, 0}, 0);
    ASSERT_TRUE(fx);
    auto* sparks = fx->GetComponent<ParticleSystem>();
    auto* embers = fx->FindChild("Embers")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(sparks && embers);
    EXPECT_EQ(sparks->sortingLayerName(), "Effects");
    EXPECT_EQ(sparks->sortingOrder(), 5);
    EXPECT_FALSE(sparks->looping);
    EXPECT_FLOAT_EQ(sparks->startLifetime, 0.4f);
    EXPECT_FLOAT_EQ(sparks->startSpeed.min, 2);
    EXPECT_FLOAT_EQ(sparks->startSpeed.max, 4);
    EXPECT_FLOAT_EQ(sparks->startSize.min, 0.06f);
    EXPECT_FLOAT_EQ(sparks->startSize.max, 0.06f) << "a plain number is a constant range";
    EXPECT_EQ(sparks->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(sparks->shape, ParticleShape::Cone);
    ASSERT_EQ(sparks->bursts.size(), 1u);
    EXPECT_EQ(sparks->bursts[0].count, 12);
    EXPECT_EQ(sparks->colorOverLifetime.keys.size(), 2u);
    EXPECT_EQ(sparks->blendMode, BlendMode::Additive);
    ASSERT_EQ(sparks->subEmitters.size(), 1u);
    EXPECT_EQ(sparks->subEmitters[0].system.Get(), embers) << "the reference points into the copy";
    EXPECT_EQ(embers->shape, ParticleShape::Circle);

    // The burst fires within the first frame. Embers emits nothing by itself and waits for sparks
    // to die.
    h.RunFrames(1);
    EXPECT_EQ(sparks->particleCount(), 12);
    EXPECT_EQ(embers->particleCount(), 0);
    // Longer than the sparks' lifetime of 0.4 s, so all 12 have died, and 12 x 2 gives the 24
    // embers.
    h.RunSeconds(0.45f);
    EXPECT_EQ(sparks->particleCount(), 0);
    EXPECT_EQ(embers->particleCount(), 24) << "two embers where each spark died";

    // A second copy is independent of the first.
    GameObject* again = Instantiate(proto.get(), Vec3{-1, 0, 0}, 0);
    EXPECT_EQ(again->GetComponent<ParticleSystem>()->subEmitters[0].system.Get(),
              again->FindChild("Embers")->GetComponent<ParticleSystem>());
}

TEST(FxTemplates, BadParticleFieldsAreReported) {
    test::Harness h;
    LogCapture log;
    std::string error;
    // "most" is not a key of a range. The build fails as a whole instead of carrying on with half
    // a range.
    auto proto = TemplateLoader::Build(
        R"({ "components": [ { "type": "ParticleSystem", "startSpeed": { "min": 1, "most": 2 } } ] })", "Tests/BadFx",
        &error);
    EXPECT_FALSE(proto);
    EXPECT_NE(error.find("startSpeed"), std::string::npos) << error;
}

TEST(FxTemplates, AnimatorTemplateLoadsItsController) {
    test::Harness h;
    auto proto = TemplateLoader::Build(
        R"({ "name": "Toast", "components": [ { "type": "Animator", "controller": "Animations/Tests/Hero",
             "speed": 0.5, "updateMode": "UnscaledTime" } ] })",
        "Tests/Toast");
    ASSERT_TRUE(proto);
    GameObject* toast = Instantiate(proto.get());
    auto* anim = toast->GetComponent<Animator>();
    ASSERT_TRUE(anim);
    ASSERT_TRUE(anim->controller());
    // The same pointer: animators share one loaded controller and keep their state and time to
    // themselves.
    EXPECT_EQ(anim->controller(), AnimatorController::Load("Animations/Tests/Hero"));
    EXPECT_FLOAT_EQ(anim->speed, 0.5f);
    EXPECT_EQ(anim->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // At scale 0 only an animator on unscaled time can move, so a state time above 0 shows that
    // the mode took effect.
    Time::SetTimeScale(0);
    h.RunFrames(10);
    EXPECT_GT(anim->stateTime(), 0.0);
    // The scale is global and no fixture resets it here.
    Time::SetTimeScale(1);
}
