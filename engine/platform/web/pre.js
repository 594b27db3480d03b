// Runs inside the page's module before the game's main: the save's directory lives in the
// page's IndexedDB, read into memory before main so the game finds its save where it left it.
Module.preRun = [].concat(Module.preRun || [], function () {
  // The navigation port (a module of its own) must be ready before the first level builds its mesh.
  if (window.galeNavStarted) {
    addRunDependency('gale-nav');
    window.galeNavStarted.then(function () {
      window.galeTimes.nav = performance.now();
      removeRunDependency('gale-nav');
    });
  }
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('gale-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('gale: the save could not be read from IndexedDB: ' + err);
    removeRunDependency('gale-save');
  });
});

// The run report, the same JSON as `gale sim` writes.
Module.galeReport = function () {
  return JSON.parse(UTF8ToString(Module._GaleReport()));
};

// How many writes of the save have reached IndexedDB.
Module.galeSavesPersisted = function () {
  return Module.galeSync ? Module.galeSync.done : 0;
};

// Where the active button of that name is, in CSS pixels of the page (for a tap), or null.
Module.galeButtonCentre = function (name) {
  var bytes = lengthBytesUTF8(name) + 1;
  var text = _malloc(bytes);
  var out = _malloc(8);
  stringToUTF8(name, text, bytes);
  var found = Module._GaleButtonCentre(text, out);
  var x = HEAPF32[out >> 2];
  var y = HEAPF32[(out >> 2) + 1];
  _free(text);
  _free(out);
  if (!found) return null;
  var canvas = Module.canvas;
  var box = canvas.getBoundingClientRect();
  return { x: box.left + x * box.width / canvas.width, y: box.top + (canvas.height - y) * box.height / canvas.height };
};
