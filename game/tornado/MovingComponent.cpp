/*
 * Turns the joystick's deflection into one step a frame and corrects it in a fixed order. Solids
 * shorten or bend the step first, then the play zone pulls the result inside, and last the surface
 * below sets the height, so that it is measured under the corrected position. Without a joystick
 * nothing moves until enabling or an opened window finds one.
 */
#include "game/tornado/MovingComponent.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "services/injection/InjectionUtility.h"
#include "ui/windows/WindowsController.h"

GALE_REGISTER_TYPE(MovingComponent);

namespace {

namespace uim = ToolsAndMechanics::UserInterfaceManager;

constexpr float kRayLift = 100.0f;   // m above the tornado the surface ray starts
constexpr float kRayExtra = 110.0f;  // m the ray reaches beyond the speed
constexpr float kProbeHeight = 0.5f;  // m above the foot the tornado feels for solids
constexpr float kMinStep = 1e-5f;     // m: shorter steps are no move

// Goes at most maxStep towards the goal and does not overshoot it: with the goal 2 m away, a step
// of 0.5 covers 0.5 m and a step of 3 returns the goal itself. The zero test avoids a division by
// zero.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= maxStep || length == 0.0f) return to;
  return from + d / length * maxStep;
}

}  // namespace

void MovingComponent::Describe(engine::TypeInfo<MovingComponent>& t) {
  t.Base<engine::Component>();
  t.Inject("_level", &MovingComponent::_level);
  t.Field("_joystick", &MovingComponent::_joystick);
  t.Field("_speed", &MovingComponent::_speed);
  t.Field("_verticalSpeed", &MovingComponent::_verticalSpeed);
  t.Field("_movableLayers", &MovingComponent::_movableLayers);
  t.Field("_zone", &MovingComponent::_zone);
  t.Field("_blockingLayers", &MovingComponent::_blockingLayers);
  t.Field("_bodyRadius", &MovingComponent::_bodyRadius, engine::NotNegative());
}

void MovingComponent::OnEnable() {
  FindJoystick();
  // Kept in a member so that OnDisable removes the same delegate that was added here.
  windowListener_ = engine::Delegate<uim::Window&>::Bind(this, &MovingComponent::OnWindowOpened);
  uim::WindowsController::onWindowOpened.Add(windowListener_);
}

void MovingComponent::OnDisable() { uim::WindowsController::onWindowOpened.Remove(windowListener_); }

void MovingComponent::FindJoystick() { InjectionUtility::TryReinject(_joystick, *this); }

void MovingComponent::OnWindowOpened(uim::Window&) {
  if (engine::IsNull(_joystick)) FindJoystick();
}

void MovingComponent::Interrupt() {
  if (engine::Joystick* joystick = _joystick.Get()) joystick->OnPointerUp();
}

void MovingComponent::Update() {
  const engine::Joystick* joystick = _joystick.Get();
  if (joystick == nullptr) return;
  const glm::vec2 input = joystick->Direction();
  const float deflection = glm::length(input);
  // Written as a negation so that a NaN deflection returns too; it would otherwise end up in the
  // position.
  if (!(deflection > std::numeric_limits<float>::denorm_min())) return;

  const float dt = engine::Time::DeltaTime();
  engine::Transform& t = GetTransform();
  const glm::vec3 position = t.Position();
  // The goal lies one deflection length away, which also caps the step in a long frame. At 8 m/s
  // and full deflection, 0.02 s moves 0.16 m, while 0.2 s would ask for 1.6 m and gets 1 m.
  const glm::vec3 goal = position + glm::vec3(input.x, 0.0f, input.y);
  const glm::vec3 moved = ClampToZone(SlideAlongSolids(position, MoveTowards(position, goal, deflection * _speed * dt)));
  t.SetPosition(FollowSurface(moved, dt));
  // Raised after the position is set, so listeners read the new one; it is also raised when a
  // solid or the zone held the tornado in place.
  onMove.Raise();
}

