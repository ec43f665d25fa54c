/*
 * Simulates and draws 2D particle emitters and holds the module that steps them each frame. An
 * update first marks which systems serve as sub-emitters, then lets each active system move its
 * particles and add its own births. Births caused by another system's particles, and collision
 * hits, are gathered in two static lists and handled after the walk: births join first, hit
 * callbacks run last. Systems enter the live list when enabled and leave by clearing their slot,
 * so it is compacted only at the end of the update. Drawing turns the stored particles into quads.
 */
#include "engine/render/ParticleSystem.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/LiveList.h"
#include "engine/render/ParticlePhysics.h"
#include "engine/render/ParticleTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {

// Sub-emitters that start further sub-emitters stop this deep (a system chain that loops).
constexpr int kMaxSubEmitterDepth = 4;
// Shortest cycle the emission maths works with.
constexpr double kMinDuration = 1e-3;
// Float frame deltas add up a hair short of whole particles; this much slack counts them.
constexpr double kRateSlack = 1e-6;
// Bounced particles leave the surface by this much so the next ray starts outside.
constexpr float kSurfaceOffset = 1e-3f;

// Slots can be null between a system's removal and the next compaction, so every walk has to test
// them.
std::vector<ParticleSystem*>& Live() {
    static std::vector<ParticleSystem*> live;
    return live;
}

// Objects hit this frame, grouped by the emitter object they are reported to.
struct HitGroup {
    Ref<GameObject> emitter;
    std::vector<Ref<GameObject>> objects;
};
std::vector<HitGroup>& FrameHits() {
    static std::vector<HitGroup> hits;
    return hits;
}

// Particles started by another system this frame; they join their system once every system
// has moved, so none of them is advanced in the frame it was born.
struct PendingBirth {
    Ref<ParticleSystem> system;
    Particle particle;
};
std::vector<PendingBirth>& Pending() {
    static std::vector<PendingBirth> pending;
    return pending;
}

// Length of one column of a matrix's linear part, which is the scale along that axis whatever the
// rotation: (3, 4) gives 5.
float ColumnLength(float a, float b) { return std::sqrt(a * a + b * b); }

template <typename Key, typename V, typename Get, typename Lerp>
V EvaluateKeys(const std::vector<Key>& keys, float t, V none, Get get, Lerp lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1.0f;
            return lerp(get(a), get(b), u);
        }
    }
    // Reached for a NaN t, for which every comparison above is false.
    return get(keys.back());
}

}  // namespace

// --- small value types ---

float ParticleRange::Pick() const {
    // Equal ends return without drawing a random number. Reversed ends are accepted and swapped
    // below.
    if (min == max) return min;
    return Random::Range(std::min(min, max), std::max(min, max));
}

// Without keys the result is white, so the start colour is drawn as it is.
Color ParticleGradient::Evaluate(float t) const {
    return EvaluateKeys(keys, t, Color::White(), [](const ParticleColorKey& k) { return k.color; },
                        [](Color a, Color b, float u) { return a + (b - a) * u; });
}

// Without keys the result is 1, so particles keep their start size.
float ParticleCurve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.0f, [](const ParticleCurveKey& k) { return k.value; },
                        [](float a, float b, float u) { return a + (b - a) * u; });
}

void FieldCodec<ParticleRange>::Write(const ParticleRange& v, JsonValue& out, FieldWriteContext&) {
    // A range with equal ends is stored as a plain number, the short form that Read also accepts.
    if (v.min == v.max) {
        out = JsonValue::MakeFloat(v.min);
        return;
    }
    out = JsonValue::MakeObject();
    out.Add("min", JsonValue::MakeFloat(v.min));
    out.Add("max", JsonValue::MakeFloat(v.max));
}

bool FieldCodec<ParticleRange>::Read(const JsonValue& in, ParticleRange& v, FieldReadContext& ctx) {
    // Numbers from XML arrive as strings, so a string is let through to ReadFloat in that case
    // only.
    if (in.IsNumber() || (ctx.fromXml && in.IsString())) {
        float f = 0;
        if (!ctx.ReadFloat(in, f)) return false;
        v = ParticleRange(f);
        return true;
    }
    const JsonValue* o = nullptr;
    // Members are read into a copy, so a failure halfway leaves v untouched.
    ParticleRange r = v;
    if (!ctx.ExpectObject(in, o) || !ctx.CheckKeys(*o, {"min", "max"}) ||
        !detail::ReadFloatMember(*o, "min", r.min, ctx) || !detail::ReadFloatMember(*o, "max", r.max, ctx))
        return false;
    v = r;
    return true;
}

