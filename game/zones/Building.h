// The plain source zone: its pickables are the pickable parts found under it (blocks in
// the test and level scenes). Placed in level scenes with a trigger volume. It hands over
// a block only while a switched-on building site still waits for one of its type; a block
// the tornado touches but may not take gives a shake, once per touch, so the refusal shows.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/zones/PickableZoneBase.h"

class Block;

class Building : public PickableZoneBase {
 public:
  // The nearest touched pickable, passing over blocks no site waits for.
  IPickable* FindPickable() override;
  void Update() override;

  // Blocks refused since the tornado last began to touch them.
  int RefusedCount() const { return static_cast<int>(refused_.size()); }

  static constexpr float kRefusalPunch = 0.35f;  // share of the block's size the shake swings by
  static constexpr float kRefusalTime = 0.45f;   // s

  static void Describe(engine::TypeInfo<Building>& t) { t.Base<PickableZoneBase>(); }

 private:
  void Refuse(const Block& block);
  void ForgetUntouched();

  std::vector<engine::Ref<Block>> refused_;
};
