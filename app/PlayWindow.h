// `gale play`: opens the game window on the start scene and runs the windowed loop until
// the window is closed or Escape is pressed. Without a display it says so and runs the
// start scene headless instead. Called from main; shares its option helpers with `gale shot`.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "CommandLine.h"
#include "HeadlessRun.h"

namespace app {

extern const char* const kPlayHelp;

// Exit code of the command; UsageError for a bad command line.
int RunPlay(const std::vector<std::string>& args);

// Helpers shared by the commands that show the game
// --size WxH: whole pixels from 16 to 8192 each; UsageError otherwise.
glm::ivec2 ParseWindowSize(const std::string& text);
// --out FILE.png: a .png name in a directory that exists; UsageError otherwise.
std::string CheckedPngPath(const std::string& out);
// The options every run takes: help, data-dir, assets, seed, scene.
std::vector<OptionSpec> RunOptionSpecs();
HeadlessOptions ReadRunOptions(const CommandLine& cl);

}  // namespace app
