/*
 * Keeps the construction as a map from block position to block object and turns it into a JSON
 * prefab on request. Start seeds the map from blocks already in the scene; after that TryBuild and
 * TryRemove change it by cell, adding the offset before the lookup. Writing reads the live objects
 * behind the map, checks their types, lays them out around a common origin and swaps the finished
 * file into place.
 */
#include "tools/blockbuilder/BlockBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "game/objectives/UniqueObjectID.h"
#include "game/pickables/Block.h"

GALE_REGISTER_TYPE(BlockBuilder);

void BlockBuilder::Describe(engine::TypeInfo<BlockBuilder>& t) {
  t.Base<engine::Component>();
  t.Field("_templates", &BlockBuilder::_templates);
  t.Field("_templateLabel", &BlockBuilder::_templateLabel);
  t.Field("Offset", &BlockBuilder::_offset);
  t.Field("_buildingName", &BlockBuilder::_buildingName);
  t.Field("_prefabDirectory", &BlockBuilder::_prefabDirectory);
  t.Field("_blockPrefabs", &BlockBuilder::_blockPrefabs);
  t.Field("_cellSize", &BlockBuilder::_cellSize);
  t.Method<&BlockBuilder::WriteBuilding>("WriteBuilding");
}

namespace {

// Widens to double before rounding so the JSON shows short decimals: 0.3f widens to about
// 0.30000001, becomes 300 after scaling and rounding, and is written as 0.3.
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

nlohmann::ordered_json Vec(const glm::vec3& v) { return {Round3(v.x), Round3(v.y), Round3(v.z)}; }

}  // namespace

void BlockBuilder::Start() {
  _blocksDict.clear();
  SetTemplateIndex(0);
  for (Block* block : engine::FindObjectsByType<Block>()) {
    // Keys compare floats exactly, so a scene block occupies a cell only if its position equals
    // cell plus offset to the last bit. Of several blocks at one position only the first found is
    // tracked, and so written.
    const Key key = KeyOf(block->GetTransform().Position());
    if (!_blocksDict.contains(key)) _blocksDict.emplace(key, &block->GetGameObject());
  }
}

void BlockBuilder::Update() {
  const auto& input = engine::Engine::Get().Service<engine::Input>();
  if (input.GetKeyDown(engine::Key::Q)) SetTemplateIndex(_templateIndex + 1);
  if (input.GetKeyDown(engine::Key::E)) SetTemplateIndex(_templateIndex - 1);
  if (input.GetKeyDown(engine::Key::S)) WriteBuilding();
}

void BlockBuilder::SetTemplateIndex(int index) {
  const int count = static_cast<int>(_templates.size());
  if (index >= count) index = 0;
  // With three templates, 3 wraps to 0 and -1 to 2. The max keeps the index at 0 rather than -1
  // when the list is empty.
  if (index < 0) index = std::max(count - 1, 0);
  _templateIndex = index;
  engine::ui::Text* label = _templateLabel.Get();
  if (label == nullptr) return;
  const engine::GameObject* current = count > 0 ? _templates[static_cast<std::size_t>(index)].Get() : nullptr;
  label->SetText(std::string(kTemplateCaption) + (current != nullptr ? current->Name() : "none"));
}

bool BlockBuilder::TryBuild(const glm::vec3& point) {
  const glm::vec3 key = point + _offset;
  if (_blocksDict.contains(KeyOf(key))) return false;
  BuildBlock(key);
  return true;
}

bool BlockBuilder::IsFree(const glm::vec3& point) const { return !_blocksDict.contains(KeyOf(point + _offset)); }

void BlockBuilder::TryRemove(const glm::vec3& point) {
  const auto found = _blocksDict.find(KeyOf(point + _offset));
  if (found == _blocksDict.end()) return;
  // The object may already be gone; the entry is erased either way, so the cell becomes free
  // again.
  if (engine::GameObject* block = found->second.Get()) engine::Destroy(*block);
  _blocksDict.erase(found);
}

