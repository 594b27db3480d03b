// A captured pickable's entity is not of the type a typed query asked for. Thrown by the
// tornado's generic GetPickable; callers ask only with predicates that make the type certain.
#pragma once

#include <stdexcept>

class InvalidCastException : public std::logic_error {
 public:
  InvalidCastException() : std::logic_error("Specified cast is not valid.") {}
};
