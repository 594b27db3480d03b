// Keyframed float curve: cubic Hermite segments between keys, the end values held outside
// the key range. Authored as a field of components ({"keys": [...]}) or built in code with
// the factories; evaluated by whoever owns it (orbit widths, easing, derivatives).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/anim/Keyframe.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class KeyIndexException : public std::out_of_range {
 public:
  KeyIndexException() : std::out_of_range("AnimationCurve: key index is outside the curve's keys") {}
};

struct AnimationCurve {
  // In ascending time. The constructor and AddKey/MoveKey keep that order; authored data
  // must list the keys in time order.
  std::vector<Keyframe> keys;

  // Construction
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Flat tangents at both ends: an S-shaped ease between the two points.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A straight line between the two points (both tangents are its slope).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Queries
  // 0 for a curve without keys; the first/last value before/after the key range.
  float Evaluate(float time) const;
  std::size_t Length() const { return keys.size(); }
  const Keyframe& operator[](std::size_t index) const;

  // Editing
  // Index of the new key, or -1 when a key at that time already exists.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces the key at index and returns its new index. When another key already sits at
  // key.time the moved key keeps its old time. Throws KeyIndexException.
  int MoveKey(std::size_t index, const Keyframe& key);
  void RemoveKey(std::size_t index);  // throws KeyIndexException
  // Gives the key one common slope from its neighbours: weight 0 is the mean of the
  // slopes towards the previous and the next key, +1 only the previous, -1 only the next
  // (range -1..1). End keys take the slope towards their one neighbour. Throws KeyIndexException.
  void SmoothTangents(std::size_t index, float weight);

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

  static void Describe(TypeInfo<AnimationCurve>& t) { t.Field("keys", &AnimationCurve::keys); }

 private:
  int InsertSorted(const Keyframe& key);
  bool HasKeyAt(float time, std::size_t except) const;
};

}  // namespace engine
