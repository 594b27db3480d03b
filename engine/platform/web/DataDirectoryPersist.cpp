#include <emscripten/emscripten.h>

#include "engine/platform/DataDirectory.h"

namespace engine {
namespace {

// IDBFS refuses a second sync while one is in flight; a request made meanwhile runs once
// the first is done, so the last write always reaches IndexedDB.
EM_JS(void, GaleSyncToIndexedDb, (), {
  var state = Module.galeSync || (Module.galeSync = {busy: false, again: false, done: 0});
  if (state.busy) {
    state.again = true;
    return;
  }
  state.busy = true;
  FS.syncfs(false, function(err) {
    state.busy = false;
    if (err) console.error('gale: the save could not be written to IndexedDB: ' + err);
    else state.done++;
    if (state.again) {
      state.again = false;
      _GaleSyncAgain();
    }
  });
});

}  // namespace

void DataDirectory::Persist() { GaleSyncToIndexedDb(); }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void GaleSyncAgain() { engine::DataDirectory::Persist(); }
