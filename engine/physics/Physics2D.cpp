/*
 * Answers rays, overlaps and shape casts against the Box2D broad phase, and changes gravity and
 * the layer collision matrix. A query runs Ready so that pending writes reach the bodies, then a
 * local callback struct filters candidate proxies and runs the exact shape test. Rays and casts
 * gather hits in a HitSink, which ToRecord or Finish turns into public records. Lists name a
 * collider once, because the query marks reported colliders with a fresh stamp. Those marks live
 * on the colliders, so queries write shared state and must not be interleaved. Settings are stored
 * apart from the world and can change while none exists.
 */
#include "engine/physics/Physics2D.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Casts longer than this are clipped (an "infinite" ray).
constexpr float kMaxCastLength = 1e6f;
// Returned to the tree walk after a start-inside hit so every collider around the origin is
// still visited (ties go to the oldest collider).
constexpr float kTinyFraction = 1e-7f;

// Guards both the index into the matrix rows and the shift by a layer number; a negative or too
// large value would be undefined behaviour in either place.
bool ValidLayer(int l) { return l >= 0 && l < Layers::kCount; }

// Flushes before handing out the world, so a caller that moved an object a line earlier queries
// the new pose. Returns null when there is no world, and the queries then answer with an empty
// result.
PhysicsWorld* Ready() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (w) w->Flush();
    return w;
}

// A candidate before it becomes a public record. The fraction runs from 0 at the start of the cast
// to 1 at its end, and inside marks a start within or overlapping the collider.
struct Hit {
    Collider2D* collider = nullptr;
    float fraction = 0;
    Vec2 point, normal;
    bool inside = false;
};

// The creation serial breaks ties, so the winner does not depend on the order in which the tree
// visits proxies. Fractions must not be NaN, which would break the ordering std::sort relies on.
bool Before(const Hit& a, const Hit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->creationSerial() < b.collider->creationSerial();
}

// Cheap inclusive test made before TestPoint. The fat box encloses the fixture, so an origin
// outside it cannot be inside the shape.
bool Contains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// Collects hits: all of them, or only the best one.
struct HitSink {
    // Chooses the mode: when true only the hits list is filled, when false only best and have.
    // Callers must read the half that matches.
    bool all = false;
    std::vector<Hit> hits;
    Hit best;
    bool have = false;
    // Before is strict, so an equal hit from the same collider does not replace the one already
    // kept.
    void Add(const Hit& h) {
        if (all) {
            hits.push_back(h);
        } else if (!have || Before(h, best)) {
            best = h;
            have = true;
        }
    }
};

// Distance is recovered from the fraction: 0.25 on a cast of length 10 gives 2.5. The length must
// therefore be the clipped one the cast reports, not the distance the caller asked for.
RaycastHit2D ToRecord(const Hit& h, float length, Vec2 origin) {
    RaycastHit2D r = PhysicsWorld::MakeHit(h.collider, h.point, h.normal, h.fraction * length, h.fraction);
    if (h.inside) {
        // Started inside or overlapping: distance 0 at the start point, plus the nearest point.
        r.point = origin;
        r.distance = 0;
        r.fraction = 0;
        r.closestPoint = h.collider->ClosestPoint(origin);
    }
    return r;
}

// Sorting comes first, so the first hit met for a collider is its nearest and the stamp drops the
// rest. A collider whose fixtures are hit at 2 and 5 units is reported once, at 2.
std::vector<RaycastHit2D> Finish(PhysicsWorld& w, HitSink& sink, float length, Vec2 origin) {
    std::vector<RaycastHit2D> out;
    std::sort(sink.hits.begin(), sink.hits.end(), Before);
    uint32_t stamp = w.NextQueryStamp();
    for (const Hit& h : sink.hits) {
        uint32_t& s = PhysicsWorld::StampOf(h.collider);
        if (s == stamp) continue;
        s = stamp;
        out.push_back(ToRecord(h, length, origin));
    }
    return out;
}

