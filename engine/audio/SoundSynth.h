#pragma once
// Sounds synthesised at load from a small JSON definition (".sfx.json").
//
// {
//   "duration": 0.3,              seconds (the clip length), 0 < d <= 10
//   "gain": -3,                   peak level in dBFS; never above -1
//   "seed": 7,                    noise seed (optional)
//   "layers": [                   summed, at most 32; a definition without "layers" is one layer
//     {
//       "wave": "sine",           sine | square | saw | triangle | noise
//       "pitch": {"start": 180, "end": 45},   Hz, exponential sweep (or one number)
//       "envelope": {"attack": 0.002, "decay": 0.2, "sustain": 0, "release": 0.05},
//       "noise": 0.2,             0-1: share of white noise mixed into the wave
//       "lowpass": {"start": 4000, "end": 600},  Hz, optional (or one number)
//       "delay": 0, "duration": 0.3,          placement inside the clip (optional, at most 10 s)
//       "level": 0                relative layer level in dB (optional)
//     }
//   ]
// }
//
// The envelope rises linearly over the attack, falls to the sustain level over the decay,
// holds, and releases to silence at the end of the layer. The mix is normalised so that its
// peak sits exactly at the gain (at most -1 dBFS), so nothing clips.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kMaxPeakDb = -1.0f;
    // The longest clip, and the most layers a definition may have.
    static constexpr float kMaxDuration = 10.0f;
    static constexpr int kMaxLayers = 32;

    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    struct Sweep {
        float start = 0, end = 0;
    };
    struct Layer {
        Wave wave = Wave::Sine;
        Sweep pitch{440, 440};
        float attack = 0.005f, decay = 0.1f, sustain = 0.0f, release = 0.05f;
        float noise = 0;
        bool lowpass = false;
        Sweep cutoff{};
        float delay = 0;
        float duration = -1;  // < 0: to the end of the clip
        float levelDb = 0;
    };
    struct Definition {
        float duration = 0;
        float gainDb = -3;
        uint32_t seed = 1;
        std::vector<Layer> layers;
    };

    // Parses a definition; on bad input logs what is wrong (with the name) and returns false.
    static bool Parse(std::string_view json, const std::string& name, Definition& out);
    // Mono samples in [-1, 1] at kSampleRate; SampleCount(duration) of them.
    static std::vector<float> Render(const Definition& def);
    // round(seconds x rate), with seconds kept within [0, kMaxDuration].
    static long SampleCount(float seconds);
};

}  // namespace engine
