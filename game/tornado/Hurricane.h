// The player's tornado: holds the captured pickables and the capacity count, flies each
// capture to its place in the funnel and carries it around the axis every frame, and keeps
// the catch radius in step with the Capacity upgrade. One per level scene; source zones
// hand pickables over with TakePickable, sinks look in with the queries and RemovePickable.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/DecalProjector.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/UpgradeSystem.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/HurricaneStats.h"
#include "game/zones/IPickableSource.h"
#include "util/Exceptions.h"

class Hurricane : public engine::Component {
 public:
  using UpgradeKeys = Tarvell::Upgrade::UpgradeKeys;
  static constexpr float epsilon = 0.001f;  // m², arrival threshold on the squared distance

  engine::Ref<HurricaneStats> _stats;                          // injected
  engine::Ref<Tarvell::Upgrade::UpgradeSystem> _upgradeSystem;  // injected
  engine::Event<> onCapacityChange;  // the used or the maximum capacity may have changed

  float _windSpeed = 1.0f;  // common factor of flying and orbit speeds, > 0
  // Orbit-radius factor over the normalised height (0 = lowest orbit, 1 = highest), > 0.
  engine::AnimationCurve heightToWidth = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::CapsuleCollider> _collider;  // the catch volume (a trigger); may be missing
  engine::Ref<engine::DecalProjector> _projector;  // the catch radius drawn on the ground; may be missing
  // The piece the ring is drawn for: the ring's edge is where a ball of this radius (m),
  // its centre this high above the tornado's foot (m, below when negative), first touches
  // the catch volume. A bottle floating just under the water line: pieces that are larger
  // or lie higher are reached a little further out.
  float _ringPieceRadius = 0.35f;
  float _ringPieceHeight = -0.2f;

  // Properties
  engine::Ref<HurricaneStats> Stats() const { return _stats; }
  int CapacityUsed() const { return _usedCapacity; }
  int CapacityMax() const { return _maxCapacity; }
  bool IsFull() const { return _usedCapacity >= _maxCapacity; }
  glm::vec3 TopPoint() const { return GetCenterPoint(_heightLimit.y); }
  glm::vec2 HeightLimit() const { return _heightLimit; }
  const std::vector<engine::Ref<Pickable>>& PickedObjects() const { return _pickedObjs; }
  const std::vector<engine::Ref<IPickableSource>>& CurrentlyDraining() const { return currentlyDraining; }
  // Run statistics: captures of a kind since start, and the highest used capacity so far.
  int TakenTotal(PickableType type) const;
  int MaxCapacityUsed() const { return maxCapacityUsed_; }

  // Set-up
  void Init();
  void Initialize();
  void ApplyUpgrade(UpgradeKeys key);
  void ApplyUpgradeCapacity();
  // The catch volume's radius (m); the ring follows the reach it gives.
  void SetRadius(float value);
  // How far from the axis (m, horizontally) the catch volume touches a ball of
  // `pieceRadius` whose centre is `pieceHeight` above the tornado's foot; 0 when it never
  // does. Without a catch volume, the catch radius of the current Capacity level.
  float CatchReach(float pieceRadius, float pieceHeight) const;
  // The same for the catch volume at another catch radius (m): what a Capacity level gives.
  float CatchReachFor(float catchRadius, float pieceRadius, float pieceHeight) const;
  float RingRadiusFor(float catchRadius) const { return CatchReachFor(catchRadius, _ringPieceRadius, _ringPieceHeight); }
  // The radius the ring on the ground is drawn with (m): the reach for the ring's piece.
  float RingRadius() const { return CatchReach(_ringPieceRadius, _ringPieceHeight); }

  // Funnel geometry
  glm::vec3 GetCenterPoint(float height) const;
  float RelativeHeightNorm(float height) const;
  float RadialByHeightMulti(float height) const;

  // Capture and release
  bool IsCanTake(const Pickable* pickable) const;
  bool TakePickable(Pickable* pickable);
  void RemovePickable(Pickable& pickable);
  void RemovePickable(IPickable& pickable);
  void RemoveFirstPickables();

  // Queries, in capture order.
  template <class Predicate>
  Pickable* GetPickable(const Predicate& match) const;
  // Of all matches the one with the highest value; the earlier captured on ties.
  template <class Predicate, class Valuation>
  Pickable* GetPickable(const Predicate& match, const Valuation& value) const;
  // The first match's entity; nullptr when none matches or it has no entity. Throws
  // InvalidCastException when the entity is of another type.
  template <class Entity, class Predicate>
  Entity* GetPickable(const Predicate& match) const;
  template <class Predicate>
  std::vector<Pickable*> GetPickables(const Predicate& match) const;

  // Draining sources
  void TryStartDraining(IPickableSource* source);
  void StopDraining(IPickableSource* source);

  // Lifecycle
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<Hurricane>& t);

 private:
  void ReportWindSpeed();
  void MoveCaptured(Pickable& p, float dt, engine::Transform& self);
  // Forgets the capture at `index` and gives its room back.
  void ReleaseAt(std::size_t index);
  void Unsubscribe();
  void RegisterReport();

  std::vector<engine::Ref<Pickable>> _pickedObjs;
  // What each capture took, beside _pickedObjs: a capture destroyed while caught has no
  // statistics left to say how much room to give back.
  std::vector<int> _pickedCapacity;
  int _maxCapacity = 0;
  int _usedCapacity = 0;
  std::vector<engine::Ref<IPickableSource>> currentlyDraining;
  glm::vec2 _heightLimit{0.0f, 1.0f};
  engine::Ref<Tarvell::Upgrade::UpgradeSystem> subscribedTo_;
  std::array<int, 4> takenTotal_{};
  int maxCapacityUsed_ = 0;
  // Where the last frame left the tornado, for the speed the wind sound follows.
  std::optional<glm::vec3> lastPosition_;
  // Lets what looks for it every frame (the autopilot) find it without walking the scenes.
  engine::InstanceList<Hurricane>::Member listed_{this};
};

template <class Predicate>
Pickable* Hurricane::GetPickable(const Predicate& match) const {
  for (const auto& ref : _pickedObjs) {
    Pickable* p = ref.Get();
    if (p != nullptr && match(*p)) return p;
  }
  return nullptr;
}

template <class Predicate, class Valuation>
Pickable* Hurricane::GetPickable(const Predicate& match, const Valuation& value) const {
  Pickable* best = nullptr;
  float bestValue = 0.0f;
  for (const auto& ref : _pickedObjs) {
    Pickable* p = ref.Get();
    if (p == nullptr || !match(*p)) continue;
    const float v = value(*p);
    if (best != nullptr && !(v > bestValue)) continue;
    best = p;
    bestValue = v;
  }
  return best;
}

template <class Entity, class Predicate>
Entity* Hurricane::GetPickable(const Predicate& match) const {
  Pickable* p = GetPickable(match);
  if (p == nullptr) return nullptr;
  IPickable* entity = p->linkedEntity.Get();
  if (entity == nullptr) return nullptr;
  auto* typed = dynamic_cast<Entity*>(entity);
  if (typed == nullptr) throw InvalidCastException();
  return typed;
}

template <class Predicate>
std::vector<Pickable*> Hurricane::GetPickables(const Predicate& match) const {
  std::vector<Pickable*> found;
  for (const auto& ref : _pickedObjs) {
    Pickable* p = ref.Get();
    if (p != nullptr && match(*p)) found.push_back(p);
  }
  return found;
}
