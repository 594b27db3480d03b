/*
 * Turns the arguments after `sim` into one HeadlessOptions, runs the game with it and hands the
 * result to the report writer. ReadRunOptions fills in what every run shares; the options declared
 * in SimOptions are copied by hand in RunSim, so a new one needs an entry in both, and a line in
 * kSimHelp. The frame count, the actions and the report path are read before the run starts, so a
 * mistake in them costs no simulated frames.
 */
#include "SimCommand.h"

#include <iostream>

#include "CommandLine.h"
#include "HeadlessRun.h"
#include "ReportFile.h"
#include "RunOptions.h"

namespace app {

const char* const kSimHelp =
    "usage: gale sim --frames N [--scene PATH] [--data-dir DIR] [--seed S] [--report FILE] [--autopilot]\n"
    "                [--profile] [--action KIND@FRAME ...]\n"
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
    "  --profile       add `profile` to the report: each frame phase's median, p95 and max in µs and\n"
    "                  the five component types with the most Update time\n"
    "  --action KIND@FRAME\n"
    "                  before frame FRAME (from 0), act as the player would; may be repeated:\n"
    "                  tap:NAME    tap the active button whose scene object is named NAME\n"
    "                  next-level  what the win window's next-level button does\n"
    "                  restart     what the restart button does (the current level again)\n"
    "                  add-gold:N  add N gold to the player's resources\n"
    "                  buy:KEY     buy one level of Force, Capacity or Income as an upgrade button does\n"
    "                  key:NAME    press and release a key (Q, E, Tab, S, Space, Enter, arrows, W A S D)\n"
    "                  click:X,Y   click the mouse at pixel X,Y (origin bottom-left)\n";

namespace {

// What sim takes beyond the options of every run.
const std::vector<OptionSpec>& SimOptions() {
  // The second field is false for a switch that takes no value, the third true for an option that
  // may be repeated.
  static const std::vector<OptionSpec> own = {
      {"frames"},
      {"report"},
      {"autopilot", false},
      {"profile", false},
      {"action", true, true},
  };
  return own;
}

}  // namespace

int RunSim(const std::vector<std::string>& args) {
  const CommandLine cl(args, RunOptionSpecs(SimOptions()));
  // Comes before the check for --frames, so that `gale sim --help` works without it.
  if (cl.Has("help")) {
    std::cout << kSimHelp;
    return 0;
  }
  if (!cl.Has("frames")) throw UsageException("--frames N is required");
  HeadlessOptions o = ReadRunOptions(cl);
  // Dereferenced without a test because Has has just confirmed the option. The upper limit is
  // about 19 days of game time at 60 frames a second.
  o.frames = *cl.GetInt("frames", 0, 100'000'000);
  o.autopilot = cl.Has("autopilot");
  o.profile = cl.Has("profile");
  for (const std::string& action : cl.GetAll("action")) o.actions.push_back(ParseAction(action));
  // An empty optional stands for standard output.
  const std::optional<std::string> reportFile =
      cl.Has("report") ? std::optional(CheckedReportPath(*cl.Get("report"))) : std::nullopt;
  // The report is written only after the run has returned; an exception from the run goes up to
  // main and leaves no report.
  WriteReport(RunHeadless(o), reportFile);
  return 0;
}

}  // namespace app
