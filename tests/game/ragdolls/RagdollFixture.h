#pragma once
// The game on a map with the real human, outfit and syringe templates: the materials fixture's
// tap placing, entered at once on the flat test map (or the map template a fixture names), and
// the lookups the ragdoll tests share (a human's parts by key or by name, an outfit's pieces).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "game/objects/materials/MaterialsFixture.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/clothes/BaseClothes.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ragdolls/syringes/BaseSyringe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace ragdolltest {

using namespace Tumblewick;

constexpr PartKey kHead{BodyPartType::Head, true};
constexpr PartKey kUpperBody{BodyPartType::UpperBody, true};
constexpr PartKey kMiddleBody{BodyPartType::MiddleBody, true};
constexpr PartKey kLowerBody{BodyPartType::LowerBody, true};
constexpr PartKey kArmFront{BodyPartType::Arm, true};
constexpr PartKey kArmBack{BodyPartType::Arm, false};
constexpr PartKey kUpperLegFront{BodyPartType::UpperLeg, true};
constexpr PartKey kLowerLegFront{BodyPartType::LowerLeg, true};
constexpr PartKey kFootFront{BodyPartType::Foot, true};
constexpr PartKey kFootBack{BodyPartType::Foot, false};

class RagdollTest : public materialstest::MaterialsTest {
protected:
    void SetUp() override {
        MaterialsTest::SetUp();
        if (HasFatalFailure()) return;
        if (mapTemplate)
            for (MapSlot slot : engine::EnumValues<MapSlot>()) materialstest::UseTemplate(EnumKey(slot), mapTemplate);
        if (enterMap >= 0) EnterMap(enterMap);
    }

    // A tap-placed human, or null.
    HumanController* PlaceHuman(ObjectId id, engine::Vec2 at) {
        engine::GameObject* g = Place(id, at);
        return g ? g->GetComponent<HumanController>() : nullptr;
    }
    // A human of the kind placed at (x, -1) over the flat map's ground, then left to stand for a second.
    HumanController* Standing(ObjectId kind, float x) {
        HumanController* human = PlaceHuman(kind, {x, -1});
        if (human) h.RunGameSeconds(1);
        return human;
    }
    BaseClothes* Outfit(ObjectId item, engine::Vec2 p) {
        engine::GameObject* g = Place(item, p);
        return g ? g->GetComponent<BaseClothes>() : nullptr;
    }
    BaseSyringe* Syringe(ObjectId id, engine::Vec2 p) {
        engine::GameObject* g = Place(id, p);
        return g ? g->GetComponent<BaseSyringe>() : nullptr;
    }
    // The outfit's piece under that key, or null.
    static ClothesPartController* Piece(BaseClothes* outfit, PartKey key) {
        auto it = outfit->dictPartClothes.find(key);
        return it == outfit->dictPartClothes.end() || !it->second
                   ? nullptr
                   : it->second->gameObject()->GetComponent<ClothesPartController>();
    }
    // The human's part of that object name ("Head" is the root object itself), or null.
    static BaseBodyPartController* Part(HumanController* human, const std::string& name) {
        engine::GameObject* root = human->gameObject();
        engine::GameObject* g = name == "Head" ? root : root->FindChild(name);
        return g ? g->GetComponent<BaseBodyPartController>() : nullptr;
    }
    static std::vector<BaseBodyPartController*> Parts(HumanController* human) {
        std::vector<BaseBodyPartController*> out;
        for (auto& r : human->bodyParts)
            if (r) out.push_back(r.Get());
        return out;
    }
    // Texels of the part's picture with any alpha (0 without a picture).
    static int OpaqueTexels(const BaseBodyPartController* part) {
        int n = 0;
        if (part->textureSprite)
            for (const auto& p : part->textureSprite->GetPixels()) n += p.a > 0;
        return n;
    }

    // Set in a fixture's constructor: the map template every slot uses instead of the flat map
    // (with useFlatMap off), and the map entered at set-up (-1: stay at home).
    const char* mapTemplate = nullptr;
    int enterMap = 0;
};

}  // namespace ragdolltest
