#include "engine/physics/ColliderBody.h"

#include "engine/physics/Collider.h"

namespace engine {

ColliderBody::ColliderBody(Collider& o) : owner(o), gameObject(o.GetGameObject()) { object.setUserPointer(this); }

}  // namespace engine
