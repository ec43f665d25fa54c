/*
 * Reads a JSON sound definition and renders it to mono float samples. Parse fills a definition
 * through Reader, which collects failures so that one check at the end decides, and clamps the
 * values that Render divides by or raises to powers. Render adds up the layers, each an oscillator
 * with noise, an optional low-pass filter and an envelope, then scales the sum to the wanted peak.
 * The noise is seeded from the definition, and no state is kept between calls.
 */
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/serial/Number.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {

using nlohmann::json;

struct Reader {
    const std::string& name;
    // Once false it stays false; Parse checks it after everything has been read.
    bool ok = true;

    void Fail(const std::string& what) {
        // Only the first failure is logged, since later ones may merely follow from it.
        if (ok) Log::Error("Sound definition \"" + name + "\": " + what);
        ok = false;
    }
    // A finite number, or the fallback when the key is absent.
    float Number(const json& obj, const char* key, float fallback) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_number()) {
            Fail(std::string("\"") + key + "\" must be a number");
            return fallback;
        }
        double v = it->get<double>();
        if (!std::isfinite(v)) {
            Fail(std::string("\"") + key + "\" is not finite");
            return fallback;
        }
        // Beyond the float range a number is as large as a float gets; the range rules of
        // each key apply from there.
        return static_cast<float>(std::clamp(v, -double(FLT_MAX), double(FLT_MAX)));
    }
    // A number, or {"start": a, "end": b}.
    bool ReadSweep(const json& obj, const char* key, SoundSynth::Sweep& out) {
        auto it = obj.find(key);
        // False means the key gave no sweep and out keeps its defaults. ReadLayer uses this result
        // to switch the low-pass filter on.
        if (it == obj.end()) return false;
        if (it->is_number()) {
            out.start = out.end = Number(obj, key, 0);
            return true;
        }
        if (it->is_object()) {
            out.start = Number(*it, "start", out.start);
            // A missing end takes the start just read, so {"start": 800} holds steady at 800.
            out.end = Number(*it, "end", out.start);
            return true;
        }
        Fail(std::string("\"") + key + "\" must be a number or {\"start\", \"end\"}");
        return false;
    }
    // Unknown keys are only reported; they do not make the definition fail.
    void WarnUnknown(const json& obj, std::initializer_list<const char*> known, const char* where) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool found = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (!found) Log::Warning("Sound definition \"" + name + "\": unknown key \"" + it.key() + "\" in " + where);
        }
    }
};

bool ParseWave(const std::string& text, SoundSynth::Wave& out) {
    static const std::pair<const char*, SoundSynth::Wave> names[] = {
        {"sine", SoundSynth::Wave::Sine},     {"square", SoundSynth::Wave::Square},
        {"saw", SoundSynth::Wave::Saw},       {"triangle", SoundSynth::Wave::Triangle},
        {"noise", SoundSynth::Wave::Noise},
    };
    std::string lower = text;
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (auto& [n, w] : names)
        if (lower == n) {
            out = w;
            return true;
        }
    return false;
}

void ReadLayer(Reader& r, const json& j, SoundSynth::Layer& layer) {
    if (!j.is_object()) {
        r.Fail("a layer must be an object");
        return;
    }
    // The list includes the top-level keys because a definition without "layers" is itself read as
    // a layer.
    r.WarnUnknown(j, {"wave", "pitch", "envelope", "noise", "lowpass", "delay", "duration", "level",
                      "layers", "gain", "seed"}, "a layer");
    if (auto it = j.find("wave"); it != j.end()) {
        if (!it->is_string() || !ParseWave(it->get<std::string>(), layer.wave))
            r.Fail("\"wave\" must be one of sine, square, saw, triangle, noise");
    }
    r.ReadSweep(j, "pitch", layer.pitch);
    if (auto it = j.find("envelope"); it != j.end()) {
        if (!it->is_object()) {
            r.Fail("\"envelope\" must be an object");
        } else {
            r.WarnUnknown(*it, {"attack", "decay", "sustain", "release"}, "the envelope");
            layer.attack = r.Number(*it, "attack", layer.attack);
            layer.decay = r.Number(*it, "decay", layer.decay);
            layer.sustain = r.Number(*it, "sustain", layer.sustain);
            layer.release = r.Number(*it, "release", layer.release);
        }
    }
    layer.noise = r.Number(j, "noise", layer.noise);
    layer.lowpass = r.ReadSweep(j, "lowpass", layer.cutoff);
    layer.delay = r.Number(j, "delay", layer.delay);
    layer.duration = r.Number(j, "duration", layer.duration);
    layer.levelDb = r.Number(j, "level", layer.levelDb);
    // A layer lies inside the clip, which is at most kMaxDuration long.
    if (layer.delay > SoundSynth::kMaxDuration)
        r.Fail("\"delay\" must be at most " + FormatFloat(double(SoundSynth::kMaxDuration), 0) + " seconds");
    // Negative durations pass on purpose: Render takes them to mean the rest of the clip.
    if (layer.duration > SoundSynth::kMaxDuration)
        r.Fail("a layer's \"duration\" must be at most " + FormatFloat(double(SoundSynth::kMaxDuration), 0) + " seconds");

    // Keep every value in a range the renderer handles.
    layer.pitch.start = std::clamp(layer.pitch.start, 1.0f, 20000.0f);
    // Frequencies stay at 1 or above because SweepAt divides by the start and raises the ratio to
    // a power.
    layer.pitch.end = std::clamp(layer.pitch.end, 1.0f, 20000.0f);
    layer.cutoff.start = std::clamp(layer.cutoff.start, 20.0f, 20000.0f);
    layer.cutoff.end = std::clamp(layer.cutoff.end, 20.0f, 20000.0f);
    layer.attack = std::max(layer.attack, 0.0f);
    layer.decay = std::max(layer.decay, 0.0f);
    layer.release = std::max(layer.release, 0.0f);
    layer.sustain = std::clamp(layer.sustain, 0.0f, 1.0f);
    layer.noise = std::clamp(layer.noise, 0.0f, 1.0f);
    layer.delay = std::max(layer.delay, 0.0f);
    layer.levelDb = std::clamp(layer.levelDb, -120.0f, 24.0f);
}

