// Moves the world-linked indicators once a frame, after every LateUpdate, so they project
// with this frame's camera pose whatever order the follow camera and the HUD run in. An
// engine service; each GamescreenUIController enrols itself while it is enabled.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace ToolsAndMechanics::UI {

class GamescreenUIController;

class LinkedIndicatorsRefresher final : public engine::EngineService {
 public:
  void Enrol(GamescreenUIController& controller);
  void Withdraw(const GamescreenUIController& controller);

  void OnAfterLateUpdate() override;

 private:
  std::vector<engine::Ref<GamescreenUIController>> controllers_;
  bool walking_ = false;  // a refresh may enable or disable controllers: no erasing then
  bool hasHoles_ = false;
};

}  // namespace ToolsAndMechanics::UI
