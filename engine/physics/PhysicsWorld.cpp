#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PrimitiveOverlap.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/LoadContext.h"

namespace engine {
namespace {

// Rays are cut here so that hit fractions keep centimetre precision.
constexpr float kLongestRay = 10000.0f;  // m

// What a broad-phase pair knew at the last narrow-phase test (kept in the pair itself).
constexpr int kUntested = 0;
constexpr int kApart = 1;
constexpr int kTouching = 2;

btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

// Only pairs that can give trigger callbacks enter the pair cache: one side a trigger,
// two different objects, layers that collide.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerCollisionMatrix& matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const ColliderBody* a = ColliderBody::Of(p0);
    const ColliderBody* b = ColliderBody::Of(p1);
    if (a == nullptr || b == nullptr) return false;
    if (!a->trigger && !b->trigger) return false;
    if (&a->gameObject == &b->gameObject) return false;
    return matrix_.Collide(a->layer, b->layer);
  }

 private:
  const LayerCollisionMatrix& matrix_;
};

bool Accepts(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggerInteraction triggers) {
  const ColliderBody* body = ColliderBody::Of(proxy);
  if (body == nullptr || !body->inWorld) return false;
  if (!mask.Contains(body->gameObject.Layer())) return false;
  return triggers == QueryTriggerInteraction::Collide || !body->owner.isTrigger;
}

struct Ray {
  btVector3 from;
  btVector3 to;
  float length = 0.0f;
};

std::optional<Ray> MakeRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  const float directionLength = glm::length(direction);
  if (!(directionLength > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  const float length = std::min(maxDistance, kLongestRay);
  return Ray{ToBullet(origin), ToBullet(origin + direction * (length / directionLength)), length};
}

RaycastHit MakeHit(const Ray& ray, const btCollisionObject* object, const btVector3& normal, btScalar fraction) {
  RaycastHit hit;
  hit.point = ToGlm(ray.from.lerp(ray.to, fraction));
  const btScalar normalLength = normal.length();
  hit.normal = normalLength > 0 ? ToGlm(normal / normalLength) : glm::vec3(0.0f);
  hit.distance = static_cast<float>(fraction) * ray.length;
  hit.collider = &ColliderBody::Of(object)->owner;
  return hit;
}

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  return normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

struct ClosestHit final : btCollisionWorld::ClosestRayResultCallback {
  ClosestHit(const Ray& ray, LayerMask m, QueryTriggerInteraction t)
      : ClosestRayResultCallback(ray.from, ray.to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }
  LayerMask mask;
  QueryTriggerInteraction triggers;
};

struct AllHits final : btCollisionWorld::RayResultCallback {
  AllHits(const Ray& r, LayerMask m, QueryTriggerInteraction t, std::vector<RaycastHit>& o)
      : ray(r), mask(m), triggers(t), out(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_collisionObject = r.m_collisionObject;
    const RaycastHit hit = MakeHit(ray, r.m_collisionObject, WorldNormal(r, normalInWorldSpace), r.m_hitFraction);
    // A mesh reports every triangle it crosses: keep each collider's nearest.
    for (RaycastHit& known : out) {
      if (known.collider != hit.collider) continue;
      if (hit.distance < known.distance) known = hit;
      return m_closestHitFraction;
    }
    out.push_back(hit);
    return m_closestHitFraction;
  }
  Ray ray;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  std::vector<RaycastHit>& out;
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject& p, LayerMask m, QueryTriggerInteraction t, std::vector<Collider*>& o)
      : probe(p), mask(m), triggers(t), out(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObject* other =
        w0->getCollisionObject() == &probe ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* collider = &ColliderBody::Of(other)->owner;
    if (std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
    return 0;
  }
  const btCollisionObject& probe;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  std::vector<Collider*>& out;
};

struct TouchTest final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) touching = true;
    return 0;
  }
  bool touching = false;
};

}  // namespace

