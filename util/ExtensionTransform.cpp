/*
 * Searches a transform hierarchy by name, boxes its renderers, and turns a wanted world scale into
 * a local one.
 */
#include "util/ExtensionTransform.h"

#include "engine/core/GameObject.h"

engine::Transform* ExtensionTransform::FindInChildren(engine::Transform& t, std::string_view name) {
  if (t.GetGameObject().Name() == name) return &t;
  for (engine::Transform* child : t.Children())
    if (engine::Transform* found = FindInChildren(*child, name)) return found;
  return nullptr;
}

engine::Bounds ExtensionTransform::GetCombinedBounds(const engine::Transform& target) {
  const auto renderers = target.GetGameObject().GetComponentsInChildren<engine::Renderer>();
  // An empty hierarchy returns here, as the loop below would otherwise yield the default box at
  // the world origin.
  if (renderers.empty()) return engine::Bounds(target.Position(), glm::vec3(0.0f));
  const engine::Bounds empty;
  engine::Bounds combined;
  for (const engine::Renderer* renderer : renderers) {
    // A renderer whose box is exactly the empty box leaves the next one to start afresh.
    if (combined == empty) combined = renderer->WorldBounds();
    else combined.Encapsulate(renderer->WorldBounds());
  }
  return combined;
}

void ExtensionTransform::SetLossyScale(engine::Transform& t, const glm::vec3& scale) {
  const engine::Transform* parent = t.Parent();
  if (parent == nullptr) {
    t.SetLocalScale(scale);
    return;
  }
  // The division is per component: a wanted scale of 6 under a parent scaled by 2 gives 3. The
  // parent's scale must be non-zero on each axis.
  t.SetLocalScale(scale / parent->LossyScale());
}
