// The procedural pose of a small figure (body, two arms, two legs): while its animator's
// "IsWalking" is on the body bobs and the legs and arms swing; while "IsCarrying" is on
// both arms hold the carried object up over the head. Authored on villager and enemy
// figures; it only turns and lifts their limbs, never the unit's own transform.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace ToolsAndMechanics::Units {

class UnitWalkPose : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;  // when unset, the animator on the same object
  engine::Ref<engine::Transform> _body;     // bobs; may be unset
  engine::Ref<engine::Transform> _legLeft;  // each limb swings about its local x axis; any may be unset
  engine::Ref<engine::Transform> _legRight;
  engine::Ref<engine::Transform> _armLeft;
  engine::Ref<engine::Transform> _armRight;

  float _stepsPerSecond = 3.0f;  // steps/s, > 0 (two steps make one cycle)
  float _bobHeight = 0.06f;      // m, >= 0: how high the body rises at each step
  float _legSwing = 35.0f;       // degrees, each way from standing
  float _armSwing = 25.0f;       // degrees, each way, opposite to the legs
  float _carryArmAngle = 165.0f; // degrees the arms turn up from hanging to hold a load over the head
  float _blendSpeed = 6.0f;      // 1/s: how fast the pose goes over between standing, walking and carrying

  // 0–1: how far the walk and the carry pose are blended in now.
  float WalkWeight() const { return walkWeight_; }
  float CarryWeight() const { return carryWeight_; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  static void Describe(engine::TypeInfo<UnitWalkPose>& t);

 private:
  struct Rest {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  static void Remember(const engine::Ref<engine::Transform>& limb, Rest& rest);
  static void Swing(const engine::Ref<engine::Transform>& limb, const Rest& rest, float degrees);
  void Apply();

  Rest body_, legLeft_, legRight_, armLeft_, armRight_;
  float walkWeight_ = 0.0f;
  float carryWeight_ = 0.0f;
  float phase_ = 0.0f;  // radians along the step cycle
  bool atRest_ = true;
};

}  // namespace ToolsAndMechanics::Units
