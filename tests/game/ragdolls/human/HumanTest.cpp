// The ragdoll human's own controller, driven through the real game: real templates, real
// Box2D, the live world placing the humans on the flat test map.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "game/core/utils/GameLayers.h"
#include "game/objects/base/IConnectPoint.h"
#include "game/objects/materials/MaterialsFixture.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/mods/maps/ModelObjectData.h"
#include "game/weapons/melee/AquilaController.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {

// A gun held with both hands: the front hand takes it at its second grip.
class TwoHandTestGun : public BaseObjectController, public IConnectPoint {
public:
    TW_COMPONENT_NAME(TwoHandTestGun)
    static void DescribeFields(engine::FieldBuilder<TwoHandTestGun>& f) {
        f.TypeName("TwoHandTestGun");
        f.Inherit<BaseObjectController>();
    }
    bool IsHumanCanHold() override { return true; }
    engine::Vec2 GetOffsetPoint2Connected() override { return {0.2f, 0}; }
};
TW_REGISTER_COMPONENT(TwoHandTestGun)

}  // namespace Tumblewick

namespace {

using namespace Tumblewick;
using engine::GameObject;

constexpr PartKey kHead{BodyPartType::Head, true};
constexpr PartKey kFootFront{BodyPartType::Foot, true};

class Human : public materialstest::MaterialsTest {
protected:
    void SetUp() override {
        MaterialsTest::SetUp();
        EnterMap(0);
    }
    HumanController* PlaceHuman(ObjectId id, engine::Vec2 at) {
        GameObject* g = Place(id, at);
        return g ? g->GetComponent<HumanController>() : nullptr;
    }
    // A loose object of component T on the weapon layer, registered with the live world.
    template <typename T>
    GameObject* MakeWeapon(const std::string& name, engine::Vec2 at) {
        GameObject* g = engine::CreateObject(name);
        g->SetLayer(engine::Layers::NameToLayer(GameLayers::Layer_Weapon));
        g->transform()->SetPosition(at);
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.08f});
        g->AddComponent<T>();
        World().AddObjectToList(g);
        return g;
    }
    static std::vector<engine::Rigidbody2D*> Bodies(HumanController* h) {
        return h->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(true);
    }
    static bool AllParts(HumanController* h, ObjectAction action, bool on) {
        for (auto& part : h->bodyParts)
            if (part && part->GetStateAction(action) != on) return false;
        return true;
    }
};

// --- building ---

TEST_F(Human, BuildsItsForceTablePartGraphAndDefaultForcesByMaterial) {
    struct Case {
        ObjectId id;
        float head, foot, walk;
    };
    const Case cases[] = {{ObjectId::TomatoMan2, 1, -0.6f, 1.1f},
                          {ObjectId::PlasticMan2, 0.9f, -0.55f, 1.2f},
                          {ObjectId::WoodMan, 0.9f, -0.55f, 1.2f},
                          {ObjectId::MetalMan, 0.93f, -0.55f, 1.2f}};
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.id));
        HumanController* h = PlaceHuman(c.id, {x += 3, 1.2f});
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->dictConstantForceParts.size(), 14u);
        for (auto& [key, force] : h->dictConstantForceParts) EXPECT_TRUE(force) << engine::ToString(key.bodyType);
        EXPECT_EQ(h->GetConstantForce(kHead), h->GetComponent<engine::ConstantForce2D>());
        EXPECT_EQ(h->bodyParts.size(), 14u);
        for (auto& part : h->bodyParts) EXPECT_EQ(part->humanController.Get(), h);
        // The upper body is the hub: head, middle body and both arms hang on it.
        BaseBodyPartController* chest = h->GetBodyPart({BodyPartType::UpperBody, true});
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->partsConnected.size(), 4u);
        const float m = GameMgr::instance->gameDataMgr->GetTotalMass(c.id);
        const float s = h->transform()->localScale().x;
        const float g = std::fabs(engine::Physics2D::gravity().y);
        EXPECT_NEAR(h->DefaultForce(BodyPartType::Head), m * s * g * c.head, 1e-3f);
        EXPECT_NEAR(h->DefaultForce(BodyPartType::Foot), m * s * g * c.foot, 1e-3f);
        EXPECT_FLOAT_EQ(h->scaleForceWalk, c.walk);
        EXPECT_NEAR(h->DefaultForce(BodyPartType::UpperBody),
                    8 * GameMgr::instance->gameDataMgr->GetBodyPartData(c.id, BodyPartType::UpperBody)->mass, 1e-4f);
        EXPECT_FLOAT_EQ(h->maxHealth, GameMgr::instance->gameDataMgr->GetTotalHealth(c.id));
        EXPECT_FLOAT_EQ(h->Health(), h->maxHealth);
        EXPECT_EQ(h->currentTeam, TeamType::None);
        EXPECT_FLOAT_EQ(h->currentRadiusAttack, 3);
        ASSERT_TRUE(h->goRangeAttack);
        EXPECT_FALSE(h->goRangeAttack->activeSelf());
        for (int i = 0; i < 20; ++i) {
            const engine::Vec3 p = h->GetRandomPosBody();
            const engine::Vec2 a = h->transform()->position().xy(), b = h->trLowerBody->position().xy();
            const float along = engine::Vec2::Dot(p.xy() - a, b - a) / (b - a).SqrLength();
            EXPECT_GE(along, -1e-4f);
            EXPECT_LE(along, 1 + 1e-4f);
            EXPECT_NEAR(engine::Vec2::Cross(p.xy() - a, b - a), 0, 1e-3f);
            EXPECT_EQ(p.z, 0);
        }
    }
}

