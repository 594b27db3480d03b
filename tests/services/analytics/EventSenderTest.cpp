// Level events: log lines, the started guard, attempts counting and the service calls.
#include "services/analytics/EventSender.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/analytics/AttemptsCounter.h"

namespace {

using AnalyticsInitializer::AttemptsCounter;
using AnalyticsInitializer::Events::EventSender;

// Keeps the service calls as text in the order they arrive, so a test can compare the whole
// sequence at once.
class RecordingService final : public AnalyticsInitializer::IAnalyticsService {
 public:
  void LevelStarted(int levelNumber) override { calls.push_back("started " + std::to_string(levelNumber)); }
  void LevelCompleted() override { calls.push_back("completed"); }
  std::vector<std::string> calls;
};

// The installed service, the started flag and the attempts count are static and outlive a test.
// The fixture therefore sets them on the way in and again on the way out; a flag left set would
// make the next test's first start send nothing.
class EventSenderTest : public ::testing::Test {
 protected:
  EventSenderTest() {
    engine::Log::SetConsole(false);
    // The recorder already exists here although it is declared further down, because member
    // initialisers run before the constructor body.
    EventSender::SetService(service_);
    EventSender::SetLevelStartedEventSended(false);
    AttemptsCounter::ResetCount();
  }
  ~EventSenderTest() override {
    EventSender::SetService(nullptr);
    EventSender::SetLevelStartedEventSended(false);
    AttemptsCounter::ResetCount();
    engine::Log::SetConsole(true);
  }

  std::vector<std::string> Lines() const { return log.Texts(engine::LogLevel::Info); }

  std::shared_ptr<RecordingService> service_ = std::make_shared<RecordingService>();
  engine::LogCapture log;
};

// The number is padded to at least three digits and never cut: 7 gives 007 and 1234 stays whole. A
// minus sign is not counted as a digit, so -7 gives -007. A name such as Beach is used as it
// stands and the number is ignored.
TEST(EventSenderNames, EmptyNamesBecomeTheZeroPaddedLevelNumber) {
  struct Case {
    std::string name;
    int number;
    std::string expected;
  };
  const Case cases[] = {{"", 7, "Level007"}, {"", 12, "Level012"}, {"", 1234, "Level1234"},
                        {"", 0, "Level000"}, {"", -7, "Level-007"}, {"Beach", 3, "Beach"}};
  for (const Case& c : cases) EXPECT_EQ(EventSender::GetLevelName(c.name, c.number), c.expected) << c.number;
}

// Follows the count through all four events. The start logs 1; the failure logs 1 and then raises
// it to 2; the restart raises it to 3 before logging; the completion logs 3 and then resets it to
// 1.
TEST_F(EventSenderTest, EachEventLogsItsColouredLine) {
  EventSender::SendLevelStartedEvent(12, "");
  EventSender::SendLevelFailedEvent(12, "");
  EventSender::SendLevelRestartedEvent(12, "Beach");
  EventSender::SendLevelCompletedEvent(12, "");
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "<color=#2AEC3A>Analytics:</color> Sending Level012 STARTED. Attempts count:1.",
                         "<color=#2AEC3A>Analytics:</color> Sending Level012 FAILED. Attempts count:1.",
                         "<color=#2AEC3A>Analytics:</color> Sending Beach RESTARTED. Attempts count:3.",
                         "<color=#2AEC3A>Analytics:</color> Sending Level012 COMPLETED. Attempts count:3.",
                     }));
  // Only starts and completions reach the service; failures and restarts end at the log.
  EXPECT_EQ(service_->calls, (std::vector<std::string>{"started 12", "completed"}));
  EXPECT_EQ(AttemptsCounter::AttemptsCount(), 1);
}

// The flag set by the first start blocks the second one entirely, so neither a log line nor a
// service call is added.
TEST_F(EventSenderTest, ASecondStartWithoutAnEndSendsNothing) {
  EventSender::SendLevelStartedEvent(1, "");
  EventSender::SendLevelStartedEvent(1, "");
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(service_->calls, std::vector<std::string>{"started 1"});
  EXPECT_TRUE(EventSender::LevelStartedEventSended());
}

// A failure clears the started flag, so the next start goes through, now as attempt 2. The
// completion still reports 2 and only afterwards puts the count back to 1.
TEST_F(EventSenderTest, AFailureCountsAnAttemptAndAllowsTheNextStart) {
  EventSender::SendLevelStartedEvent(3, "");
  EventSender::SendLevelFailedEvent(3, "");
  EXPECT_FALSE(EventSender::LevelStartedEventSended());
  EventSender::SendLevelStartedEvent(3, "");
  EventSender::SendLevelCompletedEvent(3, "");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "<color=#2AEC3A>Analytics:</color> Sending Level003 STARTED. Attempts count:2.");
  EXPECT_EQ(lines[3], "<color=#2AEC3A>Analytics:</color> Sending Level003 COMPLETED. Attempts count:2.");
  EXPECT_EQ(service_->calls, (std::vector<std::string>{"started 3", "started 3", "completed"}));
  EXPECT_EQ(AttemptsCounter::AttemptsCount(), 1);
}

// The started flag guards starts only; a completion does not look at it.
TEST_F(EventSenderTest, ACompletionWithoutAStartIsStillSent) {
  EventSender::SendLevelCompletedEvent(2, "");
  EXPECT_EQ(service_->calls, std::vector<std::string>{"completed"});
  EXPECT_EQ(Lines().size(), 1u);
}

// The level still counts as started after a restart, so another start would be dropped until a
// failure or completion clears the flag. The restart raises the count first, hence 2 in its line.
TEST_F(EventSenderTest, ARestartKeepsTheStartedFlagAndCallsNoService) {
  EventSender::SendLevelStartedEvent(5, "");
  EventSender::SendLevelRestartedEvent(5, "");
  EXPECT_TRUE(EventSender::LevelStartedEventSended());
  EXPECT_EQ(Lines().back(), "<color=#2AEC3A>Analytics:</color> Sending Level005 RESTARTED. Attempts count:2.");
  EXPECT_EQ(service_->calls, std::vector<std::string>{"started 5"});
}

// The line is written before the service is called, so a failing service still leaves it.
TEST_F(EventSenderTest, TheLogLineComesBeforeTheServiceCall) {
  class Probe final : public AnalyticsInitializer::IAnalyticsService {
   public:
    explicit Probe(const engine::LogCapture& l) : log_(l) {}
    // Takes the number of captured lines at the moment of the call. A 0 here would mean the
    // service ran before the line was logged.
    void LevelStarted(int) override { linesSeen = log_.Lines().size(); }
    void LevelCompleted() override {}
    std::size_t linesSeen = 0;

   private:
    // Refers to the fixture's capture. That stays valid because the fixture's destructor
    // uninstalls the service before its members are destroyed.
    const engine::LogCapture& log_;
  };
  auto probe = std::make_shared<Probe>(log);
  EventSender::SetService(probe);
  EventSender::SendLevelStartedEvent(1, "");
  EXPECT_EQ(probe->linesSeen, 1u);
}

}  // namespace
