// What the engine throws when a component's engine callback (Awake, OnEnable, Start,
// Update, an injection method, a trigger callback...) throws: the original message with
// the component, its object and its scene named, so the one line gale prints for it says
// what failed and where. The engine's call sites wrap callbacks with CallComponent; the app
// reports a ComponentException as it reports a refused scene.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

class ComponentException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "scenes/Level1.scene.json: GameStartup on 'Level/GameStartup' failed in Start: <what>"
[[noreturn]] void ThrowComponentException(const Object& target, const char* callback, const char* what);

// Runs one callback of `target`; what it throws comes out as a ComponentException (one that a
// nested callback already made passes unchanged).
template <class F>
void CallComponent(const Object& target, const char* callback, F&& call) {
  try {
    call();
  } catch (const ComponentException&) {
    throw;
  } catch (const std::exception& e) {
    ThrowComponentException(target, callback, e.what());
  }
}

}  // namespace engine
