// The engine log: information, warnings and errors to the console and a log file, with
// counters for run reports and an in-memory capture for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  template <class... A>
    requires(sizeof...(A) > 0)
  static void Info(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
    requires(sizeof...(A) > 0)
  static void Warning(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
    requires(sizeof...(A) > 0)
  static void Error(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  // Appends to this file from now on (created with its directory); empty stops it.
  static void SetFile(const std::string& path);
  static void SetConsole(bool enabled);
  static std::size_t Count(LogLevel level);
  static void ResetCounts();
  // The first error lines of the run, for reports.
  static const std::vector<std::string>& FirstErrors();
};

// Collects every line written while it lives (nested captures each see all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view part) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
