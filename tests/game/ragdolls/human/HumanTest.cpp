// The ragdoll human's own controller, driven through the real game: real templates, real
// Box2D, the live world placing the humans on the flat test map.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "game/core/data/DataMobHuman.h"
#include "game/core/utils/GameLayers.h"
#include "game/mods/maps/SaveLoadMapMgr.h"
#include "game/objects/base/IConnectPoint.h"
#include "game/ragdolls/RagdollFixture.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/mods/maps/ModelObjectData.h"
#include "game/tools/ParachuteController.h"
#include "game/weapons/melee/AquilaController.h"
#include "game/weapons/melee/WukongStaffController.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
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
    // Lets a human take this object in its hand; the tests pass it to HoldWeapon and
    // PickWeaponNearest.
    bool IsHumanCanHold() override { return true; }
    // The second grip lies 0.2 along x from the gun's own origin. This is the point that leads to
    // a second joint, for the front hand.
    engine::Vec2 GetOffsetPoint2Connected() override { return {0.2f, 0}; }
};
TW_REGISTER_COMPONENT(TwoHandTestGun)

// A one-hand gun that counts what the aiming asks of it.
class AimTestGun : public BaseObjectController {
public:
    TW_COMPONENT_NAME(AimTestGun)
    static void DescribeFields(engine::FieldBuilder<AimTestGun>& f) {
        f.TypeName("AimTestGun");
        f.Inherit<BaseObjectController>();
    }
    bool IsHumanCanHold() override { return true; }
    void Active() override { ++actives; }
    void Deactive() override { ++deactives; }
    void HoldActive() override { ++holds; }
    void StopHoldActive() override { ++stops; }
    // The counters start at zero with every new gun and are public, so the aiming test can compare
    // them after each call.
    int actives = 0, deactives = 0, holds = 0, stops = 0;
};
TW_REGISTER_COMPONENT(AimTestGun)

}  // namespace Tumblewick

namespace {

using namespace Tumblewick;
using engine::GameObject;

using namespace ragdolltest;

// Shared helpers for the human tests. The fixture's member h is the game harness, but most tests
// name their human h as well, which hides it. Inside those tests the harness is therefore reached
// as this->h.
class Human : public RagdollTest {
protected:
    // A loose object of component T on the weapon layer, registered with the live world.
    template <typename T>
    GameObject* MakeWeapon(const std::string& name, engine::Vec2 at) {
        GameObject* g = engine::CreateObject(name);
        g->SetLayer(engine::Layers::NameToLayer(GameLayers::Layer_Weapon));
        g->transform()->SetPosition(at);
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        // Without gravity a loose weapon stays at the distance the test chose, instead of falling
        // while frames run.
        body->SetGravityScale(0);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.08f});
        // The component is added last, when the layer, body and collider are already in place for
        // it to find.
        g->AddComponent<T>();
        // Registers the object with the world. The saved-values test depends on this, because it
        // restores a held weapon by looking up its name among the map's objects.
        World().AddObjectToList(g);
        return g;
    }
    // A loose parachute (its own body and collider) on the weapon layer.
    GameObject* MakeParachute(const std::string& name, engine::Vec2 at) {
        GameObject* g = MakeWeapon<ParachuteController>(name, at);
        // The accessory test reads the sorting order from this renderer, so a parachute needs one
        // in addition to what a weapon gets.
        g->AddComponent<engine::SpriteRenderer>();
        return g;
    }
    // A human at (0, 1.2) with a parachute on its upper body, landed and settled on its feet with
    // the parachute shut.
    void LandWithParachute(HumanController*& human, ParachuteController*& parachute) {
        // The two results are returned through reference parameters because ASSERT macros need a
        // function that returns void. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, since a
        // failed ASSERT here leaves just this helper and could leave the pointers null.
        human = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
        ASSERT_NE(human, nullptr);
        GameObject* chute = MakeParachute("Chute", {3, 2});
        engine::GameObject* upper = human->GetPart({BodyPartType::UpperBody, true})->gameObject();
        // The parachute is put on before the landing, so its component is present for the whole
        // time the human settles.
        ASSERT_TRUE(human->ApplyAccessories(chute, upper, {0, 0}));
        parachute = chute->GetComponent<ParachuteController>();
        ASSERT_TRUE(h.RunUntil([&] { return human->IsOnGround(); }, 200));
        // Settled: the first steps of standing up may hop it off the ground for a moment.
        h.RunGameSeconds(2);
        // Checked again after settling: the tests that follow knock the human off the ground, and
        // that means nothing unless it stands first.
        ASSERT_TRUE(human->IsOnGround());
        EXPECT_FALSE(parachute->IsOpen());
    }
    // Moves every body of the human by d (a lift or a knock off its feet).
    static void Shift(HumanController* h, engine::Vec2 d) {
        // Every body moves by the same amount, so the pose and the distances between jointed parts
        // stay as they were and no joint is stretched. Velocities are left alone.
        for (auto* body : Bodies(h)) body->SetPosition(body->position() + d);
    }
    static std::vector<engine::Rigidbody2D*> Bodies(HumanController* h) {
        return h->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(true);
    }
    static bool AllParts(HumanController* h, ObjectAction action, bool on) {
        // Empty entries are skipped, so a part that is gone does not count as a mismatch. One
        // present part with the other state is enough to return false.
        for (auto& part : h->bodyParts)
            if (part && part->GetStateAction(action) != on) return false;
        return true;
    }
};

// --- building ---

