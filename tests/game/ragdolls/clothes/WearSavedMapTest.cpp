// Humans and outfits kept in a map slot through the live world's save and load, with the real
// templates: a dead human with a syringe in its hands, a torn limb, a wound, a frozen part and
// a side; a dressed human; an outfit lying loose.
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
#include "game/mods/maps/SaveLoadMapMgr.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ragdolls/RagdollFixture.h"
#include "support/GameBoot.h"

using namespace Tumblewick;
using engine::GameObject;
using engine::Vec2;

namespace {

using namespace ragdolltest;

constexpr int kSlot = 3;

class WearSavedMap : public RagdollTest {
protected:
    // The registered objects of an item that still exist, in registry order.
    std::vector<GameObject*> Registered(ObjectId item) {
        std::vector<GameObject*> out;
        for (auto& [ref, key] : World().allObjects)
            if (GameObject* g = ref.Get(); g && !g->IsDestroying() && key == EnumKey(item)) out.push_back(g);
        return out;
    }
};

}  // namespace

TEST_F(WearSavedMap, HumansAndOutfitsComeBackAsTheyWere) {
    // The first human: holds a death syringe, loses its back foot, bleeds on the upper body,
    // has a frozen back arm, is on the red side, and is dead.
    auto* first = Place(ObjectId::TomatoMan2, {-4, -1})->GetComponent<HumanController>();
    ASSERT_NE(first, nullptr);
    h.RunGameSeconds(1);
    GameObject* syringe = Place(ObjectId::SyringeDead, first->transform()->position().xy() + Vec2{0.5f, 0});
    ASSERT_NE(syringe, nullptr);
    first->HoldWeapon(syringe->GetComponent<engine::Rigidbody2D>());
    ASSERT_EQ(first->holdingWeapon.Get(), syringe);
    first->ChangeTeam(TeamType::Red);
    BaseBodyPartController* foot = first->GetBodyPart(kFootBack);
    foot->SetHealth(-1);
    foot->mRigidbody2D->SetVelocity({0, -3});
    ASSERT_TRUE(h.RunUntil([&] { return foot->IsBreakedPart(); }, 50));
    BaseBodyPartController* upper = first->GetBodyPart(kUpperBody);
    const Vec2 wound = upper->transform()->position().xy() + Vec2{0.01f, 0.02f};
    upper->BleedingEffect(wound, 5, 0.8f);
    ASSERT_EQ(upper->cntPosBleeding, 1);
    const Vec2 woundLocal = upper->posTriggerBleedings[0];
    BaseBodyPartController* head = first->GetBodyPart(kHead);
    head->BleedingEffect(head->transform()->position().xy() + Vec2{0.02f, 0.01f}, 5, 0.8f);
    ASSERT_EQ(head->cntPosBleeding, 1);
    const float headHealth = head->currentHealth;
    first->GetBodyPart(kArmBack)->Freeze();
    ASSERT_TRUE(first->GetBodyPart(kArmBack)->isFreeze);
    first->Dead();
    h.RunGameSeconds(0.5f);
    ASSERT_TRUE(first->isDied);
    ASSERT_EQ(first->holdingWeapon.Get(), syringe) << "a dead human keeps an ordinary weapon";

    // The second human wears a vest and a metal helmet; a pair of boots lies loose.
    auto* second = Place(ObjectId::TomatoMan2, {3, -1})->GetComponent<HumanController>();
    ASSERT_NE(second, nullptr);
    h.RunGameSeconds(1);
    for (ObjectId item : {ObjectId::MilitaryVest, ObjectId::RockmanHelmet}) {
        auto* outfit = Place(item, {6, 1})->GetComponent<BaseClothes>();
        ASSERT_NE(outfit, nullptr);
        outfit->ApplyToHuman(second);
    }
    ASSERT_NE(Place(ObjectId::MilitaryBoots, {-7, 0}), nullptr);
    h.RunGameSeconds(0.5f);

    // Each part's frozen and torn state (the ice has gone on from the arm meanwhile).
    std::vector<std::pair<bool, bool>> states;
    for (auto& part : first->bodyParts) states.emplace_back(part->isFreeze, part->IsBreakedPart());
    ASSERT_TRUE(World().SavecurrentMap(kSlot));
    World().EnterGame(0);
    h.RunFrames(1);
    ASSERT_TRUE(Registered(ObjectId::TomatoMan2).empty());
    const MapLoadReport report = World().LoadMap(kSlot);
    EXPECT_TRUE(report.complete()) << report.skipped.size() << " left out, " << report.paraFailures
                                   << " with parameters not taken";
    h.RunFrames(2);

    std::vector<GameObject*> humans = Registered(ObjectId::TomatoMan2);
    ASSERT_EQ(humans.size(), 2u);
    auto* a = humans[0]->GetComponent<HumanController>();
    auto* b = humans[1]->GetComponent<HumanController>();
    ASSERT_TRUE(a && b);
    ASSERT_LT(a->transform()->position().x, b->transform()->position().x);

    // The first: dead, syringe in hand, foot torn, wound, frozen arm, red side.
    EXPECT_TRUE(a->isDied);
    ASSERT_TRUE(a->holdingWeapon);
    EXPECT_TRUE(a->isHoldWeapon);
    auto* held = a->holdingWeapon->GetComponent<BaseSyringe>();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->objectID, ObjectId::SyringeDead);
    EXPECT_EQ(Registered(ObjectId::SyringeDead).size(), 1u);
    BaseBodyPartController* loadedFoot = a->GetBodyPart(kFootBack);
    ASSERT_NE(loadedFoot, nullptr);
    EXPECT_TRUE(loadedFoot->IsBreakedPart());
    EXPECT_FALSE(loadedFoot->hingeJoint2d);
    EXPECT_TRUE(a->isBreakedPart);
    BaseBodyPartController* loadedUpper = a->GetBodyPart(kUpperBody);
    ASSERT_GE(loadedUpper->cntPosBleeding, 1);
    EXPECT_NEAR(loadedUpper->posTriggerBleedings[0].x, woundLocal.x, 1e-3f);
    EXPECT_NEAR(loadedUpper->posTriggerBleedings[0].y, woundLocal.y, 1e-3f);
    EXPECT_TRUE(a->GetBodyPart(kArmBack)->isFreeze);
    EXPECT_EQ(a->GetBodyPart(kHead)->cntPosBleeding, 1) << "the head's own values ride after the human's";
    EXPECT_FLOAT_EQ(a->GetBodyPart(kHead)->currentHealth, headHealth);
    ASSERT_EQ(a->bodyParts.size(), states.size());
    // The head is the human's root: its record keeps the human's values, then the head's own.
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(a->bodyParts[i]->gameObject()->name());
        EXPECT_EQ(a->bodyParts[i]->isFreeze, states[i].first);
        EXPECT_EQ(a->bodyParts[i]->IsBreakedPart(), states[i].second);
    }
    EXPECT_EQ(a->currentTeam, TeamType::Red);

    // The second: alive, dressed in both outfits again.
    EXPECT_FALSE(b->isDied);
    EXPECT_FALSE(b->isBreakedPart);
    EXPECT_EQ(b->currentTeam, TeamType::None);
    std::vector<GameObject*> vests = Registered(ObjectId::MilitaryVest);
    std::vector<GameObject*> helmets = Registered(ObjectId::RockmanHelmet);
    ASSERT_EQ(vests.size(), 1u);
    ASSERT_EQ(helmets.size(), 1u);
    auto* vest = vests[0]->GetComponent<BaseClothes>();
    auto* helmet = helmets[0]->GetComponent<BaseClothes>();
    EXPECT_TRUE(vest->isApplyToHuman);
    EXPECT_EQ(vest->targetApply.Get(), b->transform());
    EXPECT_EQ(b->GetBodyPart(kUpperBody)->armor.Get(), Piece(vest, kUpperBody));
    EXPECT_TRUE(helmet->isApplyToHuman);
    ASSERT_NE(Piece(helmet, kHead), nullptr);
    EXPECT_EQ(b->GetBodyPart(kHead)->armor.Get(), Piece(helmet, kHead));
    EXPECT_EQ(b->GetBodyPart(kHead)->GetMaterialObject(), MaterialType::Metal);
    EXPECT_FALSE(b->GetBodyPart(kHead)->IsCanPierce());
    for (PartKey key : {kHead, kUpperBody, kFootBack}) EXPECT_FALSE(a->GetBodyPart(key)->armor) << "nothing on the first";

    // The loose boots lie loose, their pieces still the outfit's own bodies.
    std::vector<GameObject*> boots = Registered(ObjectId::MilitaryBoots);
    ASSERT_EQ(boots.size(), 1u);
    auto* pair = boots[0]->GetComponent<BaseClothes>();
    EXPECT_FALSE(pair->isApplyToHuman);
    for (const auto& [key, piece] : pair->dictPartClothes) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->parent(), boots[0]->transform());
        EXPECT_NE(piece->gameObject()->GetComponent<engine::Rigidbody2D>(), nullptr);
    }
}