// --- health ---

TEST_F(Human, DiesBelowTheThresholdOfItsMaterial) {
    struct Case {
        MaterialType material;
        float fraction;
        bool dies;
    };
    const Case cases[] = {{MaterialType::Meat, 0.76f, false},    {MaterialType::Meat, 0.6f, true},
                          {MaterialType::Plastic, 0.6f, true},    {MaterialType::Wood, 0.74f, true},
                          {MaterialType::Metal, 0.6f, false},     {MaterialType::Metal, 0.49f, true},
                          {MaterialType::Concrete, 0.0f, false},  {MaterialType::Fabric, 0.1f, false},
                          {MaterialType::None, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.material)) + " " + std::to_string(c.fraction));
        HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
        ASSERT_NE(h, nullptr);
        h->bodyMaterial = c.material;
        h->SetHealth(h->maxHealth * c.fraction);
        EXPECT_EQ(h->isDied, c.dies);
        // The standing targets follow the remaining health whatever the material.
        EXPECT_NEAR(h->TargetForce(BodyPartType::Head), h->DefaultForce(BodyPartType::Head) * c.fraction, 1e-3f);
        if (c.dies) {
            for (auto* f : h->gameObject()->GetComponentsInChildren<engine::ConstantForce2D>(true))
                EXPECT_FALSE(f->enabled());
        }
        engine::Destroy(h->gameObject());
        h = nullptr;
        this->h.RunFrames(1);
    }
}

TEST_F(Human, LosesControlThenDiesOnceAndReviveKeepsHealth) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    h->LostControll(1.0f);
    EXPECT_TRUE(h->isLostControll);
    h->LostControll(0.1f);  // the first time stays in force
    this->h.RunGameSeconds(0.5);
    EXPECT_FALSE(h->isDied);
    this->h.RunGameSeconds(0.7);
    EXPECT_TRUE(h->isDied);
    EXPECT_FALSE(h->GetConstantForce(kHead)->enabled());
    // Revived: the part clears the death, the human stands again with the health it had.
    h->SetHealth(h->maxHealth * 0.8f);
    h->isDied = false;
    h->StartRevive();
    EXPECT_FLOAT_EQ(h->Health(), h->maxHealth * 0.8f);
    EXPECT_TRUE(h->GetConstantForce(kHead)->enabled());
    EXPECT_TRUE(h->GetConstantForce(kFootFront)->enabled());
    EXPECT_FALSE(h->GetConstantForce({BodyPartType::UpperLeg, true})->enabled()) << "the legs stay without force";
    EXPECT_TRUE(h->tweenUpdateForceHead.IsActive());
    // The next hit below the threshold kills again at once.
    h->SetHealth(h->maxHealth * 0.7f);
    EXPECT_TRUE(h->isDied);
}

// --- balance, drag, movement ---