TEST_F(Human, BuildsItsForceTablePartGraphAndDefaultForcesByMaterial) {
    // The head and foot numbers are multiples of the human's weight; walk is the expected
    // scaleForceWalk.
    struct Case {
        ObjectId id;
        float head, foot, walk;
    };
    // A positive factor pushes up and a negative one pulls down. For TomatoMan2 the head is lifted
    // with the full weight, while the foot is pulled down with 0.6 of it, which stretches the body
    // upright.
    const Case cases[] = {{ObjectId::TomatoMan2, 1, -0.6f, 1.1f},
                          {ObjectId::PlasticMan2, 0.9f, -0.55f, 1.2f},
                          {ObjectId::WoodMan, 0.9f, -0.55f, 1.2f},
                          {ObjectId::MetalMan, 0.93f, -0.55f, 1.2f}};
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.id));
        // x is raised before use, so the four humans stand at -3, 0, 3 and 6, clear of one
        // another.
        HumanController* h = PlaceHuman(c.id, {x += 3, 1.2f});
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->dictConstantForceParts.size(), 14u);
        for (auto& [key, force] : h->dictConstantForceParts) EXPECT_TRUE(force) << engine::ToString(key.bodyType);
        // The head is the human's root object: its force component sits beside the controller.
        // That is why transform() of the human gives the head's position throughout these tests.
        EXPECT_EQ(h->GetConstantForce(kHead), h->GetComponent<engine::ConstantForce2D>());
        EXPECT_EQ(h->bodyParts.size(), 14u);
        // Every part must point back to its human, or a touch on a part could not reach the
        // controller.
        for (auto& part : h->bodyParts) EXPECT_EQ(part->humanController.Get(), h);
        // The upper body is the hub: head, middle body and both arms hang on it.
        BaseBodyPartController* chest = h->GetBodyPart({BodyPartType::UpperBody, true});
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->partsConnected.size(), 4u);
        // The expected force is mass * scale * gravity * factor. A mass of 2 at scale 1 under a
        // gravity of 10 gives 20 for a head factor of 1 and -12 for a foot factor of -0.6.
        const float m = GameMgr::instance->gameDataMgr->GetTotalMass(c.id);
        const float s = h->transform()->localScale().x;
        const float g = std::fabs(engine::Physics2D::gravity().y);
        EXPECT_NEAR(h->DefaultForce(BodyPartType::Head), m * s * g * c.head, 1e-3f);
        EXPECT_NEAR(h->DefaultForce(BodyPartType::Foot), m * s * g * c.foot, 1e-3f);
        EXPECT_FLOAT_EQ(h->scaleForceWalk, c.walk);
        // The upper body follows a different rule: 8 times the mass of that one part, with neither
        // scale nor gravity in it.
        EXPECT_NEAR(h->DefaultForce(BodyPartType::UpperBody),
                    8 * GameMgr::instance->gameDataMgr->GetBodyPartData(c.id, BodyPartType::UpperBody)->mass, 1e-4f);
        EXPECT_FLOAT_EQ(h->maxHealth, GameMgr::instance->gameDataMgr->GetTotalHealth(c.id));
        EXPECT_FLOAT_EQ(h->Health(), h->maxHealth);
        EXPECT_EQ(h->currentTeam, TeamType::None);
        EXPECT_FLOAT_EQ(h->currentRadiusAttack, 3);
        // The attack range object is built with the human but stays inactive until
        // AutoAttack(true) switches it on.
        ASSERT_TRUE(h->goRangeAttack);
        EXPECT_FALSE(h->goRangeAttack->activeSelf());
        // The position is random, so it is sampled 20 times. Each sample must lie on the straight
        // line from the head to the lower body.
        for (int i = 0; i < 20; ++i) {
            const engine::Vec3 p = h->GetRandomPosBody();
            const engine::Vec2 a = h->transform()->position().xy(), b = h->trLowerBody->position().xy();
            // The projection of p on the segment, as a fraction of its length: 0 at the head, 1 at
            // the lower body. With a = (0, 2), b = (0, 1) and p = (0, 1.5) it is 0.5 / 1 = 0.5.
            const float along = engine::Vec2::Dot(p.xy() - a, b - a) / (b - a).SqrLength();
            EXPECT_GE(along, -1e-4f);
            EXPECT_LE(along, 1 + 1e-4f);
            // The cross product is zero when p lies on the line through both ends. Together with
            // the range of the fraction, this puts p on the segment itself.
            EXPECT_NEAR(engine::Vec2::Cross(p.xy() - a, b - a), 0, 1e-3f);
            EXPECT_EQ(p.z, 0);
        }
    }
}

// --- health ---

TEST_F(Human, DiesBelowTheThresholdOfItsMaterial) {
    // The health left as a fraction of the maximum, and whether a body of this material dies of
    // it.
    struct Case {
        MaterialType material;
        float fraction;
        bool dies;
    };
    // Meat survives 0.76 and dies at 0.6, while metal survives 0.6 and dies at 0.49, so the same
    // health kills one and not the other. Concrete and None survive even a health of 0, and fabric
    // survives 0.1.
    const Case cases[] = {{MaterialType::Meat, 0.76f, false},    {MaterialType::Meat, 0.6f, true},
                          {MaterialType::Plastic, 0.6f, true},    {MaterialType::Wood, 0.74f, true},
                          {MaterialType::Metal, 0.6f, false},     {MaterialType::Metal, 0.49f, true},
                          {MaterialType::Concrete, 0.0f, false},  {MaterialType::Fabric, 0.1f, false},
                          {MaterialType::None, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.material)) + " " + std::to_string(c.fraction));
        HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
        ASSERT_NE(h, nullptr);
        // The same kind of human is used for every case and just its material is swapped, so the
        // material alone decides the outcome. It has to be set before SetHealth, which makes the
        // decision.
        h->bodyMaterial = c.material;
        h->SetHealth(h->maxHealth * c.fraction);
        // No frame runs in between: death is decided inside SetHealth.
        EXPECT_EQ(h->isDied, c.dies);
        // The standing targets follow the remaining health whatever the material.
        EXPECT_NEAR(h->TargetForce(BodyPartType::Head), h->DefaultForce(BodyPartType::Head) * c.fraction, 1e-3f);
        // Death switches off every constant force of the body, which leaves nothing to hold it
        // upright.
        if (c.dies) {
            for (auto* f : h->gameObject()->GetComponentsInChildren<engine::ConstantForce2D>(true))
                EXPECT_FALSE(f->enabled());
        }
        // The next case places a human on the same spot, so this one is destroyed and a frame is
        // run to let it go first.
        engine::Destroy(h->gameObject());
        h = nullptr;
        this->h.RunFrames(1);
    }
}

// Covers the way from lost control to death by timer, then revival, then a second death by damage.
// The order matters, because each stage starts from the state the last one left.
TEST_F(Human, LosesControlThenDiesOnceAndReviveKeepsHealth) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    // Starts a countdown to death. At 0.5 s the human must still live, which shows that the later
    // request for 0.1 s did not shorten the wait; at 1.2 s the first countdown of 1 s has run out.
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
    // The flag is cleared by hand before StartRevive. The health was set to 0.8 beforehand, and
    // revival must neither refill nor lower it.
    h->isDied = false;
    h->StartRevive();
    EXPECT_FLOAT_EQ(h->Health(), h->maxHealth * 0.8f);
    EXPECT_TRUE(h->GetConstantForce(kHead)->enabled());
    EXPECT_TRUE(h->GetConstantForce(kFootFront)->enabled());
    EXPECT_FALSE(h->GetConstantForce({BodyPartType::UpperLeg, true})->enabled()) << "the legs stay without force";
    // The running tween shows that the balance loop was started again, beyond merely enabling the
    // force components.
    EXPECT_TRUE(h->tweenUpdateForceHead.IsActive());
    // The next hit below the threshold kills again at once.
    h->SetHealth(h->maxHealth * 0.7f);
    // The 0.8 given at revival was enough to live and 0.7 is not. Death must work again after a
    // revival, with no flag left over from the first one.
    EXPECT_TRUE(h->isDied);
}

// --- balance, drag, movement ---

