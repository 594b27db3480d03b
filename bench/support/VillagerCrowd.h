// The level benchmark's crowd: villager figures from the game's own template, each walking
// the island from one walkable spot to the next on the navigation mesh for as long as the
// benchmark runs, so that every frame has the crowd's steering and, at each arrival, a new
// path to find. Header-only: bench_level.cpp makes one after its level has settled.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "game/villagers/UnitBehaviourVillager.h"
#include "game/villagers/UnitMovementComponent.h"

namespace bench {

// Sends its unit on to the next spot of the round each time it arrives.
class CrowdWalker final : public engine::Component {
 public:
  ToolsAndMechanics::Units::UnitMovementComponent* mover = nullptr;
  const std::vector<engine::Transform*>* spots = nullptr;
  std::size_t next = 0;
  int arrivals = 0;

  void Go() {
    if (mover == nullptr || spots == nullptr || spots->empty()) return;
    next = (next + 1) % spots->size();
    mover->MoveTo((*spots)[next], onArrival_);
  }
  void Arrived() {
    ++arrivals;
    Go();
  }
  void Begin() {
    onArrival_ = ToolsAndMechanics::Units::UnitMovementComponent::Callback::Bind(this, &CrowdWalker::Arrived);
    mover->onTargetUnreachable.AddListener(this, &CrowdWalker::Go);
    Go();
  }

 private:
  ToolsAndMechanics::Units::UnitMovementComponent::Callback onArrival_;
};

class VillagerCrowd {
 public:
  // Walkable spots on a grid over the island (m apart), then `count` villagers spread
  // over them. False when the level has no navigation mesh or the template is missing.
  bool Spawn(int count, float islandRadius = 14.0f, float spacing = 4.0f) {
    for (float x = -islandRadius; x <= islandRadius; x += spacing)
      for (float z = -islandRadius; z <= islandRadius; z += spacing) {
        const auto p = engine::NavMesh::SamplePosition({x, 0.0f, z}, 0.5f);
        if (!p) continue;
        // Only ground the crowd can walk between: a hill top or a dune's crest may stand apart.
        if (!spots_.empty()) {
          const auto path = engine::NavMesh::CalculatePath(spots_.front()->Position(), *p);
          if (!path || !path->complete) continue;
        }
        auto& spot = engine::GameObject::Create("Crowd Spot");
        spot.GetTransform().SetPosition(*p);
        spots_.push_back(&spot.GetTransform());
      }
    if (spots_.size() < 2) return false;
    engine::GameObject& templ =
        engine::Engine::Get().Service<engine::AssetDatabase>().LoadPrefab("prefabs/villagers/Villager.prefab.json");
    for (int i = 0; i < count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i * 7) % spots_.size();
      engine::GameObject& v = engine::Instantiate(templ, spots_[at]->Position(), glm::quat(1, 0, 0, 0));
      v.SetName("Crowd Villager " + std::to_string(i + 1));
      // The figure walks for the crowd, not for a beach.
      if (auto* own = v.GetComponent<ToolsAndMechanics::Units::UnitBehaviourVillager>()) own->SetEnabled(false);
      auto& walker = v.AddComponent<CrowdWalker>();
      walker.mover = v.GetComponent<ToolsAndMechanics::Units::UnitMovementComponent>();
      walker.spots = &spots_;
      walker.next = at + static_cast<std::size_t>(i % 5);
      walker.Begin();
      walkers_.push_back(&walker);
    }
    return true;
  }

  int Walking() const {
    int n = 0;
    for (const CrowdWalker* w : walkers_) n += w->mover != nullptr && w->mover->IsWalking() ? 1 : 0;
    return n;
  }
  int Arrivals() const {
    int n = 0;
    for (const CrowdWalker* w : walkers_) n += w->arrivals;
    return n;
  }

 private:
  std::vector<engine::Transform*> spots_;
  std::vector<CrowdWalker*> walkers_;
};

}  // namespace bench
