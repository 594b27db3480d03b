/*
 * Computes the corners of a regular polygon and hands them to a line renderer as a closed loop.
 */
#include "util/PolygonLineRenderer.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(PolygonLineRenderer);

namespace {
constexpr float kFullTurn = 6.2831855f;  // 2π in single precision
}

void PolygonLineRenderer::DrawPolygon() {
  // Zero would divide by zero below, and a negative count would turn into a huge reserve size.
  if (vertexNumber < 1) {
    engine::Log::Warning("PolygonLineRenderer.DrawPolygon on '{}' skipped: set vertexNumber to 3 or more",
                         GetGameObject().Name());
    return;
  }
  if (engine::IsNull(lineRenderer)) lineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
  // Added only when neither the authored reference nor the object itself supplies one; the
  // reference is then kept for later calls.
  if (engine::IsNull(lineRenderer)) lineRenderer = &GetGameObject().AddComponent<engine::LineRenderer>();

  const glm::vec3 centre = GetTransform().LocalPosition();
  const float step = kFullTurn / static_cast<float>(vertexNumber);
  std::vector<glm::vec3> points;
  points.reserve(static_cast<std::size_t>(vertexNumber));
  for (int i = 0; i < vertexNumber; ++i) {
    const float theta = step * static_cast<float>(i);
    // Corner 0 is (0, radius). With four corners, corner 1 is (-radius, 0), hence the
    // counter-clockwise order.
    points.push_back(centre + glm::vec3(-radius * std::sin(theta), radius * std::cos(theta), 0.0f));
  }
  lineRenderer->loop = true;
  lineRenderer->SetPositions(std::move(points));
}
