// Widens the tornado's visual parts with its catch radius: each listed part gets the
// horizontal scale radius × _sizeModBase (the height stays 1). A component on the tornado;
// it sizes the parts before the first frame and again after every Capacity purchase.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/UpgradeSystem.h"
#include "game/tornado/HurricaneStats.h"

class TornadoVisualCalibrator : public engine::Component {
 public:
  using UpgradeKeys = Tarvell::Upgrade::UpgradeKeys;

  engine::Ref<Tarvell::Upgrade::UpgradeSystem> _upgradeSystem;  // injected
  engine::Ref<HurricaneStats> _hurricaneStats;                  // injected
  float _sizeModBase = 0.25f;  // horizontal scale per m of catch radius, > 0
  std::vector<engine::Ref<engine::Transform>> _scaledThings;

  // Only a Capacity change resizes.
  void CalibrateWidth(UpgradeKeys key);

  // Lifecycle
  void Start() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<TornadoVisualCalibrator>& t) {
    t.Base<engine::Component>();
    t.Inject("_upgradeSystem", &TornadoVisualCalibrator::_upgradeSystem);
    t.Inject("_hurricaneStats", &TornadoVisualCalibrator::_hurricaneStats);
    t.Field("_sizeModBase", &TornadoVisualCalibrator::_sizeModBase);
    t.Field("_scaledThings", &TornadoVisualCalibrator::_scaledThings);
  }

 private:
  engine::Ref<Tarvell::Upgrade::UpgradeSystem> subscribedTo_;
};
