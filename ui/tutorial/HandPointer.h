// The animated hand that tutorials put on the screen: it points at a UI element, a world
// object or a screen position, follows an object, swipes to a target, and loops through
// pointing, pressing and lifted poses. Authored on a UI image of the HUD canvas; the
// container calls Init at scene set-up; tutorials move it and show or hide its object.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ToolsAndMechanics::Tutorial {

class HandPointer : public engine::Component {
 public:
  enum class State { Pointing = 0, Pressing = 1, Up = 2 };

  State _state = State::Pointing;
  std::string spritePointing;  // PNG paths under assets/
  std::string spritePressing;
  std::string spriteUp;
  engine::Ref<engine::ui::Image> _image;              // shows the pose
  engine::Ref<engine::GameObject> particlesPressGO;   // shown while pressing; optional
  engine::Ref<engine::ui::RectTransform> transform;   // its own, set by Init

  // Poses
  State CurrentState() const { return _state; }
  void SetState(State state);
  // Replaces the running pose loop: each pose for its seconds, forever, on unscaled time.
  engine::Sequence StateSwitchSequence(const std::vector<std::pair<State, float>>& poses);

  // Following, after all frame updates
  void Follow(engine::Component* target);
  void StopFollow();
  bool IsFollowing() const { return isFollowing; }

  // Placing: a UI target's world position is already a screen position.
  void PointOn(engine::Component* target) { PointOn(target, glm::vec3(0.0f)); }
  void PointOn(engine::Component* target, const glm::vec3& offset);
  void PointOn(engine::GameObject* target) { PointOn(target, glm::vec3(0.0f)); }
  void PointOn(engine::GameObject* target, const glm::vec3& offset);
  // Mirrored near the right and bottom edges so the hand stays on the screen.
  void PointOnScreen(const glm::vec3& screenPosition);
  void PointOnWorld(const glm::vec3& worldPosition);
  void PointOnCenter(const engine::ui::RectTransform& targetRT);

  // Swipes: linear moves of the pointer's rect transform, started at once.
  engine::Tween SwipeTo(engine::Component* target, float duration) { return SwipeTo(target, duration, glm::vec3(0.0f)); }
  engine::Tween SwipeTo(engine::Component* target, float duration, const glm::vec3& offset);
  engine::Tween SwipeTo(engine::GameObject* target, float duration) { return SwipeTo(target, duration, glm::vec3(0.0f)); }
  engine::Tween SwipeTo(engine::GameObject* target, float duration, const glm::vec3& offset);
  engine::Tween SwipeToScreenPos(const glm::vec3& screenTarget, float duration);
  engine::Tween SwipeToWorldPos(const glm::vec3& worldPosition, float duration);

  // The main camera's projection in pixels, depth as z; unchanged without a camera.
  static glm::vec3 GetScreenPosition(const glm::vec3& worldPosition);

  // Lifecycle
  void Init();
  void OnDisable() override;
  void LateUpdate() override;

  static void Describe(engine::TypeInfo<HandPointer>& t) {
    t.Base<engine::Component>();
    t.Field("_state", &HandPointer::_state);
    t.Field("spritePointing", &HandPointer::spritePointing);
    t.Field("spritePressing", &HandPointer::spritePressing);
    t.Field("spriteUp", &HandPointer::spriteUp);
    t.Field("_image", &HandPointer::_image);
    t.Field("particlesPressGO", &HandPointer::particlesPressGO);
    t.InjectMethod<&HandPointer::Init>();
  }

 private:
  engine::ui::RectTransform& Rect();
  // The target's world point and whether it is a UI element.
  static std::pair<glm::vec3, bool> Resolve(engine::GameObject& target, const glm::vec3& offset);

  bool isFollowing = false;
  engine::Ref<engine::Component> _followTarget;
  engine::Sequence stateSwitchSeq;
};

}  // namespace ToolsAndMechanics::Tutorial