struct PhysicsWorld::Bullet {
  explicit Bullet(const LayerCollisionMatrix& matrix) : filter(matrix) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  PairFilter filter;
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>(collisions_)) {
  const AssetDatabase& assets = Engine::Get().Service<AssetDatabase>();
  std::error_code ec;
  if (std::filesystem::exists(assets.Resolve(PhysicsSettings::kPath), ec)) {
    LoadSettings(PhysicsSettings::kPath);
    return;
  }
  Log::Info("No {} under {}: every layer collides with every layer", PhysicsSettings::kPath, assets.Root().string());
}

PhysicsWorld::~PhysicsWorld() {
  btCollisionObjectArray& objects = bullet_->world.getCollisionObjectArray();
  while (objects.size() > 0) {
    btCollisionObject* object = objects[objects.size() - 1];
    if (ColliderBody* body = ColliderBody::Of(object)) body->inWorld = false;
    bullet_->world.removeCollisionObject(object);
  }
}

// ---- Settings ----

bool PhysicsWorld::LoadSettings(const std::string& path) {
  try {
    AssetDatabase& assets = Engine::Get().Service<AssetDatabase>();
    LoadContext ctx(assets.Normalize(path));
    const nlohmann::json document = assets.ReadJson(path);
    ApplySettings(PhysicsSettings::Parse(document, ctx));
    return true;
  } catch (const LoadError& e) {
    Log::Error("{}. Fix the physics settings file; until then the layer set-up stays as it was.", e.what());
    return false;
  }
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
  settings.ApplyLayerNames();
  if (settings.collisions == collisions_) return;
  collisions_ = settings.collisions;
  refreshAllPairs_ = true;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  const bool before = collisions_.Collide(a, b);
  if (!collisions_.Set(a, b, collide)) throw std::out_of_range("Layer index is outside 0-31");
  if (before != collide) refreshAllPairs_ = true;
}

// ---- Queries ----

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask layerMask,
                                                QueryTriggerInteraction triggers) {
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!ray) return std::nullopt;
  ClosestHit callback(*ray, layerMask, triggers);
  bullet_->world.rayTest(ray->from, ray->to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return MakeHit(*ray, callback.m_collisionObject, callback.m_hitNormalWorld, callback.m_closestHitFraction);
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              LayerMask layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
  out.clear();
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!ray) return;
  AllHits callback(*ray, layerMask, triggers, out);
  bullet_->world.rayTest(ray->from, ray->to, callback);
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  out.clear();
  if (!(radius >= 0.0f)) return;
  btSphereShape ball(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  Overlaps callback(probe, layerMask, triggers, out);
  bullet_->world.contactTest(&probe, callback);
}

void PhysicsWorld::SyncTransforms() {
  if (refreshAllPairs_) {
    refreshAllPairs_ = false;
    btCollisionObjectArray& objects = bullet_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) bullet_->world.refreshBroadphaseProxy(objects[i]);
  }
  SyncMoving();
}

std::size_t PhysicsWorld::ColliderCount() const {
  return static_cast<std::size_t>(bullet_->world.getNumCollisionObjects());
}

// ---- Frame ----

void PhysicsWorld::OnPhysics() {
  SyncTransforms();
  FindContacts();
  contacts_.Dispatch();
}

void PhysicsWorld::SyncMoving() {
  for (std::size_t i = 0; i < moving_.size();) {
    ColliderBody& body = *moving_[i];
    const unsigned changes = Read(body.owner, body);
    if (changes != kNone && !Apply(body, changes)) {
      RemoveForEngine(body.owner);  // moves another collider into slot i
      continue;
    }
    ++i;
  }
}

void PhysicsWorld::FindContacts() {
  contacts_.Begin();
  bullet_->broadphase.calculateOverlappingPairs(&bullet_->dispatcher);
  btBroadphasePairArray& pairs = bullet_->world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    ColliderBody* a = ColliderBody::Of(pair.m_pProxy0);
    ColliderBody* b = ColliderBody::Of(pair.m_pProxy1);
    if (a == nullptr || b == nullptr) continue;
    // Pairs of colliders that did not change keep the answer of their last test.
    if (pair.m_internalTmpValue == kUntested || a->changedInSearch == search_ || b->changedInSearch == search_)
      pair.m_internalTmpValue = Touching(*a, *b) ? kTouching : kApart;
    if (pair.m_internalTmpValue == kTouching) contacts_.Add(a->owner, b->owner);
  }
  contacts_.End();
  ++search_;
}

