/*
 * Ties at most one indicator to each world target. The map finds the indicator of a target, while
 * the list holds the same targets in the order Refresh walks backwards. AssignLinkable removes the
 * target's earlier indicator, clones the template and registers the clone in both containers;
 * Unassign takes the target out of both. While enabled, the controller is enrolled with
 * LinkedIndicatorsRefresher, whose call drives Refresh.
 */
#include "ui/hud/GamescreenUIController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "services/pool/ExtensionSceneObject.h"
#include "ui/hud/LinkedIndicatorsRefresher.h"
#include "util/Exceptions.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::GamescreenUIController);

namespace ToolsAndMechanics::UI {

void GamescreenUIController::Init() { _instance = this; }

void GamescreenUIController::OnEnable() {
  engine::Engine::Get().Service<LinkedIndicatorsRefresher>().Enrol(*this);
}

void GamescreenUIController::OnDisable() {
  // Unlike in OnEnable, the service may be absent here, and then there is nothing to withdraw
  // from.
  if (auto* refresher = engine::Engine::Get().FindService<LinkedIndicatorsRefresher>()) refresher->Withdraw(*this);
}

void GamescreenUIController::OnDestroy() {
  // A controller injected later may have taken over the instance; destroying this one must not
  // clear that.
  if (_instance.Get() == this) _instance.Reset();
}

// ---- assigning ----

ProgressBar* GamescreenUIController::AssignBar(engine::Transform* target, const glm::vec3& offset) {
  return AssignLinkable<ProgressBar>(templateProgressBar.Get(), target, offset);
}

ProgressBar* GamescreenUIController::AssignBar(const ProgressBar* override, engine::Transform* target,
                                               const glm::vec3& offset) {
  if (override == nullptr) return AssignBar(target, offset);
  return AssignLinkable<ProgressBar>(&override->GetGameObject(), target, offset);
}

Lock* GamescreenUIController::AssignLock(engine::Transform* target, const glm::vec3& offset) {
  return AssignLinkable<Lock>(templateLock.Get(), target, offset);
}

engine::GameObject* GamescreenUIController::Clone(const engine::GameObject* original, const char* kind) {
  if (original == nullptr) {
    engine::Log::Error("GamescreenUIController '{}' has no template for this {}: set templateProgressBar, "
                       "templateLock or the caller's template to a prefab",
                       GetGameObject().Name(), kind);
    return nullptr;
  }
  return &engine::Instantiate(*original, &GetTransform());
}

void GamescreenUIController::RefuseClone(engine::GameObject& clone) {
  // Destroyed before the throw, so no unregistered copy stays under the controller. The target's
  // earlier indicator is already gone by then.
  engine::DestroyImmediate(clone);
  throw InvalidCastException();
}

void GamescreenUIController::Register(engine::Transform& target, ScreenToWorldLinkable& indicator,
                                      const glm::vec3& offset) {
  indicator.Link(&target, offset);
  const TargetRef ref(target);
  assignedLinks[ref] = LinkRef(indicator);
  // Appended without a duplicate check: this relies on AssignLinkable having unassigned the target
  // first.
  assignedTransforms.push_back(ref);
}

void GamescreenUIController::UnassignLink(engine::Transform* target) { Unassign(TargetRef(target)); }

void GamescreenUIController::Unassign(const TargetRef& target) {
  const auto it = assignedLinks.find(target);
  if (it != assignedLinks.end()) {
    // An indicator destroyed by other means only leaves its entry behind, which goes too.
    if (ScreenToWorldLinkable* indicator = it->second.Get())
      ObjectPool::ExtensionSceneObject::Despawn(indicator->GetGameObject(), false);
    assignedLinks.erase(it);
  }
  const auto at = std::find(assignedTransforms.begin(), assignedTransforms.end(), target);
  if (at != assignedTransforms.end()) assignedTransforms.erase(at);
}

// ---- queries ----

ScreenToWorldLinkable* GamescreenUIController::LinkOf(const engine::Transform* target) const {
  if (target == nullptr) return nullptr;
  const auto it = assignedLinks.find(TargetRef::FromId(target->Id()));
  // Also nullptr when the indicator was destroyed but its entry has not been dropped yet.
  return it == assignedLinks.end() ? nullptr : it->second.Get();
}

// ---- refresh ----

void GamescreenUIController::Refresh() {
  // The test reads the index before the decrement, so three targets are visited as 2, 1, 0 and an
  // empty list never enters the loop, although the index is unsigned.
  for (std::size_t i = assignedTransforms.size(); i-- > 0;) {
    // Activation hooks run below may have shortened the list.
    if (i < assignedTransforms.size()) RefreshAt(i);
  }
}

void GamescreenUIController::RefreshAt(std::size_t index) {
  // Copied, because Unassign erases this entry from the list it was read from.
  const TargetRef target = assignedTransforms[index];
  const engine::Transform* targetTransform = target.Get();
  const auto it = assignedLinks.find(target);
  ScreenToWorldLinkable* indicator = it == assignedLinks.end() ? nullptr : it->second.Get();
  if (targetTransform == nullptr || indicator == nullptr) {
    Unassign(target);
    return;
  }
  const bool visible = targetTransform->GetGameObject().ActiveInHierarchy();
  engine::GameObject& shown = indicator->GetGameObject();
  // Written only on a change, so an unchanged state causes no activation call each frame. An
  // indicator that is not state-linked keeps its own activity but still follows a visible target.
  if (indicator->isStateLinked && shown.ActiveSelf() != visible) shown.SetActive(visible);
  if (visible) indicator->UpdatePosition();
}

}  // namespace ToolsAndMechanics::UI
