#pragma once
// Operations on an object's transform. Wherever single components are passed, a NaN
// component keeps the current value and only the others change.
#include <functional>
#include <string>
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Tumblewick {

class TransformExt {
public:
    // The first direct child with that exact name; failing that, the first match in each
    // child's subtree in child order, depth first (direct children first at every level).
    static engine::Transform* FindDeep(engine::Transform* transform, const std::string& name);
    // World position.
    static void SetPosition(engine::Transform* transform, float x, float y, float z);
    static void SetLocalPosition(engine::Transform* transform, float x, float y, float z);
    // Local Euler angles in degrees.
    static void SetLocalRotation(engine::Transform* transform, float x, float y, float z);
    static void SetLocalScale(engine::Transform* transform, float x, float y, float z);
    // Turns the right (x) axis toward a point; a point at the object's own position changes nothing.
    static void LookAt2D(engine::Transform* transform, engine::Vec2 point);
    static void LookAt(engine::Transform* transform, engine::Vec3 point);
    // The layer of the object and of every descendant, active or not.
    static void SetLayerRecursively(engine::Transform* transform, int layer);
    // Finds the descendant of that name (FindDeep) and adds the callback to its button's
    // clicks. False, with a log line, when there is no such descendant or it has no button.
    static bool AddButtonListener(engine::Transform* transform, const std::string& name, std::function<void()> callback);
    // Destroys every child object, from the last child to the first.
    static void DestroyChildren(engine::Transform* transform);
};

}  // namespace Tumblewick
