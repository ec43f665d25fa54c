/*
 * Turns sound files and synth definitions into clips of one sample format and keeps the chunks
 * that SDL2_mixer plays. The registered loader picks a builder by file extension. FromFile decodes
 * through the mixer when it is open, and through vorbisfile or SDL's WAV reader when it is not;
 * both routes end in Convert. ChunkFor hands out chunks that point into memory owned by the clip,
 * so the clip must outlive their playback. ChunkFor and LengthAt round the pitch the same way,
 * which keeps lengths equal to the resampled data.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/resources/Resources.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <SDL_mixer.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

// Defined here because the header only forward-declares Mix_Chunk. The chunk points at sample
// memory and does not own it.
struct AudioClip::Variant {
    std::vector<int16_t> pcm;  // empty for the base variant, which plays the clip's own samples
    Mix_Chunk chunk{};
};

namespace {

// Converts any SDL sample format to the clip format (16-bit stereo, 44.1 kHz).
bool Convert(const uint8_t* data, size_t bytes, SDL_AudioFormat format, int channels, int rate, std::vector<int16_t>& out) {
    SDL_AudioCVT cvt;
    // SDL returns a negative value for an unsupported conversion, 0 when the formats already
    // match, and 1 when data must be converted.
    int r = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, AudioClip::kChannels, AudioClip::kSampleRate);
    if (r < 0) return false;
    // SDL counts bytes in an int, so input whose worst-case converted size would not fit is
    // refused.
    if (bytes > static_cast<size_t>(INT32_MAX / std::max(cvt.len_mult, 1))) return false;
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input.
    std::vector<uint8_t> buf(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    if (bytes) std::memcpy(buf.data(), data, bytes);
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(bytes);
    if (r > 0 && SDL_ConvertAudio(&cvt) != 0) return false;
    size_t outBytes = r > 0 ? static_cast<size_t>(cvt.len_cvt) : bytes;
    size_t frameBytes = sizeof(int16_t) * AudioClip::kChannels;
    // Drops a trailing partial frame. A stereo frame is 4 bytes, so 10 bytes become 8 and left and
    // right stay paired.
    outBytes -= outBytes % frameBytes;
    out.resize(outBytes / sizeof(int16_t));
    if (outBytes) std::memcpy(out.data(), buf.data(), outBytes);
    return true;
}

// Mix_QuerySpec returns how many times the device was opened, so 0 means there is no mixer to
// decode with.
bool MixerOpen(int& freq, Uint16& format, int& channels) { return Mix_QuerySpec(&freq, &format, &channels) != 0; }

bool StartsWith(const std::vector<char>& head, const char* magic) {
    size_t n = std::strlen(magic);
    return head.size() >= n && std::memcmp(head.data(), magic, n) == 0;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    // An empty file counts as read and gives an empty string; the JSON parser then rejects it.
    return !f.bad();
}

// Decodes a whole Ogg Vorbis file to interleaved 16-bit little-endian samples.
bool DecodeVorbis(const std::string& path, std::vector<uint8_t>& out, int& channels, int& rate, std::string& why) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        why = "not an Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        ov_clear(&vf);
        why = "bad stream header";
        return false;
    }
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    char buf[8192];
    int current = -1;
    for (;;) {
        int section = 0;
        // The arguments ask for little-endian, 2-byte, signed samples, which FromFile later names
        // as AUDIO_S16LSB.
        long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (n == 0) break;
        // A hole is a gap in the data and decoding can go on after it. OV_HOLE is negative, so
        // this test must come before the general error test.
        if (n == OV_HOLE) continue;
        if (n < 0) {
            ov_clear(&vf);
            why = "damaged audio data";
            return false;
        }
        // A chained file may change format from one section to the next. The output has a single
        // rate and channel count, so each new section must match the first.
        if (section != current) {
            const vorbis_info* vi = ov_info(&vf, section);
            if (!vi || vi->channels != channels || vi->rate != info->rate) {
                ov_clear(&vf);
                why = "chained streams of different formats";
                return false;
            }
            current = section;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace

// Defaulted here, where Variant is complete, because the unique_ptr members need its full type to
// delete it.
AudioClip::~AudioClip() = default;

float AudioClip::Peak() const {
    int m = 0;
    // Widened to int because the absolute value of -32768 does not fit in 16 bits. An empty clip
    // gives 0.
    for (int16_t s : pcm_) m = std::max(m, std::abs(static_cast<int>(s)));
    return static_cast<float>(m) / 32767.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& mono) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->pcm_.resize(mono.size() * kChannels);
    for (size_t i = 0; i < mono.size(); ++i) {
        // NaN and infinity become silence, since they have no meaningful integer value. For
        // example, 0.5 becomes 16383.5, rounds to 16384 and is written to both left and right.
        float v = std::isfinite(mono[i]) ? std::clamp(mono[i], -1.0f, 1.0f) : 0.0f;
        auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
        clip->pcm_[i * 2] = s;
        clip->pcm_[i * 2 + 1] = s;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSynthDefinition(std::string name, std::string_view json) {
    SoundSynth::Definition def;
    if (!SoundSynth::Parse(json, name, def)) return nullptr;
    return FromSamples(std::move(name), SoundSynth::Render(def));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& filePath, std::string name) {
    if (name.empty()) name = filePath;
    std::vector<char> head(4);
    {
        std::ifstream f(filePath, std::ios::binary);
        if (!f) {
            Log::Error("Sound file not found: " + filePath);
            return nullptr;
        }
        f.read(head.data(), 4);
        // A file shorter than 4 bytes leaves a shorter head, which StartsWith then rejects by
        // size.
        head.resize(static_cast<size_t>(f.gcount()));
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (MixerOpen(freq, format, channels)) {
        // SDL2_mixer decodes into the device format; bring that to the clip format.
        Mix_Chunk* chunk = Mix_LoadWAV(filePath.c_str());
        if (!chunk) {
            Log::Error("Could not read sound " + filePath + ": " + Mix_GetError());
            return nullptr;
        }
        bool ok = Convert(chunk->abuf, chunk->alen, format, channels, freq, clip->pcm_);
        // Convert has copied the samples into the clip, so the chunk is released before the result
        // is checked, on success and failure alike.
        Mix_FreeChunk(chunk);
        if (!ok) {
            Log::Error("Could not convert sound " + filePath + ": " + SDL_GetError());
            return nullptr;
        }
        return clip;
    }
    // No mixer (audio off or no device): decode here so lengths and data stay the same.
    if (StartsWith(head, "OggS")) {
        int ch = 0, rate = 0;
        std::vector<uint8_t> samples;
        std::string why;
        if (!DecodeVorbis(filePath, samples, ch, rate, why)) {
            Log::Error("Could not read sound " + filePath + ": " + why);
            return nullptr;
        }
        if (!Convert(samples.data(), samples.size(), AUDIO_S16LSB, ch, rate, clip->pcm_)) {
            Log::Error("Could not convert sound " + filePath);
            return nullptr;
        }
        return clip;
    }
    // Whatever does not start with the Ogg marker is tried as WAV, whatever its extension.
    SDL_AudioSpec wavFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(filePath.c_str(), &wavFormat, &buf, &len)) {
        Log::Error("Could not read sound " + filePath + ": " + SDL_GetError());
        return nullptr;
    }
    bool ok = Convert(buf, len, wavFormat.format, wavFormat.channels, wavFormat.freq, clip->pcm_);
    SDL_FreeWAV(buf);
    if (!ok) {
        Log::Error("Could not convert sound " + filePath);
        return nullptr;
    }
    return clip;
}

float AudioClip::NormalisePitch(float pitch) {
    // NaN and both infinities play at normal pitch; zero and negative values are raised to
    // kMinPitch by the clamp.
    if (!std::isfinite(pitch)) return 1.0f;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    // Rounding to thousandths limits how many resampled copies a clip can gather: 1.2346 becomes
    // 1.235.
    return static_cast<float>(std::lround(pitch * 1000.0f)) / 1000.0f;
}

float AudioClip::LengthAt(float pitch) const {
    float p = NormalisePitch(pitch);
    if (p == 1.0f) return length();
    // The same floor as in ChunkFor, without building the copy: 44100 frames at pitch 2 give 22050
    // frames, or 0.5 seconds.
    size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames()) / p));
    return static_cast<float>(outFrames) / kSampleRate;
}

Mix_Chunk* AudioClip::ChunkFor(float pitch) {
    float p = NormalisePitch(pitch);
    // Whole thousandths make an exact map key, where floats could differ in their last bits. Pitch
    // 1.5 gives key 1500.
    int key = static_cast<int>(std::lround(p * 1000.0f));
    if (key == 1000) {
        if (!base_) base_ = std::make_unique<Variant>();
        // With allocated at 0, SDL2_mixer does not treat the samples as its own memory to free;
        // pcm_ keeps owning them.
        base_->chunk.allocated = 0;
        base_->chunk.abuf = reinterpret_cast<Uint8*>(pcm_.data());
        base_->chunk.alen = static_cast<Uint32>(pcm_.size() * sizeof(int16_t));
        base_->chunk.volume = MIX_MAX_VOLUME;
        return &base_->chunk;
    }
    auto it = pitched_.find(key);
    if (it == pitched_.end()) {
        // Linear resampling: pitch 2 plays twice as fast and an octave up.
        auto v = std::make_unique<Variant>();
        size_t inFrames = frames();
        size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames) / p));
        v->pcm.resize(outFrames * kChannels);
        for (size_t i = 0; i < outFrames; ++i) {
            double src = static_cast<double>(i) * p;
            size_t i0 = static_cast<size_t>(src);
            // Slow pitches can read past the last frame. With 4 frames at pitch 0.5, output frame
            // 7 maps to 3.5, so the next frame, 4, is held at 3.
            size_t i1 = std::min(i0 + 1, inFrames - 1);
            double f = src - static_cast<double>(i0);
            for (int c = 0; c < kChannels; ++c) {
                double a = pcm_[i0 * kChannels + c], b = pcm_[i1 * kChannels + c];
                v->pcm[i * kChannels + c] = static_cast<int16_t>(std::lround(a + (b - a) * f));
            }
        }
        v->chunk.allocated = 0;
        v->chunk.abuf = reinterpret_cast<Uint8*>(v->pcm.data());
        v->chunk.alen = static_cast<Uint32>(v->pcm.size() * sizeof(int16_t));
        v->chunk.volume = MIX_MAX_VOLUME;
        // The copy is stored by pointer, so the chunk address handed out stays valid for as long
        // as the clip lives.
        it = pitched_.emplace(key, std::move(v)).first;
    }
    return &it->second->chunk;
}

// --- loading by resource path ---

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader<AudioClip>("clip", {".sfx.json", ".wav", ".ogg"}, [](const std::string& file, const std::string& path) {
        // The suffix is 9 characters long; the size test comes first so that the subtraction
        // cannot wrap below zero.
        if (file.size() > 9 && file.compare(file.size() - 9, 9, ".sfx.json") == 0) {
            std::string text;
            if (!ReadFile(file, text)) {
                Log::Error("Could not read sound definition " + file);
                return std::shared_ptr<AudioClip>();
            }
            return AudioClip::FromSynthDefinition(path, text);
        }
        return AudioClip::FromFile(file, path);
    });
}

namespace {
// Also at start-up, so clips load before (or without) a booted engine.
[[maybe_unused]] const bool clipLoaderAtStart = (AudioClip::RegisterLoader(), true);
}  // namespace

std::shared_ptr<AudioClip> LoadClip(const std::string& path) { return Resources::Load<AudioClip>(path); }

}  // namespace engine
