// Runs inside the game's module, before main. The writable folder (/data) comes
// back from IndexedDB before the game starts and goes back to it shortly after
// every change, so saved pictures survive a reload. A hidden tab backgrounds the
// game, as the desktop host's minimised window does, and pauses the sound device.
(function () {
  const kDataDir = '/data';
  const kPersistEveryMs = 1000;
  let syncing = false;
  let again = false;

  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error('grinwell: cannot keep the saved files: ' + err);
      if (again) {
        again = false;
        persist();
      }
    });
  }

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
  Module['preRun'].push(() => {
    FS.mkdir(kDataDir);
    FS.mount(IDBFS, {}, kDataDir);
    addRunDependency('grinwell-data');
    FS.syncfs(true, (err) => {
      if (err) console.error('grinwell: cannot read the saved files: ' + err);
      removeRunDependency('grinwell-data');
    });
  });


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
