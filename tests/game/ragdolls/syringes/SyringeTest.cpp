// Syringes with real Box2D: the needle sticks only into what answers pierceable and injects a
// body part once, by its liquid; the slider and friction joints it makes, their limits under
// flips and resizing, coming free when slid out or when the pierced object is gone, how many
// objects one syringe holds, and being taken or launched.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/MapSlot.h"
#include "game/core/startup/SceneMgr.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/objects/base/BaseObjectController.h"
#include "game/ragdolls/bodyparts/IBodyPartEffects.h"
#include "game/ragdolls/syringes/BaseSyringe.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Transform.h"
#include "engine/physics/FrictionJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "game/ragdolls/RagdollFixture.h"
#include "support/GameBoot.h"

namespace Tumblewick {

// Something a needle meets: pierceable or not (template setting), and answering the body
// part effects by writing down every injection.
class NeedleProbe : public BaseObjectController, public IBodyPartEffects {
public:
    TW_COMPONENT_DERIVED(NeedleProbe, BaseObjectController, pierceable)
    bool pierceable = true;
    std::vector<std::string> injections;
    engine::Vec3 lastPoint{};

    bool IsCanPierce() override { return pierceable; }
    void BleedingEffect(engine::Vec2, int, float) override {}
    using BaseObjectController::Freeze;
    using BaseObjectController::StartBurn;
    void StartBurn(BaseBodyPartController*) override {}
    void Freeze(BaseBodyPartController*) override {}
    void InjectAcid(engine::Vec3 p) override { Note("Acid", p); }
    void InjectDead(engine::Vec3 p) override { Note("Dead", p); }
    void InjectZombie(engine::Vec3 p) override { Note("Zombie", p); }
    void InjectRevive(engine::Vec3 p) override { Note("Revive", p); }

private:
    void Note(const char* what, engine::Vec3 p) {
        injections.emplace_back(what);
        lastPoint = p;
    }
};
TW_REGISTER_COMPONENT(NeedleProbe)

}  // namespace Tumblewick

using namespace Tumblewick;
using engine::GameObject;
using engine::Vec2;

namespace {

using namespace ragdolltest;

constexpr const char* kProbe = "Tests/Ragdolls/NeedleProbe";
// Needle up (tip 0.2 above the origin), no gravity, limits 0.05..0.4, free past 0.3, two objects.
constexpr const char* kSyringeUp = "Tests/Ragdolls/SyringeUp";

class Syringes : public RagdollTest {
protected:
    GameObject* Spawn(const char* path, Vec2 p, float rotation = 0) {
        auto prefab = engine::Resources::Load<GameObject>(path);
        if (!prefab) return nullptr;
        GameObject* g = engine::Instantiate(prefab.get(), engine::Vec3{p, 0}, rotation);
        keep_.push_back(prefab);
        return g;
    }
    NeedleProbe* Probe(Vec2 p, bool pierceable = true) {
        GameObject* g = Spawn(kProbe, p);
        NeedleProbe* probe = g ? g->GetComponent<NeedleProbe>() : nullptr;
        if (probe) probe->pierceable = pierceable;
        return probe;
    }
    // A syringe turned needle down (its template points the needle up) and thrown straight
    // down at 4 units a second, until it sticks or a second has passed.
    void ThrowDown(BaseSyringe* s, float rotation = 180) {
        s->mRigidbody2D->SetRotation(rotation);
        s->mRigidbody2D->SetVelocity({0, -4});
        h.RunUntil([&] { return !s->dictSliderJoints.empty(); }, 50);
        h.RunFrames(2);
    }
    static int LiveSliders(BaseSyringe* s) {
        int n = 0;
        for (auto* j : s->gameObject()->GetComponents<engine::SliderJoint2D>()) n += !j->IsDestroying() && j->enabled();
        return n;
    }
    static int LiveFrictions(BaseSyringe* s) {
        int n = 0;
        for (auto* j : s->gameObject()->GetComponents<engine::FrictionJoint2D>()) n += !j->IsDestroying() && j->enabled();
        return n;
    }

private:
    std::vector<std::shared_ptr<GameObject>> keep_;
};

}  // namespace

