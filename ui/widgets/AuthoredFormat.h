// Fills an authored text format ("{0}", "Level {0}", "x{0}") with one number. A format the
// author got wrong is logged with the fix and yields nothing, so the label keeps its text.
// Used by the counters and the level caption.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Component;
}

class AuthoredFormat {
 public:
  // C#-style positional arguments: "{0}" is the value.
  static std::optional<std::string> Apply(const std::string& format, int value, const engine::Component& owner);
};
