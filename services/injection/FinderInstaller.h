// Scene installer that offers scene objects found by full type name at set-up, and warns
// once, listing every name it could not resolve. Authored in level scenes; the container
// calls InstallBindings while it sets the scene up.
#pragma once

#include <string>
#include <vector>

#include "engine/di/SceneContexts.h"
#include "engine/scene/TypeRegistry.h"

class FinderInstaller : public engine::MonoInstaller {
 public:
  // Full C++ names, e.g. "ToolsAndMechanics::ObjectPool::ObjectPoolController".
  std::vector<std::string> classNames;

  void InstallBindings(engine::Container& container) override;
  static const engine::TypeDesc* TypeByName(const std::string& typeName);

  static void Describe(engine::TypeInfo<FinderInstaller>& t) {
    t.Base<engine::Component>();
    t.Field("classNames", &FinderInstaller::classNames);
  }

 private:
  engine::Object* FindFirst(const engine::TypeDesc& type) const;
};