// Every collider containing p.
void PointHits(PhysicsWorld& w, b2Vec2 p, Vec2 dir, const QueryFilter2D& filter, HitSink& sink) {
    struct Cb {
        const b2BroadPhase* bp;
        const QueryFilter2D* filter;
        b2Vec2 p;
        Vec2 normal;
        HitSink* sink;
        // Returns true on both paths, since false would end the tree query and lose the remaining
        // colliders.
        bool QueryCallback(int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            if (!PhysicsWorld::Accepts(proxy->fixture, *filter)) return true;
            Collider2D* c = PhysicsWorld::ColliderOf(proxy->fixture);
            // The tree only shows that boxes overlap, so TestPoint decides. With a zero direction
            // the stored normal is zero as well.
            if (proxy->fixture->TestPoint(p)) sink->Add(Hit{c, 0, FromB2(p), normal, true});
            return true;
        }
    } cb{&w.broadPhase(), &filter, p, -dir, &sink};
    b2AABB box;
    // The small margin keeps rounding at a box border from hiding a candidate. It adds no false
    // hits, because TestPoint still checks the exact point.
    box.lowerBound = p - b2Vec2(1e-5f, 1e-5f);
    box.upperBound = p + b2Vec2(1e-5f, 1e-5f);
    w.broadPhase().Query(&cb, box);
}

// Returns false when there is no world or the input is refused; true means the query ran, even if
// it hit nothing. On return, length holds the clipped length that fractions refer to.
bool Cast(Vec2 origin, Vec2 direction, float distance, const QueryFilter2D& filter, bool all, HitSink& sink,
          float& length) {
    PhysicsWorld* w = Ready();
    length = 0;
    if (!w) return false;
    if (!origin.IsFinite() || !direction.IsFinite() || std::isnan(distance)) {
        Log::Warning("Physics2D.Raycast: non-finite input refused");
        return false;
    }
    Vec2 dir = direction.Normalized();
    // A negative distance becomes 0 and infinity becomes 1e6. Fractions are relative to the
    // clipped length, so a hit 5 units along an infinite ray has fraction 0.000005.
    length = std::min(std::max(distance, 0.0f), kMaxCastLength);
    sink.all = all;
    // Box2D's ray walk needs a segment longer than zero, so a ray without direction or length
    // becomes a point query at the origin.
    if (dir.SqrLength() == 0 || length < 1e-6f) {
        length = 0;
        PointHits(*w, ToB2(origin), dir, filter, sink);
        return true;
    }
    struct Cb {
        const b2BroadPhase* bp;
        const QueryFilter2D* filter;
        b2Vec2 origin;
        Vec2 dir;
        HitSink* sink;
        // The returned value is the new limit of the ray: the current maxFraction leaves it alone,
        // a smaller one shortens it, and 0 would stop the walk.
        float RayCastCallback(const b2RayCastInput& input, int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            b2Fixture* f = proxy->fixture;
            // Geometry first: most candidates are misses, and the filter data sits in another
            // part of the fixture.
            if (Contains(bp->GetFatAABB(id), origin) && f->TestPoint(origin)) {
                if (!PhysicsWorld::Accepts(f, *filter)) return input.maxFraction;
                sink->Add(Hit{PhysicsWorld::ColliderOf(f), 0, FromB2(origin), -dir, true});
                return sink->all ? input.maxFraction : kTinyFraction;
            }
            b2RayCastOutput out;
            if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
            if (!PhysicsWorld::Accepts(f, *filter)) return input.maxFraction;
            Collider2D* c = PhysicsWorld::ColliderOf(f);
            // The fraction refers to the full segment from p1 to p2, even after earlier hits have
            // shortened the search, so the point is computed from both ends.
            b2Vec2 p = input.p1 + out.fraction * (input.p2 - input.p1);
            sink->Add(Hit{c, out.fraction, FromB2(p), FromB2(out.normal), false});
            // For a single result, anything beyond this hit can be skipped. On a cast of 1e6 units
            // a hit 0.05 away has fraction 5e-8, and the limit is raised to 1e-7 so it cannot
            // reach 0; the sink still compares the true fractions.
            return sink->all ? input.maxFraction : std::max(out.fraction, kTinyFraction);
        }
    } cb{&w->broadPhase(), &filter, ToB2(origin), dir, &sink};
    b2RayCastInput in;
    in.p1 = ToB2(origin);
    in.p2 = ToB2(origin + dir * length);
    in.maxFraction = 1;
    w->broadPhase().RayCast(&cb, in);
    return true;
}