// Small deterministic noise source (xorshift32), so a definition always renders the same.
struct Noise {
    uint32_t state;
    // Xorshift can never leave a state of 0, so a zero seed is swapped for a fixed non-zero one.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1 to 1; a state of 1073741824, for instance, gives -0.5.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float SweepAt(const SoundSynth::Sweep& s, float x) {
    // Exponential: equal musical steps over the sweep.
    if (s.start == s.end) return s.start;
    // From 200 to 800, the halfway point is 200 x 4^0.5 = 400, one octave from either end.
    return s.start * std::pow(s.end / s.start, x);
}

float EnvelopeAt(const SoundSynth::Layer& l, float t, float length) {
    float e;
    // An attack or decay of 0 makes its own test false, so neither division below can be by zero.
    if (t < l.attack) {
        e = t / l.attack;
    } else if (t < l.attack + l.decay) {
        float x = (t - l.attack) / l.decay;
        // A squared curve falls quickly at first, then eases into the sustain level. With attack
        // 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives x = 0.5 and a level of 0.5 + 0.5 x 0.25 =
        // 0.625.
        e = l.sustain + (1.0f - l.sustain) * (1.0f - x) * (1.0f - x);
    } else {
        e = l.sustain;
    }
    // The release is counted back from the end of the layer; one longer than the layer starts at
    // 0.
    float releaseStart = std::max(length - l.release, 0.0f);
    if (t >= releaseStart && l.release > 0) {
        float x = std::min((t - releaseStart) / l.release, 1.0f);
        // Multiplied onto the current level, so a release that overlaps the attack or decay causes
        // no jump.
        e *= (1.0f - x) * (1.0f - x);
    }
    return e;
}

}  // namespace

long SoundSynth::SampleCount(float seconds) {
    // Clamped before the multiplication, so no count leaves the range of a clip (NaN gives 0).
    if (!(seconds > 0)) return 0;
    return std::lround(static_cast<double>(std::min(seconds, kMaxDuration)) * kSampleRate);
}

// out is written only on success; a failed parse leaves the caller's definition as it was.
bool SoundSynth::Parse(std::string_view text, const std::string& name, Definition& out) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Sound definition \"" + name + "\" is not valid JSON");
        return false;
    }
    if (!j.is_object()) {
        Log::Error("Sound definition \"" + name + "\" must be a JSON object");
        return false;
    }
    Reader r{name};
    Definition def;
    // A missing duration reads as 0, which the range check below then rejects.
    def.duration = r.Number(j, "duration", 0);
    def.gainDb = r.Number(j, "gain", def.gainDb);
    float seed = r.Number(j, "seed", 1);
    // Clamped first because converting a float outside the uint32_t range is undefined.
    def.seed = static_cast<uint32_t>(std::clamp(seed, 0.0f, 4.0e9f));
    // Tested only while nothing has failed, so a "duration" of the wrong type is not reported as
    // out of range too.
    if (r.ok && !(def.duration > 0 && def.duration <= kMaxDuration))
        r.Fail("\"duration\" must be more than 0 and at most " + FormatFloat(double(kMaxDuration), 0) + " seconds");

    if (auto it = j.find("layers"); it != j.end()) {
        r.WarnUnknown(j, {"duration", "gain", "seed", "layers"}, "the definition");
        if (!it->is_array() || it->empty()) {
            r.Fail("\"layers\" must be a non-empty array");
        } else if (it->size() > static_cast<size_t>(kMaxLayers)) {
            // Rendering costs a pass over the clip per layer.
            r.Fail("\"layers\" holds " + std::to_string(it->size()) + " layers, more than " +
                   std::to_string(kMaxLayers));
        } else {
            for (auto& lj : *it) {
                Layer layer;
                ReadLayer(r, lj, layer);
                def.layers.push_back(layer);
            }
        }
    } else {
        Layer layer;
        // The root object doubles as the only layer, so its "duration" sets both the clip's and
        // the layer's length.
        ReadLayer(r, j, layer);
        def.layers.push_back(layer);
    }
    if (!r.ok) return false;
    out = std::move(def);
    return true;
}

