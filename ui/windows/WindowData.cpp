/*
 * Binds the asset's fields to the names used in authored files.
 */
#include "ui/windows/WindowData.h"

#include "ui/windows/Window.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::WindowData);

namespace ToolsAndMechanics::UserInterfaceManager {

void WindowData::Describe(engine::TypeInfo<WindowData>& t) {
  // These strings are the authored keys; renaming one leaves existing assets unmatched.
  t.Field("_id", &WindowData::_id);
  t.Field("_windowTemplate", &WindowData::_windowTemplate);
  t.Field("_isCreateAtStart", &WindowData::_isCreateAtStart);
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
