// The value side of TweenManager: reading and writing through channels, capturing start
// values, and what each kind of tweener computes from its eased progress.
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Turns a record's place in time into a value and puts it where the record points. Startup runs
// first and reads the current value once through the channel; Apply then eases the pass position,
// computes the plugin's value from what Startup stored and writes it. Both return false, before
// reading or writing any value, when a bound object is gone. Blend differs from the other plugins:
// it adds to the live value and remembers in the record what it has added, so its result depends
// on earlier calls.
constexpr float kPi = std::numbers::pi_v<float>;



// q applied n times, through its angle and axis (n may be large for endless loops).
glm::quat QuatPow(const glm::quat& q, float n) {
  const glm::quat u = glm::normalize(q);
  const float angle = glm::angle(u);
  // A turn this small has no dependable axis, so it counts as no turn at all.
  if (angle < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(angle * n, glm::axis(u));
}

std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) / static_cast<float>(1U << 24); }

glm::vec3 RandomDirection(std::uint32_t seed) {
  const float z = Unit(Hash(seed)) * 2.0f - 1.0f;
  const float phi = Unit(Hash(seed ^ 0x5bd1e995U)) * 2.0f * kPi;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Damped swing: first towards the strength, back past the start by the elasticity.
glm::vec3 PunchOffset(const TweenRecord& r, float e) {
  // Past this check, with count 4 and e 0.125, the sine is 1 and the offset is 0.875 × strength.
  if (e <= 0.0f || e >= 1.0f) return glm::vec3(0.0f);
  const float halfWaves = static_cast<float>(std::max(1, r.count));
  float s = std::sin(kPi * halfWaves * e);
  if (s < 0.0f) s *= std::clamp(r.power, 0.0f, 1.0f);
  return r.strength * (s * (1.0f - e));
}

// Shake point i of n: alternating sides of one random axis, each turned by up to the
// randomness; the first and last points are the start itself.
glm::vec3 ShakePoint(const TweenRecord& r, int i, int n) {
  if (i <= 0 || i >= n) return glm::vec3(0.0f);
  // Depends on the seed alone, so all points share this axis, and recomputing a point on another
  // frame gives the same place.
  const glm::vec3 base = RandomDirection(r.seed);
  glm::vec3 dir = (i % 2 == 1) ? base : -base;
  const std::uint32_t h = r.seed + static_cast<std::uint32_t>(i) * 0x9e3779b9U;
  const glm::vec3 side = glm::cross(dir, RandomDirection(h));
  // Near zero when both directions are parallel; normalizing would then fail, so the point stays
  // unturned.
  if (glm::dot(side, side) > 1e-8f) {
    const float degrees = r.power * (Unit(Hash(h ^ 0x68e31da4U)) * 2.0f - 1.0f);
    dir = glm::angleAxis(glm::radians(degrees), glm::normalize(side)) * dir;
  }
  const float fade = r.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
  return dir * r.strength * fade;
}

glm::vec3 ShakeOffset(const TweenRecord& r, float e) {
  if (e <= 0.0f || e >= 1.0f) return glm::vec3(0.0f);
  // The count is per second: 10 over 0.5 s gives 5 segments. At least 2 are needed for one point
  // away from the start.
  const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(r.count) * r.duration)));
  const float x = e * static_cast<float>(n);
  // Just below e = 1 the product can round up to n, hence the cap.
  const int segment = std::min(n - 1, static_cast<int>(x));
  const float f = x - static_cast<float>(segment);
  return glm::mix(ShakePoint(r, segment, n), ShakePoint(r, segment + 1, n), f);
}

glm::vec4 Snap(const TweenRecord& r, glm::vec4 v) {
  if (!r.snapping) return v;
  return glm::round(v);
}

// The cast is unchecked, so channelObject must name a Transform. Read and Write use the result
// without a null test on transform channels; Startup and Apply therefore call TargetsAlive first.
Transform* ChannelTransform(const TweenRecord& r) {
  return static_cast<Transform*>(ObjectRegistry::Global().Find(r.channelObject));
}

}  // namespace

bool TweenManager::TargetsAlive(const TweenRecord& r) const {
  const ObjectRegistry& registry = ObjectRegistry::Global();
  if (!r.target.IsZero() && registry.Find(r.target) == nullptr) return false;
  if (r.channel != TweenChannel::Custom && registry.Find(r.channelObject) == nullptr) return false;
  return true;
}

glm::vec4 TweenManager::Read(TweenRecord& r) const {
  Transform* t = ChannelTransform(r);
  switch (r.channel) {
    case TweenChannel::Custom: return r.get ? r.get() : glm::vec4(0.0f);
    case TweenChannel::Position: return glm::vec4(t->Position(), 0.0f);
    case TweenChannel::LocalPosition: return glm::vec4(t->LocalPosition(), 0.0f);
    case TweenChannel::Rotation: return PackQuat(t->Rotation());
    case TweenChannel::LocalRotation: return PackQuat(t->LocalRotation());
    case TweenChannel::LocalScale: return glm::vec4(t->LocalScale(), 0.0f);
  }
  return glm::vec4(0.0f);
}