// --- template fields ---

void ParticleSystem::DescribeFields(FieldBuilder<ParticleSystem>& f) {
    // The strings are the keys templates use; renaming one breaks the templates that already
    // contain it.
    f.TypeName("ParticleSystem");
    f.Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName);
    f.Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder);
    f.Add("duration", &ParticleSystem::duration);
    f.Add("looping", &ParticleSystem::looping);
    f.Add("playOnEnable", &ParticleSystem::playOnEnable);
    f.Add("maxParticles", &ParticleSystem::maxParticles);
    f.Add("startLifetime", &ParticleSystem::startLifetime);
    f.Add("startSpeed", &ParticleSystem::startSpeed);
    f.Add("startSize", &ParticleSystem::startSize);
    f.Add("startSizeYMultiplier", &ParticleSystem::startSizeYMultiplier);
    f.Add("startColor", &ParticleSystem::startColor);
    f.Add("gravityModifier", &ParticleSystem::gravityModifier);
    f.Add("simulationSpace", &ParticleSystem::simulationSpace);
    f.Add("rateOverTime", &ParticleSystem::rateOverTime);
    f.Add("bursts", &ParticleSystem::bursts);
    f.Add("shape", &ParticleSystem::shape);
    f.Add("radius", &ParticleSystem::radius);
    f.Add("coneAngle", &ParticleSystem::coneAngle);
    f.Add("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    f.Add("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    f.Add("collision", &ParticleSystem::collision);
    f.Add("collisionMask", &ParticleSystem::collisionMask);
    f.Add("collisionMode", &ParticleSystem::collisionMode);
    f.Add("bounce", &ParticleSystem::bounce);
    f.Add("subEmitters", &ParticleSystem::subEmitters);
    f.Add("sprite", &ParticleSystem::sprite);
    f.Add("softParticles", &ParticleSystem::softParticles);
    f.Add("blendMode", &ParticleSystem::blendMode);
}

TW_REGISTER_COMPONENT(ParticleSystem)

// --- the emitter's pose for one update ---

struct ParticleSystem::SpawnFrame {
    // The frame is filled once at the start of Simulate and shared by every move and birth of that
    // update.
    Affine2 toWorld;      // emitter local -> world
    Affine2 toLocal;      // world -> emitter local (identity when not invertible)
    bool invertible = true;
    bool world = false;   // simulation space
    Vec2 scale{1, 1};     // absolute world scale per axis
    Vec2 gravity;         // in the simulation space
};

ParticleSystem::ParticleSystem() = default;

// Covers a system destroyed while still listed. After OnDisabled the slot is already -1 and this
// does nothing.
ParticleSystem::~ParticleSystem() {
    LiveListRemove(Live(), this, &ParticleSystem::liveIndex_);
}

void ParticleSystem::OnEnabled() {
    LiveListAdd(Live(), this, &ParticleSystem::liveIndex_);
    if (playOnEnable) Play(false);
}

void ParticleSystem::OnDisabled() {
    LiveListRemove(Live(), this, &ParticleSystem::liveIndex_);
    // A switched-off effect is gone; a pooled copy comes back clean.
    playing_ = false;
    // The clock and the rate carry keep their old values here; Play resets them, because it finds
    // both flags cleared.
    emitting_ = false;
    particles_.clear();
}

// Applies f to this system alone, or to every system GetComponentsInChildren returns. Without a
// game object there is no tree to search, so it falls back to this system.
template <typename F>
void ParticleSystem::ForEachInTree(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(false)) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& s) {
        // Both flags matter: a one-shot past its duration still has playing_ set while its last
        // particles live, and Play then restarts its cycle without removing them.
        if (s.playing_ && s.emitting_) return;  // already running: carry on
        s.playing_ = true;
        s.emitting_ = true;
        s.elapsed_ = 0;
        s.cycleTime_ = 0;
        s.rateCarry_ = 0;
    });
}

// Ends emission only. Simulate moves particles whatever the flags say, so those in flight live out
// their lifetime; Clear is what removes them.
void ParticleSystem::Stop(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
    });
}

