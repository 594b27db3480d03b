/*
 * Keeps named callbacks in one shared map and runs them on the report in name order, not
 * registration order.
 */
#include "engine/platform/RunReport.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, RunReport::Contributor>& Contributors() {
  // Built on first use, so registration during static initialization finds a constructed map.
  static std::map<std::string, RunReport::Contributor> c;
  return c;
}
}  // namespace

void RunReport::AddContributor(const std::string& name, Contributor contributor) {
  Contributors()[name] = std::move(contributor);
}

void RunReport::Fill(nlohmann::json& report) {
  for (const auto& [name, c] : Contributors()) c(report);
}

}  // namespace engine