TEST_F(Human, LiftedGoesLimpAndSetDownStandsOnItsFeet) {
    // Two values are told apart here: TargetForce is what the balance aims for and changes at
    // once, while the force on the component needs some time to reach it.
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(this->h.RunUntil([&] { return h->IsOnGround(); }, 200)) << "the feet find the ground";
    EXPECT_NEAR(h->TargetForce(BodyPartType::Head), h->DefaultForce(BodyPartType::Head), 1e-3f);
    h->BeginDrag();
    // While dragged, the bodies are kinematic and the joints are off. Physics then does not pull
    // back on the positions that the drag, or this test, sets directly.
    for (auto* body : Bodies(h)) EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    for (auto* joint : h->gameObject()->GetComponentsInChildren<engine::Joint2D>(true)) EXPECT_FALSE(joint->enabled());
    EXPECT_EQ(h->gameObject()->layer(), engine::Layers::NameToLayer(HumanController::kDragLayerName));
    // Lifted well clear of the ground and let go: limp in the air...
    for (auto* body : Bodies(h)) body->SetPosition(body->position() + engine::Vec2{0, 3});
    h->EndDrag();
    // EndDrag must undo all three changes of BeginDrag: the layer, the body type and the joints. A
    // joint left off would let a limb fall away.
    EXPECT_EQ(h->gameObject()->layer(), h->initLayer);
    for (auto* body : Bodies(h)) EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    for (auto* joint : h->gameObject()->GetComponentsInChildren<engine::Joint2D>(true)) EXPECT_TRUE(joint->enabled());
    // A few frames let the ground check notice that the feet have left the ground.
    this->h.RunFrames(3);
    EXPECT_FALSE(h->IsOnGround());
    // In the air both targets are zero, so neither head nor feet are pushed and the body hangs
    // loose.
    EXPECT_EQ(h->TargetForce(BodyPartType::Head), 0);
    EXPECT_EQ(h->TargetForce(BodyPartType::Foot), 0);
    // ...and on its feet again once they touch the ground.
    ASSERT_TRUE(this->h.RunUntil([&] { return h->IsOnGround(); }, 200));
    EXPECT_NEAR(h->TargetForce(BodyPartType::Head), h->DefaultForce(BodyPartType::Head), 1e-3f);
    // Half a second for the applied force to climb back to its target. The tolerance is therefore
    // 1 here, against 0.001 for the target itself.
    this->h.RunGameSeconds(0.5);
    EXPECT_NEAR(h->GetConstantForce(kHead)->force().y, h->DefaultForce(BodyPartType::Head), 1);
    EXPECT_NEAR(h->GetConstantForce(kFootFront)->force().y, h->DefaultForce(BodyPartType::Foot), 1);
}

// The threshold is exclusive: a magnitude of 0.2 does not walk and 0.21 does.
TEST_F(Human, JoystickTurnsAndWalksAboveItsThreshold) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    this->h.RunGameSeconds(1);
    // The sign of the x scale is the facing and its size is the human's own scale, so the size is
    // stored once and multiplied by the expected side.
    const float scale = std::fabs(h->ScaleX());
    struct Case {
        engine::Vec2 direction;
        float magnitude;
        bool walks;
        float facing;
    };
    // The cases run in order on one human. The third leaves it walking left, so the fourth also
    // shows that a magnitude of 0 stops the walk. The fifth turns it back to the right without a
    // step: facing follows the direction even at magnitude 0.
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
    // Keeps the handle of the current step. Were the walk started anew by the second call,
    // tweenAnimation would hold a different tween.
    const engine::Tween step = h->tweenAnimation;
    h->OnJoystickHold({1, 0}, 1);
    EXPECT_EQ(h->tweenAnimation, step);
}

// Follows the walk from its first push through a change of leading leg to a clean stop.
TEST_F(Human, WalkSwingsTheLegsStepAfterStep) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    this->h.RunGameSeconds(1);
    h->RunAnimWalk();
    auto* thighBack = h->GetConstantForce({BodyPartType::UpperLeg, false});
    const bool firstLeg = h->isWalkLegRight;
    // Read with no frame run after RunAnimWalk, so the first step must put torque on the thigh
    // immediately.
    const float opening = thighBack->torque();
    EXPECT_NE(opening, 0);
    // Long enough for the lead to pass to the other leg. Since the flag flips between two values,
    // a wait that covered two changes would show the first leg again.
    this->h.RunGameSeconds(0.6);
    EXPECT_NE(h->isWalkLegRight, firstLeg) << "the other leg leads the next step";
    // Stopping must also take the torque off, or the thigh would keep turning after the walk has
    // ended.
    h->CleanAnim();
    EXPECT_FALSE(h->isWalking);
    EXPECT_EQ(thighBack->torque(), 0);
    EXPECT_FALSE(h->tweenAnimation.IsActive());
}

// Tries three states: alive in the air, alive on the ground, and dead on the ground. Just the
// second may jump.
TEST_F(Human, JumpsOnlyOnTheGroundAndAlive) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    auto* body = h->GetComponent<engine::Rigidbody2D>();
    // The ground state is set by hand. No frame runs before Jump, so the ground check cannot
    // overwrite it.
    h->_isOnGround = false;
    h->Jump();
    // The human has barely moved since it was placed, so an upward speed of 10 or more could come
    // just from a jump.
    EXPECT_LT(body->velocity().y, 10);
    h->_isOnGround = true;
    h->Jump();
    // Jump sets the head's vertical speed straight away instead of building it up with a force
    // over several frames.
    EXPECT_FLOAT_EQ(body->velocity().y, HumanController::kJumpSpeed);
    // Clears the speed of the successful jump, which would otherwise be mistaken for a second one.
    // The ground flag is still true, so death alone has to prevent the next jump.
    body->SetVelocity({0, 0});
    h->Dead();
    h->Jump();
    EXPECT_LT(body->velocity().y, 10);
}

// Goes straight from sitting to crawling with no CleanAnim in between, so each mode has to clear
// the other by itself.
TEST_F(Human, SitsAndCrawlsOneModeAtATime) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(this->h.RunUntil([&] { return h->IsOnGround(); }, 200));
    h->RunAnimSit();
    EXPECT_TRUE(AllParts(h, ObjectAction::Sit, true));
    // Sitting lowers the head's target to its default divided by 3.5: a default of 35 becomes 10,
    // too little to lift the body to its full height.
    EXPECT_NEAR(h->TargetForce(BodyPartType::Head), h->DefaultForce(BodyPartType::Head) / 3.5f, 1e-3f);
    EXPECT_FLOAT_EQ(h->GetConstantForce({BodyPartType::UpperLeg, true})->torque(),
                    GameMgr::instance->gameDataMgr->GetTotalMass(ObjectId::TomatoMan2));
    // Starting the crawl must take the Sit state off every part before Crawl counts as the one
    // active mode.
    h->RunAnimCrawl();
    EXPECT_TRUE(AllParts(h, ObjectAction::Sit, false));
    EXPECT_TRUE(AllParts(h, ObjectAction::Crawl, true));
    EXPECT_TRUE(h->isCrawling);
    // The crawl writes its own force straight to the head, with a part along x as well. Standing
    // balance is checked here through the y part.
    EXPECT_EQ(h->GetConstantForce(kHead)->force(), (engine::Vec2{100, 200}));
    const bool phase = h->isCrawlDown;
    // The crawl alternates between two phases. The wait is chosen to end in the other phase, not
    // back in the first.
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
    // Distances for picking are laid out from the lower body, not from the head at the root of the
    // human.
    const engine::Vec2 lower = h->trLowerBody->position().xy();
    // The blade is placed much nearer than the gun, 0.05 against 0.4. Going by distance alone the
    // human would take the blade, so the result shows that pinned objects are left out.
    GameObject* pinned = MakeWeapon<AquilaController>("PinnedBlade", lower + engine::Vec2{0.05f, 0});
    GameObject* gun = MakeWeapon<TwoHandTestGun>("Gun", lower + engine::Vec2{0.4f, 0});
    pinned->GetComponent<BaseObjectController>()->Pin(true);
    // One frame lets the new objects and the pin take effect before the search.
    this->h.RunFrames(1);
    h->PickWeaponNearest(HumanController::kPickRadius);
    ASSERT_TRUE(h->IsHoldingWeapon());
    EXPECT_EQ(h->holdingWeapon.Get(), gun) << "the pinned blade is never taken";
    EXPECT_EQ(h->jointConnectWeapons.size(), 2u) << "a fixed joint to the back hand and a hinge to the front hand";
    EXPECT_TRUE(AllParts(h, ObjectAction::Active, true));
    // A held weapon takes over the human's layer, and so collides by the same rules as the body
    // that carries it.
    EXPECT_EQ(gun->layer(), h->gameObject()->layer());
    // A second pick changes nothing while something is held.
    h->PickWeaponNearest(HumanController::kPickRadius);
    EXPECT_EQ(h->holdingWeapon.Get(), gun);
    // Dropping clears the human's own list at once, but the joint components are destroyed at a
    // later point of the frame. That is why a frame runs before the gun's components are counted.
    h->DropWeapon();
    EXPECT_FALSE(h->IsHoldingWeapon());
    EXPECT_TRUE(h->jointConnectWeapons.empty());
    this->h.RunFrames(1);
    EXPECT_TRUE(gun->GetComponents<engine::Joint2D>().empty()) << "the weapon falls free";
    EXPECT_TRUE(AllParts(h, ObjectAction::Active, false));
}

