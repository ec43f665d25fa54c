// Outfits on the real humans: the slot rules as held outfits are put against a human one after
// another, armour that takes the damage until it is spent, a spent metal piece that no longer
// keeps needles out, and wounds that reach the worn piece at half strength.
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
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Texture.h"
#include "game/ragdolls/RagdollFixture.h"
#include "support/GameBoot.h"

using namespace Tumblewick;
using engine::GameObject;
using engine::Vec2;

namespace {

using namespace ragdolltest;

class ClothesOnHumans : public RagdollTest {
protected:
    HumanController* Standing(float x = 0) { return RagdollTest::Standing(ObjectId::TomatoMan2, x); }
    // A new copy of the outfit, held by one piece against the human's part of the same key
    // until the contact dresses the human (or five frames have passed).
    BaseClothes* PutOn(ObjectId item, HumanController* human, PartKey by) {
        BaseClothes* outfit = Outfit(item, human->transform()->position().xy() + Vec2{3, 1.5f});
        if (!outfit) return nullptr;
        ClothesPartController* piece = Piece(outfit, by);
        engine::Transform* part = human->GetPart(by);
        if (!piece || !part) return nullptr;
        piece->HoldObject();
        for (int i = 0; i < 5 && !outfit->isApplyToHuman; ++i) {
            piece->mRigidbody2D->SetPosition(part->position().xy());
            h.RunFrames(1);
        }
        h.RunFrames(1);
        return outfit;
    }
    static BaseBodyPartController* PartOf(HumanController* human, PartKey key) { return human->GetBodyPart(key); }
    static engine::Ref<ClothesPartController> RefOf(BaseClothes* outfit, PartKey key) {
        return engine::Ref<ClothesPartController>(Piece(outfit, key));
    }
};

}  // namespace

