/*
 * Carries an object through capture and release. PrepareForHurricane draws its placement, Pick
 * moves its renderers to the caught-items layer and announces the capture, and Drop or disabling
 * brings back the layer remembered in Awake. Preparation has to precede Pick, because Trash builds
 * on onPreparation the rise that it plays on onPick.
 */
#include "game/pickables/Pickable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RendererBounds.h"
#include "game/audio/GameAudio.h"
#include "game/effects/GameEffects.h"
#include "game/tornado/Hurricane.h"
#include "util/ExtensionVector.h"

GALE_REGISTER_TYPE(Pickable);

void Pickable::Describe(engine::TypeInfo<Pickable>& t) {
  t.Base<engine::Component>();
  t.Inject("_technicalConfig", &Pickable::_technicalConfig);
  t.Field("PickableType", &Pickable::PickableType);
  t.Field("_stats", &Pickable::_stats);
}

void Pickable::Awake() { layerCache = GetGameObject().Layer(); }

// Needs _stats to be set. The event comes last because listeners read the drawn values: Trash
// times its rise from the height and linear speed.
void Pickable::PrepareForHurricane(Hurricane& hurricane) {
  const HurricaneStatsConfig& config = hurricane.Stats()->Config();
  data_.HeightInHurricane = ExtensionVector::RandomBetween(config.PickableHeight);
  data_.DistanceInHurricane = ExtensionVector::RandomBetween(config.PickableRadialDist);
  data_.OrbitalSpeedInHurricane = _stats->GetRandomOrbitalSpeed();
  data_.LinearSpeedInHurricane = _stats->GetRandomLinearSpeed();
  onPreparation.Raise(hurricane);
}

void Pickable::Pick() {
  SetLayerToAllRenderers(CaughtItemsLayer());
  GameAudio::Play(GameSound::CaptureWhoosh);
  // The leading :: is needed, as the field PickableType hides the enum of the same name inside the
  // class.
  if (PickableType == ::PickableType::Fish) {
    GameAudio::Play(GameSound::FishSplash);
    GameEffects::Play(GameEffect::FishSplash, GetTransform().Position());
  }
  onPick.Raise();
}

void Pickable::SetParent(engine::Transform& hurricane) {
  GetTransform().SetParent(&hurricane, true);
  data_.IsParented = true;
}

void Pickable::Drop() {
  SetLayerToAllRenderers(layerCache);
  onDrop.Raise();
}

void Pickable::SetLayerToAllRenderers(int layer) {
  for (engine::Renderer* r : GetGameObject().GetComponentsInChildren<engine::Renderer>(true))
    r->GetGameObject().SetLayer(layer);
}

// An object disabled while caught, without a Drop, would otherwise come back still on the
// caught-items layer.
void Pickable::OnDisable() { SetLayerToAllRenderers(layerCache); }

void Pickable::OnTriggerEnter(engine::Collider&) { isTouched_ = true; }

void Pickable::OnTriggerExit(engine::Collider&) { isTouched_ = false; }

int Pickable::CaughtItemsLayer() {
  if (IsNotNull(_technicalConfig)) return _technicalConfig->caughtItemsLayer;
  engine::Log::Warning("Pickable '{}' has no TechnicalConfig: bind config/TechnicalConfig.asset.json in the scene's "
                       "installer; the caught items stay on their layer",
                       GetGameObject().Name());
  // With this fallback Pick sets the layer remembered in Awake, so capture goes on without the
  // config.
  return layerCache;
}