// Here nobody calls DropWeapon: the human must find out by itself that the object in its hand is
// gone.
TEST_F(Human, ADestroyedWeaponIsLetGo) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    GameObject* gun = MakeWeapon<TwoHandTestGun>("Gun", h->trLowerBody->position().xy());
    h->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
    ASSERT_TRUE(h->isHoldWeapon);
    engine::Destroy(gun);
    // Within a single frame the flag, the reference, the joint list and the Active state of the
    // parts must all be cleared together. If one stayed behind, the human would be stuck between
    // holding and free.
    this->h.RunFrames(1);
    EXPECT_FALSE(h->isHoldWeapon);
    EXPECT_FALSE(h->IsHoldingWeapon());
    EXPECT_TRUE(h->jointConnectWeapons.empty());
    EXPECT_TRUE(AllParts(h, ObjectAction::Active, false));
}

// Separates two rules: death does not open the hand for this gun, yet a dead human cannot take a
// weapon.
TEST_F(Human, ADeadHumanTakesNothingAndKeepsAnOrdinaryWeapon) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    GameObject* gun = MakeWeapon<TwoHandTestGun>("Gun", h->trLowerBody->position().xy());
    h->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
    h->Dead();
    EXPECT_TRUE(h->IsHoldingWeapon()) << "death drops only a magic weapon";
    // An explicit drop still works on a dead human. It also empties the hand, so the refusal that
    // follows comes from death and not from a hand already full.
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
    // Switching off an attack that was not on is the simplest case and must not throw either.
    h->AutoAttack(false);
    EXPECT_TRUE(h->IsHoldingWeapon());
    // Losing control switches the attack off from inside the controller. The 5 s delay keeps death
    // out of this test, which runs no frames.
    h->LostControll(5);
    EXPECT_TRUE(h->IsHoldingWeapon()) << "losing control does not fling the blade";
    h->AutoAttack(true);
    EXPECT_FALSE(h->IsHoldingWeapon());
    // The parts fall back to the off state after the throw, although the call asked for on: with
    // the blade gone there is nothing left to attack with.
    EXPECT_TRUE(AllParts(h, ObjectAction::AutoAttack, false));
    // The size of the speed is compared, not its sign, since the throw may go to either side. A
    // blade merely dropped would have little speed along x.
    EXPECT_GT(std::fabs(blade->GetComponent<engine::Rigidbody2D>()->velocity().x), 1);
}

TEST_F(Human, AutoAttackFacesTheNearestEnemyAndSparesItsOwnSide) {
    // mine belongs to the human that attacks, theirs to the one standing behind it; turns tells
    // whether the attacker should face about.
    struct Case {
        TeamType mine, theirs;
        bool turns;
    };
    // A human without a side treats Red as an enemy. Red spares Red and turns on Green.
    const Case cases[] = {{TeamType::None, TeamType::Red, true},
                          {TeamType::Red, TeamType::Red, false},
                          {TeamType::Red, TeamType::Green, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.mine)) + " vs " + engine::ToString(c.theirs));
        HumanController* a = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
        // The second human stands 1.5 to the left, within the attack radius of 3, while the first
        // one faces right. Turning left is thus a visible sign that it was chosen as a target.
        HumanController* b = PlaceHuman(ObjectId::TomatoMan2, {-1.5f, 1.2f});
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // Sides are set before the attack is switched on, so the first search already sees them.
        a->ChangeTeam(c.mine);
        b->ChangeTeam(c.theirs);
        ASSERT_GT(a->ScaleX(), 0);
        a->AutoAttack(true);
        EXPECT_TRUE(a->goRangeAttack->activeSelf());
        EXPECT_TRUE(AllParts(a, ObjectAction::AutoAttack, true));
        // The search runs over frames and not inside AutoAttack, so it needs a moment to find the
        // enemy and turn.
        this->h.RunFrames(2);
        EXPECT_EQ(a->ScaleX() < 0, c.turns);
        a->AutoAttack(false);
        EXPECT_TRUE(AllParts(a, ObjectAction::AutoAttack, false));
        // Switching off must stop the coroutine as well as the flags, or the search would go on
        // turning the human.
        EXPECT_FALSE(a->corouAutoAttack.IsRunning());
        // Both humans go before the next case, as a leftover one would be found by the next
        // search.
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
    // One human passes through the three sides without returning to None in between, so each
    // change must replace the previous layer completely.
    const TeamType sides[] = {TeamType::Red, TeamType::Green, TeamType::Yellow};
    for (TeamType side : sides) {
        SCOPED_TRACE(engine::ToString(side));
        h->ChangeTeam(side);
        // The layer table is indexed by the number of the side. A negative entry would mean that
        // the layer was not found, so it is ruled out before it is used.
        const int layer = GameLayers::layerTeamHuman[static_cast<size_t>(side)];
        ASSERT_GE(layer, 0);
        EXPECT_EQ(h->GetTeamType(), side);
        for (auto& part : h->bodyParts) EXPECT_EQ(part->gameObject()->layer(), layer);
        EXPECT_EQ(gun->layer(), layer);
        EXPECT_TRUE(h->spriteTeamFlag->gameObject()->activeSelf());
        // Members of one side share a layer, and that layer is set not to collide with itself.
        // They pass through one another instead of bumping.
        EXPECT_FALSE(engine::Physics2D::GetLayerCollision(layer, layer)) << "a side does not meet itself";
    }
    h->ChangeTeam(TeamType::None);
    EXPECT_EQ(h->gameObject()->layer(), h->initLayer);
    // The gun returns to the human's first layer, not to the weapon layer it was created on,
    // because it is still in the hand.
    EXPECT_EQ(gun->layer(), h->initLayer);
    EXPECT_FALSE(h->spriteTeamFlag->gameObject()->activeSelf());
}

