// Physics overhead: the same scenes built through the engine components and directly on
// Box2D, measured in the same run. Prints the engine/raw time ratios as the last lines:
//   raycasts1000: 1000 rays per step into the settled pile, Physics2D::Raycast vs b2World::RayCast;
//   ragdolls100, ragdolls300: 100 or 300 ragdolls (11 bodies, 10 limited hinges each) dropped on
//                the ground and stepped for 5 simulated seconds, engine step vs b2World::Step.
//                No body is flagged continuous, so both sides are discrete. The two worlds
//                are stepped in turns (engine step, raw step, ...), and the engine side also
//                sets the draw shifts of the frames drawn between steps (90 a second);
//   ragdolls300 worst_ms: the slowest single engine step of the 300-ragdoll runs.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "BenchSupport.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
constexpr int kSteps = 250;  // 5 simulated seconds
constexpr int kPileRagdolls = 100;  // the pile the rays go into
constexpr int kRays = 1000;
constexpr int kRaySteps = 50;

struct Limb {
    const char* name;
    int parent;
    Vec2 pos;       // relative to the ragdoll's origin
    Vec2 size;      // box size, or (diameter, 0) for a circle
    Vec2 joint;     // hinge point relative to the ragdoll's origin
    float lower, upper;
};

const Limb kLimbs[11] = {
    {"Torso", -1, {0, 1.4f}, {0.5f, 0.8f}, {}, 0, 0},
    {"Head", 0, {0, 2.05f}, {0.4f, 0}, {0, 1.8f}, -30, 30},
    {"Pelvis", 0, {0, 0.85f}, {0.45f, 0.3f}, {0, 1.0f}, -20, 20},
    {"UpperArmL", 0, {-0.35f, 1.5f}, {0.15f, 0.45f}, {-0.35f, 1.72f}, -90, 90},
    {"LowerArmL", 3, {-0.35f, 1.05f}, {0.13f, 0.45f}, {-0.35f, 1.27f}, -120, 0},
    {"UpperArmR", 0, {0.35f, 1.5f}, {0.15f, 0.45f}, {0.35f, 1.72f}, -90, 90},
    {"LowerArmR", 5, {0.35f, 1.05f}, {0.13f, 0.45f}, {0.35f, 1.27f}, 0, 120},
    {"UpperLegL", 2, {-0.12f, 0.45f}, {0.18f, 0.5f}, {-0.12f, 0.7f}, -60, 60},
    {"LowerLegL", 7, {-0.12f, -0.05f}, {0.16f, 0.5f}, {-0.12f, 0.2f}, 0, 120},
    {"UpperLegR", 2, {0.12f, 0.45f}, {0.18f, 0.5f}, {0.12f, 0.7f}, -60, 60},
    {"LowerLegR", 9, {0.12f, -0.05f}, {0.16f, 0.5f}, {0.12f, 0.2f}, -120, 0},
};

Vec2 RagdollOrigin(int i) { return {static_cast<float>(i % 10) * 1.5f, 1.0f + static_cast<float>(i / 10) * 3.0f}; }

// ------------------------------------------------------------------ engine scene

void BuildEngineScene(int ragdolls) {
    GameObject* ground = CreateObject("Ground");
    ground->transform()->SetPosition(Vec2{7, -0.5f});
    ground->AddComponent<BoxCollider2D>()->SetSize({60, 1});
    for (int r = 0; r < ragdolls; ++r) {
        Vec2 o = RagdollOrigin(r);
        GameObject* root = CreateObject("Ragdoll" + std::to_string(r));
        root->transform()->SetPosition(o);
        int layer = Layers::NameToLayer("Human" + std::to_string(1 + r % 13));
        Rigidbody2D* bodies[11] = {};
        for (int i = 0; i < 11; ++i) {
            const Limb& l = kLimbs[i];
            GameObject* g = CreateObject(l.name, root);
            g->SetLayer(layer);
            g->transform()->SetLocalPosition(l.pos);
            bodies[i] = g->AddComponent<Rigidbody2D>();
            if (l.size.y == 0) g->AddComponent<CircleCollider2D>()->SetRadius(l.size.x * 0.5f);
            else g->AddComponent<BoxCollider2D>()->SetSize(l.size);
            if (l.parent >= 0) {
                auto* hinge = g->AddComponent<HingeJoint2D>();
                hinge->SetConnectedBody(bodies[l.parent]);
                hinge->SetAnchor(l.joint - l.pos);
                hinge->SetUseLimits(true);
                hinge->SetLimits(l.lower, l.upper);
            }
        }
    }
    Physics2D::SyncTransforms();
}

