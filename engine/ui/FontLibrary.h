// The fonts the UI has loaded, by file path, each read once for the engine's life. Text
// asks for its font here; a path that cannot be read is logged once and then reads as
// missing. Created on first use by Engine::Service<FontLibrary>().
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"

namespace engine::ui {

class FontLibrary final : public EngineService {
 public:
  // The rounded casual face of the HUD (Debian's fonts-comfortaa).
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

  // An absolute path, or one under assets/; empty means the default font. nullptr when the
  // file cannot be read.
  Font* Get(const std::string& path);

 private:
  std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine::ui
