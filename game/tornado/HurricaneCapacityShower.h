// Shows the tornado's used and maximum capacity over it: up while the tornado holds
// anything, and after a change that empties it for a little while more.
// Authored on the tornado with the counter's template; creates the counter through the
// world-linked HUD before the first frame and listens to the tornado's onCapacityChange.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/hud/UICapacity.h"

class Hurricane;

class HurricaneCapacityShower : public engine::Component {
 public:
  float timeToHide = 1.0f;                     // s the counter stays once the tornado is empty, >= 0
  engine::Ref<engine::GameObject> _templateUI;  // the counter to create; its root carries a UICapacity
  engine::Ref<Hurricane> _hurricane;            // whose capacity is shown

  engine::Ref<ToolsAndMechanics::UI::UICapacity> UI() const { return _ui; }
  bool IsHidable() const { return isHidable; }
  float TimerHide() const { return timerHide; }

  // Listener of onCapacityChange: shows the counter with the current numbers.
  void UpdateUI();
  bool IsShown() const;
  void PrepareHide();
  void DenyHide() { isHidable = false; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<HurricaneCapacityShower>& t) {
    t.Base<engine::Component>();
    t.Field("timeToHide", &HurricaneCapacityShower::timeToHide, engine::NotNegative());
    t.Field("_templateUI", &HurricaneCapacityShower::_templateUI);
    t.Field("_hurricane", &HurricaneCapacityShower::_hurricane);
  }

 private:
  engine::Ref<ToolsAndMechanics::UI::UICapacity> _ui;
  bool isHidable = false;
  float timerHide = 0.0f;
  engine::Ref<Hurricane> subscribedTo_;
};
