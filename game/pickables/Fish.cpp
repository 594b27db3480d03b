/*
 * Steers a fish from frame to frame and links it to capture. Init fills the statistics and
 * swimming data, from FishesConfig or from the fish's own values. Update moves it along its
 * forward axis and calls Rethink when thinkingTimer runs out; Rethink picks the speed, the next
 * interval and a heading that a tween turns towards. The detector's events switch isScared, which
 * selects the scared or the normal data. A pick ends swimming through StopSwimming, and OnDisable
 * restores the swimming state for the next use from the pool.
 */
#include "game/pickables/Fish.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/objectives/Level.h"
#include "game/pickables/FishDismemberable.h"
#include "game/pickables/FishPart.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(Fish);
GALE_REGISTER_TYPE(FishesConfig);
GALE_REGISTER_TYPE(FishPart);
GALE_REGISTER_TYPE(FishDismemberable);

void Fish::Describe(engine::TypeInfo<Fish>& t) {
  t.Base<engine::Component>();
  t.Inject("_technicalConfig", &Fish::_technicalConfig);
  t.Inject("_config", &Fish::_config);
  t.Field("FishType", &Fish::_fishType);
  t.Field("swimNormal", &Fish::swimNormal);
  t.Field("swimScared", &Fish::swimScared);
  t.Field("timeRethink", &Fish::timeRethink);
  t.Field("checkOffset", &Fish::checkOffset);
  t.Field("lyingRotationExtra", &Fish::lyingRotationExtra);
  t.Field("_pickabilityComponent", &Fish::_pickabilityComponent);
  t.Field("hurricaneDetector", &Fish::hurricaneDetector);
  t.Field("frontTR", &Fish::frontTR);
  t.Field("_partPOD", &Fish::_partPOD);
  t.Field("_pickable", &Fish::_pickable);
  t.InjectMethod<&Fish::Init>();
}

namespace {

// Facing along the horizontal part of `direction`; `fallback` when it has none.
glm::quat LookHorizontally(glm::vec3 direction, const glm::quat& fallback) {
  direction.y = 0.0f;
  // A target almost straight above or below, under 0.00001 m away horizontally, gives no usable
  // yaw, so the fallback is returned.
  if (glm::dot(direction, direction) < 1e-10f) return fallback;
  // Yaw is measured from +z towards +x, hence x before z: direction (0, 0, 1) gives 0 degrees and
  // (1, 0, 0) gives 90.
  const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
  return engine::EulerToQuat({0.0f, yaw, 0.0f});
}

}  // namespace

::Pickable* Fish::Pickable() const {
  if (::Pickable* p = _pickable.Get()) return p;
  return GetComponent<::Pickable>();
}

// ---- set-up ----

void Fish::Init() {
  if (initialized_) return;
  if (IsNull(_pickable)) _pickable = GetComponent<::Pickable>();
  ::Pickable* pickable = _pickable.Get();
  if (pickable == nullptr) {
    engine::Log::Error("Fish on '{}' has no Pickable: add one to the object", GetGameObject().Name());
    return;
  }
  // Not reached without a Pickable, so Awake can try again after an Init that failed.
  initialized_ = true;
  pickable->linkedEntity = this;
  pickable->onPick.AddListener(this, &Fish::StopSwimming);

  if (std::shared_ptr<FishStats> entry = IsNotNull(_config) ? _config->Find(_fishType) : nullptr) {
    _stats = entry;
    pickable->SetStats(entry->pickableStats);
    ApplyLogicStats(entry->logicStats);
    return;
  }
  // A negative type is the normal way to ask for the fish's own values, so only an unlisted type
  // from 0 up is reported.
  if (_fishType >= 0)
    engine::Log::Warning("Fish on '{}' has FishType {}, which FishesConfig does not list; it swims by its own values",
                         GetGameObject().Name(), _fishType);
  auto own = std::make_shared<FishStats>();
  own->pickableStats = pickable->Stats();
  // Copies the pointers, not the data: the record and the fish go on sharing the same swimming
  // data.
  own->logicStats.swimNormal = swimNormal;
  own->logicStats.swimScared = swimScared;
  own->logicStats.timeRethink = timeRethink;
  own->goldReward = 0;
  _stats = std::move(own);
}

void Fish::ApplyLogicStats(const FishStats::LogicStats& stats) {
  swimNormal = stats.swimNormal;
  swimScared = stats.swimScared;
  timeRethink = stats.timeRethink;
}

// ---- lifecycle ----

void Fish::Awake() {
  // Fish made in code or cloned without a container still link to their pickable.
  Init();
  if (const TechnicalConfig* technical = _technicalConfig.Get()) maskFishBlocker = technical->fishBlockingLayers;
  if (HurricaneDetectorTrigger* detector = hurricaneDetector.Get()) {
    detector->onDetected.runtime.AddListener(this, &Fish::BeScared);
    detector->onUndetected.runtime.AddListener(this, &Fish::BeUnscared);
    // Remembers the detector actually subscribed to, so OnDestroy unsubscribes from that one even
    // if hurricaneDetector has been changed since.
    listenedDetector_ = detector;
  }
  // A nose overrides the authored checkOffset, so the obstacle ray is measured from the real front
  // of the fish.
  if (const engine::Transform* nose = frontTR.Get()) checkOffset = nose->LocalPosition().z;
}

