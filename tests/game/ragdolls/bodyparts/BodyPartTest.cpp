// Body parts of the real human templates on the flat test map, with real Box2D: health and
// joint strength, tearing, gravity over the body graph, resizing, armour slots, saved values,
// the impact thresholds of each family, wounds, fire and ice spreading at their pace, acid,
// the plastic melt and custom parts from the mod editor.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/DataModPart.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/events/GameEvents.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/MapSlot.h"
#include "game/core/startup/SceneMgr.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/bodyparts/BodyPartPlastic.h"
#include "game/ragdolls/bodyparts/BodyPartTomato.h"
#include "game/ragdolls/bodyparts/BodyPartWood.h"
#include "game/ragdolls/bodyparts/BodyPartZombie.h"
#include "game/ragdolls/bodyparts/BodypartMetal.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/mods/maps/ModelObjectData.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/ragdolls/RagdollFixture.h"
#include "support/GameBoot.h"

namespace {

using namespace Tumblewick;
using engine::GameObject;
using engine::Vec2;

using namespace ragdolltest;
using materialstest::Strike;

// These tests call the parts' own operations directly and read back the part, its hinge and its
// human. Human places a body and fills partsConnected in both directions, and Part looks a part up
// by name. Effects that take time, such as spreading fire or an object's removal, are checked
// after h has run frames or game seconds. Where one human serves several table rows, the rows run
// in order on the state the row before left behind; other tables place a fresh human per row, so a
// death cannot carry over.
class BodyParts : public RagdollTest {
protected:
    // A tap-placed human whose parts know their neighbours (the body graph of the hinges).
    HumanController* Human(ObjectId id, Vec2 p = {0, 0}) {
        HumanController* human = PlaceHuman(id, p);
        if (!human) return nullptr;
        for (auto& ref : human->bodyParts) {
            BaseBodyPartController* part = ref.Get();
            // A part with no hinge, or one whose hinge has no connected body, starts no link
            // itself. It still gets its links from the neighbour that holds the hinge, because
            // each link is written on both sides.
            engine::HingeJoint2D* hinge = part ? part->hingeJoint2d.Get() : nullptr;
            if (!hinge || !hinge->connectedBody()) continue;
            auto* other = hinge->connectedBody()->gameObject()->GetComponent<BaseBodyPartController>();
            // Looking for the neighbour first keeps the lists free of duplicates, even when a part
            // already knows its neighbour before this loop.
            auto linked = [](BaseBodyPartController* a, BaseBodyPartController* b) {
                return std::any_of(a->partsConnected.begin(), a->partsConnected.end(),
                                   [b](const auto& r) { return r.Get() == b; });
            };
            if (!other) continue;
            // The hinge sits on only one of the two parts, yet a walk may come from either side:
            // gravity is later switched off from the foot and on again from the head. A link in
            // one direction would stop one of these walks.
            if (!linked(part, other)) part->partsConnected.emplace_back(other);
            if (!linked(other, part)) other->partsConnected.emplace_back(part);
        }
        return human;
    }
};

// ------------------------------------------------------------------ health and joints

TEST_F(BodyParts, HealthSetsHingeLimitsAndBreakStrengthsBetweenTemplateAndWidest) {
    HumanController* human = Human(ObjectId::TomatoMan2);
    ASSERT_NE(human, nullptr);
    BaseBodyPartController* arm = Part(human, "ArmFront");
    ASSERT_NE(arm, nullptr);
    engine::HingeJoint2D* hinge = arm->hingeJoint2d.Get();
    ASSERT_NE(hinge, nullptr);
    const float m = GameMgr::instance->gameDataMgr->GetTotalMass(ObjectId::TomatoMan2);
    EXPECT_FLOAT_EQ(arm->defHingeJointBreakForce, 220 * m);
    EXPECT_FLOAT_EQ(arm->defHingeJointBreakTorque, 300 * m);
    // The widest lower limit is half a turn below the middle of the template limits. With limits
    // of -30 and 50 the middle is 10, so the widest lower limit is -170.
    EXPECT_FLOAT_EQ(arm->maxLowerAngle, (arm->defLowerAngle + arm->defUpperAngle) / 2 - 180);
    struct Case {
        float ratio;  // of maxHealth given to SetHealth
        float expectHealthRatio;
        float strength;  // expected share of the full break strength and of the way to the template limits
    };
    // Full health gives the template strength and limits, half gives half. A negative health is
    // stored as -1, so its ratio is -1 / maxHealth while the strength stops at 0; three times the
    // maximum is held to the maximum.
    const Case cases[] = {{1, 1, 1}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, {-5, -1 / arm->maxHealth, 0}, {3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        arm->SetHealth(c.ratio * arm->maxHealth);
        EXPECT_NEAR(arm->HealthRatio(), c.expectHealthRatio, 1e-5f);
        EXPECT_NEAR(hinge->breakForce(), arm->defHingeJointBreakForce * c.strength, 1e-2f);
        EXPECT_NEAR(hinge->breakTorque(), arm->defHingeJointBreakTorque * c.strength, 1e-2f);
        // The limit slides between two ends: strength 0 gives maxLowerAngle, strength 1 gives
        // defLowerAngle and 0.5 the point halfway. A weaker joint therefore swings wider as well
        // as breaking sooner.
        EXPECT_NEAR(hinge->lowerAngle(), arm->maxLowerAngle + (arm->defLowerAngle - arm->maxLowerAngle) * c.strength, 1e-3f);
        EXPECT_NEAR(hinge->upperAngle(), arm->maxUpperAngle + (arm->defUpperAngle - arm->maxUpperAngle) * c.strength, 1e-3f);
    }
    // The upper body has no hinge: health alone.
    BaseBodyPartController* hub = Part(human, "UpperBody");
    ASSERT_EQ(hub->hingeJoint2d.Get(), nullptr);
    hub->SetHealth(1);
    EXPECT_FLOAT_EQ(hub->currentHealth, 1);
}

TEST_F(BodyParts, ATornHandSparesTheHumanOtherPartsKillItButNotTheZombieMan) {
    struct Case {
        ObjectId human;
        const char* part;
        bool dies;
    };
    // The same part can be fatal in one family and not in another: a lost hand spares the tomato
    // and metal men but kills the wooden and plastic ones. The zombie man survives losing an arm
    // or a lower leg, and dies only when the middle body tears.
    const Case cases[] = {{ObjectId::TomatoMan2, "HandFront", false}, {ObjectId::TomatoMan2, "ArmFront", true},
                          {ObjectId::TomatoMan2, "FootBack", true},   {ObjectId::ZombieMan, "ArmFront", false},
                          {ObjectId::ZombieMan, "LowerLegBack", false}, {ObjectId::ZombieMan, "MiddleBody", true},
                          {ObjectId::WoodMan, "ArmBack", true},       {ObjectId::WoodMan, "HandBack", true},
                          {ObjectId::PlasticMan2, "HandFront", true}, {ObjectId::MetalMan, "HandFront", false},
                          {ObjectId::MetalMan, "ArmFront", true}};
    float x = -8;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.human)) + " " + c.part);
        // x grows before it is used, so the first human stands at -6.5 and the others follow 1.5
        // apart. Each row needs its own human because isDied and isBreakedPart would otherwise
        // still be set from the row before.
        HumanController* human = Human(c.human, {x += 1.5f, 0});
        ASSERT_NE(human, nullptr);
        h.RunFrames(1);
        BaseBodyPartController* part = Part(human, c.part);
        ASSERT_NE(part, nullptr);
        engine::HingeJoint2D* hinge = part->hingeJoint2d.Get();
        ASSERT_NE(hinge, nullptr);
        // The break is reported by hand, so no force has to be built up. The hinge is fetched
        // beforehand because the part drops its own reference to it during the call.
        part->OnJointBroken(*hinge);
        EXPECT_TRUE(part->isBreaked);
        EXPECT_EQ(part->hingeJoint2d.Get(), nullptr);
        // The human notes a torn part in every row, whether or not the loss kills it, so
        // isBreakedPart must not be read as a sign of death.
        EXPECT_TRUE(human->isBreakedPart);
        EXPECT_EQ(human->isDied, c.dies);
    }
}

