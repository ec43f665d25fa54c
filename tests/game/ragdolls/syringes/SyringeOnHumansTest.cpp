// Syringes against the real humans and outfits: each liquid's effect on a flesh human, a
// revive that a torn limb refuses, metal armour and hard bodies that keep the needle out,
// a stuck needle pulled free of a body part, and the launch at the nearest human.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/MapSlot.h"
#include "game/core/startup/SceneMgr.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/clothes/BaseClothes.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ragdolls/syringes/BaseSyringe.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/render/Texture.h"
#include "game/ragdolls/RagdollFixture.h"
#include "support/GameBoot.h"

using namespace Tumblewick;
using engine::GameObject;
using engine::Vec2;

namespace {

using namespace ragdolltest;

class SyringesOnHumans : public RagdollTest {
protected:
    // A syringe dropped needle down onto the head from half a unit above it at 4 units a
    // second; runs until it sticks or 0.5 s have passed, then two frames more.
    BaseSyringe* StabHead(ObjectId id, HumanController* human) {
        const Vec2 head = human->transform()->position().xy();
        BaseSyringe* s = Syringe(id, head + Vec2{0, 0.5f});
        if (!s) return nullptr;
        s->mRigidbody2D->SetRotation(180);
        s->mRigidbody2D->SetVelocity({0, -4});
        h.RunUntil([&] { return !s->dictSliderJoints.empty(); }, 25);
        h.RunFrames(2);
        return s;
    }
    static bool Pierced(BaseSyringe* s, GameObject* part) {
        return s->dictSliderJoints.contains(engine::Ref<GameObject>(part));
    }
    static std::vector<std::vector<engine::Rgba8>> Pictures(HumanController* human) {
        std::vector<std::vector<engine::Rgba8>> out;
        for (auto& ref : human->bodyParts)
            out.push_back(ref && ref->textureSprite ? ref->textureSprite->GetPixels() : std::vector<engine::Rgba8>{});
        return out;
    }
    // Dresses the human in a new copy of the outfit.
    BaseClothes* Dress(ObjectId item, HumanController* human) {
        GameObject* g = Place(item, human->transform()->position().xy() + Vec2{2, 1});
        BaseClothes* outfit = g ? g->GetComponent<BaseClothes>() : nullptr;
        if (outfit) outfit->ApplyToHuman(human);
        h.RunFrames(2);
        return outfit;
    }
};

}  // namespace

// Into a flesh head: the acid starts eating the part at once and kills 0.5 s later; the death
// liquid kills at once and paints the point black; the zombie liquid spots the whole body; the
// revive liquid brings a dead human back.
TEST_F(SyringesOnHumans, EachLiquidDoesItsWorkInAFleshHuman) {
    {
        SCOPED_TRACE("acid");
        HumanController* human = Standing(ObjectId::TomatoMan2, -6);
        ASSERT_NE(human, nullptr);
        BaseBodyPartController* head = human->GetBodyPart(kHead);
        BaseSyringe* s = StabHead(ObjectId::SyringeAcid, human);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(Pierced(s, head->gameObject()));
        EXPECT_FALSE(head->sourceInjectAcids.empty() && head->corouErodes.empty()) << "the acid is at work";
        EXPECT_FALSE(human->isDied) << "not yet";
        h.RunGameSeconds(0.3f);
        EXPECT_FALSE(human->isDied);
        h.RunGameSeconds(0.3f);
        EXPECT_TRUE(human->isDied) << "0.5 s after the pierce";
    }
    {
        SCOPED_TRACE("dead");
        HumanController* human = Standing(ObjectId::TomatoMan2, -2);
        ASSERT_NE(human, nullptr);
        BaseBodyPartController* head = human->GetBodyPart(kHead);
        const std::vector<engine::Rgba8> before = head->textureSprite->GetPixels();
        BaseSyringe* s = StabHead(ObjectId::SyringeDead, human);
        ASSERT_TRUE(Pierced(s, head->gameObject()));
        EXPECT_TRUE(human->isDied);
        EXPECT_NE(head->textureSprite->GetPixels(), before) << "the point is painted";
    }
    {
        SCOPED_TRACE("zombie");
        HumanController* human = Standing(ObjectId::TomatoMan2, 2);
        ASSERT_NE(human, nullptr);
        const auto before = Pictures(human);
        BaseSyringe* s = StabHead(ObjectId::SyringeZombie, human);
        ASSERT_TRUE(Pierced(s, human->gameObject()));
        const auto after = Pictures(human);
        int painted = 0;
        for (size_t i = 0; i < before.size(); ++i) painted += before[i] != after[i];
        EXPECT_GE(painted, 5) << "spots on most of the " << before.size() << " parts";
        EXPECT_FALSE(human->isDied);
    }
    {
        SCOPED_TRACE("revive");
        HumanController* human = Standing(ObjectId::TomatoMan2, 6);
        ASSERT_NE(human, nullptr);
        human->Dead();
        h.RunGameSeconds(1);
        ASSERT_TRUE(human->isDied);
        BaseSyringe* s = StabHead(ObjectId::SyringeRevive, human);
        ASSERT_TRUE(Pierced(s, human->gameObject()));
        EXPECT_FALSE(human->isDied);
        EXPECT_FALSE(human->GetBodyPart(kHead)->corouRevives.empty()) << "the revival spreads from the point";
    }
}

