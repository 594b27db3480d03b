// The beach: while the tornado hovers over it carrying fish, it takes the fish out one at
// a time at a fixed rhythm and throws each onto a walkable point of the sand, where it lies
// until the villagers have carried it off part by part, each part worth its share of the
// fish's gold. Authored once per level with its trigger-volume detector and landing area.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/tornado/HurricaneDetectorTrigger.h"
#include "game/zones/ZoneMono.h"
#include "services/pool/ObjectPoolController.h"

class Fish;
class FishPart;
class Hurricane;

class FishAcceptZone : public engine::Component {
 public:
  // One fish accepted by the zone: in flight, then lying until its last part is taken.
  // Its counts change only through the zone, which keeps assignedWorkers <= partsLeft: a
  // lying fish then never runs out of parts while a villager is still on its way to it.
  class LyingFishData {
   public:
    engine::Ref<Fish> fish;
    engine::Ref<engine::Transform> point;  // where villagers walk to: the fish itself
    engine::Ref<FishAcceptZone> zone;

    int ProfitLeft() const { return profitLeft; }            // gold not yet handed out in parts
    int PartsLeft() const { return partsLeft; }              // parts not yet taken
    int AssignedWorkers() const { return assignedWorkers; }  // villagers on their way for a part
    bool HasUnclaimedPart() const { return assignedWorkers < partsLeft; }

   private:
    friend class FishAcceptZone;
    int profitLeft = 0;
    int partsLeft = 0;
    int assignedWorkers = 0;
  };
  using Entry = std::shared_ptr<LyingFishData>;

  // m: how far from a drawn point of the landing area the sand may be.
  static constexpr float kLandingReach = 5.0f;
  // Drawn points tried before the beach counts as having no walkable sand.
  static constexpr int kLandingTries = 8;

  engine::Ref<ToolsAndMechanics::ObjectPool::ObjectPoolController> poolController;  // injected
  engine::Event<> onFishPlaced;  // a thrown fish has landed and waits for villagers

  float _timeFishAccept = 0.5f;   // s, > 0: the throw's duration
  float _timeAcceptDelay = 0.2f;  // s, >= 0: between two fish taken from the tornado
  engine::Ref<HurricaneDetectorTrigger> detector;  // when unset, the one on the same object
  engine::Ref<ZoneMono<glm::vec3>> _zone;          // the landing area

  // Throwing
  // Throws a fish that has already left the tornado.
  void AcceptFish(Fish& fish);

  // Villagers: the claims on the parts of lying fish
  // The lying fish nearest to `sourceTR` with an unclaimed part (the earliest landed on
  // ties), or none. It claims nothing: ClaimPart does.
  Entry GetFreeLyingFish(const engine::Transform& sourceTR) const;
  // Claims one part for a villager on its way; false when the fish no longer lies here or
  // every part left is claimed.
  bool ClaimPart(const Entry& lyingFishData);
  // Gives a claim back (a villager that gives up or is gone); nothing when it has none.
  void ReleaseClaim(const Entry& lyingFishData);
  // Hands out one part of a lying fish, inactive at the origin, worth its share of the
  // gold, and uses up the asker's claim, so a part that cannot be made leaves no claim
  // behind. None when the fish no longer lies here (one gone from the sand leaves now).
  FishPart* SpawnPartFrom(const Entry& lyingFishData);
  // Whether the fish of the entry still lies on this beach.
  bool IsLying(const Entry& lyingFishData) const;

  // State
  const std::vector<Entry>& LyingFish() const { return _lyingFish; }
  const std::vector<Entry>& UpcomingFish() const { return _upcomingFish; }
  int PartsLeft() const;
  float TimerAcceptDelay() const { return timerAcceptDelay; }
  engine::Ref<Hurricane> HeldHurricane() const { return _hurricane; }

  // The zone's own wiring
  void HurricaneInside();
  void HurricaneLeft();
  void FishFlightEnd(const Entry& lyingFish);

  // Lifecycle
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<FishAcceptZone>& t);

 private:
  std::optional<glm::vec3> FindLandingPoint() const;
  // A lying fish whose object was destroyed or put away leaves the beach with its claims.
  void DropGoneFish();
  void Throw(Fish& fish, const glm::vec3& landing);

  std::vector<Entry> _lyingFish;
  std::vector<Entry> _upcomingFish;
  engine::Ref<Hurricane> _hurricane;
  float timerAcceptDelay = 0.0f;
  engine::Ref<HurricaneDetectorTrigger> listenedDetector_;
  bool warnedNoLanding_ = false;
 private:
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<FishAcceptZone>::Member listed_{this};
};
