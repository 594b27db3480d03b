#include "ReportFile.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "CommandLine.h"

namespace app {

std::string ReportText(const nlohmann::json& report) {
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void WriteReport(const nlohmann::json& report, const std::optional<std::string>& file) {
  if (file) return WriteReportFile(report, *file);
  std::cout << ReportText(report);
}

void WriteReportFile(const nlohmann::json& report, const std::string& file) {
  const std::string text = ReportText(report);
  // Beside the target, so the rename stays on one file system.
  const std::string temporary = file + ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw UsageError("cannot write the report file '" + file + "'");
    out << text;
    if (!out.flush()) {
      out.close();
      std::remove(temporary.c_str());
      throw UsageError("cannot write the report file '" + file + "'");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::remove(temporary.c_str());
    throw UsageError("cannot write the report file '" + file + "': " + ec.message());
  }
}

}  // namespace app
