/*
 * Ties a building block to its Pickable, gives it the statistics of its type and flies it into a
 * construction slot. Init does the linking and runs from injection or from Awake, whichever comes
 * first. A pick only sets a flag. For a placement, SetOnSite has to come before MoveToPoint,
 * because the flight works out its final local scale from the parent the block has when it starts.
 */
#include "game/pickables/Block.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/effects/GameEffects.h"
#include "game/pickables/Pickable.h"

GALE_REGISTER_TYPE(Block);

void Block::Describe(engine::TypeInfo<Block>& t) {
  t.Base<engine::Component>();
  t.Field("BlockType", &Block::_blockType);
  t.Field("_pickable", &Block::_pickable);
  t.Inject("_blockConfiguration", &Block::_blockConfiguration);
  t.Field("_stats", &Block::_stats);
  t.InjectMethod<&Block::Init>();
}

::Pickable* Block::Pickable() const {
  if (::Pickable* p = _pickable.Get()) return p;
  return GetComponent<::Pickable>();
}

void Block::Init() {
  if (initialized_) return;
  if (IsNull(_pickable)) _pickable = GetComponent<::Pickable>();
  if (IsNull(_pickable)) {
    engine::Log::Error("Block on '{}' has no Pickable: add one to the object", GetGameObject().Name());
    return;
  }
  // Set only once a Pickable is found, so an Init that failed during injection is tried again by
  // Awake.
  initialized_ = true;
  _pickable->linkedEntity = this;
  // Ends up as the configured entry, or stays the block's own statistics when there is none. The
  // mass rule below applies to either: its negated test replaces 0, negative values and NaN with
  // 0.1.
  engine::Ref<BlockStats> shared = _stats;
  if (const BlockConfiguration* configuration = _blockConfiguration.Get();
      configuration != nullptr && !configuration->HasBlockType(_blockType)) {
    // Asking first matters: GetBlockStats throws for a type outside the list.
    engine::Log::Warning("Block on '{}' has _blockType {}, which its BlockConfiguration does not list; it keeps its own "
                         "statistics; set a listed type",
                         GetGameObject().Name(), _blockType);
  } else if (configuration != nullptr) {
    shared = configuration->GetBlockStats(_blockType);
    _stats = shared;
    _pickable->SetStats(shared);
  }
  // On the shared object, so it holds for every block of the type.
  if (IsNotNull(shared) && !(shared->Mass > 0.0f)) shared->Mass = defaultMass;
  _pickable->onPick.AddListener(this, &Block::Pick);
}

// Blocks made without injection still link to their pickable.
void Block::Awake() { Init(); }

void Block::Pick() { _isPicked = true; }

void Block::SetOnSite(engine::Transform& site) {
  GetTransform().SetParent(&site, true);
  if (::Pickable* p = Pickable()) p->SetIsParented(true);
}

void Block::MoveToPoint(const BlockPoint& point) { StartRoutine(MovingToPoint(point)); }

// Takes the point by value because the routine runs on over later frames, when the caller's
// reference may be gone.
engine::Routine Block::MovingToPoint(BlockPoint point) {
  engine::Transform& t = GetTransform();
  const glm::vec3 startPosition = t.Position();
  const glm::quat startRotation = t.Rotation();
  const glm::vec3 startScale = t.LocalScale();
  const glm::vec3 parentScale = t.Parent() != nullptr ? t.Parent()->LossyScale() : glm::vec3(1.0f);
  // The slot's scale is in world space but the transform takes a local one: a world scale of 1
  // under a parent scaled by 2 becomes 0.5.
  const glm::vec3 endScale = point.Scale / parentScale;
  float elapsed = 0.0f;
  do {
    elapsed += engine::Time::DeltaTime();
    const float u = elapsed / flightTime;
    // With frames of 0.1 s, u runs 0.4, 0.8, 1.2; the clamp makes the last one 1, so the block
    // does not overshoot.
    const float k = std::clamp(u, 0.0f, 1.0f);
    t.SetPositionAndRotation(startPosition + (point.Position - startPosition) * k,
                             glm::slerp(startRotation, point.Rotation, k));
    t.SetLocalScale(startScale + (endScale - startScale) * k);
    co_await engine::NextFrame{};
  } while (elapsed < flightTime);
  // Sets the exact target, without the rounding of the interpolation, before the dust plays there.
  t.SetPositionAndRotation(point.Position, point.Rotation);
  t.SetLocalScale(endScale);
  GameEffects::Play(GameEffect::BlockDust, point.Position);
}
