/*
 * Checks that loading a font from a path refuses anything that is not a real font file, promptly
 * and with a reason, and still accepts the default font.
 */
#include "engine/ui/Font.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>

#include "engine/ui/FontLibrary.h"

namespace {

namespace fs = std::filesystem;
using engine::ui::Font;
using testing::HasSubstr;

// Opening a pipe that has no writer blocks, and /dev/zero never reaches an end, so a loader that
// simply opened and read these paths would hang the test instead of failing it.
TEST(FontTest, AFontPathThatIsNotAFontFileIsRefusedWithoutBlockingAndSaysWhy) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("gale-font-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder.ttf");
  ASSERT_EQ(::mkfifo((dir / "pipe.ttf").c_str(), 0644), 0);
  std::ofstream(dir / "text.ttf") << "not a font at all";
  const struct {
    fs::path path;
    const char* says;
  } cases[] = {
      {dir / "folder.ttf", "expected a regular file, found a directory"},
      {dir / "pipe.ttf", "expected a regular file, found a named pipe"},
      {"/dev/zero", "expected a regular file, found a device"},
      {dir / "none.ttf", "cannot open it: No such file or directory"},
      {dir / "text.ttf", "is not a TrueType font"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    EXPECT_EQ(Font::FromFile(c.path.string(), &error), nullptr);
    EXPECT_THAT(error, HasSubstr(c.says));
  }
  std::string error;
  EXPECT_NE(Font::FromFile(engine::ui::FontLibrary::kDefaultFont, &error), nullptr) << error;
  fs::remove_all(dir);
}

}  // namespace