std::vector<float> SoundSynth::Render(const Definition& def) {
    const float sr = static_cast<float>(kSampleRate);
    const long n = SampleCount(def.duration);
    std::vector<float> mix(static_cast<size_t>(n), 0.0f);
    const float twoPi = 6.28318530717958647f;

    for (size_t li = 0; li < def.layers.size(); ++li) {
        const Layer& l = def.layers[li];
        long start = SampleCount(l.delay);
        if (start >= n) continue;
        long len = n - start;
        // A 1 second clip with a delay of 0.75 and a duration of 0.5 leaves 0.25 seconds for the
        // layer.
        if (l.duration >= 0) len = std::min(len, SampleCount(l.duration));
        if (len <= 0) continue;
        const float length = static_cast<float>(len) / sr;
        const float level = std::pow(10.0f, l.levelDb / 20.0f);
        // The layer index goes into the seed so that layers of one sound do not share the same
        // noise.
        Noise noise(def.seed * 2654435761u + static_cast<uint32_t>(li) * 40503u + 1u);
        // Phase is counted in turns from 0 to 1 and added up sample by sample, so a pitch sweep
        // bends the wave without breaks.
        double phase = 0;
        float lp1 = 0, lp2 = 0;
        // A short fade at the very end keeps a cut-off layer from clicking.
        const long fade = std::min(len, 64L);
        for (long i = 0; i < len; ++i) {
            float t = static_cast<float>(i) / sr;
            float x = static_cast<float>(i) / static_cast<float>(len);
            // Drawn for every sample whatever the wave, so changing the wave or noise amount does
            // not shift the noise sequence.
            float white = noise.Next();
            float osc;
            switch (l.wave) {
                case Wave::Sine: osc = std::sin(twoPi * static_cast<float>(phase)); break;
                case Wave::Square: osc = phase < 0.5 ? 1.0f : -1.0f; break;
                case Wave::Saw: osc = 2.0f * static_cast<float>(phase) - 1.0f; break;
                case Wave::Triangle: osc = 1.0f - 4.0f * std::fabs(static_cast<float>(phase) - 0.5f); break;
                case Wave::Noise: default: osc = white; break;
            }
            phase += SweepAt(l.pitch, x) / sr;
            phase -= std::floor(phase);
            // A noise wave ignores the noise amount. For the others it is a crossfade: 0.25 gives
            // three quarters oscillator and one quarter noise.
            float v = l.wave == Wave::Noise ? osc : (1.0f - l.noise) * osc + l.noise * white;
            if (l.lowpass) {
                // Two one-pole stages: a gentle 12 dB per octave slope.
                float a = 1.0f - std::exp(-twoPi * SweepAt(l.cutoff, x) / sr);
                // The filter state carries over between samples, and the coefficient is worked out
                // anew each time because the cutoff may sweep.
                lp1 += a * (v - lp1);
                lp2 += a * (lp1 - lp2);
                v = lp2;
            }
            float env = EnvelopeAt(l, t, length);
            // With a fade of 64 samples the factor runs from 63/64 down to exactly 0 on the last
            // sample. A one-sample layer is therefore silent.
            if (len - i <= fade) env *= static_cast<float>(len - i - 1) / static_cast<float>(fade);
            // The sum may pass 1 here; the scaling after the loop brings it back.
            mix[static_cast<size_t>(start + i)] += v * env * level;
        }
    }

    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    // A silent mix is left alone, which avoids dividing by a peak of zero.
    if (peak > 1e-9f) {
        float target = std::pow(10.0f, std::min(def.gainDb, kMaxPeakDb) / 20.0f);
        // The loudest sample lands on the target, so layer levels only set the balance between
        // layers. A peak of 2 with a gain of -20 dB scales by 0.1 / 2 = 0.05, provided kMaxPeakDb
        // is not lower.
        float scale = target / peak;
        for (float& v : mix) v *= scale;
    }
    return mix;
}

}  // namespace engine
