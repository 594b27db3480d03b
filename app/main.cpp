// The `gale` executable: play, sim, shot and their options. Every command answers --help; a
// wrong command line, an unsound scene or a save that can be neither read nor kept aside ends
// with one line on stderr and exit code 2.
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessRun.h"
#include "PlayWindow.h"
#include "ReportFile.h"
#include "ShotCommand.h"
#include "SaveCommand.h"
#include "engine/core/ComponentError.h"
#include "engine/core/Log.h"
#include "engine/scene/LoadContext.h"
#include "save/JsonSaver.h"

namespace {

constexpr int kUsageExit = 2;

const char* kMainHelp =
    "Gale Island: steer a tornado over a small island.\n"
    "\n"
    "usage: gale <command> [options]\n"
    "\n"
    "commands:\n"
    "  play   open the game window on the start scene (headless without a display)\n"
    "  sim    run the game headless for a number of fixed frames and write a JSON report\n"
    "  shot   run fixed frames and write the last one as a PNG (needs no display)\n"
    "  save   show, reset or locate the player's save file (gale save show|reset|path)\n"
    "\n"
    "Run 'gale <command> --help' for the options of a command.\n";

const char* kSimHelp =
    "usage: gale sim --frames N [--scene PATH] [--data-dir DIR] [--seed S] [--report FILE] [--autopilot]\n"
    "                [--action KIND@FRAME ...]\n"
    "\n"
    "Runs N fixed steps of 1/60 s without a window and writes a JSON report.\n"
    "  --frames N      number of frames to run (required)\n"
    "  --scene PATH    scene file to start with (default: the first scene of assets/build.json);\n"
    "                  a level scene gets the long-lived services of the start scene\n"
    "  --data-dir DIR  where the save and the log live (default: the per-user data directory)\n"
    "  --seed S        random seed (default 1)\n"
    "  --report FILE   write the report there (default: standard output)\n"
    "  --assets DIR    assets directory (default: the one the game was built with)\n"
    "  --autopilot     play as a player would: start, clear the objectives, buy Force upgrades\n"
    "  --action KIND@FRAME\n"
    "                  before frame FRAME (from 0), act as the player would; may be repeated:\n"
    "                  tap:NAME    tap the active button whose scene object is named NAME\n"
    "                  next-level  what the win window's next-level button does\n"
    "                  restart     what the restart button does (the current level again)\n"
    "                  add-gold:N  add N gold to the player's resources\n"
    "                  buy:KEY     buy one level of Force, Capacity or Income as an upgrade button does\n"
    "                  key:NAME    press and release a key (Q, E, Tab, S, Space, Enter, arrows, W A S D)\n"
    "                  click:X,Y   click the mouse at pixel X,Y (origin bottom-left)\n";

std::vector<app::OptionSpec> CommonOptions() {
  return {{"help", false}, {"data-dir"}, {"assets"}, {"seed"}, {"scene"}};
}

app::HeadlessOptions ReadHeadless(const app::CommandLine& cl) {
  app::HeadlessOptions o;
  o.scene = cl.Get("scene");
  o.dataDir = cl.Get("data-dir");
  o.assetsDir = cl.Get("assets");
  if (auto seed = cl.GetInt("seed", 0, 4294967295LL)) o.seed = static_cast<unsigned>(*seed);
  return o;
}

int Sim(const std::vector<std::string>& args) {
  auto specs = CommonOptions();
  specs.push_back({"frames"});
  specs.push_back({"report"});
  specs.push_back({"autopilot", false});
  specs.push_back({"action", true, true});
  app::CommandLine cl(args, specs);
  if (cl.Has("help")) {
    std::cout << kSimHelp;
    return 0;
  }
  if (!cl.Has("frames")) throw app::UsageError("--frames N is required");
  app::HeadlessOptions o = ReadHeadless(cl);
  o.frames = *cl.GetInt("frames", 0, 100'000'000);
  o.autopilot = cl.Has("autopilot");
  for (const std::string& action : cl.GetAll("action")) o.actions.push_back(app::ParseAction(action));
  app::WriteReport(app::RunHeadless(o), cl.Get("report"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kMainHelp;
    return args.empty() ? kUsageExit : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  try {
    if (command == "sim") return Sim(args);
    if (command == "play") return app::RunPlay(args);
    if (command == "shot") return app::RunShot(args);
    if (command == "save") return SaveCommand(args);
    throw app::UsageError("unknown command '" + command + "' (see gale --help)");
  } catch (const app::UsageError& e) {
    std::cerr << "gale " << command << ": " << e.what() << "\n";
    return kUsageExit;
  } catch (const engine::LoadError& e) {
    std::cerr << "gale " << command << ": " << e.what() << "\n";
    return kUsageExit;
  } catch (const engine::ComponentError& e) {
    // A scene that loads but whose components fail on its data is as unsound as one refused.
    std::cerr << "gale " << command << ": " << e.what() << "\n";
    return kUsageExit;
  } catch (const Quillon::GameSaver::SaveFileReadError& e) {
    // Something at the save's path that the game can neither read nor move aside.
    std::cerr << "gale " << command << ": " << e.what() << "\n";
    return kUsageExit;
  } catch (const std::exception& e) {
    std::cerr << "gale " << command << ": internal error: " << e.what() << "\n";
    return 1;
  }
}
