#pragma once
// The fixed names of an outfit's pieces (direct children of the outfit's root), one per body
// part an outfit can cover, with the part key each stands for, in the outfit's key order.
#include <array>
#include "game/ragdolls/human/HumanNames.h"

namespace Tumblewick {

// A body part of a human: its kind and whether it is the front one (single parts are front).
using ClothesPartKey = PartKey;

struct ClothesPieceName {
    ClothesPartKey key;
    const char* name;
};

struct ClothesNames {
    static constexpr std::array<ClothesPieceName, 14> kPieces{{
        {{BodyPartType::Head, true}, "Head"},
        {{BodyPartType::UpperBody, true}, "UpperBody"},
        {{BodyPartType::MiddleBody, true}, "MiddleBody"},
        {{BodyPartType::LowerBody, true}, "LowerBody"},
        {{BodyPartType::Arm, true}, "ArmFront"},
        {{BodyPartType::Arm, false}, "ArmBack"},
        {{BodyPartType::Hand, true}, "HandFront"},
        {{BodyPartType::Hand, false}, "HandBack"},
        {{BodyPartType::UpperLeg, true}, "UpperLegFront"},
        {{BodyPartType::UpperLeg, false}, "UpperLegBack"},
        {{BodyPartType::LowerLeg, true}, "LowerLegFront"},
        {{BodyPartType::LowerLeg, false}, "LowerLegBack"},
        {{BodyPartType::Foot, true}, "FootFront"},
        {{BodyPartType::Foot, false}, "FootBack"},
    }};
    // The collision layer of a loose outfit.
    static constexpr const char* kLayerName = "Clothes";
};

}  // namespace Tumblewick
