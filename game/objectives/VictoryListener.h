// Decides when a level is won: watches the level's victory conditions while enabled and,
// once the last one has completed, raises onVictory after a short delay (the moment the
// win window opens). One per level scene; the injector calls Init when it sets the scene up.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "game/objectives/VictoryConditionBase.h"

class VictoryListener : public engine::Component {
 public:
  // Raised _winDelay seconds after the last condition completed, again after each later
  // completion of a condition once none is left; whoever shows the win window listens.
  engine::Event<> onVictory;

  float _winDelay = 1.5f;  // seconds from the last completion to onVictory, 0 and up
  // Conditions left to complete; completed ones leave the list for good.
  std::vector<std::shared_ptr<VictoryConditionBase>> conditions;

  void Init() { Listen(); }
  void Listen();
  void Unlisten();
  void ObjectiveComplete(VictoryConditionBase* objective);
  void Win();
  bool IsListening() const { return _isListening; }

  void OnEnable() override { Listen(); }
  void OnDisable() override { Unlisten(); }

  static void Describe(engine::TypeInfo<VictoryListener>& t) {
    t.Base<engine::Component>();
    t.Field("_winDelay", &VictoryListener::_winDelay);
    t.InjectMethod<&VictoryListener::Init>();
  }

 private:
  using Callback = ICompletable::Callback;

  bool _isListening = false;
  std::vector<std::pair<VictoryConditionBase*, Callback>> _listeners;
  // Completed conditions stay alive and subscribed: a resource condition that completes
  // again wins again.
  std::vector<std::shared_ptr<VictoryConditionBase>> _completed;

  void DropEmpty();
};
