// A list borrowed for the length of one walk: lifecycle passes, destruction and layout
// changes collect objects many times a frame, and a fresh vector each time would make
// every steady frame allocate. Borrowed lists come back cleared with their capacity kept;
// a walk started inside another walk borrows a list of its own. Engine thread only.
#pragma once

#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
 public:
  ScratchList() : items_(Borrow()) {}
  ~ScratchList() {
    items_.clear();
    Spare().push_back(std::move(items_));
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<T>& operator*() { return items_; }
  std::vector<T>* operator->() { return &items_; }

 private:
  static std::vector<std::vector<T>>& Spare() {
    static std::vector<std::vector<T>> spare;
    return spare;
  }
  static std::vector<T> Borrow() {
    auto& spare = Spare();
    if (spare.empty()) return {};
    std::vector<T> list = std::move(spare.back());
    spare.pop_back();
    return list;
  }

  std::vector<T> items_;
};

}  // namespace engine
