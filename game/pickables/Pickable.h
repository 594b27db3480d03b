// Makes a scene object capturable by the tornado: its kind, its capture statistics, the
// placement the tornado gave it, whether the catch volume touches it and whether it
// orbits yet. Sits next to the entity component (trash, gold, block, fish, enemy), which
// links itself here and listens to the capture events; the tornado and zones call it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/IPickable.h"
#include "game/pickables/PickableInHurricaneData.h"
#include "game/pickables/PickableStats.h"
#include "game/pickables/PickableType.h"
#include "util/TechnicalConfig.h"

class Hurricane;

class Pickable : public engine::Component {
 public:
  engine::Ref<TechnicalConfig> _technicalConfig;  // injected; the caught-items layer

  engine::Event<Hurricane&> onPreparation;  // at capture, after the placement was drawn
  engine::Event<> onPick;                   // at capture, after the layer switch
  engine::Event<> onDrop;                   // at release, after the layer was restored

  ::PickableType PickableType = ::PickableType::Trash;
  engine::Ref<IPickable> linkedEntity;  // the entity on this object; set by the entity

  // Statistics: missing statistics make the pickable uncapturable.
  engine::Ref<PickableStats> Stats() const { return _stats; }
  void SetStats(engine::Ref<PickableStats> stats) { _stats = stats; }

  // Placement in the tornado, drawn at capture.
  float HeightInHurricane() const { return data_.HeightInHurricane; }
  void SetHeightInHurricane(float v) { data_.HeightInHurricane = v; }
  float DistanceInHurricane() const { return data_.DistanceInHurricane; }
  void SetDistanceInHurricane(float v) { data_.DistanceInHurricane = v; }
  float OrbitalSpeedInHurricane() const { return data_.OrbitalSpeedInHurricane; }
  void SetOrbitalSpeedInHurricane(float v) { data_.OrbitalSpeedInHurricane = v; }
  float LinearSpeedInHurricane() const { return data_.LinearSpeedInHurricane; }
  void SetLinearSpeedInHurricane(float v) { data_.LinearSpeedInHurricane = v; }
  bool IsParented() const { return data_.IsParented; }
  void SetIsParented(bool v) { data_.IsParented = v; }
  PickableInHurricaneData InHurricaneData() const { return data_; }
  void SetInHurricaneData(const PickableInHurricaneData& data) { data_ = data; }

  // True while a collider is in trigger contact; the last enter or exit wins.
  bool IsTouched() const { return isTouched_; }
  void SetIsTouched(bool touched) { isTouched_ = touched; }
  int LayerCache() const { return layerCache; }

  // Capture and release, called by the tornado.
  void PrepareForHurricane(Hurricane& hurricane);
  void Pick();
  // Becomes a child of the tornado, keeping its world pose, and orbits from then on.
  void SetParent(engine::Transform& hurricane);
  void Drop();
  // Moves the objects of every renderer below this one (inactive ones too) to `layer`.
  void SetLayerToAllRenderers(int layer);

  // Lifecycle
  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<Pickable>& t);

 private:
  int CaughtItemsLayer();

  engine::Ref<PickableStats> _stats;
  int layerCache = 0;
  PickableInHurricaneData data_;
  bool isTouched_ = false;
};
