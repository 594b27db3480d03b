// What the end-to-end tests share: a scratch directory per test and `gale sim` runs of the
// real executable whose report is read back.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace e2e {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a run of the executable ended with and wrote.
struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

// A refusal of a bad command line or bad input: exit code 2 and one line that says `says`.
inline void ExpectRefusal(const Outcome& o, const std::string& says) {
  EXPECT_EQ(o.exitCode, 2) << o.err;
  EXPECT_NE(o.err.find(says), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

// A fresh directory named after the process and the running test, removed afterwards.
class ScratchTest : public ::testing::Test {
 protected:
  explicit ScratchTest(const std::string& prefix) {
    // A parameterised test's name holds a '/', which would nest the directory.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ScratchTest() override { fs::remove_all(dir_); }

  fs::path Data() const { return dir_ / "data"; }

  // `gale <args>` as given (after the environment settings in env, "NAME=value ..."), with
  // what it wrote to stdout and stderr; a run that hangs or reads for ever is cut off after
  // two minutes (or `seconds`) and fails.
  Outcome Gale(const std::string& args, const std::string& env = "", int seconds = 120) const {
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    const std::string cmd = env + " timeout " + std::to_string(seconds) + " " + std::string(GALE_EXE) + " " + args + " > " + out.string() +
                            " 2> " + err.string();
    const int status = std::system(cmd.c_str());
    return {WEXITSTATUS(status), ReadAll(out), ReadAll(err)};
  }
  // `gale <args>` on Data().
  Outcome GaleOnData(const std::string& args, int seconds = 120) const {
    return Gale(args + " --data-dir " + Data().string(), "", seconds);
  }

  // `gale sim <args>` on Data(); a non-zero exit fails the test with what it said.
  nlohmann::json Sim(const std::string& args) {
    const fs::path report = dir_ / "r.json";
    const Outcome r = GaleOnData("sim " + args + " --report " + report.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(report);
    return nlohmann::json::parse(in);
  }

  fs::path dir_;
};

}  // namespace e2e
