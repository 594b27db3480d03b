/*
 * Log::Write counts each line by level, keeps the first error texts, copies the line to every
 * registered LogCapture and then passes it to the console and file loggers. All of them share one
 * LogState, built on first use. The loggers are spdlog's single-threaded kind, so calls must not
 * overlap between threads.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

constexpr std::size_t kKeptErrors = 20;

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleEnabled = true;
  // Indexed by the LogLevel value, so a fourth level needs a larger array.
  std::array<std::size_t, 3> counts{};
  std::vector<std::string> firstErrors;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState s;
  return s;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  ++s.counts[static_cast<std::size_t>(level)];
  if (level == LogLevel::Error && s.firstErrors.size() < kKeptErrors) s.firstErrors.emplace_back(text);
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  if (s.consoleEnabled) {
    // Created on the first line written with the console enabled.
    if (!s.console) {
      s.console = spdlog::stderr_color_st("gale-console");
      s.console->set_pattern("%^[%L]%$ %v");
    }
    s.console->log(ToSpd(level), "{}", text);
  }
  if (s.file) {
    s.file->log(ToSpd(level), "{}", text);
    // Flushed after every line, so little is left in the buffer if the process dies.
    s.file->flush();
  }
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  // spdlog refuses a second logger under a registered name, so the old one must be dropped before
  // "gale-file" is created again.
  if (s.file) spdlog::drop(s.file->name());
  s.file.reset();
  if (path.empty()) return;
  // The error code is not examined; if the directory is unusable, opening the file below throws
  // and that is reported.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  try {
    s.file = spdlog::basic_logger_st("gale-file", path);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  } catch (const spdlog::spdlog_ex& e) {
    // When opening fails, s.file is still null, so this warning reaches the counts, captures and
    // console only.
    Warning("Cannot write the log file {}: {}", path, e.what());
  }
}

void Log::SetConsole(bool enabled) { State().consoleEnabled = enabled; }

std::size_t Log::Count(LogLevel level) { return State().counts[static_cast<std::size_t>(level)]; }

void Log::ResetCounts() {
  State().counts = {};
  State().firstErrors.clear();
}

const std::vector<std::string>& Log::FirstErrors() { return State().firstErrors; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& c = State().captures;
  // Removal is by pointer, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text.find(part) != std::string::npos; });
}

}  // namespace engine
