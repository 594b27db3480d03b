// The default-value test: whether a value equals a value-initialised one of its type
// (every field at its default). Used where "unset" is the type's default value.
#pragma once

struct Extentions {
  template <class T>
  static bool IsNull(const T& source) {
    return source == T{};
  }
};
