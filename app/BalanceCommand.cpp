/*
 * Measures the game's economy level by level within one headless run. RunBalance checks the
 * arguments, settles on a data directory without a save and gives RunHeadless two callbacks: one
 * sets the autopilot's strategy and the starting level, the other lets BalanceRun step the engine.
 * BalanceRun waits for a level, plays it and taps through to the next, stopping at the first of
 * these that fails. A LevelRow combines the difference of two Counters snapshots with counts read
 * from the loaded scene, so it has to be closed before the next scene loads. The rows outlive the
 * engine and become the table and the JSON report.
 */
#include "BalanceCommand.h"

#include <stdlib.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "HeadlessRun.h"
#include "ReportFile.h"
#include "RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/GoldLedger.h"
#include "game/economy/UpgradeSystem.h"
#include "game/objectives/BuildingSite.h"
#include "game/objectives/VictoryListener.h"
#include "game/villagers/VillagerTally.h"
#include "game/zones/FishZone.h"
#include "save/GameSaver.h"
#include "engine/core/LiveInstances.h"
#include "ui/widgets/NextLevelButton.h"

namespace app {

const char* const kBalanceHelp =
    "usage: gale balance [--levels A-B] [--strategy force|capacity|income|mixed] [--data-dir D]\n"
    "                    [--report FILE] [--assets DIR] [--seed S]\n"
    "\n"
    "Plays levels A to B in a row with the autopilot on a fresh save, tapping NEXT LEVEL after\n"
    "each win, and prints one row per level: frames to the win, gold earned from trash, from the\n"
    "level's coins and from the villagers' coins, gold spent, upgrades bought, fish caught,\n"
    "blocks placed and villager trips. Exits with 1 when a level is not won within 21600 frames.\n"
    "  --levels A-B    level numbers as the player sees them (default: every level of\n"
    "                  assets/build.json); past the last level the scenes start again, up to\n"
    "                  one round beyond it\n"
    "  --strategy S    what the autopilot buys: force, capacity or income only that upgrade,\n"
    "                  mixed what the level needs (default mixed)\n"
    "  --data-dir D    where the fresh save and the log go; must hold no save (default: a new\n"
    "                  temporary directory, removed afterwards)\n"
    "  --report FILE   also write the rows as JSON there\n"
    "  --assets DIR    assets directory (default: the one the game was built with)\n"
    "  --seed S        random seed (default 1)\n";

namespace {

namespace fs = std::filesystem;
using Tarvell::Upgrade::UpgradeKeys;

// Each frame advances the game by the same time whatever the machine's speed, so the frame limits
// are limits of game time: 21600 frames are 360 seconds.
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr long long kLoadFrames = 600;  // a level that has not loaded after 10 s never will
constexpr long long kTapFrames = 30;    // the win window shows half a second before NEXT LEVEL is tapped

// Accepts text only when from_chars consumes all of it: "12" gives 12, while "", "3x", "0" and a
// number too large for int throw. `range` is the whole option value and serves only the message.
int ParseLevelNumber(const std::string& text, const std::string& range) {
  int n = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || n < 1)
    throw UsageException("option '--levels' needs A-B with level numbers from 1, got '" + range + "'");
  return n;
}

// What the run has counted so far, across levels: a level's figures are the differences.
struct Counters {
  long long earned[GoldLedger::kSources] = {};
  long long spent = 0;
  // Indexed by the numeric value of UpgradeKeys. LevelRow prints slots 0, 1 and 2 as Force,
  // Capacity and Income, so the enum has to keep these values.
  int upgrades[3] = {};
  int coins = 0;

  static Counters Now() {
    Counters c;
    const auto& ledger = engine::Engine::Get().Service<GoldLedger>();
    for (std::size_t s = 0; s < GoldLedger::kSources; ++s) c.earned[s] = ledger.Earned(static_cast<GoldSource>(s));
    c.spent = ledger.Spent();
    // With no upgrade system loaded the three levels stay 0.
    if (const auto* upgrades = engine::FindFirstObjectByType<Tarvell::Upgrade::UpgradeSystem>(true))
      for (const UpgradeKeys key : {UpgradeKeys::Force, UpgradeKeys::Capacity, UpgradeKeys::Income})
        c.upgrades[static_cast<int>(key)] = upgrades->GetUpgradeLvl(key);
    c.coins = engine::Engine::Get().Service<VillagerTally>().Coins();
    return c;
  }
};

// One level's result. The gold, upgrade and trip figures are differences between snapshots; fish
// and blocks are totals read from the scene.
struct LevelRow {
  int level = 0;
  std::string scene;
  bool won = false;
  long long frames = 0;
  long long fromTrash = 0, fromCoins = 0, fromVillagers = 0, spent = 0;
  int bought[3] = {};
  int fish = 0, coinsDelivered = 0, blocks = 0;

