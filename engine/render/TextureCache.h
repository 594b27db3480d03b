// Textures by their asset path, each read once in the current GL context. A path that
// cannot be drawn (no such file, not an image, outside the assets directory) is warned
// once, naming it, and stays missing: the caller draws without it. RenderService keeps one
// for sprites and decals, ui::UiRenderer one for UI sprites.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/GlTexture.h"

namespace engine {

class TextureCache {
 public:
  // The warning reads "<what> '<path>' <outcome>: <reason>; put a PNG at that path under assets/".
  TextureCache(std::string what, std::string outcome) : what_(std::move(what)), outcome_(std::move(outcome)) {}

  // nullptr when the path cannot be drawn (warned the first time).
  const GlTexture* Find(const std::string& path);

 private:
  std::string what_;
  std::string outcome_;
  std::unordered_map<std::string, std::unique_ptr<GlTexture>> textures_;  // null: missing, warned
};

}  // namespace engine
