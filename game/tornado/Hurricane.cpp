/*
 * Keeps two parallel lists, the captures and the room each one took, and a used total that rises
 * on taking and falls on release. Each frame a capture is either flown towards its orbit or, once
 * parented to the tornado, turned around the axis; its place is worked out afresh from where it is
 * now, so no angle is stored. The stats must be present before initialising, as the maximum
 * capacity and catch radius are read from them at once. Capacity upgrades come back through the
 * same path, and the ring is then resized from the collider.
 */
#include "game/tornado/Hurricane.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/RunReport.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameAudio.h"

GALE_REGISTER_TYPE(Hurricane);

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kZeroBearing = 0.00001f;  // m: offsets up to this are on the axis
constexpr std::size_t kTweenCapacity = 500;
constexpr std::size_t kSequenceCapacity = 250;
// m above and below the tornado's foot that the ring is laid on.
constexpr float kRingAbove = 0.6f;
constexpr float kRingBelow = 0.6f;

// The horizontal direction from the axis point to `position`; zero on the axis.
glm::vec3 Bearing(const glm::vec3& position, const glm::vec3& center) {
  const glm::vec3 offset{position.x - center.x, 0.0f, position.z - center.z};
  const float length = glm::length(offset);
  // Within the threshold there is no usable direction, so dividing by the length is avoided; the
  // negated test also sends a NaN length here.
  if (!(length > kZeroBearing)) return glm::vec3(0.0f);
  return offset / length;
}

}  // namespace

void Hurricane::Describe(engine::TypeInfo<Hurricane>& t) {
  t.Base<engine::Component>();
  t.Inject("_stats", &Hurricane::_stats);
  t.Inject("_upgradeSystem", &Hurricane::_upgradeSystem);
  t.Field("_windSpeed", &Hurricane::_windSpeed);
  t.Field("heightToWidth", &Hurricane::heightToWidth);
  t.Field("_collider", &Hurricane::_collider);
  t.Field("_projector", &Hurricane::_projector);
  t.Field("_ringPieceRadius", &Hurricane::_ringPieceRadius, engine::NotNegative());
  t.Field("_ringPieceHeight", &Hurricane::_ringPieceHeight);
  t.InjectMethod<&Hurricane::Init>();
}

// ---- set-up ----

void Hurricane::Init() { engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity); }

// Reads the current capacity and radius straight away, since the listener hears only later
// upgrades. The subscribed system is remembered separately, so removal goes to the one that was
// joined even if _upgradeSystem is reassigned.
void Hurricane::Initialize() {
  ApplyUpgradeCapacity();
  // The start button initialises again: one subscription, so one removal at destruction.
  Unsubscribe();
  if (IsNotNull(_upgradeSystem)) {
    _upgradeSystem->onStatsChanged.AddListener(this, &Hurricane::ApplyUpgrade);
    subscribedTo_ = _upgradeSystem;
  }
  _heightLimit = _stats->GetPickableHeightLimit();
}

void Hurricane::ApplyUpgrade(UpgradeKeys key) {
  if (key == UpgradeKeys::Capacity) ApplyUpgradeCapacity();
}

// Listeners are told after the new maximum is stored but before the radius changes, so during the
// event the collider still has its old radius.
void Hurricane::ApplyUpgradeCapacity() {
  _maxCapacity = _stats->GetCapacity();
  onCapacityChange.Raise();
  SetRadius(_stats->GetCatchRadius());
}

void Hurricane::SetRadius(float value) {
  // Must come before the ring is measured: RingRadius reads the radius back from the collider.
  if (IsNotNull(_collider)) _collider->radius = value;
  engine::DecalProjector* projector = _projector.Get();
  if (projector == nullptr) return;
  // The ring promises what the catch volume really reaches. It is laid only on surfaces
  // near the tornado's foot: projected down from the top of the funnel it climbed the side
  // of a hill beside the tornado and bent there.
  const float ring = RingRadius();
  projector->GetTransform().SetLocalPosition({0.0f, kRingAbove, 0.0f});
  projector->size = {2.0f * ring, 2.0f * ring, kRingAbove + kRingBelow};
  // The box is 0.6 + 0.6 = 1.2 m deep and its middle lies 0.6 m along the projector's own z axis.
  // Starting 0.6 m above the foot, it therefore ends 0.6 m below it when the projector faces down.
  projector->pivot = {0.0f, 0.0f, (kRingAbove + kRingBelow) / 2.0f};
}