TEST_F(BodyParts, ARopeBreakingOnAWoodenOrPlasticArmDoesNotKill) {
    // These two families die when a wooden arm or a plastic hand tears, so they show best that the
    // handler compares the broken joint with the part's own hinge before it treats the part as
    // torn.
    for (ObjectId id : {ObjectId::WoodMan, ObjectId::PlasticMan2}) {
        HumanController* human = Human(id, {id == ObjectId::WoodMan ? -3.0f : 3.0f, 0});
        ASSERT_NE(human, nullptr);
        BaseBodyPartController* arm = Part(human, "ArmFront");
        // The rope is a second joint on the same arm, with no other body at its far end. Its break
        // must leave isBreaked false and the arm's own hinge in place.
        auto rope = engine::Joint2D::Connect<engine::DistanceJoint2D>(arm->gameObject(), nullptr);
        ASSERT_TRUE(rope);
        arm->OnJointBroken(*rope.Get());
        EXPECT_FALSE(human->isDied) << engine::ToString(id);
        EXPECT_FALSE(arm->isBreaked);
        EXPECT_NE(arm->hingeJoint2d.Get(), nullptr);
    }
}

TEST_F(BodyParts, TearingBesideANeighbourWithoutConstantForceKeepsTheLink) {
    HumanController* human = Human(ObjectId::TomatoMan2);
    BaseBodyPartController* hand = Part(human, "HandFront");
    BaseBodyPartController* arm = Part(human, "ArmFront");
    auto linked = [](BaseBodyPartController* a, BaseBodyPartController* b) {
        return std::any_of(a->partsConnected.begin(), a->partsConnected.end(), [b](const auto& r) { return r.Get() == b; });
    };
    // With its constant force the arm is unlinked and loses it.
    hand->OnJointBroken(*hand->hingeJoint2d.Get());
    // Both sides forget each other within the call, before any frame runs. A link left on one side
    // would let a walk over the graph still reach the torn hand.
    EXPECT_FALSE(linked(hand, arm));
    EXPECT_FALSE(linked(arm, hand));
    // The removal of the component is looked for only after a frame, unlike the links, which are
    // already gone when the call returns.
    h.RunFrames(1);
    EXPECT_EQ(arm->GetComponent<engine::ConstantForce2D>(), nullptr);
    // The arm's hinge ends on the upper body; without a constant force there the link stays.
    BaseBodyPartController* hub = Part(human, "UpperBody");
    engine::Destroy(hub->GetComponent<engine::ConstantForce2D>());
    // The frame lets the destruction take effect before the arm tears; otherwise the upper body
    // could still be found with its constant force and the case under test would not arise.
    h.RunFrames(1);
    arm->OnJointBroken(*arm->hingeJoint2d.Get());
    EXPECT_TRUE(linked(arm, hub));
    EXPECT_TRUE(linked(hub, arm));
}

