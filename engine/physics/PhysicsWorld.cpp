/*
 * Finds which colliders touch and answers ray and sphere queries, using Bullet's trees and narrow
 * phase with its own lists of bodies. A ColliderBody caches its collider's pose, shape, layer and
 * bounds, and has a leaf in its layer's tree. Each frame first syncs the caches and trees with the
 * live values, then searches around the bodies that changed, keeping the other answers, and last
 * dispatches the trigger contacts. changed_ and search_ carry the change marks from sync to
 * search. Colliders on layers that collide with nothing are dormant: the frame skips them and
 * queries refresh them on demand.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <iterator>
#include <stdexcept>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/FrameProfiler.h"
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

// Bounds in the trees are this much larger than their colliders, so a collider that moves
// a little stays inside its leaf and the tree is not touched.
constexpr btScalar kBoundsMargin = 0.5f;  // m

btVector3 ToBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

// Queries read the layer and trigger flag as they are now: a collider still filed under its
// old layer is found there (TreesToWalk) and judged by its object's layer.
bool Accepts(const ColliderBody& body, LayerMask mask, QueryTriggerInteraction triggers) {
  if (!mask.Contains(body.gameObject.Layer())) return false;
  return triggers == QueryTriggerInteraction::Collide || !body.owner.isTrigger;
}

// Boxes that share just a face count as overlapping: x ranges 0 to 1 and 1 to 2 meet.
bool BoxesOverlap(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
  return aMin.x() <= bMax.x() && bMin.x() <= aMax.x() && aMin.y() <= bMax.y() && bMin.y() <= aMax.y() &&
         aMin.z() <= bMax.z() && bMin.z() <= aMax.z();
}

// Calls visit(bit) for every set bit of mask, lowest first.
template <class Visit>
void ForEachBit(std::uint32_t mask, Visit&& visit) {
  while (mask != 0) {
    visit(std::countr_zero(mask));
    // Clears the lowest set bit: binary 1010 visits 1, becomes 1000, visits 3, then becomes 0 and
    // ends the loop.
    mask &= mask - 1;
  }
}

struct Ray {
  btVector3 from;
  btVector3 to;
  float length = 0.0f;
};

std::optional<Ray> MakeRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  const float directionLength = glm::length(direction);
  // The negated tests also turn away NaN, which a plain <= 0 would let through.
  if (!(directionLength > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  const float length = std::min(maxDistance, kLongestRay);
  // Scaling by length over directionLength spares a separate normalise: direction (0,0,2) with a
  // distance of 5 gives a factor of 2.5 and an end 5 m away. An infinite distance has become 10000
  // by now.
  return Ray{ToBullet(origin), ToBullet(origin + direction * (length / directionLength)), length};
}

RaycastHit MakeHit(const Ray& ray, const btCollisionObject* object, const btVector3& normal, btScalar fraction) {
  RaycastHit hit;
  hit.point = ToGlm(ray.from.lerp(ray.to, fraction));
  const btScalar normalLength = normal.length();
  // A zero normal stays zero, as dividing by its length would give NaN.
  hit.normal = normalLength > 0 ? ToGlm(normal / normalLength) : glm::vec3(0.0f);
  // The fraction runs from 0 to 1 along the cut ray, so 0.25 of a 10000 m ray is 2500 m.
  hit.distance = static_cast<float>(fraction) * ray.length;
  hit.collider = &ColliderBody::Of(object)->owner;
  return hit;
}

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  // Bullet gives the normal in the object's own space unless the flag says otherwise, so it is
  // turned by the object's rotation.
  return normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

// Hands every leaf the ray crosses to a ray callback.
struct RayLeaves final : btDbvt::ICollide {
  RayLeaves(const Ray& r, LayerMask m, QueryTriggerInteraction t, btCollisionWorld::RayResultCallback& c)
      : from(btTransform::getIdentity()), to(btTransform::getIdentity()), mask(m), triggers(t), callback(c) {
    from.setOrigin(r.from);
    to.setOrigin(r.to);
  }
  void Process(const btDbvtNode* leaf) override {
    auto* body = static_cast<ColliderBody*>(leaf->data);
    if (!Accepts(*body, mask, triggers)) return;
    // The leaf's box is larger than the collider, so crossing it proves nothing yet; this exact
    // test decides and reports to the callback.
    btCollisionWorld::rayTestSingle(from, to, &body->object, body->object.getCollisionShape(),
                                    body->object.getWorldTransform(), callback);
  }
  btTransform from;
  btTransform to;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  btCollisionWorld::RayResultCallback& callback;
};

struct AllHits final : btCollisionWorld::RayResultCallback {
  AllHits(const Ray& r, std::vector<RaycastHit>& o) : ray(r), out(o) {}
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
    // The fraction goes back as it was, not lowered to this hit's. Bullet would otherwise cut the
    // ray short there and colliders farther along would be missed.
    return m_closestHitFraction;
  }
  Ray ray;
  std::vector<RaycastHit>& out;
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject& p, std::vector<Collider*>& o) : probe(p), out(o) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    // The probe can be on either side of the pair, so it is told apart by address. It belongs to
    // no ColliderBody, so only the other object may be passed to ColliderBody::Of.
    const btCollisionObject* other =
        w0->getCollisionObject() == &probe ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* collider = &ColliderBody::Of(other)->owner;
    // One collider can report several contact points, so it is added just the first time.
    if (std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
    return 0;
  }
  const btCollisionObject& probe;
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

void CastRay(const std::array<btDbvt, LayerCollisionMatrix::kLayerCount>& trees,
             btAlignedObjectArray<const btDbvtNode*>& stack, const Ray& ray, std::uint32_t treeLayers,
             LayerMask layerMask, QueryTriggerInteraction triggers, btCollisionWorld::RayResultCallback& callback) {
  btVector3 direction = ray.to - ray.from;
  direction.normalize();
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    // A zero component gets a huge inverse instead of a division by zero. For direction (0,0,-1)
    // the inverses are huge, huge and -1, and the signs 0, 0 and 1, which tell the box test which
    // side the ray enters first.
    inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
    signs[i] = inverse[i] < btScalar(0);
  }
  // With a unit direction this is the ray's length, the limit up to which the tree walk accepts
  // boxes.
  const btScalar reach = direction.dot(ray.to - ray.from);
  RayLeaves leaves(ray, layerMask, triggers, callback);
  ForEachBit(treeLayers, [&](int layer) {
    const btDbvt& tree = trees[static_cast<std::size_t>(layer)];
    if (tree.m_root == nullptr) return;
    tree.rayTestInternal(tree.m_root, ray.from, ray.to, inverse, signs, reach, btVector3(0, 0, 0), btVector3(0, 0, 0),
                         stack, leaves);
  });
}

}  // namespace

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  // The world holds no objects: it lends its narrow phase to the pair and ray tests.
  btDbvtBroadphase broadphase;
  // Declared after the three members it points to, so it is built after them and destroyed before
  // them.
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::array<btDbvt, LayerCollisionMatrix::kLayerCount> trees;  // one per layer
  btAlignedObjectArray<const btDbvtNode*> rayStack;
  std::vector<const btDbvtNode*> stack;  // of the box walks
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
  // A moved leaf goes back in near where it was rather than from the root.
  for (btDbvt& tree : bullet_->trees) tree.m_lkhd = 2;
  AssetDatabase& assets = Engine::Get().Service<AssetDatabase>();
  // Later roots arrive through this event; the call below covers the root that is set already.
  assets.OnRootChanged.AddListener(this, &PhysicsWorld::LoadSettingsOfRoot);
  LoadSettingsOfRoot();
}

void PhysicsWorld::LoadSettingsOfRoot() {
  const AssetDatabase& assets = Engine::Get().Service<AssetDatabase>();
  // With an error code, exists answers false on a failed look-up instead of throwing, so that case
  // counts as having no file.
  std::error_code ec;
  if (std::filesystem::exists(assets.Resolve(PhysicsSettings::kPath), ec) && LoadSettings(PhysicsSettings::kPath))
    return;
  // Nothing of another root's set-up is kept: without a sound file, every layer collides.
  ApplySettings(PhysicsSettings{});
}

PhysicsWorld::~PhysicsWorld() {
  if (AssetDatabase* assets = Engine::Get().FindService<AssetDatabase>())
    assets->OnRootChanged.RemoveListener(this, &PhysicsWorld::LoadSettingsOfRoot);
  // The bodies can outlive this world. Their leaves point into trees that are about to go and
  // their slots into lists that go too, so both are reset.
  for (ColliderBody* body : bodies_) {
    body->inWorld = false;
    body->leaf = nullptr;
    body->treeLayer = -1;
    body->worldSlot = -1;
    body->movingSlot = -1;
  }
}

// ---- Settings ----

bool PhysicsWorld::LoadSettings(const std::string& path) {
  try {
    AssetDatabase& assets = Engine::Get().Service<AssetDatabase>();
    LoadContext ctx(assets.Normalize(path));
    const nlohmann::json document = assets.ReadJson(path);
    // Parse has to finish before ApplySettings starts, so a file that fails halfway changes
    // neither names nor matrix.
    ApplySettings(PhysicsSettings::Parse(document, ctx));
    return true;
  } catch (const LoadException& e) {
    Log::Error("{}. Fix the physics settings file; until then the layer set-up stays as it was.", e.what());
    return false;
  }
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
  settings.ApplyLayerNames();
  // An equal matrix skips the full refresh, which would re-file and re-test every collider.
  if (settings.collisions == collisions_) return;
  collisions_ = settings.collisions;
  // Only a flag is set here, so several edits in a row cost a single RefreshAll at the next use.
  refreshAll_ = true;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  const bool before = collisions_.Collide(a, b);
  if (!collisions_.Set(a, b, collide)) throw LayerIndexException();
  if (before != collide) refreshAll_ = true;
}

// ---- Queries ----

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask layerMask,
                                                QueryTriggerInteraction triggers) {
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!ray) return std::nullopt;
  btCollisionWorld::ClosestRayResultCallback callback(ray->from, ray->to);
  // The frame's sync passes over dormant colliders, so their poses may be old. This comes before
  // the cast because it can also move leaves between trees.
  SyncDormant(layerMask);
  CastRay(bullet_->trees, bullet_->rayStack, *ray, TreesToWalk(layerMask), layerMask, triggers, callback);
  if (!callback.hasHit()) return std::nullopt;
  return MakeHit(*ray, callback.m_collisionObject, callback.m_hitNormalWorld, callback.m_closestHitFraction);
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              LayerMask layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
  out.clear();
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!ray) return;
  AllHits callback(*ray, out);
  SyncDormant(layerMask);
  CastRay(bullet_->trees, bullet_->rayStack, *ray, TreesToWalk(layerMask), layerMask, triggers, callback);
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  out.clear();
  // Refuses negative and NaN radii, while a radius of 0 is still tested as a point.
  if (!(radius >= 0.0f)) return;
  btSphereShape ball(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  Overlaps callback(probe, out);
  SyncDormant(layerMask);
  btVector3 boundsMin;
  btVector3 boundsMax;
  ball.getAabb(probe.getWorldTransform(), boundsMin, boundsMax);
  ForEachBit(TreesToWalk(layerMask), [&](int layer) {
    VisitOverlapping(layer, boundsMin, boundsMax, [&](ColliderBody& body) {
      // The walk yields candidates by their enlarged boxes. The pair test then does the exact
      // check, and the callback adds the collider if it touches the ball.
      if (Accepts(body, layerMask, triggers)) bullet_->world.contactPairTest(&probe, &body.object, callback);
    });
  });
}

void PhysicsWorld::SyncTransforms() {
  // Goes first because it settles which bodies are dormant, and SyncMoving skips bodies by that
  // flag.
  if (refreshAll_) RefreshAll();
  SyncMoving();
}

std::size_t PhysicsWorld::DormantColliderCount() const {
  return static_cast<std::size_t>(
      std::count_if(bodies_.begin(), bodies_.end(), [](const ColliderBody* b) { return b->dormant; }));
}

// ---- Frame ----

void PhysicsWorld::OnPhysics() {
  EnterFramePhase(FramePhase::PhysicsSync);
  SyncTransforms();
  EnterFramePhase(FramePhase::ContactSearch);
  FindContacts();
  EnterFramePhase(FramePhase::TriggerCallbacks);
  // The walks over changed_, touching_ and the trees are finished by now, so a handler that adds
  // or removes colliders does not disturb a loop in FindContacts.
  contacts_.Dispatch();
}

void PhysicsWorld::RefreshAll() {
  refreshAll_ = false;
  // The mask must be complete before the loop over the bodies, as Place reads it to set each
  // dormant flag. A layer whose row is 0 collides with nothing: an empty row 3 sets bit 3, value
  // 8.
  dormantLayers_ = 0;
  for (int layer = 0; layer < LayerCollisionMatrix::kLayerCount; ++layer)
    if (collisions_.Row(layer) == 0) dormantLayers_ |= 1u << layer;
  // Every pair may have changed its answer. A moving collider that wakes takes its pose at
  // the next sync, before the next search.
  for (ColliderBody* body : bodies_) {
    Place(*body);
    MarkChanged(*body);
  }
}

void PhysicsWorld::SyncMoving() {
  // Lets the next query on a dormant layer refresh the dormant colliders once more; SyncDormant
  // sets the flag again, so further queries before the next sync do not repeat the work.
  dormantSynced_ = false;
  for (std::size_t i = 0; i < moving_.size();) {
    ColliderBody& body = *moving_[i];
    // A dormant collider is looked at again only when it changes its layer.
    if (body.dormant && body.gameObject.Layer() == body.layer) {
      ++i;
      continue;
    }
    // Only moving colliders are polled like this. Static ones are not in moving_, so a change to
    // them is noticed through ApplyChangesForEngine.
    const unsigned changes = Read(body.owner, body);
    if (changes != kNone && !Apply(body, changes)) {
      RemoveForEngine(body.owner);  // moves another collider into slot i
      continue;
    }
    ++i;
  }
  // The trees take the new bounds of every collider that changed in one pass, and those
  // that moved get one pass of rebalancing, as leaves that wander far wear them down.
  for (ColliderBody* body : changed_) Place(*body);
  for (int layer = 0; layer < LayerCollisionMatrix::kLayerCount; ++layer) {
    // The shift picks the layer's bit: 4 in movedLayers_ means that only the tree of layer 2 had a
    // leaf re-fitted and is rebalanced.
    if ((movedLayers_ >> layer & 1u) != 0) bullet_->trees[static_cast<std::size_t>(layer)].optimizeIncremental(1);
  }
  movedLayers_ = 0;
}

std::uint32_t PhysicsWorld::TreesToWalk(LayerMask layerMask) {
  // The scan over every body runs only if some object changed its layer since the last scan.
  if (GameObject::LayerChanges() != layerChangesSeen_) {
    layerChangesSeen_ = GameObject::LayerChanges();
    staleLayers_ = 0;
    for (const ColliderBody* body : bodies_)
      if (body->leaf != nullptr && body->gameObject.Layer() != body->treeLayer) staleLayers_ |= 1u << body->treeLayer;
  }
  // A collider filed in tree 3 whose object is now on layer 5 must still be found by a query for
  // layer 5, so the mask 32 grows by 8 to 40. Trees walked in excess cost time but add no wrong
  // hits, since Accepts checks the live layer.
  return layerMask.value | staleLayers_;
}

void PhysicsWorld::SyncDormant(LayerMask layerMask) {
  if (refreshAll_) RefreshAll();
  // Runs at most once between two syncs, and only for a mask that includes a dormant layer.
  if (dormantSynced_ || (layerMask.value & dormantLayers_) == 0) return;
  dormantSynced_ = true;
  for (std::size_t i = 0; i < moving_.size();) {
    ColliderBody& body = *moving_[i];
    const unsigned changes = body.dormant ? Read(body.owner, body) : kNone;
    if (changes != kNone && !Apply(body, changes)) {
      RemoveForEngine(body.owner);
      // The removal has put another body into slot i, so i stays to have that one looked at too.
      continue;
    }
    // Placed at once, not in a later pass as in SyncMoving, because the query that called walks
    // the trees next.
    if (changes != kNone) Place(body);
    ++i;
  }
}

void PhysicsWorld::FindContacts() {
  // Pairs of colliders that did not change keep the answer of their last test.
  stillTouching_.clear();
  // If A changed, its pair with B is dropped here and comes back only if SearchAround finds it
  // again. That is also how the pairs of a collider that turned dormant end, as it is marked but
  // not searched around.
  for (const Touch& t : touching_)
    if (t.a->changedInSearch != search_ && t.b->changedInSearch != search_) stillTouching_.push_back(t);
  fresh_.clear();
  for (ColliderBody* body : changed_)
    if (!body->dormant && body->leaf != nullptr) SearchAround(*body);
  // stillTouching_ keeps the order of the last merged list, so sorting fresh_ is enough for the
  // merge. No pair is in both: in one neither side changed, in the other at least one did.
  std::sort(fresh_.begin(), fresh_.end());
  touching_.clear();
  std::merge(stillTouching_.begin(), stillTouching_.end(), fresh_.begin(), fresh_.end(), std::back_inserter(touching_));
  changed_.clear();
  // Unmarks every body at once: one stamped 7 counts as changed while search_ is 7 and as
  // unchanged when it is 8. It must follow the clearing of changed_, or a body could be listed
  // twice.
  ++search_;

  contacts_.Begin();
  for (const Touch& t : touching_) contacts_.Add(t.a->owner, t.b->owner);
  contacts_.End();
}

void PhysicsWorld::SearchAround(ColliderBody& moved) {
  // The row holds the layers that this body's layer collides with, so trees of other layers are
  // not walked at all.
  ForEachBit(collisions_.Row(moved.layer), [&](int layer) {
    VisitOverlapping(layer, moved.boundsMin, moved.boundsMax, [&](ColliderBody& other) {
      // Colliders of the same object make no contact with each other, and of the remaining pairs
      // only those with a trigger and a side that can move are tested.
      if (&other == &moved || &other.gameObject == &moved.gameObject) return;
      if (!other.trigger && !moved.trigger) return;
      if (other.isStatic && moved.isStatic) return;
      // Two colliders that both changed meet twice: the one at the lower address tests.
      if (other.changedInSearch == search_ && &other < &moved) return;
      // Leaves carry a margin, the cached bounds do not. Two colliders 0.3 m apart can meet in the
      // tree, and this cheap test drops them before the exact one.
      if (!BoxesOverlap(moved.boundsMin, moved.boundsMax, other.boundsMin, other.boundsMax)) return;
      if (!Touching(moved, other)) return;
      // Ordering by key stores a pair the same way whichever side found it: keys 9 and 4 become 4
      // and 9, with the bodies swapped to match. The merged list relies on that.
      const std::uint64_t a = TriggerContacts::Key(moved.owner);
      const std::uint64_t b = TriggerContacts::Key(other.owner);
      fresh_.push_back(a < b ? Touch{a, b, &moved, &other} : Touch{b, a, &other, &moved});
    });
  });
}

template <class Visit>
void PhysicsWorld::VisitOverlapping(int layer, const btVector3& boundsMin, const btVector3& boundsMax, Visit&& visit) {
  const btDbvt& tree = bullet_->trees[static_cast<std::size_t>(layer)];
  if (tree.m_root == nullptr) return;
  const btDbvtVolume box = btDbvtVolume::FromMM(boundsMin, boundsMax);
  // The stack is shared by all box walks to save allocations, so visit must not start another
  // walk: it would clear the nodes still waiting here.
  std::vector<const btDbvtNode*>& stack = bullet_->stack;
  stack.clear();
  stack.push_back(tree.m_root);
  while (!stack.empty()) {
    const btDbvtNode* node = stack.back();
    stack.pop_back();
    // A node's box encloses its children, so a miss rules out the whole branch below it.
    if (!Intersect(node->volume, box)) continue;
    if (node->isinternal()) {
      stack.push_back(node->childs[0]);
      stack.push_back(node->childs[1]);
    } else {
      visit(*static_cast<ColliderBody*>(node->data));
    }
  }
}

bool PhysicsWorld::Touching(ColliderBody& a, ColliderBody& b) {
  // A quick answer of false is final as well; only an empty optional goes on to Bullet's slower
  // pair test.
  if (const std::optional<bool> quick = PrimitiveOverlap(a.object, b.object)) return *quick;
  TouchTest test;
  bullet_->world.contactPairTest(&a.object, &b.object, test);
  return test.touching;
}

// ---- Registration ----

unsigned PhysicsWorld::Read(Collider& collider, ColliderBody& body) const {
  // Compares the live values with the cached ones and alters neither. The bits tell Apply what to
  // redo, and a body that has no shape yet reads as kShape.
  unsigned changes = kNone;
  if (body.transform.ChangeStamp() != body.stamp || collider.center != body.center) changes |= kPose;
  if (!body.shape || collider.ShapeKeyForEngine() != body.shapeKey) changes |= kShape;
  // The scale is looked at only when the stamp or centre differs, which spares colliders at rest
  // the call.
  if ((changes & kPose) != 0 && collider.WorldScale() != body.scale) changes |= kShape;
  if (body.gameObject.Layer() != body.layer || collider.isTrigger != body.trigger) changes |= kFilter;
  return changes;
}

bool PhysicsWorld::Apply(ColliderBody& body, unsigned changes) {
  Collider& collider = body.owner;
  const Transform& transform = collider.GetTransform();
  if ((changes & kShape) != 0) {
    const glm::vec3 scale = collider.WorldScale();
    ColliderShape built = collider.BuildShapeForEngine(scale);
    // Nothing in the body has been touched yet, so a failed build leaves it as it was. The callers
    // then keep the collider out of the world or remove it.
    if (!built) return false;
    // The object is pointed at the new shape before the old one is destroyed. The old shape then
    // goes ahead of the move, because a mesh shape refers to the mesh that the move replaces.
    body.object.setCollisionShape(built.shape.get());
    body.shape.shape.reset();
    body.shape = std::move(built);
    body.scale = scale;
    body.shapeKey = collider.ShapeKeyForEngine();
  }
  // A new shape redoes the pose as well, since a changed scale can shift the world position of the
  // centre.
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
  // A change of layer or trigger flag alone leaves shape and pose alone, so the bounds still hold.
  if ((changes & (kPose | kShape)) != 0)
    body.object.getCollisionShape()->getAabb(body.object.getWorldTransform(), body.boundsMin, body.boundsMax);
  // During AddForEngine the body is not in the world yet, so that method does the marking itself.
  if (body.inWorld) MarkChanged(body);
  return true;
}

void PhysicsWorld::MarkChanged(ColliderBody& body) {
  // The stamp keeps changed_ free of duplicates when a body changes several times before one
  // search.
  if (body.changedInSearch == search_) return;
  body.changedInSearch = search_;
  changed_.push_back(&body);
}

// Puts the collider's bounds into the tree of its layer (or takes them out).
void PhysicsWorld::Place(ColliderBody& body) {
  const bool onLayer = body.layer >= 0 && body.layer < LayerCollisionMatrix::kLayerCount;
  // The range is tested first so that the shift never sees a layer outside it. A body off the
  // valid layers is dormant and has no leaf, so no query finds it.
  body.dormant = !onLayer || (dormantLayers_ >> body.layer & 1u) != 0;
  const int layer = onLayer ? body.layer : -1;
  // treeLayer names the tree that holds the leaf and may lag behind layer. The leaf has to come
  // out of that old tree before it goes into the new one.
  if (body.leaf != nullptr && body.treeLayer != layer) {
    bullet_->trees[static_cast<std::size_t>(body.treeLayer)].remove(body.leaf);
    body.leaf = nullptr;
    body.treeLayer = -1;
  }
  if (layer < 0) return;
  btDbvt& tree = bullet_->trees[static_cast<std::size_t>(layer)];
  btDbvtVolume box = btDbvtVolume::FromMM(body.boundsMin, body.boundsMax);
  if (body.leaf == nullptr) {
    box.Expand(btVector3(kBoundsMargin, kBoundsMargin, kBoundsMargin));
    body.leaf = tree.insert(box, &body);
    body.treeLayer = layer;
    return;
  }
  // With the 0.5 m margin, a collider that moves 0.3 m from where its leaf was fitted is still
  // inside, so update returns false and the tree stays as it is. At 0.6 m the leaf is re-fitted
  // and the layer is flagged for rebalancing.
  if (tree.update(body.leaf, box, kBoundsMargin)) movedLayers_ |= 1u << layer;
}

void PhysicsWorld::AddForEngine(Collider& collider) {
  if (collider.IsInWorld()) return;
  // Brings dormantLayers_ up to date before Place uses it for the new body.
  if (refreshAll_) RefreshAll();
  ColliderBody& body = collider.EnsureBodyForEngine();
  // Pose and filter are forced because a body that returns to the world may match its cache, and
  // its bounds and layer must still be set. If no shape can be built, the collider stays out and
  // no list holds it.
  if (!Apply(body, Read(collider, body) | kPose | kFilter)) return;
  body.inWorld = true;
  body.isStatic = collider.IsStatic();
  body.worldSlot = static_cast<std::int32_t>(bodies_.size());
  bodies_.push_back(&body);
  Place(body);
  // Without the mark the first search would pass over the newcomer, even if it appears inside a
  // trigger.
  MarkChanged(body);
  if (body.isStatic) return;
  body.movingSlot = static_cast<std::int32_t>(moving_.size());
  moving_.push_back(&body);
}

namespace {

// Takes the body out of a list that it knows its place in, moving the last one there.
void TakeOut(std::vector<ColliderBody*>& list, std::int32_t ColliderBody::*slot, ColliderBody& body) {
  const std::int32_t at = body.*slot;
  // A static body has slot -1 in moving_, so there is nothing to take out.
  if (at < 0) return;
  const auto index = static_cast<std::size_t>(at);
  list[index] = list.back();
  // Taking A out of A, B, C moves C to slot 0 and leaves C, B. If the body is itself the last one,
  // this line writes its old slot back, so the -1 below has to come after it.
  list[index]->*slot = at;
  list.pop_back();
  body.*slot = -1;
}

}  // namespace

void PhysicsWorld::RemoveForEngine(Collider& collider) {
  ColliderBody* body = collider.BodyForEngine();
  if (body == nullptr || !body->inWorld) return;
  body->inWorld = false;
  if (body->leaf != nullptr) {
    bullet_->trees[static_cast<std::size_t>(body->treeLayer)].remove(body->leaf);
    body->leaf = nullptr;
    body->treeLayer = -1;
  }
  TakeOut(bodies_, &ColliderBody::worldSlot, *body);
  TakeOut(moving_, &ColliderBody::movingSlot, *body);
  // A body is in changed_ only while it bears the current stamp, so the linear erase is skipped
  // for the rest.
  if (body->changedInSearch == search_) std::erase(changed_, body);
  body->changedInSearch = 0;
  // The pairs hold plain pointers to bodies, so those of this one must go before the next search
  // reads them.
  std::erase_if(touching_, [body](const Touch& t) { return t.a == body || t.b == body; });
  contacts_.Forget(collider);
}

void PhysicsWorld::ApplyChangesForEngine(Collider& collider) {
  ColliderBody* body = collider.BodyForEngine();
  if (body == nullptr || !body->inWorld) return;
  // Re-entering the world also re-reads whether it moves.
  if (collider.IsStatic() != body->isStatic) {
    RemoveForEngine(collider);
    AddForEngine(collider);
    return;
  }
  const unsigned changes = Read(collider, *body);
  if (changes == kNone) return;
  // A collider that was fine may no longer build a shape, such as a mesh given a bad index, and
  // then it leaves the world.
  if (!Apply(*body, changes)) {
    RemoveForEngine(collider);
    return;
  }
  // Apply has already marked the body for the next search; placing it now lets queries find it at
  // its new bounds without waiting for a sync.
  Place(*body);
}

}  // namespace engine
