/*
 * Turns the mouse position into a camera ray, the ray's hit into a remembered point, and that
 * point into the cell shown by the cursor and used by clicks. The point survives frames where the
 * mouse is absent or the ray misses, so the cursor stays on the last cell aimed at. The mode
 * decides how a hit is read and what a click does.
 */
#include "tools/blockbuilder/EditorInput.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "tools/blockbuilder/BlockBuilder.h"
#include "tools/blockbuilder/BuildGrid.h"

GALE_REGISTER_TYPE(EditorInput);

void EditorInput::Describe(engine::TypeInfo<EditorInput>& t) {
  t.Base<engine::Component>();
  t.Field("_cubeCursor", &EditorInput::_cubeCursor);
  t.Field("_modeLabel", &EditorInput::_modeLabel);
  t.Method<&EditorInput::NextMode>("NextMode");
}

namespace {

// Where the mouse is this frame: where it went down, else where it is held.
std::optional<glm::vec2> MousePosition(const engine::Input& input, bool& clicked) {
  clicked = false;
  std::optional<glm::vec2> at;
  for (const engine::PointerEvent& e : input.FramePointerEvents()) {
    if (e.pointerId != engine::Input::kMousePointerId) continue;
    // Later events overwrite earlier ones, so the frame's last mouse event gives the position,
    // even if the press came before it.
    at = e.position;
    if (e.phase == engine::PointerPhase::Down) clicked = true;
  }
  if (at) return at;
  if (const engine::Pointer* held = input.FindPointer(engine::Input::kMousePointerId)) return held->position;
  return std::nullopt;
}

}  // namespace

std::string EditorInput::ModeName(EditorState state) {
  switch (state) {
    case EditorState::None: return "None";
    case EditorState::Drawing: return "Drawing";
    case EditorState::Removing: return "Removing";
  }
  return "None";
}

void EditorInput::Start() {
  engine::Application::SetTargetFrameRate(kFrameRate);
  _lastPoint = glm::vec3(0.0f);
  _blockBuilder = engine::FindFirstObjectByType<BlockBuilder>();
  _grid = engine::FindFirstObjectByType<BuildGrid>();
  _editorState = EditorState::Drawing;
  ShowMode();
}

void EditorInput::Update() {
  const auto& input = engine::Engine::Get().Service<engine::Input>();
  bool clicked = false;
  const std::optional<glm::vec2> mouse = MousePosition(input, clicked);
  const engine::Camera* camera = engine::Camera::Main();
  if (mouse && camera != nullptr && _editorState != EditorState::None) {
    const engine::Ray ray = camera->ScreenPointToRay(*mouse);
    if (const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kRayLength)) {
      // A hit lies on the border between two cells, so drawing steps half a unit out along the
      // normal: a top face at y 1 gives 1.5, which floors to cell 1 with unit cells. Removing uses
      // the hit object's own position instead, which leads to the cell it occupies.
      if (_editorState == EditorState::Drawing) _lastPoint = hit->point + 0.5f * hit->normal;
      else _lastPoint = hit->collider->GetTransform().Position();
    }
  }
  BlockBuilder* builder = _blockBuilder.Get();
  // The cell carries no offset yet. The cursor adds it here and the builder adds it itself, so
  // both end at the same place.
  const glm::vec3 cell = GetCell(_lastPoint);
  if (engine::Transform* cursor = _cubeCursor.Get())
    cursor->SetPosition(cell + (builder != nullptr ? builder->Offset() : glm::vec3(0.0f)));
  if (clicked && builder != nullptr) {
    if (_editorState == EditorState::Drawing) builder->TryBuild(cell);
    else if (_editorState == EditorState::Removing) builder->TryRemove(cell);
  }
  // Read last, so a click in the same frame still acts in the old mode.
  if (input.GetKeyDown(engine::Key::Tab)) NextMode();
}

void EditorInput::NextMode() {
  // Relies on the states being numbered without gaps and Removing being the last: 2 + 1 passes it
  // and returns to None.
  const int next = static_cast<int>(_editorState) + 1;
  _editorState = next > static_cast<int>(EditorState::Removing) ? EditorState::None : static_cast<EditorState>(next);
  ShowMode();
}

glm::vec3 EditorInput::GetCell(const glm::vec3& point) const {
  // Without a grid, cells are one unit wide and aligned to world space.
  if (const BuildGrid* grid = _grid.Get()) return grid->WorldToCell(point);
  return glm::floor(point);
}

void EditorInput::ShowMode() {
  if (engine::ui::Text* label = _modeLabel.Get()) label->SetText("Mode: " + ModeName(_editorState));
}
