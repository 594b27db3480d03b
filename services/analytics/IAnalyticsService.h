// What the game tells the analytics service outside it: a level started (by the number
// the player sees) and the current level completed. EventSender is the only caller; the
// app or a test installs the implementation with EventSender::SetService.
#pragma once

namespace AnalyticsInitializer {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void LevelStarted(int levelNumber) = 0;
  virtual void LevelCompleted() = 0;
};

}  // namespace AnalyticsInitializer