TEST_F(BodyParts, AJointStretchedWhilePausedTearsOnResume) {
    HumanController* human = Human(ObjectId::TomatoMan2);
    h.RunFrames(2);
    BaseBodyPartController* leg = Part(human, "LowerLegFront");
    BaseBodyPartController* arm = Part(human, "ArmBack");
    GameEvents& events = *GameMgr::instance->gameEvents;
    events.onPauseGame.Raise();
    // Moving only the transform while paused pulls the leg 2 units away from its joint, while the
    // arm moves by 0.001. The two shifts lie on either side of the distance at which resuming
    // tears a joint.
    leg->transform()->SetPosition(leg->transform()->position() + engine::Vec3{2, 0, 0});
    arm->transform()->SetPosition(arm->transform()->position() + engine::Vec3{0.001f, 0, 0});
    events.onResumeGame.Raise();
    // No frame runs between the resume event and this check, so the tear has to happen inside the
    // event's handlers.
    EXPECT_TRUE(leg->isBreaked);
    EXPECT_FALSE(arm->isBreaked) << "a small shift keeps the joint";
    // On resume the physics body takes over the place the transform was moved to; the part does
    // not jump back to where it was when the game paused.
    EXPECT_NEAR(leg->mRigidbody2D->position().x, leg->transform()->position().x, 1e-4f);
}

// ------------------------------------------------------------------ object operations

