// What an authored number may hold beyond what its C++ type holds, given where a type
// describes the field: t.Field("initCount", &Pool::initCount, engine::CountUpTo(4096)).
//
// A count that allocates or loops is refused above its bound, with file and JSON path: one
// typo (2,000,000,000 for 20) would otherwise eat memory without limit or hang the load. A
// negative count, size, radius, delay or price means nothing; it is warned once, naming the
// object, and read as 0, so the object does nothing with it rather than something strange.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"

namespace engine {

struct FieldLimit {
  std::int64_t most = -1;  // the largest count allowed; -1 for no upper bound
};

// Sizes, radii, delays, prices: 0 and up.
constexpr FieldLimit NotNegative() { return {}; }
// Counts that allocate or loop: 0 to most.
constexpr FieldLimit CountUpTo(std::int64_t most) { return {most}; }

namespace detail {

template <class V>
  requires std::is_arithmetic_v<V>
void ApplyLimit(V& value, const nlohmann::json& j, const FieldLimit& limit, LoadContext& ctx) {
  if (limit.most >= 0 && static_cast<double>(value) > static_cast<double>(limit.most))
    ctx.Fail("a count from 0 to " + std::to_string(limit.most), j);
  if (!(value < V{0})) return;
  ctx.Warn(limit.most >= 0 ? "a count of 0 or more" : "0 or more", j, "it counts as 0");
  value = V{0};
}

template <int N>
void ApplyLimit(glm::vec<N, float, glm::defaultp>& value, const nlohmann::json& j, const FieldLimit& limit,
                LoadContext& ctx) {
  for (int i = 0; i < N; ++i) {
    auto scope = ctx.Index(static_cast<std::size_t>(i));
    ApplyLimit(value[i], j[static_cast<std::size_t>(i)], limit, ctx);
  }
}

template <class E>
  requires std::is_arithmetic_v<E>
void ApplyLimit(std::vector<E>& values, const nlohmann::json& j, const FieldLimit& limit, LoadContext& ctx) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto scope = ctx.Index(i);
    ApplyLimit(values[i], j[i], limit, ctx);
  }
}

template <class V>
inline constexpr bool kLimitable =
    requires(V& v, const nlohmann::json& j, const FieldLimit& l, LoadContext& ctx) { ApplyLimit(v, j, l, ctx); };

}  // namespace detail

}  // namespace engine
