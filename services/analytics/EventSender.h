// Sends the level events (started, completed, failed, restarted): a coloured line in the
// engine log for each, and the started and completed events to the analytics service.
// Static; the level start-up and the next-level button call it with the shown level number.
#pragma once

#include <memory>
#include <string>

#include "services/analytics/IAnalyticsService.h"

namespace AnalyticsInitializer::Events {

class EventSender {
 public:
  // A started event that was not yet followed by a completed or failed one.
  static bool LevelStartedEventSended() { return s_levelStartedEventSended; }
  static void SetLevelStartedEventSended(bool sent) { s_levelStartedEventSended = sent; }

  // Does nothing while a started event is outstanding, so reloading a level sends it once.
  static void SendLevelStartedEvent(int levelNumber, const std::string& levelName);
  static void SendLevelCompletedEvent(int levelNumber, const std::string& levelName);
  static void SendLevelFailedEvent(int levelNumber, const std::string& levelName);
  static void SendLevelRestartedEvent(int levelNumber, const std::string& levelName);

  // An empty name becomes "Level" and the number with at least three digits (Level007).
  static std::string GetLevelName(const std::string& name, int levelNumber);

  // The service events go to; none installed means the JSON-lines file in the data dir.
  static IAnalyticsService& Service();
  static void SetService(std::shared_ptr<IAnalyticsService> service);

 private:
  static inline bool s_levelStartedEventSended = false;
  static inline std::shared_ptr<IAnalyticsService> s_service;
};

}  // namespace AnalyticsInitializer::Events
