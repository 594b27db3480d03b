/*
 * Builds the one-line text of a ComponentException from the scene path, the readable type name,
 * the object's path, the callback and the original message, then throws it.
 */
#include "engine/core/ComponentException.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::string TypeName(const Object& o) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so free is its deleter. If it fails, the raw
  // typeid name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(o).name());
}

// Puts each parent's name in front while walking up: Gun under Hand under Player gives
// "Player/Hand/Gun".
std::string HierarchyPath(const GameObject& go) {
  std::string path = go.Name();
  for (const Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

}  // namespace

void ThrowComponentException(const Object& target, const char* callback, const char* what) {
  std::string where;
  // A component is located by its scene and object; any other target has just its type and name.
  if (const auto* c = dynamic_cast<const Component*>(&target)) {
    const GameObject& go = c->GetGameObject();
    if (const Scene* scene = go.GetScene(); scene != nullptr && !scene->Path().empty()) where = scene->Path() + ": ";
    where += TypeName(target) + " on '" + HierarchyPath(go) + "'";
  } else {
    where = TypeName(target) + " '" + target.Name() + "'";
  }
  std::string message = what;
  // gale prints it as one line.
  for (char& ch : message)
    if (ch == '\n' || ch == '\r') ch = ' ';
  throw ComponentException(where + " failed in " + callback + ": " + message);
}

}  // namespace engine
