// Every material, placed by a tap on each of the five maps, falls onto the map's ground and
// comes to rest there, whole.
#include "MaterialsFixture.h"
#include "engine/physics/Collider2D.h"

using namespace materialstest;
using engine::GameObject;

namespace {

class OnEveryMap : public MaterialsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // Has to be cleared before the base SetUp, which would otherwise put the flat template in
        // every map slot. EnterMap comes after it because it needs the booted game.
        useFlatMap = false;
        MaterialsTest::SetUp();
        EnterMap(GetParam());
    }
};

std::string MapName(const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param + 1); }

}  // namespace

TEST_P(OnEveryMap, EachMaterialFallsAndRestsOnTheGround) {
    // The widest item is the 2-unit beam: level ground a little wider than that.
    const std::vector<float> spots = LevelSpots(1.1f, 2.4f);
    // The loop below advances only while it walks the spots, so with none it would never end. Five
    // spots take the 19 materials in four rounds: 5, 5, 5 and 4.
    ASSERT_GE(spots.size(), 5u) << "level ground to place on";
    const std::vector<ObjectId>& items = AllMaterials();
    size_t next = 0;
    while (next < items.size()) {
        std::vector<std::pair<ObjectId, engine::Ref<GameObject>>> placed;
        for (float x : spots) {
            if (next >= items.size()) break;
            const float ground = *GroundAt(x);
            GameObject* g = Place(items[next], {x, ground + 1.3f});
            ASSERT_NE(g, nullptr) << engine::ToString(items[next]) << " at x = " << x;
            placed.push_back({items[next], g});
            ++next;
        }
        h.RunGameSeconds(4);
        for (auto& [item, ref] : placed) {
            SCOPED_TRACE(engine::ToString(item));
            GameObject* g = ref.Get();
            ASSERT_TRUE(g && !g->IsDestroying()) << "broke on landing";
            ASSERT_TRUE(g->activeInHierarchy());
            EXPECT_TRUE(Resting(g));
            engine::Bounds b{};
            bool first = true;
            for (engine::Collider2D* c : g->GetComponents<engine::Collider2D>()) {
                // The box starts from the first collider, since a default one could stretch the
                // union to where the object is not.
                if (first) b = c->bounds();
                else b.Encapsulate(c->bounds());
                first = false;
            }
            // Measured again under the final position, as an item may have rolled or slid away
            // from the x it was dropped at.
            const float ground = *GroundAt(g->transform()->position().x);
            EXPECT_NEAR(b.min.y, ground, 0.05f) << "on the ground";
        }
        // The next round reuses the same spots, so they have to be empty first.
        World().ClearEverything();
        h.RunFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(AllMaps, OnEveryMap, ::testing::Values(0, 1, 2, 3, 4), MapName);