// Every liquid reaches the pierced part once, at the needle's contact point, and the syringe
// hangs on one slider (the template's limits at scale 1) and one friction joint.
TEST_F(Syringes, EachSyringeSticksAndInjectsItsLiquidOnce) {
    const struct {
        ObjectId id;
        const char* liquid;
    } cases[] = {{ObjectId::SyringeAcid, "Acid"},
                 {ObjectId::SyringeDead, "Dead"},
                 {ObjectId::SyringeZombie, "Zombie"},
                 {ObjectId::SyringeRevive, "Revive"}};
    float x = -8;
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToString(c.id));
        NeedleProbe* probe = Probe({x, -1});  // top at -0.8
        BaseSyringe* s = Syringe(c.id, {x, -0.45f});
        ASSERT_NE(probe, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetMaterialObject(), MaterialType::Metal);
        EXPECT_TRUE(s->IsVerticleObject());
        EXPECT_TRUE(s->IsHumanCanHold());
        ThrowDown(s);
        ASSERT_EQ(s->dictSliderJoints.size(), 1u);
        EXPECT_TRUE(s->isPierce);
        ASSERT_EQ(probe->injections, std::vector<std::string>{c.liquid});
        EXPECT_NEAR(probe->lastPoint.y, -0.8f, 0.05f) << "on the probe's top";
        EXPECT_NEAR(probe->lastPoint.x, x, 0.05f);
        engine::SliderJoint2D* slider = s->sliderJoint2D.Get();
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->connectedBody(), probe->GetComponent<engine::Rigidbody2D>());
        EXPECT_FLOAT_EQ(slider->angle(), 90);
        EXPECT_TRUE(slider->useLimits());
        EXPECT_FLOAT_EQ(slider->lowerTranslation(), s->minLimitSlider);
        EXPECT_FLOAT_EQ(slider->upperTranslation(), s->maxLimitSlider);
        EXPECT_FALSE(slider->autoConfigureConnectedAnchor());
        EXPECT_EQ(LiveSliders(s), 1);
        ASSERT_EQ(LiveFrictions(s), 1);
        EXPECT_FLOAT_EQ(s->frictionJoint2D->maxForce(), s->maxForce);
        EXPECT_FLOAT_EQ(s->frictionJoint2D->maxTorque(), s->maxTorque);
        EXPECT_FALSE(s->IsHumanCanHold()) << "a stuck syringe cannot be taken";
        h.RunGameSeconds(1);
        EXPECT_EQ(probe->injections.size(), 1u) << "staying stuck injects nothing more";
        EXPECT_EQ(s->dictSliderJoints.size(), 1u) << "still stuck";
        x += 4;
    }
}

// What the needle meets decides: a plain object and a part that refuses (armoured) throw it
// off with no joint and no injection; a wooden box holds it without an injection; a syringe
// whose item is no liquid sticks without injecting. Only the needle pierces: the barrel
// landing on a pierceable probe does nothing.
TEST_F(Syringes, OnlyPierceableThingsHoldTheNeedle) {
    // Refusing probe.
    NeedleProbe* armoured = Probe({-8, -1}, false);
    BaseSyringe* s1 = Syringe(ObjectId::SyringeAcid, {-8, -0.45f});
    ThrowDown(s1);
    EXPECT_TRUE(s1->dictSliderJoints.empty());
    EXPECT_EQ(LiveFrictions(s1), 0);
    EXPECT_FALSE(s1->isPierce);
    EXPECT_TRUE(armoured->injections.empty());
    EXPECT_GT(s1->transform()->position().y, -0.8f) << "it stays outside";
    // Plain object: the real steel block.
    GameObject* steel = Place(ObjectId::Steel, {-4, -1.5f});
    ASSERT_NE(steel, nullptr);
    h.RunGameSeconds(0.5);
    const float steelTop = steel->GetComponent<engine::Collider2D>()->bounds().max.y;
    BaseSyringe* s2 = Syringe(ObjectId::SyringeDead, {-4, steelTop + 0.35f});
    ThrowDown(s2);
    EXPECT_TRUE(s2->dictSliderJoints.empty());
    EXPECT_EQ(LiveFrictions(s2), 0);
    // The wooden box.
    GameObject* box = Place(ObjectId::Wood, {0, -1.5f});
    ASSERT_NE(box, nullptr);
    h.RunGameSeconds(0.5);
    const float boxTop = box->GetComponent<engine::Collider2D>()->bounds().max.y;
    BaseSyringe* s3 = Syringe(ObjectId::SyringeDead, {0, boxTop + 0.35f});
    ThrowDown(s3);
    EXPECT_EQ(s3->dictSliderJoints.size(), 1u) << "a wooden box holds the needle";
    EXPECT_EQ(LiveFrictions(s3), 1);
    // No liquid: the fixture syringe with another item sticks and injects nothing.
    NeedleProbe* probe = Probe({4, -1});
    BaseSyringe* s4 = Syringe(ObjectId::SyringeZombie, {4, -0.45f});
    s4->objectID = ObjectId::Knife;
    ThrowDown(s4);
    EXPECT_EQ(s4->dictSliderJoints.size(), 1u);
    EXPECT_TRUE(probe->injections.empty());
    // The barrel first (upright as the template stands: the needle points up).
    NeedleProbe* probe2 = Probe({8, -1});
    BaseSyringe* s5 = Syringe(ObjectId::SyringeAcid, {8, -0.45f});
    ThrowDown(s5, 0);
    EXPECT_TRUE(s5->dictSliderJoints.empty());
    EXPECT_TRUE(probe2->injections.empty());
}