TEST_F(BodyParts, ResizeClampsLimbsTheHeadKeepsItsFacingAndGravityOffKeepsTheMass) {
    HumanController* human = Human(ObjectId::TomatoMan2);
    GameDataMgr& data = *GameMgr::instance->gameDataMgr;
    BaseBodyPartController* arm = Part(human, "ArmFront");
    BaseBodyPartController* head = Part(human, "Head");
    // The expected masses start from the stored mass of the arm type, not from the arm's present
    // mass, so the second resize does not build on the first.
    const float armMass = data.GetBodyPartData(ObjectId::TomatoMan2, BodyPartType::Arm)->mass;
    struct Case {
        const char* part;
        float factor;
        bool faceLeft;
        engine::Vec3 scale;
        float mass;
    };
    // A limb's scale is held between 0.5 and 3, but its mass follows the factor as given and never
    // falls below 1. A template mass of 4 would give 20 for factor 5, and 1 for factor 0.1, since
    // 0.4 is raised. The head takes the full 5; its mass of -1 means that the mass is not checked.
    const Case cases[] = {
        {"ArmFront", 5, false, {3, 3, 3}, std::max(1.0f, armMass * 5)},
        {"ArmFront", 0.1f, false, {0.5f, 0.5f, 0.5f}, std::max(1.0f, armMass * 0.1f)},
        {"Head", 5, true, {-5, 5, 5}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + std::to_string(c.factor));
        BaseBodyPartController* part = Part(human, c.part);
        // A negative x scale mirrors the head. Resize has to carry that sign over, turning -1 into
        // -5, or the head would turn round when it grows.
        if (c.faceLeft) part->transform()->SetLocalScale(engine::Vec3{-1, 1, 1});
        part->Resize(c.factor);
        const engine::Vec3 s = part->transform()->localScale();
        EXPECT_NEAR(s.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(s.y, c.scale.y, 1e-5f);
        EXPECT_NEAR(s.z, c.scale.z, 1e-5f);
        if (c.mass > 0) EXPECT_NEAR(part->GetMassObject(), c.mass, 1e-4f);
    }
    (void)head;
    arm->TurnOffGravityScale();
    // The mass is read after gravity is switched off, so a change made by that call would not
    // count here; only the resize is measured.
    const float before = arm->GetMassObject();
    arm->Resize(2);
    EXPECT_FLOAT_EQ(arm->GetMassObject(), before);
}

TEST_F(BodyParts, GravityWalksTheWholeBodyAndTurningOnKillsButLeavesGravityThatWasNeverOff) {
    HumanController* human = Human(ObjectId::TomatoMan2);
    h.RunFrames(1);
    BaseBodyPartController* foot = Part(human, "FootFront");
    // Never off: the human dies, gravity stays.
    foot->TurnOnGravityScale();
    EXPECT_TRUE(human->isDied);
    for (auto& r : human->bodyParts) EXPECT_FLOAT_EQ(r->GetCurrentGravity(), 1) << r->gameObject()->name();
    // Off from one part reaches every part; on again brings each back.
    Part(human, "ArmBack")->ChangeGravity(0.5f);
    // The switch starts at one foot and reaches the other parts through partsConnected, so this
    // test depends on the links that Human fills in.
    foot->TurnOffGravityScale();
    for (auto& r : human->bodyParts) {
        EXPECT_TRUE(r->isOffGravity) << r->gameObject()->name();
        EXPECT_FLOAT_EQ(r->GetCurrentGravity(), 0) << r->gameObject()->name();
    }
    // Each part saves its scale when gravity goes off. A second call that saved again would store
    // 0, and switching gravity on would then bring back 0 instead of 1, or 0.5 for the back arm.
    foot->TurnOffGravityScale();  // twice keeps the first saved scales
    Part(human, "Head")->TurnOnGravityScale();
    for (auto& r : human->bodyParts) {
        EXPECT_FALSE(r->isOffGravity);
        // The scale comes back part by part: the 0.5 set on the back arm before the switch returns
        // there alone, not a common value of 1.
        EXPECT_FLOAT_EQ(r->GetCurrentGravity(), r->gameObject()->name() == "ArmBack" ? 0.5f : 1.0f)
            << r->gameObject()->name();
    }
}

TEST_F(BodyParts, ArmourSlotRules) {
    HumanController* human = Human(ObjectId::TomatoMan2);
    // A piece here is a bare object with only the controller on it, so the slot rules are tested
    // without a real outfit or a contact.
    auto piece = [](const char* name) {
        GameObject* g = engine::CreateObject(name);
        return g->AddComponent<ClothesPartController>();
    };
    BaseBodyPartController* lower = Part(human, "LowerBody");
    ClothesPartController* vest = piece("Vest");
    lower->ApplyArmor(vest, ClothesSlot::Armor);
    EXPECT_EQ(lower->armor.Get(), vest);
    ClothesPartController* trousers = piece("Trousers");
    lower->ApplyArmor(trousers, ClothesSlot::Trousers);
    EXPECT_EQ(lower->armor.Get(), vest) << "trousers sit beside the armour";
    EXPECT_EQ(lower->lowerbodyTrousers.Get(), trousers);
    ClothesPartController* suit = piece("Suit");
    // These references are taken while the pieces still exist. They turn false once the objects
    // are destroyed, whereas the raw pointers would have to be followed into objects that are
    // gone.
    engine::Ref<GameObject> trousersObject(trousers->gameObject()), vestObject(vest->gameObject());
    lower->ApplyArmor(suit, ClothesSlot::Full);
    h.RunFrames(1);
    EXPECT_FALSE(trousersObject) << "a full suit takes the trousers off";
    EXPECT_FALSE(vestObject) << "and replaces the armour";
    EXPECT_EQ(lower->armor.Get(), suit);
    BaseBodyPartController* foot = Part(human, "FootFront");
    foot->ApplyArmor(piece("Boot"), ClothesSlot::Boots);
    EXPECT_FALSE(foot->defCollider2D->enabled()) << "the boot's collider replaces the foot's";
    // Trousers on an arm are armour there.
    BaseBodyPartController* arm = Part(human, "ArmFront");
    ClothesPartController* sleeve = piece("Sleeve");
    arm->ApplyArmor(sleeve, ClothesSlot::Trousers);
    EXPECT_EQ(arm->armor.Get(), sleeve);
    EXPECT_EQ(arm->lowerbodyTrousers.Get(), nullptr);
    // The armour answers the material while it has health, and takes the damage.
    sleeve->materialType = MaterialType::Metal;
    // Health above zero is what makes the piece count as cover. The first hit takes 50 to 20 and
    // leaves the arm alone; the second, also 30, is more than the piece has left.
    sleeve->currentHealth = 50;
    EXPECT_EQ(arm->GetMaterialObject(), MaterialType::Metal);
    EXPECT_FALSE(arm->IsCanPierce());
    const float health = arm->currentHealth;
    arm->TakeDamage(30, {}, DamageType::Bullet);
    EXPECT_FLOAT_EQ(sleeve->currentHealth, 20);
    EXPECT_FLOAT_EQ(arm->currentHealth, health);
    arm->TakeDamage(30, {}, DamageType::Bullet);
    // At zero the piece is still worn but no longer answers for the arm, so the material falls
    // back to the arm's own meat.
    sleeve->currentHealth = 0;
    EXPECT_EQ(arm->GetMaterialObject(), MaterialType::Meat);
}

// ------------------------------------------------------------------ saved values

TEST_F(BodyParts, SavedValuesRoundTripAndBadListsChangeNothing) {
    HumanController* human = Human(ObjectId::TomatoMan2);
    h.RunFrames(1);
    BaseBodyPartController* part = Part(human, "MiddleBody");
    std::optional<ParasList> fresh = part->GetParasObject();
    ASSERT_TRUE(fresh);
    // The list has a fixed length: the broken flag, the health, two more flags, the count of
    // bleeding points and then five pairs of coordinates, 5 + 5 * 2 = 15. An unused pair still
    // takes its place, so a count of 0 also gives 15 values.
    ASSERT_EQ(fresh->size(), 15u);
    EXPECT_EQ(std::get<bool>((*fresh)[0]), false);
    EXPECT_EQ(std::get<float>((*fresh)[1]), part->maxHealth);
    EXPECT_EQ(std::get<int>((*fresh)[4]), 0);

    const ModelObjectData record{};
    const float full = part->currentHealth;
    // In turn: nothing at all, a missing count, a health that is no number, a flag that is neither
    // True nor False, three coordinates where two points need four, an unreadable coordinate and a
    // count that is not whole.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"False", "10", "False", "False"},
        {"False", "ten", "False", "False", "0"},
        {"maybe", "10", "False", "False", "0"},
        {"False", "10", "False", "False", "2", "0.1", "0.1", "0.2"},
        {"False", "10", "False", "False", "1", "0.1", "x"},
        {"False", "10", "False", "False", "1.5"},
    };
    for (const auto& texts : bad) {
        part->SetParasObject(texts, record);
        // Most of the bad lists carry a readable health of 10, so a reader that applied values as
        // it went would show here. The whole list has to be checked before the first value is set.
        EXPECT_FLOAT_EQ(part->currentHealth, full) << texts.size();
        EXPECT_EQ(part->cntPosBleeding, 0);
    }
    // A count above five is held to five.
    std::vector<std::string> many = {"False", "12", "False", "False", "9"};
    // Five pairs are enough for a stated count of 9, because the count is held to five before the
    // length is judged. Checked the other way round, nine points would ask for 18 coordinates and
    // the list would be refused.
    for (int i = 0; i < 5; ++i) many.insert(many.end(), {"0", "0.05"});
    part->SetParasObject(many, record);
    EXPECT_FLOAT_EQ(part->currentHealth, 12);
    EXPECT_EQ(part->cntPosBleeding, 5);
    std::optional<ParasList> saved = part->GetParasObject();
    EXPECT_EQ(std::get<int>((*saved)[4]), 5);
    EXPECT_NEAR(std::get<float>((*saved)[6]), 0.05f, 1e-4f);
    // A broken part comes back broken.
    BaseBodyPartController* hand = Part(human, "HandBack");
    hand->SetParasObject({"True", "5", "False", "False", "0"}, record);
    EXPECT_TRUE(hand->isBreaked);
}

