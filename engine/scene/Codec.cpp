/*
 * Reads colours and layer masks, each from either of two written forms. The code after a ctx.Fail
 * relies on that call not returning.
 */
#include "engine/scene/Codec.h"

#include <cstdio>

namespace engine {

void Codec<Color>::Load(const nlohmann::json& j, Color& v, LoadContext& ctx) {
  static const char* kExpected = "a colour: [r, g, b], [r, g, b, a] in 0-1, or \"#RRGGBB\" / \"#RRGGBBAA\"";
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is tested too, because sscanf ignores text after its last conversion and %02x is
    // content with one digit. "#FF8000" gives 255, 128, 0 and keeps alpha at 255.
    const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                    (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) ctx.Fail(kExpected, j);
    v = Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail(kExpected, j);
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) detail::LoadFloatAt(j, i, c[i], ctx, kExpected);
  v = Color{c[0], c[1], c[2], c[3]};
}

void Codec<LayerMask>::Load(const nlohmann::json& j, LayerMask& v, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // A mask is 32 bits, written either way: 4294967295 or -1 for every layer.
    if (!detail::IntegerFits<std::uint32_t>(j) && !detail::IntegerFits<std::int32_t>(j))
      ctx.Fail("a layer mask from -2147483648 to 4294967295, or an array of layer names", j);
    // An int64 holds both accepted ranges, and the cast wraps modulo 2^32: -2 becomes 4294967294,
    // every layer but 0.
    v.value = static_cast<std::uint32_t>(j.get<std::int64_t>());
    return;
  }
  if (!j.is_array()) ctx.Fail("a layer mask: an integer or an array of layer names", j);
  // An empty array leaves no layer set, and a repeated name changes nothing; layers 0 and 3 give 1
  // | 8 = 9.
  v.value = 0;
  for (const auto& n : j) {
    const int layer = n.is_string() ? Layers::NameToLayer(n.get<std::string>()) : -1;
    if (layer < 0) ctx.Fail("the name of a layer", n);
    v.value |= 1u << layer;
  }
}

}  // namespace engine
