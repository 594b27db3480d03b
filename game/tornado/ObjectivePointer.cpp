/*
 * Turns this object towards the target each frame and stretches the mask to the distance. Awake
 * must read the mask's authored length before the first Update overwrites that scale, as it is the
 * cap from then on.
 */
#include "game/tornado/ObjectivePointer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ObjectivePointer);

void ObjectivePointer::Awake() {
  const engine::Transform* mask = _maskTR.Get();
  if (mask == nullptr) {
    engine::Log::Warning("ObjectivePointer on '{}' has no arrow to stretch: set _maskTR", GetGameObject().Name());
    return;
  }
  _maxMaskLength = mask->LocalScale().z;
}

void ObjectivePointer::PointAt(engine::Transform* target) {
  GetGameObject().SetActive(true);
  _target = target;
}

void ObjectivePointer::Stop() { GetGameObject().SetActive(false); }

void ObjectivePointer::Update() {
  const engine::Transform* target = _target.Get();
  if (target == nullptr) return;
  engine::Transform& self = GetTransform();
  glm::vec3 d = target->Position() - self.Position();
  // Without the height the arrow stays level and its length is the ground distance: with a cap of
  // 3, a target 5 m away gives 3 and one 2 m away gives 2.
  d.y = 0.0f;
  self.LookAt(self.Position() + d);
  if (engine::Transform* mask = _maskTR.Get())
    mask->SetLocalScale({1.0f, 1.0f, std::min(_maxMaskLength, glm::length(d))});
}
