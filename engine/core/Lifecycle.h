// The one routine that turns activation and enabled-state changes into lifecycle calls
// (see Component.h for the order). Engine internal.
#pragma once

namespace engine {

class Component;
class GameObject;

struct Lifecycle {
  // Recomputes active-in-hierarchy for go and its descendants and makes the calls.
  static void RefreshSubtree(GameObject& go);
  static void RefreshComponent(Component& c);
  static bool ParentActive(const GameObject& go);
};

}  // namespace engine
