/*
 * Drives one hand image in two independent ways: where it is and which pose it shows. Targets
 * given as components or objects are resolved to a point, world points are projected by the main
 * camera, and the resulting screen position is either applied at once or reached by a linear
 * tween. Following repeats the placement in LateUpdate for as long as it is on. Poses change the
 * sprite and the press particles, singly or in an endless sequence that must be killed to end.
 */
#include "ui/tutorial/HandPointer.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "util/ExtensionUiRect.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::HandPointer);

namespace ToolsAndMechanics::Tutorial {

void HandPointer::Init() { transform = &engine::ui::RectTransform::Ensure(GetGameObject()); }

// Fetches the transform on first use, so placing and swiping also work before Init has run.
engine::ui::RectTransform& HandPointer::Rect() {
  if (IsNull(transform)) Init();
  return *transform;
}

// The particles of a press are switched off before the new state is stored, so leaving Pressing
// for either other pose needs no code in those cases. Without an image the state is still
// recorded.
void HandPointer::SetState(State state) {
  if (_state == State::Pressing)
    if (engine::GameObject* particles = particlesPressGO.Get()) particles->SetActive(false);
  _state = state;
  engine::ui::Image* image = _image.Get();
  switch (state) {
    case State::Up:
      if (image != nullptr) image->sprite = spriteUp;
      break;
    case State::Pressing:
      if (image != nullptr) image->sprite = spritePressing;
      if (engine::GameObject* particles = particlesPressGO.Get()) particles->SetActive(true);
      break;
    case State::Pointing:
      if (image != nullptr) image->sprite = spritePointing;
      break;
  }
}

engine::Sequence HandPointer::StateSwitchSequence(const std::vector<std::pair<State, float>>& poses) {
  // The old loop never ends by itself; left running, it would keep setting its own poses between
  // the new ones.
  stateSwitchSeq.Kill(false);
  engine::Sequence seq = engine::Tweens::NewSequence();
  seq.SetTarget(*this);
  engine::Ref<HandPointer> self = this;
  for (const auto& [pose, seconds] : poses) {
    // Each callback holds its own copy of the pose and looks the hand up again when it fires. For
    // {Pointing, 0.5} and {Pressing, 0.3} the hand presses at 0.5 s and the loop restarts at 0.8
    // s.
    seq.AppendCallback([self, pose = pose] {
      if (HandPointer* hand = self.Get()) hand->SetState(pose);
    });
    seq.AppendInterval(seconds);
  }
  seq.SetUnscaledTime(true).SetLoops(-1, engine::LoopType::Restart);
  stateSwitchSeq = seq;
  return seq;
}

void HandPointer::Follow(engine::Component* target) {
  _followTarget = target;
  isFollowing = target != nullptr;
}

void HandPointer::StopFollow() {
  _followTarget = nullptr;
  isFollowing = false;
}

void HandPointer::LateUpdate() {
  if (!isFollowing) return;
  if (engine::Component* target = _followTarget.Get()) PointOn(target);
}

// A RectTransform on the target is what marks it as UI. The offset is added before any projection,
// so it is in screen units for UI targets but in world units for world objects.
std::pair<glm::vec3, bool> HandPointer::Resolve(engine::GameObject& target, const glm::vec3& offset) {
  const bool onCanvas = target.GetComponent<engine::ui::RectTransform>() != nullptr;
  return {target.GetTransform().Position() + offset, onCanvas};
}

void HandPointer::PointOn(engine::Component* target, const glm::vec3& offset) {
  if (target != nullptr) PointOn(&target->GetGameObject(), offset);
}

void HandPointer::PointOn(engine::GameObject* target, const glm::vec3& offset) {
  if (target == nullptr) return;
  const auto [point, onCanvas] = Resolve(*target, offset);
  if (onCanvas)
    PointOnScreen(point);
  else
    PointOnWorld(point);
}

void HandPointer::PointOnScreen(const glm::vec3& p) {
  engine::ui::RectTransform& rect = Rect();
  rect.GetTransform().SetPosition(p);
  const engine::ui::UiRect own = rect.Rect();
  // A flip happens once the point is closer to the edge than half the hand's size: on a 1080 px
  // wide screen a 200 px wide hand is mirrored beyond x = 980.
  const float sx = p.x > static_cast<float>(engine::Screen::Width()) - own.width * 0.5f ? -1.0f : 1.0f;
  const float sy = p.y < own.height * 0.5f ? -1.0f : 1.0f;
  rect.GetTransform().SetLocalScale({sx, sy, 1.0f});
}

void HandPointer::PointOnWorld(const glm::vec3& w) { PointOnScreen(GetScreenPosition(w)); }

void HandPointer::PointOnCenter(const engine::ui::RectTransform& targetRT) {
  Rect().GetTransform().SetPosition(ExtensionUiRect::GetCenter(targetRT));
}

engine::Tween HandPointer::SwipeTo(engine::Component* target, float duration, const glm::vec3& offset) {
  return SwipeTo(target != nullptr ? &target->GetGameObject() : nullptr, duration, offset);
}

engine::Tween HandPointer::SwipeTo(engine::GameObject* target, float duration, const glm::vec3& offset) {
  // Without a target the hand swipes to where it already is, so the caller still gets a tween of
  // the requested duration to wait on.
  if (target == nullptr) return SwipeToScreenPos(Rect().GetTransform().Position(), duration);
  const auto [point, onCanvas] = Resolve(*target, offset);
  return onCanvas ? SwipeToScreenPos(point, duration) : SwipeToWorldPos(point, duration);
}

engine::Tween HandPointer::SwipeToScreenPos(const glm::vec3& screenTarget, float duration) {
  return engine::Tweens::Move(Rect().GetTransform(), screenTarget, duration).SetEase(engine::Ease::Linear);
}

engine::Tween HandPointer::SwipeToWorldPos(const glm::vec3& worldPosition, float duration) {
  return SwipeToScreenPos(GetScreenPosition(worldPosition), duration);
}

glm::vec3 HandPointer::GetScreenPosition(const glm::vec3& worldPosition) {
  const engine::Camera* camera = engine::Camera::Main();
  return camera != nullptr ? camera->WorldToScreenPoint(worldPosition) : worldPosition;
}

void HandPointer::OnDisable() {
  stateSwitchSeq.Kill(false);
  engine::Tweens::Kill(*this, false);
}

}  // namespace ToolsAndMechanics::Tutorial