// A human whose limb tore off stays dead under the revive liquid.
TEST_F(SyringesOnHumans, ReviveFailsAfterATornLimb) {
    HumanController* human = Standing(ObjectId::TomatoMan2, 0);
    ASSERT_NE(human, nullptr);
    BaseBodyPartController* arm = human->GetBodyPart({BodyPartType::Arm, true});
    ASSERT_NE(arm, nullptr);
    arm->SetHealth(-1);  // no strength left: the hinge tears under the arm's own weight
    arm->mRigidbody2D->SetVelocity({0, -3});
    ASSERT_TRUE(h.RunUntil([&] { return arm->IsBreakedPart(); }, 50));
    EXPECT_TRUE(human->isBreakedPart);
    human->Dead();
    h.RunGameSeconds(1);
    BaseSyringe* s = StabHead(ObjectId::SyringeRevive, human);
    ASSERT_TRUE(Pierced(s, human->gameObject())) << "the needle still sticks";
    EXPECT_TRUE(human->isDied);
    EXPECT_TRUE(human->GetBodyPart(kHead)->corouRevives.empty());
    h.RunGameSeconds(1);
    EXPECT_TRUE(human->isDied);
}

// What the needle meets on a human: flesh and zombie heads are pierced; a metal helmet, a
// wooden head and a metal head throw it off with no joint and no injection; a fabric helmet
// does not keep it out.
TEST_F(SyringesOnHumans, MetalArmourAndHardBodiesKeepTheNeedleOut) {
    const struct {
        ObjectId kind;
        ObjectId helmet;
        bool pierced;
    } cases[] = {{ObjectId::TomatoMan2, ObjectId::None, true},     {ObjectId::ZombieMan, ObjectId::None, true},
                 {ObjectId::TomatoMan2, ObjectId::RockmanHelmet, false}, {ObjectId::TomatoMan2, ObjectId::MilitaryHelmet, true},
                 {ObjectId::WoodMan, ObjectId::None, false},        {ObjectId::MetalMan, ObjectId::None, false}};
    float x = -8;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::ToString(c.kind) << " in " << engine::ToString(c.helmet));
        HumanController* human = Standing(c.kind, x);
        ASSERT_NE(human, nullptr);
        if (c.helmet != ObjectId::None) ASSERT_NE(Dress(c.helmet, human), nullptr);
        BaseBodyPartController* head = human->GetBodyPart(kHead);
        const std::vector<engine::Rgba8> before = head->textureSprite->GetPixels();
        BaseSyringe* s = StabHead(ObjectId::SyringeAcid, human);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Pierced(s, head->gameObject()), c.pierced);
        if (c.pierced) {
            EXPECT_EQ(s->dictSliderJoints.size(), 1u);
        } else {
            EXPECT_TRUE(s->dictSliderJoints.empty());
            EXPECT_FALSE(s->frictionJoint2D);
            EXPECT_FALSE(s->isPierce);
            EXPECT_TRUE(head->sourceInjectAcids.empty() && head->corouErodes.empty()) << "nothing injected";
            EXPECT_EQ(head->textureSprite->GetPixels(), before);
            h.RunGameSeconds(1);
            EXPECT_FALSE(human->isDied);
            EXPECT_GT(s->mRigidbody2D->velocity().y, -3.9f) << "it bounced off or stopped";
        }
        x += 3.2f;
    }
}

