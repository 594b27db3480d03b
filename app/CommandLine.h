// A small parser for the `gale` subcommands' options: --name value, --flag, and repeated
// options. Unknown options, missing and empty values are errors that the command reports.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class UsageException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OptionSpec {
  std::string name;  // without dashes
  bool takesValue = true;
  bool repeatable = false;
};

// Refuses with a UsageException naming `what` (e.g. "assets directory") unless path is a
// directory that can be reached.
void RequireDirectory(const std::string& path, const std::string& what);

class CommandLine {
 public:
  CommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  std::optional<std::string> Get(const std::string& name) const;
  std::vector<std::string> GetAll(const std::string& name) const;
  // Integer value; UsageException when not a whole number within [min, max].
  std::optional<long long> GetInt(const std::string& name, long long min, long long max) const;

 private:
  std::map<std::string, std::vector<std::string>> values_;
};

}  // namespace app