// Leaves the flags and the clock alone, so a running system goes on emitting.
void ParticleSystem::Clear(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Relies on UpdateAll having reset the flag on all listed systems first. A system that names
// itself is not marked and keeps emitting on its own.
void ParticleSystem::MarkSubEmitters() {
    for (auto& sub : subEmitters)
        if (ParticleSystem* s = sub.system.Get(); s && s != this) s->usedAsSubEmitter_ = true;
}

Vec2 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::World || !transform()) return p.position;
    return transform()->localToWorld().Apply(p.position);
}

// Groups by emitter object, not by system: two systems on one object that hit the same collider in
// a frame produce a single entry, and so a single round of callbacks.
void ParticleSystem::RecordHit(GameObject* other) {
    if (!other || !gameObject()) return;
    auto& hits = FrameHits();
    HitGroup* group = nullptr;
    for (auto& g : hits) {
        if (g.emitter.Get() == gameObject()) {
            group = &g;
            break;
        }
    }
    if (!group) {
        hits.push_back(HitGroup{Ref<GameObject>(gameObject()), {}});
        group = &hits.back();
    }
    for (auto& o : group->objects)
        if (o.Get() == other) return;
    group->objects.emplace_back(other);
}

// Moves one particle by dt under gravity, against colliders when collision is on.
// Returns false when a collision killed it.
bool ParticleSystem::Move(Particle& p, float dt, const SpawnFrame& frame) {
    // A particle born exactly at the end of the frame has no time left to move.
    if (dt <= 0) return true;
    // Velocity is updated before position, so gravity already counts in this step: from rest, with
    // gravity -10 and dt 0.1, velocity becomes -1 and the particle moves -0.1.
    p.velocity += frame.gravity * dt;
    Vec2 next = p.position + p.velocity * dt;
    if (!next.IsFinite()) return false;  // a NaN setting never leaves a particle behind
    if (!collision || collisionMask == 0) {
        p.position = next;
        return true;
    }
    // Colliders live in world space, so both ends of a local particle's step are converted for the
    // ray.
    Vec2 fromWorld = frame.world ? p.position : frame.toWorld.Apply(p.position);
    Vec2 toWorld = frame.world ? next : frame.toWorld.Apply(next);
    ParticleHit hit;
    if ((toWorld - fromWorld).SqrLength() <= 0 || !ParticlePhysics::Raycast(fromWorld, toWorld, collisionMask, hit)) {
        p.position = next;
        return true;
    }
    RecordHit(hit.object);
    if (collisionMode == ParticleCollisionMode::Kill) {
        // The particle is put on the surface before it dies, because the callers start death
        // sub-emitters from its final position.
        p.position = frame.world ? hit.point : frame.toLocal.Apply(hit.point);
        return false;
    }
    if (hit.fraction <= 0) {
        // Started inside the collider: there is no surface to bounce off, so let it through.
        p.position = next;
        return true;
    }
    Vec2 v = frame.world ? p.velocity : frame.toWorld.ApplyVector(p.velocity);
    Vec2 n = hit.normal.Normalized();
    float along = Vec2::Dot(v, n);
    // Only motion into the surface is reflected. With v = (3, -4), n = (0, 1) and bounce 0.5,
    // along is -4 and v becomes (3, 2); with bounce 0 it would be (3, 0), a slide along the
    // surface.
    if (along < 0) v = v - n * (along * (1.0f + Mathf::Clamp01(bounce)));
    Vec2 at = hit.point + n * kSurfaceOffset;
    // The rest of the step's travel is dropped; the particle goes on from the surface in its next
    // move.
    if (frame.world) {
        p.position = at;
        p.velocity = v;
    } else {
        p.position = frame.toLocal.Apply(at);
        p.velocity = frame.toLocal.ApplyVector(v);
    }
    return true;
}

