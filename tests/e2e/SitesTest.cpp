// Building sites end to end through the real gale executable: a run killed with SIGKILL
// right after its first building was saved complete comes back with that building complete
// at once, its effects applied and nothing more written; the level is still won, and the
// next level starts with nothing completed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "E2eSupport.h"

namespace {

class SitesTest : public e2e::ScratchTest {
 protected:
  SitesTest() : ScratchTest("gale-e2e-sites-") {}

  // The save as `gale save show` prints it; null while there is none.
  nlohmann::json SavedRecord() const {
    const std::string cmd = std::string(GALE_EXE) + " save show --data-dir " + Data().string() + " 2>/dev/null";
    std::string out;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (pipe == nullptr) return nullptr;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    if (WEXITSTATUS(::pclose(pipe)) != 0) return nullptr;
    return nlohmann::json::parse(out, nullptr, false);
  }
  std::vector<std::string> Completed() const {
    const nlohmann::json save = SavedRecord();
    if (!save.is_object()) return {};
    return save["LevelData"]["completedObjects"].get<std::vector<std::string>>();
  }

  // Starts `gale sim` on Data() and kills it with SIGKILL once the save names a completed
  // object (looking every 20 ms); false when the run ended or ten minutes passed first.
  bool KillAfterFirstCompletion(const std::string& args) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const std::string cmd = std::string(GALE_EXE) + " sim " + args + " --data-dir " + Data().string() +
                              " > /dev/null 2>&1";
      ::execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    bool killed = false;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return false;
      if (!Completed().empty()) {
        ::kill(pid, SIGKILL);
        killed = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!killed) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return killed;
  }

  static const nlohmann::json* Objective(const nlohmann::json& report, const std::string& name) {
    for (const auto& o : report["objectives"])
      if (o["name"] == name) return &o;
    return nullptr;
  }
};

TEST_F(SitesTest, AKilledRunComesBackWithItsBuildingCompleteAndTheLevelIsStillWon) {
  ASSERT_TRUE(KillAfterFirstCompletion("--autopilot --frames 21600"));
  // A fast run may finish a second building between two looks at the save.
  const std::vector<std::string> saved = Completed();
  ASSERT_GE(saved.size(), 1u);

  // Two frames are enough: the saved building is complete before the first one ends.
  const nlohmann::json back = Sim("--frames 2");
  EXPECT_EQ(back["log"]["error"], 0) << back["errors"].dump();
  int complete = 0;
  for (const auto& o : back["objectives"]) {
    if (!o.contains("blocks") || !o["completed"].get<bool>()) continue;
    ++complete;
    EXPECT_EQ(o["blocks"]["placed"], o["blocks"]["needed"]) << "a restored building stands whole: " << o.dump();
    EXPECT_GT(o["blocks"]["needed"].get<int>(), 0) << o.dump();
  }
  EXPECT_EQ(complete, static_cast<int>(saved.size())) << back["objectives"].dump(2);
  EXPECT_EQ(Completed(), saved) << "a restored completion writes nothing";
  // Which effect shows depends on the building that was first: the house switches the
  // cottage on, the pier the boats; the cottage is the one a report can see.
  const nlohmann::json* house = Objective(back, "Fisher House");
  const nlohmann::json* cottage = Objective(back, "Cottage");
  ASSERT_NE(house, nullptr);
  ASSERT_NE(cottage, nullptr);
  EXPECT_EQ((*cottage)["active"], (*house)["completed"]) << back["objectives"].dump(2);

  const nlohmann::json won = Sim("--autopilot --frames 21600 --action tap:NextLevelButton@21300");
  EXPECT_TRUE(won["won"].get<bool>()) << won["objectives"].dump(2);
  EXPECT_EQ(won["log"]["error"], 0) << won["errors"].dump();
  EXPECT_EQ(won["level"]["scene"], "scenes/Level2.scene.json");
  EXPECT_TRUE(Completed().empty()) << "the next level starts with nothing completed";
  for (const auto& o : won["objectives"]) {
    if (!o.contains("blocks")) continue;
    EXPECT_FALSE(o["completed"].get<bool>()) << o.dump();
  }
}

}  // namespace
