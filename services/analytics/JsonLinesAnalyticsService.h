// The default analytics sink: appends one JSON line per event to <data dir>/analytics.jsonl
// ({"event":"level_started","level":N}, {"event":"level_completed"}), where a collector
// can pick them up. Created by EventSender when no other service is installed.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "services/analytics/IAnalyticsService.h"

namespace AnalyticsInitializer {

class JsonLinesAnalyticsService final : public IAnalyticsService {
 public:
  void LevelStarted(int levelNumber) override;
  void LevelCompleted() override;

  // Resolved at each call, so a changed data directory takes effect at once.
  static std::filesystem::path FilePath();

 private:
  // A failed append is logged; the game goes on.
  static void Append(const nlohmann::ordered_json& line);
};

}  // namespace AnalyticsInitializer
