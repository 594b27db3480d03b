/*
 * Keeps a duplicate-free list of enrolled controllers and refreshes them after the frame's late
 * updates. A withdrawal during that walk only blanks its slot, and the blanks are erased once the
 * walk is over.
 */
#include "ui/hud/LinkedIndicatorsRefresher.h"

#include <algorithm>

#include "ui/hud/GamescreenUIController.h"

namespace ToolsAndMechanics::UI {

void LinkedIndicatorsRefresher::Enrol(GamescreenUIController& controller) {
  const engine::Ref<GamescreenUIController> ref(controller);
  if (std::find(controllers_.begin(), controllers_.end(), ref) == controllers_.end()) controllers_.push_back(ref);
}

void LinkedIndicatorsRefresher::Withdraw(const GamescreenUIController& controller) {
  const auto it = std::find(controllers_.begin(), controllers_.end(),
                            engine::Ref<GamescreenUIController>::FromId(controller.Id()));
  if (it == controllers_.end()) return;
  // Erasing now would shift the later entries: if A withdraws at index 0 of A, B, C, then B moves
  // to 0 and the walk goes on to C, skipping B.
  if (walking_) {
    *it = nullptr;
    hasHoles_ = true;
    return;
  }
  controllers_.erase(it);
}

void LinkedIndicatorsRefresher::OnAfterLateUpdate() {
  walking_ = true;
  // By index: a controller enrolled during the walk is refreshed in this frame too.
  for (std::size_t i = 0; i < controllers_.size(); ++i)
    if (GamescreenUIController* controller = controllers_[i].Get()) controller->Refresh();
  walking_ = false;
  if (!hasHoles_) return;
  std::erase_if(controllers_, [](const engine::Ref<GamescreenUIController>& c) { return engine::IsNull(c); });
  hasHoles_ = false;
}

}  // namespace ToolsAndMechanics::UI
