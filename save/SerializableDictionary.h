// A map that keeps its entries in insertion order, so a record written to JSON lists its
// keys the way they were first set. Small (a handful of keys): lookups scan the entries.
// Owned by save records (SaveGame::resources); read and written by their owners' callers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quillon::GameSaver {

template <class K, class V>
class SerializableDictionary {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // Lookups
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(const K& key) const { return find(key) != end(); }
  std::size_t count(const K& key) const { return contains(key) ? 1 : 0; }
  const_iterator find(const K& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  }
  const V& at(const K& key) const {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("SerializableDictionary::at: no entry for the key");
    return it->second;
  }
  // The value under key, or fallback when there is none.
  V GetOr(const K& key, const V& fallback) const {
    const auto it = find(key);
    return it == end() ? fallback : it->second;
  }

  // Changes: a new key goes to the end, an existing key keeps its place.
  V& operator[](const K& key) {
    const auto it = FindMutable(key);
    if (it != entries_.end()) return it->second;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  void insert_or_assign(const K& key, V value) { (*this)[key] = std::move(value); }
  bool erase(const K& key) {
    const auto it = FindMutable(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  void clear() { entries_.clear(); }

  // Enumeration in insertion order.
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  friend bool operator==(const SerializableDictionary&, const SerializableDictionary&) = default;

 private:
  typename std::vector<Entry>::iterator FindMutable(const K& key) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  }

  std::vector<Entry> entries_;
};

}  // namespace Quillon::GameSaver
