/*
 * Measures the combined render box of a model, picks an anchor point in it and shifts the model to
 * bring that point to its parent's origin. The commands get their target from Model, which logs
 * and returns null when modelRoot is unset, and the two that move things share MoveModel. A
 * command that completes leaves the measured box in _bounds, relative to the anchor point.
 */
#include "util/ModelCentralyzer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ModelCentralyzer);

engine::Bounds ModelCentralyzer::GetCombinedBounds(const engine::Transform& target) const {
  const engine::Bounds empty;
  engine::Bounds combined;
  for (const engine::Renderer* renderer : target.GetGameObject().GetComponentsInChildren<engine::Renderer>()) {
    // Copying the first box, rather than growing the default one, keeps the world origin out of
    // the result.
    if (combined == empty) combined = renderer->WorldBounds();
    else combined.Encapsulate(renderer->WorldBounds());
  }
  return combined;
}

glm::vec3 ModelCentralyzer::AnchorPoint(const engine::Bounds& b) const {
  const glm::vec3 size = b.Size();
  // With centre 2, size 4 and anchor 0 on an axis, this gives 2 - 0.5 * 4 = 0, the minimum side.
  return b.Center() + glm::vec3((anchorX - 0.5f) * size.x, (anchorY - 0.5f) * size.y, (anchorZ - 0.5f) * size.z);
}

engine::Transform* ModelCentralyzer::Model(const char* operation) const {
  engine::Transform* model = modelRoot.Get();
  if (model == nullptr)
    engine::Log::Warning("ModelCentralyzer.{} on '{}' skipped: set modelRoot to the model's transform", operation,
                         GetGameObject().Name());
  return model;
}

void ModelCentralyzer::GetBounds() {
  const engine::Transform* model = Model("GetBounds");
  if (model == nullptr) return;
  const engine::Bounds b = GetCombinedBounds(*model);
  _bounds = engine::Bounds(b.Center() - AnchorPoint(b), b.Size());
}

glm::vec3 ModelCentralyzer::MoveModel(engine::Transform& model) {
  const engine::Bounds b = GetCombinedBounds(model);
  const glm::vec3 anchor = AnchorPoint(b);
  const engine::Transform* parent = model.Parent();
  const glm::vec3 origin = parent == nullptr ? glm::vec3(0.0f) : parent->Position();
  model.SetLocalPosition(model.LocalPosition() + (origin - anchor));
  // b dates from before the move, but a box relative to its own anchor needs no second
  // measurement.
  _bounds = engine::Bounds(b.Center() - anchor, b.Size());
  return anchor;
}

void ModelCentralyzer::Centralyze() {
  engine::Transform* model = Model("Centralyze");
  if (model == nullptr) return;
  MoveModel(*model);
}

void ModelCentralyzer::ReverseCentralyze() {
  engine::Transform* model = Model("ReverseCentralyze");
  if (model == nullptr) return;
  engine::Transform* parent = model->Parent();
  // Checked before MoveModel, so a refused call leaves the model where it was.
  if (parent == nullptr) {
    engine::Log::Warning("ModelCentralyzer.ReverseCentralyze on '{}' skipped: modelRoot needs a parent to move",
                         GetGameObject().Name());
    return;
  }
  const glm::vec3 anchor = MoveModel(*model);
  // With the parent at 0 and the anchor at 3, the model has just shifted by -3, and moving the
  // parent to 3 carries it back.
  parent->SetPosition(anchor);
}
