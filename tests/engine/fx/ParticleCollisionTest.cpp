/*
 * Fires particles straight down at thin boxes and checks which hits are reported, how often, and
 * what becomes of the particles. A recorder on the emitter's object adds each reported hit to a
 * shared list, with its frame number, so the tests can count calls per frame and per object hit.
 * At 5 units/s a particle falls 5/32 = 0.156 units a frame, which puts it through a top at y = -1
 * in the seventh frame. The frame counts in the tests rest on that figure.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "support/Harness.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 32.0f;

struct Hit {
    long frame;
    std::string emitter, other;
};
// Outlives a single test, so SetUp empties it.
std::vector<Hit> hits;

// Notes every particle hit its object gets.
class HitRecorder : public Component {
public:
    void OnParticleHit(GameObject& other) override {
        // The emitter is the recorder's own object, and other is the object the particles ran
        // into.
        hits.push_back(Hit{Time::frameCount(), name(), other.name()});
    }
};

class ParticleCollisionTest : public ::testing::Test {
protected:
    void SetUp() override { hits.clear(); }

    // A wide, thin box whose top is at y = top.
    GameObject* MakeGround(const std::string& name, Vec2 centre, float width, float top) {
        auto* g = CreateObject(name);
        g->SetLayer(Layers::NameToLayer("Ground"));
        // The box is 0.2 high, so its centre lies 0.1 below the top: a top at -1 gives a centre at
        // -1.1 and a bottom at -1.2. Only the x of centre is used.
        g->transform()->SetPosition(Vec2{centre.x, top - 0.1f});
        g->AddComponent<BoxCollider2D>()->SetSize(Vec2{width, 0.2f});
        return g;
    }

    // An emitter at the origin shooting straight down at 5 units/s; every particle follows
    // the same path unless spread is given (the cone's base then lies along x).
    ParticleSystem* MakeEmitter(ParticleSimulationSpace space, int burst, float spread = 0) {
        auto* g = CreateObject("Emitter");
        // Kept inactive while the fields are set, so the system does not start playing with its
        // default settings.
        g->SetActive(false);
        // Turns the emitting direction from +x to straight down.
        g->transform()->SetRotation(-90);
        auto* ps = g->AddComponent<ParticleSystem>();
        g->AddComponent<HitRecorder>();
        ps->simulationSpace = space;
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, burst}};
        ps->looping = false;
        ps->startLifetime = 3;
        ps->startSpeed = 5;
        ps->coneAngle = 0;
        ps->radius = spread;
        ps->collision = true;
        g->SetActive(true);
        return ps;
    }

    test::Harness h{test::HarnessOptions{.frameDelta = kDt}};
};

}  // namespace

TEST_F(ParticleCollisionTest, KilledParticlesReportEachObjectOncePerFrame) {
    for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        SCOPED_TRACE(space == ParticleSimulationSpace::World ? "world" : "local");
        hits.clear();
        auto* ground = MakeGround("Ground", {0, 0}, 4, -1);
        auto* ps = MakeEmitter(space, 25);
        h.RunFrames(5);  // 5/32 s: 0.78 units down, still above the ground
        EXPECT_EQ(ps->particleCount(), 25);
        EXPECT_TRUE(hits.empty());
        h.RunFrames(2);  // 7/32 s: 1.09 units, through the top at y = -1
        EXPECT_EQ(ps->particleCount(), 0) << "every particle that hit was killed";
        ASSERT_EQ(hits.size(), 1u) << "25 particles hitting one object give one call";
        EXPECT_EQ(hits[0].other, "Ground");
        EXPECT_EQ(hits[0].emitter, "Emitter");
        h.RunFrames(10);
        EXPECT_EQ(hits.size(), 1u);
        Destroy(ground);
        Destroy(ps->gameObject());
        // Destroy takes effect at the end of a frame. Without this one, the old ground and emitter
        // would still be there for the second pass.
        h.RunFrames(1);
    }
}

TEST_F(ParticleCollisionTest, EveryObjectHitGetsItsOwnCallEachFrame) {
    // Left spans x from -1.1 to -0.1 and Right from 0.1 to 1.1, so the stream feeds both, and
    // particles in the gap fall through.
    MakeGround("Left", {-0.6f, 0}, 1, -1);
    MakeGround("Right", {0.6f, 0}, 1, -1);
    auto* ps = MakeEmitter(ParticleSimulationSpace::World, 0, 1.0f);
    ps->looping = true;
    ps->rateOverTime = 320;  // ten a frame, spread over x in [-1, 1]
    // The first particles land in about the seventh frame, which leaves more than 30 frames of
    // hits, well over the 20 asked for below.
    h.RunFrames(40);
    std::map<long, std::vector<std::string>> byFrame;
    for (auto& hit : hits) byFrame[hit.frame].push_back(hit.other);
    ASSERT_GT(byFrame.size(), 20u) << "hits arrive every frame once the stream reaches the ground";
    for (auto& [frame, names] : byFrame) {
        // Sorting puts equal names side by side, so adjacent_find reveals an object reported twice
        // in one frame.
        std::sort(names.begin(), names.end());
        EXPECT_TRUE(std::adjacent_find(names.begin(), names.end()) == names.end()) << "frame " << frame;
        EXPECT_LE(names.size(), 2u);
    }
    EXPECT_GE(std::count_if(hits.begin(), hits.end(), [](const Hit& x) { return x.other == "Left"; }), 20);
    EXPECT_GE(std::count_if(hits.begin(), hits.end(), [](const Hit& x) { return x.other == "Right"; }), 20);
}

TEST_F(ParticleCollisionTest, TheCollisionMaskPicksTheLayersAndCanChangeAtRunTime) {
    MakeGround("Ground", {0, 0}, 4, -1);
    auto* ps = MakeEmitter(ParticleSimulationSpace::World, 5);
    ps->collisionMask = ~Layers::Mask(Layers::NameToLayer("Ground"));  // e.g. the holder's layer left out
    h.RunFrames(10);
    EXPECT_EQ(ps->particleCount(), 5) << "they fly through a layer outside the mask";
    EXPECT_TRUE(hits.empty());
    // Ten frames carry them about 1.56 units down, past the bottom of the box at -1.2.
    EXPECT_LT(ps->particles()[0].position.y, -1.2f);

    // Put back: a new burst is stopped by the ground again.
    ps->Clear();
    ps->collisionMask = Layers::Mask(Layers::NameToLayer("Ground"));
    // The system does not loop and its burst is spent, so it has to be stopped and played again to
    // fire another.
    ps->Stop();
    ps->Play();
    h.RunFrames(10);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(ParticleCollisionTest, BouncingParticlesLeaveTheSurfaceSlower) {
    MakeGround("Ground", {0, 0}, 4, -1);
    auto* ps = MakeEmitter(ParticleSimulationSpace::World, 3);
    ps->collisionMode = ParticleCollisionMode::Bounce;
    ps->bounce = 0.5f;
    // The seventh frame is the one in which they reach the surface, so the velocity read below is
    // fresh from the bounce.
    h.RunFrames(7);
    ASSERT_EQ(ps->particleCount(), 3) << "bouncing particles live on";
    ASSERT_EQ(hits.size(), 1u);
    for (const auto& p : ps->particles()) {
        // The particles arrive at 5 units/s, and a bounce of 0.5 sends them up at 2.5.
        EXPECT_NEAR(p.velocity.y, 2.5f, 1e-3f) << "half the speed into the surface comes back";
        EXPECT_NEAR(p.velocity.x, 0, 1e-4f);
        EXPECT_GE(p.position.y, -1.0f);
    }
    h.RunFrames(5);
    // At 2.5 units/s five frames add about 0.39 units, so none may still touch the ground.
    for (const auto& p : ps->particles()) EXPECT_GT(p.position.y, -1.0f);
}

TEST_F(ParticleCollisionTest, TriggersAndSwitchedOffReceiversGetNothing) {
    // The water's top is higher than the ground's, so the particles meet it first and would stop
    // there if triggers counted.
    auto* water = MakeGround("Water", {0, 0}, 4, -0.5f);
    water->GetComponent<BoxCollider2D>()->SetTrigger(true);
    MakeGround("Ground", {0, 0}, 4, -1);
    auto* ps = MakeEmitter(ParticleSimulationSpace::World, 5);
    auto* second = ps->gameObject()->AddComponent<HitRecorder>();
    auto* off = ps->gameObject()->AddComponent<HitRecorder>();
    off->SetEnabled(false);
    h.RunFrames(10);
    // Five particles hit one object, which makes one call for each recorder: the one from
    // MakeEmitter and the second.
    ASSERT_EQ(hits.size(), 2u) << "the two enabled recorders, once each";
    EXPECT_EQ(hits[0].other, "Ground") << "particles pass through trigger volumes";
    EXPECT_EQ(hits[1].other, "Ground");
    (void)second;
}

TEST_F(ParticleCollisionTest, ObjectsBeingDestroyedGetNoMoreHits) {
    auto* ground = MakeGround("Ground", {0, 0}, 4, -1);
    auto* ps = MakeEmitter(ParticleSimulationSpace::World, 0);
    ps->looping = true;
    // Two particles a frame keep landing, so the frame after Destroy would report a hit if the
    // ground still counted.
    ps->rateOverTime = 64;
    h.RunFrames(12);
    ASSERT_FALSE(hits.empty());
    // Marked for destruction: readable until the end of the frame, but no more hit calls.
    hits.clear();
    Destroy(ground);
    h.RunFrames(1);
    EXPECT_TRUE(hits.empty());
}
