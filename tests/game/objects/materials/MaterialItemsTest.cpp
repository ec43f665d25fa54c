// The 19 building materials as the player places them: each falls, comes to rest and takes
// another item on top, answers its material, its mass (fixed or from the item record) and the
// eight initial action states, and looks finished on the screen.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include "MaterialsFixture.h"
#include "game/core/utils/GameLayers.h"
#include "game/objects/materials/BaseMaterialObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

using namespace materialstest;
using engine::GameObject;
using engine::Vec2;

namespace {

struct Expect {
    ObjectId item;
    const char* controller;
    MaterialType material;
    float fixedMass;  // 0: the record's mass
};

const Expect kExpect[] = {
    {ObjectId::Wall, "BrickwallController", MaterialType::Concrete, 0},
    {ObjectId::WallHorz, "BrickwallController", MaterialType::Concrete, 0},
    {ObjectId::BrickCube, "BrickwallController", MaterialType::Concrete, 0},
    {ObjectId::Wood, "WoodBoxController", MaterialType::Wood, 0},
    {ObjectId::Tree, "TreeController", MaterialType::Wood, 0},
    {ObjectId::Glass, "GlassObjectController", MaterialType::Metal, 0},
    {ObjectId::Steel, "SteelObjectController", MaterialType::Metal, 0},
    {ObjectId::SteelHorz, "SteelObjectController", MaterialType::Metal, 0},
    {ObjectId::StructuralSteel, "SteelObjectController", MaterialType::Metal, 0},
    {ObjectId::Iron1ton, "BaseMaterialObject", MaterialType::Metal, 100},
    {ObjectId::IronBlock, "BaseMaterialObject", MaterialType::Metal, 0},
    {ObjectId::IronBarrel, "BaseMaterialObject", MaterialType::Metal, 0},
    {ObjectId::MetalWheel, "BaseMaterialObject", MaterialType::Metal, 0},
    {ObjectId::WoodenFloor, "BaseMaterialObject", MaterialType::Wood, 0},
    {ObjectId::WoodenStair, "BaseMaterialObject", MaterialType::Wood, 0},
    {ObjectId::WoodChair, "BaseMaterialObject", MaterialType::Wood, 0},
    {ObjectId::WoodWheel, "BaseMaterialObject", MaterialType::Wood, 0},
    {ObjectId::StoneWall, "BaseMaterialObject", MaterialType::Concrete, 0},
    {ObjectId::Grass, "BaseMaterialObject", MaterialType::Concrete, 0},
};

// The union of an object's collider bounds.
engine::Bounds ColliderBounds(GameObject* g) {
    engine::Bounds b{};
    bool first = true;
    for (engine::Collider2D* c : g->GetComponents<engine::Collider2D>()) {
        if (first) b = c->bounds();
        else b.Encapsulate(c->bounds());
        first = false;
    }
    return b;
}

class MaterialItems : public MaterialsTest {
protected:
    void SetUp() override {
        MaterialsTest::SetUp();
        EnterMap();
    }
};

}  // namespace

TEST_F(MaterialItems, TheTableListsEveryMaterialOfTheCatalogue) {
    std::vector<ObjectId> listed;
    for (const Expect& e : kExpect) listed.push_back(e.item);
    EXPECT_EQ(listed, AllMaterials());
    int materials = 0;
    for (const DataWeapon& row : GameMgr::instance->gameDataMgr->dataWeapons) {
        if (row.groupType != CategoryId::Material) continue;
        ++materials;
        EXPECT_NE(std::find(listed.begin(), listed.end(), row.id), listed.end()) << engine::ToString(row.id);
    }
    EXPECT_EQ(materials, 19);
}

