// Building materials settling in a pile: 300 catalogue materials (the 19 items in turn, from
// their real templates, with every controller and contact handler) dropped in rows onto a
// long ground, against the same pile made of plain bodies: the same templates with the
// controllers taken out and each body given the mass the controller would give it. Both piles
// are stepped for 8 simulated seconds (the physics step with its event dispatch), one after
// the other inside each iteration, on the booted game. The last line is the time ratio:
//   materials300 ratio=X
// It also prints how many bodies each pile holds at the end (broken materials add pieces).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/startup/GameMgr.h"
#include "game/objects/base/IObjectItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateLoader.h"
#include "BenchSupport.h"
#include "support/GameBoot.h"

using namespace Tumblewick;

namespace {

constexpr float kDt = 0.02f;
constexpr int kSteps = 400;
constexpr int kItems = 300;
constexpr int kColumns = 30;
constexpr float kPitchX = 2.4f;
constexpr float kPitchY = 1.9f;

const ObjectId kMaterials[] = {ObjectId::Wall,        ObjectId::WallHorz,    ObjectId::BrickCube,  ObjectId::Wood,
                               ObjectId::Tree,        ObjectId::Glass,       ObjectId::Steel,      ObjectId::SteelHorz,
                               ObjectId::StructuralSteel, ObjectId::Iron1ton, ObjectId::IronBlock, ObjectId::IronBarrel,
                               ObjectId::MetalWheel,  ObjectId::WoodenFloor, ObjectId::WoodenStair, ObjectId::WoodChair,
                               ObjectId::WoodWheel,   ObjectId::StoneWall,   ObjectId::Grass};
constexpr int kKinds = static_cast<int>(sizeof kMaterials / sizeof kMaterials[0]);

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Result {
    double best = std::numeric_limits<double>::infinity();
    size_t bodies = 0;
};
Result withHandlers, plain;

// The item drawn at place i of the pile: heavier kinds in the lower rows.
std::vector<ObjectId> PileOrder() {
    std::vector<ObjectId> order;
    for (int i = 0; i < kItems; ++i) order.push_back(kMaterials[i % kKinds]);
    GameDataMgr* data = GameMgr::instance->gameDataMgr.get();
    std::stable_sort(order.begin(), order.end(), [data](ObjectId a, ObjectId b) {
        auto mass = [data](ObjectId id) { return id == ObjectId::Iron1ton ? 100.0f : data->GetWeaponData(id)->mass; };
        return mass(a) > mass(b);
    });
    return order;
}

engine::Vec3 PlaceOf(int i) {
    const int row = i / kColumns, col = i % kColumns;
    return {(static_cast<float>(col) - (kColumns - 1) * 0.5f) * kPitchX, 1.2f + static_cast<float>(row) * kPitchY, 0};
}

void BuildGround() {
    engine::GameObject* ground = engine::CreateObject("Ground");
    ground->SetLayer(engine::Layers::NameToLayer("Ground"));
    ground->transform()->SetPosition(engine::Vec2{0, -0.5f});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({kColumns * kPitchX + 10, 1});
    auto* body = ground->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Static);
}

// The material's template without its controllers: plain bodies with the same shapes, layers
// and children, and the mass at scale 1 the controller would have set.
std::shared_ptr<engine::GameObject> PlainTemplate(ObjectId id) {
    const DataWeapon* record = GameMgr::instance->gameDataMgr->GetWeaponData(id);
    std::ifstream in(engine::Resources::Root() + "/" + record->prefabPath + ".json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str());
    float mass = record->mass;
    nlohmann::json kept = nlohmann::json::array();
    for (auto& c : doc["components"]) {
        const std::string type = c["type"];
        if (c.contains("fixedMass")) mass = c["fixedMass"];
        if (type.find("Controller") != std::string::npos || type == "BaseMaterialObject" || type == "MaterialTypeSpark")
            continue;
        kept.push_back(c);
    }
    for (auto& c : kept)
        if (c["type"] == "Rigidbody2D") c["mass"] = mass;
    doc["components"] = kept;
    return engine::TemplateLoader::Build(doc.dump(), "Bench/Plain" + engine::ToString(id));
}

// One pile, stepped: the summed step time, and the bodies there are at the end.
double RunPile(bool handlers, size_t& bodies) {
    engine::test::Harness h(bench::Options());
    if (!gameboot::BootToHome(h)) {
        std::fprintf(stderr, "the game did not boot\n");
        std::exit(1);
    }
    BuildGround();
    std::vector<ObjectId> order = PileOrder();
    std::vector<std::shared_ptr<engine::GameObject>> plainTemplates;
    std::vector<engine::GameObject*> templates;
    for (ObjectId id : kMaterials) {
        if (handlers) {
            templates.push_back(GameMgr::instance->prefabMgr->GetPrefab(EnumKey(id)));
        } else {
            plainTemplates.push_back(PlainTemplate(id));
            templates.push_back(plainTemplates.back().get());
        }
    }
    for (int i = 0; i < kItems; ++i) {
        const int kind = static_cast<int>(std::find(std::begin(kMaterials), std::end(kMaterials), order[i]) - kMaterials);
        engine::GameObject* copy = engine::Instantiate(templates[kind], PlaceOf(i), 0);
        if (IObjectItem* item = copy->GetComponent<IObjectItem>()) item->EndDrag();
    }
    engine::Physics2D::SyncTransforms();
    auto* physics = engine::Engine::Get().GetModule<engine::PhysicsModule>();
    double total = 0;
    for (int s = 0; s < kSteps; ++s) {
        auto t0 = Clock::now();
        physics->FixedStep(kDt);
        total += Seconds(t0, Clock::now());
        // What the frame does between steps: destroyed objects leave, pieces come and go.
        if (s % 5 == 4) h.RunFrames(1);
    }
    bodies = static_cast<size_t>(engine::PhysicsWorld::Get()->world().GetBodyCount());
    return total;
}

void BM_Materials300(benchmark::State& state) {
    for (auto _ : state) {
        size_t bodiesA = 0, bodiesB = 0;
        const double a = RunPile(true, bodiesA);
        const double b = RunPile(false, bodiesB);
        state.SetIterationTime(a);
        withHandlers.best = std::min(withHandlers.best, a);
        plain.best = std::min(plain.best, b);
        withHandlers.bodies = bodiesA;
        plain.bodies = bodiesB;
    }
}

}  // namespace

BENCHMARK(BM_Materials300)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!std::isfinite(withHandlers.best) || !std::isfinite(plain.best) || plain.best <= 0) return 1;
    std::printf("materials300 bodies=%zu plain_bodies=%zu\n", withHandlers.bodies, plain.bodies);
    std::printf("materials300 ms=%s plain_ms=%s\n", bench::Fixed(withHandlers.best * 1000, 1).c_str(),
                bench::Fixed(plain.best * 1000, 1).c_str());
    std::printf("materials300 ratio=%s\n", bench::Fixed(withHandlers.best / plain.best, 2).c_str());
    return 0;
}
