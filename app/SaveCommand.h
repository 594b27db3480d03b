// `gale save show|reset|path`: looks at and resets the player's save file from the
// command line. Called by main's command dispatch with the arguments after "save".
#pragma once

#include <string>
#include <vector>

namespace app {

// Exit code of the command; UsageException for a bad command line.
int RunSave(const std::vector<std::string>& args);

}  // namespace app
