// The block builder's pointer and keys: keeps the mode (drawing, removing or none), moves
// the cube cursor to the cell the pointer aims at, and on a click asks the builder to place
// or remove a block there; Tab changes the mode. Lives in the block builder tool scene.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

class BlockBuilder;
class BuildGrid;

class EditorInput : public engine::Component {
 public:
  enum class EditorState { None = 0, Drawing = 1, Removing = 2 };
  static constexpr float kRayLength = 200.0f;  // m
  static constexpr int kFrameRate = 30;        // frames per second while building

  engine::Ref<engine::Transform> _cubeCursor;
  engine::Ref<engine::ui::Text> _modeLabel;

  EditorState Mode() const { return _editorState; }
  glm::vec3 LastPoint() const { return _lastPoint; }
  // Drawing → Removing → None → Drawing.
  void NextMode();
  glm::vec3 GetCell(const glm::vec3& point) const;
  static std::string ModeName(EditorState state);

  // Lifecycle
  void Start() override;
  void Update() override;

  static void Describe(engine::TypeInfo<EditorInput>& t);

 private:
  void ShowMode();

  glm::vec3 _lastPoint{0.0f};
  engine::Ref<BlockBuilder> _blockBuilder;
  engine::Ref<BuildGrid> _grid;
  EditorState _editorState = EditorState::None;
};
