// The collision world of the running engine (Bullet, collision only: bounds trees and
// narrow phase, no dynamics). An engine service, created on first use; enabled colliders
// join it and leave it themselves. In the physics phase of each frame it syncs the
// colliders whose transforms moved, finds the trigger contacts and makes their enter/exit
// callbacks. Game code reaches it through the Physics shorthands.
//
// Each layer has its own bounds tree, so a contact search only looks where a moved
// collider's layer collides; pairs of colliders that did not change keep their last answer,
// and pairs of two static colliders are never tested. A collider whose layer collides with
// nothing costs nothing per step beyond a look at its layer: its bounds follow it only when
// a query whose mask holds its layer needs them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerContacts.h"

class btCollisionWorld;
class btVector3;

namespace engine {

class Collider;
class ColliderBody;

// A layer index outside 0-31.
class LayerIndexException : public std::out_of_range {
 public:
  LayerIndexException() : std::out_of_range("Layer index is outside 0-31") {}
};

class PhysicsWorld final : public EngineService {
 public:
  // Reads config/Physics.json from the AssetDatabase's root when the file is there.
  PhysicsWorld();
  ~PhysicsWorld() override;

  // Settings
  // False (with an error in the log naming file and JSON path) when the file is missing
  // or bad; the settings in use then stay as they are.
  bool LoadSettings(const std::string& path);
  // The settings of the asset root as it is now, or every layer colliding when it has none
  // or a broken one (logged). Run at creation and whenever the root changes.
  void LoadSettingsOfRoot();
  void ApplySettings(const PhysicsSettings& settings);
  const LayerCollisionMatrix& Collisions() const { return collisions_; }
  bool LayersCollide(int a, int b) const { return collisions_.Collide(a, b); }
  void SetLayerCollision(int a, int b, bool collide);

  // Queries see the colliders as of the last physics step or SyncTransforms, and colliders
  // enabled since then; those on layers that collide with nothing as of the first query
  // after that.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    LayerMask layerMask, QueryTriggerInteraction triggers);
  // Every collider along the ray once (its nearest hit), nearest first; out is replaced.
  void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
  // The colliders that overlap the ball; out is replaced.
  void OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask, QueryTriggerInteraction triggers,
                     std::vector<Collider*>& out);
  // Hands the moved colliders to Bullet now rather than at the next physics step.
  void SyncTransforms();

  // State
  std::size_t ColliderCount() const { return bodies_.size(); }
  std::size_t MovingColliderCount() const { return moving_.size(); }
  // Colliders whose layer collides with nothing (counted among the colliders).
  std::size_t DormantColliderCount() const;
  std::size_t ContactCount() const { return contacts_.Count(); }
  bool InContact(const Collider& a, const Collider& b) const { return contacts_.Contains(a, b); }

  // Engine only
  void OnPhysics() override;
  void AddForEngine(Collider& collider);
  void RemoveForEngine(Collider& collider);
  void ApplyChangesForEngine(Collider& collider);

 private:
  struct Bullet;
  enum Change : unsigned { kNone = 0, kPose = 1, kShape = 2, kFilter = 4 };

  // A pair that touched, ordered as the trigger contacts keep theirs.
  struct Touch {
    std::uint64_t low;
    std::uint64_t high;
    ColliderBody* a;
    ColliderBody* b;
    friend bool operator<(const Touch& x, const Touch& y) {
      return x.low != y.low ? x.low < y.low : x.high < y.high;
    }
  };

  unsigned Read(Collider& collider, ColliderBody& body) const;
  bool Apply(ColliderBody& body, unsigned changes);
  void Place(ColliderBody& body);
  void MarkChanged(ColliderBody& body);
  void RefreshAll();
  void SyncMoving();
  void SyncDormant(LayerMask layerMask);
  // The layers whose trees a query with this mask must walk: the mask's own, and those
  // holding a collider whose object has changed its layer since it was filed.
  std::uint32_t TreesToWalk(LayerMask layerMask);
  void FindContacts();
  void SearchAround(ColliderBody& moved);
  bool Touching(ColliderBody& a, ColliderBody& b);
  template <class Visit>
  void VisitOverlapping(int layer, const btVector3& boundsMin, const btVector3& boundsMax, Visit&& visit);

  std::unique_ptr<Bullet> bullet_;
  LayerCollisionMatrix collisions_ = LayerCollisionMatrix::AllCollide();
  std::uint32_t dormantLayers_ = 0;  // layers that collide with nothing, as a mask value
  std::uint32_t movedLayers_ = 0;    // layers whose tree had leaves moved since the last sync
  std::vector<ColliderBody*> bodies_;
  std::vector<ColliderBody*> moving_;
  std::vector<ColliderBody*> changed_;  // since the last contact search
  std::vector<Touch> touching_;         // the pairs that touched at the last search, sorted
  std::vector<Touch> stillTouching_;    // this search's pairs that kept their answer
  std::vector<Touch> fresh_;            // this search's pairs of a collider that changed
  TriggerContacts contacts_;
  std::uint64_t search_ = 1;  // number of the next contact search
  bool refreshAll_ = false;
  bool dormantSynced_ = true;
  std::uint64_t layerChangesSeen_ = ~std::uint64_t{0};
  std::uint32_t staleLayers_ = 0;  // trees that may hold a collider filed under an old layer
};

}  // namespace engine
