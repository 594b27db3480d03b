// Moves a transform by the world offset to another transform, measured when a run starts;
// moves of several runs (or other blendable moves) add up. Authored on world and UI
// objects that fly to a marker; run by sequences, groups or itself; direction ignored.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class ChangePositionToTransformTween final : public TweenBase {
 public:
  engine::Ref<engine::Transform> TransformToChange;  // unset: this object's transform
  engine::Ref<engine::Transform> TargetPosition;     // where it goes; required

  bool CanBeExecuted() const override {
    return TweenBase::CanBeExecuted() && engine::IsNotNull(TransformToChange) && engine::IsNotNull(TargetPosition);
  }

  static void Describe(engine::TypeInfo<ChangePositionToTransformTween>& t) {
    t.Base<TweenBase>();
    t.Field("TransformToChange", &ChangePositionToTransformTween::TransformToChange);
    t.Field("TargetPosition", &ChangePositionToTransformTween::TargetPosition);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
  bool AppliesLoops() const override { return false; }
};

}  // namespace TweenComponents
