// The default analytics sink appends one JSON line per event in the data directory.
#include "services/analytics/JsonLinesAnalyticsService.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "services/analytics/EventSender.h"

namespace {

namespace fs = std::filesystem;
using AnalyticsInitializer::JsonLinesAnalyticsService;
using AnalyticsInitializer::Events::EventSender;

class JsonLinesAnalyticsServiceTest : public ::testing::Test {
 protected:
  // The override points at a directory that is not created here, so the tests also cover the first
  // write into a missing data directory.
  JsonLinesAnalyticsServiceTest() {
    engine::Log::SetConsole(false);
    // The process id keeps parallel runs apart, but tests within one process share this path, so
    // leftovers are removed before each.
    dir_ = fs::temp_directory_path() / ("gale-analytics-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    engine::DataDirectory::SetOverride(dir_ / "data");
  }
  ~JsonLinesAnalyticsServiceTest() override {
    EventSender::SetService(nullptr);
    // The started flag is static, and the test that goes through the sender leaves it set; a later
    // start would otherwise be dropped.
    EventSender::SetLevelStartedEventSended(false);
    engine::DataDirectory::SetOverride({});
    fs::remove_all(dir_);
    engine::Log::SetConsole(true);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  engine::LogCapture log;
};

// The second start adds to the file instead of replacing it. Each event ends with a newline, and a
// completion carries no level number.
TEST_F(JsonLinesAnalyticsServiceTest, AppendsOneLinePerEvent) {
  JsonLinesAnalyticsService service;
  service.LevelStarted(1);
  service.LevelCompleted();
  service.LevelStarted(2);
  EXPECT_EQ(JsonLinesAnalyticsService::FilePath(), dir_ / "data" / "analytics.jsonl");
  EXPECT_EQ(Read(dir_ / "data" / "analytics.jsonl"),
            "{\"event\":\"level_started\",\"level\":1}\n{\"event\":\"level_completed\"}\n"
            "{\"event\":\"level_started\",\"level\":2}\n");
}

// Passing nullptr selects the default sink, not silence: a start sent through the sender ends up
// in the file.
TEST_F(JsonLinesAnalyticsServiceTest, IsWhatTheSenderUsesWhenNothingElseIsInstalled) {
  EventSender::SetService(nullptr);
  EventSender::SendLevelStartedEvent(4, "");
  EXPECT_EQ(Read(dir_ / "data" / "analytics.jsonl"), "{\"event\":\"level_started\",\"level\":4}\n");
}

// A regular file takes the place of the data directory, so analytics.jsonl cannot be opened
// beneath it. The call must return normally and leave only a warning.
TEST_F(JsonLinesAnalyticsServiceTest, AFileThatCannotBeWrittenDropsTheEventWithAWarning) {
  // Needed first, because opening an output stream does not create parent directories.
  fs::create_directories(dir_);
  std::ofstream(dir_ / "data") << "a file where the directory should be";
  JsonLinesAnalyticsService().LevelCompleted();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Analytics: could not append the event"));
}

}  // namespace
