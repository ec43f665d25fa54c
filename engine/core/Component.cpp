#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"

namespace engine {

Component::Component() = default;
// A component deleted while still listed (its object deleted outside the destroy walk) leaves
// the update list first, so no frame reaches a dead pointer.
Component::~Component() {
    if (updateIndex_ >= 0 || live_) Lifecycle::Forget(*this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on) Lifecycle::BringLive(*this);
    else Lifecycle::TakeDown(*this);
}

bool Component::IsDestroying() const { return destroying_ || (gameObject_ && gameObject_->IsDestroying()); }

RoutineHandle Component::StartCoroutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle& handle) { Routines::Stop(handle); }
void Component::StopAllCoroutines() { Routines::StopAllFor(this); }

}  // namespace engine