  long long Earned() const { return fromTrash + fromCoins + fromVillagers; }

  // Call once per row, while the level's scene is still loaded: the fish and block counts are
  // added to the row and come from the zones and sites found at that moment. The other figures are
  // end minus start, so 250 gold spent before the level and 400 after it give 150.
  void Close(const Counters& start, const Counters& end) {
    const auto earned = [&](GoldSource s) {
      const auto i = static_cast<std::size_t>(s);
      return end.earned[i] - start.earned[i];
    };
    fromTrash = earned(GoldSource::Trash);
    fromCoins = earned(GoldSource::LevelCoin);
    fromVillagers = earned(GoldSource::VillagerCoin);
    spent = end.spent - start.spent;
    for (int k = 0; k < 3; ++k) bought[k] = end.upgrades[k] - start.upgrades[k];
    coinsDelivered = end.coins - start.coins;
    for (const FishZone* zone : engine::FindObjectsByType<FishZone>(true)) fish += zone->CaughtCount();
    for (const BuildingSite* site : engine::FindObjectsByType<BuildingSite>(true)) blocks += site->PointsPlaced();
  }

  // gold_earned is the sum of the three sources; the split by source appears only in the printed
  // table. nlohmann::json turns the list into an object because each element is a pair that begins
  // with a string.
  nlohmann::json Json() const {
    return {{"level", level},
            {"scene", scene},
            {"won", won},
            {"frames", frames},
            {"gold_earned", Earned()},
            {"gold_spent", spent},
            {"upgrades_bought", {{"Force", bought[0]}, {"Capacity", bought[1]}, {"Income", bought[2]}}},
            {"fish_caught", fish},
            {"coins_delivered", coinsDelivered},
            {"blocks_placed", blocks}};
  }
};

bool Won() {
  bool won = false;
  engine::ForEachLive<VictoryListener>([&](const VictoryListener& listener) {
    // `won` is assigned anew for each listener, so a win is kept only because the callback returns
    // false at the first hit to end the walk.
    won = listener.WinWindowOpenings() > 0;
    return !won;
  });
  return won;
}

// Gives the first button that would take a tap now, or null while none is shown, enabled and
// interactable.
engine::GameObject* ShownNextLevelButton() {
  for (NextLevelButton* next : engine::FindObjectsByType<NextLevelButton>()) {
    const engine::ui::Button* button = next->Button();
    if (button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable()) return &next->GetGameObject();
  }
  return nullptr;
}

// Plays the levels of the range one after the other in the running engine.
class BalanceRun {
 public:
  BalanceRun(LevelRange range, std::string startScene) : range_(range), startScene_(std::move(startScene)) {}

  // Steps the engine through the levels; the frames stepped in all.
  long long Play(engine::Engine& engine) {
    engine_ = &engine;
    for (int level = range_.first; level <= range_.last; ++level) {
      // The first level of the range is reached without a tap; each later one needs the win window
      // of the level before it.
      if (level > range_.first && !TapNextLevel()) break;
      if (!WaitForLevel(level)) break;
      if (!PlayLevel(level)) break;
    }
    return stepped_;
  }

  const std::vector<LevelRow>& Rows() const { return rows_; }
  const std::string& Failure() const { return failure_; }

 private:
  // Counts each frame of the run, including loading and the wait before a tap, so the total can
  // exceed the sum of the rows' frames.
  void Step() {
    engine_->Step(kFixedStep);
    ++stepped_;
  }

  const engine::Scene* Active() const { return engine_->ActiveScene(); }

  // Steps until a scene is active that is neither the start scene nor the level just played. The
  // handle is compared, not the path, because a range that goes round again may load the same path
  // twice, as with one level and the range 1-2. A scene that is already there costs no step.
  bool WaitForLevel(int level) {
    for (long long i = 0; i <= kLoadFrames; ++i) {
      const engine::Scene* scene = Active();
      if (scene != nullptr && scene->Handle() != lastLevelHandle_ && scene->Path() != startScene_) {
        lastLevelHandle_ = scene->Handle();
        return true;
      }
      Step();
    }
    failure_ = fmt::format("level {} did not load within {} frames", level, kLoadFrames);
    return false;
  }

