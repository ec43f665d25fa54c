#pragma once
// The physics world as game code sees it: gravity, the layer collision matrix and the queries.
// Queries see poses written earlier in the same frame (pending transform writes are pushed to
// the bodies first), never hit disabled colliders or inactive objects, and include triggers
// unless the filter says otherwise. A ray or cast that starts inside a collider reports it at
// distance 0 at the start point, with the normal against the direction.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class EngineModule;

struct QueryFilter2D {
    uint32_t layerMask = Layers::DefaultQueryMask();
    bool includeTriggers = true;
    // Colliders, bodies or objects to skip: a collider matches itself, its object, its body
    // and its body's object.
    std::vector<const Object*> ignore;

    QueryFilter2D() = default;
    explicit QueryFilter2D(uint32_t mask, bool triggers = true) : layerMask(mask), includeTriggers(triggers) {}
    QueryFilter2D& Ignore(const Object* o) {
        if (o) ignore.push_back(o);
        return *this;
    }
};

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    Ref<GameObject> gameObject;   // the collider's object
    Ref<GameObject> bodyObject;   // the body's object, or the collider's object without a body
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    // For hits at distance 0: the collider's point nearest to the start point.
    Vec2 closestPoint;

    // An empty record means no hit.
    explicit operator bool() const { return !collider.IsEmpty(); }
    bool operator==(const RaycastHit2D& o) const {
        return collider == o.collider && rigidbody == o.rigidbody && gameObject == o.gameObject &&
               bodyObject == o.bodyObject && point == o.point && normal == o.normal && distance == o.distance &&
               fraction == o.fraction && closestPoint == o.closestPoint;
    }
};

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // As the project's Settings/Physics2D.json gives it at boot.
    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    // The symmetric 32x32 layer matrix, from the project's Settings/Physics2D.json at boot.
    // Applies to trigger pairs too; changes refilter at once.
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static bool GetLayerCollision(int layerA, int layerB);
    // Bit n set when `layer` collides with layer n.
    static uint32_t GetLayerCollisionMask(int layer);
    // Back to the project's matrix as read at boot.
    static void ResetLayerCollisions();
    // Changes on top of the current settings while running: {"gravity": {"x":0,"y":-9.81},
    // "ignoreLayerCollisions": [["A","B"], ...]}, each member optional. Unknown layer names are
    // logged and skipped. Returns false (changing nothing) on bad text.
    static bool ApplySettings(const std::string& jsonText);

    // Pushes pending transform writes, attachments and joint changes into the world now.
    static void SyncTransforms();

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                const QueryFilter2D& filter = {});
    // Sorted by distance, ties by collider creation order; one hit per collider.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                const QueryFilter2D& filter = {});

    // Colliders containing the point (ordered by collider creation).
    static Collider2D* OverlapPoint(Vec2 point, const QueryFilter2D& filter = {});
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, const QueryFilter2D& filter = {});
    static Collider2D* OverlapCircle(Vec2 center, float radius, const QueryFilter2D& filter = {});
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, const QueryFilter2D& filter = {});
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, const QueryFilter2D& filter = {});
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, const QueryFilter2D& filter = {});
    // Colliders overlapping `collider` (not itself and not colliders of its own body), at most
    // `capacity` of them, ordered by creation. Returns the count.
    static int OverlapCollider(const Collider2D& collider, const QueryFilter2D& filter,
                               std::vector<Collider2D*>& results, int capacity);

    // Shape casts. Distance 0 is an overlap test; overlapping candidates are hits at distance 0.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                   const QueryFilter2D& filter = {});
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance = kInfinity, const QueryFilter2D& filter = {});
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kInfinity,
                                const QueryFilter2D& filter = {});
    static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance = kInfinity, const QueryFilter2D& filter = {});
};

// The engine module that owns the world and runs the physics steps.
std::unique_ptr<EngineModule> CreatePhysicsModule();

}  // namespace engine
