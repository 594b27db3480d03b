// Switches scene objects on or off when an objective completes, once: a finished pier
// switches on the boats, a finished house the next site. Authored in level scenes next to
// the objective; the level follows the objects it switches on to register their sites.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/objectives/ICompletable.h"

class CompletitionEffects : public engine::Component {
 public:
  struct SceneObjectState {
    engine::Ref<engine::GameObject> sceneObject;
    bool active = true;  // the state it is given when the objective completes

    static void Describe(engine::TypeInfo<SceneObjectState>& t) {
      t.Field("sceneObject", &SceneObjectState::sceneObject);
      t.Field("active", &SceneObjectState::active);
    }
  };

  engine::Ref<ICompletable> _completable;  // the watched objective
  std::vector<SceneObjectState> _wantedStates;

  ICompletable* _iCompletable() const { return _completable.Get(); }
  const std::vector<SceneObjectState>& WantedStates() const { return _wantedStates; }

  // Injection method: subscribes the one-shot listener to the objective.
  void Init();
  // Objects that no longer exist are skipped.
  void ActivateThings();

  static void Describe(engine::TypeInfo<CompletitionEffects>& t) {
    t.Base<engine::Component>();
    t.Field("_completable", &CompletitionEffects::_completable);
    t.Field("_wantedStates", &CompletitionEffects::_wantedStates);
    t.InjectMethod<&CompletitionEffects::Init>();
    t.Method<&CompletitionEffects::ActivateThings>("ActivateThings");
  }

 private:
  void OnObjectiveComplete();
  ICompletable::Callback Listener() { return ICompletable::Callback::Bind(this, &CompletitionEffects::OnObjectiveComplete); }

  bool subscribed_ = false;
};