glm::vec3 MovingComponent::ClampToZone(const glm::vec3& point) {
  // The level's zone is fetched at the first need and then kept; a zone already set is not
  // replaced.
  if (IsNull(_zone) && IsNotNull(_level)) _zone = _level->PlayZone();
  const ZoneMono<glm::vec3>* zone = _zone.Get();
  if (zone == nullptr || zone->IsInside(point)) return point;
  return zone->GetClosest(point);
}

glm::vec3 MovingComponent::SlideAlongSolids(const glm::vec3& from, const glm::vec3& to) const {
  if (_blockingLayers.value == 0u) return to;
  glm::vec3 step{to.x - from.x, 0.0f, to.z - from.z};
  float length = glm::length(step);
  if (length < kMinStep) return to;
  const Blocked first = FreeAlong(from, step / length, length);
  if (!first.hit) return to;
  // Up to the solid, then what is left of the step along its surface: the part of the
  // motion into the solid is dropped, the part along it kept.
  const glm::vec3 contact = from + step / length * first.free;
  step = (step / length) * (length - first.free);
  // Example: 0.25 m of a step along (0.6, 0, 0.8) is left at a wall with normal (0, 0, -1). The
  // rest is (0.15, 0, 0.2), its dot product with the normal is -0.2, and (0.15, 0, 0) remains. The
  // min leaves motion away from the wall untouched.
  step -= first.normal * std::min(0.0f, glm::dot(step, first.normal));
  length = glm::length(step);
  // A head-on hit leaves nothing to slide, and the division below needs a length above zero.
  if (length < kMinStep) return {contact.x, to.y, contact.z};
  // The slide is probed as well, so a second solid in a corner stops it.
  const Blocked second = FreeAlong(contact, step / length, length);
  const glm::vec3 slid = contact + step / length * second.free;
  return {slid.x, to.y, slid.z};
}

MovingComponent::Blocked MovingComponent::FreeAlong(const glm::vec3& from, const glm::vec3& direction,
                                                     float length) const {
  const glm::vec3 origin = from + glm::vec3(0.0f, kProbeHeight, 0.0f);
  // The ray reaches a body radius past the step, to find a solid the body's edge would touch
  // although its centre would not.
  const auto hit = engine::Physics::Raycast(origin, direction, length + _bodyRadius, _blockingLayers);
  if (!hit) return {length, {}, false};
  glm::vec3 normal{hit->normal.x, 0.0f, hit->normal.z};
  const float n = glm::length(normal);
  // A face that is almost level has no usable horizontal normal and is treated as met head-on.
  normal = n > kMinStep ? normal / n : -direction;
  // Only the approach counts: what the body already overlaps it may leave.
  const float approach = -glm::dot(direction, normal);
  if (approach <= 0.0f) return {length, {}, false};
  // The radius is measured square to the surface, and dividing by the approach converts it to a
  // distance along the path. With radius 0.5 and approach 0.5 the body stops 1 m before the hit,
  // so a hit at 1.4 m leaves 0.4 m. The lower clamp keeps a body that is already too close from
  // being pushed back.
  const float free = std::clamp((hit->distance - _bodyRadius / approach), 0.0f, length);
  return {free, normal, true};
}

glm::vec3 MovingComponent::FollowSurface(const glm::vec3& point, float dt) const {
  // Starting high above the point lets the ray also find a surface higher than the tornado, as
  // when it has to climb.
  const auto hit = engine::Physics::Raycast(point + glm::vec3(0.0f, kRayLift, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                            _speed + kRayExtra, _movableLayers);
  if (hit) return MoveTowards(point, hit->point, _verticalSpeed * dt);
  // With no surface below, it sinks at the same bounded speed.
  return point - glm::vec3(0.0f, _verticalSpeed * dt, 0.0f);
}