// Placed by a tap, every material falls onto the ground and rests there, on the catalogue
// layer, as a registered object of its item that answers what it is made of and weighs.
TEST_F(MaterialItems, EachFallsAndRestsAndAnswersMaterialMassAndInitialStates) {
    std::map<ObjectId, engine::Ref<GameObject>> placed;
    float x = -10.5f;
    for (const Expect& e : kExpect) {
        GameObject* g = Place(e.item, {x, 1.0f});
        ASSERT_NE(g, nullptr) << engine::ToString(e.item);
        placed[e.item] = g;
        x += e.item == ObjectId::StructuralSteel || e.item == ObjectId::WallHorz || e.item == ObjectId::SteelHorz ||
                     e.item == ObjectId::WoodenFloor
                 ? 1.3f
                 : 0.9f;
        if (x > -1.6f && x < 1.6f) x = 1.8f;  // clear of the fixture pool
    }
    h.RunGameSeconds(4);
    const int weapon = engine::Layers::NameToLayer(GameLayers::Layer_Weapon);
    for (const Expect& e : kExpect) {
        SCOPED_TRACE(engine::ToString(e.item));
        GameObject* g = placed[e.item].Get();
        ASSERT_TRUE(g && !g->IsDestroying()) << "broke on landing";
        auto* ctrl = g->GetComponent<BaseObjectController>();
        ASSERT_NE(ctrl, nullptr);
        EXPECT_STREQ(ctrl->TypeName(), e.controller);
        EXPECT_EQ(ctrl->GetObjectId(), e.item);
        EXPECT_EQ(ctrl->GetCategoryItem(), CategoryId::Material);
        EXPECT_EQ(ctrl->GetMaterialObject(), e.material);
        const float mass = e.fixedMass > 0 ? e.fixedMass : Record(e.item).mass;
        EXPECT_FLOAT_EQ(ctrl->GetMassObject(), mass);
        EXPECT_FLOAT_EQ(ctrl->initMass, mass);
        // Exactly the eight initial states, all off, in their order.
        std::vector<ObjectAction> keys;
        for (const auto& [action, on] : ctrl->GetStateAllAction()) {
            keys.push_back(action);
            EXPECT_FALSE(on) << engine::ToString(action);
        }
        EXPECT_EQ(keys, std::vector<ObjectAction>(std::begin(BaseObjectController::kInitialActions),
                                                  std::end(BaseObjectController::kInitialActions)));
        EXPECT_EQ(g->layer(), weapon);
        EXPECT_NE(World().allObjects.Find(engine::Ref<GameObject>(g)), nullptr);
        // At rest on the ground, where it was dropped.
        EXPECT_TRUE(Resting(g)) << "speed " << Body(g)->velocity().Length();
        const engine::Bounds b = ColliderBounds(g);
        EXPECT_NEAR(b.min.y, kGroundTop, 0.03f);
        EXPECT_LT(Pos(g).y, 1.0f);
    }
}

// Each material dropped onto an iron block comes to rest on top of it, and the block stays.
TEST_F(MaterialItems, EachStacksOnAnotherItem) {
    struct Stack {
        ObjectId item;
        engine::Ref<GameObject> base;
        engine::Ref<GameObject> top;
    };
    const std::vector<ObjectId>& items = AllMaterials();
    for (size_t first = 0; first < items.size(); first += 7) {
        std::vector<Stack> stacks;
        float x = -9;
        for (size_t i = first; i < std::min(items.size(), first + 7); ++i) {
            Stack s{items[i]};
            s.base = Place(ObjectId::IronBlock, {x, -1.7f});
            ASSERT_TRUE(s.base);
            stacks.push_back(s);
            x += 2.6f;
        }
        h.RunGameSeconds(1);
        for (Stack& s : stacks) {
            s.top = Place(s.item, {Pos(s.base.Get()).x, 0.6f});
            ASSERT_TRUE(s.top) << engine::ToString(s.item);
        }
        h.RunGameSeconds(4);
        for (const Stack& s : stacks) {
            SCOPED_TRACE(engine::ToString(s.item));
            ASSERT_TRUE(s.top && !s.top->IsDestroying() && s.base);
            const engine::Bounds base = ColliderBounds(s.base.Get());
            const engine::Bounds top = ColliderBounds(s.top.Get());
            EXPECT_TRUE(Resting(s.top.Get()));
            EXPECT_NEAR(top.min.y, base.max.y, 0.04f) << "rests on the block";
            EXPECT_NEAR(Pos(s.top.Get()).x, Pos(s.base.Get()).x, 0.1f) << "and stayed on it";
            EXPECT_NEAR(base.min.y, kGroundTop, 0.03f);
        }
        World().ClearEverything();
        h.RunFrames(1);
    }
}

TEST_F(MaterialItems, TheOneTonWeightIsByFarTheHeaviest) {
    float heaviest = 0;
    for (ObjectId item : AllMaterials()) {
        if (item == ObjectId::Iron1ton) continue;
        GameObject* g = Place(item, {0, 3});
        ASSERT_NE(g, nullptr);
        heaviest = std::max(heaviest, g->GetComponent<BaseObjectController>()->GetMassObject());
        World().Undo();
        h.RunFrames(1);
    }
    GameObject* ton = Place(ObjectId::Iron1ton, {-8, 0});
    ASSERT_NE(ton, nullptr);
    auto* weight = ton->GetComponent<BaseMaterialObject>();
    ASSERT_NE(weight, nullptr);
    const float tonMass = weight->GetMassObject();
    EXPECT_GE(tonMass, 3 * heaviest);
    // Its fixed mass replaces the record's, and a resize scales the fixed mass.
    EXPECT_NE(Record(ObjectId::Iron1ton).mass, tonMass);
    weight->Resize(2);
    EXPECT_FLOAT_EQ(weight->GetMassObject(), 2 * tonMass);
}

// ------------------------------------------------------------------ the picture

namespace {

engine::test::HarnessOptions Drawn() {
    engine::test::HarnessOptions o = gameboot::Quick();
    o.renderer = "software";
    return o;
}

// On the first map (the meadow), on the level ground left of the basin.
class MaterialArt : public MaterialsTest {
protected:
    MaterialArt() : MaterialsTest(Drawn()) { useFlatMap = false; }
    static constexpr float kShiftX = -1.5f;
};

}  // namespace

