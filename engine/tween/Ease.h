// Easing curves of the tweening library, numbered as authored data stores them (0 = the
// library default). Tweens evaluate them every frame; tween components and game code
// pick one by identifier.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Unset = 0,  // the library default, OutQuad (new sequences are given Linear instead)
  Linear = 1,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,  // 32..35
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kLastEaseId = 35;

// Eased progress for linear progress t: exactly 0 at t <= 0 and 1 at t >= 1; Elastic and
// Back leave 0..1 in between. Unknown identifiers evaluate as the default ease.
float EaseValue(Ease ease, float t);

// An authored identifier as an ease; anything outside 0..35 is the default (0).
Ease EaseFromId(int id);

}  // namespace engine
