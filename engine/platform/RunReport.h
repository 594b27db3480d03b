// The JSON report of a headless run. Systems that want their state in it register a
// contributor once; the runner asks every contributor when it writes the report.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class RunReport {
 public:
  using Contributor = std::function<void(nlohmann::json& report)>;
  // Registered under a name so a second registration replaces the first.
  static void AddContributor(const std::string& name, Contributor contributor);
  static void Fill(nlohmann::json& report);
};

}  // namespace engine
