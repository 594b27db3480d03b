/*
 * Formats an integer with a pattern known only at run time, turning an invalid pattern into a
 * logged error and an empty optional instead of an escaping format exception.
 */
#include "ui/widgets/AuthoredFormat.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

std::optional<std::string> AuthoredFormat::Apply(const std::string& format, int value,
                                                 const engine::Component& owner) {
  try {
    return fmt::format(fmt::runtime(format), value);
  } catch (const fmt::format_error& e) {
    engine::Log::Error("Text format '{}' on '{}' is not valid ({}): write the number as {{0}}", format,
                       owner.GetGameObject().Name(), e.what());
    return std::nullopt;
  }
}
