/*
 * Each LateUpdate() reads the animator's two flags, eases a walk and a carry weight towards 0 or
 * 1, moves the step phase on and writes the limbs. Every pose is worked out from the rest pose
 * kept in Start(), never from the last frame's, so no drift builds up.
 */
#include "game/villagers/UnitWalkPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "game/villagers/UnitAnimationComponent.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Units::UnitWalkPose);

namespace ToolsAndMechanics::Units {
namespace {

constexpr float kPi = 3.14159265358979f;

// Lands exactly on the goal instead of passing it: from 0.95 towards 1 with step 0.1 gives 1. The
// tests against 0 in LateUpdate() rely on this.
float Toward(float value, float goal, float step) {
  return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}

}  // namespace

void UnitWalkPose::Describe(engine::TypeInfo<UnitWalkPose>& t) {
  t.Base<engine::Component>();
  t.Field("_animator", &UnitWalkPose::_animator);
  t.Field("_body", &UnitWalkPose::_body);
  t.Field("_legLeft", &UnitWalkPose::_legLeft);
  t.Field("_legRight", &UnitWalkPose::_legRight);
  t.Field("_armLeft", &UnitWalkPose::_armLeft);
  t.Field("_armRight", &UnitWalkPose::_armRight);
  t.Field("_stepsPerSecond", &UnitWalkPose::_stepsPerSecond);
  t.Field("_bobHeight", &UnitWalkPose::_bobHeight, engine::NotNegative());
  t.Field("_legSwing", &UnitWalkPose::_legSwing);
  t.Field("_armSwing", &UnitWalkPose::_armSwing);
  t.Field("_carryArmAngle", &UnitWalkPose::_carryArmAngle);
  t.Field("_blendSpeed", &UnitWalkPose::_blendSpeed);
}

void UnitWalkPose::Remember(const engine::Ref<engine::Transform>& limb, Rest& rest) {
  if (const engine::Transform* t = limb.Get()) rest = {t->LocalPosition(), t->LocalRotation()};
}

void UnitWalkPose::Awake() {
  if (IsNull(_animator)) _animator = GetComponent<engine::Animator>();
  if (engine::Animator* animator = _animator.Get()) {
    // A figure authored without the two parameters still shows its pose.
    animator->AddParameter(UnitAnimationComponent::_keyMoving);
    animator->AddParameter(UnitAnimationComponent::_keyCarrying);
  }
}

// The standing pose is the one the figure has when it first moves.
void UnitWalkPose::Start() {
  Remember(_body, body_);
  Remember(_legLeft, legLeft_);
  Remember(_legRight, legRight_);
  Remember(_armLeft, armLeft_);
  Remember(_armRight, armRight_);
}

void UnitWalkPose::LateUpdate() {
  const engine::Animator* animator = _animator.Get();
  const bool walking = animator != nullptr && animator->GetBool(UnitAnimationComponent::_keyMoving);
  const bool carrying = animator != nullptr && animator->GetBool(UnitAnimationComponent::_keyCarrying);
  const float dt = engine::Time::DeltaTime();
  // At blend speed 6 and 1/60 s a frame this is 0.1, so a full change takes about ten frames.
  const float blend = std::max(_blendSpeed, 0.0f) * dt;
  walkWeight_ = Toward(walkWeight_, walking ? 1.0f : 0.0f, blend);
  carryWeight_ = Toward(carryWeight_, carrying ? 1.0f : 0.0f, blend);
  // One step is half a turn of the sine: 3 steps/s make a full cycle in 2/3 s. The phase runs on
  // while the walk fades out, then restarts from 0.
  if (walkWeight_ > 0.0f) phase_ = std::fmod(phase_ + dt * std::max(_stepsPerSecond, 0.0f) * kPi, 2.0f * kPi);
  else phase_ = 0.0f;
  const bool rest = walkWeight_ == 0.0f && carryWeight_ == 0.0f;
  // The first frame at rest still applies the pose, to put the limbs back exactly; later ones are
  // skipped.
  if (rest && atRest_) return;
  Apply();
  atRest_ = rest;
}

void UnitWalkPose::Swing(const engine::Ref<engine::Transform>& limb, const Rest& rest, float degrees) {
  if (engine::Transform* t = limb.Get())
    t->SetLocalRotation(rest.rotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)));
}

void UnitWalkPose::Apply() {
  const float s = std::sin(phase_) * walkWeight_;
  // The absolute value lifts the body twice per cycle, once for each step.
  if (engine::Transform* body = _body.Get())
    body->SetLocalPosition(body_.position + glm::vec3(0.0f, std::abs(s) * _bobHeight, 0.0f));
  Swing(_legLeft, legLeft_, _legSwing * s);
  Swing(_legRight, legRight_, -_legSwing * s);
  // Arms that hold a load overhead stop swinging; the raise turns them up and forward.
  const float armSwing = _armSwing * s * (1.0f - carryWeight_);
  // Half blended, the arms are raised by 82.5 of the 165 degrees and swing half as far; fully
  // blended, both stay at the raise.
  const float raise = -_carryArmAngle * carryWeight_;
  Swing(_armLeft, armLeft_, raise - armSwing);
  Swing(_armRight, armRight_, raise + armSwing);
}

}  // namespace ToolsAndMechanics::Units
