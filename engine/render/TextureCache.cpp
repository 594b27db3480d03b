#include "engine/render/TextureCache.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

const GlTexture* TextureCache::Find(const std::string& path) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
  std::string error;
  std::unique_ptr<GlTexture> texture;
  try {
    texture = GlTexture::FromFile(Engine::Get().Service<AssetDatabase>().Resolve(path).string(), &error);
  } catch (const std::exception& e) {
    // A path the asset database refuses is authored data, not a fault of the frame.
    error = e.what();
  }
  if (texture == nullptr)
    Log::Warning("{} '{}' {}: {}; put a PNG at that path under assets/", what_, path, outcome_, error);
  return textures_.emplace(path, std::move(texture)).first->second.get();
}

}  // namespace engine
