/*
 * Checks that a log message reaches the capture, the counters and the file, using one run of
 * messages. The counters and outputs belong to the process, so the test resets the counts first
 * and turns the console back on at the end.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace {

TEST(LogTest, CountsCapturesAndWritesTheFile) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto file = std::filesystem::temp_directory_path() / ("gale-log-" + std::to_string(::getpid())) / "gale.log";
  engine::Log::SetConsole(false);
  engine::Log::ResetCounts();
  engine::Log::SetFile(file.string());
  {
    engine::LogCapture capture;
    engine::Log::Info("hello {}", 1);
    engine::Log::Warning("careful");
    engine::Log::Error("Сохранение не удалось");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Info), std::vector<std::string>{"hello 1"});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "не удалось"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Warning, "hello"));
  }
  engine::Log::Info("after the capture");
  engine::Log::SetFile("");
  engine::Log::SetConsole(true);

  // One message from inside the capture and one from after it: a capture does not keep messages
  // from being counted.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info), 2u);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(engine::Log::FirstErrors(), std::vector<std::string>{"Сохранение не удалось"});
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[warning] careful"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("after the capture"), std::string::npos);
  std::filesystem::remove_all(file.parent_path());
}

}  // namespace