// All 19 on the ground side by side, drawn by the software renderer: every one is on the
// screen in its own colours with its dark outline. The picture is written to the temporary
// folder for a look.
TEST_F(MaterialArt, AllNineteenDrawnSideBySide) {
    engine::Screen::SetResolution(1080, 360);
    EnterMap(0);
    const float shiftY = *GroundAt(kShiftX) - kGroundTop;
    auto at = [&](float x, float y) { return Vec2{x + kShiftX, y + shiftY}; };
    struct Spot {
        ObjectId item;
        float x;
        float y;  // where it is dropped
    };
    // First what others stand on, then the rest; the beam lies on the horizontal wall, the turf
    // on the brick cube and the plate on the wooden floor.
    const Spot bases[] = {{ObjectId::WallHorz, -5.0f, -1.7f}, {ObjectId::BrickCube, -3.4f, -1.7f},
                          {ObjectId::WoodenFloor, 5.8f, -1.85f}};
    const Spot others[] = {{ObjectId::Wall, -6.1f, -1.1f},        {ObjectId::StructuralSteel, -5.0f, -1.2f},
                           {ObjectId::Grass, -3.4f, -1.25f},     {ObjectId::Wood, -2.65f, -1.6f},
                           {ObjectId::Tree, -1.85f, -1.0f},       {ObjectId::Glass, -1.2f, -1.3f},
                           {ObjectId::WoodChair, -0.75f, -1.45f}, {ObjectId::StoneWall, -0.15f, -1.3f},
                           {ObjectId::Steel, 0.35f, -1.2f},       {ObjectId::Iron1ton, 1.0f, -1.55f},
                           {ObjectId::IronBlock, 1.7f, -1.7f},    {ObjectId::IronBarrel, 2.3f, -1.6f},
                           {ObjectId::MetalWheel, 2.95f, -1.6f},  {ObjectId::WoodWheel, 3.65f, -1.6f},
                           {ObjectId::WoodenStair, 4.55f, -1.5f}, {ObjectId::SteelHorz, 5.8f, -1.6f}};
    std::vector<std::pair<ObjectId, engine::Ref<GameObject>>> placed;
    for (const Spot& s : bases) placed.push_back({s.item, Place(s.item, at(s.x, s.y))});
    h.RunGameSeconds(1.5);
    for (const Spot& s : others) placed.push_back({s.item, Place(s.item, at(s.x, s.y))});
    for (auto& [item, g] : placed) ASSERT_TRUE(g) << engine::ToString(item);
    ASSERT_EQ(placed.size(), 19u);
    h.RunGameSeconds(3);
    engine::Camera* cam = World().mainCam.Get();
    ASSERT_NE(cam, nullptr);
    cam->transform()->SetPosition(engine::Vec3{0.05f + kShiftX, -0.35f + shiftY, -10});
    cam->SetOrthographicSize(2.2f);
    h.RunFrames(2);
    auto shot = engine::Render::CaptureScreenshot();
    ASSERT_TRUE(shot);
    const std::string path = (std::filesystem::temp_directory_path() / "tumblewick-materials.png").string();
    EXPECT_TRUE(engine::Render::SaveScreenshot(path));
    std::printf("materials picture: %s\n", path.c_str());

    const engine::Rgba8 sky = shot->GetPixel(2, shot->height() - 3);
    for (auto& [item, ref] : placed) {
        SCOPED_TRACE(engine::ToString(item));
        GameObject* g = ref.Get();
        ASSERT_TRUE(g && !g->IsDestroying());
        const engine::Bounds b = ColliderBounds(g);
        const Vec2 lo = cam->WorldToScreen(engine::Vec3{b.min.x, b.min.y, 0}).xy();
        const Vec2 hi = cam->WorldToScreen(engine::Vec3{b.max.x, b.max.y, 0}).xy();
        int painted = 0, outline = 0, total = 0;
        for (int py = std::max(0, int(lo.y)); py < std::min(shot->height(), int(hi.y)); ++py)
            for (int px = std::max(0, int(lo.x)); px < std::min(shot->width(), int(hi.x)); ++px) {
                const engine::Rgba8 c = shot->GetPixel(px, py);
                ++total;
                painted += std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 40;
                outline += c.r < 70 && c.g < 70 && c.b < 90;
            }
        ASSERT_GT(total, 50) << "on the screen";
        EXPECT_GT(painted, total / 3) << "drawn over its collider";
        EXPECT_GT(outline, 10) << "with its dark outline";
    }
}

// The icons of the three liquid levels are pictures of their own.
TEST_F(MaterialItems, TheLiquidLevelsHaveTheirIcons) {
    for (ObjectId id : {ObjectId::LevelWater, ObjectId::LevelAcid, ObjectId::LevelLava}) {
        SCOPED_TRACE(engine::ToString(id));
        EXPECT_EQ(GameMgr::instance->gameDataMgr->GetCategory(id), CategoryId::Power);
        engine::LogCapture log;
        auto icon = engine::LoadSprite(Record(id).spriteUIPath);
        ASSERT_TRUE(icon);
        EXPECT_GT(icon->size().x, 0.4f);
        EXPECT_TRUE(log.Lines().empty());
    }
}
