#pragma once
// Collision layer names, the layer lists and the masks built from them, and the tag names.
// The layer numbers come from Settings/Layers.json, which the engine reads at boot, so masks
// and lists hold names and resolve them through the engine's layer table when read; they are
// worked out again whenever that table changes. Bit n of a mask stands for layer n.
// Read them on the main thread.
#include <cstdint>
#include <string>
#include <vector>

namespace Tumblewick {

// A layer mask given by layer names; reads as the mask of the layer table the engine runs on.
class NamedLayerMask {
public:
    explicit NamedLayerMask(std::vector<std::string> names) : names_(std::move(names)) {}
    uint32_t value() const;
    operator uint32_t() const { return value(); }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    mutable uint32_t mask_ = 0;
    mutable uint64_t revision_ = 0;
};

// Layer numbers given by layer names, in their order; -1 for a name the table does not hold.
class NamedLayerList {
public:
    explicit NamedLayerList(std::vector<std::string> names) : names_(std::move(names)) {}
    const std::vector<int>& value() const;
    operator const std::vector<int>&() const { return value(); }
    size_t size() const { return names_.size(); }
    int operator[](size_t i) const { return value()[i]; }
    std::vector<int>::const_iterator begin() const { return value().begin(); }
    std::vector<int>::const_iterator end() const { return value().end(); }
    friend bool operator==(const NamedLayerList& a, const std::vector<int>& b) { return a.value() == b; }

private:
    std::vector<std::string> names_;
    mutable std::vector<int> layers_;
    mutable uint64_t revision_ = 0;
};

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
    static const NamedLayerList layerTeamHuman;

    static const NamedLayerMask maskDefault;
    static const NamedLayerMask maskUI;
    static const NamedLayerMask maskDefaultAndUI;
    static const NamedLayerMask maskWater;
    static const NamedLayerMask maskGround;
    static const NamedLayerMask maskWeapon;
    static const NamedLayerMask maskHuman;
    // Everything the player can touch, and most area effects (21 layers).
    static const NamedLayerMask maskCanSelect;
    // Humans (every human layer), weapons and the team layers (18 layers).
    static const NamedLayerMask maskHumanAndWeapon;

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
    // A syringe's needle collider.
    static constexpr const char* Needle = "Needle";
};

}  // namespace Tumblewick
