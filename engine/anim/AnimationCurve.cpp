/*
 * Evaluates and edits a float curve kept as a time-sorted key list. Evaluate holds the end values
 * outside the key range, finds the two keys around a time by binary search and passes them to
 * Hermite. That search needs ascending times, so added and moved keys go through InsertSorted,
 * which reports where they landed. Edits shift later keys, so an index or reference taken earlier
 * may no longer mean the same key.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Slope of the chord between two keys; 0 when they share a time.
double Secant(const Keyframe& a, const Keyframe& b) {
  const double dt = static_cast<double>(b.time) - a.time;
  if (dt == 0.0) return 0.0;
  return (static_cast<double>(b.value) - a.value) / dt;
}

// Cubic Hermite between two keys; computed in double and rounded once, so that slopes
// taken over tiny windows (curve derivatives) stay accurate.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
  const double dt = static_cast<double>(k1.time) - k0.time;
  if (dt <= 0.0) return k1.value;
  // An infinite tangent on either side makes a step, holding the left value until k1's time.
  // Without the early return the sum below would become NaN at s = 0.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const double s = (time - static_cast<double>(k0.time)) / dt;
  const double s2 = s * s;
  const double s3 = s2 * s;
  // Slopes are per time unit but s runs from 0 to 1, hence the scaling by dt. Keys (0, 0) and (2,
  // 10) with flat tangents give s = 0.25 at time 0.5, and 0.15625 * 10 = 1.5625.
  const double m0 = k0.outTangent * dt;
  const double m1 = k1.inTangent * dt;
  const double value = (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value +
                       (s3 - s2) * m1;
  return static_cast<float>(value);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
  // Stable, so keys that share a time stay in the order given; none is dropped.
  std::stable_sort(keys.begin(), keys.end(), ByTime);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const Keyframe start{timeStart, valueStart, 0.0f, 0.0f};
  const Keyframe end{timeEnd, valueEnd, 0.0f, 0.0f};
  const float slope = static_cast<float>(Secant(start, end));
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  // Written negated so that a NaN time lands here too, never past the last key.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above leave front.time < time < back.time, so with sorted keys next is neither
  // begin() nor end() and next - 1 exists.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  return Hermite(*(next - 1), *next, time);
}

const Keyframe& AnimationCurve::operator[](std::size_t index) const {
  if (index >= keys.size()) throw KeyIndexException();
  return keys[index];
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

int AnimationCurve::AddKey(const Keyframe& key) {
  // keys.size() matches no index, so no key is exempt from the comparison.
  if (HasKeyAt(key.time, keys.size())) return -1;
  return InsertSorted(key);
}

int AnimationCurve::MoveKey(std::size_t index, const Keyframe& key) {
  if (index >= keys.size()) throw KeyIndexException();
  Keyframe moved = key;
  // Checked before the erase, while index still names the moved key. On a clash the value and
  // tangents still change. With keys at 0, 1 and 2, moving index 0 to time 1.5 returns 1.
  if (HasKeyAt(key.time, index)) moved.time = keys[index].time;
  keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
  return InsertSorted(moved);
}

void AnimationCurve::RemoveKey(std::size_t index) {
  if (index >= keys.size()) throw KeyIndexException();
  keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
}

void AnimationCurve::SmoothTangents(std::size_t index, float weight) {
  if (index >= keys.size()) throw KeyIndexException();
  if (keys.size() < 2) return;
  Keyframe& key = keys[index];
  double slope = 0.0;
  if (index == 0) {
    slope = Secant(key, keys[1]);
  } else if (index + 1 == keys.size()) {
    slope = Secant(keys[index - 1], key);
  } else {
    const double toPrevious = Secant(keys[index - 1], key);
    const double toNext = Secant(key, keys[index + 1]);
    // Slopes of 2 and 4 with weight 0.5 give 0.75 * 2 + 0.25 * 4 = 2.5.
    slope = (1.0 + weight) * 0.5 * toPrevious + (1.0 - weight) * 0.5 * toNext;
  }
  key.inTangent = static_cast<float>(slope);
  key.outTangent = key.inTangent;
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
  const auto at = std::upper_bound(keys.begin(), keys.end(), key, ByTime);
  const auto inserted = keys.insert(at, key);
  return static_cast<int>(inserted - keys.begin());
}

bool AnimationCurve::HasKeyAt(float time, std::size_t except) const {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (i != except && keys[i].time == time) return true;
  return false;
}

}  // namespace engine
