// `gale play` in a real X window: an Xvfb server on a free display, the game started on it,
// PLAY clicked and the joystick dragged with xdotool as a player would, and both the
// window's own last frame and the X server's picture of the screen looked at. Skipped, with
// the reason, where no X server can be started.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "E2eSupport.h"

extern char** environ;

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The start window's PLAY button, as the window lays it out at 540x960.
constexpr int kPlayX = 270;
constexpr int kPlayY = 768;

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, const fs::path& log) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStrings(extraEnv);
  for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
  std::vector<char*> env;
  for (auto& e : envStrings) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// The exit code, or -1 when it did not end within `limit`.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(50ms);
  }
  return -1;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::array<int, 3>> pixels;
  const std::array<int, 3>& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Picture Load(const fs::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (data == nullptr) return p;
  for (int i = 0; i < p.width * p.height; ++i) p.pixels.push_back({data[i * 3], data[i * 3 + 1], data[i * 3 + 2]});
  stbi_image_free(data);
  return p;
}

bool IsSea(const std::array<int, 3>& c) { return c[2] > 150 && c[2] > c[0] + 60; }
bool IsSand(const std::array<int, 3>& c) { return c[0] > 190 && c[1] > 170 && c[0] > c[2] + 40; }
bool IsWhite(const std::array<int, 3>& c) { return c[0] > 235 && c[1] > 235 && c[2] > 235; }
bool IsPlayOrange(const std::array<int, 3>& c) { return c[0] > 220 && c[1] > 100 && c[1] < 175 && c[2] < 90; }

// Share of the pixels in [x0, x1) × [y0, y1) that pass.
template <class Test>
double Share(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
  int hits = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) hits += test(p.At(x, y)) ? 1 : 0;
  return static_cast<double>(hits) / static_cast<double>((x1 - x0) * (y1 - y0));
}

class XServer {
 public:
  // Starts Xvfb on the first display number nothing holds; empty reason on success.
  std::string Start(const fs::path& log) {
    if (!OnPath("Xvfb")) return "Xvfb is not installed (scripts/install-deps.sh installs it)";
    for (int n = 90; n < 190; ++n) {
      const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      pid_ = Spawn({"Xvfb", ":" + std::to_string(n), "-screen", "0", "1024x1100x24", "-nolisten", "tcp"}, {}, log);
      if (pid_ < 0) return "Xvfb cannot be started";
      for (int i = 0; i < 100 && !fs::exists(socket); ++i) {
        if (WaitFor(pid_, 0s) >= 0) break;
        std::this_thread::sleep_for(50ms);
      }
      if (fs::exists(socket)) {
        display_ = ":" + std::to_string(n);
        return "";
      }
      Stop();
    }
    return "no Xvfb display could be started (see " + log.string() + ")";
  }
  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      WaitFor(pid_, 5s);
    }
    pid_ = -1;
  }
  ~XServer() { Stop(); }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class PlayWindowTest : public ScratchTest {
 protected:
  PlayWindowTest() : ScratchTest("gale-play-") {}

  int X(const std::string& command) const {
    return std::system(("DISPLAY=" + server_.Display() + " " + command + " >> " + (dir_ / "x.log").string() +
                        " 2>&1").c_str());
  }
  std::string XOut(const std::string& command) const {
    const fs::path out = dir_ / "x.out";
    std::system(("DISPLAY=" + server_.Display() + " " + command + " > " + out.string() + " 2>/dev/null").c_str());
    std::string s = ReadAll(out);
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  }

  XServer server_;
};

