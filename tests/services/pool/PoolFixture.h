// Tiny pooled templates and a fixture that builds a pool in code, shared by the pool's
// tests: a probe component that counts its lifecycle calls and has one injected field.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/SceneContexts.h"
#include "services/pool/ObjectPoolController.h"
#include "services/pool/PoolableObjectData.h"
#include "support/EngineFixture.h"

namespace pooltest {

// Something the project-wide container offers to pooled clones.
class PoolService : public engine::Component {
 public:
  static void Describe(engine::TypeInfo<PoolService>& t) { t.Base<engine::Component>(); }
};

class PooledProbe : public engine::Component {
 public:
  int awakes = 0;
  int enables = 0;
  int disables = 0;
  engine::Ref<PoolService> service;
  std::function<void(PooledProbe&)> onDisable;

  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override {
    ++disables;
    if (onDisable) onDisable(*this);
  }

  static void Describe(engine::TypeInfo<PooledProbe>& t) {
    t.Base<engine::Component>();
    t.Inject("service", &PooledProbe::service);
  }
};

class PoolTest : public testing_support::EngineTest {
 protected:
  using Pool = ToolsAndMechanics::ObjectPool::ObjectPoolController;
  using Data = ToolsAndMechanics::ObjectPool::PoolableObjectData;

  PoolTest() {
    auto& holder = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(holder);
    service = &holder.AddComponent<PoolService>();
    Engine().Service<engine::SceneContexts>().Project().BindInstance(*service);
  }

  // A template outside every live scene, as a prefab is.
  engine::GameObject& MakeTemplate(const std::string& name = "Fish", bool active = true) {
    auto& go = engine::GameObject::CreateIn(Engine().TemplatesScene(), name);
    go.AddComponent<PooledProbe>();
    go.SetActive(active);
    return go;
  }
  Data& MakeData(int initCount, const std::string& name = "Fish", bool active = true) {
    auto data = Data::Create(&MakeTemplate(name, active), initCount);
    data->SetName(name + "Data");
    assets_.push_back(std::move(data));
    return *assets_.back();
  }
  // The controller wakes (and initialises) once its list is set.
  Pool& MakePool(std::vector<engine::Ref<Data>> dataList = {}) {
    auto& go = engine::GameObject::Create("Pool");
    go.SetActive(false);
    auto& pool = go.AddComponent<Pool>();
    pool.dataList = std::move(dataList);
    go.SetActive(true);
    return pool;
  }
  static PooledProbe& ProbeOf(engine::GameObject* go) { return *go->GetComponent<PooledProbe>(); }

  PoolService* service = nullptr;

 private:
  std::vector<std::unique_ptr<Data>> assets_;
};

}  // namespace pooltest
