/*
 * Forwards playback requests to Audio, which keeps the voices; the component itself holds only
 * settings. The clip's main voice and its one-shots are told apart by flags, so Play can restart
 * one without cutting the others.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include <cmath>

namespace engine {

TW_REGISTER_COMPONENT(AudioSource)

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source", gameObject());
        return;
    }
    if (!clip) {
        Log::Warning("Audio source has no clip to play", gameObject());
        return;
    }
    // Stops only the main voice, so one-shots already sounding on this source carry on.
    Audio::StopVoices(*this, true);
    Audio::StartVoice(*this, clip, 1.0f, loop, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source", gameObject());
        return;
    }
    if (!oneShotClip) {
        Log::Warning("PlayOneShot without a clip", gameObject());
        return;
    }
    Audio::StartVoice(*this, oneShotClip, volumeScale, false, true);
}

void AudioSource::Stop() { Audio::StopVoices(*this, false); }

bool AudioSource::isPlaying() const { return Audio::IsPlaying(*this); }

float AudioSource::EffectiveGain() const {
    // A non-finite volume is silent, and 2 counts as 1.
    float v = std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.0f;
    return v * Audio::GroupGainFor(*this);
}

int AudioSource::channel() const { return Audio::MainChannel(*this); }

void AudioSource::OnEnabled() {
    // The clip is tested first so that enabling a source without one logs no warning.
    if (playOnEnable && clip) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() { Stop(); }

}  // namespace engine
