// Standing humans: the real human templates on a flat ground, each standing by its own balance
// loops (head push, foot pull, the ground check) and touching the ground and its neighbours,
// against raw Box2D holding the same bodies, shapes, hinges and forces, in the same run:
//   humans100 ratio: the engine's game frames (one physics step each, the balance loops, every
//                    module, null renderer) over the raw world's steps with the same forces;
//   humans100 frame_ms, worst_ms: the mean and the slowest whole game frame of that run;
//   humans200 frame_ms: the mean frame with 200 humans.
// The two worlds step in turns, frame by frame, so neither gets a quieter stretch of the machine.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>
#include <box2d/box2d.h>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "BenchSupport.h"
#include "support/GameBoot.h"

using namespace Tumblewick;

namespace {

constexpr int kSettleFrames = 100;  // 2 s to stand up
constexpr int kFrames = 250;        // 5 s measured
constexpr float kSpacing = 0.9f;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The layer table of the engine, for the raw world's filter.
struct LayerFilter : b2ContactFilter {
    std::array<std::array<bool, 32>, 32> collide{};
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->GetBody() == b->GetBody()) return false;
        const auto la = static_cast<int>(a->GetUserData().pointer), lb = static_cast<int>(b->GetUserData().pointer);
        return collide[la][lb];
    }
};

struct RawWorld {
    std::unique_ptr<b2World> world;
    LayerFilter filter;
    // Raw body and the constant force that pushes the engine's twin.
    std::vector<std::pair<b2Body*, engine::Ref<engine::ConstantForce2D>>> forces;
};

// A copy of every body, fixture and hinge of the engine's world.
void CopyWorld(RawWorld& raw) {
    b2World& src = engine::PhysicsWorld::Get()->world();
    raw.world = std::make_unique<b2World>(src.GetGravity());
    raw.world->SetContinuousPhysics(false);
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) raw.filter.collide[a][b] = engine::Physics2D::GetLayerCollision(a, b);
    raw.world->SetContactFilter(&raw.filter);
    std::unordered_map<const b2Body*, b2Body*> twin;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.gravityScale = b->GetGravityScale();
        d.fixedRotation = b->IsFixedRotation();
        d.awake = b->IsAwake();
        b2Body* copy = raw.world->CreateBody(&d);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            auto* collider = reinterpret_cast<engine::Collider2D*>(f->GetUserData().pointer);
            fd.userData.pointer = collider ? static_cast<uintptr_t>(collider->gameObject()->layer()) : 0;
            copy->CreateFixture(&fd);
        }
        b2MassData md;
        b->GetMassData(&md);
        copy->SetMassData(&md);
        twin[b] = copy;
        if (auto* body = reinterpret_cast<engine::Rigidbody2D*>(b->GetUserData().pointer))
            if (auto* force = body->GetComponent<engine::ConstantForce2D>()) raw.forces.emplace_back(copy, force);
    }
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_revoluteJoint) continue;
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef jd;
        jd.bodyA = twin[j->GetBodyA()];
        jd.bodyB = twin[j->GetBodyB()];
        jd.localAnchorA = r->GetLocalAnchorA();
        jd.localAnchorB = r->GetLocalAnchorB();
        jd.referenceAngle = r->GetReferenceAngle();
        jd.enableLimit = r->IsLimitEnabled();
        jd.lowerAngle = r->GetLowerLimit();
        jd.upperAngle = r->GetUpperLimit();
        jd.collideConnected = j->GetCollideConnected();
        raw.world->CreateJoint(&jd);
    }
}

// The engine's forces as they stand now, applied to the raw twins (what the balance loops set).
void ApplyForces(RawWorld& raw) {
    for (auto& [body, ref] : raw.forces) {
        engine::ConstantForce2D* f = ref.Get();
        if (!f || !f->enabled()) continue;
        const b2Vec2 rel(f->relativeForce().x, f->relativeForce().y);
        const b2Vec2 world = body->GetWorldVector(rel);
        body->ApplyForceToCenter(b2Vec2(f->force().x + world.x, f->force().y + world.y), true);
        body->ApplyTorque(f->torque(), true);
    }
}

