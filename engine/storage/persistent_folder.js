// The page's save folder, /home/web_user/.local/share (where the program's HOME puts it), kept in
// the browser's IndexedDB: read back before the program starts, and copied there whenever the
// store asks (after each commit). Copies run one at a time; one asked for meanwhile follows.
// Where the browser refuses the storage (a private window, no IndexedDB, no quota) the folder
// lives in memory for this visit and `refused` says so.
(function() {
  var folder = '/home/web_user/.local/share';
  var store = Module['inkStorage'] = {refused: false, failed: false, busy: false, again: false};
  var warn = function(text) { (Module['printErr'] || console.warn)(text); };
  store.sync = function() {
    if (store.refused) return;
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, function(err) {
      store.busy = false;
      store.failed = !!err;
      if (err) warn('Progress could not be written to the browser storage: ' + (err.message || err));
      if (store.again) {
        store.again = false;
        store.sync();
      }
    });
  };
  var mount = function() {
    FS.mkdirTree(folder);
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      store.refused = true;
      warn('The browser storage cannot be used (' + (e.message || e) + '); progress will not be kept');
      return;
    }
    addRunDependency('ink-storage');
    FS.syncfs(true, function(err) {
      if (err) {
        store.refused = true;
        warn('The browser storage cannot be read (' + (err.message || err) + '); progress will not be kept');
      }
      removeRunDependency('ink-storage');
    });
  };
  if (!Module['preRun']) Module['preRun'] = [];
  else if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(mount);
})();
