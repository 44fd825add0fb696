// Runs inside the game's module, before main. The writable folder (/data) comes
// back from IndexedDB before the game starts and goes back to it shortly after
// every change, so saved pictures survive a reload; a browser without IndexedDB
// keeps them for the visit only. A hidden tab backgrounds the game, as the
// desktop host's minimised window does, and pauses the sound device.
(function () {
  const kDataDir = '/data';
  const kPersistEveryMs = 1000;
  let kept = false;  // /data has its copy in IndexedDB
  let syncing = false;
  let again = false;
  let failing = false;

  function notice(text) {
    if (Module['grinwellNotice']) Module['grinwellNotice'](text);
  }

  // --- the kept folder ---------------------------------------------------------------------------

  // IndexedDB's copy of the folder brought up to date (or the folder from its copy), answering exactly once:
  // a transaction the browser aborts, as it does when the storage is full, reports why instead of never
  // calling back (the game waits on its fsync meanwhile).
  function reconcile(src, dst, callback) {
    const changed = Object.keys(src.entries).filter((p) => {
      const d = dst.entries[p];
      return !d || d['timestamp'].getTime() !== src.entries[p]['timestamp'].getTime();
    });
    const gone = Object.keys(dst.entries).filter((p) => !src.entries[p]);
    if (!changed.length && !gone.length) return callback(null);
    let finished = false;
    const finish = (err) => {
      if (finished) return;
      finished = true;
      callback(err || null);
    };
    let transaction;
    try {
      const db = src.type === 'remote' ? src.db : dst.db;
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return finish(e);
    }
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    transaction.oncomplete = () => finish(null);
    transaction.onabort = () => finish(transaction.error || new DOMException('aborted', 'AbortError'));
    // One failed entry undoes the whole change: the copy stays as it was.
    const step = (err) => {
      if (!err) return;
      finish(err);
      try {
        transaction.abort();
      } catch {}
    };
    // Folders before what they hold; removals the other way round.
    for (const path of changed.sort()) {
      if (dst.type === 'local') {
        IDBFS.loadRemoteEntry(store, path, (err, entry) => (err ? step(err) : IDBFS.storeLocalEntry(path, entry, step)));
      } else {
        IDBFS.loadLocalEntry(path, (err, entry) => (err ? step(err) : IDBFS.storeRemoteEntry(store, path, entry, step)));
      }
    }
    for (const path of gone.sort().reverse()) {
      if (dst.type === 'local') IDBFS.removeLocalEntry(path, step);
      else IDBFS.removeRemoteEntry(store, path, step);
    }
  }

  function keepForTheVisitOnly(why) {
    console.warn('grinwell: drawings are kept for this visit only: ' + why);
    notice('Drawings cannot be kept in this browser: they last until the page closes.');
  }

  function mountKeptFolder() {
    FS.mkdir(kDataDir);
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      keepForTheVisitOnly('this browser has no IndexedDB');
      return;
    }
    IDBFS.reconcile = reconcile;
    FS.mount(IDBFS, {}, kDataDir);
    addRunDependency('grinwell-data');
    FS.syncfs(true, (err) => {
      if (err) {
        FS.unmount(kDataDir);
        keepForTheVisitOnly(String(err && err.message ? err.message : err));
      } else {
        kept = true;
      }
      removeRunDependency('grinwell-data');
    });
  }

  function persist() {
    if (!kept) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      // Said once while it lasts: a full storage fails every second until something is freed.
      if (err && !failing) console.warn('grinwell: cannot keep the saved files: ' + (err.message || err));
      failing = !!err;
      if (again) {
        again = false;
        persist();
      }
    });
  }

  // --- the screen's pixels -----------------------------------------------------------------------

  let maxDrawable = 0;
  // The largest picture the GPU draws into, asked once of a throwaway context.
  function gpuLimit() {
    if (maxDrawable) return maxDrawable;
    maxDrawable = 4096;
    try {
      const gl = document.createElement('canvas').getContext('webgl');
      if (gl) {
        const dims = gl.getParameter(gl.MAX_VIEWPORT_DIMS);
        maxDrawable = Math.min(gl.getParameter(gl.MAX_TEXTURE_SIZE), gl.getParameter(gl.MAX_RENDERBUFFER_SIZE),
          dims[0], dims[1]);
        const lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
      }
    } catch {}
    return maxDrawable;
  }

  // Device pixels per CSS pixel for the canvas: the screen's own, unless the canvas would grow past the GPU's limit.
  Module['grinwellPixelRatio'] = () => {
    const ratio = window.devicePixelRatio || 1;
    const box = Module['canvas'] ? Module['canvas'].getBoundingClientRect() : null;
    const longest = box ? Math.max(box.width, box.height) : 0;
    if (!(longest > 0)) return ratio;
    // Half a pixel over, so that rounding down lands on the limit itself, never past it.
    return Math.max(1 / longest, Math.min(ratio, (gpuLimit() + 0.5) / longest));
  };

  // --- a hidden tab --------------------------------------------------------------------------------

  function audioContext() {
    return Module['SDL2'] && Module['SDL2'].audioContext;
  }

  function setHidden(hidden) {
    Module['_grinwell_set_hidden'](hidden ? 1 : 0);
    const context = audioContext();
    if (context) {
      if (hidden && context.state === 'running') context.suspend();
      if (!hidden && context.state === 'suspended') context.resume();
    }
    if (hidden) persist();
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(mountKeptFolder);

  let ready = false;
  Module['onRuntimeInitialized'] = ((previous) => () => {
    ready = true;
    if (previous) previous();
    setInterval(persist, kPersistEveryMs);
    document.addEventListener('visibilitychange', () => setHidden(document.hidden));
    window.addEventListener('pagehide', persist);
  })(Module['onRuntimeInitialized']);

  // The page and the browser test read the game's own state through this.
  Module['grinwellDump'] = () => {
    if (!ready) return null;
    const text = Module['_grinwell_dump']();
    if (!text) return null;
    try {
      return JSON.parse(UTF8ToString(text));
    } finally {
      Module['_free'](text);
    }
  };
  Module['grinwellPersist'] = persist;

  // The grown-ups panel's drawings button: every kept drawing (NNNN.png in the
  // writable folder's drawings/) downloaded as its own PNG, newest first. Read
  // only: the drawings stay where they are.
  Module['grinwellDownloadDrawings'] = () => {
    const dir = kDataDir + '/drawings';
    let names = [];
    try {
      names = FS.readdir(dir).filter((name) => /^[0-9]{4,9}\.png$/.test(name));
    } catch (err) {
      console.log('grinwell: no kept drawings to download');
      return 0;
    }
    names.sort().reverse();
    for (const name of names) {
      const bytes = FS.readFile(dir + '/' + name);
      const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = 'grinwell-drawing-' + name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    }
    console.log('grinwell: downloading ' + names.length + ' kept drawings');
    return names.length;
  };
})();
