/*
 * Builds the shared layer lists and masks during static initialisation from names alone, so none
 * of them needs the layer table yet. Numbers are looked up inside value(), which keeps its result
 * together with the table revision it came from and works it out again once the revisions differ.
 * These caches change inside const methods without a lock.
 */
#include "game/core/utils/GameLayers.h"
#include "engine/core/Layers.h"

namespace Tumblewick {
namespace {

// HumanLayers(2) gives "Human1", "Human2"; the plain "Human" layer is not included, so callers add
// it themselves.
std::vector<std::string> HumanLayers(int last) {
    std::vector<std::string> names;
    for (int i = 1; i <= last; ++i) names.push_back("Human" + std::to_string(i));
    return names;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

NamedLayerMask Mask(std::vector<std::string> names) { return NamedLayerMask(std::move(names)); }

}  // namespace

uint32_t NamedLayerMask::value() const {
    if (revision_ != engine::Layers::Revision()) {
        mask_ = engine::Layers::MaskFromNames(names_);
        revision_ = engine::Layers::Revision();
    }
    return mask_;
}

const std::vector<int>& NamedLayerList::value() const {
    if (revision_ != engine::Layers::Revision()) {
        // Without the clear, a second resolve would append to the old numbers and three names
        // would yield six entries.
        layers_.clear();
        // Unknown names still get an entry, which keeps index i in step with names_[i] and with
        // size().
        for (const std::string& name : names_) layers_.push_back(engine::Layers::NameToLayer(name));
        revision_ = engine::Layers::Revision();
    }
    // This refers to the cache itself, so iterators taken from it do not survive a re-resolve.
    return layers_;
}

const std::vector<std::string> GameLayers::AllLayerNames =
    Concat(Concat({"Ground", "Human"}, HumanLayers(13)),
           {"Weapon", "InsideBody", "TriggerGround", "TeamRed", "TeamGreen", "TeamYellow", "BodyPart"});

const NamedLayerList GameLayers::layerTeamHuman({"TeamRed", "TeamGreen", "TeamYellow"});

const NamedLayerMask GameLayers::maskDefault = Mask({"Default"});
const NamedLayerMask GameLayers::maskUI = Mask({"UI"});
const NamedLayerMask GameLayers::maskDefaultAndUI = Mask({"UI", "Default"});
const NamedLayerMask GameLayers::maskWater = Mask({"Water"});
const NamedLayerMask GameLayers::maskGround = Mask({"Ground"});
const NamedLayerMask GameLayers::maskWeapon = Mask({"Weapon"});
const NamedLayerMask GameLayers::maskHuman = Mask({"Human"});
// Listed separately from AllLayerNames: "Clothes" is only here, "Ground" and "BodyPart" only
// there, so a new layer must be added to each list it belongs in.
const NamedLayerMask GameLayers::maskCanSelect =
    Mask(Concat(Concat({"Human", "Weapon", "InsideBody"}, HumanLayers(13)),
                {"TriggerGround", "TeamRed", "TeamGreen", "TeamYellow", "Clothes"}));
// Every human layer belongs here, Human13 included: the live world hands that layer out like
// the others, so a mask without it would miss the thirteenth human on the map.
const NamedLayerMask GameLayers::maskHumanAndWeapon =
    Mask(Concat(Concat({"Human", "Weapon"}, HumanLayers(13)), {"TeamRed", "TeamGreen", "TeamYellow"}));

}  // namespace Tumblewick
