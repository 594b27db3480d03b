// The liveness test for engine objects under the name the game's design gives it: a
// reference is missing when it is unset or its object has been destroyed. Most of the
// code calls the engine's IsNull and IsNotNull, which this forwards to, directly; here
// raw pointers read the same way as handles.
#pragma once

#include "engine/core/Ref.h"

struct ExtensionObject {
  template <class T>
  static bool IsNull(const engine::Ref<T>& ref) {
    return engine::IsNull(ref);
  }
  template <class T>
  static bool IsNotNull(const engine::Ref<T>& ref) {
    return !IsNull(ref);
  }

  // Raw pointers are only held within the frame they were obtained in, where a set
  // pointer is always alive: only null counts as missing.
  template <class T>
  static bool IsNull(const T* object) {
    return object == nullptr;
  }
  template <class T>
  static bool IsNotNull(const T* object) {
    return !IsNull(object);
  }
};
