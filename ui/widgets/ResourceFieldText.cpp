#include "ui/widgets/ResourceFieldText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/AuthoredFormat.h"

GALE_REGISTER_TYPE(ResourceFieldText);

void ResourceFieldText::OnEnable() {
  PlayerResourcesManager* manager = resourcesManager.Get();
  const GameResourceData* data = resource.Get();
  if (manager == nullptr || data == nullptr) {
    engine::Log::Error("ResourceFieldText on '{}' shows nothing: {}", GetGameObject().Name(),
                       data == nullptr ? "set 'resource' to a resource asset"
                                       : "no PlayerResourcesManager is loaded; add it to the scene's installer");
    return;
  }
  listener_ = engine::Delegate<int>::Bind(this, &ResourceFieldText::SetValue);
  manager->AddCallbackPers(data->ID(), listener_);
  subscribed_ = manager;
  subscribedKey_ = data->ID();
  SetValue(manager->GetValuePers(data->ID()));
}

void ResourceFieldText::OnDisable() {
  if (PlayerResourcesManager* manager = subscribed_.Get()) manager->RemoveCallbackPers(subscribedKey_, listener_);
  subscribed_ = nullptr;
}

void ResourceFieldText::Start() {
  const GameResourceData* data = resource.Get();
  if (IsNotNull(iconField) && data != nullptr && !data->Icon().empty()) SetIcon(data->Icon());
}

void ResourceFieldText::SetValue(int value) {
  engine::ui::Text* label = textfield.Get();
  if (label == nullptr) return;
  if (auto text = AuthoredFormat::Apply(format, {value}, *this)) label->SetText(std::move(*text));
}

void ResourceFieldText::SetIcon(const std::string& icon) {
  if (engine::ui::Image* image = iconField.Get()) image->sprite = icon;
}

void ResourceFieldText::SetIcon() {
  if (const GameResourceData* data = resource.Get()) SetIcon(data->Icon());
}
