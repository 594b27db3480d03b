/*
 * Passes changes of the enabled flag on to Lifecycle, which runs the hooks, and hands routines to
 * the RoutineRunner service with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Lifecycle::RefreshComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  return Engine::Get().Service<RoutineRunner>().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
  // Without a runner there is nothing to stop, so a null result is simply passed over.
  if (auto* runner = Engine::Get().FindService<RoutineRunner>()) runner->Stop(id);
}
void Component::StopAllRoutines() {
  if (auto* runner = Engine::Get().FindService<RoutineRunner>()) runner->StopAll(*this);
}

}  // namespace engine
