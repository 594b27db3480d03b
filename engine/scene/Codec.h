// How each kind of field value is read from JSON, cloned and written back. Fields of
// engine-object references resolve by id, asset path or prefab path.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/LoadContext.h"

namespace engine {

template <class V, class Enable = void>
struct Codec;

template <>
struct Codec<bool> {
  static void Load(const nlohmann::json& j, bool& v, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("a boolean", j);
    v = j.get<bool>();
  }
  static void Clone(const bool& s, bool& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const bool& v) { return v; }
};

namespace detail {

// Whether a JSON integer (or a whole number written with a fraction or exponent) fits V;
// converting one that does not would wrap silently or be undefined.
template <class V>
bool IntegerFits(const nlohmann::json& j) {
  using L = std::numeric_limits<V>;
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(L::max());
  if (j.is_number_integer()) {
    const std::int64_t i = j.get<std::int64_t>();
    if constexpr (L::is_signed) return i >= static_cast<std::int64_t>(L::min()) && i <= static_cast<std::int64_t>(L::max());
    else return i >= 0 && static_cast<std::uint64_t>(i) <= static_cast<std::uint64_t>(L::max());
  }
  // 2^digits is exact as a double, unlike max() of the 64-bit types.
  const double d = j.get<double>();
  const double limit = std::ldexp(1.0, L::digits);
  return d < limit && d >= (L::is_signed ? -limit : 0.0);
}

template <class V>
std::string IntegerRange() {
  using L = std::numeric_limits<V>;
  return "an integer from " + std::to_string(L::min()) + " to " + std::to_string(L::max());
}

// Authored numbers must be finite and within what the field's type holds: a float past
// its range becomes infinity and spreads NaN through every transform and tween it touches.
template <class V>
void CheckFloat(const nlohmann::json& j, LoadContext& ctx) {
  const double d = j.get<double>();
  if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<V>::max())) return;
  ctx.Fail(std::is_same_v<V, float> ? "a number a float can hold (at most 3.4e38 in size)" : "a finite number", j);
}

}  // namespace detail

template <class V>
struct Codec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Load(const nlohmann::json& j, V& v, LoadContext& ctx) {
    const bool whole = j.is_number_integer() || (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
    if (!whole) ctx.Fail("an integer", j);
    if (!detail::IntegerFits<V>(j)) ctx.Fail(detail::IntegerRange<V>(), j);
    v = j.is_number_float() ? static_cast<V>(j.get<double>()) : j.get<V>();
  }
  static void Clone(const V& s, V& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const V& v) { return v; }
};

template <class V>
struct Codec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Load(const nlohmann::json& j, V& v, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("a number", j);
    detail::CheckFloat<V>(j, ctx);
    v = static_cast<V>(j.get<double>());
  }
  static void Clone(const V& s, V& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const V& v) { return v; }
};

template <class V>
struct Codec<V, std::enable_if_t<std::is_enum_v<V>>> {
  static void Load(const nlohmann::json& j, V& v, LoadContext& ctx) {
    using U = std::underlying_type_t<V>;
    if (!j.is_number_integer()) ctx.Fail("an integer (enumeration value)", j);
    if (!detail::IntegerFits<U>(j)) ctx.Fail(detail::IntegerRange<U>() + " (enumeration value)", j);
    v = static_cast<V>(j.get<U>());
  }
  static void Clone(const V& s, V& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const V& v) { return static_cast<std::underlying_type_t<V>>(v); }
};

template <>
struct Codec<std::string> {
  static void Load(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("a string", j);
    v = j.get<std::string>();
  }
  static void Clone(const std::string& s, std::string& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const std::string& v) { return v; }
};