TEST_F(Human, LiftedGoesLimpAndSetDownStandsOnItsFeet) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(this->h.RunUntil([&] { return h->IsOnGround(); }, 200)) << "the feet find the ground";
    EXPECT_NEAR(h->TargetForce(BodyPartType::Head), h->DefaultForce(BodyPartType::Head), 1e-3f);
    h->BeginDrag();
    for (auto* body : Bodies(h)) EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    for (auto* joint : h->gameObject()->GetComponentsInChildren<engine::Joint2D>(true)) EXPECT_FALSE(joint->enabled());
    EXPECT_EQ(h->gameObject()->layer(), engine::Layers::NameToLayer(HumanController::kDragLayerName));
    // Lifted well clear of the ground and let go: limp in the air...
    for (auto* body : Bodies(h)) body->SetPosition(body->position() + engine::Vec2{0, 3});
    h->EndDrag();
    EXPECT_EQ(h->gameObject()->layer(), h->initLayer);
    for (auto* body : Bodies(h)) EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    for (auto* joint : h->gameObject()->GetComponentsInChildren<engine::Joint2D>(true)) EXPECT_TRUE(joint->enabled());
    this->h.RunFrames(3);
    EXPECT_FALSE(h->IsOnGround());
    EXPECT_EQ(h->TargetForce(BodyPartType::Head), 0);
    EXPECT_EQ(h->TargetForce(BodyPartType::Foot), 0);
    // ...and on its feet again once they touch the ground.
    ASSERT_TRUE(this->h.RunUntil([&] { return h->IsOnGround(); }, 200));
    EXPECT_NEAR(h->TargetForce(BodyPartType::Head), h->DefaultForce(BodyPartType::Head), 1e-3f);
    this->h.RunGameSeconds(0.5);
    EXPECT_NEAR(h->GetConstantForce(kHead)->force().y, h->DefaultForce(BodyPartType::Head), 1);
    EXPECT_NEAR(h->GetConstantForce(kFootFront)->force().y, h->DefaultForce(BodyPartType::Foot), 1);
}

TEST_F(Human, JoystickTurnsAndWalksAboveItsThreshold) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    this->h.RunGameSeconds(1);
    const float scale = std::fabs(h->ScaleX());
    struct Case {
        engine::Vec2 direction;
        float magnitude;
        bool walks;
        float facing;
    };
    const Case cases[] = {{{1, 0}, 0.2f, false, 1},  {{1, 0}, 0.21f, true, 1}, {{-1, 0}, 0.8f, true, -1},
                          {{-1, 0}, 0.0f, false, -1}, {{1, 0}, 0.0f, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction.x) + " " + std::to_string(c.magnitude));
        h->OnJoystickHold(c.direction, c.magnitude);
        EXPECT_EQ(h->isWalking, c.walks);
        EXPECT_EQ(AllParts(h, ObjectAction::Walk, c.walks), true);
        EXPECT_FLOAT_EQ(h->ScaleX(), scale * c.facing);
    }
    // A running walk is not started again.
    h->OnJoystickHold({1, 0}, 1);
    const engine::Tween step = h->tweenAnimation;
    h->OnJoystickHold({1, 0}, 1);
    EXPECT_EQ(h->tweenAnimation, step);
}

TEST_F(Human, WalkSwingsTheLegsStepAfterStep) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    this->h.RunGameSeconds(1);
    h->RunAnimWalk();
    auto* thighBack = h->GetConstantForce({BodyPartType::UpperLeg, false});
    const bool firstLeg = h->isWalkLegRight;
    const float opening = thighBack->torque();
    EXPECT_NE(opening, 0);
    this->h.RunGameSeconds(0.6);
    EXPECT_NE(h->isWalkLegRight, firstLeg) << "the other leg leads the next step";
    h->CleanAnim();
    EXPECT_FALSE(h->isWalking);
    EXPECT_EQ(thighBack->torque(), 0);
    EXPECT_FALSE(h->tweenAnimation.IsActive());
}

TEST_F(Human, JumpsOnlyOnTheGroundAndAlive) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    auto* body = h->GetComponent<engine::Rigidbody2D>();
    h->_isOnGround = false;
    h->Jump();
    EXPECT_LT(body->velocity().y, 10);
    h->_isOnGround = true;
    h->Jump();
    EXPECT_FLOAT_EQ(body->velocity().y, HumanController::kJumpSpeed);
    body->SetVelocity({0, 0});
    h->Dead();
    h->Jump();
    EXPECT_LT(body->velocity().y, 10);
}

TEST_F(Human, SitsAndCrawlsOneModeAtATime) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(this->h.RunUntil([&] { return h->IsOnGround(); }, 200));
    h->RunAnimSit();
    EXPECT_TRUE(AllParts(h, ObjectAction::Sit, true));
    EXPECT_NEAR(h->TargetForce(BodyPartType::Head), h->DefaultForce(BodyPartType::Head) / 3.5f, 1e-3f);
    EXPECT_FLOAT_EQ(h->GetConstantForce({BodyPartType::UpperLeg, true})->torque(),
                    GameMgr::instance->gameDataMgr->GetTotalMass(ObjectId::TomatoMan2));
    h->RunAnimCrawl();
    EXPECT_TRUE(AllParts(h, ObjectAction::Sit, false));
    EXPECT_TRUE(AllParts(h, ObjectAction::Crawl, true));
    EXPECT_TRUE(h->isCrawling);
    EXPECT_EQ(h->GetConstantForce(kHead)->force(), (engine::Vec2{100, 200}));
    const bool phase = h->isCrawlDown;
    this->h.RunGameSeconds(1.1);
    EXPECT_NE(h->isCrawlDown, phase) << "the crawl cycle turns over";
    h->CleanAnim();
    EXPECT_FALSE(h->isCrawling);
    EXPECT_TRUE(AllParts(h, ObjectAction::Crawl, false));
}