// ------------------------------------------------------------------ impacts and cutting

TEST_F(BodyParts, ImpactsFollowEachFamilysThresholds) {
    struct Case {
        ObjectId human;
        float impulse;
        float partDamage;
        bool dies;
    };
    // Each family has its own threshold and share. The tomato man takes the whole impulse, the
    // zombie and metal men half of it (500 gives 250), and wood and plastic nine times it (51
    // gives 459). For wood, 50 is still harmless, and the fatal impulse is a separate, higher
    // threshold.
    const Case impacts[] = {
        {ObjectId::TomatoMan2, 55, 0, false},  {ObjectId::TomatoMan2, 60, 60, false},
        {ObjectId::TomatoMan2, 81, 81, true},  {ObjectId::ZombieMan, 80, 0, false},
        {ObjectId::ZombieMan, 100, 50, false}, {ObjectId::WoodMan, 50, 0, false},
        {ObjectId::WoodMan, 51, 459, false},   {ObjectId::WoodMan, 151, 1359, true},
        {ObjectId::PlasticMan2, 51, 459, false}, {ObjectId::MetalMan, 400, 0, false},
        {ObjectId::MetalMan, 500, 250, false}, {ObjectId::MetalMan, 3001, 1500.5f, true},
    };
    float x = -9;
    for (const Case& c : impacts) {
        SCOPED_TRACE(std::string(engine::ToString(c.human)) + " " + std::to_string(c.impulse));
        HumanController* human = Human(c.human, {x += 1.5f, 0});
        ASSERT_NE(human, nullptr);
        BaseBodyPartController* part = Part(human, "UpperBody");
        // Part and human get far more health than any row takes away. A death in this table
        // therefore comes from the strength of the impact, not from health running out.
        part->SetStartHealth(10000);
        human->currentHealth = 20000;
        human->isDied = false;
        part->OnContactBegin(Strike(c.impulse));
        EXPECT_NEAR(10000 - part->currentHealth, c.partDamage, 1e-2f);
        // The human loses exactly what the part loses; the share or the factor of nine is applied
        // once, before both are charged.
        EXPECT_NEAR(20000 - human->currentHealth, c.partDamage, 1e-2f);
        EXPECT_EQ(human->isDied, c.dies);
    }
}

