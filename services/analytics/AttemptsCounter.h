// How many times the player has tried the current level in this run (1 at start, not
// saved). EventSender raises it on a failure or restart and resets it on a completion;
// its value is shown in every analytics log line.
#pragma once

namespace AnalyticsInitializer {

class AttemptsCounter {
 public:
  static int AttemptsCount() { return s_attemptsCount; }
  static void SetAttemptsCount(int count) { s_attemptsCount = count; }
  static void IncreaseCount() { ++s_attemptsCount; }
  static void ResetCount() { s_attemptsCount = 1; }

 private:
  static inline int s_attemptsCount = 1;
};

}  // namespace AnalyticsInitializer
