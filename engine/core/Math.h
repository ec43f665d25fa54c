/*
 * Provides the vectors, colours, rectangles and bounds that are passed around by value, with the
 * scalar helpers they rely on. Small operations are inline, while longer ones are only declared
 * here. Interpolation comes in clamped and unclamped forms, and angles are in degrees at the
 * interface, converted to radians just for the trigonometric calls. The random functions are
 * static and share one generator, so the order of calls decides what each of them returns.
 */
#pragma once
// Small value types and numeric helpers shared by the whole engine and the game.
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <random>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline bool IsFinite(float v) { return std::isfinite(v); }

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison per component, so a vector holding NaN is not equal even to itself; use a
    // distance when a tolerance is needed.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing lengths as long as the other side is
    // squared too.
    constexpr float SqrLength() const { return x * x + y * y; }
    // Lengths up to 1e-12 give the zero vector instead of a division by almost nothing, so callers
    // cannot assume a unit-length result.
    Vec2 Normalized() const { float l = Length(); return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{}; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The z part of the 3D cross product: positive when b lies counter-clockwise from a, as in (1,
    // 0) and (0, 1), which give 1.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);
    // Values of t outside 0 to 1 run past the ends: t = 1.5 lands half the distance beyond b.
    static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Counter-clockwise rotation by degrees.
    Vec2 Rotated(float degrees) const {
        // With 90 degrees, c is about 0 and s is 1, so (1, 0) turns into (0, 1).
        float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // This constructor and the conversion below are implicit, so a Vec2 can be passed as a Vec3
    // with z = 0, and a Vec3 passed as a Vec2 silently loses its z.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr operator Vec2() const { return {x, y}; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const { float l = Length(); return l > 1e-12f ? Vec3{x / l, y / l, z / l} : Vec3{}; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Keeps the current component wherever the written one is NaN or infinite.
inline Vec2 KeepFinite(Vec2 current, Vec2 written) {
    // Each component is judged alone: current (1, 2) and written (NaN, 5) give (1, 5).
    return {std::isfinite(written.x) ? written.x : current.x, std::isfinite(written.y) ? written.y : current.y};
}
inline Vec3 KeepFinite(Vec3 current, Vec3 written) {
    return {std::isfinite(written.x) ? written.x : current.x, std::isfinite(written.y) ? written.y : current.y,
            std::isfinite(written.z) ? written.z : current.z};
}

struct Rgba8 {
    // The default is opaque black, unlike Color, whose default is opaque white.
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
};

struct Color {
    // Components are not clamped here, so sums and products may leave 0 to 1; ToRgba8 brings them
    // back into range.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the other channels; use WithAlpha to set the opacity by itself.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Rgba8 ToRgba8() const;
    // Dividing by 255 mirrors ToRgba8, so bytes converted to Color and back come out unchanged.
    static Color FromRgba8(Rgba8 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
    // "#rrggbb" or "#rrggbbaa"; returns false and leaves out untouched on bad text.
    static bool FromHex(const char* hex, Color& out);
    static Color Lerp(Color a, Color b, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on a shared border belongs to both neighbouring
    // rectangles. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        // Touching edges count as overlap: unit squares at x = 0 and x = 1 on the same row
        // overlap.
        return o.x <= xMax() && o.xMax() >= x && o.y <= yMax() && o.yMax() >= y;
    }
};

// World-space axis-aligned bounds.
struct Bounds {
    // The default is a single point at the origin. To bound a set of points, start with min and
    // max both at the first point, or the origin is included as well.
    Vec2 min{}, max{};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(Vec2 p) { min = {std::min(min.x, p.x), std::min(min.y, p.y)}; max = {std::max(max.x, p.x), std::max(max.y, p.y)}; }
    // Adding the two corners of b is enough, because every other point of b lies between them.
    void Encapsulate(const Bounds& b) { Encapsulate(b.min); Encapsulate(b.max); }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

namespace Mathf {
// NaN fails both comparisons and is returned as it is, so clamping does not make a value finite.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// t wrapped into [0, length).
float Repeat(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Turns the short way round, with t clamped to 0 to 1.
float LerpAngle(float a, float b, float t);
// Angle from a to b in degrees, counter-clockwise positive, in (-180, 180].
float SignedAngle(Vec2 from, Vec2 to);
// The size of the turn without its direction, from 0 to 180.
float Angle(Vec2 from, Vec2 to);
// Banker's rounding: 2.5 -> 2, 3.5 -> 4.
float RoundHalfToEven(float v);
int RoundToInt(float v);
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// The tolerance is 1e-6 for values up to 1 and grows with the larger one beyond that: around 1000
// it is 0.001.
inline bool Approximately(float a, float b) { return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f); }
// Lands exactly on the target once it is within maxDelta, so it cannot overshoot: from 2 to 5 by 2
// gives 4, then 5. A negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta);
// Normalises an angle in degrees into [0, 360).
float WrapAngle360(float degrees);
}  // namespace Mathf

// The one shared random source. Float ranges include both ends; int ranges exclude the upper end.
class Random {
public:
    static void Seed(uint32_t seed);
    static float Value();                 // [0, 1]
    static float Range(float a, float b); // [a, b]
    static int Range(int a, int b);       // [a, b)
    static Vec2 InsideUnitCircle();
    // Numbers drawn directly from this engine advance the same sequence that the helpers above
    // use.
    static std::mt19937& Engine();
};

}  // namespace engine