namespace detail {
// One element of a vector, colour or rotation: a number a float holds, refused at its index.
inline void LoadFloatAt(const nlohmann::json& array, std::size_t i, float& out, LoadContext& ctx,
                        const char* expected) {
  if (!array[i].is_number()) ctx.Fail(expected, array);
  auto scope = ctx.Index(i);
  CheckFloat<float>(array[i], ctx);
  out = static_cast<float>(array[i].get<double>());
}

template <int N>
void LoadFloats(const nlohmann::json& j, float* out, LoadContext& ctx, const char* expected) {
  if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) ctx.Fail(expected, j);
  for (int i = 0; i < N; ++i) LoadFloatAt(j, static_cast<std::size_t>(i), out[i], ctx, expected);
}
}  // namespace detail

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Load(const nlohmann::json& j, V& v, LoadContext& ctx) {
    static const std::string expected = "an array of " + std::to_string(N) + " numbers";
    detail::LoadFloats<N>(j, &v[0], ctx, expected.c_str());
  }
  static void Clone(const V& s, V& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

template <int N>
struct Codec<glm::vec<N, int, glm::defaultp>> {
  using V = glm::vec<N, int, glm::defaultp>;
  static void Load(const nlohmann::json& j, V& v, LoadContext& ctx) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) ctx.Fail("an array of integers", j);
    for (int i = 0; i < N; ++i) {
      const nlohmann::json& e = j[static_cast<std::size_t>(i)];
      if (!e.is_number_integer()) ctx.Fail("an array of integers", j);
      auto scope = ctx.Index(static_cast<std::size_t>(i));
      if (!detail::IntegerFits<int>(e)) ctx.Fail(detail::IntegerRange<int>(), e);
      v[i] = e.get<int>();
    }
  }
  static void Clone(const V& s, V& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

// Rotations are written as Euler angles in degrees [x, y, z], or as a quaternion [x, y, z, w].
template <>
struct Codec<glm::quat> {
  static void Load(const nlohmann::json& j, glm::quat& v, LoadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
      glm::vec3 e;
      detail::LoadFloats<3>(j, &e[0], ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
      v = EulerToQuat(e);
    } else {
      float q[4];
      detail::LoadFloats<4>(j, q, ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
      // In double: the squares of large floats overflow, and a zero quaternion has no direction.
      const double length = std::sqrt(double(q[0]) * q[0] + double(q[1]) * q[1] + double(q[2]) * q[2] +
                                      double(q[3]) * q[3]);
      if (!(length > 1e-12)) ctx.Fail("a quaternion [x, y, z, w] of non-zero length", j);
      v = glm::quat(static_cast<float>(q[3] / length), static_cast<float>(q[0] / length),
                    static_cast<float>(q[1] / length), static_cast<float>(q[2] / length));
    }
  }
  static void Clone(const glm::quat& s, glm::quat& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const glm::quat& v) { return {v.x, v.y, v.z, v.w}; }
};

// Colours: [r, g, b] or [r, g, b, a] in 0–1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> {
  static void Load(const nlohmann::json& j, Color& v, LoadContext& ctx);
  static void Clone(const Color& s, Color& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

// Layer masks: an integer, or an array of layer names.
template <>
struct Codec<LayerMask> {
  static void Load(const nlohmann::json& j, LayerMask& v, LoadContext& ctx);
  static void Clone(const LayerMask& s, LayerMask& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const LayerMask& v) { return v.value; }
};

template <class E>
struct Codec<std::vector<E>> {
  static void Load(const nlohmann::json& j, std::vector<E>& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("an array", j);
    v.clear();
    v.resize(j.size());  // references into the elements are resolved later: no growth after this
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Index(i);
      Codec<E>::Load(j[i], v[i], ctx);
    }
  }
  static void Clone(const std::vector<E>& s, std::vector<E>& d, CloneContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) Codec<E>::Clone(s[i], d[i], ctx);
  }
  static nlohmann::json Save(const std::vector<E>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(Codec<E>::Save(e));
    return a;
  }
};

// References: null, {"ref": "id"}, {"asset": "config/X.asset.json"} or
// {"prefab": "prefabs/X.prefab.json"} (the template's root, or its component of the type).
template <class T>
struct Codec<Ref<T>> {
  static void Load(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
    static const char* kExpected = R"(null, {"ref": id}, {"asset": path} or {"prefab": path})";
    v = nullptr;
    if (j.is_null()) return;
    if (!j.is_object() || j.size() != 1) ctx.Fail(kExpected, j);
    const auto first = j.begin();
    const std::string key = first.key();
    const nlohmann::json& value = first.value();
    if (!value.is_string()) ctx.Fail(kExpected, j);
    const std::string target = value.template get<std::string>();
    if (key == "ref") {
      Ref<T>* slot = &v;
      ctx.ResolveLater(target, TypeLabel(), [slot](Object* o) { return Assign(*slot, o); });
    } else if (key == "asset") {
      if (!Assign(v, &ctx.LoadAsset(target))) ctx.Fail(TypeLabel() + " (the asset is of another type)", j);
    } else if (key == "prefab") {
      Ref<T>* slot = &v;
      ctx.ReferToPrefab(target, TypeLabel() + " (the prefab's root has none)",
                        [slot](Object* o) { return Assign(*slot, o); });
    } else {
      ctx.Fail(kExpected, j);
    }
  }
  static void Clone(const Ref<T>& s, Ref<T>& d, CloneContext& ctx) {
    T* original = s.Get();
    if (original == nullptr) {
      d = nullptr;
      return;
    }
    const Object* asObject = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) asObject = original;
    else asObject = dynamic_cast<const Object*>(original);
    Object* mapped = ctx.Find(asObject);
    if (mapped == nullptr) d = s;
    else Assign(d, mapped);
  }
  static nlohmann::json Save(const Ref<T>& v) {
    if (!v.IsAlive()) return nullptr;
    return nlohmann::json{{"ref", v.Id().index}};
  }

  // A reference to an object whose type is not T takes T from its components, or the
  // object of a component when T is GameObject.
  static bool Assign(Ref<T>& slot, Object* o) {
    if (T* t = Cast(o)) {
      slot = Ref<T>(t);
      return true;
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      if constexpr (std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>) {
        for (const auto& c : go->Components())
          if (T* t = dynamic_cast<T*>(c.get())) {
            slot = Ref<T>(t);
            return true;
          }
      }
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      if (auto* c = dynamic_cast<Component*>(o)) {
        slot = Ref<T>(&c->GetGameObject());
        return true;
      }
    }
    return false;
  }

 private:
  static T* Cast(Object* o) {
    if constexpr (std::is_base_of_v<Object, T>) return dynamic_cast<T*>(o);
    else return dynamic_cast<T*>(o);
  }
  static std::string TypeLabel();
};

std::string DemangledName(const std::type_info& t);
std::string Demangle(const char* mangled);

template <class T>
std::string Codec<Ref<T>>::TypeLabel() {
  return "a reference to " + DemangledName(typeid(T));
}

}  // namespace engine