// --- weapons ---

TEST_F(Human, PicksTheNearestUnpinnedWeaponAndHoldsATwoHandedOneWithTwoJoints) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    const engine::Vec2 lower = h->trLowerBody->position().xy();
    GameObject* pinned = MakeWeapon<AquilaController>("PinnedBlade", lower + engine::Vec2{0.05f, 0});
    GameObject* gun = MakeWeapon<TwoHandTestGun>("Gun", lower + engine::Vec2{0.4f, 0});
    pinned->GetComponent<BaseObjectController>()->Pin(true);
    this->h.RunFrames(1);
    h->PickWeaponNearest(HumanController::kPickRadius);
    ASSERT_TRUE(h->IsHoldingWeapon());
    EXPECT_EQ(h->holdingWeapon.Get(), gun) << "the pinned blade is never taken";
    EXPECT_EQ(h->jointConnectWeapons.size(), 2u) << "a fixed joint to the back hand and a hinge to the front hand";
    EXPECT_TRUE(AllParts(h, ObjectAction::Active, true));
    EXPECT_EQ(gun->layer(), h->gameObject()->layer());
    // A second pick changes nothing while something is held.
    h->PickWeaponNearest(HumanController::kPickRadius);
    EXPECT_EQ(h->holdingWeapon.Get(), gun);
    h->DropWeapon();
    EXPECT_FALSE(h->IsHoldingWeapon());
    EXPECT_TRUE(h->jointConnectWeapons.empty());
    this->h.RunFrames(1);
    EXPECT_TRUE(gun->GetComponents<engine::Joint2D>().empty()) << "the weapon falls free";
    EXPECT_TRUE(AllParts(h, ObjectAction::Active, false));
}

TEST_F(Human, ADestroyedWeaponIsLetGo) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    GameObject* gun = MakeWeapon<TwoHandTestGun>("Gun", h->trLowerBody->position().xy());
    h->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
    ASSERT_TRUE(h->isHoldWeapon);
    engine::Destroy(gun);
    this->h.RunFrames(1);
    EXPECT_FALSE(h->isHoldWeapon);
    EXPECT_FALSE(h->IsHoldingWeapon());
    EXPECT_TRUE(h->jointConnectWeapons.empty());
    EXPECT_TRUE(AllParts(h, ObjectAction::Active, false));
}

TEST_F(Human, ADeadHumanTakesNothingAndKeepsAnOrdinaryWeapon) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    GameObject* gun = MakeWeapon<TwoHandTestGun>("Gun", h->trLowerBody->position().xy());
    h->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
    h->Dead();
    EXPECT_TRUE(h->IsHoldingWeapon()) << "death drops only a magic weapon";
    h->DropWeapon();
    h->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
    EXPECT_FALSE(h->IsHoldingWeapon());
}

// A stunned human switches its auto attack off: the throwing blade stays in its hand. Only
// switching the attack on throws it, and leaves the attack off.
TEST_F(Human, TheThrowingBladeIsThrownOnlyWhenTheAttackIsSwitchedOn) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    GameObject* blade = MakeWeapon<AquilaController>("Blade", h->trLowerBody->position().xy());
    h->HoldWeapon(blade->GetComponent<engine::Rigidbody2D>());
    ASSERT_TRUE(h->IsHoldingWeapon());
    h->AutoAttack(false);
    EXPECT_TRUE(h->IsHoldingWeapon());
    h->LostControll(5);
    EXPECT_TRUE(h->IsHoldingWeapon()) << "losing control does not fling the blade";
    h->AutoAttack(true);
    EXPECT_FALSE(h->IsHoldingWeapon());
    EXPECT_TRUE(AllParts(h, ObjectAction::AutoAttack, false));
    EXPECT_GT(std::fabs(blade->GetComponent<engine::Rigidbody2D>()->velocity().x), 1);
}

