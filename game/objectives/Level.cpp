/*
 * Keeps, for each block type, the list of building sites still waiting for it. Start fills the
 * registry from the scene's sites and completion effects, and RegisterGO follows those effects to
 * further sites. RegisterConstruction skips sites already listed, so these paths may reach the
 * same site more than once. RemoveBlockExpectation takes sites out again and raises
 * onBlockTypeCompleted when a type's list runs empty.
 */
#include "game/objectives/Level.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/objectives/BuildingSite.h"
#include "game/objectives/CompletitionEffects.h"

GALE_REGISTER_TYPE(Level);

namespace {

template <class T>
std::vector<T*> ActiveInScene(const engine::GameObject& of) {
  std::vector<T*> found = engine::FindObjectsByType<T>();
  // The search by type is not tied to one scene, so finds from other scenes are dropped here.
  std::erase_if(found, [&](const T* c) { return c->GetGameObject().GetScene() != of.GetScene(); });
  return found;
}

}  // namespace

void Level::Start() {
  for (BuildingSite* site : ActiveInScene<BuildingSite>(GetGameObject())) RegisterConstruction(*site);
  for (CompletitionEffects* effects : ActiveInScene<CompletitionEffects>(GetGameObject()))
    RegisterGO(effects->GetGameObject());
}

void Level::RegisterConstruction(BuildingSite& buildingSite) {
  buildingSite.ScanNeededBlocks();
  const engine::Ref<engine::Component> site(&buildingSite);
  for (const int type : buildingSite.RequiredBlockTypes()) {
    auto& sites = _blockExpectors[type];
    if (std::find(sites.begin(), sites.end(), site) == sites.end()) sites.push_back(site);
  }
}

void Level::RegisterGO(engine::GameObject& possibleBlockTaker) {
  if (BuildingSite* site = possibleBlockTaker.GetComponent<BuildingSite>()) RegisterConstruction(*site);
  const CompletitionEffects* effects = possibleBlockTaker.GetComponent<CompletitionEffects>();
  if (effects == nullptr) return;
  for (const CompletitionEffects::SceneObjectState& state : effects->WantedStates()) {
    if (!state.active) continue;
    if (engine::GameObject* next = state.sceneObject.Get()) RegisterGO(*next);
  }
}

void Level::RemoveBlockExpectation(int blockType, const engine::Component* source) {
  const auto entry = _blockExpectors.find(blockType);
  if (entry == _blockExpectors.end()) return;
  auto& sites = entry->second;
  const auto listed = std::find_if(sites.begin(), sites.end(),
                                   [&](const engine::Ref<engine::Component>& s) { return s.Get() == source; });
  // A repeated report from the same site ends here and raises no event.
  if (listed == sites.end()) return;
  sites.erase(listed);
  if (!sites.empty()) return;
  // With two sites under type 3, the first removal leaves one and returns; the second erases the
  // key, then raises 3. Erasing first means handlers no longer find the type in BlockExpectors.
  _blockExpectors.erase(entry);
  onBlockTypeCompleted.Raise(blockType);
}
