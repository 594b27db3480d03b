// List helpers used across the game: a random element, the elements as one text, the
// element with the highest score (the nearest, with negated distances), mapping a list.
// "No list" is a null pointer; each helper also takes a plain reference.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "util/Exceptions.h"

namespace extension_list_detail {

template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<engine::Ref<U>> : std::true_type {};

// Only callables that can be empty (std::function, function pointers) can be missing.
template <class F>
bool IsMissing(const F& f) {
  if constexpr (IsStdFunction<F>::value || std::is_pointer_v<F>) return !f;
  else return false;
}

template <class T>
std::string TextOf(const T& value) {
  if constexpr (IsRef<T>::value) {
    const auto* target = value.Get();
    const engine::Object* object = nullptr;
    if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<decltype(target)>>>)
      object = target;
    else
      object = dynamic_cast<const engine::Object*>(target);
    return object == nullptr ? "null" : object->Name();
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
    return value == nullptr ? "null" : value->Name();
  } else {
    static_assert(fmt::is_formattable<T>::value, "ToStringSeparated needs elements that fmt can format");
    return fmt::format("{}", value);
  }
}

}  // namespace extension_list_detail

struct ExtensionList {
  // An element at a uniform random index (global random source); the default value for an
  // empty list. Throws ArgumentNullException("list") for no list.
  template <class T>
  static T GetRandom(const std::vector<T>* list) {
    if (list == nullptr) throw ArgumentNullException("list");
    if (list->empty()) return T{};
    const int index = engine::Random::Global().Range(0, static_cast<int>(list->size()));
    return (*list)[static_cast<std::size_t>(index)];
  }
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    return GetRandom(&list);
  }

  // Every element's text followed by `separator`, the last one too ([1, 2] with ", "
  // gives "1, 2, "). Throws ArgumentNullException("list") for no list.
  template <class T>
  static std::string ToStringSeparated(const std::vector<T>* list, std::string_view separator) {
    if (list == nullptr) throw ArgumentNullException("list");
    std::string text;
    for (const T& element : *list) {
      text += extension_list_detail::TextOf(element);
      text += separator;
    }
    return text;
  }
  template <class T>
  static std::string ToStringSeparated(const std::vector<T>& list, std::string_view separator) {
    return ToStringSeparated(&list, separator);
  }

  // The element with the highest valuer(element); the earliest wins ties, the valuer runs
  // once per element. The default value for an empty list. Throws ArgumentNullException
  // ("list" or "valuer") when either is missing.
  template <class T, class Valuer>
  static T FindMostValued(const std::vector<T>* list, const Valuer& valuer) {
    if (list == nullptr) throw ArgumentNullException("list");
    if (extension_list_detail::IsMissing(valuer)) throw ArgumentNullException("valuer");
    if (list->empty()) return T{};
    std::size_t best = 0;
    auto bestScore = valuer((*list)[0]);
    for (std::size_t i = 1; i < list->size(); ++i) {
      auto score = valuer((*list)[i]);
      if (!(score > bestScore)) continue;
      best = i;
      bestScore = std::move(score);
    }
    return (*list)[best];
  }
  template <class T, class Valuer>
  static T FindMostValued(const std::vector<T>& list, const Valuer& valuer) {
    return FindMostValued(&list, valuer);
  }

  // rule(element) for every element in order; an element whose rule throws is replaced by
  // rule(default value) (whose own failure propagates). No list gives no result. Throws
  // MissingCallbackException("rule") when the rule is missing.
  template <class T, class Rule, class R = std::invoke_result_t<const Rule&, const T&>>
  static std::optional<std::vector<R>> DerivateList(const std::vector<T>* list, const Rule& rule) {
    if (list == nullptr) return std::nullopt;
    if (extension_list_detail::IsMissing(rule)) throw MissingCallbackException("rule");
    std::vector<R> mapped;
    mapped.reserve(list->size());
    for (const T& element : *list) mapped.push_back(MapOrDefault(element, rule));
    return mapped;
  }
  template <class T, class Rule, class R = std::invoke_result_t<const Rule&, const T&>>
  static std::vector<R> DerivateList(const std::vector<T>& list, const Rule& rule) {
    return *DerivateList(&list, rule);
  }

  // The default value (empty) when the element type is an optional; for every other
  // element type ArgumentOutOfRangeException("list"). The list itself is not looked at.
  template <class T>
  static T NullOrException([[maybe_unused]] const std::vector<T>* list) {
    if constexpr (extension_list_detail::IsOptional<T>::value) return T{};
    else throw ArgumentOutOfRangeException("list");
  }

 private:
  template <class T, class Rule>
  static auto MapOrDefault(const T& element, const Rule& rule) {
    try {
      return rule(element);
    } catch (...) {
      return rule(T{});
    }
  }
};
