// A source zone: a trigger volume holding pickables that it hands to the tornado one at a
// time while the tornado is inside, nearest to the funnel's top first, each once the drain
// power built up covers its mass. Placed in level scenes; trash zones, the gold pile and
// self zones derive from it; the tornado lists it while it drains.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/IPickable.h"
#include "game/zones/IPickableSource.h"
#include "game/zones/IPowerRequiring.h"

class Hurricane;

class PickableZoneBase : public engine::Component, public IPickableSource, public IPowerRequiring {
 public:
  engine::Delegate<> onGrab;  // after each hand-over; tutorials combine their listeners in
  int requeredPower = 1;      // tornado power needed, from 1 (power N = Force level N − 1)

  // State
  int RequiredPower() const override { return requeredPower; }
  const std::vector<engine::Ref<IPickable>>& Pickables() const { return _pickables; }
  engine::Ref<Hurricane> LinkedHurricane() const { return _hurricane; }
  float AccumulatedPower() const { return accumulatedPower; }
  float GatherPower() const { return gatherPower; }
  // Whether the run report's "zones" lists it; zones carried by a pickable report elsewhere.
  virtual bool ListedInZonesReport() const { return true; }

  // Set-up
  virtual void Initialize() {}
  virtual void UpdateDrainTime();
  // Collects the pickables on this object and its active descendants, in hierarchy order.
  virtual void InitPickables();

  // Linking
  bool IsStrongEnough(const Hurricane& hurricane) const;
  virtual void LinkHurricane(Hurricane& hurricane);
  virtual void UnlinkHurricane();

  // IPickableSource
  IPickable* FindPickable() override;
  void GrabPickable(IPickable* pickable) override;
  bool IsExhausted() const override { return _pickables.empty(); }

  // Lifecycle
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() final;

  static void Describe(engine::TypeInfo<PickableZoneBase>& t);

 protected:
  // The touched pickable nearest to the linked tornado's top point; the earlier on ties.
  IPickable* FindNearestTouched() const;

  std::vector<engine::Ref<IPickable>> _pickables;
  engine::Ref<Hurricane> _hurricane;
  float accumulatedPower = 0.0f;
  float gatherPower = 0.0f;

 private:
  static void RegisterReport();
 private:
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<PickableZoneBase>::Member listed_{this};
};
