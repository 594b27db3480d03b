// The `gale` executable: play, sim, shot, save, balance and their options. Every command
// answers --help; a wrong command line, an unsound scene or a save that can be neither read
// nor kept aside ends with one line on stderr and exit code 2.
#include <iostream>
#include <string>
#include <vector>

#include "BalanceCommand.h"
#include "CommandLine.h"
#include "PlayWindow.h"
#include "SaveCommand.h"
#include "ShotCommand.h"
#include "SimCommand.h"
#include "engine/core/ComponentException.h"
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
    "  balance  play levels in a row with the autopilot and print what each paid and cost\n"
    "\n"
    "Run 'gale <command> --help' for the options of a command.\n";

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
    if (command == "sim") return app::RunSim(args);
    if (command == "play") return app::RunPlay(args);
    if (command == "shot") return app::RunShot(args);
    if (command == "save") return app::RunSave(args);
    if (command == "balance") return app::RunBalance(args);
    throw app::UsageException("unknown command '" + command + "' (see gale --help)");
  } catch (const app::UsageException& e) {
    std::cerr << "gale " << command << ": " << e.what() << "\n";
    return kUsageExit;
  } catch (const engine::LoadException& e) {
    std::cerr << "gale " << command << ": " << e.what() << "\n";
    return kUsageExit;
  } catch (const engine::ComponentException& e) {
    // A scene that loads but whose components fail on its data is as unsound as one refused.
    std::cerr << "gale " << command << ": " << e.what() << "\n";
    return kUsageExit;
  } catch (const Quillon::GameSaver::SaveFileReadException& e) {
    // Something at the save's path that the game can neither read nor move aside.
    std::cerr << "gale " << command << ": " << e.what() << "\n";
    return kUsageExit;
  } catch (const std::exception& e) {
    std::cerr << "gale " << command << ": internal error: " << e.what() << "\n";
    return 1;
  }
}
