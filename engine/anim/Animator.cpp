/*
 * Looks up named flags by a linear scan of the parameter list and raises an event when one
 * changes. GetBool and SetBool share Find and report a missing name through WarnUnknown, while
 * AddParameter uses Find to keep names unique and raises nothing.
 */
#include "engine/anim/Animator.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(engine::Animator);

namespace engine {

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  if (p == nullptr) {
    WarnUnknown(name);
    return false;
  }
  return p->value;
}

void Animator::SetBool(std::string_view name, bool value) {
  AnimatorParameter* p = Find(name);
  if (p == nullptr) {
    WarnUnknown(name);
    return;
  }
  if (p->value == value) return;
  // Stored before the event goes out, so a listener that calls GetBool already reads the new
  // value.
  p->value = value;
  // A copy: a listener may add parameters and move the list.
  const std::string changed = p->name;
  onBoolChanged.Raise(changed, value);
}

bool Animator::AddParameter(std::string name, bool value) {
  if (Find(name) != nullptr) return false;
  parameters.push_back({std::move(name), value});
  return true;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

AnimatorParameter* Animator::Find(std::string_view name) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting the const away is legal because this object is not const here.
  return const_cast<AnimatorParameter*>(std::as_const(*this).Find(name));
}

void Animator::WarnUnknown(std::string_view name) const {
  Log::Warning("Animator on '{}' has no parameter '{}'; add {{\"name\": \"{}\"}} to its \"parameters\"",
               GetGameObject().Name(), name, name);
}

}  // namespace engine
