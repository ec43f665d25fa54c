#include "game/core/utils/GameLayers.h"
#include "engine/core/Layers.h"

namespace Tumblewick {
namespace {

std::vector<std::string> HumanLayers(int last) {
    std::vector<std::string> names;
    for (int i = 1; i <= last; ++i) names.push_back("Human" + std::to_string(i));
    return names;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

uint32_t Mask(const std::vector<std::string>& names) { return engine::Layers::MaskFromNames(names); }

}  // namespace

const std::vector<std::string> GameLayers::AllLayerNames =
    Concat(Concat({"Ground", "Human"}, HumanLayers(13)),
           {"Weapon", "InsideBody", "TriggerGround", "TeamRed", "TeamGreen", "TeamYellow", "BodyPart"});

const std::vector<int> GameLayers::layerTeamHuman{engine::Layers::NameToLayer("TeamRed"),
                                                  engine::Layers::NameToLayer("TeamGreen"),
                                                  engine::Layers::NameToLayer("TeamYellow")};

const uint32_t GameLayers::maskDefault = Mask({"Default"});
const uint32_t GameLayers::maskUI = Mask({"UI"});
const uint32_t GameLayers::maskDefaultAndUI = Mask({"UI", "Default"});
const uint32_t GameLayers::maskWater = Mask({"Water"});
const uint32_t GameLayers::maskGround = Mask({"Ground"});
const uint32_t GameLayers::maskWeapon = Mask({"Weapon"});
const uint32_t GameLayers::maskHuman = Mask({"Human"});
const uint32_t GameLayers::maskCanSelect =
    Mask(Concat(Concat({"Human", "Weapon", "InsideBody"}, HumanLayers(13)),
                {"TriggerGround", "TeamRed", "TeamGreen", "TeamYellow", "Clothes"}));
// Every human layer belongs here, Human13 included: the live world hands that layer out like
// the others, so a mask without it would miss the thirteenth human on the map.
const uint32_t GameLayers::maskHumanAndWeapon =
    Mask(Concat(Concat({"Human", "Weapon"}, HumanLayers(13)), {"TeamRed", "TeamGreen", "TeamYellow"}));

}  // namespace Tumblewick
