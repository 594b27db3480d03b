// The pile where villagers drop the gold they bring: pieces jump onto the lowest stack
// nearest to where they were dropped and, once landed, the tornado drains the pile from
// the top of a stack. A source zone of level scenes; GoldPileFiller hands it the level's
// authored gold through AcceptGold, and TotalGold and onGoldAdded tell what it holds.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/zones/PickableZoneBase.h"

class Gold;

class GoldPile : public PickableZoneBase {
 public:
  engine::Event<> onGoldAdded;           // each time a piece has landed
  float _timeAcceptGold = 0.3f;          // s, a piece's jump onto its stack, > 0
  float _extraVerticalSpacing = 0.1f;    // m between stacked pieces, >= 0
  std::vector<engine::Ref<engine::Transform>> subpiles;  // base points of the stacks, at least one

  int TotalGold() const { return _goldTotal; }
  const std::vector<std::vector<engine::Ref<Gold>>>& GoldStacks() const { return goldStacks; }

  void AcceptGold(Gold& gold);
  void RemoveGold(Gold& gold);

  // The top piece of the stack whose touched, landed piece is nearest to the funnel's top.
  IPickable* FindPickable() override;
  // Always false: the pile links as a draining source even when empty.
  bool IsExhausted() const override { return false; }

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<GoldPile>& t);

 private:
  struct PickListener {
    engine::Ref<Gold> gold;
    engine::Delegate<> listener;
  };

  std::size_t ChooseStack(const glm::vec3& dropPoint) const;
  void Land(Gold& gold);
  void OnGoldPicked(Gold& gold);
  bool HasLanded(Gold& gold) const;

  std::vector<std::vector<engine::Ref<Gold>>> goldStacks;
  std::vector<PickListener> pickListeners_;
  int _goldTotal = 0;
};
