// Authoring aid on a model's holder: measures the render bounds of `modelRoot` and moves
// the model (Centralyze) or its parent (ReverseCentralyze) so that a chosen anchor point of
// the bounds (a fraction per axis: 0 minimum side, 0.5 centre, 1 maximum side) sits on the
// parent's origin. Authored on prefabs; its commands are registered by name for authored
// callbacks, and nothing in the running game calls them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/TypeRegistry.h"

class ModelCentralyzer : public engine::Component {
 public:
  float anchorX = 0.5f;  // 0–1 of the bounds' size along x
  float anchorY = 0.5f;  // 0–1 along y
  float anchorZ = 0.5f;  // 0–1 along z
  engine::Ref<engine::Transform> modelRoot;

  float AnchorX() const { return anchorX; }
  float AnchorY() const { return anchorY; }
  float AnchorZ() const { return anchorZ; }
  // The last measured bounds, relative to their anchor point.
  const engine::Bounds& Bounds() const { return _bounds; }

  // The box around the world bounds of the renderers on `target` and its active
  // descendants; the empty box (centre and size zero) when there are none.
  engine::Bounds GetCombinedBounds(const engine::Transform& target) const;
  // Measures only.
  void GetBounds();
  // Moves modelRoot so its anchor point lands on its parent's origin (exact when the parent
  // is neither rotated nor scaled).
  void Centralyze();
  // As Centralyze, then moves the parent onto the model's former anchor point, so the model
  // stays where it was in the world. Needs a parent.
  void ReverseCentralyze();

  static void Describe(engine::TypeInfo<ModelCentralyzer>& t) {
    t.Base<engine::Component>();
    t.Field("anchorX", &ModelCentralyzer::anchorX);
    t.Field("anchorY", &ModelCentralyzer::anchorY);
    t.Field("anchorZ", &ModelCentralyzer::anchorZ);
    t.Field("modelRoot", &ModelCentralyzer::modelRoot);
    t.Method<&ModelCentralyzer::GetBounds>("GetBounds");
    t.Method<&ModelCentralyzer::Centralyze>("Centralyze");
    t.Method<&ModelCentralyzer::ReverseCentralyze>("ReverseCentralyze");
  }

 private:
  glm::vec3 AnchorPoint(const engine::Bounds& b) const;
  engine::Transform* Model(const char* operation) const;
  // Moves the model; returns the anchor point it measured.
  glm::vec3 MoveModel(engine::Transform& model);

  engine::Bounds _bounds;
};
