#pragma once
// The object operations that every placed thing answers the same way, whether a loose object or
// a body part of a human: pinning, the highlight, the forced scale signs, the action states and
// the camera follow. Each class keeps its own fields and passes them in.
#include "game/objects/base/IObjectActions.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class Rigidbody2D;
class Joint2D;
class FixedJoint2D;
}  // namespace engine

namespace Tumblewick::ObjectOps {

// Out of the world at once; the component goes at the end of the frame.
void DestroyJoint(engine::Joint2D* joint);
// Pinned: a fixed joint to the world (colliding still), made once; unpinned: the joint goes.
// The Freeze action state follows.
void Pin(engine::GameObject* self, ActionStates& states, engine::Ref<engine::FixedJoint2D>& pin, bool on);
// Shows the highlight in that colour unless it already shows.
void ShowHighlight(engine::GameObject* highlight, engine::Rgba8 color);
void HideHighlight(engine::GameObject* highlight);
// The scale's x magnitude on both axes, with the signs asked for.
void ForceSetScale(engine::Transform* t, bool positiveX, bool positiveY);
bool StateOf(const ActionStates& states, ObjectAction action);
// The body's gravity scale and mass (0 without a body).
float GravityOf(const engine::Rigidbody2D* body);
float MassOf(const engine::Rigidbody2D* body);
// Records the CameraFollow state; switched off, the camera stops following.
void CameraFollow(ActionStates& states, bool on);

}  // namespace Tumblewick::ObjectOps