// Takes the final position: TryBuild has already added the offset, and it must not be added twice.
void BlockBuilder::BuildBlock(const glm::vec3& position) {
  const engine::GameObject* original =
      _templateIndex < static_cast<int>(_templates.size()) ? _templates[static_cast<std::size_t>(_templateIndex)].Get()
                                                            : nullptr;
  if (original == nullptr) {
    engine::Log::Error("BlockBuilder on '{}' has no template {}: list block templates in _templates",
                       GetGameObject().Name(), _templateIndex);
    return;
  }
  engine::GameObject& block = engine::Instantiate(*original, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  block.SetActive(true);
  _blocksDict[KeyOf(position)] = &block;
}

bool BlockBuilder::WriteBuilding() {
  struct Placed {
    glm::vec3 position;
    int type;
  };
  std::vector<Placed> placed;
  for (const auto& [key, ref] : _blocksDict) {
    const engine::GameObject* go = ref.Get();
    const Block* block = go != nullptr ? go->GetComponent<Block>() : nullptr;
    if (block == nullptr) continue;
    // The position comes from the transform, not the key, so a block moved since it was placed is
    // written where it stands now.
    placed.push_back({go->GetTransform().Position(), block->BlockType()});
  }
  if (placed.empty()) {
    engine::Log::Warning("BlockBuilder has nothing to write: place blocks first");
    return false;
  }
  // Every type is checked before any file is touched, so one block without a prefab name cancels
  // the whole write.
  for (const Placed& p : placed) {
    if (p.type < 0 || p.type >= static_cast<int>(_blockPrefabs.size()) || _blockPrefabs[static_cast<std::size_t>(p.type)].empty()) {
      engine::Log::Error("BlockBuilder cannot write block type {}: name its prefab in _blockPrefabs", p.type);
      return false;
    }
  }
  // Bottom up, so the site fills its slots from the ground.
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return std::tie(a.position.y, a.position.z, a.position.x) < std::tie(b.position.y, b.position.z, b.position.x);
  });
  // Inverted limits let the first block set both corners; the empty check above guarantees there
  // is one.
  glm::vec3 low(std::numeric_limits<float>::max());
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (const Placed& p : placed) {
    low = glm::min(low, p.position);
    high = glm::max(high, p.position);
  }
  // Centred on the footprint, standing on the ground.
  const glm::vec3 origin((low.x + high.x) * 0.5f, low.y - 0.5f, (low.z + high.z) * 0.5f);
  // Positions are block centres, so the span between them lacks half a cell at each end. Centres
  // at x 0, 1 and 2 give 2 + 1 = 3 cells, or 1.5 m at 0.5 m per cell.
  const glm::vec3 footprint = (high - low + glm::vec3(1.0f)) * _cellSize;

  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const Placed& p : placed)
    children.push_back({{"prefab", _blockPrefabs[static_cast<std::size_t>(p.type)]}, {"position", Vec((p.position - origin) * _cellSize)}});
  // The trigger reaches 1 m past the footprint on each side, and its height of 6 centred at 2.5
  // spans from -0.5 to 5.5.
  nlohmann::ordered_json trigger = {{"isTrigger", true}, {"isStatic", true},
                                    {"size", Vec({footprint.x + 2.0f, 6.0f, footprint.z + 2.0f})},
                                    {"center", Vec({0.0f, 2.5f, 0.0f})}};
  // CompletedSaveable refers to the other components by the ids "site" and "uid", so an id and its
  // ref must change together. The unique id is requested anew on each write, not carried over from
  // an earlier file of the same name.
  nlohmann::ordered_json prefab = {
      {"name", _buildingName},
      {"layer", 12},
      {"components",
       {{{"type", "engine::BoxCollider"}, {"fields", trigger}},
        {{"type", "BuildingSite"}, {"id", "site"}, {"fields", {{"_blockDelay", 0.15}}}},
        {{"type", "UniqueObjectID"}, {"id", "uid"}, {"fields", {{"_id", UniqueObjectID::NewGuid()}}}},
        {{"type", "CompletedSaveable"},
         {"fields", {{"_completeable", {{"ref", "site"}}}, {"uniqueObject", {{"ref", "uid"}}}}}}}},
      {"children", children}};

  const auto& assets = engine::Engine::Get().Service<engine::AssetDatabase>();
  const std::filesystem::path path = assets.Root() / _prefabDirectory / (_buildingName + ".prefab.json");
  std::error_code ec;
  // An error here is not tested: if the directory is missing, the stream below fails to open and
  // that check reports it.
  std::filesystem::create_directories(path.parent_path(), ec);
  // Whole or not at all: an earlier version stays until the new one is complete.
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << prefab.dump(1) << '\n';
    // Closing flushes the buffer, so a late write error shows in the test below, and the file is
    // no longer open when it is renamed.
    out.close();
    if (!out) {
      engine::Log::Error("BlockBuilder could not write {}: check the assets directory is writable", temporary.string());
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    engine::Log::Error("BlockBuilder could not write {}: {}", path.string(), ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  // Set only after the rename succeeds; a failed write leaves the previous path here.
  lastWritten_ = path.string();
  engine::Log::Info("BlockBuilder wrote {} ({} blocks)", path.string(), placed.size());
  return true;
}
