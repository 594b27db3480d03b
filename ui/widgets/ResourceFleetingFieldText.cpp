#include "ui/widgets/ResourceFleetingFieldText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/AuthoredFormat.h"

GALE_REGISTER_TYPE(ResourceFleetingFieldText);

void ResourceFleetingFieldText::OnEnable() {
  PlayerResourcesManager* manager = resourcesManager.Get();
  const GameResourceData* data = resource.Get();
  if (manager == nullptr || data == nullptr) {
    engine::Log::Error("ResourceFleetingFieldText on '{}' shows nothing: {}", GetGameObject().Name(),
                       data == nullptr ? "set 'resource' to a resource asset"
                                       : "no PlayerResourcesManager is loaded; add it to the scene's installer");
    return;
  }
  listener_ = engine::Delegate<int>::Bind(this, &ResourceFleetingFieldText::SetValue);
  manager->AddCallbackFleeting(data->ID(), listener_);
  subscribed_ = manager;
  subscribedKey_ = data->ID();
  SetValue(manager->GetValueFleeting(data->ID()));
}

void ResourceFleetingFieldText::OnDisable() {
  if (PlayerResourcesManager* manager = subscribed_.Get()) manager->RemoveCallbackFleeting(subscribedKey_, listener_);
  subscribed_ = nullptr;
}

void ResourceFleetingFieldText::SetValue(int value) {
  engine::ui::Text* label = textfield.Get();
  if (label == nullptr) return;
  if (auto text = AuthoredFormat::Apply(format, {value}, *this)) label->SetText(std::move(*text));
}
