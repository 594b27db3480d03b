/*
 * Runs a piece of trash from capture to vanishing. Init links it to its Pickable and subscribes to
 * the capture events; OnPreparation then builds a paused rise, OnPick plays it, and its end calls
 * Disappear, which takes the piece out of the tornado and despawns it. OnDisable clears the
 * capture state so that a pooled piece can go round again.
 */
#include "game/pickables/Trash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "services/pool/ExtensionSceneObject.h"

GALE_REGISTER_TYPE(Trash);

void Trash::Describe(engine::TypeInfo<Trash>& t) {
  t.Base<engine::Component>();
  t.Inject("poolController", &Trash::poolController);
  t.Field("disappearTime", &Trash::disappearTime, engine::NotNegative());
  t.Field("timeSpeedBallance", &Trash::timeSpeedBallance);
  t.Field("disappearVFX", &Trash::disappearVFX);
  t.Field("_pickable", &Trash::_pickable);
  t.InjectMethod<&Trash::Init>();
}

::Pickable* Trash::Pickable() const {
  // Before Init has filled the field, the component is looked up on the object instead.
  if (::Pickable* p = _pickable.Get()) return p;
  return GetComponent<::Pickable>();
}

float Trash::AscensionSpeed() const {
  const ::Pickable* p = Pickable();
  return p != nullptr ? p->LinearSpeedInHurricane() : 0.0f;
}

void Trash::Init() {
  // Both injection and Awake lead here; a second pass would subscribe twice. The flag is set only
  // once a Pickable is found, so a failed first call can be retried by the next.
  if (initialized_) return;
  if (IsNull(_pickable)) _pickable = GetComponent<::Pickable>();
  if (IsNull(_pickable)) {
    engine::Log::Error("{} on '{}' has no Pickable: add one to the object", "Trash", GetGameObject().Name());
    return;
  }
  initialized_ = true;
  _pickable->linkedEntity = this;
  _pickable->onPreparation.AddListener(this, &Trash::OnPreparation);
  // OnPick is virtual, so for a Gold this listener runs Gold::OnPick and the coin pays.
  _pickable->onPick.AddListener(this, &Trash::OnPick);
}

// Objects that were not injected (made in code, or cloned without a container) still link.
void Trash::Awake() { Init(); }

void Trash::OnPreparation(Hurricane& hurricane) {
  // A piece already rising keeps its tornado and its sequence.
  if (_isPicked) return;
  _hurricane = hurricane;
  ::Pickable& p = *_pickable;
  const float top = hurricane.Stats()->GetPickableHeightLimit().y + extraOffset;
  // A piece drawn with no flying speed would never arrive: it rises on the fixed time alone.
  const float speed = p.LinearSpeedInHurricane();
  const float speedTime = speed > 0.0f ? (top - p.HeightInHurricane()) / speed : 0.0f;
  // With disappearTime 3, weight 0.2, 10 m to climb and speed 5, this is 0.2 × 3 + 0.8 × 2 = 2.2
  // s. At speed 0 it is 0.6 s.
  const float duration = timeSpeedBallance * disappearTime + (1.0f - timeSpeedBallance) * speedTime;
  // A capture prepared again before it played replaces the old rise.
  riseSeq.Kill();
  const engine::Ref<::Pickable> pickable = _pickable;
  engine::Tween rise = engine::Tweens::To<float>(
                           [pickable] { return pickable->HeightInHurricane(); },
                           [pickable](const float& h) { pickable->SetHeightInHurricane(h); }, top, duration)
                           .SetEase(engine::Ease::Linear)
                           .SetTarget(*this);
  riseSeq = engine::Tweens::NewSequence();
  riseSeq.Append(rise).AppendCallback([this] { Disappear(); }).SetTarget(*this);
  // Held until OnPick, so preparing a capture does not yet move the piece.
  riseSeq.Pause();
}

void Trash::OnPick() {
  if (_isPicked) return;
  riseSeq.Play();
  _isPicked = true;
}

void Trash::Disappear() {
  // The tornado lets go of the piece before it is despawned, and the effect is spawned while the
  // piece's position still marks the spot.
  if (Hurricane* h = _hurricane.Get()) h->RemovePickable(static_cast<IPickable&>(*this));
  if (IsNotNull(disappearVFX)) {
    if (IsNotNull(poolController))
      poolController->Spawn(disappearVFX, GetTransform().Position());
    else
      engine::Log::Warning("{} on '{}' has a vanish effect but no pool: add an ObjectPoolController to the scene's "
                           "installer",
                           "Trash", GetGameObject().Name());
  }
  ToolsAndMechanics::ObjectPool::ExtensionSceneObject::Despawn(GetGameObject(), false);
}

void Trash::OnDisable() {
  riseSeq.Kill(false);
  riseSeq = engine::Sequence();
  // Left set, this would make OnPreparation and OnPick return at once at the next capture, so the
  // piece would neither rise nor, as Gold, pay. The event subscriptions stay, which is why
  // initialized_ is not reset.
  _isPicked = false;
  // A piece back from the pool flies into the funnel again at its next capture.
  if (::Pickable* p = _pickable.Get()) p->SetIsParented(false);
}
