#include "ui/AuthoredFormat.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

std::optional<std::string> AuthoredFormat::Apply(const std::string& format, std::initializer_list<int> values,
                                                 const engine::Component& owner, const char* field) {
  fmt::dynamic_format_arg_store<fmt::format_context> args;
  for (const int v : values) args.push_back(v);
  try {
    return fmt::vformat(format, args);
  } catch (const fmt::format_error& e) {
    const char* fix = values.size() > 1 ? "write the numbers as {0}, {1}" : "write the number as {0}";
    engine::Log::Error("Text format {} '{}' on '{}' is not valid ({}): {}", field, format,
                       owner.GetGameObject().Name(), e.what(), fix);
    return std::nullopt;
  }
}