// Writes the values of a dead, armed human, gives them to a second one, then tries lists that must
// be refused as a whole.
TEST_F(Human, SavedValuesComeBackAndABadListChangesNothing) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    GameObject* gun = MakeWeapon<TwoHandTestGun>("SavedGun", h->trLowerBody->position().xy());
    h->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
    h->Dead();
    const auto saved = h->GetParasObject();
    ASSERT_TRUE(saved);
    // 4 values of the human and 15 of the head part make 19. The human's own come first, so the
    // indexes below do not depend on what a part stores.
    ASSERT_EQ(saved->size(), 4u + 15u) << "the human's four values, then the head part's own";
    EXPECT_EQ(std::get<bool>((*saved)[0]), true);
    EXPECT_EQ(std::get<std::string>((*saved)[1]), "SavedGun");
    // This third value is the death flag: in the last case below, True first and False third
    // leaves the human alive.
    EXPECT_EQ(std::get<bool>((*saved)[2]), true);
    EXPECT_EQ(std::get<std::string>((*saved)[3]), "None") << "the side";

    const ModelObjectData record;
    // A fresh human given the saved texts: dead, with the gun in its hands.
    HumanController* back = PlaceHuman(ObjectId::TomatoMan2, {3, 1.2f});
    ASSERT_NE(back, nullptr);
    // The gun has to be free before another human can take it from the saved name.
    h->DropWeapon();
    // Three texts are enough, since the side may be left out. The lower-case true shows that the
    // reading of truth values does not depend on capitals.
    back->SetParasObject({"True", "SavedGun", "true"}, record);
    EXPECT_TRUE(back->isDied);
    EXPECT_EQ(back->holdingWeapon.Get(), gun);

    // Lists that are too short, texts that are no truth value (yes, 1), and an unknown side. The
    // last list begins with three good texts, so a human that stays alive and unarmed shows that
    // everything is checked before anything is applied.
    const std::vector<std::vector<std::string>> bad = {
        {}, {"True"}, {"True", "SavedGun"}, {"yes", "SavedGun", "True"}, {"True", "SavedGun", "1"}, {"", "", ""},
        {"True", "SavedGun", "True", "Purple"}};
    for (const auto& paras : bad) {
        SCOPED_TRACE(std::to_string(paras.size()) + " texts");
        HumanController* other = PlaceHuman(ObjectId::TomatoMan2, {-3, 1.2f});
        ASSERT_NE(other, nullptr);
        // Frees the gun on the first pass, so that a bad list which did take effect could really
        // seize it. On later passes the hand is already empty.
        back->DropWeapon();
        other->SetParasObject(paras, record);
        EXPECT_FALSE(other->isDied);
        EXPECT_FALSE(other->IsHoldingWeapon());
        engine::Destroy(other->gameObject());
        this->h.RunFrames(1);
    }
    // A name no map object bears restores no weapon, but the rest still applies.
    HumanController* last = PlaceHuman(ObjectId::TomatoMan2, {-3, 1.2f});
    // Here the weapon cannot be found but the list itself is well formed, so it is not treated as
    // a bad one.
    last->SetParasObject({"True", "NoSuchGun", "False"}, record);
    EXPECT_FALSE(last->IsHoldingWeapon());
    EXPECT_FALSE(last->isDied);
}

// --- accessories ---

TEST_F(Human, OneAccessoryPerPartAndANewOneOnceTheFirstIsGone) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    GameObject* chest = h->GetPart({BodyPartType::UpperBody, true})->gameObject();
    GameObject* first = MakeParachute("First", {3, 2});
    GameObject* second = MakeParachute("Second", {4, 2});
    // The third argument is the place on the part, in the part's own coordinates, as the local
    // position checked below shows.
    ASSERT_TRUE(h->ApplyAccessories(first, chest, {0.05f, -0.02f}));
    EXPECT_EQ(first->parent(), chest);
    EXPECT_EQ(first->layer(), h->gameObject()->layer());
    EXPECT_NEAR(first->transform()->localPosition().x, 0.05f, 1e-5f);
    EXPECT_NEAR(first->transform()->localPosition().y, -0.02f, 1e-5f);
    // Once worn, the accessory has a local scale of 1 and so follows the size of the part it hangs
    // on.
    EXPECT_EQ(first->transform()->localScale(), (engine::Vec3{1, 1, 1}));
    // Two steps above the part in drawing order: a chest drawn at 5 gives an accessory drawn at 7,
    // in front of it.
    EXPECT_EQ(first->GetComponent<engine::SpriteRenderer>()->sortingOrder(),
              chest->GetComponent<engine::SpriteRenderer>()->sortingOrder() + 2);
    // The body is gone after the next frame. The accessory then moves as a child of the chest and
    // is no longer simulated by itself.
    this->h.RunFrames(1);
    EXPECT_EQ(first->GetComponent<engine::Rigidbody2D>(), nullptr) << "a worn accessory has no body of its own";

    EXPECT_FALSE(h->ApplyAccessories(second, chest, {0, 0})) << "the chest already wears one";
    // A refused accessory must stay as it was, with no parent, so that it can still go on another
    // part.
    EXPECT_EQ(second->parent(), nullptr);
    // Another part still takes one.
    EXPECT_TRUE(h->ApplyAccessories(second, h->GetPart({BodyPartType::MiddleBody, true})->gameObject(), {0, 0}));

    // Destroys the worn one without telling the human, which leaves an entry for an object that no
    // longer exists.
    engine::Destroy(first);
    this->h.RunFrames(1);
    GameObject* third = MakeParachute("Third", {5, 2});
    EXPECT_TRUE(h->ApplyAccessories(third, chest, {0, 0})) << "the stale entry of a destroyed accessory goes";
    EXPECT_EQ(third->parent(), chest);
    // The third on the chest and the second on the middle body. The entry of the first was
    // replaced and not kept beside them.
    EXPECT_EQ(h->dictAccessoriesBody.Count(), 2u);
}

TEST_F(Human, PicksTheNearestLooseAccessoryOntoAFreePartOfItsKind) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->PickAccessoryNearest(HumanController::kPickRadius)) << "nothing in reach";
    const engine::Vec2 lower = h->trLowerBody->position().xy();
    // Three parachutes at 0.2, 0.5 and 3 from the lower body: two within reach and one beyond it.
    GameObject* nearer = MakeParachute("Nearer", lower + engine::Vec2{0.2f, 0});
    GameObject* farther = MakeParachute("Farther", lower + engine::Vec2{0.5f, 0});
    GameObject* outOfReach = MakeParachute("OutOfReach", lower + engine::Vec2{3, 0});
    this->h.RunFrames(1);
    ASSERT_TRUE(h->PickAccessoryNearest(HumanController::kPickRadius));
    GameObject* chest = h->GetPart({BodyPartType::UpperBody, true})->gameObject();
    EXPECT_EQ(nearer->parent(), chest) << "the parachute goes on the upper body";
    EXPECT_EQ(farther->parent(), nullptr);
    // The only upper body wears one now: the next nearest finds no free part.
    this->h.RunFrames(1);
    // The farther one is in reach, but it belongs on the upper body and that place is taken. It is
    // left alone and not put on some other part.
    EXPECT_FALSE(h->PickAccessoryNearest(HumanController::kPickRadius));
    EXPECT_EQ(farther->parent(), nullptr);
    EXPECT_EQ(outOfReach->parent(), nullptr);
}

// --- the parachute ---

