// What the end-to-end tests share: a scratch directory per test and `gale sim` runs of the
// real executable whose report is read back.
#pragma once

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

// A fresh directory named after the process and the running test, removed afterwards.
class ScratchTest : public ::testing::Test {
 protected:
  explicit ScratchTest(const std::string& prefix) {
    dir_ = fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ScratchTest() override { fs::remove_all(dir_); }

  fs::path Data() const { return dir_ / "data"; }

  // `gale sim <args>` on Data(); a non-zero exit fails the test with what it said.
  nlohmann::json Sim(const std::string& args) {
    const fs::path report = dir_ / "r.json";
    const fs::path err = dir_ / "stderr.txt";
    const std::string cmd = std::string(GALE_EXE) + " sim " + args + " --data-dir " + Data().string() +
                            " --report " + report.string() + " > /dev/null 2> " + err.string();
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(err);
    std::ifstream in(report);
    return nlohmann::json::parse(in);
  }

  fs::path dir_;
};

}  // namespace e2e
