// Fades and locks a whole branch of UI: alpha multiplies every graphic below, interactable
// off locks every selectable below, blocksRaycasts off lets the pointer pass through.
// Groups combine down the hierarchy unless one ignores its parents. Authored on windows
// and panels; read by the UI renderer, the event system and selectables.
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;  // 0–1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }

  // The combined effect of every enabled group on `go` and above it.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Effective(const GameObject& go);

  static void Describe(TypeInfo<CanvasGroup>& t) {
    t.Base<Component>();
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

}  // namespace engine::ui