TEST_F(Human, TheParachuteOpensWhenAStandingHumanLeavesTheGroundAndClosesOnLanding) {
    HumanController* h = nullptr;
    ParachuteController* parachute = nullptr;
    ASSERT_NO_FATAL_FAILURE(LandWithParachute(h, parachute));
    // The two seconds of settling in the helper give the human enough time on the ground, so this
    // first lift counts as leaving it after standing.
    Shift(h, {0, 6});
    ASSERT_TRUE(this->h.RunUntil([&] { return !h->IsOnGround(); }, 20));
    EXPECT_TRUE(parachute->IsOpen()) << "knocked off its feet after standing";
    // The limit is far longer than for the lift, because the fall from 6 units with an open
    // parachute takes many more frames.
    ASSERT_TRUE(this->h.RunUntil([&] { return h->IsOnGround(); }, 600)) << "lands again";
    EXPECT_FALSE(parachute->IsOpen());
    // Off its feet again right after landing: not yet 0.2 s on the ground, the parachute stays shut.
    Shift(h, {0, 6});
    // The same lift as before with a different result: what differs is how long the human had
    // stood beforehand.
    ASSERT_TRUE(this->h.RunUntil([&] { return !h->IsOnGround(); }, 20));
    EXPECT_FALSE(parachute->IsOpen());
}

TEST_F(Human, AParachuteHeldByThePlayerOpensWhenReleasedInTheAir) {
    HumanController* h = nullptr;
    ParachuteController* parachute = nullptr;
    ASSERT_NO_FATAL_FAILURE(LandWithParachute(h, parachute));
    // The finger takes hold of a hand, yet the flag is set on the whole human: the part passes the
    // touch on to its controller.
    BaseBodyPartController* hand = h->GetBodyPart({BodyPartType::Hand, true});
    hand->HoldObject();
    EXPECT_TRUE(h->isPlayerHolding);
    Shift(h, {0, 8});
    ASSERT_TRUE(this->h.RunUntil([&] { return !h->IsOnGround(); }, 20));
    // Long enough for a parachute to open if it were allowed to, while the 8 units of height keep
    // the human off the ground.
    this->h.RunGameSeconds(0.3);
    EXPECT_FALSE(parachute->IsOpen()) << "not while the finger holds the human";
    // If the human had already landed, letting go could not open the parachute and the check after
    // it would mean nothing.
    ASSERT_FALSE(h->IsOnGround());
    hand->DropObject();
    EXPECT_FALSE(h->isPlayerHolding);
    EXPECT_TRUE(parachute->IsOpen()) << "let go in the air";
}

// --- seats ---

TEST_F(Human, SeatedOnceAndNoWalkingEvenAfterTheSeatJointBroke) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    this->h.RunGameSeconds(0.5);
    // Builds a seat body with a child point that marks where the sitter goes, 0.1 to the side and
    // 0.3 above the seat's origin.
    auto makeSeat = [](const std::string& name, engine::Vec2 at) {
        GameObject* seat = engine::CreateObject(name);
        seat->transform()->SetPosition(at);
        auto* body = seat->AddComponent<engine::Rigidbody2D>();
        // A kinematic body is moved by neither gravity nor the sitter's weight, so the seat stays
        // where it was put.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        GameObject* point = engine::CreateObject("SeatPoint", seat);
        point->transform()->SetLocalPosition(engine::Vec3{0.1f, 0.3f, 0});
        return body;
    };
    engine::Rigidbody2D* seat = makeSeat("Seat", {4, 2});
    engine::Rigidbody2D* other = makeSeat("OtherSeat", {-4, 2});
    engine::Transform* point = seat->transform()->Find("SeatPoint");
    ASSERT_NE(point, nullptr);
    // Seats the human at the point on the given body; the last argument becomes the height scale
    // of the human.
    h->ApplyToChair(seat, point, 0.8f);
    EXPECT_TRUE(h->isConnectedChair);
    // Both balance loops stop on sitting down. Left running, they would write standing forces over
    // the seated ones checked next.
    EXPECT_FALSE(h->tweenUpdateForceHead.IsActive());
    EXPECT_FALSE(h->tweenCheckOnGround.IsActive());
    // Seated, the head gets half its default lift and the feet none: a default of 20 becomes 10.
    EXPECT_NEAR(h->GetConstantForce(kHead)->force().y, h->DefaultForce(BodyPartType::Head) * 0.5f, 1e-3f);
    EXPECT_EQ(h->GetConstantForce(kFootFront)->force(), (engine::Vec2{0, 0}));
    EXPECT_NEAR(h->transform()->localScale().y, 0.8f, 1e-5f);
    GameObject* lower = h->trLowerBody->gameObject();
    auto joints = lower->GetComponents<engine::FixedJoint2D>();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0]->connectedBody(), seat);
    // The joint gives way at 400 times the human's total mass: a mass of 2 breaks loose at 800, so
    // heavier humans are held more firmly.
    EXPECT_FLOAT_EQ(joints[0]->breakForce(),
                    GameMgr::instance->gameDataMgr->GetTotalMass(ObjectId::TomatoMan2) * 400);
    // A second seat does nothing.
    h->ApplyToChair(other, other->transform()->Find("SeatPoint"), 1.5f);
    // Neither a second joint nor the new scale of 1.5 may appear, which shows that the call ended
    // before changing anything.
    EXPECT_EQ(lower->GetComponents<engine::FixedJoint2D>().size(), 1u);
    EXPECT_NEAR(h->transform()->localScale().y, 0.8f, 1e-5f);
    // The seat joint breaks: still seated for good.
    engine::Destroy(joints[0]);
    this->h.RunFrames(2);
    EXPECT_TRUE(h->isConnectedChair);
    // The walk is asked for after the joint has gone. The seated flag blocks it, not the joint,
    // and the wait is longer than the 0.6 s within which a walking human changes legs.
    h->RunAnimWalk();
    this->h.RunGameSeconds(0.7);
    for (PartKey leg : {PartKey{BodyPartType::UpperLeg, true}, PartKey{BodyPartType::UpperLeg, false},
                        PartKey{BodyPartType::LowerLeg, true}, PartKey{BodyPartType::LowerLeg, false}})
        EXPECT_EQ(h->GetConstantForce(leg)->torque(), 0) << "no walk step on " << engine::ToString(leg.bodyType);
    EXPECT_FALSE(h->tweenAnimation.IsActive());
    // The end of a drag puts an ordinary human back on its feet, so it is one more way by which
    // the balance loops could have come back.
    h->EndDrag();
    EXPECT_FALSE(h->tweenUpdateForceHead.IsActive()) << "the balance loops stay off";
}

// --- aiming ---