// A needle stuck in a body part comes free when the syringe is pulled back along it harder
// than its friction holds, and a human can take the free syringe again.
TEST_F(SyringesOnHumans, AStuckNeedleIsPulledFreeOfAPart) {
    HumanController* human = Standing(ObjectId::TomatoMan2, 0);
    ASSERT_NE(human, nullptr);
    human->GetBodyPart(kHead)->Pin(true);
    h.RunFrames(2);
    BaseSyringe* s = StabHead(ObjectId::SyringeDead, human);
    ASSERT_TRUE(Pierced(s, human->gameObject()));
    EXPECT_FALSE(s->IsHumanCanHold());
    h.RunGameSeconds(0.5f);
    ASSERT_EQ(s->dictSliderJoints.size(), 1u) << "it hangs on while left alone";
    bool freed = false;
    for (int i = 0; i < 100 && !freed; ++i) {
        s->mRigidbody2D->AddForce({0, 60});  // more than the friction joint holds
        h.RunFrames(1);
        freed = s->dictSliderJoints.empty();
    }
    EXPECT_TRUE(freed);
    EXPECT_FALSE(s->frictionJoint2D);
    EXPECT_TRUE(s->IsHumanCanHold());
}

// Active: the syringe turns its up axis (the needle) toward the nearest human within 1.5
// units, flies at it at 6 units a second and sticks in it. Out of reach, or stuck, nothing.
TEST_F(SyringesOnHumans, ActiveLaunchesAtTheNearestHuman) {
    HumanController* near = Standing(ObjectId::TomatoMan2, 0);
    HumanController* far = Standing(ObjectId::TomatoMan2, 4);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // Out of reach of both: nothing.
    BaseSyringe* lonely = Syringe(ObjectId::SyringeDead, {-4, 2});
    lonely->mRigidbody2D->SetGravityScale(0);
    lonely->Active();
    EXPECT_LT(lonely->mRigidbody2D->velocity().Length(), 0.1f);
    // Beside the near one.
    BaseSyringe* s = Syringe(ObjectId::SyringeDead, near->transform()->position().xy() + Vec2{-1.0f, 0.4f});
    ASSERT_NE(s, nullptr);
    s->Active();
    const Vec2 toHuman = (near->transform()->position().xy() - s->transform()->position().xy()).Normalized();
    EXPECT_NEAR(s->mRigidbody2D->velocity().Length(), 6, 1e-3f);
    EXPECT_NEAR(Vec2::Dot(s->mRigidbody2D->velocity().Normalized(), toHuman), 1, 1e-3f);
    const Vec2 up = s->transform()->TransformDirection(Vec2{0, 1});
    EXPECT_NEAR(Vec2::Dot(up, toHuman), 1, 1e-3f) << "needle first";
    ASSERT_TRUE(h.RunUntil([&] { return !s->dictSliderJoints.empty(); }, 25));
    GameObject* hit = s->dictSliderJoints.begin()->first.Get();
    ASSERT_NE(hit, nullptr);
    auto* part = hit->GetComponent<BaseBodyPartController>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetHumanControll(), near);
    EXPECT_TRUE(near->isDied);
    EXPECT_FALSE(far->isDied);
    // Stuck: Active does nothing.
    const Vec2 v = s->mRigidbody2D->velocity();
    s->Active();
    EXPECT_LT((s->mRigidbody2D->velocity() - v).Length(), 1e-4f);
}