// Held outfits put against one human in turn: trousers go on beside a vest (on the lower body
// as its trousers, not its armour); a full suit takes the trousers off and replaces the vest
// where it covers the same parts, leaving the trousers' lower legs; boots switch the feet's
// own colliders off and the human stands on the boots; a second helmet replaces the first.
TEST_F(ClothesOnHumans, HeldOutfitsDressByTheirSlotRules) {
    HumanController* human = Standing();
    ASSERT_NE(human, nullptr);

    BaseClothes* vest = PutOn(ObjectId::MilitaryVest, human, kUpperBody);
    ASSERT_NE(vest, nullptr);
    ASSERT_TRUE(vest->isApplyToHuman);
    auto vestUpper = RefOf(vest, kUpperBody);
    auto vestArm = RefOf(vest, kArmFront);
    EXPECT_EQ(PartOf(human, kUpperBody)->armor.Get(), vestUpper.Get());
    EXPECT_EQ(PartOf(human, kArmFront)->armor.Get(), vestArm.Get());

    BaseClothes* trousers = PutOn(ObjectId::MilitaryTrousers, human, kLowerBody);
    ASSERT_NE(trousers, nullptr);
    ASSERT_TRUE(trousers->isApplyToHuman);
    auto trousersLower = RefOf(trousers, kLowerBody);
    auto trousersThigh = RefOf(trousers, kUpperLegFront);
    auto trousersShin = RefOf(trousers, kLowerLegFront);
    BaseBodyPartController* lowerBody = PartOf(human, kLowerBody);
    EXPECT_EQ(lowerBody->lowerbodyTrousers.Get(), trousersLower.Get());
    EXPECT_FALSE(lowerBody->armor) << "trousers are no armour on the lower body";
    EXPECT_EQ(PartOf(human, kUpperLegFront)->armor.Get(), trousersThigh.Get());
    EXPECT_EQ(PartOf(human, kUpperBody)->armor.Get(), vestUpper.Get()) << "the vest stays on beside them";

    BaseClothes* suit = PutOn(ObjectId::MusketeerSuit, human, kUpperBody);
    ASSERT_NE(suit, nullptr);
    ASSERT_TRUE(suit->isApplyToHuman);
    EXPECT_EQ(suit->clothesType, ClothesSlot::Full);
    h.RunFrames(1);
    EXPECT_FALSE(lowerBody->lowerbodyTrousers) << "the full suit takes the trousers off";
    EXPECT_FALSE(trousersLower) << "and they are gone";
    EXPECT_EQ(lowerBody->armor.Get(), Piece(suit, kLowerBody));
    EXPECT_EQ(PartOf(human, kUpperBody)->armor.Get(), Piece(suit, kUpperBody));
    EXPECT_FALSE(vestUpper) << "the vest's piece is replaced";
    EXPECT_FALSE(vestArm);
    EXPECT_EQ(PartOf(human, kUpperLegFront)->armor.Get(), Piece(suit, kUpperLegFront));
    EXPECT_FALSE(trousersThigh);
    ASSERT_TRUE(trousersShin) << "the suit does not cover the lower legs";
    EXPECT_EQ(PartOf(human, kLowerLegFront)->armor.Get(), trousersShin.Get());
    EXPECT_EQ(PartOf(human, kMiddleBody)->armor.Get(), Piece(suit, kMiddleBody));

    BaseClothes* boots = PutOn(ObjectId::MilitaryBoots, human, kFootFront);
    ASSERT_NE(boots, nullptr);
    ASSERT_TRUE(boots->isApplyToHuman);
    for (PartKey key : {kFootFront, kFootBack}) {
        SCOPED_TRACE(key.isFront ? "front foot" : "back foot");
        BaseBodyPartController* foot = PartOf(human, key);
        ClothesPartController* boot = Piece(boots, key);
        ASSERT_NE(boot, nullptr);
        EXPECT_EQ(foot->armor.Get(), boot);
        ASSERT_TRUE(foot->defCollider2D);
        EXPECT_FALSE(foot->defCollider2D->enabled()) << "the foot's own collider is off";
        auto* bootCollider = boot->GetComponent<engine::Collider2D>();
        ASSERT_NE(bootCollider, nullptr);
        EXPECT_TRUE(bootCollider->enabled());
        EXPECT_EQ(bootCollider->attachedRigidbody(), foot->mRigidbody2D.Get()) << "the boot is the foot's shape now";
    }
    h.RunGameSeconds(2);
    EXPECT_TRUE(human->IsOnGround()) << "standing on the boots";
    EXPECT_GT(human->transform()->position().y, PartOf(human, kLowerBody)->transform()->position().y)
        << "still upright";

    BaseClothes* helmet1 = PutOn(ObjectId::MilitaryHelmet, human, kHead);
    ASSERT_TRUE(helmet1 && helmet1->isApplyToHuman);
    auto first = RefOf(helmet1, kHead);
    BaseClothes* helmet2 = PutOn(ObjectId::RockmanHelmet, human, kHead);
    ASSERT_TRUE(helmet2 && helmet2->isApplyToHuman);
    h.RunFrames(1);
    EXPECT_FALSE(first) << "the new helmet replaces the old";
    EXPECT_EQ(PartOf(human, kHead)->armor.Get(), Piece(helmet2, kHead));
    EXPECT_EQ(PartOf(human, kHead)->GetMaterialObject(), MaterialType::Metal);
}

// Damage to a part with a worn piece goes to the piece while the piece has health (30 of 60,
// then 40 more leaving -10 and plain fabric), with the part and the human unhurt; the next
// damage hurts both. A spent metal helmet no longer keeps needles out.
TEST_F(ClothesOnHumans, ArmourTakesTheDamageUntilItIsSpent) {
    HumanController* human = Standing();
    ASSERT_NE(human, nullptr);
    BaseClothes* vest = PutOn(ObjectId::MilitaryVest, human, kUpperBody);
    ASSERT_TRUE(vest && vest->isApplyToHuman);
    BaseBodyPartController* part = PartOf(human, kMiddleBody);
    ClothesPartController* piece = Piece(vest, kMiddleBody);
    ASSERT_EQ(part->armor.Get(), piece);
    ASSERT_FLOAT_EQ(piece->Health(), 60);
    const float partHealth = part->currentHealth, humanHealth = human->Health();
    const Vec2 at = part->transform()->position().xy();
    part->TakeDamage(30, at, DamageType::Trigger);
    EXPECT_FLOAT_EQ(piece->Health(), 30);
    part->TakeDamage(40, at, DamageType::Trigger);
    EXPECT_FLOAT_EQ(piece->Health(), -10);
    EXPECT_EQ(piece->GetMaterialObject(), MaterialType::Fabric);
    EXPECT_FLOAT_EQ(part->currentHealth, partHealth) << "the part is unhurt while the armour lasts";
    EXPECT_FLOAT_EQ(human->Health(), humanHealth);
    EXPECT_FALSE(part->IsArmorCovering());
    part->TakeDamage(5, at, DamageType::Trigger);
    EXPECT_FLOAT_EQ(piece->Health(), -10) << "spent armour takes nothing more";
    EXPECT_FLOAT_EQ(part->currentHealth, partHealth - 5);
    EXPECT_FLOAT_EQ(human->Health(), humanHealth - 5);

    BaseClothes* helmet = PutOn(ObjectId::RockmanHelmet, human, kHead);
    ASSERT_TRUE(helmet && helmet->isApplyToHuman);
    BaseBodyPartController* head = PartOf(human, kHead);
    EXPECT_FALSE(head->IsCanPierce()) << "metal with health keeps needles out";
    Piece(helmet, kHead)->SetHealth(0);
    EXPECT_TRUE(head->IsCanPierce()) << "spent, it is only fabric";
}

