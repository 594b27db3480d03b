/*
 * Computes slopes and areas of curves numerically from Evaluate. Derivative walks the lazy
 * PointSlopes sequence, whose iterator calls Differentiate at each step, and builds a new curve
 * from the results.
 */
#include "util/ExtensionAnimationCurve.h"

#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/LineUtility.h"
#include "util/Exceptions.h"

float ExtensionAnimationCurve::Differentiate(const engine::AnimationCurve& curve, float x, float xMin, float xMax) {
  // At an end of the range the window becomes one-sided: with x = xMin = 0 it spans 0 to 1e-6, and
  // dividing by b - a keeps the slope right.
  float a = x - Delta;
  if (a < xMin) a = xMin;
  float b = x + Delta;
  if (b > xMax) b = xMax;
  return (curve.Evaluate(b) - curve.Evaluate(a)) / (b - a);
}

float ExtensionAnimationCurve::Differentiate(const engine::AnimationCurve& curve, float x) {
  if (curve.keys.empty()) throw ArgumentOutOfRangeException("curve");
  return Differentiate(curve, x, curve.keys.front().time, curve.keys.back().time);
}

ExtensionAnimationCurve::PointSlopes ExtensionAnimationCurve::GetPointSlopes(const engine::AnimationCurve& curve,
                                                                              int resolution) {
  return PointSlopes(curve, resolution);
}

float ExtensionAnimationCurve::PointSlopes::Iterator::operator*() const {
  // With resolution 4 the samples lie at 0, 0.25, 0.5 and 0.75.
  const float x = static_cast<float>(index_) / static_cast<float>(resolution_);
  return Differentiate(*curve_, x);
}

void ExtensionAnimationCurve::PointSlopes::Iterator::Reset() { throw NotSupportedException("PointSlopes reset"); }

engine::AnimationCurve ExtensionAnimationCurve::Derivative(const engine::AnimationCurve& curve, int resolution,
                                                           float smoothing) {
  std::vector<glm::vec2> points;
  // Counts in step with the iterator, so each slope is paired with the x it was sampled at.
  int i = 0;
  for (const float slope : GetPointSlopes(curve, resolution)) {
    points.emplace_back(static_cast<float>(i) / static_cast<float>(resolution), slope);
    ++i;
  }
  if (smoothing > 0.0f) points = engine::LineUtility::Simplify(points, smoothing);

  std::vector<engine::Keyframe> keys;
  keys.reserve(points.size());
  for (const glm::vec2& p : points) keys.push_back({p.x, p.y, 0.0f, 0.0f});
  engine::AnimationCurve derivative(std::move(keys));
  // Runs once all keys are in place, since smoothing a key's tangents depends on its neighbours.
  for (std::size_t k = 0; k < derivative.Length(); ++k) derivative.SmoothTangents(k, 0.0f);
  return derivative;
}

float ExtensionAnimationCurve::Integrate(const engine::AnimationCurve& curve, float xStart, float xEnd,
                                         int sliceCount) {
  const float h = (xEnd - xStart) / static_cast<float>(sliceCount);
  // The two ends count half and inner points fully. For y = x from 0 to 1 in 4 slices, h is 0.25
  // and the sum 0.5 + 1.5 = 2, giving 0.5. Swapping the limits makes h negative and flips the
  // sign.
  float sum = (curve.Evaluate(xStart) + curve.Evaluate(xEnd)) * 0.5f;
  for (int i = 1; i < sliceCount; ++i) sum += curve.Evaluate(xStart + h * static_cast<float>(i));
  return h * sum;
}
