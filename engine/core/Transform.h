#pragma once
// Position, rotation and scale of an object, relative to its parent.
// Only the z rotation affects drawing and physics; x and y are kept so stored values round-trip.
#include <cstdint>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// 2D affine matrix: [a c tx; b d ty].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // Returns false (and leaves out unchanged) when the matrix cannot be inverted.
    bool Inverse(Affine2& out) const;
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

class Transform final : public Component {
public:
    const char* TypeName() const override { return "Transform"; }
    bool IsRemovable() const override { return false; }

    // Local pose.
    Vec3 localPosition() const { return localPosition_; }
    Vec3 localEulerAngles() const { return {localEuler_.x, localEuler_.y, Mathf::WrapAngle360(localEuler_.z)}; }
    float localRotation() const { return Mathf::WrapAngle360(localEuler_.z); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalPosition(Vec2 p) { SetLocalPosition(Vec3{p.x, p.y, localPosition_.z}); }
    void SetLocalEulerAngles(Vec3 e);
    void SetLocalRotation(float zDegrees);
    void SetLocalScale(Vec3 s);
    void SetLocalScale(Vec2 s) { SetLocalScale(Vec3{s.x, s.y, localScale_.z}); }

    // World pose.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    void SetPosition(Vec2 p) { SetPosition(Vec3{p.x, p.y, position().z}); }
    // World z rotation in [0, 360).
    float rotation() const { return Mathf::WrapAngle360(WorldRotationRaw()); }
    Vec3 eulerAngles() const;
    void SetRotation(float zDegrees);
    void SetEulerAngles(Vec3 e);
    // Product of the ancestors' scales, signs included.
    Vec3 lossyScale() const;
    // Sets local scale so that the world scale becomes s (approximate under rotated parents).
    void SetLossyScale(Vec3 s);

    // Axes from the world z rotation only; the sign of the scale does not change them.
    Vec2 right() const;
    Vec2 up() const;
    Vec3 forward() const { return {0, 0, 1}; }
    void SetRight(Vec2 dir);
    void SetUp(Vec2 dir);

    // Conversions that include rotation and signed scale (a mirrored object mirrors them).
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    // Where a direction points on the other side, keeping its length: the direction of
    // TransformVector(d). Through a zero scale (nothing to point along) TransformDirection
    // falls back to the rotation alone; InverseTransformDirection returns d unchanged.
    Vec2 TransformDirection(Vec2 d) const;
    Vec2 InverseTransformDirection(Vec2 d) const;
    Vec2 TransformVector(Vec2 v) const;           // rotation and scale, length included
    Vec2 InverseTransformVector(Vec2 v) const;
    const Affine2& localToWorld() const;
    Affine2 worldToLocal() const;

    // Hierarchy (delegates to the game object).
    Transform* parent() const;
    void SetParent(Transform* p, bool keepWorld = true);
    int childCount() const;
    Transform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Transform* Find(const std::string& path) const;  // "a/b" walks direct children
    Transform* FindChild(const std::string& name) const;
    Transform* FindDescendant(const std::string& name) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root() const;

    // World rotation as the plain sum of the ancestors' z angles (not wrapped).
    float WorldRotationRaw() const;

    // --- engine side ---
    // Writes from the physics world back into the transform: sets the world pose without
    // telling the physics world (it is the source) but still invalidates the children.
    void SetWorldPoseFromPhysics(Vec2 position, float zDegrees);
    // Called after every user write of this transform's pose, its parent or its active flag.
    // The physics module installs it to teleport bodies on and below this object.
    using ChangeHook = void (*)(Transform&);
    static inline ChangeHook onUserChange = nullptr;
    void InvalidateWorld();

    // --- drawing between physics steps (engine side) ---
    // Moving bodies are drawn between their last two step poses. Once a frame the physics
    // world gives each such body's transform a draw shift: the rigid motion from its true
    // world pose to the pose it is drawn at. Everything below the body is drawn through the
    // same shift, down to the next body (an anchor), which decides for its own subtree.
    // Game code keeps reading the true pose; only drawing uses these.
    // localToWorld with the nearest shift applied (the plain world matrix when there is none).
    Affine2 DrawMatrix() const;
    Vec2 DrawPosition() const;
    // Valid until the next BeginDrawShifts.
    void SetDrawShift(const Affine2& shift);
    // Set while a moving (non-static) body sits on this object.
    void SetDrawAnchor(bool on) { drawAnchor_ = on; }
    // Forgets every shift (called before the shifts of a new frame are set).
    static void BeginDrawShifts() {
        ++drawEpoch_;
        anyDrawShift_ = false;
    }

private:
    friend class GameObject;
    friend class CloneAccess;
    void NotifyUserChange();
    void CopyPoseFrom(const Transform& other);
    void Recompute() const;
    Vec3 localPosition_{0, 0, 0};
    Vec3 localEuler_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Affine2 world_{};
    mutable float worldRotation_ = 0;
    mutable bool worldDirty_ = true;
    bool drawAnchor_ = false;
    uint32_t drawShiftEpoch_ = 0;
    Affine2 drawShift_{};
    static inline uint32_t drawEpoch_ = 1;
    static inline bool anyDrawShift_ = false;
};

}  // namespace engine