// ------------------------------------------------------------------ raw Box2D scene

struct RawScene {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
};

void SetUnitMass(b2Body* b, float I) {
    b2MassData md;
    md.mass = 1;
    md.center.SetZero();
    md.I = I;
    b->SetMassData(&md);
}

void BuildRawScene(RawScene& s, int ragdolls) {
    b2World& w = *s.world;
    w.SetContinuousPhysics(false);
    b2BodyDef gd;
    gd.position.Set(7, -0.5f);
    b2Body* ground = w.CreateBody(&gd);
    b2PolygonShape gs;
    gs.SetAsBox(30, 0.5f);
    b2FixtureDef gf;
    gf.shape = &gs;
    gf.friction = 0.4f;
    gf.filter.categoryBits = 1;
    gf.filter.maskBits = 0xFFFF;
    ground->CreateFixture(&gf);
    for (int r = 0; r < ragdolls; ++r) {
        Vec2 o = RagdollOrigin(r);
        uint16 category = static_cast<uint16>(1u << (1 + r % 13));
        b2Body* bodies[11] = {};
        for (int i = 0; i < 11; ++i) {
            const Limb& l = kLimbs[i];
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(o.x + l.pos.x, o.y + l.pos.y);
            bd.angularDamping = 0.05f;
            b2Body* b = w.CreateBody(&bd);
            b2FixtureDef fd;
            fd.friction = 0.4f;
            fd.filter.categoryBits = category;
            fd.filter.maskBits = static_cast<uint16>(0xFFFF & ~category);
            b2PolygonShape box;
            b2CircleShape circle;
            float I;
            if (l.size.y == 0) {
                circle.m_radius = l.size.x * 0.5f;
                fd.shape = &circle;
                I = 0.5f * circle.m_radius * circle.m_radius;
            } else {
                box.SetAsBox(l.size.x * 0.5f, l.size.y * 0.5f);
                fd.shape = &box;
                I = (l.size.x * l.size.x + l.size.y * l.size.y) / 12.0f;
            }
            b->CreateFixture(&fd);
            SetUnitMass(b, I);
            bodies[i] = b;
            if (l.parent >= 0) {
                b2RevoluteJointDef jd;
                jd.bodyA = b;
                jd.bodyB = bodies[l.parent];
                jd.localAnchorA.Set(l.joint.x - l.pos.x, l.joint.y - l.pos.y);
                const Limb& p = kLimbs[l.parent];
                jd.localAnchorB.Set(l.joint.x - p.pos.x, l.joint.y - p.pos.y);
                jd.enableLimit = true;
                jd.lowerAngle = l.lower * kDeg2Rad;
                jd.upperAngle = l.upper * kDeg2Rad;
                w.CreateJoint(&jd);
            }
        }
    }
}

struct ClosestRay : b2RayCastCallback {
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        fixture = f;
        point = p;
        normal = n;
        fraction = frac;
        return frac;
    }
};

std::vector<Vec2> RayOrigins() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-2, 16), y(8, 12);
    std::vector<Vec2> out(kRays);
    for (auto& p : out) p = {x(rng), y(rng)};
    return out;
}

// ------------------------------------------------------------------ timing

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Best {
    double v = std::numeric_limits<double>::infinity();
    void Add(double x) { v = std::min(v, x); }
};
struct Pair {
    Best engine, raw;
    double worstStep = 0;
};
Pair ragdolls100, ragdolls300;
Best engineRays, rawRays;
int sinkHits = 0;

