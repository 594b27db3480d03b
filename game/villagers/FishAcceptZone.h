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
  struct LyingFishData {
    engine::Ref<Fish> fish;
    engine::Ref<engine::Transform> point;  // where villagers walk to: the fish itself once thrown
    int profitLeft = 0;                    // gold not yet handed out in parts
    int partsLeft = 0;                     // parts not yet taken
    int assignedWorkers = 0;               // villagers on their way for a part, <= partsLeft
    engine::Ref<FishAcceptZone> zone;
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
  engine::Ref<engine::Transform> rootPoints;       // unused; kept for the authored data
  engine::Ref<ZoneMono<glm::vec3>> _zone;          // the landing area

  // Throwing
  // Throws a fish that has already left the tornado.
  void AcceptFish(Fish& fish);
  bool IsCanAcceptFish(const Fish& fish) const;

  // Villagers
  // The lying fish nearest to `sourceTR` with an unclaimed part (the earliest landed on
  // ties), or none. The caller claims the part itself.
  Entry GetFreeLyingFish(const engine::Transform& sourceTR) const;
  // Hands out one part of a lying fish, inactive at the origin, worth its share of the
  // gold; none (and nothing changes) when the fish no longer lies here.
  FishPart* SpawnPartFrom(const Entry& lyingFishData);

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
  void Throw(Fish& fish, const glm::vec3& landing);

  std::vector<Entry> _lyingFish;
  std::vector<Entry> _upcomingFish;
  engine::Ref<Hurricane> _hurricane;
  float timerAcceptDelay = 0.0f;
  engine::Ref<HurricaneDetectorTrigger> listenedDetector_;
  bool warnedNoLanding_ = false;
};
