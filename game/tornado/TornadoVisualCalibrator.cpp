/*
 * Sizes the parts once at start and then again whenever the upgrade system reports a Capacity
 * change. Start subscribes only when both references are set, and OnDestroy undoes exactly that
 * subscription.
 */
#include "game/tornado/TornadoVisualCalibrator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(TornadoVisualCalibrator);

void TornadoVisualCalibrator::Start() {
  if (IsNull(_upgradeSystem) || IsNull(_hurricaneStats)) {
    engine::Log::Error(
        "TornadoVisualCalibrator on '{}' lacks its UpgradeSystem or HurricaneStats; add both to the scene's installer",
        GetGameObject().Name());
    return;
  }
  CalibrateWidth(UpgradeKeys::Capacity);
  _upgradeSystem->onStatsChanged.AddListener(this, &TornadoVisualCalibrator::CalibrateWidth);
  // Remembered separately, so that OnDestroy reaches the system that was subscribed to even if
  // _upgradeSystem has changed since.
  subscribedTo_ = _upgradeSystem;
}

void TornadoVisualCalibrator::OnDestroy() {
  if (auto* system = subscribedTo_.Get())
    system->onStatsChanged.RemoveListener(this, &TornadoVisualCalibrator::CalibrateWidth);
  subscribedTo_.Reset();
}

void TornadoVisualCalibrator::CalibrateWidth(UpgradeKeys key) {
  if (key != UpgradeKeys::Capacity) return;
  // A radius of 6 m at 0.25 per metre gives a scale of 1.5.
  const float width = _hurricaneStats->GetCatchRadius() * _sizeModBase;
  for (const auto& part : _scaledThings)
    if (engine::Transform* t = part.Get()) t->SetLocalScale({width, 1.0f, width});
}
