// Saves in the browser: the game's data folder (prefs.db, settings.json) lives in IndexedDB
// through emscripten's IDBFS. It is read in before the game starts, and copied back each time the
// game says a save has reached its file; a copy asked for during another runs right after it.
Module.preRun = Module.preRun || [];
// The game keeps its files in $XDG_DATA_HOME/kerbside, which here is a folder kept in IndexedDB.
var kSavesRoot = '/saves';
Module.savesDir = function () { return kSavesRoot + '/kerbside'; };
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = kSavesRoot;
  var dir = Module.savesDir();
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('kerbside-saves');
  FS.syncfs(true, function (err) {
    // A store the browser cannot read starts the game fresh, as a missing one does.
    if (err) console.warn('kerbside: the saved game cannot be read (' + err + '); starting fresh');
    removeRunDependency('kerbside-saves');
  });
});

(function () {
  var copying = false, again = false;
  Module.kerbsideKeepSaves = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn('kerbside: the save could not be copied to the browser storage (' + err + ')');
      if (again) { again = false; Module.kerbsideKeepSaves(); }
    });
  };
  // True once every save so far is in IndexedDB.
  Module.savesKept = function () { return !copying && !again; };
})();