float Hurricane::CatchReach(float pieceRadius, float pieceHeight) const {
  const engine::CapsuleCollider* volume = _collider.Get();
  return CatchReachFor(volume != nullptr ? volume->radius : 0.0f, pieceRadius, pieceHeight);
}

// Solves a right triangle: the two radii together are the long side, the height beyond the inner
// segment is one short side, and the horizontal reach is the other. With unit scale, radius 2,
// height 6, the volume's centre 3 m above the foot and a 0.35 m ball at -0.2 m, the half segment
// is 1, the height beyond it 2.2 and the sum of radii 2.35, so the reach is the root of 5.5225 -
// 4.84, about 0.83 m.
float Hurricane::CatchReachFor(float catchRadius, float pieceRadius, float pieceHeight) const {
  const engine::CapsuleCollider* volume = _collider.Get();
  // With no volume there is nothing to measure, and the catchRadius argument plays no part in the
  // answer.
  if (volume == nullptr) return IsNotNull(_stats) ? _stats->GetCatchRadius() : 0.0f;
  // The catch volume stands upright on the axis: a ball touches it where its distance to
  // the volume's inner segment is the two radii together.
  const glm::vec3 scale = volume->WorldScale();
  const float radius = std::abs(catchRadius) * std::max(std::abs(scale.x), std::abs(scale.z));
  // A capsule shorter than twice its radius has no straight part; the clamp to zero then treats it
  // as a ball.
  const float halfSegment = std::max(0.0f, std::abs(volume->height * scale.y) / 2.0f - radius);
  const float middle = volume->WorldCenter().y;
  const float y = GetTransform().Position().y + pieceHeight;
  // Zero while the ball's centre is level with the straight part, where the reach is simply the
  // two radii added.
  const float off = std::max(0.0f, std::abs(y - middle) - halfSegment);
  const float reach = radius + pieceRadius;
  const float across = reach * reach - off * off;
  // A negative value means the ball passes above or below the volume even on the axis, and has no
  // real root.
  return across > 0.0f ? std::sqrt(across) : 0.0f;
}

void Hurricane::OnDestroy() { Unsubscribe(); }

// ---- run report ----

namespace {

// The order sets only how the report walks the kinds, but the length also bounds the indices
// KindIndex accepts.
constexpr std::array<PickableType, 4> kKinds = {PickableType::Trash, PickableType::Block, PickableType::Fish,
                                                PickableType::Enemy};

// The index is the enum's own numeric value. A value outside the table gives 4, one past the end,
// which callers must test for before indexing; a negative one turns huge in the cast and ends up
// there too.
std::size_t KindIndex(PickableType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kKinds.size() ? i : kKinds.size();
}

}  // namespace

int Hurricane::TakenTotal(PickableType type) const {
  const std::size_t i = KindIndex(type);
  return i < takenTotal_.size() ? takenTotal_[i] : 0;
}

void Hurricane::Awake() { RegisterReport(); }

void Hurricane::RegisterReport() {
  // The callback holds a reference that can turn null, not a bare pointer, because destroying the
  // tornado does not withdraw the contributor; afterwards it adds nothing to the report.
  const engine::Ref<Hurricane> self(this);
  engine::RunReport::AddContributor("tornado", [self](nlohmann::json& report) {
    const Hurricane* h = self.Get();
    if (h == nullptr) return;
    const glm::vec3 p = h->GetTransform().Position();
    nlohmann::json captured = nlohmann::json::object();
    nlohmann::json taken = nlohmann::json::object();
    for (PickableType kind : kKinds) {
      // Counts what is in the funnel now and still exists, while taken_total keeps counting pieces
      // that have since been released.
      const auto count = h->GetPickables([kind](const Pickable& x) { return x.PickableType == kind; }).size();
      captured[PickableTypeName(kind)] = count;
      taken[PickableTypeName(kind)] = h->TakenTotal(kind);
    }
    report["tornado"] = {{"position", {p.x, p.y, p.z}},
                         {"capacity_used", h->CapacityUsed()},
                         {"capacity_max", h->CapacityMax()},
                         {"captured", captured},
                         {"taken_total", taken},
                         {"max_capacity_used", h->MaxCapacityUsed()}};
  });
}