void TweenManager::Write(TweenRecord& r, const glm::vec4& v) const {
  Transform* t = ChannelTransform(r);
  switch (r.channel) {
    case TweenChannel::Custom:
      if (r.set) r.set(v);
      return;
    case TweenChannel::Position: t->SetPosition(glm::vec3(v)); return;
    case TweenChannel::LocalPosition: t->SetLocalPosition(glm::vec3(v)); return;
    case TweenChannel::Rotation: t->SetRotation(glm::normalize(UnpackQuat(v))); return;
    case TweenChannel::LocalRotation: t->SetLocalRotation(glm::normalize(UnpackQuat(v))); return;
    case TweenChannel::LocalScale: t->SetLocalScale(glm::vec3(v)); return;
  }
}

bool TweenManager::Startup(TweenRecord& r) {
  if (!TargetsAlive(r)) return false;
  r.start = Read(r);
  switch (r.plugin) {
    case TweenPlugin::Value:
      // From start 3, a relative end of 2 becomes 5 and change 2. This overwrites end, so a second
      // run would add the start again.
      if (r.relative) r.end += r.start;
      r.change = r.end - r.start;
      break;
    case TweenPlugin::Rotation:
      if (r.relative) {
        // Relative turns add Euler angles (held in change) and may go all the way round.
        r.plugin = TweenPlugin::RotationEuler;
        // From here on end holds the starting angles, not a destination; Apply adds change to it.
        r.end = glm::vec4(QuatToEuler(UnpackQuat(r.start)), 0.0f);
      } else if (glm::dot(UnpackQuat(r.start), UnpackQuat(r.end)) < 0.0f) {
        r.end = -r.end;  // the same rotation, on the short side
      }
      break;
    case TweenPlugin::Jump:
      if (r.relative) r.end += r.start;
      break;
    case TweenPlugin::Blend:
      r.applied = glm::vec3(0.0f);
      break;
    default:
      break;
  }
  r.started = true;
  return true;
}

bool TweenManager::Apply(TweenRecord& r, int loop, float pos) {
  if (!TargetsAlive(r)) return false;
  const float t = r.duration > 0.0f ? pos / r.duration : 1.0f;
  // Odd Yoyo passes mirror time before easing: a quarter into pass 1 evaluates the ease at 0.75.
  const bool backward = r.loopType == LoopType::Yoyo && loop % 2 == 1;
  const float e = EaseValue(r.ease, backward ? 1.0f - t : t);
  // Incremental passes continue where the last ended: on loop 2 at e 0.5, a change of 4 gives
  // start + 10.
  const float passes = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  switch (r.plugin) {
    case TweenPlugin::Value: {
      // Writes the stored end itself, since start + change may miss it by rounding.
      const bool atEnd = e >= 1.0f && passes == 0.0f;
      Write(r, Snap(r, atEnd ? r.end : r.start + r.change * (e + passes)));
      return true;
    }
    case TweenPlugin::Rotation: {
      const glm::quat from = UnpackQuat(r.start), to = UnpackQuat(r.end);
      glm::quat q = e >= 1.0f ? to : glm::slerp(from, to, e);
      // One pass's turn is applied once per finished pass, on the left, the same side on which
      // slerp advances from the start.
      if (passes > 0.0f) q = QuatPow(to * glm::inverse(from), passes) * q;
      Write(r, PackQuat(q));
      return true;
    }
    case TweenPlugin::RotationEuler:
      Write(r, PackQuat(EulerToQuat(glm::vec3(r.end) + glm::vec3(r.change) * (e + passes))));
      return true;
    case TweenPlugin::Punch:
      Write(r, Snap(r, r.start + glm::vec4(PunchOffset(r, e), 0.0f)));
      return true;
    case TweenPlugin::PunchRotation:
      // Multiplying on the right makes the punch turn about the start rotation's own axes.
      Write(r, PackQuat(UnpackQuat(r.start) * EulerToQuat(PunchOffset(r, e))));
      return true;
    case TweenPlugin::Shake:
      Write(r, Snap(r, r.start + glm::vec4(ShakeOffset(r, e), 0.0f)));
      return true;
    case TweenPlugin::Jump: {
      const bool atEnd = e >= 1.0f && passes == 0.0f;
      glm::vec4 v = atEnd ? r.end : r.start + (r.end - r.start) * (e + passes);
      const float hops = e * static_cast<float>(std::max(1, r.count));
      // Each hop is a parabola peaking at power: with 2 hops, e 0.25 gives u 0.5 and full height;
      // whole hops add nothing.
      const float u = hops - std::floor(hops);
      v.y += r.power * 4.0f * u * (1.0f - u);
      Write(r, Snap(r, v));
      return true;
    }
    case TweenPlugin::Blend: {
      const glm::vec3 offset = glm::vec3(r.change) * (e + passes);
      // Only the difference is added, so movement by others survives: with change 10, going from e
      // 0.2 to 0.3 adds 1.
      const glm::vec3 delta = offset - r.applied;
      r.applied = offset;
      if (delta != glm::vec3(0.0f)) Write(r, Read(r) + glm::vec4(delta, 0.0f));
      return true;
    }
    case TweenPlugin::Sequence:
      return true;
  }
  return true;
}

}  // namespace engine