TEST_F(BodyParts, SawsCutEachFamilyByItsOwnDamage) {
    float x = -6;
    struct Saw {
        ObjectId human;
        float expectHealth;  // after one saw on a part of health 200
    };
    // From 200, wood and plastic lose 150 and metal 30. The tomato arm is cut right through and
    // ends at -1, the same value that the health test gets for a negative health.
    const Saw saws[] = {{ObjectId::TomatoMan2, -1}, {ObjectId::WoodMan, 50}, {ObjectId::PlasticMan2, 50},
                        {ObjectId::MetalMan, 170}};
    for (const Saw& s : saws) {
        SCOPED_TRACE(engine::ToString(s.human));
        HumanController* human = Human(s.human, {x += 1.5f, 0});
        ASSERT_NE(human, nullptr);
        BaseBodyPartController* part = Part(human, "ArmBack");
        part->SetStartHealth(200);
        part->SawTrigger(part->transform()->position().xy(), nullptr);
        EXPECT_FLOAT_EQ(part->currentHealth, s.expectHealth);
    }
}

// ------------------------------------------------------------------ the picture

TEST_F(BodyParts, WoundsPaintStainsAndHolesIntoThePicture) {
    HumanController* human = Human(ObjectId::TomatoMan2);
    BaseBodyPartController* part = Part(human, "UpperBody");
    ASSERT_TRUE(part->textureSprite);
    const Vec2 centre = part->transform()->position().xy();
    // The pivot texel is the one under the part's own position, so a wound painted at the centre
    // lands on it. It has to be nearly opaque at first, or neither the stain nor the hole could be
    // told from an empty texel.
    const engine::Rgba8 texelBefore = part->textureSprite->GetPixel(part->pivotMatrixTexture.x, part->pivotMatrixTexture.y);
    ASSERT_GT(texelBefore.a, 200);
    const int opaque = OpaqueTexels(part);
    // Strength 0.3: a stain, no hole.
    part->BaseBodyPartController::ApplyEffectToTexture(centre, {255, 0, 0, 166}, 4, 0.3f);
    // A stain changes colour but leaves the count of opaque texels alone. Both paint calls name
    // the base class, so an override in a derived part does not run.
    EXPECT_EQ(OpaqueTexels(part), opaque);
    EXPECT_NE(part->textureSprite->GetPixel(part->pivotMatrixTexture.x, part->pivotMatrixTexture.y), texelBefore);
    // Strength 0.9, radius 10: a hole of radius 5.
    part->BaseBodyPartController::ApplyEffectToTexture(centre, {255, 0, 0, 166}, 10, 0.9f);
    const IntPoint c = part->pivotMatrixTexture;
    // The square reaches one texel past the hole, but only distances below 5 are checked, so
    // rounding at the rim does not matter. The texel 6 to the right must still be there, which
    // bounds the hole from outside.
    for (int i = -6; i <= 6; ++i)
        for (int j = -6; j <= 6; ++j) {
            const float d = std::sqrt(static_cast<float>(i * i + j * j));
            if (d < 5) EXPECT_EQ(part->textureSprite->GetPixel(c.x + i, c.y + j).a, 0) << i << "," << j;
        }
    EXPECT_GT(part->textureSprite->GetPixel(c.x + 6, c.y).a, 0);
    // Bleeding records five points at most.
    for (int i = 0; i < 7; ++i) part->BleedingEffect(centre + Vec2{0.01f * static_cast<float>(i), 0}, 2, 0.5f);
    EXPECT_EQ(part->cntPosBleeding, 5);
    // The first five points stay and later ones are dropped. Index 1 holds 0.01 from the second
    // call; if the list wrapped round, the seventh call would have left 0.06 there.
    EXPECT_NEAR(part->posTriggerBleedings[1].x, 0.01f, 1e-3f);
}

