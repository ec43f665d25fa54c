#pragma once
// A sound: decoded once into 16-bit stereo at 44.1 kHz, from WAV or OGG (through SDL2_mixer)
// or synthesised from a ".sfx.json" definition. Pitched copies are resampled once per
// distinct pitch and kept with the clip.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Length in seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    size_t frames() const { return pcm_.size() / kChannels; }
    // Interleaved stereo samples.
    const std::vector<int16_t>& samples() const { return pcm_; }
    // Peak absolute sample value, 0-1.
    float Peak() const;

    // Builders. Each logs and returns null on bad input.
    // Mono float samples in [-1, 1] at 44.1 kHz.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& mono);
    static std::shared_ptr<AudioClip> FromSynthDefinition(std::string name, std::string_view json);
    // A WAV or OGG file (any rate and channel count).
    static std::shared_ptr<AudioClip> FromFile(const std::string& filePath, std::string name = {});

    // The chunk SDL2_mixer plays for this pitch (resampled on first use, then kept).
    Mix_Chunk* ChunkFor(float pitch);
    // Playback length in seconds at a pitch (the resampled length).
    float LengthAt(float pitch) const;
    // The pitch values are quantised to 1/1000 and clamped to [kMinPitch, kMaxPitch].
    static constexpr float kMinPitch = 0.05f, kMaxPitch = 4.0f;
    static float NormalisePitch(float pitch);
    size_t CachedPitchCount() const { return pitched_.size(); }

    // Registers the clip loader with Resources (done at start-up and at boot).
    static void RegisterLoader();

private:
    AudioClip() = default;
    struct Variant;
    std::string name_;
    std::vector<int16_t> pcm_;
    std::unique_ptr<Variant> base_;
    std::map<int, std::unique_ptr<Variant>> pitched_;
};

// Resources::Load<AudioClip>(path): a resource path without extension ("Sounds/WallHit"),
// read from ".sfx.json", ".wav" or ".ogg" under the resource root, cached for the run.
std::shared_ptr<AudioClip> LoadClip(const std::string& path);

}  // namespace engine
