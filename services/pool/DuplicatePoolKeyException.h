// Thrown when a queue is created a second time for the same PoolableObjectData: a
// programming error of the caller of ObjectPoolController::InitForData.
#pragma once

#include <stdexcept>
#include <string>

namespace ToolsAndMechanics::ObjectPool {

class DuplicatePoolKeyException : public std::logic_error {
 public:
  explicit DuplicatePoolKeyException(const std::string& dataName)
      : std::logic_error("An item with the same key has already been added. Key: " + dataName) {}
};

}  // namespace ToolsAndMechanics::ObjectPool
