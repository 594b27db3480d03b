/*
 * Turns the argument list into a map from option name to its values in one pass of the
 * constructor, checking each argument against the specs. A name is in the map only if it was
 * given, which is what Has and Get rely on. Mistakes leave as UsageException.
 */
#include "CommandLine.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace app {

void RequireDirectory(const std::string& path, const std::string& what) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) return;
  // Tested ahead of ec, because a missing path can set ec as well and would then be reported as
  // unreachable.
  if (status.type() == std::filesystem::file_type::not_found)
    throw UsageException(what + " '" + path + "' does not exist");
  if (ec) throw UsageException(what + " '" + path + "' cannot be reached: " + ec.message());
  throw UsageException(what + " '" + path + "' is not a directory");
}

CommandLine::CommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A bare "--" is refused too, as it names no option.
    if (a.rfind("--", 0) != 0 || a.size() == 2) throw UsageException("unexpected argument '" + a + "'");
    std::string name = a.substr(2);
    std::optional<std::string> inlineValue;
    // Splits at the first '=', so "--report=a=b" gives the name "report" and the value "a=b".
    if (auto eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const OptionSpec* option = nullptr;
    for (const auto& s : specs)
      if (s.name == name) option = &s;
    if (option == nullptr) throw UsageException("unknown option '--" + name + "'");
    if (values_.count(name) && !option->repeatable) throw UsageException("option '--" + name + "' is given twice");
    if (!option->takesValue) {
      if (inlineValue) throw UsageException("option '--" + name + "' takes no value");
      // A flag stores an empty string so that its name is present for Has.
      values_[name].push_back("");
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) throw UsageException("option '--" + name + "' needs a value");
      // Taking the next option as the value would run with both wrong (a data directory
      // named "--autopilot" and no autopilot); a value that starts so goes after '='.
      if (args[i + 1].rfind("--", 0) == 0)
        throw UsageException("option '--" + name + "' needs a value, got the option '" + args[i + 1] +
                             "' (write --" + name + "=VALUE for a value that starts with --)");
      // Moves past the value, so the loop does not read it as an argument of its own.
      inlineValue = args[++i];
    }
    // An empty value would silently mean the default (for --data-dir, the player's own data).
    if (inlineValue->empty()) throw UsageException("option '--" + name + "' needs a value, got an empty one");
    values_[name].push_back(*inlineValue);
  }
}

std::optional<std::string> CommandLine::Get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  // The last value given wins for a repeatable option. The list is never empty, because an entry
  // is created only together with its first value.
  return it->second.back();
}

std::vector<std::string> CommandLine::GetAll(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? std::vector<std::string>{} : it->second;
}

std::optional<long long> CommandLine::GetInt(const std::string& name, long long min, long long max) const {
  auto v = Get(name);
  if (!v) return std::nullopt;
  long long out = 0;
  // Parsing has to use up the whole text: "12" passes, while "12x", "+5" and a number beyond long
  // long are refused like one out of range.
  auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  if (ec != std::errc() || ptr != v->data() + v->size() || out < min || out > max)
    throw UsageException("option '--" + name + "' needs a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", got '" + *v + "'");
  return out;
}

}  // namespace app
