/*
 * Maps linear tween progress to eased progress with stateless functions. EaseValue settles both
 * ends itself and hands what lies strictly between 0 and 1 to Evaluate, which picks the formula.
 * Those formulas may therefore be slightly off at the very ends, as the exponential and elastic
 * ones are. EaseFromId stands apart and turns a stored number into an identifier.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Pulls InBack down to about −0.1 near t = 0.42 before it climbs to 1; OutBack mirrors this and
// peaks near 1.1.
constexpr float kBackOvershoot = 1.70158f;
// How often a Flash ease crosses between the ends; odd so that it finishes at the end.
constexpr int kFlashes = 3;

// Four arcs of the same parabola, each shifted so that neighbours meet at height 1. The first gets
// there at t = 1/2.75 because 7.5625 is 2.75 squared; the second dips to 0.75 at t = 1.5/2.75 and
// is back at 1 at t = 2/2.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InElastic(float t, float period) {
  // A quarter period of phase shift puts the sine at −1 when t is 1, so the negated product ends
  // at 1.
  const float s = period / 4.0f;
  return -(std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * 2.0f * kPi / period));
}

float OutElastic(float t, float period) {
  const float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

// Triangle wave between 0 and 1 over warped progress p: 0 → 1 → 0 → 1 ...
float FlashWave(float p) {
  // With three crossings p = 0.4 gives x = 1.2, so k = 1 and f = 0.2; an odd k runs downwards and
  // the result is 0.8.
  const float x = p * static_cast<float>(kFlashes);
  const float k = std::floor(x);
  const float f = x - k;
  return (static_cast<int>(k) % 2 == 0) ? f : 1.0f - f;
}

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { const float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { const float u = t - 1.0f; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { const float u = t - 1.0f; return 1.0f + u * u * u * u * u; }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f + 16.0f * u * u * u * u * u;
    }
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: { const float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: return InElastic(t, 0.3f);
    case Ease::OutElastic: return OutElastic(t, 0.3f);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * InElastic(2.0f * t, 0.45f) : 0.5f * OutElastic(2.0f * t - 1.0f, 0.45f) + 0.5f;
    case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, which would halve the overshoot too; the larger constant
      // brings it back to about 0.1.
      const float s = kBackOvershoot * 1.525f;
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      u -= 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::Flash: return FlashWave(t);
    case Ease::InFlash: return FlashWave(t * t);
    case Ease::OutFlash: return FlashWave(1.0f - (1.0f - t) * (1.0f - t));
    case Ease::InOutFlash: return FlashWave(t * t * (3.0f - 2.0f * t));
  }
  // Reached by a value that matches no case, such as a cast of 40; it gets the OutQuad curve.
  return -t * (t - 2.0f);
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  return Evaluate(ease, t);
}

Ease EaseFromId(int id) {
  // The test comes before the cast because the enum holds 8 bits: 257 would otherwise wrap to 1
  // and read as Linear.
  if (id < 0 || id > kLastEaseId) return Ease::Unset;
  return static_cast<Ease>(id);
}

}  // namespace engine
