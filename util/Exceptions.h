// Typed programming errors of the game, with fixed texts that name the offending
// parameter or key. Thrown by the list and curve helpers and the economy (a refused
// resource key, an upgrade the price lists do not know, a second price list for one
// upgrade, a captured entity or a HUD template of another type than asked); tests and
// callers catch them by type.
#pragma once

#include <stdexcept>
#include <string>

class ArgumentNullException : public std::invalid_argument {
 public:
  explicit ArgumentNullException(const std::string& parameter)
      : std::invalid_argument("Value cannot be null. Parameter: " + parameter), parameter_(parameter) {}
  const std::string& ParamName() const { return parameter_; }

 private:
  std::string parameter_;
};

class ArgumentOutOfRangeException : public std::out_of_range {
 public:
  explicit ArgumentOutOfRangeException(const std::string& parameter)
      : std::out_of_range("Specified argument was out of the range of valid values. Parameter: " + parameter),
        parameter_(parameter) {}
  const std::string& ParamName() const { return parameter_; }

 private:
  std::string parameter_;
};

class NotSupportedException : public std::logic_error {
 public:
  explicit NotSupportedException(const std::string& operation)
      : std::logic_error("Not supported: " + operation) {}
};

// A required callback was not given.
class MissingCallbackException : public std::logic_error {
 public:
  explicit MissingCallbackException(const std::string& parameter)
      : std::logic_error("A callback is required: " + parameter) {}
};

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

// An object is not of the type a typed query asked for (the tornado's GetPickable, the
// HUD's AssignLinkable); callers ask only where the type is certain.
class InvalidCastException : public std::logic_error {
 public:
  InvalidCastException() : std::logic_error("Specified cast is not valid.") {}
};