bool PhysicsWorld::Touching(ColliderBody& a, ColliderBody& b) {
  if (const std::optional<bool> quick = PrimitiveOverlap(a.object, b.object)) return *quick;
  TouchTest test;
  bullet_->world.contactPairTest(&a.object, &b.object, test);
  return test.touching;
}

// ---- Registration ----

unsigned PhysicsWorld::Read(Collider& collider, ColliderBody& body) const {
  unsigned changes = kNone;
  if (collider.GetTransform().ChangeStamp() != body.stamp || collider.center != body.center) changes |= kPose;
  if (!body.shape || collider.ShapeKeyForEngine() != body.shapeKey) changes |= kShape;
  if ((changes & kPose) != 0 && collider.WorldScale() != body.scale) changes |= kShape;
  if (collider.Layer() != body.layer || collider.isTrigger != body.trigger) changes |= kFilter;
  return changes;
}

bool PhysicsWorld::Apply(ColliderBody& body, unsigned changes) {
  Collider& collider = body.owner;
  const Transform& transform = collider.GetTransform();
  if ((changes & kShape) != 0) {
    const glm::vec3 scale = collider.WorldScale();
    ColliderShape built = collider.BuildShapeForEngine(scale);
    if (!built) return false;
    body.object.setCollisionShape(built.shape.get());
    body.shape.shape.reset();
    body.shape = std::move(built);
    body.scale = scale;
    body.shapeKey = collider.ShapeKeyForEngine();
  }
  if ((changes & (kPose | kShape)) != 0) {
    body.stamp = transform.ChangeStamp();
    body.center = collider.center;
    const glm::vec3 origin = transform.TransformPoint(collider.center);
    const glm::quat r = glm::normalize(transform.Rotation());
    body.object.setWorldTransform(btTransform(btQuaternion(r.x, r.y, r.z, r.w), ToBullet(origin)));
  }
  if ((changes & kFilter) != 0) {
    body.layer = collider.Layer();
    body.trigger = collider.isTrigger;
  }
  body.changedInSearch = search_;
  if (!body.inWorld) return true;
  // A new layer or trigger flag changes which pairs the filter lets in.
  if ((changes & kFilter) != 0) {
    bullet_->world.refreshBroadphaseProxy(&body.object);
  } else if ((changes & (kPose | kShape)) != 0) {
    bullet_->world.updateSingleAabb(&body.object);
  }
  return true;
}

void PhysicsWorld::AddForEngine(Collider& collider) {
  if (collider.IsInWorld()) return;
  ColliderBody& body = collider.EnsureBodyForEngine();
  if (!Apply(body, Read(collider, body) | kPose | kFilter)) return;
  bullet_->world.addCollisionObject(&body.object);
  body.inWorld = true;
  if (collider.IsStatic()) return;
  body.movingSlot = static_cast<std::int32_t>(moving_.size());
  moving_.push_back(&body);
}

void PhysicsWorld::RemoveForEngine(Collider& collider) {
  ColliderBody* body = collider.BodyForEngine();
  if (body == nullptr || !body->inWorld) return;
  bullet_->world.removeCollisionObject(&body->object);
  body->inWorld = false;
  if (body->movingSlot >= 0) {
    const auto slot = static_cast<std::size_t>(body->movingSlot);
    moving_[slot] = moving_.back();
    moving_[slot]->movingSlot = static_cast<std::int32_t>(slot);
    moving_.pop_back();
    body->movingSlot = -1;
  }
  contacts_.Forget(collider);
}

void PhysicsWorld::ApplyChangesForEngine(Collider& collider) {
  ColliderBody* body = collider.BodyForEngine();
  if (body == nullptr || !body->inWorld) return;
  // Re-entering the world also re-reads whether it moves.
  if (collider.IsStatic() != (body->movingSlot < 0)) {
    RemoveForEngine(collider);
    AddForEngine(collider);
    return;
  }
  const unsigned changes = Read(collider, *body);
  if (changes != kNone && !Apply(*body, changes)) RemoveForEngine(collider);
}

}  // namespace engine
