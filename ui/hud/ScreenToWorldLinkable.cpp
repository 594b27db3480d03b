/*
 * Ties a HUD object to a world transform by writing the target's projected screen point into its
 * own position. Link stores the target and offset and places the object at once; later calls to
 * UpdatePosition repeat the projection. Without a target or camera the last position stays.
 */
#include "ui/hud/ScreenToWorldLinkable.h"

#include "engine/core/GameObject.h"
#include "services/pool/ExtensionSceneObject.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::ScreenToWorldLinkable);

namespace ToolsAndMechanics::UI {

void ScreenToWorldLinkable::Link(engine::Transform* target, const glm::vec3& offset) {
  if (IsNull(engine::Ref<engine::Transform>(target))) {
    // Indicators are never pooled: this destroys it.
    ObjectPool::ExtensionSceneObject::Despawn(GetGameObject(), false);
    return;
  }
  _target = target;
  _offset = offset;
  // A virtual call, so a derived widget's own placement steps also run on linking.
  UpdatePosition();
}

void ScreenToWorldLinkable::Link(engine::GameObject* target, const glm::vec3& offset) {
  // A null object is passed on as a null transform, so it ends in the same removal as above.
  Link(target != nullptr ? &target->GetTransform() : nullptr, offset);
}

void ScreenToWorldLinkable::Link(engine::Component* target, const glm::vec3& offset) {
  Link(target != nullptr ? &target->GetTransform() : nullptr, offset);
}

void ScreenToWorldLinkable::UpdatePosition() {
  const engine::Transform* target = _target.Get();
  if (target == nullptr) return;
  const engine::Camera* cam = Cam();
  if (cam == nullptr) return;
  const glm::vec3 screen = cam->WorldToScreenPoint(target->Position() + _offset);
  engine::Transform& self = GetTransform();
  // Skipping an unchanged pose keeps the change stamp still for those who sync by it.
  if (self.Position() != screen) self.SetPosition(screen);
}

engine::Camera* ScreenToWorldLinkable::Cam() {
  // Looked up again when the cached camera is gone.
  if (IsNull(_cam)) _cam = engine::Camera::Main();
  return _cam.Get();
}

}  // namespace ToolsAndMechanics::UI
