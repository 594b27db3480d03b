// `gale play`: opens the game window on the start scene and runs the windowed loop until
// the window is closed or Escape is pressed. Without a display it says so and runs the
// start scene headless instead. Called from main.
#pragma once

#include <string>
#include <vector>

namespace app {

extern const char* const kPlayHelp;

// Exit code of the command; UsageException for a bad command line.
int RunPlay(const std::vector<std::string>& args);

}  // namespace app
