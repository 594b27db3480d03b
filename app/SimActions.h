// Scripted player input for headless runs: `gale sim --action tap:NAME@FRAME` taps, just
// before frame FRAME is stepped, the active button whose scene object is named NAME, at the
// button's centre through the event system, as a finger would. What each tap met goes into
// the report, so a script that tapped nothing is visible.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

struct TapAction {
  std::string text;    // as given on the command line
  std::string button;  // scene object name
  long long frame = 0;
};

// UsageError for anything but tap:NAME@FRAME with a non-empty name and a frame ≥ 0.
TapAction ParseAction(const std::string& text);

class ActionRunner {
 public:
  explicit ActionRunner(std::vector<TapAction> actions);

  // Performs the actions due before `frame` (counted from 0).
  void BeforeFrame(long long frame);
  bool Empty() const { return actions_.empty(); }
  // One entry per action: {"action", "frame", "done", "reached"}.
  nlohmann::json Report() const;

 private:
  struct Outcome {
    bool done = false;     // an active button of that name was there
    bool reached = false;  // the pointer landed on it (nothing covered it)
  };
  std::vector<TapAction> actions_;  // in frame order
  std::vector<Outcome> outcomes_;
  std::size_t next_ = 0;
};

}  // namespace app
