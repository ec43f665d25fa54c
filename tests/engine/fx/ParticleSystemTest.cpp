/*
 * Steps ParticleSystem through fixed frames and checks live counts, positions, velocities and play
 * state after a known number of them. Apart from the play-on-enable test, which builds its own
 * object, the tests get a quiet emitter from MakeSystem, switch on the features they need and
 * advance the fixture's harness with RunFrames. A frame is 1/32 s, so expected values follow from
 * frame counts: 16 frames are half a second and 32 are one cycle of a MakeSystem emitter. Settings
 * must be in place before the frame that should see them, because a burst at time 0 fires in the
 * very next frame.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine/render/ParticleSystem.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Frame times that add up exactly.
constexpr float kDt = 1.0f / 32.0f;

// GoogleTest builds a new fixture object for each test, so every test gets its own harness and no
// particle system carries over through a member.
class ParticleSystemTest : public ::testing::Test {
protected:
    // The time scale is static state outside the fixture. TearDown also runs after a failed
    // assertion, so a test that froze time cannot leave later ones frozen.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // A system that emits nothing until told to: no rate, long-lived, still particles.
    ParticleSystem* MakeSystem(const std::string& name = "Fx", GameObject* parent = nullptr) {
        // The object is switched off while the component is added and configured, because an
        // enabled system starts playing at once. Switching it on last starts the first cycle with
        // these values. Callers can still add bursts or a rate afterwards, as nothing is emitted
        // until a frame runs.
        auto* g = CreateObject(name, parent);
        g->SetActive(false);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = 100;
        ps->startSpeed = 0;
        ps->duration = 1;
        g->SetActive(true);
        return ps;
    }

    // A fixed frame time replaces real time. 1/32 is a power of two, so sums of it are exact in
    // float and a burst at 0.5 falls precisely on a frame boundary.
    test::Harness h{test::HarnessOptions{.frameDelta = kDt}};
};

}  // namespace

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // Expected counts are rate * frames / 32: 10 per second for 16 frames gives 5, and 0.5 per
    // second for 64 frames gives 1. The low rates emit less than one particle per frame, so the
    // fraction has to be carried from frame to frame.
    const Case cases[] = {{10, 32, 10}, {10, 16, 5}, {32, 1, 1}, {100, 32, 100}, {3, 32, 3}, {0.5f, 64, 1}, {64, 3, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " for " + std::to_string(c.frames) + " frames");
        auto* ps = MakeSystem();
        ps->rateOverTime = c.rate;
        // The longest case runs 64 frames, or 2 s, so a 10 s cycle keeps each case from wrapping
        // around.
        ps->duration = 10;
        h.RunFrames(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected);
        // The old system is removed and a frame passes before the next case makes its own.
        Destroy(ps->gameObject());
        h.RunFrames(1);
    }
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeInEveryCycle) {
    auto* looping = MakeSystem("Loop");
    looping->bursts = {{0.0f, 5}, {0.5f, 3}};
    auto* once = MakeSystem("Once");
    once->bursts = {{0.0f, 5}, {0.5f, 3}};
    once->looping = false;
    h.RunFrames(1);
    EXPECT_EQ(looping->particleCount(), 5) << "a burst at 0 fires on the first frame";
    h.RunFrames(15);  // t = 0.5: the second burst falls in the 17th frame [0.5, 0.53125)
    EXPECT_EQ(looping->particleCount(), 5);
    h.RunFrames(1);
    EXPECT_EQ(looping->particleCount(), 8);
    // This makes 33 frames. A cycle is 32 frames, so the last one opens the second cycle and fires
    // the burst at 0 again: 8 + 5 = 13, with the clock back at one frame.
    h.RunFrames(16);  // into the second cycle
    EXPECT_EQ(looping->particleCount(), 13);
    EXPECT_NEAR(looping->time(), kDt, 1e-6f);
    // 64 frames are two whole cycles of 5 + 3 particles each. The 100 s lifetime keeps every
    // earlier particle in the count.
    h.RunFrames(64);
    EXPECT_EQ(looping->particleCount(), 13 + 2 * 8);
    EXPECT_EQ(once->particleCount(), 8) << "a one-shot fires its bursts once";
    EXPECT_TRUE(once->isPlaying()) << "it plays on while its particles live";
    EXPECT_FALSE(once->isEmitting());
}

TEST_F(ParticleSystemTest, ParticlesLiveForTheStartLifetime) {
    auto* ps = MakeSystem();
    // Without looping the burst fires once, so the count can fall to zero and the system can
    // finish.
    ps->looping = false;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0.0f, 10}};
    EXPECT_FLOAT_EQ(ps->startLifetime, 0.5f);
    h.RunFrames(15);  // age 15/32 < 0.5
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    // A particle already ages in the frame it is born, so 16 frames give exactly 0.5. Reaching the
    // lifetime is enough to die; it need not be exceeded.
    h.RunFrames(1);  // age 0.5
    EXPECT_EQ(ps->particleCount(), 0);
    h.RunFrames(20);  // the one-second cycle ends: the finished one-shot stops
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheLiveCount) {
    auto* ps = MakeSystem();
    ps->maxParticles = 20;
    // 1000 per second is about 31 particles a frame, on top of a burst of 50, so the cap of 20 is
    // hit in the first frame.
    ps->rateOverTime = 1000;
    ps->bursts = {{0.0f, 50}};
    h.RunFrames(10);
    EXPECT_EQ(ps->particleCount(), 20);
    // Dying particles make room for new ones.
    ps->startLifetime = 0.1f;
    // The lifetime is fixed at birth, so the old particles would hold all 20 places for 100 s.
    // Clearing them lets the short-lived ones in.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // A life of 0.1 s is 3.2 frames, so several generations die during these 20 frames. The count
    // is still full because the rate offers more new particles per frame than the cap has room
    // for.
    h.RunFrames(20);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterAndWorldOnesStay) {
    auto* local = MakeSystem("Local");
    auto* world = MakeSystem("World");
    world->simulationSpace = ParticleSimulationSpace::World;
    for (auto* ps : {local, world}) {
        ps->shape = ParticleShape::Circle;
        ps->radius = 0;
        ps->bursts = {{0.0f, 1}};
    }
    h.RunFrames(1);
    ASSERT_EQ(local->particleCount(), 1);
    ASSERT_EQ(world->particleCount(), 1);
    // The emitters move after the particles are born. With zero start speed, any change in a
    // particle's world position comes from its emitter.
    for (auto* ps : {local, world}) ps->transform()->SetPosition(Vec2{5, 2});
    h.RunFrames(1);
    Vec2 l = local->ParticleWorldPosition(local->particles()[0]);
    Vec2 w = world->ParticleWorldPosition(world->particles()[0]);
    EXPECT_NEAR(l.x, 5, 1e-5f);
    EXPECT_NEAR(l.y, 2, 1e-5f);
    EXPECT_NEAR(w.x, 0, 1e-5f);
    EXPECT_NEAR(w.y, 0, 1e-5f);
    EXPECT_EQ(local->particles()[0].position, (Vec2{0, 0})) << "local particles keep emitter-local positions";
}

TEST_F(ParticleSystemTest, EmissionFollowsRotationScaleAndMirroring) {
    struct Case {
        const char* name;
        float rotation;
        Vec2 scale;
        Vec2 velocity;
        Vec2 size;
    };
    // Particles leave along the emitter's +x, and scale is applied before rotation. For "mirrored
    // and turned", (2, 0) becomes (-2, 0) and a 90 degree turn makes it (0, -2). Scale also
    // stretches speed and size: with {2, 3} the speed is 2 * 2 = 4 and the size 0.1 * 2 by 0.2 *
    // 3.
    const Case cases[] = {
        {"plain", 0, {1, 1}, {2, 0}, {0.1f, 0.2f}},
        {"turned", 90, {1, 1}, {0, 2}, {0.1f, 0.2f}},
        {"mirrored", 0, {-1, 1}, {-2, 0}, {0.1f, 0.2f}},
        {"mirrored and turned", 90, {-1, 1}, {0, -2}, {0.1f, 0.2f}},
        {"scaled", 0, {2, 3}, {4, 0}, {0.2f, 0.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both spaces must give the same flight in the world, although they store particle
        // positions differently.
        for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
            auto* ps = MakeSystem();
            ps->simulationSpace = space;
            ps->shape = ParticleShape::Cone;
            ps->radius = 0;
            ps->coneAngle = 0;
            ps->startSpeed = 2;
            ps->startSize = 0.1f;
            ps->startSizeYMultiplier = 2;
            ps->bursts = {{0.0f, 1}};
            ps->transform()->SetRotation(c.rotation);
            ps->transform()->SetLocalScale(Vec2{c.scale.x, c.scale.y});
            h.RunFrames(2);
            ASSERT_EQ(ps->particleCount(), 1);
            // Two frames of flight, seen in the world.
            Vec2 at = ps->ParticleWorldPosition(ps->particles()[0]);
            // Two frames because the particle also moves in its birth frame. The scaled case ends
            // at 4 * 2 / 32 = 0.25.
            Vec2 expected = c.velocity * (2 * kDt);
            EXPECT_NEAR(at.x, expected.x, 1e-4f);
            EXPECT_NEAR(at.y, expected.y, 1e-4f);
            Bounds b = ps->GetRendererBounds();
            // The bounds are as wide as the particle's longer side, even when that side is its
            // height: the plain 0.1 by 0.2 particle gives a width of 0.2.
            float drawn = std::max(c.size.x, c.size.y);
            EXPECT_NEAR(b.size().x, drawn, 1e-4f) << "drawn size follows the scale";
            Destroy(ps->gameObject());
            h.RunFrames(1);
        }
    }
}

TEST_F(ParticleSystemTest, ShapesStartParticlesWhereTheySay) {
    auto* circle = MakeSystem("Circle");
    circle->shape = ParticleShape::Circle;
    circle->radius = 0.5f;
    circle->startSpeed = 1;
    // A large burst samples the random start points and directions widely enough to test the
    // limits of the shape.
    circle->bursts = {{0.0f, 200}};
    auto* cone = MakeSystem("Cone");
    cone->shape = ParticleShape::Cone;
    cone->radius = 0.25f;
    cone->coneAngle = 30;
    cone->startSpeed = 1;
    cone->bursts = {{0.0f, 200}};
    h.RunFrames(1);
    for (const auto& p : circle->particles()) {
        // The particle has already flown for one frame, so that step is taken back to find where
        // it was born.
        Vec2 start = p.position - p.velocity * kDt;
        EXPECT_LE(start.Length(), 0.5f + 1e-4f);
        EXPECT_NEAR(p.velocity.Length(), 1, 1e-4f);
        // Close to the centre the offset is too short to give a dependable direction, so those
        // particles are left out.
        if (start.Length() > 1e-3f) {
            EXPECT_GT(Vec2::Dot(start, p.velocity), 0) << "circle particles fly outwards";
        }
    }
    for (const auto& p : cone->particles()) {
        Vec2 start = p.position - p.velocity * kDt;
        // A cone starts its particles on a line across its axis: x is 0 and y lies within the
        // radius. Their directions then stay within 30 degrees of +x.
        EXPECT_NEAR(start.x, 0, 1e-4f);
        EXPECT_LE(std::fabs(start.y), 0.25f + 1e-4f);
        float angle = std::atan2(p.velocity.y, p.velocity.x) * kRad2Deg;
        EXPECT_LE(std::fabs(angle), 30.0f + 1e-3f);
    }
}

TEST_F(ParticleSystemTest, GravityModifierScalesWorldGravityAndCanChangeWhilePlaying) {
    struct Case {
        float modifier;
        float velocityAfterOneSecond;
    };
    const Case cases[] = {{0, 0}, {1, -9.81f}, {0.5f, -4.905f}, {-0.2f, 1.962f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifier);
        auto* ps = MakeSystem();
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->gravityModifier = c.modifier;
        ps->bursts = {{0.0f, 1}};
        // 32 frames are one second and exactly one cycle. One more frame would fire the burst
        // again and break the count of 1 checked next.
        h.RunFrames(32);
        ASSERT_EQ(ps->particleCount(), 1);
        EXPECT_NEAR(ps->particles()[0].velocity.y, c.velocityAfterOneSecond, 1e-3f);
        EXPECT_NEAR(ps->particles()[0].velocity.x, 0, 1e-6f);
        Destroy(ps->gameObject());
        h.RunFrames(1);
    }
    auto* ps = MakeSystem();
    ps->gravityModifier = 0;
    ps->bursts = {{0.0f, 1}};
    h.RunFrames(16);
    EXPECT_FLOAT_EQ(ps->particles()[0].velocity.y, 0);
    ps->gravityModifier = 0.2f;  // set at run time: applies to live particles from now on
    h.RunFrames(16);
    // Only the last 16 frames had gravity: -9.81 * 0.2 * 0.5 s = -0.981.
    EXPECT_NEAR(ps->particles()[0].velocity.y, -0.981f, 1e-3f);
    // A rotated local-space emitter still falls straight down in the world.
    auto* turned = MakeSystem("Turned");
    turned->transform()->SetRotation(90);
    turned->gravityModifier = 1;
    turned->radius = 0;
    turned->bursts = {{0.0f, 1}};
    h.RunFrames(32);
    ASSERT_EQ(turned->particleCount(), 1);
    Vec2 fall = turned->ParticleWorldPosition(turned->particles()[0]);
    EXPECT_NEAR(fall.x, 0, 1e-3f);
    // A second of free fall covers about 4.9 units. The loose bound leaves room for the error of
    // stepping in whole frames.
    EXPECT_LT(fall.y, -4.0f);
}

TEST_F(ParticleSystemTest, StartValuesSetAtRunTimeApplyToNewParticles) {
    auto* ps = MakeSystem();
    ps->startColor = Color(1, 0, 0, 1);
    ps->startSize = ParticleRange(0.2f, 0.4f);
    ps->bursts = {{0.0f, 20}};
    h.RunFrames(1);
    for (const auto& p : ps->particles()) {
        EXPECT_EQ(p.startColor, Color(1, 0, 0, 1));
        EXPECT_GE(p.startSize.x, 0.2f);
        EXPECT_LE(p.startSize.x, 0.4f);
        // One random value is drawn from the range and used for both axes, so particles stay
        // square until the y multiplier changes that.
        EXPECT_FLOAT_EQ(p.startSize.y, p.startSize.x);
    }
    ps->startColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    ps->startSizeYMultiplier = 3;
    ps->Clear();
    // Stop followed by Play starts the cycle over, so the burst at 0 fires again in the next
    // frame. Just clearing would leave the system empty until the cycle wrapped.
    ps->Stop();
    ps->Play();
    h.RunFrames(1);
    ASSERT_EQ(ps->particleCount(), 20);
    for (const auto& p : ps->particles()) {
        EXPECT_EQ(p.startColor, Color(0.5f, 0.5f, 0.5f, 0.5f));
        EXPECT_FLOAT_EQ(p.startSize.y, 3 * p.startSize.x);
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetimeKeys) {
    ParticleGradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::White()) << "no keys: white";
    g.keys = {{0.0f, Color(1, 1, 1, 1)}, {0.5f, Color(1, 0.5f, 0, 1)}, {1.0f, Color(1, 0, 0, 0)}};
    struct GCase {
        float t;
        Color c;
    };
    // Times outside the keys take the nearest end key. Between keys the colour is linear: at 0.25,
    // halfway from the first key to the second, green is 0.75 and blue 0.5. Red is 1 in all the
    // keys, so it is not compared.
    for (const auto& c : {GCase{-1, {1, 1, 1, 1}}, GCase{0.25f, {1, 0.75f, 0.5f, 1}}, GCase{0.5f, {1, 0.5f, 0, 1}},
                          GCase{0.75f, {1, 0.25f, 0, 0.5f}}, GCase{2, {1, 0, 0, 0}}}) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.g, c.c.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.c.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.c.a, 1e-5f) << c.t;
    }
    ParticleCurve s;
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 1.0f) << "no keys: 1";
    s.keys = {{0.0f, 0.5f}, {1.0f, 2.0f}};
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 1.25f);
    EXPECT_FLOAT_EQ(s.Evaluate(1.5f), 2.0f);

    // The drawn size follows the curve over the particle's life.
    auto* ps = MakeSystem();
    ps->startLifetime = 1;
    ps->startSize = 1;
    ps->sizeOverLifetime = s;
    ps->bursts = {{0.0f, 1}};
    // 16 frames are half of the one-second life, where the curve gives 0.5 + 1.5 * 0.5 = 1.25.
    h.RunFrames(16);
    EXPECT_NEAR(ps->GetRendererBounds().size().x, 1.25f, 1e-4f);
}

TEST_F(ParticleSystemTest, SubEmittersStartBurstsWhereParticlesAreBornAndDie) {
    auto* parent = MakeSystem("Parent");
    parent->simulationSpace = ParticleSimulationSpace::World;
    parent->shape = ParticleShape::Cone;
    parent->radius = 0;
    parent->coneAngle = 0;
    parent->startSpeed = 4;
    parent->startLifetime = 0.25f;
    parent->looping = false;
    parent->bursts = {{0.0f, 3}};
    auto* sparks = MakeSystem("Sparks", parent->gameObject());
    sparks->simulationSpace = ParticleSimulationSpace::World;
    sparks->bursts = {{0.0f, 4}, {0.1f, 1}};  // all five at once when used as a sub-emitter
    sparks->shape = ParticleShape::Circle;
    sparks->radius = 0;
    auto* puffs = MakeSystem("Puffs", parent->gameObject());
    puffs->simulationSpace = ParticleSimulationSpace::Local;
    puffs->shape = ParticleShape::Circle;
    puffs->radius = 0;  // no bursts: one particle each
    parent->subEmitters = {{Ref<ParticleSystem>(sparks), ParticleSubEmitterType::Death},
                           {Ref<ParticleSystem>(puffs), ParticleSubEmitterType::Birth}};
    h.RunFrames(1);
    EXPECT_EQ(puffs->particleCount(), 3) << "one puff per birth";
    // The parent particles have already moved 4 / 32 = 0.125 in this frame. Puffs at x = 0 show
    // that the birth point is used, not the position after the first move.
    for (const auto& p : puffs->particles()) EXPECT_NEAR(puffs->ParticleWorldPosition(p).x, 0, 1e-5f);
    EXPECT_EQ(sparks->particleCount(), 0) << "a system used as a sub-emitter does not emit on its own";
    h.RunFrames(7);  // age 0.25: the three die one unit along +x
    EXPECT_EQ(parent->particleCount(), 0);
    // Three deaths start 4 + 1 particles each. The burst times are ignored, so all 15 appear in
    // the frame of the deaths.
    ASSERT_EQ(sparks->particleCount(), 15);
    for (const auto& p : sparks->particles()) {
        // A life of 0.25 s is 8 frames, and the particle dies in the eighth without moving again.
        // Seven moves put it at 4 * 7 / 32 = 0.875.
        EXPECT_NEAR(p.position.x, 4 * 7 * kDt, 1e-4f) << "born where the parent particle died";
        EXPECT_NEAR(p.position.y, 0, 1e-4f);
    }
    // This runs past the one-second cycle, where a sub-emitter with a cycle of its own would burst
    // again.
    h.RunFrames(40);
    EXPECT_EQ(sparks->particleCount(), 15) << "and no more afterwards";
    EXPECT_EQ(puffs->particleCount(), 3);
}

TEST_F(ParticleSystemTest, SubEmitterChainsThatLoopStop) {
    // A starts B, B starts C and C starts B again: the chain stops four levels down.
    auto* a = MakeSystem("A");
    auto* b = MakeSystem("B");
    auto* c = MakeSystem("C");
    for (auto* ps : {a, b, c}) ps->bursts = {{0.0f, 2}};
    a->subEmitters = {{Ref<ParticleSystem>(b), ParticleSubEmitterType::Birth}};
    b->subEmitters = {{Ref<ParticleSystem>(c), ParticleSubEmitterType::Birth}};
    c->subEmitters = {{Ref<ParticleSystem>(b), ParticleSubEmitterType::Birth}};
    h.RunFrames(1);
    EXPECT_EQ(a->particleCount(), 2);
    // Each level doubles the last: 2 in a, 4 in b, 8 in c, 16 in b and 32 in c. A fifth level
    // would add 64 to b.
    EXPECT_EQ(b->particleCount(), 4 + 16);
    EXPECT_EQ(c->particleCount(), 8 + 32);
    h.RunFrames(3);
    EXPECT_EQ(b->particleCount(), 20) << "systems used as sub-emitters never emit by themselves";
}

TEST_F(ParticleSystemTest, PlayStopAndClearWithChildren) {
    auto* parent = MakeSystem("Parent");
    auto* child = MakeSystem("Child", parent->gameObject());
    for (auto* ps : {parent, child}) {
        ps->rateOverTime = 32;
        ps->playOnEnable = false;
    }
    // MakeSystem has already switched both systems on, so they are playing by now. Stop reaches
    // the child as well, since Play, Stop and Clear include children unless they are passed false.
    parent->Stop();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    h.RunFrames(4);
    EXPECT_EQ(child->particleCount(), 0);
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    h.RunFrames(4);
    EXPECT_EQ(parent->particleCount(), 4);
    EXPECT_EQ(child->particleCount(), 4);
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    h.RunFrames(4);
    EXPECT_EQ(child->particleCount(), 4) << "stopping keeps the live particles";
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 4);
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnEnableAndDeactivation) {
    auto* g = CreateObject("Pooled");
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    // Set up by hand instead of through MakeSystem, so that the state before the object is first
    // switched on can be checked.
    ps->rateOverTime = 32;
    ps->startLifetime = 10;
    EXPECT_FALSE(ps->isPlaying());
    g->SetActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "plays when enabled";
    h.RunFrames(8);
    EXPECT_EQ(ps->particleCount(), 8);
    // Switching off clears the particles and stops play at once; no frame is run before the
    // checks.
    g->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0) << "a switched-off effect comes back clean";
    EXPECT_FALSE(ps->isPlaying());
    ps->playOnEnable = false;
    g->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    h.RunFrames(8);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
    auto* ps = MakeSystem();
    ps->rateOverTime = 32;
    ps->startSpeed = 1;
    h.RunFrames(4);
    // A copy by value, so later frames cannot change what the positions are compared with.
    auto before = ps->particles();
    Time::SetTimeScale(0);
    h.RunFrames(10);
    // Emission is frozen too: at normal speed ten frames at this rate would have added ten
    // particles.
    ASSERT_EQ(ps->particleCount(), static_cast<int>(before.size()));
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps->particles()[i].position, before[i].position);
}