  bool PlayLevel(int level) {
    LevelRow row;
    row.level = level;
    row.scene = Active()->Path();
    // Taken once the level is active, so whatever the counters gained between the last win and
    // this load belongs to no row.
    const Counters start = Counters::Now();
    while (!Won() && row.frames < kBalanceFramesPerLevel) {
      Step();
      ++row.frames;
    }
    // Asked again after the loop, so a win on the very last permitted frame still counts.
    row.won = Won();
    row.Close(start, Counters::Now());
    // A lost level keeps its row too, and the table shows it with "no"; a level that never loaded
    // gets none.
    rows_.push_back(row);
    if (!row.won)
      failure_ = fmt::format("level {} ({}) is not won within {} frames", level, row.scene, kBalanceFramesPerLevel);
    return row.won;
  }

  bool TapNextLevel() {
    long long shown = 0;
    for (long long i = 0; i <= kLoadFrames; ++i) {
      if (engine::GameObject* next = ShownNextLevelButton()) {
        // The button has to stay tappable for 30 steps in a row: the click comes on the 31st check
        // in succession, and a check that finds no button starts the count again.
        if (++shown > kTapFrames) {
          engine::ui::EventSystem::Current().Click(*next);
          return true;
        }
      } else {
        shown = 0;
      }
      Step();
    }
    // rows_ cannot be empty here: Play taps only after an earlier level has been played and its
    // row stored.
    failure_ = fmt::format("the win window of level {} showed no NEXT LEVEL button to tap", rows_.back().level);
    return false;
  }