// Overlap of a query shape: every accepted collider once, ordered by creation.
std::vector<Collider2D*> Overlap(PhysicsWorld& w, const b2Shape& shape, const b2Transform& xf,
                                 const QueryFilter2D& filter, bool firstOnly) {
    struct Cb {
        const b2BroadPhase* bp;
        const QueryFilter2D* filter;
        const b2Shape* shape;
        b2Transform xf;
        uint32_t stamp;
        std::vector<Collider2D*>* out;
        bool QueryCallback(int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            b2Fixture* f = proxy->fixture;
            if (!PhysicsWorld::Accepts(f, *filter)) return true;
            Collider2D* c = PhysicsWorld::ColliderOf(f);
            uint32_t& s = PhysicsWorld::StampOf(c);
            // Another fixture of this collider has already matched, so the exact test can be
            // skipped.
            if (s == stamp) return true;
            if (b2TestOverlap(shape, 0, f->GetShape(), proxy->childIndex, xf, f->GetBody()->GetTransform())) {
                // Marked only after a real overlap; marking earlier would let a miss on one
                // fixture hide another fixture of the same collider.
                s = stamp;
                out->push_back(c);
            }
            return true;
        }
    };
    std::vector<Collider2D*> out;
    Cb cb{&w.broadPhase(), &filter, &shape, xf, w.NextQueryStamp(), &out};
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    w.broadPhase().Query(&cb, box);
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->creationSerial() < b->creationSerial(); });
    if (firstOnly && out.size() > 1) out.resize(1);
    return out;
}

// Expects finite origin and direction and a distance that is not NaN, which the public casts check
// beforehand. The tree's ray walk takes a line and not a shape, so candidates come from a box
// around the whole path and are then tested one by one.
bool ShapeCast(const b2Shape& shape, b2Transform xf, Vec2 origin, Vec2 direction, float distance,
               const QueryFilter2D& filter, bool all, HitSink& sink, float& length) {
    PhysicsWorld* w = Ready();
    length = 0;
    if (!w) return false;
    Vec2 dir = direction.Normalized();
    length = std::min(std::max(distance, 0.0f), kMaxCastLength);
    // Without a direction there is no path, so the cast becomes an overlap test whatever distance
    // was given.
    if (dir.SqrLength() == 0) length = 0;
    sink.all = all;
    b2Vec2 travel = ToB2(dir * length);
    b2AABB a0;
    shape.ComputeAABB(&a0, xf, 0);
    b2AABB sweep = a0;
    // Covers the start, the end and all between for either sign of travel: a box from -1 to 1 in x
    // moved by -5 sweeps -6 to 1. A diagonal sweep also takes in corners the shape never crosses,
    // and the exact tests reject those candidates.
    sweep.lowerBound = b2Min(a0.lowerBound, a0.lowerBound + travel);
    sweep.upperBound = b2Max(a0.upperBound, a0.upperBound + travel);
    struct Cb {
        const b2BroadPhase* bp;
        const QueryFilter2D* filter;
        const b2Shape* shape;
        b2Transform xf;
        b2Vec2 travel;
        Vec2 origin, dir;
        float length;
        HitSink* sink;
        bool QueryCallback(int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            b2Fixture* f = proxy->fixture;
            if (!PhysicsWorld::Accepts(f, *filter)) return true;
            Collider2D* c = PhysicsWorld::ColliderOf(f);
            const b2Transform& fxf = f->GetBody()->GetTransform();
            // Tested before the cast, so a shape that already overlaps gets a hit at fraction 0
            // with the normal against the direction.
            if (b2TestOverlap(shape, 0, f->GetShape(), proxy->childIndex, xf, fxf)) {
                sink->Add(Hit{c, 0, origin, -dir, true});
                return true;
            }
            if (length <= 0) return true;
            b2ShapeCastInput in;
            // The target is proxy A and stands still, while the query shape is proxy B and moves
            // by travel. The resulting lambda is the share of travel completed, which is what Hit
            // stores as its fraction.
            in.proxyA.Set(f->GetShape(), proxy->childIndex);
            in.proxyB.Set(shape, 0);
            in.transformA = fxf;
            in.transformB = xf;
            in.translationB = travel;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) return true;
            Vec2 n = FromB2(out.normal);
            // Report the surface normal facing the caster.
            if (Vec2::Dot(n, dir) > 0) n = -n;
            sink->Add(Hit{c, out.lambda, FromB2(out.point), n, false});
            return true;
        }
    } cb{&w->broadPhase(), &filter, &shape, xf, travel, origin, dir, length, &sink};
    w->broadPhase().Query(&cb, sweep);
    return true;
}

