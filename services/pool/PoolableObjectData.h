// Configuration asset describing one pooled template: what the pool clones and how many
// clones it makes up front. Authored under assets/config/ (or made in code with Create);
// the asset itself, by identity, is the key of its queue in ObjectPoolController.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace ToolsAndMechanics::ObjectPool {

class PoolableObjectData : public engine::Asset {
 public:
  // A hundred times what a level asks of one pool: above it a load is refused, not left to
  // fill the memory.
  static constexpr int kMaxInitCount = 1000;

  int initCount = 10;                          // instances made when its queue is created, 0–kMaxInitCount
  engine::Ref<engine::GameObject> templateObject;  // what is cloned (a prefab or a scene object)

  int InitCount() const { return initCount; }
  engine::Ref<engine::GameObject> Template() const { return templateObject; }

  // A new asset held in memory by the caller, for pools filled from code.
  static std::unique_ptr<PoolableObjectData> Create(engine::Ref<engine::GameObject> templateObject, int startCount);

  static void Describe(engine::TypeInfo<PoolableObjectData>& t) {
    t.Field("initCount", &PoolableObjectData::initCount, engine::CountUpTo(kMaxInitCount));
    t.Field("template", &PoolableObjectData::templateObject);
  }
};

}  // namespace ToolsAndMechanics::ObjectPool
