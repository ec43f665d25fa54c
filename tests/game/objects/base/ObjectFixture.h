#pragma once
// Fixtures of the object-model tests: the game booted to home, the fixture map of the
// live-world tests, and a steel box (a plain BaseObjectController with the Steel row) placed
// by the live world's own tap spawning. The living fixture of the live-world tests stands in
// for a target.
#include <gtest/gtest.h>
#include "game/world/WorldFixture.h"
#include "game/core/data/GameDataMgr.h"
#include "game/objects/base/BaseObjectController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace objecttest {

using namespace Tumblewick;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// A box on "Weapon" with its own sprite (100 pixels per unit), a grip at (0.2, -0.05) under
// a handle, a grip-angle marker at 30 degrees and a glowing lamp child; ObjectId Steel.
inline constexpr const char* kSteelBox = "Tests/Objects/SteelBox";
// A plate with no sprite of its own: its picture (50 pixels per unit) sits on a main-sprite
// child two levels down; ObjectId SteelHorz.
inline constexpr const char* kSteelPlate = "Tests/Objects/SteelPlate";

class ObjectTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        worldtest::UseTemplate(EnumKey(ObjectId::Steel), kSteelBox);
        worldtest::UseTemplate(EnumKey(ObjectId::SteelHorz), kSteelPlate);
        EnterMap();
    }

    // A steel box placed by a tap at p (it falls unless held).
    BaseObjectController* Spawn(Vec2 p, ObjectId item = ObjectId::Steel) {
        GameObject* g = Place(CategoryId::Material, item, p);
        return g ? g->GetComponent<BaseObjectController>() : nullptr;
    }
    // The living fixture at p, held still in the air.
    GameObject* Target(Vec2 p) {
        GameObject* g = Place(CategoryId::Living, ObjectId::AlienBug, p);
        if (g)
            if (auto* body = g->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        return g;
    }

    static float InitMass(ObjectId id) { return GameMgr::instance->gameDataMgr->GetWeaponData(id)->mass; }

    template <typename J>
    static int LiveJoints(GameObject* g) {
        int n = 0;
        for (J* j : g->GetComponents<J>()) n += !j->IsDestroying();
        return n;
    }
    static engine::Rigidbody2D* Body(BaseObjectController* o) { return o->mRigidbody2D.Get(); }
    static float Rot(BaseObjectController* o) { return Body(o)->rotation(); }
};

// Scale components within 1e-5.
inline void ExpectScale(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace objecttest