// The who argument is only the method name for the log. On false the box has not been set and must
// not be used.
bool MakeBox(Vec2 size, float angle, b2PolygonShape& box, const char* who) {
    if (!size.IsFinite() || !std::isfinite(angle) || size.x < 0 || size.y < 0) {
        Log::Warning(std::string("Physics2D.") + who + ": size and angle must be finite and >= 0; refused");
        return false;
    }
    // SetAsBox takes half extents. A size of (0, 2) gives halves of 0.0001 and 1, because a
    // polygon without area is not a valid Box2D shape.
    box.SetAsBox(std::max(size.x * 0.5f, 1e-4f), std::max(size.y * 0.5f, 1e-4f));
    // Box2D polygons carry a small skin radius by default; clearing it keeps the query box from
    // reaching beyond the requested size.
    box.m_radius = 0;
    return true;
}

// Takes degrees while b2Rot wants radians, so 90 becomes about 1.5708.
b2Transform MakeXf(Vec2 p, float degrees) {
    b2Transform xf;
    xf.p = ToB2(p);
    xf.q.Set(degrees * kDeg2Rad);
    return xf;
}
}  // namespace

// ------------------------------------------------------------------ world helpers used here

bool PhysicsWorld::Accepts(const Collider2D* c, const QueryFilter2D& f) {
    if (!c) return false;
    if (!f.ignore.empty()) {
        // The body and its object are compared too, so ignoring an object with a body also skips
        // colliders attached to that body from other objects. The body test guards against null:
        // without it, a null entry in the list would match every unattached collider.
        const Object* body = c->attached_;
        const Object* bodyObject = c->attached_ ? c->attached_->gameObject() : nullptr;
        for (const Object* o : f.ignore)
            if (o == c || o == c->gameObject() || (body && (o == body || o == bodyObject))) return false;
    }
    return true;
}

// Sets closestPoint to the hit point, which suits hits at a distance; ToRecord replaces it when
// the cast started inside.
RaycastHit2D PhysicsWorld::MakeHit(Collider2D* c, Vec2 point, Vec2 normal, float distance, float fraction) {
    RaycastHit2D h;
    h.collider = Ref<Collider2D>(c);
    h.rigidbody = Ref<Rigidbody2D>(c->attached_);
    h.gameObject = Ref<GameObject>(c->gameObject());
    h.bodyObject = c->attached_ ? Ref<GameObject>(c->attached_->gameObject()) : h.gameObject;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.fraction = fraction;
    h.closestPoint = point;
    return h;
}

// Hands out a reference so that a query can both test and set the mark. Marks are not cleared
// after a query; the next one compares against a new stamp.
uint32_t& PhysicsWorld::StampOf(Collider2D* c) { return c->queryStamp_; }
const std::vector<b2Fixture*>& PhysicsWorld::FixturesOf(const Collider2D* c) { return c->fixtures_; }

// ------------------------------------------------------------------ world settings

Vec2 Physics2D::gravity() { return PhysicsWorld::GravitySetting(); }