  LevelRange range_;
  std::string startScene_;
  // Set by Play and usable only during it. The engine belongs to RunHeadless and is gone by the
  // time RunBalance reads the rows and the failure.
  engine::Engine* engine_ = nullptr;
  // Handle of the level last waited for. After a tap the won level may stay active for some
  // frames, and this keeps WaitForLevel from taking it for the next one.
  int lastLevelHandle_ = 0;
  long long stepped_ = 0;
  std::vector<LevelRow> rows_;
  std::string failure_;
};

// The header and the rows use the same column widths, so a change to one format string has to be
// made in the other as well. Only the file name of the scene is printed.
void PrintTable(std::ostream& out, Autopilot::Shopping shopping, const std::vector<LevelRow>& rows) {
  out << "strategy " << StrategyName(shopping) << "\n";
  out << fmt::format("{:>5}  {:<28} {:>3} {:>6} {:>6} {:>6} {:>9} {:>6} {:>5} {:>8} {:>6} {:>5} {:>6} {:>6}\n",
                     "level", "scene", "won", "frames", "trash", "coins", "villagers", "spent", "Force", "Capacity",
                     "Income", "fish", "blocks", "trips");
  for (const LevelRow& r : rows)
    out << fmt::format("{:>5}  {:<28} {:>3} {:>6} {:>6} {:>6} {:>9} {:>6} {:>5} {:>8} {:>6} {:>5} {:>6} {:>6}\n",
                       r.level, fs::path(r.scene).filename().string(), r.won ? "yes" : "no", r.frames, r.fromTrash,
                       r.fromCoins, r.fromVillagers, r.spent, r.bought[0], r.bought[1], r.bought[2], r.fish,
                       r.blocks, r.coinsDelivered);
}

// A directory made for this run and removed with everything in it afterwards.
class TemporaryDataDirectory {
 public:
  TemporaryDataDirectory() {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and `pattern`
    // holds the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "gale-balance-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw UsageException("cannot make a temporary data directory in '" + fs::temp_directory_path().string() + "'");
    path_ = pattern;
  }
  // The error_code overload reports a failed removal through ec, which is ignored here, because a
  // destructor must not throw.
  ~TemporaryDataDirectory() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would delete the directory while the other object still uses it.
  TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
  TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The build list and the save's path of these assets, read by an engine made for it alone.
struct AssetFacts {
  std::vector<std::string> buildList;
  fs::path savePath;
};

// The engine lives only for this call, so the result holds its own copies. The caller sets the
// data directory override first, since the save path is looked up here.
AssetFacts ReadAssetFacts(const std::optional<std::string>& assetsDir) {
  engine::Engine engine;
  if (assetsDir) {
    RequireDirectory(*assetsDir, "assets directory");
    engine.Service<engine::AssetDatabase>().SetRoot(*assetsDir);
  }
  return {engine.Service<engine::SceneManager>().BuildList(), GameSaver::Settings().SavePath()};
}

}  // namespace

// "2-5" gives 2 and 5, and "3" gives 3 and 3. "3-", "-3" and "1-2-3" throw, because one side is
// empty or has characters left over after its number.
LevelRange ParseLevelRange(const std::string& text, int levelCount) {
  const auto dash = text.find('-');
  LevelRange range;
  range.first = ParseLevelNumber(text.substr(0, dash), text);
  range.last = dash == std::string::npos ? range.first : ParseLevelNumber(text.substr(dash + 1), text);
  if (range.first > range.last)
    throw UsageException("option '--levels' needs A-B with A at most B, got '" + text + "'");
  // With 5 levels, 10 is the highest number accepted.
  if (range.last > 2 * levelCount)
    throw UsageException(fmt::format(
        "option '--levels {}' goes beyond level {}: the {} levels of the build list start again after level {}, "
        "once",
        text, 2 * levelCount, levelCount, levelCount));
  return range;
}

// Compares against StrategyName, so the words are spelled in one place. A new strategy needs an
// entry in this list and a case there.
Autopilot::Shopping ParseStrategy(const std::string& text) {
  for (const auto s : {Autopilot::Shopping::Force, Autopilot::Shopping::Capacity, Autopilot::Shopping::Income,
                       Autopilot::Shopping::Mixed})
    if (text == StrategyName(s)) return s;
  throw UsageException("option '--strategy' needs force, capacity, income or mixed, got '" + text + "'");
}

std::string StrategyName(Autopilot::Shopping shopping) {
  switch (shopping) {
    case Autopilot::Shopping::Force: return "force";
    case Autopilot::Shopping::Capacity: return "capacity";
    case Autopilot::Shopping::Income: return "income";
    case Autopilot::Shopping::Mixed: return "mixed";
  }
  // Reached only by a value outside the enumerators.
  return "mixed";
}

int RunBalance(const std::vector<std::string>& args) {
  const CommandLine cl(args, {{"help", false}, {"levels"}, {"strategy"}, {"data-dir"}, {"report"}, {"assets"}, {"seed"}});
  if (cl.Has("help")) {
    std::cout << kBalanceHelp;
    return 0;
  }
  // The strategy and the report path are checked before anything is played, so a mistake in them
  // does not surface at the end of a long run.
  const Autopilot::Shopping shopping = ParseStrategy(cl.Get("strategy").value_or("mixed"));
  const std::optional<std::string> reportFile =
      cl.Has("report") ? std::optional(CheckedReportPath(*cl.Get("report"))) : std::nullopt;
  HeadlessOptions o = ReadRunOptions(cl);

  // Declared ahead of everything that uses the directory, so it is destroyed after them, also when
  // an exception leaves the function.
  std::optional<TemporaryDataDirectory> scratch;
  if (o.dataDir) {
    std::error_code ec;
    if (fs::exists(*o.dataDir, ec) && !fs::is_directory(*o.dataDir, ec))
      throw UsageException("the data directory '" + *o.dataDir + "' is not a directory");
  } else {
    o.dataDir = scratch.emplace().Path().string();
  }
  // Has to come before ReadAssetFacts, so that the save checked below is the one in this run's
  // directory.
  engine::DataDirectory::SetOverride(*o.dataDir);
  const AssetFacts facts = ReadAssetFacts(o.assetsDir);
  // The first entry is the start scene and not a level: 6 entries make 5 levels. An empty list
  // gives -1 and is refused by the next check, which also makes front() below valid.
  const int levelCount = static_cast<int>(facts.buildList.size()) - 1;
  if (levelCount < 1) throw UsageException("the build list (assets/build.json) names no level after the start scene");
  const LevelRange range = cl.Has("levels") ? ParseLevelRange(*cl.Get("levels"), levelCount) : LevelRange{1, levelCount};
  std::error_code ec;
  if (fs::exists(facts.savePath, ec))
    throw UsageException("the data directory '" + *o.dataDir + "' already holds a save (" +
                         facts.savePath.filename().string() + "); balance plays from a fresh save, so give it a new "
                         "or empty directory");

  BalanceRun run(range, facts.buildList.front());
  o.autopilot = true;
  // RunHeadless calls this after loading the start scene and before the first frame, when the
  // Autopilot service already exists.
  o.onSceneLoaded = [&](engine::Engine& engine) {
    engine.Service<Autopilot>().SetShopping(shopping);
    // The first level of the range is where the fresh save stands.
    if (range.first > 1) {
      // The save counts levels from 0: for "--levels 3-5" it gets 2.
      GameSaver::Save().LevelData.LevelIndex = range.first - 1;
      GameSaver::SaveChanged();
    }
  };
  // The callbacks capture `run`, `range` and `shopping` by reference, which holds because
  // RunHeadless returns before they go out of scope.
  o.runFrames = [&](engine::Engine& engine) { return run.Play(engine); };
  RunHeadless(o);

  // The rows are printed and written even when the run broke off, so the levels before the failure
  // are not lost.
  PrintTable(std::cout, shopping, run.Rows());
  if (reportFile) {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelRow& row : run.Rows()) levels.push_back(row.Json());
    WriteReportFile({{"strategy", StrategyName(shopping)}, {"levels", levels}}, *reportFile);
  }
  if (!run.Failure().empty()) {
    std::cerr << "gale balance: " << run.Failure() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
