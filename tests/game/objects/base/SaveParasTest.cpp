// The save values of an object taken as a map save takes them (scale, gravity scale, mass,
// the actions switched on, the extra values) and given back to a fresh object as a map load
// does: the object comes back pinned, resized and with its gravity.
#include <array>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>
#include "ObjectFixture.h"
#include "engine/serial/Number.h"

using namespace objecttest;

namespace {

// What the map save keeps of one object.
struct Saved {
    Vec3 scale;
    float gravityScale = 1;
    float mass = 1;
    std::vector<ObjectAction> activeActions;
    std::vector<std::string> paras;
};

std::string TextOf(const ParasValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) return x;
            else if constexpr (std::is_same_v<T, bool>) return engine::FormatBool(x);
            else if constexpr (std::is_same_v<T, int>) return engine::FormatInt(x);
            else return engine::FormatFloat(x);
        },
        v);
}

Saved Save(BaseObjectController& o) {
    Saved s;
    s.scale = o.transform()->localScale();
    s.gravityScale = o.mRigidbody2D->gravityScale();
    s.mass = o.mRigidbody2D->mass();
    for (const auto& [action, on] : o.GetStateAllAction())
        if (on) s.activeActions.push_back(action);
    if (std::optional<ParasList> paras = o.GetParasObject())
        for (const ParasValue& v : *paras) s.paras.push_back(TextOf(v));
    return s;
}

// The saved record itself belongs to the map loader; the base reads nothing of it.
const ModelObjectData& NoRecord() {
    alignas(std::max_align_t) static std::array<std::byte, 256> storage{};
    return *reinterpret_cast<const ModelObjectData*>(storage.data());
}

void Load(BaseObjectController& o, const Saved& s) {
    o.transform()->SetLocalScale(s.scale);
    o.mRigidbody2D->SetGravityScale(s.gravityScale);
    o.mRigidbody2D->SetMass(s.mass);
    for (ObjectAction a : s.activeActions) {
        switch (a) {
            case ObjectAction::Freeze: o.Pin(true); break;
            case ObjectAction::AutoAim: o.AutoAim(true, BaseObjectController::kMenuAimRange,
                                                  BaseObjectController::kMenuAimOffset); break;
            case ObjectAction::Resize: o.ShowResize(true); break;
            case ObjectAction::ChangeGravity: o.ShowChangeGravity(true); break;
            case ObjectAction::CameraFollow: o.CameraFollow(true); break;
            default: o.SetStateAction(a, true); break;
        }
    }
    o.SetParasObject(s.paras, NoRecord());
}

}  // namespace

TEST_F(ObjectTest, APinnedResizedGravityChangedObjectComesBackFromItsSaveValues) {
    BaseObjectController* o = Spawn({-3, 3});
    ASSERT_NE(o, nullptr);
    o->Pin(true);
    o->Flip();
    o->Resize(1.8f);
    o->ShowResize(true);
    o->ChangeGravity(0.4f);
    o->ShowChangeGravity(true);
    const Saved saved = Save(*o);
    EXPECT_TRUE(saved.paras.empty());
    EXPECT_EQ(saved.activeActions,
              (std::vector<ObjectAction>{ObjectAction::Freeze, ObjectAction::Resize, ObjectAction::ChangeGravity}));

    BaseObjectController* back = Spawn({3, 3});
    ASSERT_NE(back, nullptr);
    Load(*back, saved);
    h.RunSeconds(0.5f);

    EXPECT_EQ(back->GetStateAllAction().Keys(), o->GetStateAllAction().Keys());
    for (const auto& [action, on] : o->GetStateAllAction())
        EXPECT_EQ(back->GetStateAction(action), on) << engine::ToString(action);
    ExpectScale(back->transform()->localScale(), {-1.8f, 1.8f, 1});
    EXPECT_FLOAT_EQ(back->GetCurrentGravity(), 0.4f);
    EXPECT_FLOAT_EQ(back->GetMassObject(), 1.8f * InitMass(ObjectId::Steel));
    EXPECT_EQ(LiveJoints<engine::FixedJoint2D>(back->gameObject()), 1);
    // Pinned where it was placed.
    EXPECT_LT(engine::Vec2::Distance(Pos(back->gameObject()), Vec2{3, 3}), 0.02f);
    // And saved again it gives the same values.
    const Saved again = Save(*back);
    EXPECT_EQ(again.activeActions, saved.activeActions);
    EXPECT_FLOAT_EQ(again.mass, saved.mass);
    EXPECT_FLOAT_EQ(again.gravityScale, saved.gravityScale);
    EXPECT_EQ(again.paras, saved.paras);
}

TEST_F(ObjectTest, AnAimingObjectComesBackAimingWithOneJoint) {
    BaseObjectController* o = Spawn({-3, 3});
    ASSERT_NE(o, nullptr);
    o->AutoAim(true, 6, 0);
    const Saved saved = Save(*o);
    BaseObjectController* back = Spawn({3, 3});
    ASSERT_NE(back, nullptr);
    Load(*back, saved);
    EXPECT_TRUE(back->GetStateAction(ObjectAction::AutoAim));
    EXPECT_EQ(LiveJoints<engine::DistanceJoint2D>(back->gameObject()), 1);
    EXPECT_TRUE(back->tweenAim.IsActive());
}
