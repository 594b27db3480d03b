/*
 * Ties a collider's lifecycle to the PhysicsWorld: enabling adds it, disabling or destroying
 * removes it, and ApplyChanges updates it or retries a failed join. The inWorld flag in its body
 * decides which of these steps apply.
 */
#include "engine/physics/Collider.h"

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Null when the engine or its physics world is absent, so teardown in any order can skip the
// removal.
PhysicsWorld* RunningWorld() { return Engine::Exists() ? Engine::Get().FindService<PhysicsWorld>() : nullptr; }

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  // After OnDisable has removed the collider this returns early; otherwise the world would keep a
  // reference to a dead object.
  if (!IsInWorld()) return;
  if (PhysicsWorld* world = RunningWorld()) world->RemoveForEngine(*this);
}

glm::vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(center); }

int Collider::Layer() const { return GetGameObject().Layer(); }

glm::vec3 Collider::WorldScale() const { return glm::abs(GetTransform().LossyScale()); }

void Collider::ApplyChanges() {
  if (!IsActiveAndEnabled()) return;
  PhysicsWorld* world = RunningWorld();
  if (world == nullptr) return;
  // One that could not be built before gets another chance with its new values.
  if (IsInWorld()) {
    world->ApplyChangesForEngine(*this);
  } else {
    world->AddForEngine(*this);
  }
}

// A body can exist without being in the world, so both checks are needed.
bool Collider::IsInWorld() const { return body_ != nullptr && body_->inWorld; }

void Collider::Describe(TypeInfo<Collider>& t) {
  t.Base<Component>();
  t.Field("isTrigger", &Collider::isTrigger);
  t.Field("center", &Collider::center);
  t.Field("isStatic", &Collider::isStatic);
}

void Collider::OnEnable() { Engine::Get().Service<PhysicsWorld>().AddForEngine(*this); }

void Collider::OnDisable() {
  if (!IsInWorld()) return;
  if (PhysicsWorld* world = RunningWorld()) world->RemoveForEngine(*this);
}

void Collider::OnDestroy() { OnDisable(); }

ColliderBody& Collider::EnsureBodyForEngine() {
  // Created once and then reused, so its address stays the same across disabling and enabling.
  if (body_ == nullptr) body_ = std::make_unique<ColliderBody>(*this);
  return *body_;
}

}  // namespace engine

GALE_REGISTER_TYPE(engine::Collider);
