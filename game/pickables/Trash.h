// A piece of trash: once the tornado captures it, it spirals up the funnel to a little
// above the highest orbit and vanishes there, leaving the tornado, with an optional effect.
// The entity next to a Pickable of type Trash; placed in trash zones; Gold derives from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "game/pickables/IPickable.h"
#include "services/pool/ObjectPoolController.h"
#include "services/pool/PoolableObjectData.h"

class Hurricane;

class Trash : public engine::Component, public IPickable {
 public:
  static constexpr float extraOffset = 1.0f;  // m above the highest orbit where it vanishes

  engine::Ref<ToolsAndMechanics::ObjectPool::ObjectPoolController> poolController;  // injected
  float disappearTime = 3.0f;       // s, the fixed part of the rise time, > 0
  float timeSpeedBallance = 0.2f;   // 0–1: weight of the fixed time against the speed-based time
  engine::Ref<ToolsAndMechanics::ObjectPool::PoolableObjectData> disappearVFX;  // may be missing

  // IPickable
  ::Pickable* Pickable() const override;
  // The flying speed drawn at capture, which is also how fast it climbs.
  float AscensionSpeed() const;
  bool IsPicked() const { return _isPicked; }
  engine::Sequence RiseSequence() const { return riseSeq; }

  virtual void Init();
  virtual void OnPick();
  virtual void OnPreparation(Hurricane& hurricane);
  virtual void Disappear();

  // Lifecycle
  void Awake() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<Trash>& t);

 protected:
  engine::Ref<::Pickable> _pickable;
  engine::Sequence riseSeq;
  bool _isPicked = false;
  engine::Ref<Hurricane> _hurricane;

 private:
  bool initialized_ = false;
};
