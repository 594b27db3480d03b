// `gale shot`: runs the game for a number of fixed steps like `gale sim`, draws the last
// frame offscreen at the asked size and writes it as a PNG. Works without a display through
// SDL's offscreen video driver (real GL via EGL). Called from main; tests run it.
#pragma once

#include <string>
#include <vector>

namespace app {

extern const char* const kShotHelp;

// Exit code of the command; UsageException for a bad command line.
int RunShot(const std::vector<std::string>& args);

}  // namespace app
