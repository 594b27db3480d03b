/*
 * Turns each static call into a record in the engine's TweenManager and returns a handle made from
 * the record's id. A factory first gets an id from NewCustom or NewOnTransform, which set the
 * plugin, the channel and the duration. It then finds the record by that id and fills in what the
 * plugin works with: a goal in end, an offset in change or a strength. Nothing here moves a
 * transform; the record only describes the motion.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace engine {
TweenManager& Tweens::Manager() { return Engine::Get().Service<TweenManager>(); }

// The default ObjectId means that no object is tied to the tween until the caller binds one. A
// negative duration is raised to 0.
TweenId Tweens::NewCustom(TweenPlugin plugin, float duration) {
  const TweenId id = Manager().NewTweenerForHandle(plugin, TweenChannel::Custom, ObjectId{});
  Manager().FindForHandle(id)->duration = std::max(duration, 0.0f);
  return id;
}

// The channel and the transform's id stand in for a getter and a setter, so callers fill in only
// the values. A duration of -0.5 is stored as 0.
TweenId Tweens::NewOnTransform(TweenPlugin plugin, TweenChannel channel, Transform& transform, float duration) {
  const TweenId id = Manager().NewTweenerForHandle(plugin, channel, transform.Id());
  Manager().FindForHandle(id)->duration = std::max(duration, 0.0f);
  return id;
}

// Keeps the goal in two forms: for (0, 90, 0), change holds (0, 90, 0, 0) in degrees, while end
// holds the same turn as a packed quaternion.
Tween Tweens::NewRotation(TweenChannel channel, Transform& transform, const glm::vec3& eulerDegrees, float duration) {
  const TweenId id = NewOnTransform(TweenPlugin::Rotation, channel, transform, duration);
  TweenRecord& r = *Manager().FindForHandle(id);
  r.end = PackQuat(EulerToQuat(eulerDegrees));
  r.change = glm::vec4(eulerDegrees, 0.0f);
  return Tween(id);
}

Tween Tweens::ToRotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                         const glm::quat& to, float duration) {
  const TweenId id = NewCustom(TweenPlugin::Rotation, duration);
  TweenRecord& r = *Manager().FindForHandle(id);
  // Both callables are moved into the record and wrapped, so the tween handles only packed vec4
  // values while the caller's functions still deal in quaternions.
  r.get = [g = std::move(getter)] { return PackQuat(g()); };
  r.set = [s = std::move(setter)](const glm::vec4& v) { s(UnpackQuat(v)); };
  r.end = PackQuat(glm::normalize(to));
  r.change = glm::vec4(QuatToEuler(to), 0.0f);
  return Tween(id);
}

Tween Tweens::Move(Transform& transform, const glm::vec3& to, float duration, bool snapping) {
  const TweenId id = NewOnTransform(TweenPlugin::Value, TweenChannel::Position, transform, duration);
  TweenRecord& r = *Manager().FindForHandle(id);
  r.end = glm::vec4(to, 0.0f);
  r.snapping = snapping;
  return Tween(id);
}

Tween Tweens::LocalMove(Transform& transform, const glm::vec3& to, float duration, bool snapping) {
  const TweenId id = NewOnTransform(TweenPlugin::Value, TweenChannel::LocalPosition, transform, duration);
  TweenRecord& r = *Manager().FindForHandle(id);
  r.end = glm::vec4(to, 0.0f);
  r.snapping = snapping;
  return Tween(id);
}

Tween Tweens::BlendableMoveBy(Transform& transform, const glm::vec3& by, float duration) {
  const TweenId id = NewOnTransform(TweenPlugin::Blend, TweenChannel::Position, transform, duration);
  // Fills change and leaves end alone: an offset names no fixed goal, which is what lets several
  // of these add up on one transform.
  Manager().FindForHandle(id)->change = glm::vec4(by, 0.0f);
  return Tween(id);
}

Tween Tweens::Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
  return NewRotation(TweenChannel::Rotation, transform, eulerDegrees, duration);
}

Tween Tweens::Rotate(Transform& transform, const glm::quat& to, float duration) {
  // The vec3 argument selects the Euler overload, and NewRotation turns the angles back into a
  // quaternion. Passing the quaternion on unchanged would make this overload call itself without
  // end.
  return Rotate(transform, QuatToEuler(to), duration);
}

Tween Tweens::LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
  return NewRotation(TweenChannel::LocalRotation, transform, eulerDegrees, duration);
}

Tween Tweens::LocalRotate(Transform& transform, const glm::quat& to, float duration) {
  return LocalRotate(transform, QuatToEuler(to), duration);
}

Tween Tweens::Scale(Transform& transform, const glm::vec3& to, float duration) {
  const TweenId id = NewOnTransform(TweenPlugin::Value, TweenChannel::LocalScale, transform, duration);
  Manager().FindForHandle(id)->end = glm::vec4(to, 0.0f);
  return Tween(id);
}

Tween Tweens::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, glm::vec3(to), duration);
}

Tween Tweens::Jump(Transform& transform, const glm::vec3& endPoint, float power, int jumps, float duration,
                   bool snapping) {
  const TweenId id = NewOnTransform(TweenPlugin::Jump, TweenChannel::Position, transform, duration);
  TweenRecord& r = *Manager().FindForHandle(id);
  r.end = glm::vec4(endPoint, 0.0f);
  r.power = power;
  // At least one hop: 0 or -2 jumps are stored as 1.
  r.count = std::max(jumps, 1);
  r.snapping = snapping;
  return Tween(id);
}

Tween Tweens::NewPunch(TweenPlugin plugin, TweenChannel channel, Transform& transform, const glm::vec3& strength,
                      float duration, int vibrato, float elasticity, bool snapping) {
  const TweenId id = NewOnTransform(plugin, channel, transform, duration);
  TweenRecord& r = *Manager().FindForHandle(id);
  r.strength = strength;
  r.count = vibrato;
  // The power field holds the elasticity here, but the hop height for a jump and the randomness
  // for a shake, so it can only be read together with the plugin.
  r.power = elasticity;
  r.snapping = snapping;
  return Tween(id);
}

Tween Tweens::PunchPosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                            float elasticity, bool snapping) {
  return NewPunch(TweenPlugin::Punch, TweenChannel::LocalPosition, transform, strength, duration, vibrato, elasticity,
                  snapping);
}

Tween Tweens::PunchRotation(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                            float elasticity) {
  return NewPunch(TweenPlugin::PunchRotation, TweenChannel::LocalRotation, transform, strength, duration, vibrato,
                  elasticity, false);
}

Tween Tweens::PunchScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                         float elasticity) {
  return NewPunch(TweenPlugin::Punch, TweenChannel::LocalScale, transform, strength, duration, vibrato, elasticity,
                  false);
}

Tween Tweens::ShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
  const TweenId id = NewOnTransform(TweenPlugin::Shake, TweenChannel::LocalPosition, transform, duration);
  TweenRecord& r = *Manager().FindForHandle(id);
  r.strength = strength;
  r.count = std::max(vibrato, 1);
  // A randomness of 200 degrees is stored as 180, and -10 as 0.
  r.power = std::clamp(randomness, 0.0f, 180.0f);
  r.snapping = snapping;
  r.fadeOut = fadeOut;
  // Drawn once, when the tween is made, and kept in the record, so two shakes with the same
  // arguments can still take different paths.
  r.seed = static_cast<std::uint32_t>(Random::Global().Range(0, 1 << 30));
  return Tween(id);
}

Sequence Tweens::NewSequence() { return Sequence(Manager().NewSequenceForHandle()); }

Sequence Tweens::DelayedCall(float seconds, std::function<void()> callback) {
  Sequence s = NewSequence();
  // The order matters: the interval is appended first, so the callback lands after it at the end
  // of the sequence instead of at time 0.
  s.AppendInterval(seconds).AppendCallback(std::move(callback));
  return s;
}

int Tweens::Kill(const Object& target, bool complete) { return Manager().KillTarget(target, complete); }
int Tweens::KillById(int id, bool complete) { return Manager().KillById(id, complete); }
int Tweens::KillById(std::string_view id, bool complete) { return Manager().KillById(id, complete); }
int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }

void Tweens::SetCapacity(std::size_t tweeners, std::size_t sequences) {
  Manager().SetCapacity(tweeners, sequences);
}

}  // namespace engine
