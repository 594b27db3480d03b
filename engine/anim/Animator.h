// Named boolean parameters on a scene object (walking, carrying, window open...). Game
// components set them; renderers and procedural pose code read them or listen to
// onBoolChanged. There is no skeletal animation: the parameters are the whole state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Animator : public Component {
 public:
  // Authored list; names are unique.
  std::vector<AnimatorParameter> parameters;

  // Raised with the name and the new value whenever a parameter's value changes.
  Event<const std::string&, bool> onBoolChanged;

  // Parameters
  bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
  // An unknown name is an authoring problem: logged, and the value reads false.
  bool GetBool(std::string_view name) const;
  // An unknown name is logged and nothing changes. Setting the current value does nothing.
  void SetBool(std::string_view name, bool value);
  // Adds a parameter from code (procedural rigs); false when the name is already taken.
  bool AddParameter(std::string name, bool value = false);

  static void Describe(TypeInfo<Animator>& t) {
    t.Base<Component>();
    t.Field("parameters", &Animator::parameters);
  }

 private:
  const AnimatorParameter* Find(std::string_view name) const;
  AnimatorParameter* Find(std::string_view name);
  void WarnUnknown(std::string_view name) const;
};

}  // namespace engine
