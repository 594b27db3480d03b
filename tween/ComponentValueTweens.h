// Library tweens of a value held by a component (a canvas group's alpha, a slider's value,
// a graphic's colour), bound to that component so they die with it. Used by the tween
// components whose targets are not transforms.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace TweenComponents {

// A float read with get and written with set on target, from its value at the tween's
// start to `to`.
template <class T, class Get, class Set>
engine::Tween TweenComponentFloat(const engine::Ref<T>& target, Get get, Set set, float to, float duration) {
  return engine::Tweens::To<float>(
             [target, get] {
               const T* t = target.Get();
               return t != nullptr ? get(*t) : 0.0f;
             },
             [target, set](const float& v) {
               if (T* t = target.Get()) set(*t, v);
             },
             to, duration)
      .SetTarget(*target);
}

// The colour member of target, from its colour at the run's start to the same colour with
// alpha `to`; red, green and blue stay as they are.
template <class T, class Owner>
engine::Tween TweenComponentAlpha(const engine::Ref<T>& target, engine::Color Owner::*color, float to, float duration) {
  engine::Color end = (*target).*color;
  end.a = to;
  return engine::Tweens::To<engine::Color>(
             [target, color] {
               const T* t = target.Get();
               return t != nullptr ? t->*color : engine::Color{};
             },
             [target, color](const engine::Color& c) {
               if (T* t = target.Get()) t->*color = c;
             },
             end, duration)
      .SetTarget(*target);
}

}  // namespace TweenComponents
