#pragma once
// Where each shared sound's template lives, and the mixer levels the audio manager applies.
// Built once, before first use, and never changed.
#include <map>
#include <string>
#include "game/core/assets/SoundId.h"

namespace Tumblewick {

class AudioPaths {
public:
    // Every SoundId with the resource path of its sound template (an object whose root
    // carries the AudioSource), in SoundId order.
    static const std::map<SoundId, std::string>& dictAudioPaths();

    // Mixer levels in decibels.
    static constexpr float MIN_MUSIC_VOLUME = -50.0f;
    static constexpr float MAX_MUSIC_VOLUME = 0.0f;
    static constexpr float MIN_SFX_VOLUME = -50.0f;
    static constexpr float MAX_SFX_VOLUME = 0.0f;
    static constexpr float VOLUME_OFF = -90.0f;
};

}  // namespace Tumblewick