// A wound painted on a part reaches its worn piece at half strength: strength 1.2 with radius
// 7 on the part (a hole of 6 and random holes around it) is 0.6 on the piece, which clears
// only the texel at the point and tints the rest of the disc.
TEST_F(ClothesOnHumans, WoundsOnAPartShowOnItsPieceAtHalfStrength) {
    HumanController* human = Standing();
    ASSERT_NE(human, nullptr);
    BaseClothes* vest = PutOn(ObjectId::MilitaryVest, human, kUpperBody);
    ASSERT_TRUE(vest && vest->isApplyToHuman);
    BaseBodyPartController* part = PartOf(human, kUpperBody);
    ClothesPartController* piece = Piece(vest, kUpperBody);
    ASSERT_TRUE(piece->textureSprite);
    engine::Texture* texture = piece->textureSprite.get();
    // A texel of the piece whose whole disc of radius 7 is painted (alpha above 0.1).
    constexpr int r = 7;
    auto opaqueDisc = [&](int cx, int cy) {
        for (int i = -r; i <= r; ++i)
            for (int j = -r; j <= r; ++j) {
                const int x = cx + i, y = cy + j;
                if (x < 0 || y < 0 || x >= texture->width() || y >= texture->height()) return false;
                if (texture->GetPixel(x, y).a < 40) return false;
            }
        return true;
    };
    int cx = -1, cy = -1;
    for (int y = r; y < texture->height() - r && cx < 0; ++y)
        for (int x = r; x < texture->width() - r && cx < 0; ++x)
            if (opaqueDisc(x, y)) cx = x, cy = y;
    ASSERT_GE(cx, 0) << "the vest's upper piece has an opaque area";
    const Vec2 local{static_cast<float>(cx - piece->pivotMatrixTexture.first) / 100,
                     static_cast<float>(cy - piece->pivotMatrixTexture.second) / 100};
    const Vec2 world = piece->transform()->TransformPoint(local);
    const std::vector<engine::Rgba8> before = texture->GetPixels();
    part->ApplyEffectToTexture(world, engine::Rgba8{200, 0, 5, 255}, r, 1.2f);
    int cleared = 0, tinted = 0, inDisc = 0;
    for (int i = -r; i <= r; ++i)
        for (int j = -r; j <= r; ++j) {
            const float l = std::sqrt(static_cast<float>(i * i + j * j));
            if (l > r) continue;
            const engine::Rgba8 p = texture->GetPixel(cx + i, cy + j);
            const engine::Rgba8 old = before[static_cast<size_t>((cy + j) * texture->width() + cx + i)];
            ++inDisc;
            if (l < 1) {
                EXPECT_EQ(p.a, 0) << i << "," << j;
                cleared += p.a == 0;
            } else {
                EXPECT_GT(p.a, 0) << "no random holes at half strength " << i << "," << j;
                tinted += p != old;
            }
        }
    EXPECT_EQ(cleared, 1);
    EXPECT_GT(tinted, (inDisc - 1) / 2) << "the ring is tinted";
}
