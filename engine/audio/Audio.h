#pragma once
// The audio system: SDL2_mixer's 32 channels, the main mixer, pause at time scale 0, and
// pooled one-shot copies of sound sources.
//
// Channels are handed out by the engine, and a sound's progress is counted on the engine
// clock (unscaled time while not paused), so playback state is the same with a real device,
// the dummy driver, or no device at all.
#include <memory>
#include "engine/core/Engine.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;
class GameObject;

class Audio {
public:
    static constexpr int kChannelCount = 32;
    // Pooled copies per source at most; past that the oldest busy copy restarts.
    static constexpr int kMaxPooledCopies = 32;

    // The main mixer named by the project's Settings/Audio.json; the built-in layout if that
    // asset is missing.
    static AudioMixer& mixer();
    // Sets an exposed mixer parameter in dB and re-applies the gains of playing sounds.
    static bool SetFloat(const char* parameter, float dB);
    static bool GetFloat(const char* parameter, float& dB);

    // Takes an idle copy of the source (a template's or a live object's AudioSource), or
    // makes one, and plays it. The copy goes back to the pool after its clip length in scaled
    // game time (never while paused). Returns the copy, or null when the source has no
    // AudioSource.
    static AudioSource* PlayPooled(const GameObject* sourceTemplate);
    static AudioSource* PlayPooled(const AudioSource* source);
    // Pool sizes for a source: every copy, and those still busy.
    static int PooledCopyCount(const AudioSource* source);
    static int BusyPooledCount(const AudioSource* source);

    // Whether an output device (real, or the dummy driver as a stand-in) is open.
    static bool deviceOpen();
    // True while the time scale is 0 and every sound is held.
    static bool paused();
    static int busyChannelCount();

private:
    friend class AudioSource;
    friend class AudioModule;
    static int StartVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool loop, bool oneShot);
    static void StopVoices(const AudioSource& owner, bool mainOnly);
    static bool IsPlaying(const AudioSource& owner);
    static int MainChannel(const AudioSource& owner);
    static float GroupGainFor(const AudioSource& owner);
};

std::unique_ptr<EngineModule> CreateAudioModule();

}  // namespace engine
