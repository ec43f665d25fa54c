#pragma once
// The names a human looks up in its template, and the part key that names one part of the
// body. Every template of a human follows these names (see scripts/make-humans.py).
#include <compare>
#include "game/core/data/BodyPartType.h"

namespace Tumblewick {

// One part of the body: its kind and its side. Limbs come in pairs (front = true, back =
// false); the head and the three torso parts are front parts.
struct PartKey {
    BodyPartType bodyType = BodyPartType::Head;
    bool isFront = true;

    auto operator<=>(const PartKey&) const = default;
    bool operator==(const PartKey&) const = default;
};

namespace HumanNames {

// The thirteen body-part children of the head (the human's root object), in template order.
inline constexpr const char* UpperBody = "UpperBody";
inline constexpr const char* MiddleBody = "MiddleBody";
inline constexpr const char* LowerBody = "LowerBody";
inline constexpr const char* ArmBack = "ArmBack";
inline constexpr const char* HandBack = "HandBack";
inline constexpr const char* UpperLegBack = "UpperLegBack";
inline constexpr const char* LowerLegBack = "LowerLegBack";
inline constexpr const char* FootBack = "FootBack";
inline constexpr const char* ArmFront = "ArmFront";
inline constexpr const char* HandFront = "HandFront";
inline constexpr const char* UpperLegFront = "UpperLegFront";
inline constexpr const char* LowerLegFront = "LowerLegFront";
inline constexpr const char* FootFront = "FootFront";

// The grip points, both below the back hand.
inline constexpr const char* PointHoldBack = "PointHoldBack";
inline constexpr const char* PointHoldFront = "PointHoldFront";

// The team flag (hidden until the human joins a side) and the attack-range circle.
inline constexpr const char* Flag = "Flag";
inline constexpr const char* RangeAttack = "RangeAttack";

// The child name of a part key ("FootFront", "LowerBody"...); null for Head, which is the
// root object itself.
inline const char* ChildNameOf(PartKey key) {
    switch (key.bodyType) {
        case BodyPartType::Head: return nullptr;
        case BodyPartType::UpperBody: return UpperBody;
        case BodyPartType::MiddleBody: return MiddleBody;
        case BodyPartType::LowerBody: return LowerBody;
        case BodyPartType::Arm: return key.isFront ? ArmFront : ArmBack;
        case BodyPartType::Hand: return key.isFront ? HandFront : HandBack;
        case BodyPartType::UpperLeg: return key.isFront ? UpperLegFront : UpperLegBack;
        case BodyPartType::LowerLeg: return key.isFront ? LowerLegFront : LowerLegBack;
        case BodyPartType::Foot: return key.isFront ? FootFront : FootBack;
    }
    return nullptr;
}

}  // namespace HumanNames
}  // namespace Tumblewick
