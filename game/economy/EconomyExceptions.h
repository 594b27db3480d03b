// Typed programming errors of the economy: a refused resource key, a lookup of an upgrade
// the price lists do not know, and a second price list for one upgrade. Thrown by
// PlayerResourcesManager and UpgradeSystem; callers and tests catch them by type.
#pragma once

#include <stdexcept>
#include <string>

class ArgumentException : public std::invalid_argument {
 public:
  explicit ArgumentException(const std::string& parameter)
      : std::invalid_argument("Value does not fall within the expected range. Parameter: " + parameter),
        parameter_(parameter) {}
  const std::string& ParamName() const { return parameter_; }

 private:
  std::string parameter_;
};

class KeyNotFoundException : public std::out_of_range {
 public:
  explicit KeyNotFoundException(const std::string& key)
      : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};

class DuplicateKeyException : public std::invalid_argument {
 public:
  explicit DuplicateKeyException(const std::string& key)
      : std::invalid_argument("An item with the same key has already been added. Key: " + key) {}
};
