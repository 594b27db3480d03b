/*
 * Caches fonts by requested path, so a repeated request costs one map lookup.
 */
#include "engine/ui/FontLibrary.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace engine::ui {

Font* FontLibrary::Get(const std::string& path) {
  // An empty path and the default path spelled out share one entry.
  const std::string key = path.empty() ? kDefaultFont : path;
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  std::string error;
  std::unique_ptr<Font> font;
  try {
    font = Font::FromFile(Engine::Get().Service<AssetDatabase>().Resolve(key).string(), &error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (font == nullptr)
    Log::Error("Font '{}' cannot be used: {}; set the text's font to a .ttf file (absolute or under assets/)", key,
               error);
  // Failures are stored as nullptr too, so later calls neither reread the file nor log again.
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace engine::ui
