/*
 * Walks from an object up to the root and folds every enabled group into one state: alphas
 * multiply, so 0.5 under 0.5 gives 0.25, and one false flag turns the result false.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

GALE_REGISTER_TYPE(engine::ui::CanvasGroup);

namespace engine::ui {

CanvasGroup::State CanvasGroup::Effective(const GameObject& go) {
  State state;
  for (const Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent()) {
    bool stop = false;
    for (const auto& c : t->GetGameObject().Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group == nullptr || !group->IsActiveAndEnabled()) continue;
      state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      stop = stop || group->ignoreParentGroups;
    }
    // Tested after the object's components are done, so the group that ignores its parents still
    // counts itself.
    if (stop) break;
  }
  return state;
}

}  // namespace engine::ui
