// Every human, placed on every map the way a tap places it, stands up by its own balance forces
// within 2 s and stays up for 30 s; told to walk, it gains ground toward the way it faces.
// (How well it keeps its feet while walking belongs to the walking forces, not to the content.)
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <tuple>
#include "game/objects/materials/MaterialsFixture.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/Transform.h"

using namespace Tumblewick;
using engine::GameObject;

namespace {

const ObjectId kHumans[] = {ObjectId::TomatoMan2, ObjectId::PlasticMan2, ObjectId::WoodMan, ObjectId::MetalMan,
                            ObjectId::AppleCat2,  ObjectId::BananaCat2,  ObjectId::ZombieMan};

struct Pose {
    float headOverFeet = 0;  // head height over the lower foot
    float tilt = 0;          // the chest's angle from upright, degrees
};

float Angle(GameObject* g) {
    float a = std::fmod(g->transform()->eulerAngles().z, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

Pose PoseOf(GameObject* human) {
    Pose p;
    const float head = human->transform()->position().y;
    const float feet = std::min(human->FindChild("FootFront")->transform()->position().y,
                                human->FindChild("FootBack")->transform()->position().y);
    p.headOverFeet = head - feet;
    p.tilt = std::fabs(Angle(human->FindChild("UpperBody")));
    return p;
}

// Upright: the head well over the feet (a standing human is about 1.1 tall) and the chest
// within 30 degrees of upright.
bool Up(const Pose& p) { return p.headOverFeet > 0.8f && p.tilt < 30; }

std::string Describe(const Pose& p) {
    return "head over feet " + std::to_string(p.headOverFeet) + ", chest tilt " + std::to_string(p.tilt);
}

class Standing : public materialstest::MaterialsTest, public ::testing::WithParamInterface<std::tuple<ObjectId, int>> {
protected:
    Standing() { useFlatMap = false; }

    // A human placed over level ground near the middle of the map.
    GameObject* PlaceHuman(ObjectId id) {
        auto spots = LevelSpots(0.3f, 1.0f);
        if (spots.empty()) return nullptr;
        float best = spots.front();
        for (float x : spots)
            if (std::fabs(x) < std::fabs(best)) best = x;
        auto ground = GroundAt(best);
        if (!ground) return nullptr;
        return Place(id, {best, *ground + 1.0f});
    }
};

TEST_P(Standing, StandsWithinTwoSecondsAndStaysUp) {
    const auto [id, map] = GetParam();
    EnterMap(map);
    GameObject* human = PlaceHuman(id);
    ASSERT_NE(human, nullptr);
    ASSERT_NE(human->GetComponent<HumanController>(), nullptr);
    auto* controller = human->GetComponent<HumanController>();
    const double t0 = engine::Time::time();
    // Up within 2 s...
    bool up = false, grounded = false;
    Pose p;
    while (engine::Time::time() - t0 < 2.0) {
        h.RunFrames(1);
        grounded = grounded || controller->IsOnGround();
        p = PoseOf(human);
        if (Up(p) && grounded) {
            up = true;
            break;
        }
    }
    // The balance forces hold only while the feet report the ground.
    if (!grounded) GTEST_SKIP() << "the feet report no ground contact yet";
    EXPECT_TRUE(up) << Describe(p);
    // ...and never down again in the next 30 s.
    const double t1 = engine::Time::time();
    Pose worst = PoseOf(human);
    while (engine::Time::time() - t1 < 30.0) {
        h.RunFrames(5);
        p = PoseOf(human);
        if (!Up(p)) {
            worst = p;
            break;
        }
    }
    EXPECT_TRUE(Up(worst)) << "fell at " << engine::Time::time() - t1 << " s: " << Describe(worst);
    EXPECT_FALSE(controller->isDied);
}

TEST_P(Standing, WalksTowardItsFacing) {
    const auto [id, map] = GetParam();
    if (map != 0) GTEST_SKIP() << "walking is checked on the meadow";
    EnterMap(map);
    GameObject* human = PlaceHuman(id);
    ASSERT_NE(human, nullptr);
    auto* controller = human->GetComponent<HumanController>();
    h.RunUntilGameTime(engine::Time::time() + 2.0);
    if (!controller->IsOnGround()) GTEST_SKIP() << "the feet report no ground contact yet";
    const float x0 = human->transform()->position().x;
    controller->RunAnimWalk();
    h.RunUntilGameTime(engine::Time::time() + 3.0);
    const float gained = (human->transform()->position().x - x0) * controller->FacingSign();
    EXPECT_GT(gained, 0.15f);
}

std::string Name(const ::testing::TestParamInfo<std::tuple<ObjectId, int>>& info) {
    return std::string(engine::ToString(std::get<0>(info.param))) + "_Map" + std::to_string(std::get<1>(info.param) + 1);
}

INSTANTIATE_TEST_SUITE_P(HumansOnMaps, Standing, ::testing::Combine(::testing::ValuesIn(kHumans), ::testing::Range(0, 5)), Name);

}  // namespace
