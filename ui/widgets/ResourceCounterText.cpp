/*
 * Keeps a label in step with one resource value held by the resources manager. OnEnable subscribes
 * SetValue to the persistent or the fleeting store and draws the current value; OnDisable
 * unsubscribes. Both branch on the same constant store_, so a listener is removed from the kind of
 * store it was added to.
 */
#include "ui/widgets/ResourceCounterText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/AuthoredFormat.h"

void ResourceCounterText::OnEnable() {
  PlayerResourcesManager* manager = resourcesManager.Get();
  const GameResourceData* data = resource.Get();
  if (manager == nullptr || data == nullptr) {
    engine::Log::Error("{} on '{}' shows nothing: {}", engine::TypeRegistry::Get().NameOf(typeid(*this)),
                       GetGameObject().Name(),
                       data == nullptr ? "set 'resource' to a resource asset"
                                       : "no PlayerResourcesManager is loaded; add it to the scene's installer");
    return;
  }
  listener_ = engine::Delegate<int>::Bind(this, &ResourceCounterText::SetValue);
  // The manager and key are remembered because the public fields may be reassigned while enabled,
  // and removal must match what was subscribed.
  subscribed_ = manager;
  subscribedKey_ = data->ID();
  if (store_ == Store::Persistent) {
    manager->AddCallbackPers(subscribedKey_, listener_);
    SetValue(manager->GetValuePers(subscribedKey_));
  } else {
    manager->AddCallbackFleeting(subscribedKey_, listener_);
    SetValue(manager->GetValueFleeting(subscribedKey_));
  }
}

void ResourceCounterText::OnDisable() {
  PlayerResourcesManager* manager = subscribed_.Get();
  subscribed_ = nullptr;
  // Null after an OnEnable that stopped early, when no listener was added.
  if (manager == nullptr) return;
  if (store_ == Store::Persistent)
    manager->RemoveCallbackPers(subscribedKey_, listener_);
  else
    manager->RemoveCallbackFleeting(subscribedKey_, listener_);
}

void ResourceCounterText::SetValue(int value) {
  engine::ui::Text* label = textfield.Get();
  if (label == nullptr) return;
  if (auto text = AuthoredFormat::Apply(format, {value}, *this)) label->SetText(std::move(*text));
}
