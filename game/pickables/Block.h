// A building block of a type: lies in a source zone, is captured by the tornado and taken
// out by a building site that still needs its type, then flies into its slot. The entity
// next to a Pickable of type Block; its statistics come from BlockConfiguration by type.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/BlockConfiguration.h"
#include "game/pickables/BlockPoint.h"
#include "game/pickables/BlockStats.h"
#include "game/pickables/IPickable.h"

class Block : public engine::Component, public IPickable {
 public:
  static constexpr float defaultMass = 0.1f;  // mass given to statistics whose Mass is not above 0
  static constexpr float flightTime = 0.25f;  // s, the flight into the construction

  engine::Ref<BlockConfiguration> _blockConfiguration;  // injected; may be missing

  int BlockType() const { return _blockType; }
  void SetBlockType(int type) { _blockType = type; }
  ::Pickable* Pickable() const override;
  bool IsPicked() const { return _isPicked; }
  engine::Ref<BlockStats> Stats() const { return _stats; }

  void Init();
  void Pick();
  // Taken over by a building site: becomes its child, keeping the world pose.
  void SetOnSite(engine::Transform& site);
  void MoveToPoint(const BlockPoint& point);

  void Awake() override;

  static void Describe(engine::TypeInfo<Block>& t);

 private:
  engine::Routine MovingToPoint(BlockPoint point);

  int _blockType = 0;
  engine::Ref<::Pickable> _pickable;
  bool _isPicked = false;
  engine::Ref<BlockStats> _stats;
  bool initialized_ = false;
};
