// Purchases survive a kill at any moment: `gale sim` buys upgrade after upgrade while
// strace slows every fsync, and is killed at moments spread over its run. Whatever the save
// holds afterwards, the gold charged always matches the levels it bought.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "e2e/E2eSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kStartGold = 100000;

class PurchaseKillTest : public e2e::ScratchTest {
 protected:
  PurchaseKillTest() : ScratchTest("gale-purchase-kill-") {}

  // The authored price lists by upgrade name.
  static std::map<std::string, std::vector<int>> Prices() {
    const nlohmann::json config = nlohmann::json::parse(
        e2e::ReadAll(fs::path(GALE_SOURCE_DIR) / "assets/config/UpgradeSystemConfig.asset.json"));
    const char* names[] = {"Force", "Capacity", "Income"};
    std::map<std::string, std::vector<int>> prices;
    for (const auto& list : config["fields"]["Prices"]) prices[names[list["Key"].get<int>()]] = list["Prices"].get<std::vector<int>>();
    return prices;
  }

  static bool StraceCanInject() {
    return std::system("strace -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=1 true "
                       ">/dev/null 2>&1") == 0;
  }

  // Starts gale under strace in a process group of its own, so one kill ends both.
  pid_t StartSlowedPurchases(const fs::path& data) {
    std::vector<std::string> args = {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync,fdatasync",
                                     "-e", "inject=fsync:delay_enter=20000", GALE_EXE, "sim", "--frames", "90",
                                     "--data-dir", data.string(), "--report", (dir_ / "r.json").string(),
                                     "--action", "add-gold:" + std::to_string(kStartGold) + "@1"};
    int frame = 2;
    for (int level = 0; level < 5; ++level)
      for (const char* key : {"Force", "Capacity", "Income"})
        args.insert(args.end(), {"--action", std::string("buy:") + key + "@" + std::to_string(frame++)});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Leak checking cannot run under a tracer.
    std::vector<std::string> env = {"ASAN_OPTIONS=detect_leaks=0", "SDL_VIDEODRIVER=dummy"};
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    const std::string out = (dir_ / "out.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "strace", &files, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    return failed == 0 ? pid : -1;
  }
};

TEST_F(PurchaseKillTest, AKillDuringPurchasesNeverLosesAPurchaseThatWasCharged) {
  if (!StraceCanInject()) GTEST_SKIP() << "strace cannot trace and inject delays here";
  const auto prices = Prices();
  int runsWithPurchases = 0;
  int runsCutShort = 0;
  for (int attempt = 0; attempt < 16; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    const fs::path data = dir_ / ("data" + std::to_string(attempt));
    const pid_t pid = StartSlowedPurchases(data);
    ASSERT_GT(pid, 0);
    // The purchases start once the gold is on disk; however loaded the machine, the kills
    // are spread from there over them (each write waits 40 ms on its two fsyncs).
    const fs::path save = data / "Prog" / "SData.json";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp && ::waitpid(pid, nullptr, WNOHANG) == 0) {
      if (e2e::ReadAll(save).find(R"("_keys":["Gold")") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30 * attempt));
    ::kill(-pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++runsCutShort;

    if (!fs::exists(save)) continue;  // killed before the first write
    const nlohmann::json record = nlohmann::json::parse(e2e::ReadAll(save));
    std::map<std::string, int> values;
    const auto& resources = record["resources"];
    for (std::size_t i = 0; i < resources["_keys"].size(); ++i)
      values[resources["_keys"][i].get<std::string>()] = resources["_values"][i].get<int>();
    int spent = 0;
    int levels = 0;
    for (const auto& [key, list] : prices) {
      const int level = values.count(key) != 0 ? values[key] : 0;
      levels += level;
      for (int i = 0; i < level; ++i) spent += list.at(i);
    }
    const int gold = values.count("Gold") != 0 ? values["Gold"] : 0;
    if (levels > 0) ++runsWithPurchases;
    // Either the gold has not come yet, or every coin of it is in the purse or in a level.
    EXPECT_TRUE((gold == 0 && levels == 0) || gold + spent == kStartGold)
        << "gold " << gold << " with " << spent << " spent on " << levels << " levels";
  }
  // The kills must have landed among the purchases for the test to mean anything.
  EXPECT_GT(runsCutShort, 0);
  EXPECT_GT(runsWithPurchases, 0);
}

}  // namespace
