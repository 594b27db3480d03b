/*
 * Stores a save record inside a configuration asset in its file form, by way of the record's own
 * to_json and from_json.
 */
#include "save/SaveScriptable.h"

#include <stdexcept>

void engine::Codec<SaveGame>::Load(const nlohmann::json& j, SaveGame& v, LoadContext& ctx) {
  try {
    // Goes through text because the record's functions take ordered_json, not the codec's json.
    from_json(nlohmann::ordered_json::parse(j.dump()), v);
  } catch (const nlohmann::json::exception& e) {
    ctx.Fail(std::string("a save record: ") + e.what());
  } catch (const std::invalid_argument& e) {
    ctx.Fail(std::string("a save record: ") + e.what());
  }
}

nlohmann::json engine::Codec<SaveGame>::Save(const SaveGame& v) {
  nlohmann::ordered_json j;
  to_json(j, v);
  return nlohmann::json::parse(j.dump());
}

GALE_REGISTER_TYPE(SaveScriptable);
