// The in-memory attempts count.
#include "services/analytics/AttemptsCounter.h"

#include <gtest/gtest.h>

namespace {

using AnalyticsInitializer::AttemptsCounter;

// The count is static and shared by the whole process, so the test sets its own starting point. A
// reset gives 1, not 0, and two increases then give 3.
TEST(AttemptsCounterTest, CountsUpAndResetsToOne) {
  AttemptsCounter::ResetCount();
  EXPECT_EQ(AttemptsCounter::AttemptsCount(), 1);
  AttemptsCounter::IncreaseCount();
  AttemptsCounter::IncreaseCount();
  EXPECT_EQ(AttemptsCounter::AttemptsCount(), 3);
  AttemptsCounter::SetAttemptsCount(10);
  EXPECT_EQ(AttemptsCounter::AttemptsCount(), 10);
  AttemptsCounter::ResetCount();
  EXPECT_EQ(AttemptsCounter::AttemptsCount(), 1);
}

}  // namespace
