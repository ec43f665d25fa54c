#pragma once
// Collision layer names, the layer lists and the masks built from them, and the tag names.
// Names resolve to layer numbers through the engine's layer table when the masks are built
// (once, before first use); bit n of a mask stands for layer n.
#include <cstdint>
#include <string>
#include <vector>

namespace Tumblewick {

class GameLayers {
public:
    static constexpr const char* Layer_Default = "Default";
    static constexpr const char* Layer_UI = "UI";
    static constexpr const char* Layer_NoTrigger = "NoTriggerAll";
    static constexpr const char* Layer_TriggerGround = "TriggerGround";
    static constexpr const char* Layer_Ground = "Ground";
    static constexpr const char* Layer_Human = "Human";
    static constexpr const char* Layer_Human1 = "Human1";
    static constexpr const char* Layer_Human2 = "Human2";
    static constexpr const char* Layer_Human3 = "Human3";
    static constexpr const char* Layer_Human4 = "Human4";
    static constexpr const char* Layer_Human5 = "Human5";
    static constexpr const char* Layer_Human6 = "Human6";
    static constexpr const char* Layer_Human7 = "Human7";
    static constexpr const char* Layer_Human8 = "Human8";
    static constexpr const char* Layer_Human9 = "Human9";
    static constexpr const char* Layer_Human10 = "Human10";
    static constexpr const char* Layer_Human11 = "Human11";
    static constexpr const char* Layer_Human12 = "Human12";
    static constexpr const char* Layer_Human13 = "Human13";
    static constexpr const char* Layer_Weapon = "Weapon";
    static constexpr const char* Layer_WeaponInside = "InsideBody";
    static constexpr const char* Layer_TeamRed = "TeamRed";
    static constexpr const char* Layer_TeamGreen = "TeamGreen";
    static constexpr const char* Layer_TeamYellow = "TeamYellow";
    static constexpr const char* Layer_Clothes = "Clothes";
    static constexpr const char* Layer_Water = "Water";
    static constexpr const char* Layer_BodyPart = "BodyPart";

    // "Ground", "Human", "Human1" to "Human13", "Weapon", "InsideBody", "TriggerGround",
    // "TeamRed", "TeamGreen", "TeamYellow", "BodyPart" (22 names).
    static const std::vector<std::string> AllLayerNames;
    // Layer numbers of "TeamRed", "TeamGreen" and "TeamYellow", in this order.
    static const std::vector<int> layerTeamHuman;

    static const uint32_t maskDefault;
    static const uint32_t maskUI;
    static const uint32_t maskDefaultAndUI;
    static const uint32_t maskWater;
    static const uint32_t maskGround;
    static const uint32_t maskWeapon;
    static const uint32_t maskHuman;
    // Everything the player can touch, and most area effects (21 layers).
    static const uint32_t maskCanSelect;
    // Humans (every human layer), weapons and the team layers (18 layers).
    static const uint32_t maskHumanAndWeapon;

    // Whether a layer number is in a mask.
    static bool Contains(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }
};

class LayerNames {
public:
    static constexpr const char* Layer_Default = "Default";
    static constexpr const char* Layer_Human = "Human";
    static constexpr const char* Layer_Object = "Object";
    static constexpr const char* Layer_Effect = "Effect";
};

class GameTags {
public:
    static constexpr const char* BodyPart = "BodyPart";
    static constexpr const char* Blade = "Blade";
    static constexpr const char* Ground = "Ground";
    static constexpr const char* Saw = "Saw";
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Bloom = "Bloom";
    static constexpr const char* Water = "Water";
    static constexpr const char* Acid = "Acid";
    static constexpr const char* Lava = "Lava";
    static constexpr const char* Chair = "Chair";
    static constexpr const char* Sheep = "Sheep";
    static constexpr const char* Gate = "Gate";
};

}  // namespace Tumblewick
