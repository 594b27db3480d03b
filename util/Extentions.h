// The default-value test: whether a value equals a value-initialised one of its type
// (every field at its default). Used where "unset" is the type's default value. Handles
// are refused: a destroyed object's handle is still set, so liveness is engine::IsNull's.
#pragma once

#include "engine/core/Ref.h"

namespace extentions_detail {
template <class T>
inline constexpr bool kIsHandle = false;
template <class T>
inline constexpr bool kIsHandle<engine::Ref<T>> = true;
}  // namespace extentions_detail

struct Extentions {
  template <class T>
    requires(!extentions_detail::kIsHandle<T>)
  static bool IsNull(const T& source) {
    return source == T{};
  }
};