struct Result {
    double engine = std::numeric_limits<double>::infinity();
    double raw = std::numeric_limits<double>::infinity();
    double frameMean = std::numeric_limits<double>::infinity();
    double worstFrame = 0;
    int standing = 0;
};
Result humans100, humans200;

void RunHumans(benchmark::State& state, int count, Result& out) {
    for (auto _ : state) {
        engine::test::Harness h(bench::Options());
        if (!gameboot::BootToHome(h)) {
            state.SkipWithError("the game did not start");
            return;
        }
        engine::GameObject* ground = engine::CreateObject("BenchGround");
        ground->SetLayer(engine::Layers::NameToLayer("Ground"));
        ground->transform()->SetPosition(engine::Vec2{count * kSpacing * 0.5f, -0.5f});
        ground->AddComponent<engine::BoxCollider2D>()->SetSize({count * kSpacing + 10, 1});
        engine::GameObject* prefab = GameMgr::instance->prefabMgr->GetPrefab(EnumKey(ObjectId::TomatoMan2));
        if (!prefab) {
            state.SkipWithError("no human template");
            return;
        }
        std::vector<HumanController*> humans;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* g = engine::Instantiate(prefab, engine::Vec3{i * kSpacing, 1.02f, 0}, 0);
            auto* human = g->GetComponent<HumanController>();
            human->SetInitLayer(engine::Layers::NameToLayer("Human" + std::to_string(1 + i % 13)));
            human->EndDrag();
            humans.push_back(human);
        }
        h.RunFrames(kSettleFrames);
        RawWorld raw;
        CopyWorld(raw);
        double engineTotal = 0, rawTotal = 0, worst = 0;
        for (int i = 0; i < kFrames; ++i) {
            auto t0 = Clock::now();
            h.RunFrames(1);
            auto t1 = Clock::now();
            ApplyForces(raw);
            raw.world->Step(h.options().frameDelta, 8, 3);
            auto t2 = Clock::now();
            engineTotal += Seconds(t0, t1);
            rawTotal += Seconds(t1, t2);
            worst = std::max(worst, Seconds(t0, t1));
        }
        int standing = 0;
        for (HumanController* human : humans)
            if (human && human->IsOnGround() && !human->isDied) ++standing;
        state.SetIterationTime(engineTotal);
        out.engine = std::min(out.engine, engineTotal);
        out.raw = std::min(out.raw, rawTotal);
        out.frameMean = std::min(out.frameMean, engineTotal / kFrames);
        out.worstFrame = std::max(out.worstFrame, worst);
        out.standing = standing;
    }
}

void BM_Humans100(benchmark::State& state) { RunHumans(state, 100, humans100); }
void BM_Humans200(benchmark::State& state) { RunHumans(state, 200, humans200); }

}  // namespace

BENCHMARK(BM_Humans100)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Humans200)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::RunBenchmarks(argc, argv);
    if (humans100.standing > 0) std::printf("humans100 on their feet=%d\n", humans100.standing);
    if (std::isfinite(humans100.engine) && humans100.raw > 0)
        std::printf("humans100 ratio=%s\n", bench::Fixed(humans100.engine / humans100.raw, 2).c_str());
    if (std::isfinite(humans100.frameMean)) {
        std::printf("humans100 frame_ms=%s\n", bench::Fixed(humans100.frameMean * 1000.0, 2).c_str());
        std::printf("humans100 worst_ms=%s\n", bench::Fixed(humans100.worstFrame * 1000.0, 2).c_str());
    }
    if (std::isfinite(humans200.frameMean))
        std::printf("humans200 frame_ms=%s\n", bench::Fixed(humans200.frameMean * 1000.0, 2).c_str());
    return 0;
}
