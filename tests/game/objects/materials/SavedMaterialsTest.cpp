// Materials in a saved map: pinned, resized (and mirrored) and gravity-changed materials come
// back as they were saved; the loose pieces of a broken box or wall are not kept.
#include <map>
#include "MaterialsFixture.h"
#include "game/mods/maps/SaveLoadMapMgr.h"
#include "game/objects/materials/BrickwallController.h"
#include "game/objects/materials/WoodBoxController.h"
#include "engine/physics/FixedJoint2D.h"

using namespace materialstest;
using engine::GameObject;
using engine::Vec2;

namespace {

class SavedMaterials : public MaterialsTest {
protected:
    void SetUp() override {
        MaterialsTest::SetUp();
        EnterMap();
    }
    // The registered objects that still exist, by item.
    std::vector<std::pair<EnumKey, GameObject*>> Registered() {
        std::vector<std::pair<EnumKey, GameObject*>> out;
        for (auto& [ref, id] : World().allObjects)
            if (GameObject* g = ref.Get(); g && !g->IsDestroying()) out.push_back({id, g});
        return out;
    }
};

}  // namespace

TEST_F(SavedMaterials, PinnedResizedAndGravityChangedMaterialsComeBackBrokenPiecesDoNot) {
    auto* pinned = Place<BaseObjectController>(ObjectId::Steel, {-8, 1.5f});
    auto* resized = Place<BaseObjectController>(ObjectId::Iron1ton, {-5, -1});
    auto* floating = Place<BaseObjectController>(ObjectId::WoodenFloor, {4, 0.5f});
    auto* broken = Place<WoodBoxController>(ObjectId::Wood, {7, -1.5f});
    auto* wall = Place<BrickwallController>(ObjectId::Wall, {9, -1});
    ASSERT_TRUE(pinned && resized && floating && broken && wall);
    // Pinned before any game time passes, so the steel stays up at 1.5, well above the ground top
    // at -2, instead of falling first.
    pinned->Pin(true);
    resized->Resize(1.5f);
    // Resizing to 1.5 and then flipping gives a local scale of (-1.5, 1.5), the values checked
    // after the load.
    resized->Flip();
    floating->ChangeGravity(-0.25f);
    h.RunGameSeconds(0.5);
    broken->Break();
    wall->Break();
    h.RunFrames(2);
    // Taken now because ClearEverything removes this object; the loaded steel is compared with
    // this position.
    const Vec2 pinnedAt = Pos(pinned->gameObject());
    // 24 objects are expected here: the three intact materials plus 21 pieces. The broken box and
    // wall must no longer be counted themselves, or the sum would be too high.
    const size_t pieces = Registered().size() - 3;
    ASSERT_EQ(pieces, 5u + 16u);
    ASSERT_TRUE(World().SavecurrentMap(3));

    // Emptying the world first means that whatever is registered after the load came from the
    // save.
    World().ClearEverything();
    h.RunFrames(1);
    MapLoadReport report = World().LoadMap(3);
    EXPECT_TRUE(report.complete());
    h.RunFrames(1);
    auto back = Registered();
    ASSERT_EQ(back.size(), 3u) << "the three materials, and no piece";
    std::map<ObjectId, BaseObjectController*> by;
    for (auto& [id, g] : back) by[static_cast<ObjectId>(id.value)] = g->GetComponent<BaseObjectController>();
    // Looking up a material that did not return makes a null entry, which the assert catches.
    // Three objects back and three different ids found means each came back exactly once.
    for (ObjectId id : {ObjectId::Steel, ObjectId::Iron1ton, ObjectId::WoodenFloor}) ASSERT_NE(by[id], nullptr);

    BaseObjectController* steel = by[ObjectId::Steel];
    EXPECT_TRUE(steel->GetStateAction(ObjectAction::Freeze));
    EXPECT_TRUE(steel->fixedJointPin);
    // In a second of game time an unpinned steel would drop far beyond the 0.02 tolerance.
    h.RunGameSeconds(1);
    EXPECT_NEAR((Pos(steel->gameObject()) - pinnedAt).Length(), 0, 0.02f) << "still held in the air";

    BaseObjectController* ton = by[ObjectId::Iron1ton];
    EXPECT_FLOAT_EQ(ton->transform()->localScale().x, -1.5f);
    EXPECT_FLOAT_EQ(ton->transform()->localScale().y, 1.5f);
    // 100 * 1.5 = 150; the mirrored x scale of -1.5 must not turn the mass negative.
    EXPECT_FLOAT_EQ(ton->GetMassObject(), 150) << "the fixed mass times the size";

    BaseObjectController* floor = by[ObjectId::WoodenFloor];
    EXPECT_FLOAT_EQ(floor->GetCurrentGravity(), -0.25f);
}
