#pragma once
// Plays a clip through the mixer. There is no positional audio: every source plays centred.
#include <memory>
#include <string>
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class AudioSource : public Component {
public:
    TW_COMPONENT(AudioSource, clip, volume, pitch, loop, outputGroup, playOnEnable)

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;        // 0-1
    // Playback speed and pitch together (2 = an octave up, twice as fast). Applied when a
    // sound starts; each distinct pitch is resampled once per clip.
    float pitch = 1.0f;
    bool loop = false;
    // Mixer group name ("Sound", "Music"); "" plays straight into Master.
    std::string outputGroup;
    bool playOnEnable = false;

    // Starts the clip from the beginning (restarting it when already playing). Refused, with
    // a log line, without a clip or on a disabled source.
    void Play();
    // Plays another clip over whatever is playing, without stopping it (not looped).
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    // Stops the clip and its one-shots.
    void Stop();
    // Whether the clip or a one-shot is still sounding, by the engine clock (it stands still
    // while sounds are paused at time scale 0).
    bool isPlaying() const;
    // volume x output group gain x Master.
    float EffectiveGain() const;
    // The mixer channel of the clip, or -1.
    int channel() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
};

}  // namespace engine