TEST_F(BodyParts, FireAndIceTravelTheJointsAtTheirPace) {
    struct Case {
        ObjectId human;
        bool ice;
        float step;
    };
    for (const Case& c : {Case{ObjectId::TomatoMan2, false, 0.2f}, Case{ObjectId::TomatoMan2, true, 0.15f},
                          Case{ObjectId::WoodMan, false, 0.2f}}) {
        SCOPED_TRACE(std::string(engine::ToString(c.human)) + (c.ice ? " ice" : " fire"));
        // Ice stands at 4, the burning tomato man at -4 and the wooden man at -2, so the three
        // humans, which all stay on the map, do not share a place.
        HumanController* human = Human(c.human, {c.ice ? 4.0f : -4.0f + (c.human == ObjectId::WoodMan ? 2.0f : 0.0f), 0});
        h.RunFrames(1);
        BaseBodyPartController* foot = Part(human, "FootFront");
        BaseBodyPartController* lowerLeg = Part(human, "LowerLegFront");
        BaseBodyPartController* upperLeg = Part(human, "UpperLegFront");
        auto state = [&](BaseBodyPartController* p) { return c.ice ? p->isFreeze : p->isBurning; };
        // The cast gives the null a type, so the overload that takes a body part is the one
        // called.
        if (c.ice) foot->Freeze(static_cast<BaseBodyPartController*>(nullptr));
        else foot->StartBurn(static_cast<BaseBodyPartController*>(nullptr));
        EXPECT_TRUE(state(foot));
        EXPECT_FALSE(state(lowerLeg));
        // The extra 0.03 carries the check just past each step. With a step of 0.2 the lower leg
        // catches at 0.2 and the upper leg at 0.4, while the checks fall at 0.23 and 0.43.
        h.RunGameSeconds(c.step + 0.03f);
        EXPECT_TRUE(state(lowerLeg));
        EXPECT_FALSE(state(upperLeg));
        h.RunGameSeconds(c.step);
        EXPECT_TRUE(state(upperLeg));
        // Eight more steps are enough for the spread to run up the leg, through the trunk and out
        // to the ends of the other limbs.
        h.RunGameSeconds(c.step * 8);
        for (auto& r : human->bodyParts) EXPECT_TRUE(state(r.Get())) << r->gameObject()->name();
        if (c.ice) {
            // A frozen limb is brittle; a thaw gives back the strength of its health.
            BaseBodyPartController* arm = Part(human, "ArmFront");
            // Freezing halves the break force from its full value, so the joint tears under half
            // the usual load.
            EXPECT_NEAR(arm->hingeJoint2d->breakForce(), arm->defHingeJointBreakForce * 0.5f, 1e-2f);
            arm->UnFreeze();
            EXPECT_NEAR(arm->hingeJoint2d->breakForce(), arm->defHingeJointBreakForce * arm->HealthRatio(), 1e-2f);
            // If the health ratio were 0, the line before would pass with a joint that has no
            // strength left; this check rules that out.
            EXPECT_GT(arm->hingeJoint2d->breakForce(), 0);
        } else {
            foot->StopBurn();
            EXPECT_FALSE(foot->isBurning);
        }
    }
}

TEST_F(BodyParts, AcidErodesThePictureOnceBySpreadAndPlasticIgnoresIt) {
    HumanController* human = Human(ObjectId::MetalMan);
    h.RunFrames(2);
    BaseBodyPartController* hand = Part(human, "HandFront");
    const int before = OpaqueTexels(hand);
    const float health = hand->currentHealth;
    hand->InjectAcid(hand->transform()->position());
    h.RunGameSeconds(1);
    EXPECT_LT(OpaqueTexels(hand), before);
    // The health may stay as it was or fall, but not rise; the small margin lets an unchanged
    // value pass.
    EXPECT_LT(hand->currentHealth, health + 1e-3f);
    EXPECT_TRUE(human->isDied) << "acid kills half a second later";
    EXPECT_EQ(hand->sourceInjectAcids.size(), 1u);
    // The same spread is not taken twice.
    hand->StartErodeInfection({0, 0}, hand->sourceInjectAcids.back());
    // Linked parts can hand the same spread back and forth. A part that already holds the source
    // must start no second routine for it, or the erosion would run twice.
    EXPECT_EQ(hand->corouErodes.size(), 1u);
    hand->StopAllCorouErode();
    // Stopping the erosion also empties the list of sources, not just the running routines.
    EXPECT_TRUE(hand->sourceInjectAcids.empty());
    // Plastic ignores acid.
    HumanController* plastic = Human(ObjectId::PlasticMan2, {3, 0});
    BaseBodyPartController* p = Part(plastic, "HandFront");
    const int opaque = OpaqueTexels(p);
    p->InjectAcid(p->transform()->position());
    h.RunGameSeconds(0.5f);
    EXPECT_EQ(OpaqueTexels(p), opaque);
}

