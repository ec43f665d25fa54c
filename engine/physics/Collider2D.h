#pragma once
// Base of every collider kind. A collider counts as one logical shape however many Box2D
// fixtures it needs. It attaches to the nearest body on its own object or an ancestor, placed
// through its object's transform relative to that body's object; with no body above it, it
// gets a hidden static body of its own that follows its transform.
#include <memory>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;
class b2Fixture;

namespace engine {

template <typename T>
class FieldBuilder;

class Rigidbody2D;
class SurfaceEffector2D;
class PhysicsMaterial2D;
class PhysicsWorld;
class ShapeList;

// What a collider kind needs to build its shapes in its body's frame.
struct ShapeContext {
    // Collider-local point -> body-local point (rotation, signed scale, offset of the object).
    Affine2 toBody;
    // Lengths of the two local axes after scaling (the absolute scale per axis).
    Vec2 axisScale{1, 1};
    // Unit directions of the local x and y axes in the body's frame.
    Vec2 axisX{1, 0}, axisY{0, 1};
};

class Collider2D : public Component {
public:
    static void DescribeFields(FieldBuilder<Collider2D>& f);
    Collider2D();
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    bool usedByEffector() const { return usedByEffector_; }
    void SetUsedByEffector(bool on);
    // Only matters for bodies with autoMass.
    float density() const { return density_; }
    void SetDensity(float d);

    // A shared material asset; null restores the defaults (friction 0.4, bounciness 0).
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float friction() const;
    float bounciness() const;

    // The body this collider is attached to (null for a collider with its own hidden body).
    Rigidbody2D* attachedRigidbody() const;
    // The attached body's object, or this collider's own object.
    GameObject* bodyObject() const;
    // World bounds over all fixtures (a zero box at the object's position when there are none).
    Bounds bounds() const;
    // The point of the collider nearest to p (p itself when p is inside).
    Vec2 ClosestPoint(Vec2 p) const;
    bool OverlapPoint(Vec2 p) const;
    // True while the collider has fixtures in the world.
    bool IsSimulated() const { return !fixtures_.empty(); }
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    // Builds the shapes in the body's frame. Invalid geometry is skipped with a log line.
    virtual void BuildShapes(const ShapeContext& ctx, ShapeList& out) const = 0;
    // Per-kind values changed: rebuild before the next step or query.
    void MarkShapeChanged();
    // Shared check for non-finite writes (logs and returns true when refused).
    bool Refuse(const char* what, bool finite) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class SurfaceEffector2D;
    enum class Removal { Rebuild, Remove };
    void Teardown();
    // Finds the body to attach to and (re)builds the fixtures when anything changed.
    void Resolve();
    void DetachFixtures(Removal why);
    void DestroyHiddenBody();
    bool ComputeContext(const Transform& bodyFrame, ShapeContext& ctx, Affine2& rel) const;
    void ApplyMaterialToFixtures();
    b2Body* simBody() const;

    Vec2 offset_{};
    bool isTrigger_ = false;
    bool usedByEffector_ = false;
    float density_ = 1;
    std::shared_ptr<PhysicsMaterial2D> material_;

    // --- simulation state ---
    std::vector<b2Fixture*> fixtures_;
    Rigidbody2D* attached_ = nullptr;
    b2Body* hiddenBody_ = nullptr;
    SurfaceEffector2D* effector_ = nullptr;
    Affine2 builtRel_{};        // collider-local -> body frame when the fixtures were built
    bool shapeDirty_ = true;
    bool queuedAttach_ = false;
    int layer_ = 0;
    int pairCount_ = 0;         // logical pairs this collider takes part in
    // Scratch for the queries: the last query that reported this collider.
    uint32_t queryStamp_ = 0;
};

}  // namespace engine