// A new particle's start values, and where on the shape it starts and which way it flies
// (emitter-local).
void ParticleSystem::PickBirth(Vec2& local, Vec2& velocity, Particle& p) const {
    Vec2 dir;
    if (shape == ParticleShape::Circle) {
        local = Random::InsideUnitCircle() * radius;
        dir = local.Normalized();
        // A point exactly at the centre has no outward direction, so a random one is picked.
        if (dir.SqrLength() == 0) dir = Vec2{1, 0}.Rotated(Random::Range(0.0f, 360.0f));
    } else {
        // One random value sets both the start point and the angle, so the stream fans out without
        // crossing itself: with radius 2 and coneAngle 30, u = 0.5 starts at y = 1 and flies at 15
        // degrees.
        float u = Random::Range(-1.0f, 1.0f);
        local = Vec2{0, u * radius};
        dir = Vec2{1, 0}.Rotated(u * coneAngle);
    }
    velocity = dir * startSpeed.Pick();
    float size = startSize.Pick();
    // A lifetime of zero or less makes a particle that dies at birth, since Emit and Simulate both
    // require age < lifetime.
    p.lifetime = std::max(startLifetime, 0.0f);
    p.startColor = startColor;
    p.startSize = Vec2{size, size * startSizeYMultiplier};
}

// Makes up to count particles as if born at emitTime (system seconds) and brings each up to
// frameEnd.
void ParticleSystem::Emit(int count, const SpawnFrame& frame, double emitTime, double frameEnd, int depth) {
    for (int i = 0; i < count; ++i) {
        // At the cap the remaining births are dropped, together with the sub-emitter births they
        // would have caused.
        if (static_cast<int>(particles_.size()) >= maxParticles) return;
        Particle p;
        Vec2 local, velocity;
        PickBirth(local, velocity, p);
        if (frame.world) {
            p.position = frame.toWorld.Apply(local);
            p.velocity = frame.toWorld.ApplyVector(velocity);
            // World particles take the emitter's scale once, at birth. Local ones get it from the
            // matrix when they are drawn.
            p.startSize = Vec2::Scale(p.startSize, frame.scale);
        } else {
            p.position = local;
            p.velocity = velocity;
        }
        Vec2 birthWorld = frame.world ? p.position : frame.toWorld.Apply(p.position);
        for (auto& sub : subEmitters)
            if (sub.type == ParticleSubEmitterType::Birth)
                if (ParticleSystem* s = sub.system.Get(); s && s != this) s->EmitFromParent(birthWorld, depth + 1);
        // Births are spread across the frame, so each one is advanced by the time it has already
        // lived: born at 1.04 in a frame ending at 1.10, it starts with age 0.06 and has moved
        // that far.
        float ahead = static_cast<float>(std::max(0.0, frameEnd - emitTime));
        p.age = ahead;
        bool alive = p.age < p.lifetime && Move(p, ahead, frame);
        if (!alive) {
            // A particle that dies within its birth frame is never stored, so its death
            // sub-emitters have to start here rather than in Simulate.
            Vec2 deathWorld = ParticleWorldPosition(p);
            for (auto& sub : subEmitters)
                if (sub.type == ParticleSubEmitterType::Death)
                    if (ParticleSystem* s = sub.system.Get(); s && s != this) s->EmitFromParent(deathWorld, depth + 1);
            continue;
        }
        particles_.push_back(p);
    }
}

// A burst of this system started by another system's particle at worldPoint.
void ParticleSystem::EmitFromParent(Vec2 worldPoint, int depth) {
    // Depth is 1 for a system started directly by a running one and grows along the chain. This is
    // what ends a loop of systems that start each other at birth; the s != this tests only stop
    // direct self-reference.
    if (depth > kMaxSubEmitterDepth || !isActiveAndEnabled() || !transform()) return;
    int count = 0;
    // Burst times are ignored and the counts added up: bursts of 5 and 10 give 15 particles per
    // event. A system with no bursts at all gives one.
    for (auto& b : bursts) count += std::max(b.count, 0);
    if (bursts.empty()) count = 1;
    // Queued births are not in particles_ yet, so they are counted separately against
    // maxParticles. The cap is tested again when they join.
    int waiting = 0;
    for (auto& pb : Pending())
        if (pb.system.Get() == this) ++waiting;
    const Affine2& m = transform()->localToWorld();
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(particles_.size()) + waiting >= maxParticles) return;
        Particle p;
        Vec2 local, velocity;
        PickBirth(local, velocity, p);
        // The shape keeps this system's rotation and scale but sits on the particle.
        Vec2 worldPos = worldPoint + m.ApplyVector(local);
        if (simulationSpace == ParticleSimulationSpace::World) {
            p.position = worldPos;
            p.velocity = m.ApplyVector(velocity);
            p.startSize = Vec2::Scale(p.startSize, Vec2{ColumnLength(m.a, m.b), ColumnLength(m.c, m.d)});
        } else {
            Affine2 inv;
            // An emitter with a zero scale has no inverse, so a local position cannot be worked
            // out and nothing is born.
            if (!m.Inverse(inv)) return;
            p.position = inv.Apply(worldPos);
            p.velocity = velocity;
        }
        for (auto& sub : subEmitters)
            if (sub.type == ParticleSubEmitterType::Birth)
                if (ParticleSystem* s = sub.system.Get(); s && s != this) s->EmitFromParent(worldPos, depth + 1);
        // Queued, not pushed: in a chain that leads back, this system may be in the middle of its
        // own loop in Simulate, whose final resize would cut the new particle off.
        Pending().push_back(PendingBirth{Ref<ParticleSystem>(this), p});
        ++waiting;
    }
}

