/*
 * Parses scripted actions such as `tap:NAME@FRAME` and carries them out during a run. ParseAction
 * turns one text into a SimAction or throws UsageException. ActionRunner sorts the actions by
 * frame and performs those due each time BeforeFrame is called; its next_ index separates what has
 * been performed from what is still to come. Outcomes sit at the same index as their actions, and
 * Report joins the two lists. An action that cannot be done is logged as a warning and does not
 * stop the run.
 */
#include "SimActions.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/progression/LevelManager.h"
#include "ui/widgets/NextLevelButton.h"
#include "ui/widgets/RestartButton.h"
#include "ui/widgets/UpgradeBtn.h"
#include "util/Exceptions.h"

namespace app {

namespace {

using Tarvell::Upgrade::UpgradeKeys;

constexpr const char* kForms =
    "tap:NAME@FRAME, next-level@FRAME, restart@FRAME, add-gold:N@FRAME, buy:KEY@FRAME, key:NAME@FRAME or "
    "click:X,Y@FRAME";

struct NamedKey {
  const char* name;
  engine::Key key;
};
// Names are compared exactly, so `escape` does not match Escape.
constexpr NamedKey kKeyNames[] = {{"Left", engine::Key::Left},     {"Right", engine::Key::Right}, {"Up", engine::Key::Up},
                                  {"Down", engine::Key::Down},     {"W", engine::Key::W},         {"A", engine::Key::A},
                                  {"S", engine::Key::S},           {"D", engine::Key::D},         {"Escape", engine::Key::Escape},
                                  {"Space", engine::Key::Space},   {"Enter", engine::Key::Enter}, {"Q", engine::Key::Q},
                                  {"E", engine::Key::E},           {"Tab", engine::Key::Tab}};

// Reads 12,30 as x 12 and y 30. The split is at the first comma, so 12,30,5 leaves 30,5 for y and
// is refused. The output is written just when both parts are good.
bool ParsePixel(const std::string& text, glm::vec2& out) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  int x = 0;
  int y = 0;
  const auto whole = [](const std::string& part, int& v) {
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    return !part.empty() && ec == std::errc() && end == part.data() + part.size() && v >= 0;
  };
  if (!whole(text.substr(0, comma), x) || !whole(text.substr(comma + 1), y)) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// The target type sets the range: from_chars reports a number that does not fit as an error.
// Leading spaces, a plus sign and trailing characters are refused as well.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Compares with the names the upgrade system itself gives its keys; Invalid tells the caller that
// none matched.
UpgradeKeys UpgradeNamed(const std::string& name) {
  for (UpgradeKeys key : {UpgradeKeys::Force, UpgradeKeys::Capacity, UpgradeKeys::Income})
    if (Tarvell::Upgrade::UpgradeKeyName(key) == name) return key;
  return UpgradeKeys::Invalid;
}

}  // namespace

// Several active buttons can share a name. The first interactable one wins; failing that the first
// active one is returned, and null means there is none.
engine::ui::Button* FindButton(const std::string& name) {
  engine::ui::Button* found = nullptr;
  for (engine::ui::Button* button : engine::FindObjectsByType<engine::ui::Button>()) {
    if (button->GetGameObject().Name() != name || !button->IsActiveAndEnabled()) continue;
    if (button->IsInteractable()) return button;
    if (found == nullptr) found = button;
  }
  return found;
}

SimAction ParseAction(const std::string& text) {
  const std::string usage = "--action '" + text + "': expected " + kForms;
  // Splits at the last @, so a button name may contain one: tap:A@B@30 taps A@B at frame 30.
  const std::size_t at = text.rfind('@');
  if (at == std::string::npos) throw UsageException(usage);
  SimAction action;
  action.text = text;
  if (!ParseWhole(text.substr(at + 1), action.frame) || action.frame < 0)
    throw UsageException(usage + " (FRAME a whole number from 0)");
  const std::string what = text.substr(0, at);
  // The first colon ends the kind, so later ones belong to the argument. Without a colon npos
  // makes substr take the whole text.
  const std::size_t colon = what.find(':');
  const std::string kind = what.substr(0, colon);
  const std::string argument = colon == std::string::npos ? "" : what.substr(colon + 1);
  const bool hasArgument = colon != std::string::npos;
  // These two take no argument; restart:x@5 matches no branch and ends at the usage error below.
  if ((kind == "next-level" || kind == "restart") && !hasArgument) {
    action.kind = kind == "restart" ? SimAction::Kind::Restart : SimAction::Kind::NextLevel;
    return action;
  }
  if (kind == "tap" && !argument.empty()) {
    action.kind = SimAction::Kind::Tap;
    action.button = argument;
    return action;
  }
  if (kind == "add-gold" && hasArgument) {
    // A minus sign is accepted, so gold can be taken away too.
    if (!ParseWhole(argument, action.gold))
      throw UsageException(usage + " (N a whole number from -2147483648 to 2147483647)");
    action.kind = SimAction::Kind::AddGold;
    return action;
  }
  if (kind == "buy" && hasArgument) {
    action.upgrade = UpgradeNamed(argument);
    if (action.upgrade == UpgradeKeys::Invalid) throw UsageException(usage + " (KEY one of Force, Capacity, Income)");
    action.kind = SimAction::Kind::Buy;
    return action;
  }
  if (kind == "key" && hasArgument) {
    for (const NamedKey& named : kKeyNames)
      if (argument == named.name) action.key = named.key;
    // Key::Count serves as the mark for no key, and this test relies on a new SimAction holding
    // it.
    if (action.key == engine::Key::Count) throw UsageException(usage + " (NAME a key such as Q, E, Tab or S)");
    action.kind = SimAction::Kind::Key;
    return action;
  }
  if (kind == "click" && hasArgument) {
    if (!ParsePixel(argument, action.pixel)) throw UsageException(usage + " (X,Y whole pixels from 0)");
    action.kind = SimAction::Kind::Click;
    return action;
  }
  throw UsageException(usage);
}

ActionRunner::ActionRunner(std::vector<SimAction> actions) : actions_(std::move(actions)) {
  // A stable sort keeps actions for the same frame in the order they were given, so add-gold
  // followed by buy at one frame works as written.
  std::stable_sort(actions_.begin(), actions_.end(),
                   [](const SimAction& a, const SimAction& b) { return a.frame < b.frame; });
  // One outcome for each action from the start, so Report can also list those that were not
  // reached.
  outcomes_.resize(actions_.size());
}

void ActionRunner::BeforeFrame(long long frame) {
  // Since next_ moves just forward, an action is performed once. With actions at 0, 10 and 10, the
  // call for frame 10 performs the last two and leaves next_ at 3. The <= also picks up an action
  // whose own frame was passed over.
  for (; next_ < actions_.size() && actions_[next_].frame <= frame; ++next_) {
    outcomes_[next_] = Perform(actions_[next_], frame);
    const Outcome& outcome = outcomes_[next_];
    if (!outcome.done) engine::Log::Warning("{}: {} at frame {}", actions_[next_].text, outcome.why, frame);
  }
}

ActionRunner::Outcome ActionRunner::Perform(const SimAction& action, long long frame) const {
  Outcome outcome;
  // Looked up afresh for each action instead of being kept, so no pointer is held from one frame
  // to the next.
  auto* levels = engine::FindFirstObjectByType<LevelManager>(true);
  auto* resources = engine::FindFirstObjectByType<PlayerResourcesManager>(true);
  auto* upgrades = engine::FindFirstObjectByType<Tarvell::Upgrade::UpgradeSystem>(true);
  switch (action.kind) {
    case SimAction::Kind::Tap: {
      engine::ui::Button* button = FindButton(action.button);
      if (button == nullptr) {
        outcome.why = "no active button named '" + action.button + "'";
        return outcome;
      }
      // For a tap, done means the button was found and clicked at, and reached whether the click
      // got to it. A covered button therefore counts as done, with a warning of its own.
      outcome.done = true;
      outcome.reached = engine::ui::EventSystem::Current().Click(button->GetGameObject());
      if (!outcome.reached)
        engine::Log::Warning("{}: something covers the button '{}' at frame {}", action.text, action.button, frame);
      return outcome;
    }
    case SimAction::Kind::NextLevel:
    case SimAction::Kind::Restart:
      if (levels == nullptr) {
        outcome.why = "no LevelManager is loaded";
        return outcome;
      }
      // Calls the widgets' own functions directly, so neither button has to be on screen.
      if (action.kind == SimAction::Kind::NextLevel) NextLevelButton::Advance(*levels);
      else RestartButton::Restart(*levels);
      outcome.done = true;
      return outcome;
    case SimAction::Kind::Key: {
      auto& input = engine::Engine::Get().Service<engine::Input>();
      // Press and release are queued together, so the key is not left held down after the action.
      input.QueueKey(action.key, true);
      input.QueueKey(action.key, false);
      outcome.done = true;
      return outcome;
    }
    case SimAction::Kind::Click: {
      const glm::ivec2 screen = engine::Screen::Size();
      // ParsePixel has refused negative values, so the upper edges are enough. On a 540 pixel wide
      // screen x 539 is the last that passes. The check waits until now because the screen size is
      // not known when the text is parsed.
      if (action.pixel.x >= screen.x || action.pixel.y >= screen.y) {
        outcome.why = fmt::format("the pixel {},{} is off the {}x{} screen", action.pixel.x, action.pixel.y, screen.x,
                                  screen.y);
        return outcome;
      }
      auto& input = engine::Engine::Get().Service<engine::Input>();
      // Unlike a tap, this goes through the input queue as a pointer press and release at a point,
      // with no button looked up.
      input.QueuePointer({engine::Input::kMousePointerId, engine::PointerPhase::Down, action.pixel});
      input.QueuePointer({engine::Input::kMousePointerId, engine::PointerPhase::Up, action.pixel});
      outcome.done = true;
      return outcome;
    }
    case SimAction::Kind::AddGold:
      // The null test comes first, since the key is read through the pointer.
      if (resources == nullptr || resources->defaultResourceKey().empty()) {
        outcome.why = resources == nullptr ? "no PlayerResourcesManager is loaded" : "no default resource is set";
        return outcome;
      }
      resources->AddValuePers(resources->defaultResourceKey(), action.gold);
      outcome.done = true;
      return outcome;
    case SimAction::Kind::Buy:
      if (resources == nullptr || upgrades == nullptr || resources->defaultResourceKey().empty()) {
        outcome.why = upgrades == nullptr ? "no UpgradeSystem is loaded" : "no gold to pay with";
        return outcome;
      }
      try {
        // Price and gold are read before Buy, so the message below shows what the purchase was
        // judged on.
        const int price = upgrades->GetUpgradePrice(action.upgrade);
        const int gold = resources->DefaultValue();
        switch (UpgradeBtn::Buy(*upgrades, *resources, action.upgrade)) {
          case UpgradeBtn::Purchase::Bought: outcome.done = true; break;
          case UpgradeBtn::Purchase::AtLastLevel:
            outcome.why = Tarvell::Upgrade::UpgradeKeyName(action.upgrade) + " is at its last level";
            break;
          case UpgradeBtn::Purchase::TooLittleGold:
            outcome.why = "not enough gold: " + std::to_string(gold) + " of " + std::to_string(price);
            break;
        }
      } catch (const KeyNotFoundException&) {
        outcome.why = "the upgrade system has no prices for " + Tarvell::Upgrade::UpgradeKeyName(action.upgrade);
      }
      return outcome;
  }
  return outcome;
}

// Lists the actions in frame order, which may differ from the order they were given in.
nlohmann::json ActionRunner::Report() const {
  nlohmann::json out = nlohmann::json::array();
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const Outcome& outcome = outcomes_[i];
    nlohmann::json entry = {{"action", actions_[i].text}, {"frame", actions_[i].frame}, {"done", outcome.done}};
    if (actions_[i].kind == SimAction::Kind::Tap) entry["reached"] = outcome.reached;
    // Actions from next_ on were not performed because the run was too short: after 600 frames,
    // counted 0 to 599, one set for 600 is reported this way. This test precedes the one on done,
    // as their outcomes hold no reason.
    if (i >= next_) entry["why"] = "the run ended before frame " + std::to_string(actions_[i].frame);
    else if (!outcome.done) entry["why"] = outcome.why;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace app
