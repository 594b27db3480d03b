#include "support/SiteLoad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/AssetDatabase.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/objectives/BuildingSite.h"
#include "game/pickables/Block.h"
#include "game/pickables/BlockStats.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "game/tornado/HurricaneStatsConfig.h"

namespace bench {

namespace {

constexpr int kZoneLayer = 12;

Block& MakeBlock(const glm::vec3& at, engine::Transform* parent, engine::Ref<BlockStats> stats) {
  auto& go = engine::GameObject::Create("BenchBlock");
  go.SetActive(false);
  go.SetLayer(11);
  if (parent != nullptr) go.GetTransform().SetParent(parent, false);
  go.GetTransform().SetPosition(at);
  auto& pickable = go.AddComponent<Pickable>();
  pickable.PickableType = PickableType::Block;
  pickable.SetStats(stats);
  Block& block = go.AddComponent<Block>();
  block.SetBlockType(0);
  go.SetActive(true);
  return block;
}

}  // namespace

bool SiteLoad::Build(int frames) {
  Hurricane* hurricane = engine::FindFirstObjectByType<Hurricane>();
  if (hurricane == nullptr) return false;
  hurricane_ = hurricane;
  auto& assets = engine::Engine::Get().Service<engine::AssetDatabase>();
  // Room for the orbiting blocks and a frame's worth more: the top Capacity level holds them.
  auto& config = assets.Load<HurricaneStatsConfig>("config/HurricaneStatsConfig.asset.json");
  if (config.Capacity.empty()) return false;
  config.Capacity.back() = kOrbiting + 2 * kSites;
  if (auto* resources = engine::FindFirstObjectByType<PlayerResourcesManager>())
    resources->SetValuePers("Capacity", static_cast<int>(config.Capacity.size()) - 1);
  // As a bought upgrade tells the tornado.
  if (auto* upgrades = engine::FindFirstObjectByType<Tarvell::Upgrade::UpgradeSystem>())
    upgrades->onStatsChanged.Raise(Tarvell::Upgrade::UpgradeKeys::Capacity);
  if (hurricane->CapacityMax() < kOrbiting) return false;
  auto& stats = assets.Load<BlockStats>("config/sites/PlankStats.asset.json");
  const glm::vec3 centre = hurricane->GetTransform().Position();
  const int slots = frames + 20;
  for (int s = 0; s < kSites; ++s) {
    auto& go = engine::GameObject::Create("BenchSite" + std::to_string(s));
    go.SetActive(false);
    go.SetLayer(kZoneLayer);
    go.GetTransform().SetPosition(centre);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {8, 8, 8};
    BuildingSite& site = go.AddComponent<BuildingSite>();
    site._blockDelay = 0.001f;  // s: a block every frame
    for (int i = 0; i < slots; ++i) {
      // A tall spiral of slots, each site its own, so a landed block sits on a slot alone.
      const float a = static_cast<float>(i) * 0.37f + static_cast<float>(s) * 0.63f;
      const glm::vec3 slot = centre + glm::vec3(std::cos(a) * (2.0f + 0.2f * static_cast<float>(s)),
                                                0.02f * static_cast<float>(i), std::sin(a) * 3.0f);
      slots_.push_back(slot);
      MakeBlock(slot, &go.GetTransform(), &stats);
    }
    go.SetActive(true);
    sites_.emplace_back(&site);
  }
  // Switched off until handed over, a block waiting its turn is no part of the scene; kept
  // in small switched-off crates, the waiting thousands do not become roots of the scene
  // either, which a level never has so many of.
  constexpr int kPerCrate = 100;
  engine::Transform* crate = nullptr;
  for (int i = 0; i < (frames + 40) * kSites + kOrbiting; ++i) {
    if (i % kPerCrate == 0) {
      auto& box = engine::GameObject::Create("BenchCrate");
      box.SetActive(false);
      crate = &box.GetTransform();
    }
    Block& block = MakeBlock(centre + glm::vec3(0.5f, 0.2f, 0.0f), crate, &stats);
    block.GetGameObject().SetActive(false);
    feed_.emplace_back(&block);
  }
  fedAt_.assign(feed_.size(), 0);
  std::sort(slots_.begin(), slots_.end(), [](const glm::vec3& a, const glm::vec3& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
  });
  return true;
}

void SiteLoad::Feed() {
  Hurricane* hurricane = hurricane_.Get();
  if (hurricane == nullptr) return;
  ++frame_;
  // Half a second after its hand-over a block has orbited and landed, or is still aboard.
  constexpr int kLandedAfter = 60;
  while (retired_ < next_ && fedAt_[retired_] + kLandedAfter <= frame_) {
    Block* block = feed_[retired_].Get();
    if (block != nullptr && block->GetTransform().Parent() == nullptr) break;  // still aboard
    if (block != nullptr) block->GetGameObject().SetActive(false);
    ++retired_;
  }
  // Up to three sites' worth a frame until the funnel holds its share, then what they take.
  int handed = 0;
  while (handed < 3 * kSites && next_ < feed_.size() &&
         static_cast<int>(hurricane->PickedObjects().size()) < kOrbiting) {
    Block* block = feed_[next_].Get();
    if (block == nullptr) {
      ++next_;
      continue;
    }
    block->GetTransform().SetParent(nullptr, true);
    block->GetGameObject().SetActive(true);
    if (!hurricane->TakePickable(block->Pickable())) {
      block->GetGameObject().SetActive(false);
      break;
    }
    fedAt_[next_++] = frame_;
    ++handed;
  }
}

int SiteLoad::FlyingToSites() const {
  int flying = 0;
  for (const engine::Ref<BuildingSite>& ref : sites_) {
    const BuildingSite* site = ref.Get();
    if (site == nullptr) continue;
    for (const Block* block : site->GetGameObject().GetComponentsInChildren<Block>()) {
      const glm::vec3 p = block->GetTransform().Position();
      const bool landed = std::binary_search(slots_.begin(), slots_.end(), p, [](const glm::vec3& a, const glm::vec3& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
      });
      if (!landed) ++flying;
    }
  }
  return flying;
}

int SiteLoad::Captured() const {
  const Hurricane* hurricane = hurricane_.Get();
  return hurricane != nullptr ? static_cast<int>(hurricane->PickedObjects().size()) : 0;
}

int SiteLoad::Placed() const {
  int placed = 0;
  for (const engine::Ref<BuildingSite>& ref : sites_)
    if (const BuildingSite* site = ref.Get()) placed += site->PointsPlaced();
  return placed;
}

}  // namespace bench