// Existing particles move before births are made, so newborns, which Emit has already advanced,
// are not moved twice. With dt at zero everything stands still.
void ParticleSystem::Simulate(float dt) {
    if (!transform() || !std::isfinite(dt) || dt <= 0) return;

    SpawnFrame frame;
    // Births follow the emitter where it is drawn (between physics steps on a moving body).
    frame.toWorld = transform()->DrawMatrix();
    frame.invertible = frame.toWorld.Inverse(frame.toLocal);
    frame.world = simulationSpace == ParticleSimulationSpace::World;
    frame.scale = Vec2{ColumnLength(frame.toWorld.a, frame.toWorld.b), ColumnLength(frame.toWorld.c, frame.toWorld.d)};
    Vec2 g = ParticlePhysics::Gravity() * gravityModifier;
    // Gravity is turned into the emitter's axes for local particles, so that they still fall along
    // the world's gravity when the emitter is rotated.
    if (frame.world) frame.gravity = g;
    else frame.gravity = frame.invertible ? frame.toLocal.ApplyVector(g) : Vec2{};

    // Live particles age and move; the dead make room (and start their death sub-emitters).
    size_t w = 0;
    // w counts the survivors and never passes i, so they slide down over the dead in their
    // original order without a second buffer.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        bool alive = p.age < p.lifetime && Move(p, dt, frame);
        if (alive) {
            particles_[w++] = p;
            continue;
        }
        Vec2 at = ParticleWorldPosition(p);
        for (auto& sub : subEmitters)
            if (sub.type == ParticleSubEmitterType::Death)
                if (ParticleSystem* s = sub.system.Get(); s && s != this) s->EmitFromParent(at, 1);
    }
    particles_.resize(w);

    // Births over this frame's stretch of the cycle.
    if (playing_ && emitting_) {
        // The floor keeps the divisions and the fmod below away from a zero or negative duration.
        double dur = std::max(static_cast<double>(duration), kMinDuration);
        double a = elapsed_;
        double frameEnd = a + dt;
        // A one-shot's last stretch is cut at its duration, so nothing is emitted beyond it even
        // in a long frame.
        double b = looping ? frameEnd : std::min(frameEnd, dur);
        // A sub-emitter skips its own emission, but its clock below still runs.
        if (!usedAsSubEmitter_ && b > a) {
            for (const auto& burst : bursts) {
                if (burst.count <= 0 || burst.time < 0) continue;
                // Tests each cycle the frame touches. Looping with duration 2 and a burst at 0.5,
                // a frame from 3.9 to 4.6 tries cycles 1 and 2: 2.5 lies outside, 4.5 fires.
                double first = looping ? std::floor(a / dur) : 0.0;
                double last = looping ? std::floor(b / dur) : 0.0;
                for (double k = first; k <= last; k += 1.0) {
                    double at = k * dur + burst.time;
                    // The stretch includes a but not b, so a burst falling on the boundary of two
                    // frames fires once. A burst time at or past the duration does not fire.
                    if (burst.time < dur && at >= a && at < b) Emit(burst.count, frame, at, frameEnd, 0);
                }
            }
            if (rateOverTime > 0 && std::isfinite(rateOverTime)) {
                double rate = rateOverTime;
                // The fraction of a particle left over is carried on. At rate 10 a frame of 0.25 s
                // totals 2.5: two births at 0.1 and 0.2 with 0.5 carried, so the next one comes
                // 0.05 into the following frame, at 0.3.
                double total = rateCarry_ + (b - a) * rate;
                int count = static_cast<int>(std::floor(total + kRateSlack));
                for (int n = 1; n <= count; ++n) {
                    double at = a + (n - rateCarry_) / rate;
                    // The slack can count a particle due a hair after b, so its time is held to b;
                    // for the same reason the carry below is kept from going negative.
                    Emit(1, frame, std::min(at, b), frameEnd, 0);
                }
                rateCarry_ = std::max(0.0, total - count);
            }
        }
        elapsed_ = looping ? frameEnd : b;
        cycleTime_ = looping ? std::fmod(elapsed_, dur) : elapsed_;
        // Only emission ends here. playing_ stays set until the last particle has died.
        if (!looping && elapsed_ >= dur) emitting_ = false;
    }
    // A finished one-shot stops playing once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::UpdateAll() {
    auto& live = Live();
    const float dt = Time::deltaTime();
    // Fixed before the walk, so a system listed while it runs waits for the next frame.
    size_t n = live.size();
    // Which systems serve as sub-emitters this frame (they do not emit on their own).
    for (size_t i = 0; i < n; ++i)
        if (live[i]) live[i]->usedAsSubEmitter_ = false;
    // Needs its own pass: clearing and marking together would wipe marks already set by systems
    // earlier in the list.
    for (size_t i = 0; i < n; ++i)
        if (live[i]) live[i]->MarkSubEmitters();
    for (size_t i = 0; i < n && i < live.size(); ++i) {
        ParticleSystem* s = live[i];
        if (s && s->isActiveAndEnabled()) s->Simulate(dt);
    }
    // Births started by other systems join now.
    auto pending = std::move(Pending());
    Pending().clear();
    // Checked again at this point because the receiving system may have been destroyed or disabled
    // since, or filled up.
    for (auto& pb : pending) {
        ParticleSystem* s = pb.system.Get();
        if (s && s->isActiveAndEnabled() && static_cast<int>(s->particles_.size()) < s->maxParticles)
            s->particles_.push_back(pb.particle);
    }
    // One OnParticleHit per hit object per emitter object this frame.
    auto hits = std::move(FrameHits());
    // Callbacks run over a local list, so nothing they do can change the one being walked.
    FrameHits().clear();
    std::vector<Ref<Component>> targets;
    for (auto& group : hits) {
        for (auto& objRef : group.objects) {
            GameObject* emitter = group.emitter.Get();
            // Looked up anew for each hit object, since an earlier callback may have destroyed or
            // deactivated the emitter; the rest of its group is then skipped.
            if (!emitter || !emitter->activeInHierarchy() || emitter->IsDestroying()) break;
            GameObject* other = objRef.Get();
            if (!other || other->IsDestroying()) continue;
            targets.clear();
            // References are collected first because a callback may add or remove components,
            // which would upset a walk over the object's own list.
            for (auto& c : emitter->components()) targets.emplace_back(c.get());
            for (auto& ref : targets) {
                Component* c = ref.Get();
                GameObject* hitObject = objRef.Get();
                if (!hitObject || hitObject->IsDestroying()) break;
                // Earlier callbacks in this round may have removed or disabled the component.
                if (!c || !c->isActiveAndEnabled() || c->gameObject() != emitter) continue;
                Lifecycle::Guard(*c, "OnParticleHit", [&] { c->OnParticleHit(*hitObject); });
            }
        }
    }
    // Entries may change slots only now that no walk is under way; each system's stored index is
    // rewritten to match.
    LiveListCompact(live, &ParticleSystem::liveIndex_);
}

