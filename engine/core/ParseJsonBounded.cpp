#include "engine/core/ParseJsonBounded.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// One open array or object while the text is scanned.
struct Frame {
  bool object = false;
  bool hasKey = false;     // an object member's key has been read, its value comes next
  std::size_t index = 0;   // array element
  std::string_view key;
};

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

std::string Shorten(std::string_view s, std::size_t most) {
  if (s.size() <= most) return std::string(s);
  return std::string(s.substr(0, most - 3)) + "...";
}

// Walks the text without building anything, tracking where it is as a JSON path, and stops
// at the first nesting past the bound or number a double cannot hold. It does not check the
// syntax: the parser does that afterwards, and it never goes deeper than a valid prefix,
// which this walk has already seen.
class Scanner {
 public:
  Scanner(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

  // The problem found before `stop` (a byte offset), or empty.
  std::string Run(std::size_t stop) {
    const std::size_t end = std::min(stop, text_.size());
    std::size_t i = 0;
    while (i < end) {
      const char c = text_[i];
      if (c == '"') {
        i = SkipString(i);
      } else if (c == '{' || c == '[') {
        if (frames_.size() >= static_cast<std::size_t>(maxDepth_))
          return Path() + ": expected JSON nested at most " + std::to_string(maxDepth_) +
                 " levels deep, found deeper nesting at byte " + std::to_string(i);
        frames_.push_back(Frame{c == '{', false, 0, {}});
        ++i;
      } else if (c == '}' || c == ']') {
        if (!frames_.empty()) frames_.pop_back();
        ++i;
      } else if (c == ',') {
        if (!frames_.empty()) {
          Frame& f = frames_.back();
          if (f.object) f.hasKey = false;
          else ++f.index;
        }
        ++i;
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        std::size_t j = i;
        while (j < text_.size() && IsNumberChar(text_[j])) ++j;
        if (!FitsADouble(text_.substr(i, j - i)))
          return Path() + ": expected a number a double can hold, found " + Shorten(text_.substr(i, j - i), 40) +
                 " at byte " + std::to_string(i);
        i = j;
      } else {
        ++i;
      }
    }
    return {};
  }

  std::string Path() const {
    std::vector<std::string> segments;
    for (const Frame& f : frames_) {
      if (!f.object) segments.push_back("[" + std::to_string(f.index) + "]");
      else if (f.hasKey) segments.push_back("." + Shorten(f.key, 32));
    }
    // A path hundreds of levels long says no more than its two ends.
    constexpr std::size_t kHead = 5, kTail = 4;
    std::string path = "$";
    for (std::size_t s = 0; s < segments.size(); ++s) {
      if (segments.size() > kHead + kTail + 1 && s == kHead) {
        path += "(...)";
        s = segments.size() - kTail - 1;
        continue;
      }
      path += segments[s];
    }
    return path;
  }

 private:
  // Returns the offset after the closing quote; a string that is a key is remembered.
  std::size_t SkipString(std::size_t open) {
    std::size_t j = open + 1;
    while (j < text_.size() && text_[j] != '"') j += text_[j] == '\\' ? 2 : 1;
    if (!frames_.empty() && frames_.back().object && !frames_.back().hasKey) {
      frames_.back().key = text_.substr(open + 1, std::min(j, text_.size()) - open - 1);
      frames_.back().hasKey = true;
    }
    return j + 1;
  }

  static bool FitsADouble(std::string_view token) {
    // Integers of up to 19 digits are held exactly; anything else the parser reads as a
    // double, and one past its range stops the parser with a message that says not where.
    if (token.size() <= 19 && token.find_first_of(".eE") == std::string_view::npos) return true;
    const std::string copy(token);
    return !std::isinf(std::strtod(copy.c_str(), nullptr));
  }

  std::string_view text_;
  int maxDepth_;
  std::vector<Frame> frames_;
};

}  // namespace

template <class Json>
std::optional<Json> ParseJsonBounded(std::string_view text, int maxDepth, std::string* error) {
  std::string problem = Scanner(text, maxDepth).Run(std::string_view::npos);
  if (problem.empty()) {
    try {
      return Json::parse(text.data(), text.data() + text.size());
    } catch (const typename Json::parse_error& e) {
      const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
      Scanner where(text, maxDepth);
      where.Run(at);
      problem = where.Path() + ": expected valid JSON, found a syntax error at byte " + std::to_string(at) + " (" +
                e.what() + ")";
    } catch (const typename Json::exception& e) {
      problem = "$: expected valid JSON, found " + std::string(e.what());
    }
  }
  if (error != nullptr) *error = std::move(problem);
  return std::nullopt;
}

template std::optional<nlohmann::json> ParseJsonBounded<nlohmann::json>(std::string_view, int, std::string*);
template std::optional<nlohmann::ordered_json> ParseJsonBounded<nlohmann::ordered_json>(std::string_view, int,
                                                                                       std::string*);

}  // namespace engine
