// `gale sim`: runs the game headless for a number of fixed frames, optionally played by
// the autopilot or by scripted actions, and writes the JSON report. Called from main;
// the end-to-end tests run it.
#pragma once

#include <string>
#include <vector>

namespace app {

extern const char* const kSimHelp;

// Exit code of the command; UsageException for a bad command line.
int RunSim(const std::vector<std::string>& args);

}  // namespace app
