/*
 * Plays clips on a fixed set of mixer channels and times each one itself, so sounds progress and
 * end the same way with or without a device. Starting a voice claims a channel; the module's
 * update then advances the voices, ends finished ones, follows the pause state and refreshes
 * volumes. Pooled one-shots sit on top: they play through reusable copies of a source, which are
 * released by a separate clock. Everything shares one state object, which the module resets at
 * boot and winds down at shutdown.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <set>
#include <unordered_map>

namespace engine {

namespace {

// Tolerance when comparing a sound's progress with its length (frame times are floats).
constexpr double kTimeEpsilon = 1e-6;

// One sound on one channel; its index in the array is also the SDL_mixer channel number. A
// default-constructed voice is idle. Times are in seconds, and the serial records start order,
// which decides who makes way when the channels are full.
struct Voice {
    bool busy = false;
    Ref<AudioSource> owner;
    std::shared_ptr<AudioClip> clip;  // kept alive while the device may read it
    float volumeScale = 1;
    bool loop = false;
    bool oneShot = false;
    double elapsed = 0, duration = 0;
    uint64_t serial = 0;
    long startFrame = 0;
    int appliedVolume = -1;
};

// A reusable copy of a source. Its time advances with the game clock, while a voice uses unscaled
// time.
struct PoolEntry {
    Ref<AudioSource> copy;
    bool busy = false;
    double elapsed = 0, duration = 0;
    long startFrame = 0;
};

// Pools are keyed by weak reference, so a pool does not keep its source alive.
struct AudioState {
    bool device = false;  // an SDL2_mixer device is open
    bool paused = false;
    Voice voices[Audio::kChannelCount];
    uint64_t nextSerial = 1;
    std::shared_ptr<AudioMixer> mixer = AudioMixer::MakeDefault();
    std::unordered_map<WeakRef, std::vector<PoolEntry>> pools;
    std::set<std::string> warnedGroups;
};

// Built on first use with the default mixer groups, so mixer calls work before the module boots.
AudioState& A() {
    static AudioState s;
    return s;
}

// NaN and both infinities become silence instead of reaching the rounding to a device volume.
float Clamp01Finite(float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }

// An empty name means the master group. An unknown one also falls back to master, with one warning
// per name until the next boot.
int GroupIndex(const AudioSource& src) {
    auto& a = A();
    if (src.outputGroup.empty()) return a.mixer->masterGroup();
    int g = a.mixer->FindGroup(src.outputGroup);
    if (g < 0) {
        if (a.warnedGroups.insert(src.outputGroup).second)
            Log::Warning("Unknown mixer group \"" + src.outputGroup + "\"; playing into Master", src.gameObject());
        return a.mixer->masterGroup();
    }
    return g;
}

// Multiplies source volume, voice scale and group gain, then converts to the device's 0 to 128
// range: 0.5 x 0.5 x 1 gives 0.25, so volume 32. A voice whose owner is gone gets 0.
void ApplyVolume(int ch) {
    auto& a = A();
    Voice& v = a.voices[ch];
    if (!v.busy) return;
    AudioSource* src = v.owner.Get();
    float gain = src ? Clamp01Finite(src->volume) * Clamp01Finite(v.volumeScale) * a.mixer->GroupGain(GroupIndex(*src)) : 0.0f;
    int vol = static_cast<int>(std::lround(Mathf::Clamp01(gain) * MIX_MAX_VOLUME));
    // This runs for every busy voice each frame, so unchanged levels skip the device call.
    if (vol == v.appliedVolume) return;
    v.appliedVolume = vol;
    if (a.device) Mix_Volume(ch, vol);
}

void ApplyAllVolumes() {
    for (int ch = 0; ch < Audio::kChannelCount; ++ch) ApplyVolume(ch);
}

// The halt must come before the reset, which drops a clip reference that may be the last one
// keeping the samples in memory.
void EndVoice(int ch) {
    auto& a = A();
    Voice& v = a.voices[ch];
    if (!v.busy) return;
    if (a.device) Mix_HaltChannel(ch);  // returns once the device no longer reads the clip
    v = Voice{};
}

// Holds every sound while the time scale is 0 and lets them go when it rises again.
void UpdatePause() {
    auto& a = A();
    bool want = Time::timeScale() <= 0;
    if (want == a.paused) return;
    // Recorded even without a device, because the update uses it to freeze the voices' clocks.
    a.paused = want;
    if (!a.device) return;
    if (want) Mix_Pause(-1);
    else Mix_Resume(-1);
}

// Hooked to the mixer at boot, so a changed group level reaches playing sounds without waiting for
// the next update.
void OnMixerChanged() { ApplyAllVolumes(); }

// The project's main mixer (Settings/Audio.json), or the built-in groups without one.
std::shared_ptr<AudioMixer> LoadMainMixer() {
    const std::string& path = ProjectSettings::Current().mixer;
    if (path.empty()) {
        Log::Info("No main mixer in the project settings; using the built-in mixer groups");
        return AudioMixer::MakeDefault();
    }
    std::shared_ptr<AudioMixer> m = Resources::Load<AudioMixer>(path);
    if (!m) {
        Log::Error("Using the built-in mixer groups: the mixer asset " + path + " did not load");
        return AudioMixer::MakeDefault();
    }
    return m;
}

}  // namespace

// --- mixer ---

AudioMixer& Audio::mixer() { return *A().mixer; }

// A null parameter name is looked up as an empty one, here and in the getter.
bool Audio::SetFloat(const char* parameter, float dB) {
    return A().mixer->SetFloat(parameter ? parameter : "", dB);
}

bool Audio::GetFloat(const char* parameter, float& dB) { return A().mixer->GetFloat(parameter ? parameter : "", dB); }

// Also true when the silent dummy driver was opened, so it does not promise audible sound.
bool Audio::deviceOpen() { return A().device; }
bool Audio::paused() { return A().paused; }

int Audio::busyChannelCount() {
    int n = 0;
    for (auto& v : A().voices) n += v.busy;
    return n;
}

// --- voices ---

int Audio::StartVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool loop, bool oneShot) {
    // Returns the channel used, or -1 without a clip or when looping sounds hold every channel.
    auto& a = A();
    if (!clip) return -1;
    int ch = -1;
    for (int i = 0; i < kChannelCount; ++i)
        if (!a.voices[i].busy) {
            ch = i;
            break;
        }
    if (ch < 0) {
        // Every channel is busy: the oldest sound that is not looping makes way.
        uint64_t oldest = UINT64_MAX;
        // With a looping voice of serial 4 and others of 7 and 9, the voice with 7 is replaced.
        for (int i = 0; i < kChannelCount; ++i)
            if (!a.voices[i].loop && a.voices[i].serial < oldest) {
                oldest = a.voices[i].serial;
                ch = i;
            }
        if (ch < 0) {
            Log::Warning("All " + std::to_string(kChannelCount) + " sound channels hold looping sounds; \"" + clip->name() + "\" not played",
                         owner.gameObject());
            return -1;
        }
        EndVoice(ch);
    }
    // The time scale may have changed since the last update; the pause check after starting the
    // sound needs the current state.
    UpdatePause();
    float pitch = AudioClip::NormalisePitch(owner.pitch);
    Voice& v = a.voices[ch];
    v.busy = true;
    v.owner = Ref<AudioSource>(&owner);
    v.clip = clip;
    v.volumeScale = volumeScale;
    v.loop = loop;
    v.oneShot = oneShot;
    v.elapsed = 0;
    v.duration = clip->LengthAt(pitch);
    v.serial = a.nextSerial++;
    // The update skips a voice during its starting frame, so time from before the start is not
    // counted.
    v.startFrame = Time::frameCount();
    // Matches no real volume, so the first ApplyVolume always sets the channel and a previous
    // sound's level cannot linger.
    v.appliedVolume = -1;
    if (a.device) {
        Mix_Chunk* chunk = clip->ChunkFor(pitch);
        // Volume first, so the first samples already play at the right level.
        ApplyVolume(ch);
        // An empty chunk is not sent to the device, and a failed start is only logged. Either way
        // the voice stays busy until its own clock ends it.
        if (chunk->alen > 0 && Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0)
            Log::Warning(std::string("Mixer could not play \"") + clip->name() + "\": " + Mix_GetError(), owner.gameObject());
        // A sound started while the game is paused waits with the rest.
        if (a.paused) Mix_Pause(ch);
    } else {
        ApplyVolume(ch);
    }
    return ch;
}

// With mainOnly set, the owner's one-shots are left to finish.
void Audio::StopVoices(const AudioSource& owner, bool mainOnly) {
    auto& a = A();
    for (int i = 0; i < kChannelCount; ++i) {
        Voice& v = a.voices[i];
        if (v.busy && v.owner.Get() == &owner && (!mainOnly || !v.oneShot)) EndVoice(i);
    }
}

// Counts one-shots as well as the main sound, and sounds held by a pause.
bool Audio::IsPlaying(const AudioSource& owner) {
    for (auto& v : A().voices)
        if (v.busy && v.owner.Get() == &owner) return true;
    return false;
}

int Audio::MainChannel(const AudioSource& owner) {
    auto& a = A();
    for (int i = 0; i < kChannelCount; ++i)
        if (a.voices[i].busy && !a.voices[i].oneShot && a.voices[i].owner.Get() == &owner) return i;
    return -1;
}

float Audio::GroupGainFor(const AudioSource& owner) { return A().mixer->GroupGain(GroupIndex(owner)); }

// --- pooled one-shots ---

AudioSource* Audio::PlayPooled(const GameObject* sourceTemplate) {
    if (!sourceTemplate) {
        Log::Error("PlayPooled: no source object");
        return nullptr;
    }
    const AudioSource* src = sourceTemplate->GetComponent<AudioSource>();
    if (!src) {
        Log::Error("PlayPooled: the source has no AudioSource", sourceTemplate);
        return nullptr;
    }
    return PlayPooled(src);
}

// Reuses an idle copy if there is one, and otherwise creates one until the limit is reached. At
// the limit it restarts the busy copy that has played longest.
AudioSource* Audio::PlayPooled(const AudioSource* source) {
    if (!source) {
        Log::Error("PlayPooled: no source");
        return nullptr;
    }
    auto& list = A().pools[WeakRef(source)];
    // Copies destroyed elsewhere must go first, since the code below uses the chosen entry's copy
    // without checking it.
    std::erase_if(list, [](const PoolEntry& e) { return !e.copy; });
    PoolEntry* entry = nullptr;
    for (auto& e : list)
        if (!e.busy) {
            entry = &e;
            break;
        }
    // With elapsed times of 0.2, 1.5 and 0.9 s, the second copy is taken over.
    if (!entry && static_cast<int>(list.size()) >= kMaxPooledCopies) {
        for (auto& e : list)
            if (!entry || e.elapsed > entry->elapsed) entry = &e;
    }
    AudioSource* copy;
    if (entry) {
        copy = entry->copy.Get();
    } else {
        GameObject* g = CreateObject(source->name() + " (pooled)");
        // Keeps the copy through a scene change, so its sound is not cut off.
        DontDestroyOnLoad(g);
        copy = g->AddComponent<AudioSource>();
        list.push_back(PoolEntry{Ref<AudioSource>(copy)});
        // Taken after the push, which may move the entries to new memory.
        entry = &list.back();
    }
    // Copied on every play, so a reused copy picks up changes made to the source since last time.
    copy->clip = source->clip;
    copy->volume = source->volume;
    copy->pitch = source->pitch;
    copy->loop = source->loop;
    copy->outputGroup = source->outputGroup;
    // Must be off before the object is activated, or activation could start the sound ahead of the
    // explicit Play.
    copy->playOnEnable = false;
    if (!copy->gameObject()->activeSelf()) copy->gameObject()->SetActive(true);
    copy->Play();
    entry->busy = true;
    entry->elapsed = 0;
    // Without a clip the length is 0, so a copy that does not loop is released on the first update
    // after this frame.
    entry->duration = copy->clip ? copy->clip->LengthAt(copy->pitch) : 0.0;
    entry->startFrame = Time::frameCount();
    return copy;
}

// Counts living copies, busy or idle. Using find avoids creating an empty pool for a source that
// was never played.
int Audio::PooledCopyCount(const AudioSource* source) {
    auto it = A().pools.find(WeakRef(source));
    if (it == A().pools.end()) return 0;
    int n = 0;
    for (auto& e : it->second) n += static_cast<bool>(e.copy);
    return n;
}

int Audio::BusyPooledCount(const AudioSource* source) {
    auto it = A().pools.find(WeakRef(source));
    if (it == A().pools.end()) return 0;
    int n = 0;
    for (auto& e : it->second) n += e.copy && e.busy;
    return n;
}

// --- the module ---

class AudioModule final : public EngineModule {
public:
    const char* Name() const override { return "audio"; }
    int Order() const override { return 100; }

    // Clears what an earlier run left behind, then registers the loaders before loading the main
    // mixer, which depends on them. It returns true even if no device opens, because voices can
    // run on their clocks alone.
    bool Boot(const EngineConfig& config) override {
        auto& a = A();
        for (auto& v : a.voices) v = Voice{};
        a.pools.clear();
        a.paused = false;
        a.device = false;
        a.warnedGroups.clear();
        AudioClip::RegisterLoader();
        AudioMixer::RegisterLoader();
        a.mixer = LoadMainMixer();
        a.mixer->ResetLevels();
        a.mixer->changed = OnMixerChanged;
        if (!config.audio) {
            Log::Info("Audio is off in the engine settings; sounds play silently");
            return true;
        }
        a.device = OpenDevice(config.headless);
        if (a.device) {
            Mix_AllocateChannels(Audio::kChannelCount);
            Mix_Volume(-1, MIX_MAX_VOLUME);
            Mix_Resume(-1);
        }
        return true;
    }

    // Voices end while the device is still open, so channels are halted before it closes. The
    // mixer object stays in the shared state, so its callback is detached.
    void Shutdown() override {
        auto& a = A();
        for (int i = 0; i < Audio::kChannelCount; ++i) EndVoice(i);
        a.pools.clear();
        if (a.device) {
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        a.device = false;
        a.paused = false;
        a.mixer->changed = nullptr;
    }

    void Update() override {
        auto& a = A();
        const long frame = Time::frameCount();
        const double realDt = Time::unscaledDeltaTime();
        const double gameDt = Time::deltaTime();
        // Read before the pause state is refreshed, so the frame in which the game resumes does
        // not advance sounds that were still held.
        const bool wasPaused = a.paused;
        for (int i = 0; i < Audio::kChannelCount; ++i) {
            Voice& v = a.voices[i];
            if (!v.busy) continue;
            // A destroyed owner ends its sound, looping or not.
            if (!v.owner) {
                EndVoice(i);
                continue;
            }
            if (v.startFrame == frame || wasPaused) continue;
            v.elapsed += realDt;
            if (v.loop) {
                // Keeps a loop's position within its length: 2.1 s into a 2 s clip becomes 0.1 s.
                // The guard avoids a modulo by zero, which would give NaN.
                if (v.duration > 0) v.elapsed = std::fmod(v.elapsed, v.duration);
            } else if (v.elapsed >= v.duration - kTimeEpsilon) {
                EndVoice(i);
            }
        }
        UpdatePause();
        ApplyAllVolumes();
        UpdatePools(frame, gameDt);
    }

private:
    static bool TryOpen() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Exactly 16-bit stereo at 44.1 kHz: clips are stored in that format and played as is.
        if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
            // Undoes the successful initialisation, so the next attempt can start with a different
            // driver.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    static bool OpenDevice(bool headless) {
        // Decoder start-up happens once per process, however often the engine boots.
        static bool decodersStarted = false;
        if (!decodersStarted) {
            Mix_Init(MIX_INIT_OGG);
            decodersStarted = true;
        }
        // Headless runs never probe the sound hardware (which can print driver noise when
        // there is none) unless SDL_AUDIODRIVER asks for a driver.
        const char* env = SDL_getenv("SDL_AUDIODRIVER");
        if (headless && (!env || !*env)) {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            bool ok = TryOpen();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (ok) return true;
        }
        if (TryOpen()) return true;
        // Copied now, because the next attempt can overwrite SDL's error text. The override
        // priority below is needed to beat a driver named in the environment, which outranks a
        // normal hint.
        std::string why = SDL_GetError();
        // No device: the dummy driver keeps decoding and mixing going, silently.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool ok = TryOpen();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (ok) Log::Warning("No audio device could be opened (" + why + "); sounds play silently");
        else Log::Warning("No audio device could be opened (" + why + "); audio is off");
        return ok;
    }

    // Adds game time, so at time scale 0 the copies stay busy along with their held sounds.
    static void UpdatePools(long frame, double gameDt) {
        auto& a = A();
        for (auto it = a.pools.begin(); it != a.pools.end();) {
            auto& list = it->second;
            std::erase_if(list, [](const PoolEntry& e) { return !e.copy; });
            for (auto& e : list) {
                if (!e.busy || e.startFrame == frame) continue;
                AudioSource* copy = e.copy.Get();
                e.elapsed += gameDt;
                // A looping copy has no natural end, so it counts as done once something else has
                // stopped it.
                bool done = copy->loop ? !copy->isPlaying() : e.elapsed >= e.duration - kTimeEpsilon;
                if (done) {
                    e.busy = false;
                    copy->Stop();
                    copy->gameObject()->SetActive(false);
                }
            }
            // A source that is gone takes its idle copies with it.
            bool sourceGone = !it->first.Alive();
            // Busy copies of a vanished source may finish first; the pool is removed on a later
            // pass.
            bool anyBusy = std::any_of(list.begin(), list.end(), [](const PoolEntry& e) { return e.busy; });
            if (list.empty() || (sourceGone && !anyBusy)) {
                for (auto& e : list)
                    if (e.copy) Destroy(e.copy->gameObject());
                // Erasing invalidates the iterator, so the loop continues from the one returned.
                it = a.pools.erase(it);
            } else {
                ++it;
            }
        }
    }
};

std::unique_ptr<EngineModule> CreateAudioModule() { return std::make_unique<AudioModule>(); }

}  // namespace engine
