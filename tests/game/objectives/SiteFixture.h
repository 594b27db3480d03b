// A capture world with building sites: authored blocks under a site object with a trigger
// volume, a level to report to, and free blocks the tornado can be given. Shared by the
// site, registry and completion tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/objectives/BuildingSite.h"
#include "game/objectives/Level.h"
#include "game/pickables/Block.h"
#include "game/tornado/CaptureFixture.h"

namespace sitetest {

struct Slot {
  int type = 0;
  glm::vec3 position{0.0f};
  bool active = true;
};

class SiteTest : public capturetest::CaptureTest {
 protected:
  SiteTest() {
    hurricane->GetTransform().SetPosition(Away());
    catchVolume->radius = 1.0f;
    auto& go = engine::GameObject::Create("Level");
    level = &go.AddComponent<Level>();
    Step();
  }

  // A site of size 6 centred at `at`; switched on unless asked otherwise.
  BuildingSite& MakeSite(const std::vector<Slot>& slots, const glm::vec3& at = {0, 0, 0}, bool reverse = false,
                         bool active = true, const std::string& name = "Site") {
    auto& go = MakeZoneBox(name, at, glm::vec3{6, 6, 6}).GetGameObject();
    BuildingSite& site = go.AddComponent<BuildingSite>();
    site._level = level;
    site._reversBlocksList = reverse;
    for (const Slot& slot : slots) {
      Block& b = MakeBlock(slot.type, at + slot.position, &go.GetTransform());
      if (!slot.active) b.GetGameObject().SetActive(false);
    }
    site.onBuildingComplete += ICompletable::Callback::Lambda([this, &site] { events.push_back(site.GetGameObject().Name() + " complete"); });
    site.onBlockAccepted.Add(engine::Delegate<>::Lambda([this, &site] { events.push_back(site.GetGameObject().Name() + " accepted"); }));
    if (active) go.SetActive(true);
    return site;
  }

  Block& MakeBlock(int type, const glm::vec3& position, engine::Transform* parent = nullptr) {
    Pickable& p = MakePickable(position, MakeStats(1, 0.1f), ::PickableType::Block, parent);
    auto& go = p.GetGameObject();
    go.SetActive(false);
    auto& look = go.AddComponent<engine::MeshRenderer>();
    look.size = glm::vec3(0.5f);
    look.color = {0.8f, 0.5f, 0.2f, 1.0f};
    Block& b = go.AddComponent<Block>();
    b.SetBlockType(type);
    go.SetActive(true);
    return b;
  }

  // Blocks of the given types, already orbiting in the tornado, in this order.
  std::vector<Block*> Carry(const std::vector<int>& types) {
    std::vector<Block*> carried;
    for (int type : types) {
      Block& b = MakeBlock(type, hurricane->GetTransform().Position() + glm::vec3(0.5f, 0, 0));
      EXPECT_TRUE(hurricane->TakePickable(b.Pickable()));
      carried.push_back(&b);
    }
    return carried;
  }

  void Enter(const glm::vec3& at = {0, 0, 0}) { hurricane->GetTransform().SetPosition(at); }
  void Leave() { hurricane->GetTransform().SetPosition(Away()); }

  static glm::vec3 Away() { return {100, 0, 0}; }
  Level* level = nullptr;
  std::vector<std::string> events;
};

}  // namespace sitetest
