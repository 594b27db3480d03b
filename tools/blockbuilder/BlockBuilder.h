// The block builder's construction: the block templates to choose from, the blocks placed
// on the grid by their positions, and writing the construction as a building prefab that a
// level places as a building site. Lives in the block builder tool scene; EditorInput asks
// it to build and remove, Q/E choose the template, S writes the building.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

class BlockBuilder : public engine::Component {
 public:
  static constexpr const char* kTemplateCaption = "Block: ";

  std::vector<engine::Ref<engine::GameObject>> _templates;  // each carries a Block
  engine::Ref<engine::ui::Text> _templateLabel;
  // Writing: the prefab goes to <_prefabDirectory>/<_buildingName>.prefab.json under the
  // assets; each block becomes an instance of _blockPrefabs[its type], one grid cell
  // standing for _cellSize metres.
  std::string _buildingName = "Building";
  std::string _prefabDirectory = "prefabs/buildings";
  std::vector<std::string> _blockPrefabs;
  glm::vec3 _cellSize{0.5f, 0.3f, 0.5f};  // m per cell in the written building

  // Added to every cell before it is a position or a key.
  glm::vec3 Offset() const { return _offset; }
  void SetOffset(const glm::vec3& offset) { _offset = offset; }

  // Templates; setting wraps past either end and updates the label.
  int TemplateIndex() const { return _templateIndex; }
  void SetTemplateIndex(int index);
  void PrevTemplate() { SetTemplateIndex(_templateIndex + 1); }
  void NextTemplate() { SetTemplateIndex(_templateIndex - 1); }

  // Construction, by cell.
  bool TryBuild(const glm::vec3& point);
  bool IsFree(const glm::vec3& point) const;
  void TryRemove(const glm::vec3& point);
  void BuildBlock(const glm::vec3& position);
  std::size_t BlockCount() const { return _blocksDict.size(); }

  // Writes the construction as a building prefab; false (and logged) when there is nothing
  // to write or the file cannot be written. The path written is in LastWritten().
  bool WriteBuilding();
  const std::string& LastWritten() const { return lastWritten_; }

  // Lifecycle
  void Start() override;
  void Update() override;

  static void Describe(engine::TypeInfo<BlockBuilder>& t);

 private:
  using Key = std::tuple<float, float, float>;
  static Key KeyOf(const glm::vec3& p) { return {p.x, p.y, p.z}; }

  glm::vec3 _offset{0.0f};
  std::map<Key, engine::Ref<engine::GameObject>> _blocksDict;
  int _templateIndex = 0;
  std::string lastWritten_;
};