// Clearing the reference makes a second call harmless, which Initialize relies on when nothing was
// subscribed yet.
void Hurricane::Unsubscribe() {
  if (IsNull(subscribedTo_)) return;
  subscribedTo_->onStatsChanged.RemoveListener(this, &Hurricane::ApplyUpgrade);
  subscribedTo_ = nullptr;
}

// ---- funnel geometry ----

glm::vec3 Hurricane::GetCenterPoint(float height) const { return GetTransform().Position() + kUp * height; }

// Maps the lowest orbit to 0 and the highest to 1: with limits 2 and 10, height 4 gives 0.25.
// Nothing is clamped, so height 12 gives 1.25, and the two limits must differ.
float Hurricane::RelativeHeightNorm(float height) const {
  return (height - _heightLimit.x) / (_heightLimit.y - _heightLimit.x);
}

float Hurricane::RadialByHeightMulti(float height) const { return heightToWidth.Evaluate(RelativeHeightNorm(height)); }

// ---- capture and release ----

bool Hurricane::IsCanTake(const Pickable* pickable) const {
  if (pickable == nullptr || IsNull(pickable->Stats())) return false;
  // An exact fit is allowed: with 8 of 10 used, a piece of 2 goes in and one of 3 does not. A
  // piece of capacity 0 still fits a tornado filled exactly to its maximum.
  return _maxCapacity >= _usedCapacity + pickable->Stats()->Capacity;
}

bool Hurricane::TakePickable(Pickable* pickable) {
  if (!IsCanTake(pickable)) return false;
  // Read once and stored, so release gives back exactly what was taken even if the piece's
  // statistics change meanwhile.
  const int capacity = pickable->Stats()->Capacity;
  // Both lists grow together, before the piece is told anything, so code reached from its
  // callbacks already finds it among the captures. The used capacity is added only after those
  // callbacks.
  _pickedObjs.emplace_back(pickable);
  _pickedCapacity.push_back(capacity);
  if (const std::size_t kind = KindIndex(pickable->PickableType); kind < takenTotal_.size()) ++takenTotal_[kind];
  pickable->PrepareForHurricane(*this);
  pickable->Pick();
  // A piece that takes no room changes no number, so listeners are not called for it.
  if (capacity > 0) {
    _usedCapacity += capacity;
    maxCapacityUsed_ = std::max(maxCapacityUsed_, _usedCapacity);
    onCapacityChange.Raise();
  }
  return true;
}

void Hurricane::RemovePickable(Pickable& pickable) {
  const auto it = std::find(_pickedObjs.begin(), _pickedObjs.end(), engine::Ref<Pickable>(pickable));
  // Sinks release only what they found in the tornado; anything else is not ours to drop.
  if (it == _pickedObjs.end()) return;
  // The piece is dropped while still listed and still counted, so listeners of the drop see it as
  // a capture. They may change the list, which makes the iterator found earlier unusable and the
  // second search necessary.
  pickable.Drop();
  // A listener of the drop may have released it already.
  const auto at = std::find(_pickedObjs.begin(), _pickedObjs.end(), engine::Ref<Pickable>(pickable));
  if (at != _pickedObjs.end()) ReleaseAt(static_cast<std::size_t>(at - _pickedObjs.begin()));
}

void Hurricane::RemovePickable(IPickable& pickable) {
  // An entity that has no pickable is ignored.
  if (::Pickable* p = pickable.Pickable()) RemovePickable(*p);
}

// Releases the oldest capture, one per call; on an empty tornado it does nothing.
void Hurricane::RemoveFirstPickables() {
  if (_pickedObjs.empty()) return;
  if (Pickable* first = _pickedObjs.front().Get()) {
    RemovePickable(*first);
    return;
  }
  // A destroyed capture has nobody to drop it; its room comes back all the same.
  ReleaseAt(0);
}

// The index must be valid in both lists. The room is read before its entry is erased, and the
// event comes last, when lists and total agree again.
void Hurricane::ReleaseAt(std::size_t index) {
  const int capacity = _pickedCapacity[index];
  _pickedObjs.erase(_pickedObjs.begin() + static_cast<std::ptrdiff_t>(index));
  _pickedCapacity.erase(_pickedCapacity.begin() + static_cast<std::ptrdiff_t>(index));
  _usedCapacity -= capacity;
  if (capacity > 0) onCapacityChange.Raise();
}

// ---- draining sources ----