TEST_F(Human, AutoAttackFacesTheNearestEnemyAndSparesItsOwnSide) {
    struct Case {
        TeamType mine, theirs;
        bool turns;
    };
    const Case cases[] = {{TeamType::None, TeamType::Red, true},
                          {TeamType::Red, TeamType::Red, false},
                          {TeamType::Red, TeamType::Green, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.mine)) + " vs " + engine::ToString(c.theirs));
        HumanController* a = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
        HumanController* b = PlaceHuman(ObjectId::TomatoMan2, {-1.5f, 1.2f});
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        a->ChangeTeam(c.mine);
        b->ChangeTeam(c.theirs);
        ASSERT_GT(a->ScaleX(), 0);
        a->AutoAttack(true);
        EXPECT_TRUE(a->goRangeAttack->activeSelf());
        EXPECT_TRUE(AllParts(a, ObjectAction::AutoAttack, true));
        this->h.RunFrames(2);
        EXPECT_EQ(a->ScaleX() < 0, c.turns);
        a->AutoAttack(false);
        EXPECT_TRUE(AllParts(a, ObjectAction::AutoAttack, false));
        EXPECT_FALSE(a->corouAutoAttack.IsRunning());
        engine::Destroy(a->gameObject());
        engine::Destroy(b->gameObject());
        this->h.RunFrames(1);
    }
}

// --- side and saved values ---

TEST_F(Human, TheSideMovesTheHumanAndItsWeaponToTheSideLayer) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    GameObject* gun = MakeWeapon<TwoHandTestGun>("Gun", h->trLowerBody->position().xy());
    h->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
    const TeamType sides[] = {TeamType::Red, TeamType::Green, TeamType::Yellow};
    for (TeamType side : sides) {
        SCOPED_TRACE(engine::ToString(side));
        h->ChangeTeam(side);
        const int layer = GameLayers::layerTeamHuman[static_cast<size_t>(side)];
        ASSERT_GE(layer, 0);
        EXPECT_EQ(h->GetTeamType(), side);
        for (auto& part : h->bodyParts) EXPECT_EQ(part->gameObject()->layer(), layer);
        EXPECT_EQ(gun->layer(), layer);
        EXPECT_TRUE(h->spriteTeamFlag->gameObject()->activeSelf());
        EXPECT_FALSE(engine::Physics2D::GetLayerCollision(layer, layer)) << "a side does not meet itself";
    }
    h->ChangeTeam(TeamType::None);
    EXPECT_EQ(h->gameObject()->layer(), h->initLayer);
    EXPECT_EQ(gun->layer(), h->initLayer);
    EXPECT_FALSE(h->spriteTeamFlag->gameObject()->activeSelf());
}

TEST_F(Human, SavedValuesComeBackAndABadListChangesNothing) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    GameObject* gun = MakeWeapon<TwoHandTestGun>("SavedGun", h->trLowerBody->position().xy());
    h->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
    h->Dead();
    const auto saved = h->GetParasObject();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 3u);
    EXPECT_EQ(std::get<bool>((*saved)[0]), true);
    EXPECT_EQ(std::get<std::string>((*saved)[1]), "SavedGun");
    EXPECT_EQ(std::get<bool>((*saved)[2]), true);

    const ModelObjectData record;
    // A fresh human given the saved texts: dead, with the gun in its hands.
    HumanController* back = PlaceHuman(ObjectId::TomatoMan2, {3, 1.2f});
    ASSERT_NE(back, nullptr);
    h->DropWeapon();
    back->SetParasObject({"True", "SavedGun", "true"}, record);
    EXPECT_TRUE(back->isDied);
    EXPECT_EQ(back->holdingWeapon.Get(), gun);

    const std::vector<std::vector<std::string>> bad = {
        {}, {"True"}, {"True", "SavedGun"}, {"yes", "SavedGun", "True"}, {"True", "SavedGun", "1"}, {"", "", ""}};
    for (const auto& paras : bad) {
        SCOPED_TRACE(std::to_string(paras.size()) + " texts");
        HumanController* other = PlaceHuman(ObjectId::TomatoMan2, {-3, 1.2f});
        ASSERT_NE(other, nullptr);
        back->DropWeapon();
        other->SetParasObject(paras, record);
        EXPECT_FALSE(other->isDied);
        EXPECT_FALSE(other->IsHoldingWeapon());
        engine::Destroy(other->gameObject());
        this->h.RunFrames(1);
    }
    // A name no map object bears restores no weapon, but the rest still applies.
    HumanController* last = PlaceHuman(ObjectId::TomatoMan2, {-3, 1.2f});
    last->SetParasObject({"True", "NoSuchGun", "False"}, record);
    EXPECT_FALSE(last->IsHoldingWeapon());
    EXPECT_FALSE(last->isDied);
}

}  // namespace
