#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Lifecycle::RefreshComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) { return Engine::Get().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { Engine::Get().StopRoutine(id); }
void Component::StopAllRoutines() { Engine::Get().StopAllRoutines(*this); }

}  // namespace engine
