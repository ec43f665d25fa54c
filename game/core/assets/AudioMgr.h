#pragma once
// Plays the game's shared sound effects by SoundId and holds the mixer levels of music and
// sound effects. GameMgr creates one while it wakes and keeps it for the run.
//
// A sound plays either single (its one shared copy restarts, so it never overlaps itself) or
// pooled (a fresh copy from the object pool plays once and goes back after the clip's length
// in game time, so any number may overlap):
//   GameMgr::instance->audioMgr->PlaySound(SoundId::WallHit, false);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include "game/core/assets/SoundId.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;

class AudioMgr : public BuildOrder {
public:
    // The mixer asset with the exposed "MusicVolume" and "SoundVolume" levels is the one the
    // project settings name (resources/Settings/Audio.json), the same the engine plays through.

    explicit AudioMgr(GameMgr* gameMgr);
    ~AudioMgr();
    AudioMgr(const AudioMgr&) = delete;
    AudioMgr& operator=(const AudioMgr&) = delete;

    GameMgr* gameMgr = nullptr;
    // The shared copy of each sound: persistent across scene loads, inactive until its first
    // single play. Owned by this manager for the run.
    std::map<SoundId, engine::Ref<engine::AudioSource>> dictAudiosource;
    // Empty when the mixer asset is missing or is not a mixer.
    std::shared_ptr<engine::AudioMixer> mainMixed;
    std::string IDMixer_music;
    std::string IDMixer_sound;
    // Runs when the pending-load count is set to 0.
    std::function<void()> callbackLoadAsyncDone;
    int _maxojectloadasync = 0;

    // What this manager reaches outside itself. GameMgr sets delayAction to its own real-time
    // DelayAction; without it the engine's real-time timers are used.
    struct Links {
        std::function<void(float seconds, std::function<void()> action)> delayAction;
    };
    Links links;

    // Returns a pooled copy of a sound to the object pool (without forcing).
    struct PooledSoundCopy {
        engine::Ref<engine::GameObject> audio_pool;
        void operator()() const;
    };
    // Stops a sound's shared copy, unless that sound has been started again since.
    struct TimedSoundStop {
        AudioMgr* manager = nullptr;
        SoundId soundId = SoundId::BombExplosion;
        std::weak_ptr<int> managerAlive;
        uint64_t playSerial = 0;
        void operator()() const;
    };

    // Makes the shared copy of every sound in the path table, in table order.
    void LoadAllSounds();
    // single: the shared copy (re)starts; otherwise a pooled copy at the world origin plays
    // once and is returned after the clip's playing time in game time.
    void PlaySound(SoundId id, bool single);
    // Stops the shared copy; pooled copies play on.
    void StopSound(SoundId id);
    // Starts the shared copy and stops it after duration seconds of real time.
    void PlaySoundFor(SoundId id, float duration);
    // The shared source of the sound (made now if it was missing); null when it cannot be made.
    engine::AudioSource* GetSource(SoundId id);

    // Music level in dB: at or below MIN_MUSIC_VOLUME the music is switched off (VOLUME_OFF);
    // levels above MAX_MUSIC_VOLUME are held there.
    void SetMusicVolume(float dB);
    // Sound effects at MAX_SFX_VOLUME or VOLUME_OFF.
    void SetSoundEnabled(bool enabled);

    // Loads still pending; setting 0 runs callbackLoadAsyncDone.
    int PendingLoadCount() const { return _maxojectloadasync; }
    void SetPendingLoadCount(int count);

private:
    engine::AudioSource* EnsureSharedCopy(SoundId id);
    engine::AudioSource* MakeSharedCopy(SoundId id);
    void SetMixerLevel(const std::string& parameter, float dB);
    // Sounds whose template is missing or unusable: reported once, then silent.
    std::set<SoundId> brokenSounds_;
    // Counts the starts of each shared copy, so an older timed stop leaves a newer play alone.
    std::map<SoundId, uint64_t> playSerials_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool warnedNoMixer_ = false;
};

}  // namespace Tumblewick
