/*
 * Writes a profile as an empty object; reading accepts any object and ignores its fields.
 */
#include "save/BaseProfile.h"

#include <stdexcept>

void to_json(nlohmann::ordered_json& j, const BaseProfile&) { j = nlohmann::ordered_json::object(); }

void from_json(const nlohmann::ordered_json& j, BaseProfile&) {
  if (!j.is_object()) throw std::invalid_argument("The profile is not a JSON object");
}
