// Parses JSON text from a file the program does not control (scenes, prefabs, configuration
// assets, saves) with a bound on how deeply arrays and objects nest, so a corrupt or hostile
// file is refused with a message instead of exhausting the stack in the parser, in dump()
// or in a recursive walk of the document. The asset database reads every file through it.
//
//   std::string error;
//   auto doc = engine::ParseJsonBounded(text, engine::kMaxJsonDepth, &error);
//   if (!doc) throw MyError(fileName + ": " + error);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deep enough for any authored file (scenes nest about 15 levels), shallow enough for every
// recursive walk of a document to stay far from the stack's end, sanitizers included.
inline constexpr int kMaxJsonDepth = 128;

// The parsed document, or nullopt with one line in *error (when error is not null) that
// starts with the JSON path where the text went wrong:
//   "$.objects[0].children[0].children(...).children[0]: expected JSON nested at most 128 levels deep,
//    found deeper nesting at byte 812"
//   "$.objects[2].position[0]: expected a number a double can hold, found 1e999 at byte 95"
//   "$.objects[1]: expected valid JSON, found a syntax error at byte 40 (...)"
// Depth counts nested arrays and objects: `1` is depth 0, `[1]` depth 1, `{"a": [1]}` depth 2.
// Works for nlohmann::json and nlohmann::ordered_json.
template <class Json = nlohmann::json>
std::optional<Json> ParseJsonBounded(std::string_view text, int maxDepth, std::string* error);

extern template std::optional<nlohmann::json> ParseJsonBounded<nlohmann::json>(std::string_view, int, std::string*);
extern template std::optional<nlohmann::ordered_json> ParseJsonBounded<nlohmann::ordered_json>(std::string_view, int,
                                                                                              std::string*);

}  // namespace engine