size_t ParticleSystem::LiveCount() { return LiveListCount(Live()); }

// --- drawing ---

Bounds ParticleSystem::GetRendererBounds() const {
    Vec2 origin = transform() ? Vec2(transform()->position()) : Vec2{};
    // With no particles the box has no size and sits at the emitter.
    if (particles_.empty()) return Bounds{origin, origin};
    bool world = simulationSpace == ParticleSimulationSpace::World;
    const Affine2 m = transform() ? transform()->localToWorld() : Affine2{};
    // World particles already had the scale applied at birth, so applying it again would double
    // it.
    float sx = world ? 1.0f : ColumnLength(m.a, m.b), sy = world ? 1.0f : ColumnLength(m.c, m.d);
    // Starts from the first particle, not from the emitter, which may by now be far from its
    // world-space particles.
    Bounds b{ParticleWorldPosition(particles_.front()), ParticleWorldPosition(particles_.front())};
    for (const auto& p : particles_) {
        float life = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
        float k = sizeOverLifetime.Evaluate(life) * 0.5f;
        Vec2 half{std::fabs(p.startSize.x * k * sx), std::fabs(p.startSize.y * k * sy)};
        float r = std::max(half.x, half.y);  // rotated emitters: a safe box
        Vec2 c = ParticleWorldPosition(p);
        b.Encapsulate(c - Vec2{r, r});
        b.Encapsulate(c + Vec2{r, r});
    }
    return b;
}

