// One pooled tween or sequence as the TweenManager stores it. Records are made when the
// pool grows and reused afterwards; only the manager and the handle types touch them.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

// Rotations travel in a record's vec4 slots as x, y, z, w.
inline glm::vec4 PackQuat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat UnpackQuat(const glm::vec4& v) {
  glm::quat q;
  q.x = v.x;
  q.y = v.y;
  q.z = v.z;
  q.w = v.w;
  return q;
}


inline constexpr std::uint32_t kNoTweenRecord = std::numeric_limits<std::uint32_t>::max();

// What a tweener computes from the eased progress.
enum class TweenPlugin : std::uint8_t {
  Value,          // start + change × progress (floats, vectors, colours)
  Rotation,       // shortest path between two quaternions
  RotationEuler,  // Euler angles added to the start (relative rotations)
  Punch,          // damped oscillation around the start
  PunchRotation,  // the same in Euler angles, applied on top of the start rotation
  Shake,          // random offsets around the start
  Jump,           // straight line to the end with parabolic hops on top
  Blend,          // relative move that adds its delta to whatever else moves the value
  Sequence,       // a timeline of other records
};

// Where a tweener reads and writes its value.
enum class TweenChannel : std::uint8_t {
  Custom,  // the record's getter and setter
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  LocalScale,
};

enum class TweenIdKind : std::uint8_t { None, Int, String };

struct SequenceItem {
  float start = 0.0f;  // seconds into the sequence
  float span = 0.0f;   // delay + all loops of the child
  std::uint32_t child = kNoTweenRecord;  // none for callbacks
  std::function<void()> callback;
  bool IsCallback() const { return child == kNoTweenRecord; }
};

struct TweenRecord {
  // Pool bookkeeping
  std::uint32_t generation = 0;  // 0 while free or killed
  std::uint32_t parent = kNoTweenRecord;
  bool sequencePool = false;
  bool alive = false;

  // Binding
  ObjectId target;   // killed with this object; zero when unbound
  ObjectId channelObject;  // the transform of transform channels
  TweenIdKind idKind = TweenIdKind::None;
  int intId = 0;
  std::string stringId;

  // Settings
  TweenPlugin plugin = TweenPlugin::Value;
  TweenChannel channel = TweenChannel::Custom;
  Ease ease = Ease::Unset;
  LoopType loopType = LoopType::Restart;
  int loops = 1;            // -1 endless
  float delay = 0.0f;       // s
  float duration = 0.0f;    // s, one pass
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  bool snapping = false;

  // Play state
  bool playing = true;
  bool started = false;    // start values captured (sequences: items sorted)
  bool delayDone = false;
  bool complete = false;
  bool passFresh = true;   // sequences: nothing of the current pass applied yet
  float delayElapsed = 0.0f;
  int loop = 0;            // index of the current pass
  float pos = 0.0f;        // s into the current pass
  float seqTime = 0.0f;    // sequences: eased time last applied to the items
  float childTime = -1.0f; // inside a sequence: local time last applied, −1 before it was reached

  // Values (quaternions as x, y, z, w)
  glm::vec4 start{0.0f};
  glm::vec4 end{0.0f};
  glm::vec4 change{0.0f};
  glm::vec3 applied{0.0f};   // Blend: offset already added
  glm::vec3 strength{0.0f};  // Punch, Shake
  float power = 0.0f;        // Jump height; Punch elasticity; Shake randomness (degrees)
  int count = 0;             // Jump hops; Punch and Shake vibrato
  std::uint32_t seed = 0;    // Shake
  bool fadeOut = false;      // Shake

  std::function<glm::vec4()> get;
  std::function<void(const glm::vec4&)> set;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void()> onKill;

  // Sequences
  std::vector<SequenceItem> items;
  float lastInsert = 0.0f;  // where Join places the next child
};

}  // namespace engine
