// The tweening library's front door: static functions that make tweens and sequences on
// the running engine's TweenManager and return their handles. Called by game code and
// the tween components; every tween starts playing on the next tween phase unless paused.
//
//   engine::Tweens::Move(transform, {0, 2, 0}, 0.5f)
//       .SetEase(engine::Ease::OutBack).SetDelay(0.2f).SetLoops(2, engine::LoopType::Yoyo)
//       .OnComplete([] { ... });
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// The value types Tweens::To animates, packed into the four lanes tweens compute in.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
  static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
  static float Unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValue<glm::vec2> {
  static glm::vec4 Pack(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
  static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<glm::vec3> {
  static glm::vec4 Pack(const glm::vec3& v) { return {v, 0.0f}; }
  static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<glm::vec4> {
  static glm::vec4 Pack(const glm::vec4& v) { return v; }
  static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};
template <>
struct TweenValue<Color> {
  static glm::vec4 Pack(const Color& c) { return c.ToVec4(); }
  static Color Unpack(const glm::vec4& v) { return Color::FromVec4(v); }
};

class Tweens {
 public:
  // Values through a getter and a setter (float, vec2, vec3, vec4, Color). The getter is
  // read once, when the tween starts after its delay. Bind it with SetTarget to the
  // object the setter writes to, so that the tween dies with it.
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(const T&)>> setter, const T& to, float duration) {
    const TweenId id = NewCustom(TweenPlugin::Value, duration);
    TweenRecord& r = *Manager().FindForHandle(id);
    r.get = [g = std::move(getter)] { return TweenValue<T>::Pack(g()); };
    r.set = [s = std::move(setter)](const glm::vec4& v) { s(TweenValue<T>::Unpack(v)); };
    r.end = TweenValue<T>::Pack(to);
    return Tween(id);
  }
  // A rotation through a getter and a setter, by the shortest path.
  static Tween ToRotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                          const glm::quat& to, float duration);

  // Transforms (each tween is bound to its transform)
  static Tween Move(Transform& transform, const glm::vec3& to, float duration, bool snapping = false);
  static Tween LocalMove(Transform& transform, const glm::vec3& to, float duration, bool snapping = false);
  // A world move by an offset that adds up with other blendable moves running at once.
  static Tween BlendableMoveBy(Transform& transform, const glm::vec3& by, float duration);
  // To Euler angles in degrees (or a rotation), by the shortest path.
  static Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
  static Tween Rotate(Transform& transform, const glm::quat& to, float duration);
  static Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
  static Tween LocalRotate(Transform& transform, const glm::quat& to, float duration);
  static Tween Scale(Transform& transform, const glm::vec3& to, float duration);
  static Tween Scale(Transform& transform, float to, float duration);
  // World-space hops to endPoint: power is the hop height (units) over the straight line,
  // jumps the number of hops.
  static Tween Jump(Transform& transform, const glm::vec3& endPoint, float power, int jumps, float duration,
                    bool snapping = false);
  // Punches swing away by strength and settle back on the start: vibrato is the number of
  // swings, elasticity (0..1) how far each swing goes back past the start.
  static Tween PunchPosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10,
                             float elasticity = 1.0f, bool snapping = false);
  // strength in Euler degrees.
  static Tween PunchRotation(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
  static Tween PunchScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
  // Local-position shake ending on the start: strength per axis (units), vibrato shakes
  // per second, randomness (degrees, 0..180) how far each shake turns from the last
  // direction, fadeOut shrinks the shakes towards the end.
  static Tween ShakePosition(Transform& transform, float duration, const glm::vec3& strength = glm::vec3(1.0f),
                             int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                             bool fadeOut = true);

  // Sequences
  static Sequence NewSequence();
  // A sequence that waits seconds and then calls back.
  static Sequence DelayedCall(float seconds, std::function<void()> callback);

  // Killing (top-level tweens and sequences); each returns how many it killed.
  static int Kill(const Object& target, bool complete = false);
  static int KillById(int id, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static int KillAll(bool complete = false);

  // Pools big enough for this many tweeners and sequences at once.
  static void SetCapacity(std::size_t tweeners, std::size_t sequences);
  // The running engine's manager, made on first use.
  static TweenManager& Manager();

 private:
  static TweenId NewCustom(TweenPlugin plugin, float duration);
  static TweenId NewOnTransform(TweenPlugin plugin, TweenChannel channel, Transform& transform, float duration);
  // Punches differ only in what they shake and how; the rest of the record is the same.
  static Tween NewPunch(TweenPlugin plugin, TweenChannel channel, Transform& transform, const glm::vec3& strength,
                        float duration, int vibrato, float elasticity, bool snapping);
  static Tween NewRotation(TweenChannel channel, Transform& transform, const glm::vec3& eulerDegrees, float duration);
};

}  // namespace engine
