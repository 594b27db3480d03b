#include "ui/AuthoredFormat.h"

#include <iterator>

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// Counters and captions are refreshed many times a second: the usual one or two numbers are
// formatted into a buffer on the stack, and a short result fits in the string itself.
std::string Format(const std::string& format, std::initializer_list<int> values) {
  const int* v = values.begin();
  fmt::memory_buffer out;
  switch (values.size()) {
    case 1:
      fmt::vformat_to(std::back_inserter(out), format, fmt::make_format_args(v[0]));
      break;
    case 2:
      fmt::vformat_to(std::back_inserter(out), format, fmt::make_format_args(v[0], v[1]));
      break;
    default: {
      fmt::dynamic_format_arg_store<fmt::format_context> args;
      for (const int value : values) args.push_back(value);
      return fmt::vformat(format, args);
    }
  }
  return std::string(out.data(), out.size());
}

}  // namespace

std::optional<std::string> AuthoredFormat::Apply(const std::string& format, std::initializer_list<int> values,
                                                 const engine::Component& owner, const char* field) {
  try {
    return Format(format, values);
  } catch (const fmt::format_error& e) {
    const char* fix = values.size() > 1 ? "write the numbers as {0}, {1}" : "write the number as {0}";
    engine::Log::Error("Text format {} '{}' on '{}' is not valid ({}): {}", field, format,
                       owner.GetGameObject().Name(), e.what(), fix);
    return std::nullopt;
  }
}
