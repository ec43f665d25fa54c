/*
 * Derives each sound's template path from its enum name, in a table built on the first call.
 */
#include "game/core/assets/AudioPaths.h"

namespace Tumblewick {

const std::map<SoundId, std::string>& AudioPaths::dictAudioPaths() {
    static const std::map<SoundId, std::string> table = [] {
        std::map<SoundId, std::string> t;
        for (SoundId id : engine::EnumValues<SoundId>()) t.emplace(id, "Sounds/" + engine::ToString(id));
        // Assignment replaces the derived path; emplace would keep it.
        t[SoundId::BulletNavalExplosion] = "Sounds/bulletNavalExplosion";
        return t;
    }();
    return table;
}

}  // namespace Tumblewick
