/*
 * Holds the longer bodies of the math helpers: colour conversion, angle arithmetic, rounding and
 * the shared random generator. The angle functions work in degrees and build on Repeat and
 * SignedAngle. Every random helper draws from one generator, so each draw shifts the results of
 * later ones.
 */
#include "engine/core/Math.h"
#include <cstring>

namespace engine {

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Rgba8 Color::ToRgba8() const {
    // NaN and both infinities become 0, finite values are clamped, and the rest is rounded: 0.5
    // gives 127.5, stored as 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0.f) * 255.f)); };
    return {q(r), q(g), q(b), q(a)};
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

bool Color::FromHex(const char* hex, Color& out) {
    if (!hex) return false;
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return false;
    // Six digits fill only the first three bytes, so alpha stays 255: "#ff8000" gives 255, 128, 0,
    // 255.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        int acc = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            acc = acc * 16 + d;
        }
        v[i] = static_cast<uint8_t>(acc);
    }
    out = FromRgba8({v[0], v[1], v[2], v[3]});
    return true;
}

namespace Mathf {
float Repeat(float t, float length) {
    if (length == 0) return 0;
    float r = t - std::floor(t / length) * length;
    return Clamp(r, 0.0f, length);
}
float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
    // below.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
// The result is not wrapped: going from 350 to 10 with t = 1 gives 370.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float SignedAngle(Vec2 from, Vec2 to) {
    // A vector this short has no usable direction, so the angle is reported as 0.
    if (from.SqrLength() < 1e-20f || to.SqrLength() < 1e-20f) return 0;
    float a = std::atan2(Vec2::Cross(from, to), Vec2::Dot(from, to)) * kRad2Deg;
    // atan2 can give -180 for opposite vectors; folding it to 180 keeps one value for a half turn.
    if (a <= -180.0f) a = 180.0f;
    return a;
}
float Angle(Vec2 from, Vec2 to) { return std::fabs(SignedAngle(from, to)); }
float RoundHalfToEven(float v) { return std::nearbyint(v); }  // default rounding mode is to-nearest-even
int RoundToInt(float v) { return static_cast<int>(RoundHalfToEven(v)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float WrapAngle360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
    if (r >= 360.0f) r = 0;
    return r;
}
}  // namespace Mathf

static std::mt19937& Rng() {
    // The fixed seed makes runs that never call Seed draw the same sequence.
    static std::mt19937 rng(12345u);
    return rng;
}
std::mt19937& Random::Engine() { return Rng(); }
void Random::Seed(uint32_t seed) { Rng().seed(seed); }
float Random::Value() {
    // 24 random bits mapped onto [0, 1] inclusive.
    uint32_t v = Rng()() >> 8;
    // Dividing by 2^24 - 1 makes 1 reachable, and 24 bits fit a float exactly.
    return static_cast<float>(v) / static_cast<float>((1u << 24) - 1);
}
float Random::Range(float a, float b) { return a + (b - a) * Value(); }
int Random::Range(int a, int b) {
    // An empty or reversed range returns a without drawing a number; the distribution below
    // includes both its ends, hence b - 1.
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(Rng());
}
Vec2 Random::InsideUnitCircle() {
    float ang = Value() * 2 * kPi;
    // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, and
    // that inner disc holds a quarter of the area.
    float r = std::sqrt(Value());
    return {r * std::cos(ang), r * std::sin(ang)};
}

}  // namespace engine
