/*
 * Hooks one listener onto the watched objective; when it fires, the listener unhooks itself and
 * gives the listed objects their authored active states.
 */
#include "game/objectives/CompletitionEffects.h"

#include "engine/core/Log.h"

GALE_REGISTER_TYPE(CompletitionEffects);

void CompletitionEffects::Init() {
  if (subscribed_) return;
  ICompletable* objective = _completable.Get();
  if (objective == nullptr) {
    engine::Log::Warning("CompletitionEffects on '{}' watches nothing: set _completable to a building site or trash zone",
                         GetGameObject().Name());
    return;
  }
  // Set only once an objective is found, so an Init that found none can be repeated.
  subscribed_ = true;
  objective->SetOnComplete(objective->OnComplete() + Listener());
}

void CompletitionEffects::OnObjectiveComplete() {
  // Unhooked before the switching, so a second completion does not apply the states again.
  if (ICompletable* objective = _completable.Get()) objective->SetOnComplete(objective->OnComplete() - Listener());
  ActivateThings();
}

void CompletitionEffects::ActivateThings() {
  for (const SceneObjectState& state : _wantedStates)
    if (engine::GameObject* target = state.sceneObject.Get()) target->SetActive(state.active);
}
