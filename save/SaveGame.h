// The player's whole progress: persistent resources, completed tutorials, sound and
// vibration flags, and the current level with the objects completed in it. One live
// record exists, reached through GameSaver::Save(); its writers call SaveChanged().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/SerializableDictionary.h"

class SaveGame {
 public:
  class SettingsSave {
   public:
    bool isSoundOn = true;
    bool isVibrationOn = true;
    friend bool operator==(const SettingsSave&, const SettingsSave&) = default;
  };

  class LevelInfo {
   public:
    std::int32_t LevelIndex = 0;                // 0-based; grows by one per level won
    std::vector<std::string> completedObjects;  // unique ids completed in the current level
    friend bool operator==(const LevelInfo&, const LevelInfo&) = default;
  };

  // Resource values by key ("Gold", "Force", "Capacity", "Income"), in the order first set.
  Quillon::GameSaver::SerializableDictionary<std::string, std::int32_t> resources;
  std::vector<std::string> completedTutorials;  // each id at most once, in completion order
  SettingsSave settings;
  LevelInfo LevelData;

  // Replaces or adds the value under id, then writes the whole record.
  void SetResourceValue(const std::string& id, std::int32_t value);

  // The map's editor bookkeeping: written for the editor, rebuilt from the keys and values,
  // so a file without it still loads whole.
  static std::vector<std::string> OptionalMembers() {
    return {"$.resources.reorderableList", "$.resources.reqReferences", "$.resources.isExpanded",
            "$.resources._keyValues"};
  }

  friend bool operator==(const SaveGame&, const SaveGame&) = default;
};

// The file form: members in field order. Reading throws nlohmann::json::exception or
// std::invalid_argument when the document does not hold a record.
void to_json(nlohmann::ordered_json& j, const SaveGame& save);
// Values below 0 (gold, upgrade levels, the level index) are raised to 0 with one warning.
void from_json(const nlohmann::ordered_json& j, SaveGame& save);
void ClampOutOfRange(SaveGame& save);