// The needle comes free at the first frame it has slid out past the break distance (at the
// current scale), and the friction joint goes with the last needle.
TEST_F(Syringes, SlidingOutPastTheBreakFreesTheNeedle) {
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        const float x = scale == 1 ? -4.0f : 4.0f;
        NeedleProbe* probe = Probe({x, 2});  // bottom at 1.8
        GameObject* g = Spawn(kSyringeUp, {x, 1.8f - 0.2f * scale - 0.1f});
        auto* s = g->GetComponent<BaseSyringe>();
        s->Resize(scale);
        s->mRigidbody2D->SetVelocity({0, 3});
        ASSERT_TRUE(h.RunUntil([&] { return !s->dictSliderJoints.empty(); }, 50));
        ASSERT_EQ(probe->injections, std::vector<std::string>{"Dead"});
        engine::Ref<engine::SliderJoint2D> slider = s->sliderJoint2D;
        ASSERT_TRUE(slider);
        EXPECT_NEAR(slider->lowerTranslation(), 0.05f * scale, 1e-5f);
        EXPECT_NEAR(slider->upperTranslation(), 0.4f * scale, 1e-5f);
        h.RunFrames(5);
        ASSERT_EQ(s->dictSliderJoints.size(), 1u);
        // Pull it out, slowly.
        const float limit = s->jointTranslationBreak * scale;
        float lastInside = -1;
        bool freed = false;
        for (int i = 0; i < 200 && !freed; ++i) {
            s->mRigidbody2D->SetVelocity({0, -0.5f});
            const float t = slider ? slider->jointTranslation() : 0;
            h.RunFrames(1);
            freed = s->dictSliderJoints.empty();
            if (!freed) lastInside = t;
            EXPECT_TRUE(freed || t <= limit + 1e-4f || i == 0) << "frees within a frame of passing " << limit;
        }
        ASSERT_TRUE(freed);
        EXPECT_LE(lastInside, limit + 1e-4f);
        EXPECT_GT(lastInside, limit - 0.05f) << "not before it got near the break";
        EXPECT_EQ(LiveSliders(s), 0);
        EXPECT_EQ(LiveFrictions(s), 0);
        EXPECT_FALSE(s->frictionJoint2D);
        EXPECT_TRUE(s->isPierce) << "stays set";
        EXPECT_TRUE(s->IsHumanCanHold());
    }
}