void Physics2D::SetGravity(Vec2 g) {
    if (!g.IsFinite()) {
        Log::Warning("Physics2D.SetGravity: non-finite value refused");
        g = KeepFinite(gravity(), g);
    }
    PhysicsWorld::GravitySetting() = g;
    if (PhysicsWorld* w = PhysicsWorld::Get()) {
        w->world().SetGravity(ToB2(g));
        // Box2D does not integrate sleeping bodies, so a resting body would hang in place under
        // the new gravity until something woke it. Static and kinematic bodies do not respond to
        // gravity and are left alone.
        for (b2Body* b = w->world().GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    }
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("Physics2D.SetLayerCollision: layer out of range");
        return;
    }
    auto& m = PhysicsWorld::Matrix();
    if (collide) {
        // Row a gets bit b and row b gets bit a, which keeps the matrix symmetric: for layers 3
        // and 5 that is bit 5 in row 3 and bit 3 in row 5. GetLayerCollision reads a single row
        // and relies on this.
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    }
    // Comes after the matrix is written, so that refiltering works from the new bits.
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->RefilterLayers(a, b);
}

// An invalid layer counts as not colliding and, unlike in the setter, nothing is logged.
bool Physics2D::GetLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (PhysicsWorld::Matrix()[static_cast<size_t>(a)] >> b) & 1u;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? PhysicsWorld::Matrix()[static_cast<size_t>(layer)] : 0u;
}

void Physics2D::ResetLayerCollisions() {
    // Replaces all rows at once, which also drops pairs switched off through ApplySettings.
    // Gravity is not touched.
    PhysicsWorld::Matrix() = ProjectSettings::Current().collisions;
    if (PhysicsWorld* w = PhysicsWorld::Get())
        for (int l = 0; l < Layers::kCount; ++l) w->RefilterLayers(l, l);
}

// Works in two stages: the whole text is checked and gathered into g and off, and only then
// applied. Keep new members to this order, or an error found late would leave half of the settings
// changed.
bool Physics2D::ApplySettings(const std::string& text) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Physics settings: not a JSON object; nothing changed");
        return false;
    }
    Vec2 g = gravity();
    bool haveGravity = false;
    if (auto it = doc.find("gravity"); it != doc.end()) {
        // The object check must come first, because indexing another kind of value by key throws.
        // A missing x or y is inserted as null in the local document and then fails is_number.
        if (!it->is_object() || !(*it)["x"].is_number() || !(*it)["y"].is_number()) {
            Log::Error("Physics settings: \"gravity\" needs numbers x and y; nothing changed");
            return false;
        }
        g = {(*it)["x"].get<float>(), (*it)["y"].get<float>()};
        haveGravity = true;
    }
    std::vector<std::pair<int, int>> off;
    if (auto it = doc.find("ignoreLayerCollisions"); it != doc.end()) {
        if (!it->is_array()) {
            Log::Error("Physics settings: \"ignoreLayerCollisions\" must be a list of name pairs; nothing changed");
            return false;
        }
        for (const auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                Log::Error("Physics settings: each ignored pair must be two layer names; nothing changed");
                return false;
            }
            int a = Layers::NameToLayer(pair[0].get<std::string>());
            int b = Layers::NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                Log::Warning("Physics settings: a pair names an unknown layer; skipped");
                // Drops only this pair; the others still apply and the call still returns true.
                continue;
            }
            off.emplace_back(a, b);
        }
    }
    if (haveGravity) SetGravity(g);
    // Listed pairs are only ever switched off. Pairs not listed keep their current state, so an
    // empty list does not turn collisions back on.
    for (auto [a, b] : off) SetLayerCollision(a, b, false);
    return true;
}

void Physics2D::SyncTransforms() { Ready(); }

