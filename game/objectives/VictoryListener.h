// Decides when a level is won: watches the level's victory conditions while enabled and,
// once the last one has completed, opens the win window after a short delay (raising
// onVictory at that moment). One per level scene; the injector fills the window manager
// and calls Init when it sets the scene up.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceList.h"
#include "engine/scene/TypeRegistry.h"
#include "game/objectives/VictoryConditionBase.h"
#include "ui/windows/WindowData.h"
#include "ui/windows/WindowsController.h"

class VictoryListener : public engine::Component {
 public:
  // Raised as the win window opens: _winDelay seconds after the last condition completed,
  // again after each later completion of a condition once none is left.
  engine::Event<> onVictory;

  // Injected; the live controller when unset.
  engine::Ref<ToolsAndMechanics::UserInterfaceManager::WindowsController> _windowsController;
  float _winDelay = 1.5f;  // seconds from the last completion to the win window, 0 and up
  // Conditions left to complete; completed ones leave the list for good.
  std::vector<std::shared_ptr<VictoryConditionBase>> conditions;
  engine::Ref<ToolsAndMechanics::UserInterfaceManager::WindowData> _winWindowData;  // the win window

  void Init() { Listen(); }
  void Listen();
  void Unlisten();
  void ObjectiveComplete(VictoryConditionBase* objective);
  void Win();
  bool IsListening() const { return _isListening; }
  // How many times the win window was asked to open (the run report's "won").
  int WinWindowOpenings() const { return _winWindowOpenings; }

  void OnEnable() override { Listen(); }
  void OnDisable() override { Unlisten(); }

  static void Describe(engine::TypeInfo<VictoryListener>& t) {
    t.Base<engine::Component>();
    t.Inject("_windowsController", &VictoryListener::_windowsController);
    t.Field("_winDelay", &VictoryListener::_winDelay, engine::NotNegative());
    t.Field("conditions", &VictoryListener::conditions);
    t.Field("_winWindowData", &VictoryListener::_winWindowData);
    t.InjectMethod<&VictoryListener::Init>();
  }

 private:
  using Callback = ICompletable::Callback;

  // The delay is over: the win window opens, closing the current one.
  void OpenWinWindow();

  bool _isListening = false;
  int _winWindowOpenings = 0;
  std::vector<std::pair<VictoryConditionBase*, Callback>> _listeners;
  // Completed conditions stay alive and subscribed: a resource condition that completes
  // again wins again.
  std::vector<std::shared_ptr<VictoryConditionBase>> _completed;

  void DropEmpty();
 private:
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<VictoryListener>::Member listed_{this};
};
