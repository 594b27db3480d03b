// Base of configuration assets: authored data objects loaded from assets/**/*.asset.json
// (or any .json of the form {"type": ..., "fields": {...}}) by the AssetDatabase, which
// owns them and returns the same object for every load of one path.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
 public:
  // Called once its fields are loaded.
  virtual void OnLoaded() {}
};

}  // namespace engine