// ------------------------------------------------------------------ rays

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter2D& filter) {
    HitSink sink;
    float length;
    if (!Cast(origin, direction, distance, filter, false, sink, length) || !sink.have) return {};
    return ToRecord(sink.best, length, origin);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                const QueryFilter2D& filter) {
    HitSink sink;
    float length;
    if (!Cast(origin, direction, distance, filter, true, sink, length)) return {};
    // Cast returns true only when a world exists, so it can be fetched again here without a null
    // test.
    return Finish(*PhysicsWorld::Get(), sink, length, origin);
}

// ------------------------------------------------------------------ overlaps

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, const QueryFilter2D& filter) {
    PhysicsWorld* w = Ready();
    if (!w) return {};
    if (!p.IsFinite()) {
        Log::Warning("Physics2D.OverlapPoint: non-finite point refused");
        return {};
    }
    HitSink sink;
    sink.all = true;
    // The direction is left empty because this method drops the normals and keeps only the
    // colliders.
    PointHits(*w, ToB2(p), {}, filter, sink);
    std::vector<Collider2D*> out;
    uint32_t stamp = w->NextQueryStamp();
    for (const Hit& h : sink.hits) {
        uint32_t& s = PhysicsWorld::StampOf(h.collider);
        if (s == stamp) continue;
        s = stamp;
        out.push_back(h.collider);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->creationSerial() < b->creationSerial(); });
    return out;
}

// Takes the front of the sorted list, so among several matches the oldest collider wins. The full
// list is built even for this one answer.
Collider2D* Physics2D::OverlapPoint(Vec2 p, const QueryFilter2D& filter) {
    auto all = OverlapPointAll(p, filter);
    return all.empty() ? nullptr : all[0];
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 c, float r, const QueryFilter2D& filter) {
    PhysicsWorld* w = Ready();
    if (!w) return {};
    if (!c.IsFinite() || !std::isfinite(r) || r < 0) {
        Log::Warning("Physics2D.OverlapCircle: centre and radius must be finite (radius >= 0); refused");
        return {};
    }
    // The shape stays at its local centre and the transform moves it to c.
    b2CircleShape circle;
    circle.m_radius = r;
    return Overlap(*w, circle, MakeXf(c, 0), filter, false);
}

Collider2D* Physics2D::OverlapCircle(Vec2 c, float r, const QueryFilter2D& filter) {
    auto all = OverlapCircleAll(c, r, filter);
    return all.empty() ? nullptr : all[0];
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 c, Vec2 size, float angle, const QueryFilter2D& filter) {
    PhysicsWorld* w = Ready();
    if (!w) return {};
    b2PolygonShape box;
    if (!c.IsFinite()) {
        Log::Warning("Physics2D.OverlapBox: non-finite centre refused");
        return {};
    }
    // Size and angle are checked and logged inside MakeBox, so only the centre is tested above.
    if (!MakeBox(size, angle, box, "OverlapBox")) return {};
    return Overlap(*w, box, MakeXf(c, angle), filter, false);
}

Collider2D* Physics2D::OverlapBox(Vec2 c, Vec2 size, float angle, const QueryFilter2D& filter) {
    auto all = OverlapBoxAll(c, size, angle, filter);
    return all.empty() ? nullptr : all[0];
}