TEST_F(PlayWindowTest, AClickAndADragPlayTheFirstLevelInARealWindow) {
  const std::string why = server_.Start(dir_ / "xvfb.log");
  if (!why.empty()) GTEST_SKIP() << why;
  for (const char* tool : {"xdotool", "import"})
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
  const nlohmann::json before = Sim("--frames 2");

  const fs::path report = dir_ / "play.json";
  const fs::path frame = dir_ / "frame.png";
  const fs::path screen = dir_ / "screen.png";
  const auto started = std::chrono::steady_clock::now();
  const pid_t game = Spawn({GALE_EXE, "play", "--size", "540x960", "--frames", "900", "--report", report.string(),
                            "--out", frame.string(), "--data-dir", Data().string()},
                           {"DISPLAY=" + server_.Display(),
                            "LSAN_OPTIONS=suppressions=" + std::string(GALE_SOURCE_DIR) + "/tests/e2e/lsan-x11.supp"},
                           dir_ / "play.log");
  ASSERT_GT(game, 0);
  const std::string window = XOut("xdotool search --sync --onlyvisible --name 'Gale Island'");
  ASSERT_FALSE(window.empty()) << ReadAll(dir_ / "play.log");
  const std::string w = " --window " + window.substr(0, window.find('\n')) + " ";
  // The start scene hands over to the level, whose start window fades in.
  std::this_thread::sleep_for(2s);
  X("xdotool mousemove" + w + std::to_string(kPlayX) + " " + std::to_string(kPlayY) + " click 1");
  // The start window closes on real time before the game window and its joystick open.
  std::this_thread::sleep_for(2500ms);
  // The joystick: a finger down in the lower half, pulled 150 px up, held.
  X("xdotool mousemove" + w + "270 700 mousedown 1");
  for (int i = 1; i <= 10; ++i) {
    X("xdotool mousemove" + w + "270 " + std::to_string(700 - 15 * i));
    std::this_thread::sleep_for(30ms);
  }
  std::this_thread::sleep_for(3s);
  X("xdotool mouseup 1");
  std::this_thread::sleep_for(1500ms);
  // What the X server shows of the window, once the tornado has come to rest.
  const std::string geometry = XOut("xdotool getwindowgeometry --shell" + w.substr(9));
  ASSERT_EQ(X("import -window root png24:" + screen.string()), 0);
  ASSERT_EQ(WaitFor(game, 120s), 0) << ReadAll(dir_ / "play.log");
  // Xvfb does not throttle the swap: only the frame limiter keeps 900 frames to 15 s.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 14250ms) << "the loop ran faster than 60 frames a second";

  const nlohmann::json r = nlohmann::json::parse(ReadAll(report));
  EXPECT_EQ(r["frames"], 900);
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  EXPECT_EQ(r["window"], "Game") << "the start window was left for the game window";
  const auto& p0 = before["tornado"]["position"];
  const auto& p1 = r["tornado"]["position"];
  const double moved = std::hypot(p1[0].get<double>() - p0[0].get<double>(), p1[2].get<double>() - p0[2].get<double>());
  EXPECT_GT(moved, 2.0) << "the joystick moved the tornado from " << p0 << " to " << p1;
  for (const char* field : {"median", "p95", "max"}) {
    EXPECT_GT(r["frame_ms"][field].get<double>(), 0.0) << field;
    EXPECT_GT(r["frame_ms"]["settled"][field].get<double>(), 0.0) << "after the first second: " << field;
  }
  EXPECT_LE(r["frame_ms"]["settled"]["max"].get<double>(), r["frame_ms"]["max"].get<double>());
  // The island, its houses and props go out merged: the frame's draws, shadows included,
  // stay few however many static things the level holds.
  const auto& render = r["render"];
  EXPECT_GT(render["draw_calls"].get<int>(), 0) << render.dump();
  EXPECT_LE(render["draw_calls"].get<int>(), 40) << render.dump();
  EXPECT_GT(render["static_meshes"].get<int>(), 0) << render.dump();
  EXPECT_EQ(render["programs_built_in_play"].get<int>(), 0) << "every variant was ready before it was drawn";
  EXPECT_GT(r["peak_rss_mib"].get<double>(), 0.0);

  const Picture shot = Load(frame);
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  std::set<int> colours;
  for (const auto& c : shot.pixels) colours.insert((c[0] << 16) | (c[1] << 8) | c[2]);
  EXPECT_GT(colours.size(), 300u) << "a drawn world has hundreds of colours";
  EXPECT_GT(Share(shot, 0, 0, kWidth, kHeight, IsSea), 0.03) << "the sea is drawn";
  EXPECT_GT(Share(shot, 0, 0, kWidth, kHeight, IsSand), 0.03) << "the sand is drawn";
  // Where the start window had its title and its PLAY button, the game shows the world.
  EXPECT_LT(Share(shot, 40, 140, 500, 240, IsWhite), 0.02) << "no ghost of the title";
  EXPECT_LT(Share(shot, 110, 720, 430, 820, IsPlayOrange), 0.02) << "no ghost of the PLAY button";

  // The X server's picture, cut to the window, matches the window's own last frame; only the
  // funnel's swirl and what orbits it move between the two moments.
  const Picture root = Load(screen);
  int wx = -1, wy = -1;
  std::sscanf(geometry.c_str() + geometry.find("X="), "X=%d", &wx);
  std::sscanf(geometry.c_str() + geometry.find("Y="), "Y=%d", &wy);
  ASSERT_GE(wx, 0) << geometry;
  ASSERT_GE(wy, 0) << geometry;
  ASSERT_GE(root.width, wx + kWidth);
  ASSERT_GE(root.height, wy + kHeight);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const auto& a = shot.At(x, y);
      const auto& b = root.At(wx + x, wy + y);
      const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
      differing += d > 48 ? 1 : 0;
    }
  EXPECT_LT(static_cast<double>(differing) / (kWidth * kHeight), 0.08)
      << "the screen shows what the window drew (" << frame << " against " << screen << ")";
}

}  // namespace
}  // namespace e2e