// Both worlds live side by side and step in turns, so neither side gets a quieter stretch of
// the machine. Frames come at 90 a second, 9 for every 5 steps: after each engine step the
// draw shifts of the frames up to the next step are set, as the frame loop does.
void RunRagdolls(benchmark::State& state, int ragdolls, Pair& out) {
    for (auto _ : state) {
        engine::test::Harness h(bench::Options());
        BuildEngineScene(ragdolls);
        RawScene raw;
        BuildRawScene(raw, ragdolls);
        auto* physics = Engine::Get().GetModule<PhysicsModule>();
        double engineTotal = 0, rawTotal = 0;
        for (int i = 0; i < kSteps; ++i) {
            const int frames = (i + 1) * 9 / 5 - i * 9 / 5;
            auto t0 = Clock::now();
            physics->FixedStep(kDt);
            auto t1 = Clock::now();
            for (int f = 0; f < frames; ++f) physics->LateUpdate();
            auto t2 = Clock::now();
            raw.world->Step(kDt, 8, 3);
            auto t3 = Clock::now();
            out.worstStep = std::max(out.worstStep, Seconds(t0, t1));
            engineTotal += Seconds(t0, t2);
            rawTotal += Seconds(t2, t3);
        }
        state.SetIterationTime(engineTotal);
        out.engine.Add(engineTotal);
        out.raw.Add(rawTotal);
    }
}

void BM_Ragdolls100(benchmark::State& state) { RunRagdolls(state, 100, ragdolls100); }
void BM_Ragdolls300(benchmark::State& state) { RunRagdolls(state, 300, ragdolls300); }

// Rays through Physics2D and rays straight into the same Box2D world, interleaved step by
// step: both see exactly the same pile, so the ratio is the cost of the engine's query layer
// (filtering, start-inside test, hit record).
void BM_Raycasts(benchmark::State& state) {
    std::vector<Vec2> origins = RayOrigins();
    for (auto _ : state) {
        engine::test::Harness h(bench::Options());
        BuildEngineScene(kPileRagdolls);
        auto* physics = Engine::Get().GetModule<PhysicsModule>();
        b2World& raw = PhysicsWorld::Get()->world();
        for (int i = 0; i < 100; ++i) physics->FixedStep(kDt);
        double engineTotal = 0, rawTotal = 0;
        for (int k = 0; k < kRaySteps; ++k) {
            physics->FixedStep(kDt);
            auto t0 = Clock::now();
            for (const Vec2& o : origins) sinkHits += Physics2D::Raycast(o, {0, -1}, 20) ? 1 : 0;
            auto t1 = Clock::now();
            for (const Vec2& o : origins) {
                ClosestRay cb;
                raw.RayCast(&cb, b2Vec2(o.x, o.y), b2Vec2(o.x, o.y - 20));
                sinkHits += cb.fixture ? 1 : 0;
            }
            auto t2 = Clock::now();
            engineTotal += Seconds(t0, t1);
            rawTotal += Seconds(t1, t2);
        }
        state.SetIterationTime(engineTotal);
        engineRays.Add(engineTotal);
        rawRays.Add(rawTotal);
    }
}

}  // namespace

BENCHMARK(BM_Raycasts)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ragdolls100)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ragdolls300)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto print = [](const char* name, double engineTime, double rawTime) {
        if (!std::isfinite(engineTime) || !std::isfinite(rawTime) || rawTime <= 0) return;
        std::printf("%s ratio=%s\n", name, bench::Fixed(engineTime / rawTime, 2).c_str());
    };
    print("raycasts1000", engineRays.v, rawRays.v);
    print("ragdolls100", ragdolls100.engine.v, ragdolls100.raw.v);
    if (ragdolls300.worstStep > 0)
        std::printf("ragdolls300 worst_ms=%s\n", bench::Fixed(ragdolls300.worstStep * 1000.0, 2).c_str());
    print("ragdolls300", ragdolls300.engine.v, ragdolls300.raw.v);
    return sinkHits < 0;
}
