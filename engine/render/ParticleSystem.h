#pragma once
// Particle emitter. Particles are born by rate over time and by bursts, from a circle or a
// cone pointing along the emitter's +x, and follow the emitter's world rotation, scale and
// mirroring. They live for the start lifetime, fall with gravity x the gravity modifier, take
// their colour and size over their life from key lists, may collide with world colliders
// (killed or bouncing) and may start other systems' bursts where they are born or die.
// They are drawn as soft round sprites (or flat discs, or a sprite of your own) in the
// emitter's sorting layer and order.
//
// Systems simulate once per frame in the particles phase on scaled time (they stand still at
// time scale 0). After every system has moved, each object that particles hit this frame
// gives one OnParticleHit(object) to every enabled component on the emitter's object.
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"

namespace engine {

class Sprite;
class Texture;
class ParticleSystem;

// The module that runs animators (animation phase) and particle systems (particles phase).
std::unique_ptr<EngineModule> CreateFxModule();

TW_ENUM(ParticleShape, Circle, Cone)
TW_ENUM(ParticleSimulationSpace, Local, World)
TW_ENUM(ParticleCollisionMode, Kill, Bounce)
TW_ENUM(ParticleSubEmitterType, Birth, Death)

// A random value between min and max, both included (min = max for a constant). In a
// template: a number, or {"min": a, "max": b}.
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick() const;
};

template <>
struct FieldCodec<ParticleRange> {
    static void Write(const ParticleRange& v, JsonValue& out, FieldWriteContext& ctx);
    static bool Read(const JsonValue& in, ParticleRange& v, FieldReadContext& ctx);
    static void Copy(const ParticleRange& s, ParticleRange& d, FieldCopyContext&) { d = s; }
};

// count particles at time seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
    TW_FIELDS(ParticleBurst, time, count)
};

struct ParticleColorKey {
    float time = 0;  // 0 = birth, 1 = death
    Color color;
    TW_FIELDS(ParticleColorKey, time, color)
};
// Colour over a particle's life, multiplied into its start colour; linear between keys (in
// time order), held before the first and after the last. No keys = white.
struct ParticleGradient {
    std::vector<ParticleColorKey> keys;
    Color Evaluate(float t) const;
    TW_FIELDS(ParticleGradient, keys)
};

struct ParticleCurveKey {
    float time = 0;  // 0 = birth, 1 = death
    float value = 1;
    TW_FIELDS(ParticleCurveKey, time, value)
};
// A multiplier over a particle's life; linear between keys (in time order). No keys = 1.
struct ParticleCurve {
    std::vector<ParticleCurveKey> keys;
    float Evaluate(float t) const;
    TW_FIELDS(ParticleCurve, keys)
};

// Another system whose bursts are started at a particle when it is born or dies.
struct ParticleSubEmitter {
    Ref<ParticleSystem> system;  // "@Child/Path" in a template
    ParticleSubEmitterType type = ParticleSubEmitterType::Death;
    TW_FIELDS(ParticleSubEmitter, system, type)
};

struct Particle {
    Vec2 position;   // in the simulation space
    Vec2 velocity;   // units per second, in the simulation space
    float age = 0;
    float lifetime = 1;
    Vec2 startSize;  // width and height at birth
    Color startColor;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    const char* TypeName() const override { return "ParticleSystem"; }
    // Template fields: every public setting below under its own name, plus the renderer's
    // "sortingLayerName" and "sortingOrder".
    static void DescribeFields(FieldBuilder<ParticleSystem>& f);

    // --- main ---
    float duration = 5.0f;         // length of one emission cycle, seconds
    bool looping = true;
    bool playOnEnable = true;
    int maxParticles = 1000;       // births past this many live particles are dropped
    float startLifetime = 5.0f;    // seconds
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    float startSizeYMultiplier = 1.0f;  // height = size x this
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // x the physics world's gravity
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

    // --- emission ---
    float rateOverTime = 10.0f;    // particles per second
    std::vector<ParticleBurst> bursts;

    // --- shape ---
    ParticleShape shape = ParticleShape::Cone;
    // Circle: particles start inside the circle and fly outwards. Cone: they start on a base
    // of this half-width across +x and fly along +x, spreading up to coneAngle at the edges.
    float radius = 1.0f;
    float coneAngle = 25.0f;       // degrees either side of +x

    // --- over lifetime ---
    ParticleGradient colorOverLifetime;
    ParticleCurve sizeOverLifetime;

    // --- collision ---
    bool collision = false;
    uint32_t collisionMask = 0xFFFFFFFFu;  // layers of the colliders particles hit
    ParticleCollisionMode collisionMode = ParticleCollisionMode::Kill;
    float bounce = 0.5f;           // share of the speed along the normal kept by a bounce

    // --- sub-emitters ---
    // A system used here does not emit on its own; each event starts all its bursts at once
    // (one particle when it has none) at the particle's position.
    std::vector<ParticleSubEmitter> subEmitters;

    // --- drawing ---
    std::shared_ptr<Sprite> sprite;  // null = the built-in round particle ("Effects/Spark" in a template)
    bool softParticles = true;       // built-in particle: soft glow (true) or flat disc
    BlendMode blendMode = BlendMode::Alpha;

    // --- control ---
    // Starts emitting from the beginning of the cycle (and every system below it).
    void Play(bool withChildren = true);
    // Stops emitting; live particles run out their lifetime.
    void Stop(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emitting, or a finished one-shot whose particles are still alive.
    bool isPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_ && emitting_; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime_); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's position in world units, whatever the simulation space.
    Vec2 ParticleWorldPosition(const Particle& p) const;

    // --- engine side ---
    // Advances the system by dt seconds (what the particles phase does each frame).
    void Simulate(float dt);
    // Simulates every live system, then sends the frame's particle hits.
    static void UpdateAll();
    static size_t LiveCount();

    Bounds GetRendererBounds() const override;
    void Submit(DrawList& list) override;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct SpawnFrame;
    void PickBirth(Vec2& local, Vec2& velocity, Particle& p) const;
    void Emit(int count, const SpawnFrame& frame, double emitTime, double frameEnd, int depth);
    void EmitFromParent(Vec2 worldPoint, int depth);
    bool Move(Particle& p, float dt, const SpawnFrame& frame);
    void MarkSubEmitters();
    void RecordHit(GameObject* other);
    template <typename F> void ForEachInTree(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool usedAsSubEmitter_ = false;
    double elapsed_ = 0;      // seconds since Play
    double cycleTime_ = 0;
    double rateCarry_ = 0;    // fraction of the next rate particle already accumulated
    int liveIndex_ = -1;
};

}  // namespace engine
