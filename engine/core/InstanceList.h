// Every live instance of one component type, in creation order. A type opts in by holding
// an InstanceList<T>::Member; the frame renderer and lookups such as Camera::Main then walk
// this short list each frame instead of the whole hierarchy. Inactive and disabled
// instances stay listed: callers test IsActiveAndEnabled themselves.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class InstanceList {
 public:
  static const std::vector<T*>& All() { return Items(); }

  // Put one in the type as a member initialised with `this`: it joins on construction and
  // leaves on destruction, so the list never holds a dead instance.
  class Member {
   public:
    explicit Member(T* self) : self_(self) { Items().push_back(self_); }
    ~Member() {
      auto& items = Items();
      // Newest first: instances made for a frame (pooled, spawned) tend to go first.
      const auto it = std::find(items.rbegin(), items.rend(), self_);
      if (it != items.rend()) items.erase(std::next(it).base());
    }
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

   private:
    T* self_;
  };

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace engine
