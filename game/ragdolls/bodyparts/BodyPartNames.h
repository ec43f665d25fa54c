#pragma once
// Names the body parts look up in the human templates, in one place.

namespace Tumblewick::BodyPartNames {

// Effect children under each part (hidden at start).
inline constexpr const char* kFire = "Fire";
inline constexpr const char* kBone = "Bone";
inline constexpr const char* kIce = "Ice";
inline constexpr const char* kMolten = "Molten";
// Children the part makes itself.
inline constexpr const char* kHighlight = "Highlight";
inline constexpr const char* kFreezeOverlay = "FreezeOverlay";
// The highlight's sorting layer and order.
inline constexpr const char* kHighlightSortingLayer = "Highlight";
inline constexpr int kHighlightSortingOrder = 0;
// The ice pattern filling the freeze overlay.
inline constexpr const char* kIcePatternTexture = "Sprites/Effects/IcePattern";
// The animator state of the human's range indicator.
inline constexpr const char* kRangeAttackState = "RangeAttack";
// The limb whose loss moves the zombie's first pull-down target.
inline constexpr const char* kLowerLegBack = "LowerLegBack";
inline constexpr const char* kFootBack = "FootBack";

}  // namespace Tumblewick::BodyPartNames
