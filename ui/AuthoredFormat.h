// Fills an authored text format ("{0}", "Level {0}", "{0}/{1}") with numbers. A format the
// author got wrong is logged with the fix and yields nothing, so the label keeps its text.
// Used by the counters, the level caption and the world-linked badges.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

namespace engine {
class Component;
}

class AuthoredFormat {
 public:
  // C#-style positional arguments: "{0}" is the first value, "{1}" the second. `field` names
  // the owner's format field in the log line.
  static std::optional<std::string> Apply(const std::string& format, std::initializer_list<int> values,
                                          const engine::Component& owner, const char* field = "format");
};