void Hurricane::TryStartDraining(IPickableSource* source) {
  const engine::Ref<IPickableSource> ref(source);
  // An exhausted source is not listed, and the search below keeps a source from being listed
  // twice.
  if (IsNull(ref) || source->IsExhausted()) return;
  if (std::find(currentlyDraining.begin(), currentlyDraining.end(), ref) != currentlyDraining.end()) return;
  currentlyDraining.push_back(ref);
}

void Hurricane::StopDraining(IPickableSource* source) {
  const engine::Ref<IPickableSource> ref(source);
  // A source that is not in the list leaves it unchanged.
  std::erase(currentlyDraining, ref);
}

// ---- frame ----

void Hurricane::Update() {
  // Comes before the early return, so the wind sound follows an empty tornado as well.
  ReportWindSpeed();
  if (_pickedObjs.empty()) return;
  // Fetched every frame while something is carried, so changed limits move the orbits of pieces
  // already caught.
  _heightLimit = _stats->GetPickableHeightLimit();
  const float dt = engine::Time::DeltaTime();
  engine::Transform& self = GetTransform();
  // By index: a listener of SetParent may capture more, which grows the list.
  for (std::size_t i = 0; i < _pickedObjs.size(); ++i) {
    Pickable* p = _pickedObjs[i].Get();
    if (p != nullptr) MoveCaptured(*p, dt, self);
  }
}

void Hurricane::ReportWindSpeed() {
  const glm::vec3 position = GetTransform().Position();
  const float dt = engine::Time::DeltaTime();
  float speed = 0.0f;
  // The first frame has no earlier position and a paused one has no time step; both report 0.
  // Height is left out: 0.1 m sideways in 0.02 s is 5 m/s, however far the tornado rose.
  if (lastPosition_ && dt > 0.0f) speed = glm::length(glm::vec2(position.x - lastPosition_->x, position.z - lastPosition_->z)) / dt;
  lastPosition_ = position;
  GameAudio::ReportWindSpeed(speed);
}

// Handles the two stages of a capture, orbit once parented and flight before that. Both aim at the
// same circle: a distance of 3 with a curve factor of 0.5 gives a radius of 1.5 around the axis at
// the piece's height.
void Hurricane::MoveCaptured(Pickable& p, float dt, engine::Transform& self) {
  engine::Transform& t = p.GetTransform();
  const glm::vec3 center = GetCenterPoint(p.HeightInHurricane());
  const float radius = p.DistanceInHurricane() * RadialByHeightMulti(p.HeightInHurricane());
  const glm::vec3 position = t.Position();
  const glm::vec3 bearing = Bearing(position, center);

  if (p.IsParented()) {
    // Dividing by the radius makes inner pieces turn faster: wind 1, orbital speed 180 and 0.02 s
    // give 1.8 degrees at radius 2 and 3.6 at radius 1.
    const float degrees = _windSpeed * p.OrbitalSpeedInHurricane() * dt / radius;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), kUp);
    // The position turns by q once but the orientation twice, so while a piece moves 1.8 degrees
    // around the axis it turns 3.6 degrees about the upright.
    t.SetPositionAndRotation(center + q * (bearing * radius), q * q * t.Rotation());
    return;
  }

  // The nearest point of the circle, found again each frame because the tornado moves. A piece on
  // the axis has no bearing, so its target is the centre itself.
  const glm::vec3 target = center + bearing * radius;
  glm::vec3 moved = position;
  const glm::vec3 toTarget = target - position;
  const float distanceSq = glm::dot(toTarget, toTarget);
  if (distanceSq > epsilon) {
    const float distance = std::sqrt(distanceSq);
    // The cap keeps a long frame from overshooting. At speed 10, wind 1 and 0.02 s the step is 0.2
    // m, or 4% of the way to a target 5 m off; a step that covers the whole way lands on the
    // target exactly.
    const float step = std::min(p.LinearSpeedInHurricane() * _windSpeed * dt, distance);
    moved = step >= distance ? target : position + toTarget * (step / distance);
    t.SetPosition(moved);
  }
  const glm::vec3 left = target - moved;
  // Measured from the new position, so a piece that arrives is parented in the same frame. The
  // threshold of 0.001 m² is about 3 cm. Parenting comes last, as its listeners may change the
  // captures.
  if (glm::dot(left, left) <= epsilon) p.SetParent(self);
}
