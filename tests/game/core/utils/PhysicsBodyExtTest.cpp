#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "game/core/utils/PhysicsBodyExt.h"
#include "engine/core/GameObject.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

class PhysicsBodyExtTest : public ::testing::Test {
protected:
    engine::Rigidbody2D* MakeBody(engine::Vec2 at) {
        engine::GameObject* g = engine::CreateObject("Body");
        g->transform()->SetPosition(at);
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        body->SetMass(2);
        body->SetGravityScale(0);
        return body;
    }
    engine::test::Harness harness;
};

struct RadialCase {
    engine::Vec2 at;
    engine::Vec2 velocity;  // after an impulse of strength 10, radius 2, extra (0, 4), mass 2
};

TEST_F(PhysicsBodyExtTest, RadialPushFallsOffToTheRadius) {
    const RadialCase cases[] = {
        {{1, 0}, {2.5f, 2}},  // half way: half of the strength, away from the centre
        {{0, 0}, {0, 2}},     // at the centre: no direction, only the extra force
        {{0, 2}, {0, 2}},     // at the radius: nothing radial
        {{5, 5}, {0, 2}},     // beyond it: nothing radial
        {{-0.5f, 0}, {-3.75f, 2}},
    };
    for (const RadialCase& c : cases) {
        engine::Rigidbody2D* body = MakeBody(c.at);
        PhysicsBodyExt::AddRadialForce(body, 10, 2, {0, 0}, {0, 4}, engine::ForceMode2D::Impulse);
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-4f) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PhysicsBodyExtTest, SetBodyPositionKeepsNaNComponents) {
    engine::Rigidbody2D* body = MakeBody({1, 2});
    PhysicsBodyExt::SetBodyPosition(body, std::numeric_limits<float>::quiet_NaN(), 7);
    EXPECT_NEAR(body->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body->position().y, 7.0f, 1e-5f);
    PhysicsBodyExt::SetBodyPosition(nullptr, 0, 0);
}

}  // namespace
