// A fish: swims straight ahead in the water of its fish zone, turning now and then towards
// a new point of the zone; flees a tornado strong enough to take it; never swims into
// blocking geometry or out of the play zone. The entity next to a Pickable of type Fish,
// drained through its own PickableSelfZone. Pooled; fish zones spawn and bind it.
#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/pickables/FishStats.h"
#include "game/pickables/FishSwimmingData.h"
#include "game/pickables/FishesConfig.h"
#include "game/pickables/IPickable.h"
#include "game/tornado/HurricaneDetectorTrigger.h"
#include "game/zones/IZone.h"
#include "game/zones/PickableSelfZone.h"
#include "game/zones/ZoneMono.h"
#include "services/pool/PoolableObjectData.h"
#include "util/TechnicalConfig.h"

class Hurricane;

class Fish : public engine::Component, public IPickable {
 public:
  using SwimmingData = FishSwimmingData;

  engine::Ref<TechnicalConfig> _technicalConfig;  // injected; the blocking layers
  engine::Ref<FishesConfig> _config;              // injected

  std::shared_ptr<SwimmingData> swimNormal = std::make_shared<SwimmingData>();
  std::shared_ptr<SwimmingData> swimScared = std::make_shared<SwimmingData>();
  glm::vec2 timeRethink{1.0f, 3.5f};    // s, range of the time between two changes of heading (min, max)
  float checkOffset = 1.0f;             // m the obstacle ray reaches past the step; the nose's local z
  glm::quat lyingRotationExtra{1.0f, 0.0f, 0.0f, 0.0f};  // added when it is laid on the beach
  engine::Ref<PickableSelfZone> _pickabilityComponent;    // the fish's own zone
  engine::Ref<HurricaneDetectorTrigger> hurricaneDetector;  // notices the tornado; may be missing
  engine::Ref<engine::Transform> frontTR;                   // the nose; may be missing

  // Properties
  // Index into FishesConfig; -1 (or outside the list) keeps the fish's own editor values.
  int FishType() const { return _fishType; }
  void SetFishType(int type) { _fishType = type; }
  ::Pickable* Pickable() const override;
  engine::Ref<ToolsAndMechanics::ObjectPool::PoolableObjectData> PartPOD() const { return _partPOD; }
  const std::shared_ptr<FishStats>& Stats() const { return _stats; }
  bool IsSwimming() const { return _isSwimming; }
  bool IsScared() const { return isScared; }
  float SpeedActual() const { return speedActual; }
  float ThinkingTimer() const { return thinkingTimer; }
  engine::LayerMask MaskFishBlocker() const { return maskFishBlocker; }
  engine::Ref<IZone<glm::vec3>> BoundZone() const { return _zoneBind; }
  engine::Ref<ZoneMono<glm::vec3>> PlayZone() const { return _playZone; }
  engine::Tween TweenRotation() const { return tweenRotation; }

  // Set-up
  void Init();
  // The zone whose random points it swims to; fish zones bind the fish they spawn.
  void ZoneBind(engine::Ref<IZone<glm::vec3>> zone) { _zoneBind = zone; }
  // Swims by the given record from now on, sharing its swimming data.
  void ApplyLogicStats(const FishStats::LogicStats& stats);
  // The play zone it may not leave; found in the loaded level when it is enabled.
  void SetPlayZone(engine::Ref<ZoneMono<glm::vec3>> zone) { _playZone = zone; }

  // Behaviour
  // Whether that tornado could drain it (its self zone's power rule).
  bool IsStrongEnough(const Hurricane& hurricane) const;
  void StopSwimming();
  void BeScared();
  void BeUnscared();
  // A new heading and speed, and a new time until the next one; only while swimming.
  void Rethink();

  // Lifecycle
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<Fish>& t);

 private:
  // The turn of a rethink: where to look and how long to take.
  glm::quat NextHeading(float& seconds) const;
  bool IsWayClear(const glm::vec3& position, const glm::vec3& forward, float step) const;

  int _fishType = -1;
  engine::Ref<ToolsAndMechanics::ObjectPool::PoolableObjectData> _partPOD;
  std::shared_ptr<FishStats> _stats;
  bool _isSwimming = true;
  bool isScared = false;
  float speedActual = 0.0f;
  float thinkingTimer = 0.0f;
  engine::LayerMask maskFishBlocker{1u << 9};
  engine::Ref<engine::Transform> hurricaneTR;
  engine::Tween tweenRotation;
  engine::Ref<IZone<glm::vec3>> _zoneBind;
  engine::Ref<ZoneMono<glm::vec3>> _playZone;
  engine::Ref<::Pickable> _pickable;
  bool initialized_ = false;
  engine::Ref<HurricaneDetectorTrigger> listenedDetector_;
 private:
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<Fish>::Member listed_{this};
};
