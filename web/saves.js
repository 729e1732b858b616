// Saves in the browser: the game's data folder (prefs.db, settings.json) lives in IndexedDB
// through emscripten's IDBFS. It is read in before the game starts, and copied back each time the
// game says a save has reached its file; a copy asked for during another runs right after it.
Module.preRun = Module.preRun || [];
// The game keeps its files in the XDG folders, which here are folders of /saves, kept in
// IndexedDB: saves (prefs.db) in data/, settings.json in config/, the log in state/.
var kSavesRoot = '/saves';
Module.savesDir = function () { return kSavesRoot + '/data/kerbside'; };
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = kSavesRoot + '/data';
  ENV.XDG_CONFIG_HOME = kSavesRoot + '/config';
  ENV.XDG_STATE_HOME = kSavesRoot + '/state';
  ENV.XDG_CACHE_HOME = '/cache';  // in memory only
  var dir = kSavesRoot;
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
