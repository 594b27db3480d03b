/*
 * Adds an icon to the persistent counter: Start copies the resource's icon into the image, and
 * either SetIcon can set it again later.
 */
#include "ui/widgets/ResourceFieldText.h"

GALE_REGISTER_TYPE(ResourceFieldText);

void ResourceFieldText::Start() {
  const GameResourceData* data = resource.Get();
  // An empty icon leaves the authored sprite in place.
  if (IsNotNull(iconField) && data != nullptr && !data->Icon().empty()) SetIcon(data->Icon());
}

void ResourceFieldText::SetIcon(const std::string& icon) {
  if (engine::ui::Image* image = iconField.Get()) image->sprite = icon;
}

void ResourceFieldText::SetIcon() {
  if (const GameResourceData* data = resource.Get()) SetIcon(data->Icon());
}
