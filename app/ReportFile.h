// Writing a run report (`gale sim`, `gale play`): JSON with two-space indent, to standard
// output or to a file that is replaced whole or not at all (a pipe or a device is written
// into instead). Text that is not valid UTF-8 (an error line quoting a corrupt save's
// bytes) keeps each bad byte as the four characters \xNN instead of failing the report.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The report as written.
std::string ReportText(const nlohmann::json& report);
// To `file`, or standard output without one. UsageException when the file cannot be written;
// an old file of that name is then left as it was.
void WriteReport(const nlohmann::json& report, const std::optional<std::string>& file);
void WriteReportFile(const nlohmann::json& report, const std::string& file);

}  // namespace app
