// Keeps the world-linked HUD: creates indicators (progress bars, lock badges, the capacity
// counter) from templates, at most one per world target, moves them to their targets'
// screen positions once the frame's cameras have moved, hides them while their targets
// are hidden and removes them when their targets are gone. One per level scene, inside the
// screen-space canvas; zones, locked zones and the tornado reach it through Instance().
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/hud/Lock.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/ScreenToWorldLinkable.h"

namespace ToolsAndMechanics::UI {

class GamescreenUIController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> templateProgressBar;  // its root carries a ProgressBar
  engine::Ref<engine::GameObject> templateLock;         // its root carries a Lock

  // The controller in use, set by its injection; nullptr when none is.
  static GamescreenUIController* Instance() { return _instance.Get(); }
  // Injection method: makes this the controller in use.
  void Init();

  // Assigning. Each replaces the target's earlier indicator and returns nullptr for a
  // missing target (or a missing template, which is logged).
  ProgressBar* AssignBar(engine::Transform* target, const glm::vec3& offset);
  // A copy of a zone's own bar design; without one, the default bar.
  ProgressBar* AssignBar(const ProgressBar* override, engine::Transform* target, const glm::vec3& offset);
  Lock* AssignLock(engine::Transform* target, const glm::vec3& offset);
  // A plain copy of `original` (no pool, no injection) under the controller, linked to the
  // target. Throws InvalidCastException when the copy's root has no T.
  template <class T>
  T* AssignLinkable(const engine::GameObject* original, engine::Transform* target, const glm::vec3& offset);
  // Destroys the target's indicator; nothing for a target without one.
  void UnassignLink(engine::Transform* target);

  // Queries
  // The target's indicator, or nullptr.
  ScreenToWorldLinkable* LinkOf(const engine::Transform* target) const;
  std::size_t LinkCount() const { return assignedTransforms.size(); }

  // Moves every indicator to its target's screen point; LinkedIndicatorsRefresher calls it
  // after every LateUpdate of the frame, so the follow camera has moved already.
  // From the last target to the first, so removals do not disturb the walk.
  void Refresh();

  // Lifecycle
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<GamescreenUIController>& t) {
    t.Base<engine::Component>();
    t.Field("templateProgressBar", &GamescreenUIController::templateProgressBar);
    t.Field("templateLock", &GamescreenUIController::templateLock);
    t.InjectMethod<&GamescreenUIController::Init>();
  }

 private:
  using TargetRef = engine::Ref<engine::Transform>;
  using LinkRef = engine::Ref<ScreenToWorldLinkable>;

  // The copy of `original` under the controller, or nullptr when the template is missing.
  engine::GameObject* Clone(const engine::GameObject* original, const char* kind);
  [[noreturn]] static void RefuseClone(engine::GameObject& clone);
  void Register(engine::Transform& target, ScreenToWorldLinkable& indicator, const glm::vec3& offset);
  void Unassign(const TargetRef& target);
  void RefreshAt(std::size_t index);

  std::unordered_map<TargetRef, LinkRef> assignedLinks;
  std::vector<TargetRef> assignedTransforms;  // the same targets, in assignment order
  static inline engine::Ref<GamescreenUIController> _instance;
};

template <class T>
T* GamescreenUIController::AssignLinkable(const engine::GameObject* original, engine::Transform* target,
                                          const glm::vec3& offset) {
  if (IsNull(TargetRef(target))) return nullptr;
  UnassignLink(target);
  engine::GameObject* clone = Clone(original, "indicator");
  if (clone == nullptr) return nullptr;
  T* indicator = clone->GetComponent<T>();
  if (indicator == nullptr) RefuseClone(*clone);
  Register(*target, *indicator, offset);
  return indicator;
}

}  // namespace ToolsAndMechanics::UI
