// The arrow at the tornado that points along the ground at the current objective and
// shortens as the tornado closes in. Authored on the tornado with its stretchable part;
// PointAt and Stop aim and hide it; nothing in the running game calls them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

class ObjectivePointer : public engine::Component {
 public:
  // The stretchable part of the arrow: its local z scale is its length (m at scale 1).
  engine::Ref<engine::Transform> _maskTR;

  engine::Ref<engine::Transform> Target() const { return _target; }
  // The longest length: the authored local z scale of _maskTR.
  float MaxMaskLength() const { return _maxMaskLength; }

  // Shows the arrow aiming at the target.
  void PointAt(engine::Transform* target);
  // Hides the arrow; the target stays set.
  void Stop();

  void Awake() override;
  void Update() override;

  static void Describe(engine::TypeInfo<ObjectivePointer>& t) {
    t.Base<engine::Component>();
    t.Field("_maskTR", &ObjectivePointer::_maskTR);
  }

 private:
  engine::Ref<engine::Transform> _target;
  float _maxMaskLength = 1.0f;
};
