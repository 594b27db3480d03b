// A named boolean parameter of an Animator, as authored in its "parameters" list
// ({"name": "IsWalking", "value": false}). Created by scene loading or by Animator code.
#pragma once

#include <string>

#include "engine/scene/TypeRegistry.h"

namespace engine {

struct AnimatorParameter {
  std::string name;
  bool value = false;  // the value at load time; changed at run time through SetBool

  friend bool operator==(const AnimatorParameter&, const AnimatorParameter&) = default;

  static void Describe(TypeInfo<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name);
    t.Field("value", &AnimatorParameter::value);
  }
};

}  // namespace engine
