// Thrown by WindowsController when code asks for a window id that none of its known
// windows has (GetWindow, SetWindow by id). The text is the window manager's own.
#pragma once

#include <stdexcept>
#include <string>

namespace ToolsAndMechanics::UserInterfaceManager {

class WindowNotFoundException : public std::out_of_range {
 public:
  explicit WindowNotFoundException(const std::string& id)
      : std::out_of_range("Не найдено окно с Id '" + id + "'"), id_(id) {}
  const std::string& Id() const { return id_; }

 private:
  std::string id_;
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