TEST_F(Human, AimsAGunWithATargetJointAndLetsItGo) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    h->StartAimTarget();  // nothing held: nothing happens
    EXPECT_FALSE(h->targetJointAim);
    GameObject* g = MakeWeapon<AimTestGun>("Gun", h->trLowerBody->position().xy());
    auto* gun = g->GetComponent<AimTestGun>();
    h->HoldWeapon(g->GetComponent<engine::Rigidbody2D>());
    ASSERT_TRUE(h->IsHoldingWeapon());
    h->StartAimTarget();
    ASSERT_TRUE(h->targetJointAim);
    // The joint is added to the weapon and not to the hand, so the gun is pulled toward the target
    // and the arm follows it.
    EXPECT_EQ(h->targetJointAim->gameObject(), g);
    EXPECT_EQ(gun->actives, 1);
    EXPECT_EQ(gun->holds, 1);
    engine::TargetJoint2D* joint = h->targetJointAim.Get();
    // A repeated start must reuse the joint. Two joints on one gun would pull it toward two
    // targets.
    h->StartAimTarget();
    EXPECT_EQ(h->targetJointAim.Get(), joint) << "one aim joint";
    EXPECT_EQ(g->GetComponents<engine::TargetJoint2D>().size(), 1u);
    const engine::Vec2 aim = h->trLowerBody->position().xy() + engine::Vec2{2.2f, 0.5f};
    h->AimTarget(aim);
    EXPECT_EQ(joint->target(), aim);
    // The anchor lies along the gun's x axis at the distance from the lower body to the target,
    // less 0.2. For the offset (2.2, 0.5) the distance is about 2.256, so the anchor is at about
    // 2.056.
    const float d = std::fabs(engine::Vec2::Distance(aim, h->trLowerBody->position().xy()) - 0.2f);
    EXPECT_NEAR(joint->anchor().x, d, 1e-4f);
    EXPECT_NEAR(joint->anchor().y, 0, 1e-6f);
    h->StopAimTarget();
    EXPECT_FALSE(h->targetJointAim);
    EXPECT_EQ(gun->deactives, 1);
    // At least one stop is asked for, not exactly one, because releasing the trigger more than
    // once does no harm to what is tested here.
    EXPECT_GE(gun->stops, 1);
    this->h.RunFrames(1);
    EXPECT_TRUE(g->GetComponents<engine::TargetJoint2D>().empty());
    // A dead human aims at nothing.
    h->Dead();
    // The gun is still in the hand after death, so the refusal comes from death and not from an
    // empty hand as at the start of the test.
    h->StartAimTarget();
    EXPECT_FALSE(h->targetJointAim);
}

// Runs the whole aiming cycle, start, aim and stop, for the two weapons that must get no target
// joint at any point.
TEST_F(Human, TheMagicBookAndTheStaffAreAimedWithoutAJoint) {
    struct Case {
        const char* name;
        bool staff;
    };
    for (const Case c : {Case{"Book", false}, Case{"Staff", true}}) {
        SCOPED_TRACE(c.name);
        HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
        ASSERT_NE(h, nullptr);
        GameObject* g = c.staff ? MakeWeapon<WukongStaffController>(c.name, h->trLowerBody->position().xy())
                                : MakeWeapon<AimTestGun>(c.name, h->trLowerBody->position().xy());
        // The id is set before the weapon is held or aimed. The book is the ordinary test gun with
        // another id, so the id alone makes it an exception.
        g->GetComponent<BaseObjectController>()->objectID = c.staff ? ObjectId::WukongStaff : ObjectId::Magicbook;
        h->HoldWeapon(g->GetComponent<engine::Rigidbody2D>());
        ASSERT_TRUE(h->IsHoldingWeapon());
        h->StartAimTarget();
        h->AimTarget(h->trLowerBody->position().xy() + engine::Vec2{2, 0});
        EXPECT_FALSE(h->targetJointAim);
        EXPECT_TRUE(g->GetComponents<engine::TargetJoint2D>().empty());
        h->StopAimTarget();
        engine::Destroy(h->gameObject());
        // The weapon is an object of its own and would outlive the human, so it is destroyed as
        // well before the next case.
        engine::Destroy(g);
        this->h.RunFrames(1);
    }
}

// --- the zombie liquid ---

TEST_F(Human, TheZombieLiquidStainsMostPartsBlack) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    // The summed brightness of a part's picture.
    auto brightness = [](BaseBodyPartController* part) {
        long sum = 0;
        const auto& t = part->textureSprite;
        // A part with no picture counts as 0 both before and after, so it can never be taken for a
        // stained one.
        if (!t) return sum;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) {
                const engine::Rgba8 c = t->GetPixel(x, y);
                sum += c.r + c.g + c.b;
            }
        return sum;
    };
    std::vector<long> before;
    // The brightness is taken per part and in the order of bodyParts, so the second pass can
    // compare by index.
    for (auto& part : h->bodyParts) before.push_back(brightness(part.Get()));
    h->InjectZombieLiquid();
    int stained = 0;
    for (size_t i = 0; i < h->bodyParts.size(); ++i)
        if (brightness(h->bodyParts[i].Get()) < before[i]) ++stained;
    // Each part is stained with a chance of 0.8.
    EXPECT_GE(stained, 7);
    // With 14 parts and a chance of 0.8, about 11 are stained on average. The lower bound of 7
    // leaves room for chance, and the upper bound is simply the number of parts.
    EXPECT_LE(stained, 14);
    EXPECT_FALSE(h->isDied) << "the liquid only marks the body";
}

// --- side ---

TEST_F(Human, NoSideBringsTheHumanAndItsWeaponBackToTheirOwnLayer) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    const int own = h->initLayer;
    ASSERT_EQ(h->gameObject()->layer(), own);
    // Joining a side with nothing in hand moves only the human.
    GameObject* loose = MakeWeapon<TwoHandTestGun>("Loose", {4, 2});
    // Remembers the layer of a gun nobody holds, to show that a change of side moves held weapons
    // and not those lying about.
    const int looseLayer = loose->layer();
    h->ChangeTeam(TeamType::Green);
    const int green = GameLayers::layerTeamHuman[static_cast<size_t>(TeamType::Green)];
    EXPECT_EQ(h->gameObject()->layer(), green);
    EXPECT_EQ(loose->layer(), looseLayer);
    // Taking a weapon on a side and leaving the side: both return to the human's own layer.
    GameObject* gun = MakeWeapon<TwoHandTestGun>("Gun", h->trLowerBody->position().xy());
    // The gun is taken while the human is on Green and then goes through Red. What it must come
    // back to is the human's first layer, not the one at the time of taking.
    h->HoldWeapon(gun->GetComponent<engine::Rigidbody2D>());
    h->ChangeTeam(TeamType::Red);
    h->ChangeTeam(TeamType::None);
    EXPECT_EQ(h->GetTeamType(), TeamType::None);
    for (auto& part : h->bodyParts) EXPECT_EQ(part->gameObject()->layer(), own);
    // Visits the gun and its children, since a child left on a side's layer would go on colliding
    // by that side's rules. Returning true continues the walk.
    gun->WalkPreOrder(true, [&](const GameObject& g) {
        EXPECT_EQ(g.layer(), own) << g.name();
        return true;
    });
    EXPECT_FALSE(h->spriteTeamFlag->gameObject()->activeSelf());
}

// --- mob records ---

