/*
 * Turns the save record into its JSON form and back, and keeps its numbers in range. Reading
 * resets the record, copies in the members the document holds, hands the resource map to
 * ResourcesFromJson and ends with ClampOutOfRange. Reading and writing must stay in step, because
 * JsonSaver writes a freshly read record back and compares its members with the file's. A member
 * of the wrong kind throws, which can leave the record half filled.
 */
#include "save/SaveGame.h"

#include <limits>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "save/GameSaver.h"

using Json = nlohmann::ordered_json;

void SaveGame::SetResourceValue(const std::string& id, std::int32_t value) {
  resources.insert_or_assign(id, value);
  // Comes after the assignment, so the record already holds the new value when it is written.
  GameSaver::SaveChanged();
}

namespace {

// The dictionary's file form: editor bookkeeping members first, then keys and values
// pairwise in enumeration order.
Json ResourcesToJson(const Quillon::GameSaver::SerializableDictionary<std::string, std::int32_t>& resources) {
  // Both arrays are filled in one pass, so equal indexes belong together: Gold 100 and Force 2
  // give ["Gold","Force"] and [100,2].
  Json keys = Json::array();
  Json values = Json::array();
  for (const auto& [key, value] : resources) {
    keys.push_back(key);
    values.push_back(value);
  }
  Json j = Json::object();
  // Fixed values that reading ignores. They are listed in SaveGame::OptionalMembers(); a further
  // one added here must be listed there too, or files without it count as partly read.
  j["reorderableList"] = Json::object();
  j["reqReferences"] = nullptr;
  j["isExpanded"] = false;
  j["_keyValues"] = keys;
  j["_keys"] = keys;
  j["_values"] = values;
  return j;
}

// Null means the member is absent. A member holding JSON null gives a valid pointer instead, and
// the readers below then reject it as the wrong kind.
const Json* Member(const Json& j, const char* name) {
  const auto it = j.find(name);
  return it == j.end() ? nullptr : &*it;
}

void RequireObject(const Json& j, const std::string& what) {
  if (!j.is_object()) throw std::invalid_argument(what + " is not a JSON object");
}

std::int32_t ReadInt32(const Json& j, const std::string& what) {
  // Unsigned numbers are compared as unsigned first: 18446744073709551615 taken as a signed 64-bit
  // value would become -1 and seem to fit. 2147483647 passes, 2147483648 and 1.0 do not.
  const bool fits = (j.is_number_unsigned() && j.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()) ||
                    (j.is_number_integer() && !j.is_number_unsigned() &&
                     j.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                     j.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
  if (!fits) throw std::invalid_argument(what + " is not a 32-bit integer");
  return static_cast<std::int32_t>(j.get<std::int64_t>());
}

// Only "_keys" and "_values" carry the map; "_keyValues" is a display copy.
void ResourcesFromJson(const Json& j, Quillon::GameSaver::SerializableDictionary<std::string, std::int32_t>& out) {
  RequireObject(j, "\"resources\"");
  out.clear();
  const Json* keys = Member(j, "_keys");
  const Json* values = Member(j, "_values");
  // With neither array the map stays empty; with just one, the pairs cannot be rebuilt and the
  // next check throws.
  if (!keys && !values) return;
  if (!keys || !values || !keys->is_array() || !values->is_array())
    throw std::invalid_argument("\"resources\" needs the arrays \"_keys\" and \"_values\"");
  if (keys->size() != values->size())
    throw std::invalid_argument("\"resources\" has a different number of \"_keys\" and \"_values\"");
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const std::string key = (*keys)[i].get<std::string>();
    // insert_or_assign would silently let the later value replace the earlier one.
    if (out.contains(key)) throw std::invalid_argument("\"resources\" lists the key \"" + key + "\" twice");
    out.insert_or_assign(key, ReadInt32((*values)[i], "\"resources\" value of \"" + key + "\""));
  }
}

}  // namespace

void to_json(Json& j, const SaveGame& save) {
  j = Json::object();
  j["resources"] = ResourcesToJson(save.resources);
  j["completedTutorials"] = save.completedTutorials;
  // A brace list of pairs that each start with a string becomes a JSON object, not an array.
  j["settings"] = Json{{"isSoundOn", save.settings.isSoundOn}, {"isVibrationOn", save.settings.isVibrationOn}};
  j["LevelData"] = Json{{"LevelIndex", save.LevelData.LevelIndex},
                        {"completedObjects", save.LevelData.completedObjects}};
}

// Members that are missing keep their defaults, so older files still load; members of
// the wrong kind make the whole document unreadable.
void from_json(const Json& j, SaveGame& save) {
  RequireObject(j, "The save");
  // Clears what an earlier attempt left behind: JsonSaver may read into the same object twice,
  // under the key and then as plain text.
  save = SaveGame{};
  if (const Json* r = Member(j, "resources")) ResourcesFromJson(*r, save.resources);
  if (const Json* t = Member(j, "completedTutorials")) save.completedTutorials = t->get<std::vector<std::string>>();
  if (const Json* s = Member(j, "settings")) {
    RequireObject(*s, "\"settings\"");
    if (const Json* f = Member(*s, "isSoundOn")) save.settings.isSoundOn = f->get<bool>();
    if (const Json* f = Member(*s, "isVibrationOn")) save.settings.isVibrationOn = f->get<bool>();
  }
  if (const Json* l = Member(j, "LevelData")) {
    RequireObject(*l, "\"LevelData\"");
    if (const Json* f = Member(*l, "LevelIndex")) save.LevelData.LevelIndex = ReadInt32(*f, "\"LevelIndex\"");
    if (const Json* f = Member(*l, "completedObjects"))
      save.LevelData.completedObjects = f->get<std::vector<std::string>>();
  }
  ClampOutOfRange(save);
}

// Every value of the record counts something (gold, upgrade levels, levels won), so none
// can be below 0; a hand-edited or damaged file would otherwise buy with debt or load a
// level before the first.
void ClampOutOfRange(SaveGame& save) {
  std::string clamped;
  const auto note = [&](const std::string& what, std::int32_t was) {
    // Builds one list for a single warning, such as "Gold" -5 -> 0, LevelIndex -1 -> 0.
    clamped += fmt::format("{}{} {} -> 0", clamped.empty() ? "" : ", ", what, was);
  };
  // The dictionary's iterators are read-only, so the keys are gathered first and the values
  // changed afterwards by key, which keeps their order.
  std::vector<std::string> below;
  for (const auto& [key, value] : save.resources)
    if (value < 0) below.push_back(key);
  for (const std::string& key : below) {
    note("\"" + key + "\"", save.resources.at(key));
    save.resources[key] = 0;
  }
  if (save.LevelData.LevelIndex < 0) {
    note("LevelIndex", save.LevelData.LevelIndex);
    save.LevelData.LevelIndex = 0;
  }
  if (!clamped.empty())
    engine::Log::Warning("The save holds values below 0, raised to 0: {}. They are written so from the next change.",
                         clamped);
}