void ParticleSystem::Submit(DrawList& list) {
    if (particles_.empty() || !transform()) return;
    const Texture* tex = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite && sprite->texture()) {
        tex = sprite->texture().get();
        Rect r = sprite->rect();
        float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        // The sprite's rect is divided by the texture size: x 16 and width 32 in a texture 64 wide
        // give u from 0.25 to 0.75.
        u0 = r.x / w;
        v0 = r.y / h;
        u1 = (r.x + r.width) / w;
        v1 = (r.y + r.height) / h;
    } else {
        tex = (softParticles ? ParticleTextures::Soft() : ParticleTextures::Flat()).get();
    }
    bool world = simulationSpace == ParticleSimulationSpace::World;
    const Affine2 m = transform()->DrawMatrix();
    // Scratch shared by every system: the draw list keeps its own copy.
    static std::vector<Vertex> verts;
    static std::vector<int> idx;
    // Clearing keeps the capacity, so later calls reuse the storage. Being static, these buffers
    // rule out running Submit on two threads at once.
    verts.clear();
    idx.clear();
    for (const auto& p : particles_) {
        float life = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
        Color c = p.startColor * colorOverLifetime.Evaluate(life);
        if (c.a <= 0) continue;
        // Halved because the corners are measured from the centre: size 2 with a curve value of
        // 0.5 gives k = 0.25, a half extent of 0.5 and a quad 1 wide.
        float k = sizeOverLifetime.Evaluate(life) * 0.5f;
        Vec2 hx{p.startSize.x * k, 0}, hy{0, p.startSize.y * k};
        Vec2 centre = p.position;
        if (!world) {
            // Local particles carry the emitter's rotation and scale.
            hx = m.ApplyVector(hx);
            hy = m.ApplyVector(hy);
            centre = m.Apply(centre);
        }
        int base = static_cast<int>(verts.size());
        verts.push_back(Vertex{centre - hx - hy, c, Vec2{u0, v0}});
        verts.push_back(Vertex{centre + hx - hy, c, Vec2{u1, v0}});
        verts.push_back(Vertex{centre + hx + hy, c, Vec2{u1, v1}});
        verts.push_back(Vertex{centre - hx + hy, c, Vec2{u0, v1}});
        // Two triangles share the diagonal from the first corner to the third; base offsets them
        // past the quads already in the buffer.
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Still possible with live particles, when all of them are fully transparent.
    if (verts.empty()) return;
    DrawState state = MakeDrawState();
    state.blend = blendMode;
    list.AddGeometry(state, tex, verts, idx);
}

// --- the module ---

namespace {

// Connects animation and particles to the engine's phases: clip and controller loaders are
// registered at boot, animators run in Animate and particles in LateUpdate.
class FxModule final : public EngineModule {
public:
    const char* Name() const override { return "fx"; }
    bool Boot(const EngineConfig&) override {
        AnimationClip::RegisterLoader();
        AnimatorController::RegisterLoader();
        return true;
    }
    void Animate() override { Animator::UpdateAll(); }
    void LateUpdate() override { ParticleSystem::UpdateAll(); }
    void Shutdown() override {
        // The static lists would otherwise hold their references until the process exits.
        FrameHits().clear();
        Pending().clear();
        ParticleTextures::Release();
    }
};

}  // namespace

std::unique_ptr<EngineModule> CreateFxModule() { return std::make_unique<FxModule>(); }

}  // namespace engine