TEST_F(BodyParts, PlasticMeltsWhileBurningAndStopsWhenTheFireIsPutOut) {
    HumanController* human = Human(ObjectId::PlasticMan2);
    h.RunFrames(1);
    auto* hand = dynamic_cast<BodyPartPlastic*>(Part(human, "HandFront"));
    ASSERT_NE(hand, nullptr);
    const int before = OpaqueTexels(hand);
    hand->StartBurn(static_cast<BaseBodyPartController*>(nullptr));
    EXPECT_TRUE(human->isDied) << "burning plastic kills at once";
    h.RunGameSeconds(2);
    // The count is taken right before the fire is put out, with no frame in between, so the
    // equality after two more seconds allows not a single further texel to melt.
    const int melting = OpaqueTexels(hand);
    EXPECT_LT(melting, before);
    hand->StopBurn();
    h.RunGameSeconds(2);
    EXPECT_EQ(OpaqueTexels(hand), melting) << "the melt stopped with the fire";
    // An empty picture starts no routine.
    auto* arm = dynamic_cast<BodyPartPlastic*>(Part(human, "ArmBack"));
    // The fire on the hand has had time to travel the joints, so the arm may be burning too. It is
    // put out and its flag cleared, so that the next StartBurn is a fresh start on a picture
    // without one visible texel.
    arm->StopBurn();
    arm->textureSprite->Fill({0, 0, 0, 0});
    arm->isBurning = false;
    arm->StartBurn(static_cast<BaseBodyPartController*>(nullptr));
    EXPECT_FALSE(arm->corouBurn.IsRunning());
    h.RunGameSeconds(0.5f);
    // The arm has nothing left to melt, yet its object must stay active; an empty picture alone
    // does not switch the part off.
    EXPECT_TRUE(arm->gameObject()->activeSelf());
}

// ------------------------------------------------------------------ custom parts

TEST_F(BodyParts, ModDataIsClampedAndBadPartsAreLeftOut) {
    HumanController* human = Human(ObjectId::TomatoMan2);
    BaseBodyPartController* arm = Part(human, "ArmFront");
    auto picture = engine::Texture::Create(20, 40);
    picture->Fill({10, 200, 10, 255});
    const std::vector<uint8_t> png = picture->EncodePNG();
    const float inf = std::numeric_limits<float>::infinity();

    DataModPart record;
    record.scaleTexture = 9;
    record.textureData = png;
    // Only the box and the last capsule are usable. The circle has a radius of -1 and the first
    // capsule an infinite size; both are left out, while the good shapes beside them are still
    // built.
    record.colliders = {DataColliderSave{ColliderShape::Box, {}, 0, 0, 0.2f, 0.4f, 0},
                        DataColliderSave{ColliderShape::Circle, {}, 0, 0, -1, 0, 0},
                        DataColliderSave{ColliderShape::Capsule, {}, 0, 0, inf, 0.2f, 0},
                        DataColliderSave{ColliderShape::Capsule, {}, 0.1f, 0, 0.4f, 0.2f, 0}};
    arm->ApplyModData(record);
    // The template's colliders are replaced, and the frame lets their removal finish, so the count
    // of 2 below covers the new shapes alone.
    h.RunFrames(1);
    EXPECT_EQ(arm->texWidth, 20);
    EXPECT_EQ(arm->texHeight, 40);
    // A larger scale means fewer pixels to a unit and so a larger picture: scale 2 would give 50.
    // The requested 9 is held to the largest scale allowed before the division.
    EXPECT_NEAR(arm->mSprite->pixelsPerUnit(), 100 / BaseBodyPartController::kMaxModScale, 1e-3f);
    EXPECT_EQ(arm->GetComponent<engine::SpriteRenderer>()->sprite(), arm->mSprite);
    EXPECT_EQ(arm->GetComponents<engine::Collider2D>().size(), 2u);

    record.scaleTexture = 0.01f;
    arm->ApplyModData(record);
    EXPECT_NEAR(arm->mSprite->pixelsPerUnit(), 100 / BaseBodyPartController::kMinModScale, 1e-2f);

    // Bytes that are no picture keep the picture the part has.
    const std::shared_ptr<engine::Sprite> kept = arm->mSprite;
    record.textureData = {1, 2, 3, 4, 5};
    record.colliders.clear();
    arm->ApplyModData(record);
    EXPECT_EQ(arm->mSprite, kept);
    // The size stays with the picture that was kept; bytes that cannot be decoded must not leave a
    // new width beside an old sprite.
    EXPECT_EQ(arm->texWidth, 20);
}

}  // namespace
