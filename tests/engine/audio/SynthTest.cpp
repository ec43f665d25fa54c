/*
 * Checks the sound synthesiser from JSON text to finished clip. Some tests parse and render
 * straight to floats through the helpers below and measure peak, pitch or brightness; others go
 * through AudioClip or LoadClip and look at 16-bit samples and the log. Bad input falls into two
 * groups that are kept apart: definitions refused with a null clip and a named message, and values
 * pulled into range that still give a clip.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <cmath>
#include <fstream>
#include <sstream>
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// About 0.891: 10^(dB/20) turns a decibel level into a linear amplitude where 1.0 is full scale.
const float kMinus1Db = std::pow(10.0f, -1.0f / 20.0f);

std::string ReadResource(const std::string& rel) {
    std::ifstream f(std::string(TW_RESOURCE_DIR) + "/" + rel, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A failed parse is recorded but does not stop the test, because ASSERT macros cannot be used in a
// function that returns a value; rendering then goes on with whatever the definition holds.
std::vector<float> RenderText(const std::string& text) {
    SoundSynth::Definition def;
    EXPECT_TRUE(SoundSynth::Parse(text, "test", def));
    return SoundSynth::Render(def);
}

float PeakOf(const std::vector<float>& v) {
    float p = 0;
    for (float s : v) p = std::max(p, std::fabs(s));
    return p;
}

// Counts sign changes from index from up to, but not including, to, which must not exceed the
// size. Zero counts as positive, so 0.5, 0, -0.5 is one crossing. A plain tone crosses twice per
// cycle.
int ZeroCrossings(const std::vector<float>& v, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (v[i - 1] < 0) != (v[i] < 0);
    return n;
}

// Mean size of the sample-to-sample step relative to the level: high for bright sounds.
float Brightness(const std::vector<float>& v) {
    // Both sums scale with loudness, so their ratio does not. An empty or silent buffer gives 0/0,
    // a NaN, and comparisons with it fail.
    double step = 0, level = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        step += std::fabs(v[i] - v[i - 1]);
        level += std::fabs(v[i]);
    }
    return static_cast<float>(step / level);
}

}  // namespace

// Every sound the game names exists, loads, and peaks exactly at its level (never above -1 dBFS).
class ShippedSound : public ::testing::TestWithParam<const char*> {
protected:
    test::Harness h;
};

TEST_P(ShippedSound, LoadsAtItsLengthAndLevelWithoutClipping) {
    const std::string path = GetParam();
    auto def = nlohmann::json::parse(ReadResource(path + ".sfx.json"));
    const float duration = def["duration"].get<float>();
    const float gain = def["gain"].get<float>();
    LogCapture log;
    auto clip = LoadClip(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    EXPECT_NEAR(clip->length(), duration, 1.0f / AudioClip::kSampleRate);
    // A gain above -1 is capped: a gain of 3 still expects 0.891, while -6 expects 10^(-0.3),
    // about 0.501.
    const float expectedPeak = std::pow(10.0f, std::min(gain, -1.0f) / 20.0f);
    EXPECT_NEAR(clip->Peak(), expectedPeak, 2.0f / 32767);
    EXPECT_LE(clip->Peak(), kMinus1Db + 1.0f / 32767);
    // Short and punchy: every sound fades out to silence at its end.
    const auto& pcm = clip->samples();
    ASSERT_GE(pcm.size(), 2u);
    EXPECT_LE(std::abs(pcm[pcm.size() - 1]), 1);
}

// The name generator cuts the seven characters of "Sounds/", as a slash is not allowed in a test
// name.
INSTANTIATE_TEST_SUITE_P(GameSounds, ShippedSound,
                         ::testing::Values("Sounds/Gunshot", "Sounds/Blast", "Sounds/Swish", "Sounds/WallHit",
                                           "Sounds/MetalHit", "Sounds/WoodHit", "Sounds/Click", "Sounds/LaserShot"),
                         [](const auto& info) { return std::string(info.param).substr(7); });

TEST(SoundSynthTest, LoudLayersAreBroughtDownToMinusOneDb) {
    auto v = RenderText(ReadResource("Audio/Tests/Loud.sfx.json"));
    EXPECT_NEAR(PeakOf(v), kMinus1Db, 1e-5f);
    auto clip = AudioClip::FromSamples("loud", v);
    EXPECT_LE(clip->Peak(), kMinus1Db + 1.0f / 32767);
}

TEST(SoundSynthTest, RenderingIsDeterministicAndSeedChangesNoise) {
    const std::string a = R"({"duration": 0.2, "wave": "noise", "seed": 1})";
    const std::string b = R"({"duration": 0.2, "wave": "noise", "seed": 2})";
    EXPECT_EQ(RenderText(a), RenderText(a));
    EXPECT_NE(RenderText(a), RenderText(b));
    // 0.2 s at 44100 samples per second is 8820.
    EXPECT_EQ(RenderText(a).size(), 8820u);
}

TEST(SoundSynthTest, PitchSweepsFromStartToEnd) {
    auto v = RenderText(R"({"duration": 1.0, "wave": "sine", "pitch": {"start": 2000, "end": 500},
                           "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}})");
    // Over the first and last 50 ms the pitch is about 2000 Hz and 500 Hz (exponential sweep).
    int early = ZeroCrossings(v, 0, 2205), late = ZeroCrossings(v, v.size() - 2205, v.size() - 1);
    // 2205 samples are 0.05 s and two crossings make a cycle, so dividing by 0.1 gives Hz. The
    // expected pitch is that at the middle of the window, 0.025 s in: 2000 * 0.25^0.025 is about
    // 1932 Hz. One crossing more or less shifts the result by 10 Hz.
    EXPECT_NEAR(early / 0.1, 2000 * std::pow(0.25, 0.025), 60);
    EXPECT_NEAR(late / 0.1, 500 * std::pow(4.0, 0.025), 30);
}

TEST(SoundSynthTest, EnvelopeShapesTheLevel) {
    auto v = RenderText(R"({"duration": 1.0, "wave": "square", "pitch": 100,
                           "envelope": {"attack": 0.2, "decay": 0.2, "sustain": 0.5, "release": 0.2}})");
    // Takes the largest sample within 300 of the given time. The 600-sample window is longer than
    // one 441-sample cycle at 100 Hz, so it holds a full swing. Times closer than 300 samples to
    // either end would run outside the buffer.
    auto levelAt = [&](float t) {
        size_t c = static_cast<size_t>(t * 44100);
        float m = 0;
        for (size_t i = c - 300; i < c + 300; ++i) m = std::max(m, std::fabs(v[i]));
        return m;
    };
    const float peak = PeakOf(v);
    EXPECT_NEAR(levelAt(0.1f), 0.5f * peak, 0.05f * peak);  // half-way up the attack
    EXPECT_NEAR(levelAt(0.6f), 0.5f * peak, 0.02f * peak);  // sustain
    // A straight fall from 0.5 over the last 0.2 s would still stand at 0.125 of the peak here, so
    // the limit also demands a faster drop.
    EXPECT_LT(levelAt(0.95f), 0.1f * peak);                 // releasing
    EXPECT_LT(std::fabs(v[10]), 0.01f);                     // starts from silence
}

TEST(SoundSynthTest, LowPassDullsTheSound) {
    auto bright = RenderText(R"({"duration": 0.3, "wave": "noise"})");
    auto dull = RenderText(R"({"duration": 0.3, "wave": "noise", "lowpass": 800})");
    EXPECT_LT(Brightness(dull), Brightness(bright) * 0.3f);
    // Wood is duller than metal.
    test::Harness h;
    auto wood = LoadClip("Sounds/WoodHit"), metal = LoadClip("Sounds/MetalHit");
    ASSERT_TRUE(wood && metal);
    std::vector<float> w, m;
    // Taking every second value means that, where two channels alternate, the steps are measured
    // within one of them.
    for (size_t i = 0; i < wood->samples().size(); i += 2) w.push_back(wood->samples()[i] / 32767.0f);
    for (size_t i = 0; i < metal->samples().size(); i += 2) m.push_back(metal->samples()[i] / 32767.0f);
    EXPECT_LT(Brightness(w), Brightness(m));
    EXPECT_GT(metal->length(), wood->length()) << "metal rings on";
}

TEST(SoundSynthTest, BadDefinitionsAreRefusedWithTheirName) {
    const char* bad[] = {
        "{ not json",
        "[1, 2]",
        R"({"wave": "sine"})",
        R"({"duration": 0})",
        R"({"duration": 20})",
        R"({"duration": 0.5, "wave": "organ"})",
        R"({"duration": 0.5, "pitch": "high"})",
        R"({"duration": 0.5, "layers": []})",
        R"({"duration": 0.5, "layers": [3]})",
        R"({"duration": 0.5, "envelope": {"attack": "slow"}})",
        R"({"duration": "long"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A fresh capture per text, so a message from an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(AudioClip::FromSynthDefinition("Sounds/Broken", text), nullptr);
        EXPECT_TRUE(log.Contains("Sounds/Broken"));
    }
}

TEST(SoundSynthTest, OutOfRangeValuesAreKeptInRangeAndUnknownKeysWarn) {
    LogCapture log;
    auto clip = AudioClip::FromSynthDefinition("odd", R"({"duration": 0.1, "pitch": -5, "noise": 7,
        "lowpass": 1e9, "envelope": {"attack": -1, "sustain": 3}, "colour": "red"})");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(log.Contains("colour"));
    EXPECT_LE(clip->Peak(), kMinus1Db + 1.0f / 32767);
    // Scaling by 32767 cannot reach -32768, so that value would point to an overflow in the
    // conversion.
    for (int16_t s : clip->samples()) ASSERT_NE(s, INT16_MIN);
}

TEST(SoundSynthTest, LayersPlacedOutsideTheLongestClipAreRefusedWithTheirName) {
    // 1e39 and 1e300 do not fit in a float. 1e15 does, but at 44100 samples per second it is
    // 4.4e19 samples, more than a 64-bit index holds. 10.5 sits just past the limit.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"duration": 1, "delay": 1e300})", R"("delay" must be at most 10 seconds)"},
        {R"({"duration": 1, "delay": 1e15})", R"("delay" must be at most 10 seconds)"},
        {R"({"duration": 1, "delay": 10.5})", R"("delay" must be at most 10 seconds)"},
        {R"({"duration": 1, "layers": [{}, {"delay": 3e38}]})", R"("delay" must be at most 10 seconds)"},
        {R"({"duration": 1, "layers": [{"duration": 1e39}]})", R"(a layer's "duration" must be at most 10 seconds)"},
        {R"({"duration": 1e39})", R"("duration" must be more than 0 and at most 10 seconds)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        EXPECT_EQ(AudioClip::FromSynthDefinition("Sounds/Far", c.text), nullptr);
        EXPECT_TRUE(log.Contains(std::string("Sound definition \"Sounds/Far\": ") + c.message));
    }
}

TEST(SoundSynthTest, ADefinitionWithTooManyLayersIsRefused) {
    std::string layers;
    // Running up to and including kMaxLayers gives one layer too many, 33. The message checked
    // below spells out both numbers, so it has to change with the constant.
    for (int i = 0; i <= SoundSynth::kMaxLayers; ++i) layers += i ? ", {}" : "{}";
    LogCapture log;
    EXPECT_EQ(AudioClip::FromSynthDefinition("Sounds/Crowd", R"({"duration": 0.1, "layers": [)" + layers + "]}"),
              nullptr);
    EXPECT_TRUE(log.Contains("Sounds/Crowd"));
    EXPECT_TRUE(log.Contains("33 layers, more than 32"));
}

TEST(SoundSynthTest, NumbersBeyondTheFloatRangeFollowTheRangeRules) {
    // Kept in range like any large value: a layer at the clip's end, a cut-off at its ceiling.
    LogCapture log;
    auto clip = AudioClip::FromSynthDefinition("big", R"({"duration": 0.1, "lowpass": 1e39, "delay": -1e300,
        "envelope": {"attack": 1e300}, "level": 1e300})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    for (int16_t s : clip->samples()) ASSERT_NE(s, INT16_MIN);
}

TEST(SoundSynthTest, RenderKeepsEveryPlacementInsideTheClip) {
    // The definition is filled in by hand, so Parse has no chance to refuse or limit these values
    // and Render must bound them itself.
    SoundSynth::Definition def;
    def.duration = 0.05f;
    SoundSynth::Layer far, endless, odd;
    far.delay = 3e38f;
    endless.duration = 3e38f;
    // NaN compares false with both limits, so an ordinary clamp would let it through.
    odd.delay = std::nanf("");
    odd.duration = std::nanf("");
    def.layers = {far, endless, odd};
    const std::vector<float> samples = SoundSynth::Render(def);
    ASSERT_EQ(samples.size(), static_cast<size_t>(SoundSynth::SampleCount(0.05f)));
    EXPECT_EQ(SoundSynth::SampleCount(3e38f), std::lround(SoundSynth::kMaxDuration * SoundSynth::kSampleRate));
    EXPECT_EQ(SoundSynth::SampleCount(-1.0f), 0);
    for (float v : samples) ASSERT_LE(std::fabs(v), 1.0f);
}
