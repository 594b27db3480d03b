/*
 * Each frame decides whether the hint has something to point at and a place on the screen, then
 * switches the visual and moves it to the target's projection. A missing target or camera hides
 * it.
 */
#include "ui/hud/WorldHint.h"

#include "engine/render/Camera.h"
#include "game/zones/GoldPile.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::WorldHint);

namespace ToolsAndMechanics::UI {

bool WorldHint::IsShown() const {
  const engine::GameObject* visual = _visual.Get();
  return visual != nullptr && visual->ActiveSelf();
}

void WorldHint::LateUpdate() {
  engine::GameObject* visual = _visual.Get();
  if (visual == nullptr) return;
  const engine::Transform* target = _target.Get();
  const engine::Camera* camera = engine::Camera::Main();
  bool show = target != nullptr && target->GetGameObject().ActiveInHierarchy() && camera != nullptr;
  // With a gold pile set, an inactive or emptied pile hides the hint even though the target is
  // still there.
  if (show && IsNotNull(_goldPile)) show = _goldPile->GetGameObject().ActiveInHierarchy() && _goldPile->TotalGold() > 0;
  glm::vec3 at(0.0f);
  if (show) {
    at = camera->WorldToScreenPoint(target->Position() + _offset);
    show = at.z > 0.0f;  // behind the camera it has no place on the screen
  }
  // Switches only on a change, not every frame.
  if (visual->ActiveSelf() != show) visual->SetActive(show);
  if (show) visual->GetTransform().SetPosition({at.x, at.y, 0.0f});
}

}  // namespace ToolsAndMechanics::UI