// One syringe holds at most maxObjectPirce objects: the second pierce with a limit of 2 adds a
// slider (and injects) but shares the friction joint; with a limit of 1 it adds nothing. The
// friction joint stays until the last pierced object is gone, and a removed object frees its
// needle at the next frame after the watch's first wait.
TEST_F(Syringes, ManyPiercedObjectsShareOneFrictionJoint) {
    for (int limit : {1, 2}) {
        SCOPED_TRACE(limit);
        const float x = limit == 1 ? -4.0f : 4.0f;
        NeedleProbe* first = Probe({x, 2});
        GameObject* g = Spawn(kSyringeUp, {x, 1.5f});
        auto* s = g->GetComponent<BaseSyringe>();
        s->maxObjectPirce = limit;
        s->mRigidbody2D->SetVelocity({0, 0.6f});
        ASSERT_TRUE(h.RunUntil([&] { return !s->dictSliderJoints.empty(); }, 50));
        h.RunFrames(3);
        // A second pierceable thing, a thin strip, meets the needle's side (not the barrel).
        NeedleProbe* second = Probe({x + 0.6f + 0.03f, 1.75f});
        second->transform()->SetLocalScale(engine::Vec3{1, 0.15f, 1});
        second->GetComponent<engine::Rigidbody2D>()->SetVelocity({-1, 0});
        h.RunFrames(10);
        second->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
        EXPECT_EQ(first->injections.size(), 1u);
        EXPECT_EQ(second->injections.size(), limit == 2 ? 1u : 0u);
        EXPECT_EQ(s->dictSliderJoints.size(), static_cast<size_t>(limit));
        EXPECT_EQ(LiveSliders(s), limit);
        EXPECT_EQ(LiveFrictions(s), 1);
        // The first object goes: its needle comes free next frame.
        engine::Destroy(first->gameObject());
        h.RunFrames(2);
        EXPECT_EQ(s->dictSliderJoints.size(), static_cast<size_t>(limit - 1));
        EXPECT_EQ(LiveSliders(s), limit - 1);
        EXPECT_EQ(LiveFrictions(s), limit == 2 ? 1 : 0) << "shared until the last goes";
        if (limit == 2) {
            second->gameObject()->SetActive(false);  // switched off counts as gone
            h.RunFrames(2);
            EXPECT_TRUE(s->dictSliderJoints.empty());
            EXPECT_EQ(LiveFrictions(s), 0);
        }
    }
}

// Resizing gives every slider the limits of the new size; a vertically flipped syringe takes
// mirrored limits. A human taking it, or switching it off, frees every needle.
TEST_F(Syringes, ResizeFlipTakeAndSwitchOff) {
    Probe({0, -1});
    BaseSyringe* s = Syringe(ObjectId::SyringeAcid, {0, -0.45f});
    ThrowDown(s);
    engine::SliderJoint2D* slider = s->sliderJoint2D.Get();
    ASSERT_NE(slider, nullptr);
    s->Resize(2);
    EXPECT_FLOAT_EQ(slider->lowerTranslation(), s->minLimitSlider * 2);
    EXPECT_FLOAT_EQ(slider->upperTranslation(), s->maxLimitSlider * 2);
    // Flipped, the needle points down: thrown down into a probe it takes the mirrored limits.
    Probe({4, -1});  // top at -0.8
    BaseSyringe* flipped = Syringe(ObjectId::SyringeDead, {4, -0.45f});
    const float y = flipped->transform()->localScale().y;
    flipped->FlipVerticle();
    EXPECT_FLOAT_EQ(flipped->transform()->localScale().y, -y);
    ThrowDown(flipped, 0);
    ASSERT_EQ(flipped->dictSliderJoints.size(), 1u);
    engine::SliderJoint2D* mirrored = flipped->sliderJoint2D.Get();
    EXPECT_FLOAT_EQ(mirrored->lowerTranslation(), -flipped->maxLimitSlider);
    EXPECT_FLOAT_EQ(mirrored->upperTranslation(), -flipped->minLimitSlider);
    EXPECT_FLOAT_EQ(mirrored->angle(), -90) << "the engine mirrors the axis with the owner: turned back";
    EXPECT_NEAR(mirrored->jointTranslation(), -0.21f, 0.02f) << "stuck where the tip met the probe";
    h.RunGameSeconds(0.5);
    EXPECT_EQ(flipped->dictSliderJoints.size(), 1u) << "held by the mirrored break test too";
    EXPECT_NEAR(flipped->transform()->position().y, -0.6f, 0.02f) << "neither pulled in nor pushed out";
    // Taken by a human: free, on the human's layer.
    const int layer = engine::Layers::NameToLayer("Human3");
    s->HumanPickup(layer, nullptr);
    EXPECT_TRUE(s->dictSliderJoints.empty());
    EXPECT_FALSE(s->frictionJoint2D);
    EXPECT_EQ(s->gameObject()->layer(), layer);
    h.RunFrames(1);
    EXPECT_EQ(LiveSliders(s), 0);
    EXPECT_EQ(LiveFrictions(s), 0);
    EXPECT_FALSE(s->IsHumanCanHold()) << "a human holds it already";
    EXPECT_TRUE(s->isPierce);
    // Switching a stuck syringe off frees it too.
    flipped->gameObject()->SetActive(false);
    EXPECT_TRUE(flipped->dictSliderJoints.empty());
    EXPECT_FALSE(flipped->frictionJoint2D);
}