int Physics2D::OverlapCollider(const Collider2D& collider, const QueryFilter2D& filter,
                               std::vector<Collider2D*>& results, int capacity) {
    // Cleared ahead of the early returns, so the caller does not see entries from a previous call.
    results.clear();
    PhysicsWorld* w = Ready();
    if (!w || capacity <= 0) return 0;
    const auto& own = PhysicsWorld::FixturesOf(&collider);
    if (own.empty()) return 0;
    const b2Body* ownBody = own[0]->GetBody();
    // One stamp serves the whole loop, so a collider touching two of this collider's fixtures is
    // listed once.
    uint32_t stamp = w->NextQueryStamp();
    for (b2Fixture* f : own) {
        const b2Shape* shape = f->GetShape();
        // A chain shape has one child per edge, each with its own bounds, so each child needs its
        // own query.
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            struct Cb {
                const b2BroadPhase* bp;
                const QueryFilter2D* filter;
                const Collider2D* self;
                const b2Body* body;
                const b2Shape* shape;
                int child;
                b2Transform xf;
                uint32_t stamp;
                std::vector<Collider2D*>* out;
                bool QueryCallback(int32 id) {
                    auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
                    b2Fixture* g = proxy->fixture;
                    Collider2D* c = PhysicsWorld::ColliderOf(g);
                    if (c == self || g->GetBody() == body || !PhysicsWorld::Accepts(g, *filter)) return true;
                    uint32_t& s = PhysicsWorld::StampOf(c);
                    if (s == stamp) return true;
                    if (b2TestOverlap(shape, child, g->GetShape(), proxy->childIndex, xf, g->GetBody()->GetTransform())) {
                        s = stamp;
                        out->push_back(c);
                    }
                    return true;
                }
            } cb{&w->broadPhase(), &filter, &collider, ownBody, shape, child, ownBody->GetTransform(), stamp, &results};
            b2AABB box;
            shape->ComputeAABB(&box, ownBody->GetTransform(), child);
            w->broadPhase().Query(&cb, box);
        }
    }
    std::sort(results.begin(), results.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->creationSerial() < b->creationSerial(); });
    // Cut after sorting, so the oldest are kept: 5 overlaps with a capacity of 3 give the three
    // created first.
    if (static_cast<int>(results.size()) > capacity) results.resize(static_cast<size_t>(capacity));
    return static_cast<int>(results.size());
}

// ------------------------------------------------------------------ shape casts

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 dir, float distance, const QueryFilter2D& filter) {
    // Only NaN is refused for the distance; infinity is the default and ShapeCast clips it.
    if (!origin.IsFinite() || !dir.IsFinite() || !std::isfinite(radius) || radius < 0 || std::isnan(distance)) {
        Log::Warning("Physics2D.CircleCast: non-finite or negative input refused");
        return {};
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    HitSink sink;
    float length;
    if (!ShapeCast(circle, MakeXf(origin, 0), origin, dir, distance, filter, false, sink, length) || !sink.have)
        return {};
    return ToRecord(sink.best, length, origin);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 dir, float distance,
                                                   const QueryFilter2D& filter) {
    if (!origin.IsFinite() || !dir.IsFinite() || !std::isfinite(radius) || radius < 0 || std::isnan(distance)) {
        Log::Warning("Physics2D.CircleCastAll: non-finite or negative input refused");
        return {};
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    HitSink sink;
    float length;
    if (!ShapeCast(circle, MakeXf(origin, 0), origin, dir, distance, filter, true, sink, length)) return {};
    // Finish needs the length set by ShapeCast, as the distance argument may be infinite.
    return Finish(*PhysicsWorld::Get(), sink, length, origin);
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 dir, float distance,
                                const QueryFilter2D& filter) {
    if (!origin.IsFinite() || !dir.IsFinite() || std::isnan(distance)) {
        Log::Warning("Physics2D.BoxCast: non-finite input refused");
        return {};
    }
    b2PolygonShape box;
    if (!MakeBox(size, angle, box, "BoxCast")) return {};
    HitSink sink;
    float length;
    // The angle turns only the box. The direction is in world space, so a turned box still travels
    // along dir.
    if (!ShapeCast(box, MakeXf(origin, angle), origin, dir, distance, filter, false, sink, length) || !sink.have)
        return {};
    return ToRecord(sink.best, length, origin);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 dir, float distance,
                                                const QueryFilter2D& filter) {
    if (!origin.IsFinite() || !dir.IsFinite() || std::isnan(distance)) {
        Log::Warning("Physics2D.BoxCastAll: non-finite input refused");
        return {};
    }
    b2PolygonShape box;
    if (!MakeBox(size, angle, box, "BoxCastAll")) return {};
    HitSink sink;
    float length;
    if (!ShapeCast(box, MakeXf(origin, angle), origin, dir, distance, filter, true, sink, length)) return {};
    // An overlapping collider has fraction 0 and therefore sorts ahead of those reached later on
    // the path.
    return Finish(*PhysicsWorld::Get(), sink, length, origin);
}

}  // namespace engine
