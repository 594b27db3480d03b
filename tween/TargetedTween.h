// The tweens that change one transform: the one authored in TransformToChange, else their
// own object's. Position, rotation and scale tweens change a Transform; the UI ones change
// a RectTransform and report a missing one, since not every object has it.
#pragma once

#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

template <class Target>
class TargetedTween : public TweenBase {
 public:
  engine::Ref<Target> TransformToChange;  // unset: this object's

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TransformToChange); }

  static void Describe(engine::TypeInfo<TargetedTween>& t) {
    t.template Base<TweenBase>();
    t.Field("TransformToChange", &TargetedTween::TransformToChange);
  }

 protected:
  bool FindTarget() override {
    if constexpr (std::is_same_v<Target, engine::Transform>) {
      if (engine::IsNull(TransformToChange)) TransformToChange = &GetTransform();
      return true;
    } else {
      if (engine::IsNull(TransformToChange)) TransformToChange = GetComponent<Target>();
      if (engine::IsNotNull(TransformToChange)) return true;
      ReportMissingTarget("UI rect transform", "Set TransformToChange or put the component on a UI element");
      return false;
    }
  }
};

using TransformTween = TargetedTween<engine::Transform>;
using RectTransformTween = TargetedTween<engine::ui::RectTransform>;

}  // namespace TweenComponents
