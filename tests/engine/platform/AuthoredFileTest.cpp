/*
 * Runs ReadAuthoredFile on real file system objects made in a temporary directory. Regular files,
 * and links to them, must come back whole; anything else must give an empty result and an error
 * that names what was found. The size limit is checked on both sides of its edge.
 */
#include "engine/platform/AuthoredFile.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Googletest builds a new fixture for each test, so each starts with an empty directory. The
// process id in its name keeps test processes that run at the same time apart, and the first
// remove_all clears what an earlier run with the same id left.
class AuthoredFileTest : public ::testing::Test {
 protected:
  AuthoredFileTest() {
    dir_ = fs::temp_directory_path() / ("gale-authored-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~AuthoredFileTest() override { fs::remove_all(dir_); }

  // Binary mode keeps the byte count exact. The temporary stream closes at the end of its
  // statement, so the text is on disk before the path is returned.
  fs::path File(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }

  fs::path dir_;
};

TEST_F(AuthoredFileTest, ARegularFileReadsWholeAndALinkToOneToo) {
  // The marker at the end shows that the last bytes arrive too: 100,000 and 3 make the 100,003
  // expected below.
  const fs::path file = File("a.json", std::string(100'000, 'x') + "end");
  fs::create_symlink(file, dir_ / "link.json");
  for (const fs::path& path : {file, dir_ / "link.json"}) {
    std::string error;
    const auto text = engine::ReadAuthoredFile(path, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text->size(), 100'003u);
    EXPECT_EQ(text->substr(text->size() - 3), "end");
  }
}

TEST_F(AuthoredFileTest, WhatIsNotARegularFileOfASaneSizeIsRefusedSayingWhatItIs) {
  const struct {
    const char* name;
    // Runs only when the loop reaches its case, so each object is created just before it is read.
    std::function<fs::path()> make;
    const char* says;
  } cases[] = {
      {"a directory", [&] { return dir_; }, "expected a regular file, found a directory"},
      {"a named pipe (read without a writer: must not block)",
       [&] {
         ::mkfifo((dir_ / "fifo").c_str(), 0644);
         return dir_ / "fifo";
       },
       "expected a regular file, found a named pipe"},
      {"an endless device", [] { return fs::path("/dev/zero"); }, "expected a regular file, found a device"},
      {"an empty device", [] { return fs::path("/dev/null"); }, "expected a regular file, found a device"},
      {"a socket",
       [&] {
         // Binding is what creates the socket's file, and closing the descriptor leaves that file
         // in place for the read.
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = (dir_ / "sock").string();
         // The address starts zeroed and one byte is held back, so the path stays terminated. The
         // directory's path must be short enough to fit sun_path.
         std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
         ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
         ::close(fd);
         return dir_ / "sock";
       },
       "expected a regular file, found a socket"},
      {"a link to a directory",
       [&] {
         fs::create_directories(dir_ / "sub");
         fs::create_directory_symlink(dir_ / "sub", dir_ / "sublink");
         return dir_ / "sublink";
       },
       "expected a regular file, found a link to a directory"},
      {"a missing file", [&] { return dir_ / "none.json"; }, "cannot open it: No such file or directory"},
      {"a link loop",
       [&] {
         // The link points at itself, so following it never ends and the system gives up with
         // ELOOP.
         fs::create_symlink(dir_ / "loop", dir_ / "loop");
         return dir_ / "loop";
       },
       "cannot open it: Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(engine::ReadAuthoredFile(c.make(), &error));
    EXPECT_THAT(error, HasSubstr(c.says));
  }
}

TEST_F(AuthoredFileTest, AFileOverTheLimitIsRefusedAndOneAtItReads) {
  const fs::path file = File("big.json", std::string(1000, ' '));
  std::string error;
  // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999.
  EXPECT_TRUE(engine::ReadAuthoredFile(file, &error, 1000));
  EXPECT_FALSE(engine::ReadAuthoredFile(file, &error, 999));
  EXPECT_EQ(error,
            "expected a file of at most 999 bytes (more than any scene, prefab or asset needs), found a larger one");
  EXPECT_FALSE(engine::ReadAuthoredFile(file, nullptr, 10)) << "the error is optional";
}

}  // namespace
