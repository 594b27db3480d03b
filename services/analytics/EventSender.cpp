/*
 * Each send writes a log line, and starts and completions also go on to the service. A start sets
 * a shared flag that a completion or failure clears; a restart leaves it alone. The log line reads
 * the attempts counter, so whether a method changes it before or after logging decides the number
 * shown.
 */
#include "services/analytics/EventSender.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "services/analytics/AttemptsCounter.h"
#include "services/analytics/JsonLinesAnalyticsService.h"

namespace AnalyticsInitializer::Events {

namespace {

void LogEvent(const char* kind, const std::string& levelName) {
  engine::Log::Info("<color=#2AEC3A>Analytics:</color> Sending {} {}. Attempts count:{}.", levelName, kind,
                    AttemptsCounter::AttemptsCount());
}

}  // namespace

std::string EventSender::GetLevelName(const std::string& name, int levelNumber) {
  if (!name.empty()) return name;
  // Like .NET's "D3": the sign stays in front of the zero-padded digits.
  const long long n = levelNumber;
  // Widened to long long so that even the lowest int has an absolute value. 1234 gives Level1234
  // and -7 gives Level-007.
  return fmt::format("Level{}{:03}", n < 0 ? "-" : "", std::llabs(n));
}

IAnalyticsService& EventSender::Service() {
  // Made on first use, and again after SetService was given null.
  if (!s_service) s_service = std::make_shared<JsonLinesAnalyticsService>();
  return *s_service;
}

void EventSender::SetService(std::shared_ptr<IAnalyticsService> service) { s_service = std::move(service); }

void EventSender::SendLevelStartedEvent(int levelNumber, const std::string& levelName) {
  if (s_levelStartedEventSended) return;
  LogEvent("STARTED", GetLevelName(levelName, levelNumber));
  // Set before the service call, so a start sent from inside LevelStarted returns at once.
  s_levelStartedEventSended = true;
  Service().LevelStarted(levelNumber);
}

// No guard: a completion without a start is still reported.
void EventSender::SendLevelCompletedEvent(int levelNumber, const std::string& levelName) {
  LogEvent("COMPLETED", GetLevelName(levelName, levelNumber));
  s_levelStartedEventSended = false;
  Service().LevelCompleted();
  // Reset after logging: a completion on the third attempt logs 3, then the count is 1.
  AttemptsCounter::ResetCount();
}

void EventSender::SendLevelFailedEvent(int levelNumber, const std::string& levelName) {
  LogEvent("FAILED", GetLevelName(levelName, levelNumber));
  s_levelStartedEventSended = false;
  // Raised after logging, so a first failure logs 1 and leaves 2.
  AttemptsCounter::IncreaseCount();
}

void EventSender::SendLevelRestartedEvent(int levelNumber, const std::string& levelName) {
  // Raised before logging, so the line shows the attempt now beginning.
  AttemptsCounter::IncreaseCount();
  LogEvent("RESTARTED", GetLevelName(levelName, levelNumber));
}

}  // namespace AnalyticsInitializer::Events
