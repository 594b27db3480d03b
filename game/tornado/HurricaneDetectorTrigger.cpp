/*
 * Turns the collider callbacks into the detector's two events; while the component is inactive or
 * disabled, both are ignored.
 */
#include "game/tornado/HurricaneDetectorTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(HurricaneDetectorTrigger);

void HurricaneDetectorTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsActiveAndEnabled()) return;
  Hurricane* hurricane = other.GetGameObject().GetComponent<Hurricane>();
  if (hurricane == nullptr) return;
  // Set before the event, since a listener such as FishAcceptZone reads LastDetected() in its
  // handler.
  _lastDetected = hurricane;
  onDetected.Invoke();
}

void HurricaneDetectorTrigger::OnTriggerExit(engine::Collider& other) {
  if (!IsActiveAndEnabled()) return;
  if (!other.GetGameObject().CompareTag(hurricaneTag)) return;
  onUndetected.Invoke();
}
