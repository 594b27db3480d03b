// Thrown when a second live Scenebinder registers for a scene that has one already.
// Scenebinder::Init throws it; a binder placed twice by an author logs it at creation.
#pragma once

#include <stdexcept>
#include <string>

namespace ToolsAndMechanics::ObjectPool {

class DoubleScenebinderException : public std::logic_error {
 public:
  explicit DoubleScenebinderException(const std::string& sceneName)
      : std::logic_error("Double scenebinders on scene " + sceneName) {}
};

}  // namespace ToolsAndMechanics::ObjectPool
