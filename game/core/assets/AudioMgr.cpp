/*
 * Keeps one persistent shared copy per sound and plays either that copy or a pooled clone of it.
 * Each route to a shared source goes through EnsureSharedCopy, which remakes a lost copy, except
 * StopSound, which only looks the sound up. Starts of a shared copy raise its serial in
 * playSerials_, and a delayed stop compares that serial before it acts. Volume changes all pass
 * through SetMixerLevel, which keeps the loaded mixer and the engine's playing mixer at the same
 * level.
 */
#include "game/core/assets/AudioMgr.h"
#include <cmath>
#include "game/core/assets/AudioPaths.h"
#include "game/core/pool/ObjectPool.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/core/ProjectSettings.h"

namespace Tumblewick {

AudioMgr::AudioMgr(GameMgr* owner) : gameMgr(owner) {
    IDMixer_music = "MusicVolume";
    IDMixer_sound = "SoundVolume";
    // The project's main mixer, as resources/Settings/Audio.json names it.
    const std::string& mixerPath = engine::ProjectSettings::Current().mixer;
    // With no path, or an asset that does not load, mainMixed stays null and SetMixerLevel falls
    // back to the engine's mixer.
    if (!mixerPath.empty()) mainMixed = engine::Resources::Load<engine::AudioMixer>(mixerPath);
    LoadAllSounds();
}

AudioMgr::~AudioMgr() {
    // Expires the weak pointer held by each pending TimedSoundStop, so a timer that fires after
    // this returns without touching the manager.
    alive_.reset();
    for (auto& [id, source] : dictAudiosource)
        if (source) engine::Destroy(source->gameObject());
}

void AudioMgr::LoadAllSounds() {
    dictAudiosource.clear();
    // Forgetting the known failures gives each template another try.
    brokenSounds_.clear();
    for (const auto& [id, path] : AudioPaths::dictAudioPaths()) MakeSharedCopy(id);
}

// Each failure puts the id in brokenSounds_, so EnsureSharedCopy stops retrying and the error is
// not logged on each play. The source enters dictAudiosource only after all checks have passed,
// replacing any dead entry.
engine::AudioSource* AudioMgr::MakeSharedCopy(SoundId id) {
    const auto& paths = AudioPaths::dictAudioPaths();
    auto row = paths.find(id);
    if (row == paths.end()) {
        engine::Log::Error("AudioMgr: the sound " + engine::ToString(id) + " has no path");
        brokenSounds_.insert(id);
        return nullptr;
    }
    auto prefab = engine::Resources::Load<engine::GameObject>(row->second);
    if (!prefab) {
        engine::Log::Error("AudioMgr: the sound template \"" + row->second + "\" did not load");
        brokenSounds_.insert(id);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(prefab.get());
    if (!copy) {
        brokenSounds_.insert(id);
        return nullptr;
    }
    engine::DontDestroyOnLoad(copy);
    copy->SetActive(false);
    auto* source = copy->GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Error("AudioMgr: the sound template \"" + row->second + "\" has no AudioSource on its root");
        engine::Destroy(copy);
        brokenSounds_.insert(id);
        return nullptr;
    }
    dictAudiosource[id] = engine::Ref<engine::AudioSource>(source);
    return source;
}

engine::AudioSource* AudioMgr::EnsureSharedCopy(SoundId id) {
    if (auto it = dictAudiosource.find(id); it != dictAudiosource.end() && it->second) return it->second.Get();
    // Missing, or destroyed by someone else: made again, unless its template is known bad.
    if (brokenSounds_.count(id)) return nullptr;
    return MakeSharedCopy(id);
}

void AudioMgr::PlaySound(SoundId id, bool single) {
    engine::AudioSource* shared = EnsureSharedCopy(id);
    if (!shared) return;
    if (single) {
        shared->gameObject()->SetActive(true);
        // Outdates a stop still pending from PlaySoundFor. If that call took serial 1, this play
        // makes it 2, and the timer finds 2 != 1 and leaves the sound running.
        ++playSerials_[id];
        shared->Play();
        return;
    }
    // Pooled plays leave playSerials_ alone, so they neither cancel nor trigger a timed stop of
    // the shared copy.
    engine::GameObject* copy = ObjectPool::Spawn(shared->gameObject(), engine::Vec3{0, 0, 0}, 0);
    if (!copy) return;
    if (auto* source = copy->GetComponent<engine::AudioSource>()) source->Play();
    // Timed from the shared copy the pooled one was made from; a pitch other than 1 changes
    // how long the clip plays.
    const float length = shared->clip ? shared->clip->LengthAt(shared->pitch) : 0.0f;
    // Owned by the copy: if anything else returns it first, the call dies with it.
    engine::Tweens::DelayedCall(length, PooledSoundCopy{engine::Ref<engine::GameObject>(copy)}, copy);
}

void AudioMgr::PooledSoundCopy::operator()() const {
    if (engine::GameObject* copy = audio_pool.Get()) ObjectPool::Despawn(copy, false);
}

void AudioMgr::StopSound(SoundId id) {
    auto it = dictAudiosource.find(id);
    if (it != dictAudiosource.end() && it->second) it->second->Stop();
}

void AudioMgr::PlaySoundFor(SoundId id, float duration) {
    engine::AudioSource* shared = EnsureSharedCopy(id);
    if (!shared) return;
    shared->gameObject()->SetActive(true);
    const uint64_t serial = ++playSerials_[id];
    shared->Play();
    // NaN, infinite and negative durations become 0, so the stop is still scheduled and the sound
    // cannot be left without one.
    if (!std::isfinite(duration) || duration < 0) duration = 0;
    TimedSoundStop stop{this, id, alive_, serial};
    if (links.delayAction) links.delayAction(duration, stop);
    else engine::Timers::After(duration, stop);
}

void AudioMgr::TimedSoundStop::operator()() const {
    // The token is tested first because manager may point to a destroyed object; expired() reads
    // only what this functor holds itself.
    if (managerAlive.expired() || !manager) return;
    auto it = manager->playSerials_.find(soundId);
    if (it != manager->playSerials_.end() && it->second != playSerial) return;
    manager->StopSound(soundId);
}

engine::AudioSource* AudioMgr::GetSource(SoundId id) { return EnsureSharedCopy(id); }

void AudioMgr::SetMusicVolume(float dB) {
    // Needed ahead of the comparisons below: NaN > MIN_MUSIC_VOLUME is false, so NaN would switch
    // the music off.
    if (!std::isfinite(dB)) {
        engine::Log::Warning("AudioMgr: ignoring a music level that is not a number");
        return;
    }
    // The lower bound itself counts as off: -50 gives -90, -49 stays -49, and 3 is cut to 0 by the
    // next line.
    float level = dB > AudioPaths::MIN_MUSIC_VOLUME ? dB : AudioPaths::VOLUME_OFF;
    if (level > AudioPaths::MAX_MUSIC_VOLUME) level = AudioPaths::MAX_MUSIC_VOLUME;
    SetMixerLevel(IDMixer_music, level);
}

void AudioMgr::SetSoundEnabled(bool enabled) {
    SetMixerLevel(IDMixer_sound, enabled ? AudioPaths::MAX_SFX_VOLUME : AudioPaths::VOLUME_OFF);
}

void AudioMgr::SetMixerLevel(const std::string& parameter, float dB) {
    engine::AudioMixer& playing = engine::Audio::mixer();
    if (!mainMixed) {
        if (!warnedNoMixer_)
            engine::Log::Warning("AudioMgr: the mixer \"" + engine::ProjectSettings::Current().mixer +
                                 "\" is missing; levels go to the engine's built-in mixer");
        // Set on the first miss, so the warning appears once while later levels still reach the
        // engine's mixer.
        warnedNoMixer_ = true;
        playing.SetFloat(parameter, dB);
        return;
    }
    mainMixed->SetFloat(parameter, dB);
    // The engine plays through its own main mixer; keep it in step should the asset ever
    // have been reloaded as a separate copy.
    if (&playing != mainMixed.get()) playing.SetFloat(parameter, dB);
}

void AudioMgr::SetPendingLoadCount(int count) {
    // Stored before the callback runs, so a callback that asks for PendingLoadCount sees 0.
    // Setting 0 again runs the callback again.
    _maxojectloadasync = count;
    if (count == 0 && callbackLoadAsyncDone) callbackLoadAsyncDone();
}

}  // namespace Tumblewick