void Fish::OnEnable() {
  if (PickableSelfZone* zone = _pickabilityComponent.Get()) zone->ResetPickable();
  // A zone set earlier through SetPlayZone is kept; the level is searched only when there is none.
  if (IsNull(_playZone)) {
    if (const Level* level = engine::FindFirstObjectByType<Level>()) _playZone = level->PlayZone();
  }
  Rethink();
}

void Fish::OnDisable() {
  tweenRotation.Kill();
  // The binding does not survive pooling: until ZoneBind is called again, the fish turns to random
  // headings.
  _zoneBind.Reset();
  _isSwimming = true;
  isScared = false;
  hurricaneTR.Reset();
  // StopSwimming switches the detector off at capture; without this a reused fish would not notice
  // a tornado.
  if (HurricaneDetectorTrigger* detector = hurricaneDetector.Get()) detector->GetGameObject().SetActive(true);
  // A fish back from the pool flies into the funnel again at its next capture.
  if (::Pickable* p = _pickable.Get()) p->SetIsParented(false);
}

void Fish::OnDestroy() {
  if (HurricaneDetectorTrigger* detector = listenedDetector_.Get()) {
    detector->onDetected.runtime.RemoveListener(this, &Fish::BeScared);
    detector->onUndetected.runtime.RemoveListener(this, &Fish::BeUnscared);
  }
  listenedDetector_.Reset();
}

// ---- swimming ----

glm::quat Fish::NextHeading(float& seconds) const {
  const engine::Transform& self = GetTransform();
  const glm::quat current = self.Rotation();
  if (isScared) {
    // A scared fish heads directly away from the tornado. If that transform is gone, it falls
    // through to a normal turn, though Rethink still gives it the scared speed.
    if (const engine::Transform* from = hurricaneTR.Get()) {
      seconds = swimScared->timeRotation;
      return LookHorizontally(self.Position() - from->Position(), current);
    }
  }
  seconds = swimNormal->timeRotation;
  if (const IZone<glm::vec3>* zone = _zoneBind.Get())
    return LookHorizontally(zone->GetRandomPoint() - self.Position(), current);
  return engine::EulerToQuat({0.0f, engine::Random::Global().Range(0.0f, 360.0f), 0.0f});
}

void Fish::Rethink() {
  if (!_isSwimming) return;
  speedActual = isScared ? swimScared->speed : swimNormal->speed;
  thinkingTimer = engine::Random::Global().Range(timeRethink.x, timeRethink.y);
  // The previous turn has to end first, or two tweens would rotate the fish at once.
  tweenRotation.Kill();
  float seconds = 0.0f;
  const glm::quat heading = NextHeading(seconds);
  tweenRotation = engine::Tweens::Rotate(GetTransform(), heading, seconds);
}

bool Fish::IsWayClear(const glm::vec3& position, const glm::vec3& forward, float step) const {
  // The ray starts at the fish's position, so it must cover the step and the distance to the nose:
  // at 1 m/s, a 0.02 s frame and an offset of 1, it is 1.02 m long.
  if (engine::Physics::Raycast(position, forward, step + checkOffset, maskFishBlocker,
                               engine::QueryTriggerInteraction::Ignore))
    return false;
  const ZoneMono<glm::vec3>* play = _playZone.Get();
  // Tests where the step would end, not the nose. Without a play zone only the ray limits the
  // fish.
  return play == nullptr || play->IsInside(position + forward * step);
}

void Fish::Update() {
  if (!_isSwimming) return;
  thinkingTimer -= engine::Time::DeltaTime();
  if (thinkingTimer < 0.0f) Rethink();
  const float step = speedActual * engine::Time::DeltaTime();
  engine::Transform& self = GetTransform();
  const glm::vec3 forward = self.Forward();
  const glm::vec3 position = self.Position();
  if (IsWayClear(position, forward, step)) {
    self.SetPosition(position + forward * step);
    return;
  }
  // Held at the obstacle: a new heading comes within one normal turn.
  thinkingTimer = std::min(thinkingTimer, swimNormal->timeRotation);
}

// ---- fear and capture ----

bool Fish::IsStrongEnough(const Hurricane& hurricane) const {
  const PickableSelfZone* zone = _pickabilityComponent.Get();
  // Without a self zone no tornado counts as strong enough, so such a fish is never scared.
  return zone != nullptr && zone->IsStrongEnough(hurricane);
}

void Fish::BeScared() {
  // A captured fish has nothing left to flee.
  if (!_isSwimming) return;
  const HurricaneDetectorTrigger* detector = hurricaneDetector.Get();
  if (detector == nullptr) return;
  const Hurricane* h = detector->LastDetected().Get();
  if (h == nullptr || !IsStrongEnough(*h)) return;
  isScared = true;
  // Must be set, along with isScared, before Rethink, which reads both to choose the escape
  // heading.
  hurricaneTR = &h->GetTransform();
  Rethink();
}

// No Rethink here: the fish keeps its scared speed and heading until the timer next runs out.
void Fish::BeUnscared() { isScared = false; }

void Fish::StopSwimming() {
  // Repeated calls do nothing. Once _isSwimming is false, Update, Rethink and BeScared all return
  // early, until OnDisable sets it again.
  if (!_isSwimming) return;
  tweenRotation.Kill();
  _isSwimming = false;
  isScared = false;
  if (HurricaneDetectorTrigger* detector = hurricaneDetector.Get()) detector->GetGameObject().SetActive(false);
}
