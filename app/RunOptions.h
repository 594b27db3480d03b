// The options of the commands that run the game (`gale play`, `gale sim`, `gale shot`):
// those every run takes, each command's own added to them, and the checks of the values
// that more than one command takes. Each command parses its line here, once.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "CommandLine.h"
#include "HeadlessRun.h"

namespace app {

// help, data-dir, assets, seed and scene, followed by the command's own options.
std::vector<OptionSpec> RunOptionSpecs(const std::vector<OptionSpec>& own = {});
// The values of the options every run takes; UsageException for a seed out of range.
HeadlessOptions ReadRunOptions(const CommandLine& cl);

// --size WxH: whole pixels from 16 to 8192 each; UsageException otherwise.
glm::ivec2 ParseWindowSize(const std::string& text);
// --out FILE.png: a .png name in a directory that exists; UsageException otherwise.
std::string CheckedPngPath(const std::string& out);
// Refuses a report path that is a directory or lies in a directory that does not exist,
// before a run spends its frames.
std::string CheckedReportPath(const std::string& file);

}  // namespace app
