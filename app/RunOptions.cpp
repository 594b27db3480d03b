/*
 * Builds the option list shared by the commands that run the game, reads its values into
 * HeadlessOptions and checks sizes and paths. The path checks look at the file system but create
 * nothing, and return the text as it was given.
 */
#include "RunOptions.h"

#include <charconv>
#include <filesystem>

namespace app {

namespace {

bool ParseDimension(const std::string& text, int& out) {
  // The whole text must be used up, so 540px fails although it begins with a number.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= 16 && out <= 8192;
}

}  // namespace

std::vector<OptionSpec> RunOptionSpecs(const std::vector<OptionSpec>& own) {
  std::vector<OptionSpec> specs = {{"help", false}, {"data-dir"}, {"assets"}, {"seed"}, {"scene"}};
  specs.insert(specs.end(), own.begin(), own.end());
  return specs;
}

HeadlessOptions ReadRunOptions(const CommandLine& cl) {
  HeadlessOptions o;
  o.scene = cl.Get("scene");
  o.dataDir = cl.Get("data-dir");
  o.assetsDir = cl.Get("assets");
  // The upper limit is 2^32 - 1, so the cast keeps the value where unsigned has 32 bits. Without
  // the option the default seed stays.
  if (auto seed = cl.GetInt("seed", 0, 4294967295LL)) o.seed = static_cast<unsigned>(*seed);
  return o;
}

glm::ivec2 ParseWindowSize(const std::string& text) {
  const auto x = text.find('x');
  glm::ivec2 size{0};
  // Splits at the first x: 540x960 gives 540 and 960, while 540x960x2 leaves 960x2 for the height
  // and is refused.
  if (x == std::string::npos || !ParseDimension(text.substr(0, x), size.x) ||
      !ParseDimension(text.substr(x + 1), size.y))
    throw UsageException("option '--size' needs WxH with whole pixels from 16 to 8192, got '" + text + "'");
  return size;
}

std::string CheckedPngPath(const std::string& out) {
  const std::filesystem::path path(out);
  if (path.extension() != ".png") throw UsageException("option '--out' needs a file name ending in .png, got '" + out + "'");
  // A bare file name has no parent path, so the current directory is checked.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    throw UsageException("the directory of '--out " + out + "' does not exist");
  return out;
}

std::string CheckedReportPath(const std::string& file) {
  const std::filesystem::path path(file);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw UsageException("option '--report' needs a file, got the directory '" + file + "'");
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  if (!std::filesystem::is_directory(dir, ec))
    throw UsageException("the directory of '--report " + file + "' does not exist");
  return file;
}

}  // namespace app
