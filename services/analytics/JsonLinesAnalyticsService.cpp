/*
 * Both events are built as small JSON objects and passed to Append, which opens, writes and closes
 * the file each time, so nothing is held between events.
 */
#include "services/analytics/JsonLinesAnalyticsService.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace AnalyticsInitializer {

std::filesystem::path JsonLinesAnalyticsService::FilePath() { return engine::DataDirectory::Path() / "analytics.jsonl"; }

void JsonLinesAnalyticsService::LevelStarted(int levelNumber) {
  Append({{"event", "level_started"}, {"level", levelNumber}});
}

void JsonLinesAnalyticsService::LevelCompleted() { Append({{"event", "level_completed"}}); }

void JsonLinesAnalyticsService::Append(const nlohmann::ordered_json& line) {
  const auto path = FilePath();
  std::error_code ec;
  // With the error code this does not throw; a directory that could not be made shows up as a
  // failed open below.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (out) out << line.dump() << '\n';
  // Flushed here because an error met only when the stream is destroyed would go unnoticed.
  if (out && out.flush()) return;
  engine::Log::Warning("Analytics: could not append the event to {} ({}); the event is dropped.", path.string(),
                       std::strerror(errno));
}

}  // namespace AnalyticsInitializer
