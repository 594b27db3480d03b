/*
 * Binds a collider to its Bullet object, whose user pointer leads ColliderBody::Of back here.
 */
#include "engine/physics/ColliderBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

ColliderBody::ColliderBody(Collider& o) : owner(o), gameObject(o.GetGameObject()), transform(o.GetTransform()) {
  object.setUserPointer(this);
}

}  // namespace engine
