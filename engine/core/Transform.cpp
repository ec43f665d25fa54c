/*
 * Stores a local pose per object and derives world matrices from it on demand. Setters write the
 * local value, mark the subtree dirty and then call the user-change hook; readers recompute a
 * dirty matrix after the parent has brought its own up to date. World-space setters convert
 * through the inverse of the parent's matrix. Poses from physics skip the hook, and drawing uses
 * the same world matrix with an optional shift on top.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Scales first, then rotates, then translates. With 90 degrees and scale (2, 1), the point (1, 0)
// becomes (2, 0), then (0, 2), and t is added last.
Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

bool Affine2::Inverse(Affine2& out) const {
    float det = Determinant();
    // The determinant of a TRS matrix is the product of its x and y scales, so one zero scale is
    // enough to fail here, while 0.0001 on both axes (1e-8) still inverts.
    if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return false;
    float id = 1.0f / det;
    Affine2 r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    // The inverse has to undo the translation before the rotation and scale, so the negated offset
    // is run through the already inverted axes.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    // Assigned only once everything is computed, so out may even be the matrix being inverted.
    out = r;
    return true;
}

namespace {
void LogSingularOnce() {
    static bool logged = false;
    if (!logged) {
        logged = true;
        Log::Warning("Inverse transform through a zero scale: the input is returned unchanged");
    }
}
}  // namespace

// Climbs through the parent's getters until it meets a clean ancestor, so one read can refresh a
// whole chain.
void Transform::Recompute() const {
    Transform* p = parent();
    Affine2 local = Affine2::TRS(localPosition_.xy(), localEuler_.z, localScale_.xy());
    if (p) {
        world_ = p->localToWorld() * local;
        // Angles are summed apart from the matrix, because mirrored or uneven scales keep an angle
        // from being read back out of it. Parent 350 plus child 20 gives 370 here, which
        // rotation() wraps to 10.
        worldRotation_ = p->WorldRotationRaw() + localEuler_.z;
    } else {
        world_ = local;
        worldRotation_ = localEuler_.z;
    }
    worldDirty_ = false;
}

const Affine2& Transform::localToWorld() const {
    if (worldDirty_) Recompute();
    return world_;
}

Affine2 Transform::worldToLocal() const {
    Affine2 inv;
    if (!localToWorld().Inverse(inv)) {
        LogSingularOnce();
        return Affine2{};
    }
    return inv;
}

float Transform::WorldRotationRaw() const {
    if (worldDirty_) Recompute();
    return worldRotation_;
}

void Transform::InvalidateWorld() {
    // A dirty transform has dirty descendants (a clean one computed its parent first), so
    // a second write in the same frame stops here instead of walking the subtree again.
    if (worldDirty_) return;
    worldDirty_ = true;
    if (!gameObject()) return;
    for (GameObject* c : gameObject()->children()) c->transform()->InvalidateWorld();
}

void Transform::NotifyUserChange() {
    if (onUserChange && gameObject() && gameObject()->inScene()) onUserChange(*this);
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = KeepFinite(localPosition_, p);
    // Marked dirty before the hook runs, so a hook that reads the world pose gets the new one. The
    // other setters keep the same order.
    InvalidateWorld();
    NotifyUserChange();
}
void Transform::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = KeepFinite(localEuler_, e);
    InvalidateWorld();
    NotifyUserChange();
}
void Transform::SetLocalRotation(float z) { SetLocalEulerAngles({localEuler_.x, localEuler_.y, z}); }
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = KeepFinite(localScale_, s);
    InvalidateWorld();
    NotifyUserChange();
}

Vec3 Transform::position() const {
    const Affine2& m = localToWorld();
    float z = localPosition_.z;
    // The matrix is 2D, so depth is a plain sum of local z values, unaffected by any ancestor's
    // scale or rotation.
    for (Transform* p = parent(); p; p = p->parent()) z += p->localPosition_.z;
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 p) {
    Vec3 cur = position();
    p = KeepFinite(cur, p);
    Transform* par = parent();
    Vec2 local = p.xy();
    float z = p.z;
    if (par) {
        Affine2 inv;
        // With a parent at (10, 0) and scale 2, world (14, 0) becomes local (2, 0). If the parent
        // cannot be inverted, the world x and y are stored as the local ones.
        if (par->localToWorld().Inverse(inv)) local = inv.Apply(p.xy());
        else LogSingularOnce();
        z = p.z - (par->position().z);
    }
    localPosition_ = {local.x, local.y, z};
    InvalidateWorld();
    NotifyUserChange();
}

Vec3 Transform::eulerAngles() const { return {localEuler_.x, localEuler_.y, rotation()}; }

void Transform::SetRotation(float z) {
    if (!std::isfinite(z)) return;
    Transform* par = parent();
    // The difference is stored unwrapped: under a parent at raw 370, asking for 10 stores -360,
    // which localRotation() reports as 0.
    localEuler_.z = par ? z - par->WorldRotationRaw() : z;
    InvalidateWorld();
    NotifyUserChange();
}
void Transform::SetEulerAngles(Vec3 e) {
    e = KeepFinite(eulerAngles(), e);
    // x and y are written silently; SetRotation then does the one invalidation and hook call for
    // all three angles.
    localEuler_.x = e.x;
    localEuler_.y = e.y;
    SetRotation(e.z);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies axis by axis and leaves rotations out.
    for (Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetLossyScale(Vec3 s) {
    Vec3 cur = lossyScale();
    s = KeepFinite(cur, s);
    Transform* par = parent();
    Vec3 ps = par ? par->lossyScale() : Vec3{1, 1, 1};
    Vec3 ls = localScale_;
    // A zero parent scale makes the product zero whatever the local scale is, so that axis keeps
    // its value instead of dividing by zero. Otherwise parent 2 and wanted 3 gives 1.5.
    if (ps.x != 0) ls.x = s.x / ps.x;
    if (ps.y != 0) ls.y = s.y / ps.y;
    if (ps.z != 0) ls.z = s.z / ps.z;
    localScale_ = ls;
    InvalidateWorld();
    NotifyUserChange();
}

Vec2 Transform::right() const {
    float r = WorldRotationRaw() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}
Vec2 Transform::up() const {
    float r = WorldRotationRaw() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}
void Transform::SetRight(Vec2 dir) {
    // The limit is on the squared length, so directions shorter than about 1e-10 leave the
    // rotation as it is.
    if (!dir.IsFinite() || dir.SqrLength() < 1e-20f) return;
    SetRotation(std::atan2(dir.y, dir.x) * kRad2Deg);
}
void Transform::SetUp(Vec2 dir) {
    if (!dir.IsFinite() || dir.SqrLength() < 1e-20f) return;
    // The up axis is 90 degrees ahead of right: (-1, 0) has angle 180, so the rotation becomes 90,
    // and up() then returns (-1, 0).
    SetRotation(std::atan2(dir.y, dir.x) * kRad2Deg - 90.0f);
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec2 w = localToWorld().Apply(p.xy());
    return {w.x, w.y, position().z + p.z};
}
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    Affine2 inv;
    if (!localToWorld().Inverse(inv)) {
        LogSingularOnce();
        return p;
    }
    Vec2 l = inv.Apply(p.xy());
    return {l.x, l.y, p.z - position().z};
}
namespace {
// v pointed along `along`, with v's length (null when `along` has no direction).
bool KeepLength(Vec2 v, Vec2 along, Vec2& out) {
    float len = along.Length();
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    out = along * (v.Length() / len);
    return true;
}
}  // namespace

Vec2 Transform::TransformDirection(Vec2 d) const {
    Vec2 out;
    // With scale (3, 1) and no rotation, (1, 1) maps to (3, 1) and is then shortened back to
    // length 1.414, so an uneven scale bends the direction.
    if (KeepLength(d, localToWorld().ApplyVector(d), out)) return out;
    return d.Rotated(WorldRotationRaw());
}
Vec2 Transform::InverseTransformDirection(Vec2 d) const {
    Affine2 inv;
    if (!localToWorld().Inverse(inv)) {
        LogSingularOnce();
        return d;
    }
    Vec2 out;
    return KeepLength(d, inv.ApplyVector(d), out) ? out : d;
}
Vec2 Transform::TransformVector(Vec2 v) const { return localToWorld().ApplyVector(v); }
Vec2 Transform::InverseTransformVector(Vec2 v) const {
    Affine2 inv;
    if (!localToWorld().Inverse(inv)) {
        LogSingularOnce();
        return v;
    }
    return inv.ApplyVector(v);
}

void Transform::SetWorldPoseFromPhysics(Vec2 p, float z) {
    if (!p.IsFinite() || !std::isfinite(z)) return;
    Transform* par = parent();
    if (par) {
        Affine2 inv;
        // If the parent cannot be inverted, x and y keep their old local values, unlike in
        // SetPosition, and only the rotation follows the body. Local z depth is not touched in any
        // case.
        if (par->localToWorld().Inverse(inv)) {
            Vec2 l = inv.Apply(p);
            localPosition_.x = l.x;
            localPosition_.y = l.y;
        }
        localEuler_.z = z - par->WorldRotationRaw();
    } else {
        localPosition_.x = p.x;
        localPosition_.y = p.y;
        localEuler_.z = z;
    }
    InvalidateWorld();
}

Affine2 Transform::DrawMatrix() const {
    const Affine2& m = localToWorld();
    // Skips the climb through the ancestors in frames where no shift has been set.
    if (!anyDrawShift_) return m;
    for (const Transform* t = this; t; t = t->parent()) {
        // The shift is a world-space motion, so it multiplies from the left. Comparing epochs
        // makes shifts of earlier frames stale without visiting each transform.
        if (t->drawShiftEpoch_ == drawEpoch_) return t->drawShift_ * m;
        // Tested after the shift, so an anchor's own shift still counts; an anchor without one
        // shields its subtree from shifts further up.
        if (t->drawAnchor_) break;
    }
    return m;
}

Vec2 Transform::DrawPosition() const {
    Affine2 m = DrawMatrix();
    return {m.tx, m.ty};
}

void Transform::SetDrawShift(const Affine2& shift) {
    drawShift_ = shift;
    drawShiftEpoch_ = drawEpoch_;
    anyDrawShift_ = true;
}

void Transform::CopyPoseFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localEuler_ = o.localEuler_;
    localScale_ = o.localScale_;
    // The hook is not called here, so a copied pose reaches the children but not the physics
    // module.
    InvalidateWorld();
}

Transform* Transform::parent() const {
    GameObject* g = gameObject();
    return g && g->parent() ? g->parent()->transform() : nullptr;
}
void Transform::SetParent(Transform* p, bool keepWorld) { gameObject()->SetParent(p ? p->gameObject() : nullptr, keepWorld); }
int Transform::childCount() const { return gameObject()->childCount(); }
Transform* Transform::GetChild(int i) const {
    GameObject* c = gameObject()->GetChild(i);
    return c ? c->transform() : nullptr;
}
int Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int i) { gameObject()->SetSiblingIndex(i); }
void Transform::SetAsFirstSibling() { gameObject()->SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { gameObject()->SetSiblingIndex(1 << 30); }
Transform* Transform::Find(const std::string& path) const {
    GameObject* g = gameObject()->FindPath(path);
    return g ? g->transform() : nullptr;
}
Transform* Transform::FindChild(const std::string& name) const {
    GameObject* g = gameObject()->FindChild(name);
    return g ? g->transform() : nullptr;
}
Transform* Transform::FindDescendant(const std::string& name) const {
    GameObject* g = gameObject()->FindDescendant(name);
    return g ? g->transform() : nullptr;
}
bool Transform::IsChildOf(const Transform* a) const {
    // A transform counts as a child of itself, and null gives false.
    return a && (a == this || gameObject()->IsDescendantOf(a->gameObject()));
}
Transform* Transform::root() const { return gameObject()->Root()->transform(); }

}  // namespace engine
