/*
 * Keeps the list of cutout images that serve both as holes in the veil and as gaps in its touch
 * blocking. Each cutout is cloned from the template, sized and positioned once, and then listed;
 * it does not track its target afterwards. Being on is the object's own active flag, and the list
 * is emptied when that goes from off to on.
 */
#include "ui/tutorial/ShadowingComplex.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "util/ExtensionTransform.h"
#include "util/ExtensionUiRect.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::ShadowingComplex);

namespace ToolsAndMechanics::Tutorial {

bool ShadowingComplex::IsShadowing() const { return GetGameObject().ActiveSelf(); }

void ShadowingComplex::SetShadowing(bool state) {
  // Switching on an overlay that is already on returns here, so its present cutouts survive.
  if (IsShadowing() == state) return;
  if (state) ClearShadowing();
  GetGameObject().SetActive(state);
}

void ShadowingComplex::ClearShadowing() {
  // Entries whose image is already gone come back null and are skipped.
  for (auto it = _activeCutouts.rbegin(); it != _activeCutouts.rend(); ++it)
    if (engine::ui::Image* cutout = it->Get()) engine::Engine::Get().Destroy(cutout->GetGameObject());
  _activeCutouts.clear();
}

void ShadowingComplex::Cutout(const std::vector<engine::ui::Image*>& targets) {
  // Clears old holes only if the overlay was off; otherwise the new ones join those already there.
  SetShadowing(true);
  AddCutout(targets);
}

void ShadowingComplex::AddCutout(const std::vector<engine::ui::Image*>& targets) {
  for (engine::ui::Image* target : targets) AddCutout(target);
}

engine::ui::Image* ShadowingComplex::NewCutout() {
  const engine::ui::Image* original = templateCutout.Get();
  engine::ui::RectTransform* root = _rootCutouts.Get();
  if (original == nullptr || root == nullptr) {
    if (!warned_)
      engine::Log::Warning("ShadowingComplex on '{}' cannot cut holes: set templateCutout and _rootCutouts",
                           GetGameObject().Name());
    warned_ = true;
    return nullptr;
  }
  engine::ui::Image& clone = engine::Instantiate(*original, &root->GetTransform());
  // The template may be kept inactive in the scene; an inactive clone would make no hole.
  clone.GetGameObject().SetActive(true);
  // A cutout is a hole, never a target: touches inside it belong to what lies below.
  clone.raycastTarget = false;
  return &clone;
}

void ShadowingComplex::AddCutout(engine::ui::Image* target) {
  if (target == nullptr) return;
  // Must come before the clone is listed, since switching on destroys every listed cutout.
  if (!IsShadowing()) SetShadowing(true);
  const engine::ui::RectTransform& r = target->GetRectTransform();
  engine::ui::Image* clone = NewCutout();
  if (clone == nullptr) return;
  clone->sprite = target->sprite;
  engine::ui::RectTransform& own = clone->GetRectTransform();
  own.SetSizeDelta(r.Rect().Size());
  own.GetTransform().SetPosition(ExtensionUiRect::GetCenter(r));
  _activeCutouts.emplace_back(clone);
}

// Measures the width by projecting two points, one bounding radius to either side of the pivot
// along the camera's right axis, so distance from the camera is accounted for. The hole itself is
// centred on the bounds, not the pivot.
void ShadowingComplex::AddCircularCutout(engine::Component* component, float extraOffset) {
  if (component == nullptr) return;
  if (!IsShadowing()) SetShadowing(true);
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  const engine::Transform& t = component->GetTransform();
  const engine::Bounds b = ExtensionTransform::GetCombinedBounds(t);
  const float r = glm::length(b.Extents());
  const glm::vec3 right = camera->GetTransform().Right();
  const float xPlus = camera->WorldToScreenPoint(t.Position() + r * right).x;
  const float xMinus = camera->WorldToScreenPoint(t.Position() - r * right).x;
  engine::ui::Image* clone = NewCutout();
  if (clone == nullptr) return;
  const float s = _rootCutouts->GetTransform().LossyScale().x;
  clone->sprite = circle;
  // Pixels are divided by the canvas scale before the extra is added: 500 - 300 px at scale 2 with
  // an extra of 20 gives 120 units.
  const float size = (xPlus - xMinus) / s + extraOffset;
  engine::ui::RectTransform& own = clone->GetRectTransform();
  own.SetSizeDelta({size, size});
  glm::vec3 centre = camera->WorldToScreenPoint(b.Center());
  // The projection leaves the depth in z, which must not move the cutout off the canvas plane.
  centre.z = 0.0f;
  own.GetTransform().SetPosition(centre);
  _activeCutouts.emplace_back(clone);
}

// False means the overlay is not hit there, so the touch goes on to what lies below. The whole
// rectangle counts, for round cutouts too.
bool ShadowingComplex::IsRaycastLocationValid(const glm::vec2& screenPoint) const {
  for (const auto& ref : _activeCutouts) {
    const engine::ui::Image* cutout = ref.Get();
    if (cutout != nullptr && cutout->GetRectTransform().ContainsScreenPoint(screenPoint)) return false;
  }
  return true;
}

}  // namespace ToolsAndMechanics::Tutorial
