// `gale shot`: runs the game for a number of fixed steps like `gale sim`, draws the last
// frame offscreen at the asked size and writes it as a PNG. Works without a display through
// SDL's offscreen video driver (real GL via EGL). Called from main; tests run it.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "HeadlessRun.h"

namespace app {

extern const char* const kShotHelp;

// Exit code of the command; UsageException for a bad command line.
int RunShot(const std::vector<std::string>& args);

// Runs options.frames steps on an offscreen context of the given size and writes the last
// frame to out; false with error set when there is no context or the picture cannot be
// written. The run's report is left in report either way.
bool RunOffscreenShot(HeadlessOptions options, glm::ivec2 size, const std::string& out, nlohmann::json& report,
                      std::string& error);

}  // namespace app