TEST_F(Human, AMobRecordIsAppliedByPartKeyAndUnknownKeysAreSkipped) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    auto record = std::make_shared<DataMobHuman>();
    // Builds a record entry for one part with a single box. para3 becomes the width of the box and
    // para4 its height, as the sizes checked below confirm.
    auto part = [](BodyPartType type, bool front, float w, float hgt) {
        DataModPart p;
        p.bodyType = type;
        p.isFront = front;
        DataColliderSave box;
        box.type = ColliderShape::Box;
        box.para3 = w;
        box.para4 = hgt;
        p.colliders.push_back(box);
        return p;
    };
    // Two keys that exist, each with its own width so that a mix-up of parts would show, and two
    // that pair a single part with the wrong side.
    record->parts.push_back(part(BodyPartType::Hand, false, 0.31f, 0.07f));
    record->parts.push_back(part(BodyPartType::Foot, true, 0.29f, 0.06f));
    record->parts.push_back(part(BodyPartType::Head, false, 0.5f, 0.5f));       // no back head
    record->parts.push_back(part(BodyPartType::UpperBody, false, 0.5f, 0.5f));  // no back chest
    h->ApplyMobData(record);
    // Replaced colliders are gone after one frame; before that, old and new could both be counted.
    this->h.RunFrames(1);
    // Returns the box only if there is exactly one. An old shape left beside the new one therefore
    // fails the test just as a missing one does.
    auto boxOf = [](engine::Transform* t) -> engine::BoxCollider2D* {
        auto boxes = t->gameObject()->GetComponents<engine::BoxCollider2D>();
        return boxes.size() == 1 ? boxes[0] : nullptr;
    };
    engine::BoxCollider2D* hand = boxOf(h->GetPart({BodyPartType::Hand, false}));
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(hand->size().x, 0.31f, 1e-5f);
    engine::BoxCollider2D* foot = boxOf(h->GetPart({BodyPartType::Foot, true}));
    ASSERT_NE(foot, nullptr);
    EXPECT_NEAR(foot->size().x, 0.29f, 1e-5f);
    // The other side's hand and foot keep their own shapes.
    engine::BoxCollider2D* otherHand = boxOf(h->GetPart({BodyPartType::Hand, true}));
    // The front hand may have no single box, so the comparison is made only when there is one. A
    // width of 0.31 here would mean that the side in the key was ignored.
    if (otherHand) EXPECT_GT(std::fabs(otherHand->size().x - 0.31f), 1e-4f);
    // Keys outside the table touch nothing: the head keeps its circle, the chest its box.
    EXPECT_TRUE(h->gameObject()->GetComponents<engine::BoxCollider2D>().empty());
    // The head is the root object, so its collider is read straight from the human.
    EXPECT_NE(h->gameObject()->GetComponent<engine::CircleCollider2D>(), nullptr);
    engine::BoxCollider2D* chest = boxOf(h->GetPart({BodyPartType::UpperBody, true}));
    ASSERT_NE(chest, nullptr);
    EXPECT_GT(std::fabs(chest->size().x - 0.5f), 1e-4f);
    // A record that is not a human's changes nothing.
    h->ApplyMobData(std::make_shared<DataMobFile>());
    // Neither call has a result to compare: a record of another type and a null one simply have to
    // return without a crash.
    h->ApplyMobData(nullptr);
}

// --- saved maps ---

TEST_F(Human, AMapSavedWithADeadHumanHoldingASyringeLoadsItDeadWithTheSyringeInHand) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    this->h.RunGameSeconds(0.5);
    // A real syringe from the templates is used, not a test weapon, because loading must be able
    // to build it again from its id.
    GameObject* syringe = Place(ObjectId::SyringeDead, h->trLowerBody->position().xy() + engine::Vec2{0.2f, 0});
    ASSERT_NE(syringe, nullptr);
    this->h.RunFrames(1);
    h->HoldWeapon(syringe->GetComponent<engine::Rigidbody2D>());
    ASSERT_EQ(h->holdingWeapon.Get(), syringe);
    // Death comes after taking the syringe, as a dead human takes nothing. Loading meets the same
    // conflict: it has to restore both the weapon and the death.
    h->Dead();
    this->h.RunFrames(2);
    ASSERT_TRUE(World().SavecurrentMap(2));

    // Every object is removed, so what is found later can come only from the saved map. From here
    // on h and syringe must not be used.
    World().ClearEverything();
    this->h.RunFrames(1);
    MapLoadReport report = World().LoadMap(2);
    EXPECT_TRUE(report.complete());
    this->h.RunFrames(1);
    HumanController* back = nullptr;
    GameObject* held = nullptr;
    // Loading makes new objects, so they are looked up in the world's list: the human by its
    // component, the syringe by its id.
    for (auto& [ref, id] : World().allObjects) {
        GameObject* g = ref.Get();
        // The list can hold references to objects that are gone or about to go, so those are
        // skipped.
        if (!g || g->IsDestroying()) continue;
        if (auto* human = g->GetComponent<HumanController>()) back = human;
        if (static_cast<ObjectId>(id.value) == ObjectId::SyringeDead) held = g;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(back->isDied);
    EXPECT_TRUE(back->isHoldWeapon);
    EXPECT_EQ(back->holdingWeapon.Get(), held);
    EXPECT_FALSE(back->jointConnectWeapons.empty()) << "held in the hand by a joint";
    // The loaded human must be as limp as one that died in play. With the flag alone set, its
    // forces would stand it up again.
    for (auto* f : back->gameObject()->GetComponentsInChildren<engine::ConstantForce2D>(true)) EXPECT_FALSE(f->enabled());
    // Still in its hand a moment later.
    this->h.RunGameSeconds(1);
    EXPECT_EQ(back->holdingWeapon.Get(), held);
    // The reference alone could stay set while the syringe lies elsewhere. The distance to the
    // back hand shows that it really hangs there after a second of physics.
    EXPECT_LT(engine::Vec2::Distance(held->transform()->position().xy(), back->trHandBackHoldWeapon->position().xy()), 0.5f);
}

}  // namespace

namespace {

// A jump lifts the whole body clear of the ground; it lands whole and alive and stands again.
TEST_F(Human, AJumpLiftsTheWholeBodyAndItLandsAliveAndStands) {
    HumanController* h = PlaceHuman(ObjectId::TomatoMan2, {0, 1.2f});
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(this->h.RunUntil([&] { return h->IsOnGround(); }, 200));
    // The first steps of standing up may lift the body a little, so the starting heights are read
    // after it has settled.
    this->h.RunGameSeconds(1.5f);
    const float head0 = h->transform()->position().y;
    const float feet0 = h->trFootFront->position().y;
    float headTop = head0, feetTop = feet0;
    h->Jump();
    // Used as a sampler: the condition returns false every time, so all 90 rounds run while the
    // highest points of head and front foot are recorded. The return value has no meaning here.
    this->h.RunUntil([&] {
        headTop = std::max(headTop, h->transform()->position().y);
        feetTop = std::max(feetTop, h->trFootFront->position().y);
        return false;
    }, 90);
    // The rise is measured from the resting heights. The foot has its own bound, because a head
    // that rises alone would just be the body stretching.
    EXPECT_GT(headTop - head0, 0.5f) << "the head goes up";
    EXPECT_GT(feetTop - feet0, 0.3f) << "and the feet leave the ground with it";
    this->h.RunGameSeconds(3);
    EXPECT_FALSE(h->isDied);
    EXPECT_FALSE(h->isBreakedPart) << "no joint tore";
    EXPECT_FLOAT_EQ(h->Health(), h->maxHealth) << "the landing hurt nothing";
    // Head and foot are compared with each other, not with the ground: a fallen human has them at
    // nearly the same height.
    EXPECT_GT(h->transform()->position().y - h->trFootFront->position().y, 0.8f) << "standing again";
}

}  // namespace
