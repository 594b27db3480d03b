// Scene installer that offers an authored list of scene components and configuration
// assets to the scene's container, each under its own exact type. Authored in level
// scenes; the container calls InstallBindings while it sets the scene up.
#pragma once

#include <vector>

#include "engine/di/SceneContexts.h"
#include "engine/scene/TypeRegistry.h"

class BatchInstaller : public engine::MonoInstaller {
 public:
  std::vector<engine::Ref<engine::Object>> toBeInstalled;

  void InstallBindings(engine::Container& container) override;
  // A scene component (other than a Transform) or a configuration asset.
  static bool IsValidForInstall(const engine::Object* installable);

  static void Describe(engine::TypeInfo<BatchInstaller>& t) {
    t.Base<engine::Component>();
    t.Field("toBeInstalled", &BatchInstaller::toBeInstalled);
  }
};
