// Base of configuration assets: authored data objects loaded from assets/**/*.asset.json
// (or any .json of the form {"type": ..., "fields": {...}}) by the AssetDatabase, which
// owns them and returns the same object for every load of one path.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/LoadContext.h"

namespace engine {

class Asset : public Object {
 public:
  // Called once its fields are loaded and its references resolved, with the load still at
  // the file's "fields": what the fields cannot hold together is refused here with
  // ctx.Fail under the field's key (the whole asset is then not loaded), or warned once
  // with ctx.Warn.
  virtual void OnLoaded(LoadContext& ctx) { (void)ctx; }
};

}  // namespace engine
