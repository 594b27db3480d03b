// Calculus on animation curves: the slope at a point, slopes sampled over the unit
// interval (lazily), a derivative curve and the trapezoidal integral. Called by game code
// that turns authored shape curves into speeds or areas.
#pragma once

#include <cstddef>
#include <iterator>

#include "engine/anim/AnimationCurve.h"

struct ExtensionAnimationCurve {
  // Half-width of the central difference.
  static constexpr float Delta = 1e-6f;

  class PointSlopes;

  // Slope at x; the difference window is clamped to [xMin, xMax]. A window that collapses
  // to a point (xMin == xMax) gives NaN.
  static float Differentiate(const engine::AnimationCurve& curve, float x, float xMin, float xMax);
  // The window clamped to the curve's key range. Throws ArgumentOutOfRangeException
  // ("curve") for a curve without keys.
  static float Differentiate(const engine::AnimationCurve& curve, float x);

  // `resolution` slopes at i / resolution, i = 0 .. resolution - 1 (1 itself is not
  // sampled), computed only while iterated. The curve must outlive the sequence.
  static PointSlopes GetPointSlopes(const engine::AnimationCurve& curve, int resolution);

  // A new curve through the sampled slopes (one key per sample with the tangents smoothed),
  // its polyline first thinned at tolerance `smoothing` when that is > 0 (value units).
  static engine::AnimationCurve Derivative(const engine::AnimationCurve& curve, int resolution, float smoothing);

  // Trapezoidal rule over `sliceCount` (> 0) equal slices.
  static float Integrate(const engine::AnimationCurve& curve, float xStart, float xEnd, int sliceCount);
};

// The lazy slope sequence: every iteration from begin() starts again at the first sample.
class ExtensionAnimationCurve::PointSlopes {
 public:
  class Iterator {
   public:
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::input_iterator_tag;  // slopes are values, not references
    using value_type = float;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = float;

    Iterator() = default;
    Iterator(const engine::AnimationCurve* curve, int resolution, int index)
        : curve_(curve), resolution_(resolution), index_(index) {}

    float operator*() const;
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
    // Rewinding in place is not offered: start a new iteration from begin(). Throws
    // NotSupportedException.
    [[noreturn]] void Reset();

   private:
    const engine::AnimationCurve* curve_ = nullptr;
    int resolution_ = 0;
    int index_ = 0;
  };

  PointSlopes(const engine::AnimationCurve& curve, int resolution) : curve_(&curve), resolution_(resolution) {}
  Iterator begin() const { return {curve_, resolution_, 0}; }
  Iterator end() const { return {curve_, resolution_, resolution_ > 0 ? resolution_ : 0}; }

 private:
  const engine::AnimationCurve* curve_;
  int resolution_;
};
