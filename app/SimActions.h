// Scripted player input for headless runs: each `gale sim --action KIND@FRAME` acts just
// before frame FRAME is stepped, through the path the game's own button or purchase takes,
// never by writing the save:
//   tap:NAME    taps the active button whose scene object is named NAME, at its centre,
//               through the event system, as a finger would
//   next-level  what the win window's next-level button does (advance, save, report, load)
//   restart     what the restart button does (the current level again)
//   add-gold:N  adds N to the default resource through the player resources manager
//   buy:KEY     what an upgrade button's tap buys (KEY Force, Capacity or Income)
//   key:NAME    presses and releases a key within the frame (NAME one of Left, Right, Up,
//               Down, W, A, S, D, Escape, Space, Enter, Q, E, Tab), for tools that read keys
//   click:X,Y   the mouse goes down and up within the frame at pixel X,Y of the screen
//               (origin bottom-left), as a click reaches components that read the pointer
// What each action met goes into the report, so a script that did nothing is visible.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include "engine/platform/Input.h"
#include "game/economy/UpgradeKeys.h"

namespace engine::ui {
class Button;
}

namespace app {

struct SimAction {
  enum class Kind { Tap, NextLevel, Restart, AddGold, Buy, Key, Click };
  std::string text;  // as given on the command line
  Kind kind = Kind::Tap;
  std::string button;  // tap: the scene object's name
  int gold = 0;        // add-gold: the amount, may be negative
  Tarvell::Upgrade::UpgradeKeys upgrade = Tarvell::Upgrade::UpgradeKeys::Invalid;  // buy
  engine::Key key = engine::Key::Count;  // key
  glm::vec2 pixel{0.0f};                 // click
  long long frame = 0;
};

// UsageException for anything but the forms above with a frame ≥ 0.
SimAction ParseAction(const std::string& text);

// The active button of that name; an interactable one wins over a greyed-out one, as a
// finger would go for the button that can be pressed. Null when there is none.
engine::ui::Button* FindButton(const std::string& name);

class ActionRunner {
 public:
  explicit ActionRunner(std::vector<SimAction> actions);

  // Performs the actions due before `frame` (counted from 0).
  void BeforeFrame(long long frame);
  bool Empty() const { return actions_.empty(); }
  // One entry per action: {"action", "frame", "done"}, "reached" for taps, and "why" for
  // an action that could not be done.
  nlohmann::json Report() const;

 private:
  struct Outcome {
    bool done = false;     // the button, the services or the gold were there
    bool reached = false;  // taps: the pointer landed on the button (nothing covered it)
    std::string why;       // what stood in the way when not done
  };
  Outcome Perform(const SimAction& action, long long frame) const;

  std::vector<SimAction> actions_;  // in frame order
  std::vector<Outcome> outcomes_;
  std::size_t next_ = 0;
};

}  // namespace app
